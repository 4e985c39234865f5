/*
 * Turns the measured figures of bots playing the journey and classic mode into a folder with one
 * HTML page, SVG charts and a CSV table. WriteReport drives the work: it builds the page as one
 * string in memory, writes the chart files on the way, then the CSV, then the page. The drawing
 * helpers append to a stream their caller owns and keep no state of their own, so the order of
 * calls is the order of painting. Bots are matched by position: index b in the input's bot list is
 * also index b in a level's figures and targets, and either of those lists may be shorter.
 */
#include "Simulation/BalanceReport.h"

#include "Platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Entities/BoardSize.h"
#include "Simulation/CurveRules.h"

namespace DrennGames::Simulation {

using Defines::AchievementType;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;

namespace {

// The buffer holds 31 characters and the terminating zero; snprintf cuts a longer number instead
// of writing past the end. The value is rounded, not truncated: 78.46 with the default single
// digit gives "78.5".
std::string Fixed(double value, int digits = 1)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// One pass over the input, so the ampersand of an entity just written is not escaped again.
// Apostrophes stay as they are, while the markup here puts its attributes in single quotes: use
// the result as text between tags, not inside such an attribute.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Returns a string literal, so the pointer stays valid and can be streamed straight into a fill
// attribute. A colour without a case gets grey, which keeps the attribute valid.
const char* ColourOf(BlockColor colour)
{
    switch (colour) {
    case BlockColor::Red: return "#e5484d";
    case BlockColor::Orange: return "#f08c2e";
    case BlockColor::Yellow: return "#f2c230";
    case BlockColor::Green: return "#3fb950";
    case BlockColor::LightBlue: return "#58c4e8";
    case BlockColor::Blue: return "#3366d6";
    case BlockColor::Purple: return "#9a5cd0";
    case BlockColor::Wood: return "#a0703c";
    default: return "#888888";
    }
}

const char* ColourName(BlockColor colour)
{
    switch (colour) {
    case BlockColor::Red: return "red";
    case BlockColor::Orange: return "orange";
    case BlockColor::Yellow: return "yellow";
    case BlockColor::Green: return "green";
    case BlockColor::LightBlue: return "light blue";
    case BlockColor::Blue: return "blue";
    case BlockColor::Purple: return "purple";
    default: return "?";
    }
}

// Both ice types share one name, so a mission reads the same for either. A new gear type shows as
// "?" in mission texts until it gets a case here; GearLetter needs its own for the board drawing.
const char* GearName(GearType gear)
{
    switch (gear) {
    case GearType::Bubble: return "bubbles";
    case GearType::Ice1Layer:
    case GearType::Ice2Layer: return "ice";
    case GearType::BoxBunny: return "bunny boxes";
    case GearType::BoxPengsu: return "pengsu boxes";
    case GearType::BoxAlien1: return "alien boxes";
    case GearType::BoxAlien2: return "alien (green) boxes";
    case GearType::BoxCowboy: return "cowboy boxes";
    case GearType::BoxHorse: return "horse boxes";
    case GearType::BoxLemon: return "lemons";
    case GearType::Rocket: return "rockets";
    case GearType::BoxKoala: return "koala boxes";
    case GearType::BoxKangaroo: return "kangaroo boxes";
    case GearType::BoxElephant0: return "elephant boxes";
    case GearType::BoxElephant1: return "elephant (pink) boxes";
    case GearType::BoxChineseDoll0: return "doll boxes";
    case GearType::BoxChineseDoll1: return "doll (blue) boxes";
    default: return "?";
    }
}

// A short mark for a doll box on a small board.
char GearLetter(GearType gear)
{
    switch (gear) {
    case GearType::BoxBunny: return 'B';
    case GearType::BoxPengsu: return 'P';
    case GearType::BoxAlien1:
    case GearType::BoxAlien2: return 'A';
    case GearType::BoxCowboy: return 'C';
    case GearType::BoxHorse: return 'H';
    case GearType::BoxKoala: return 'K';
    case GearType::BoxKangaroo: return 'R';
    case GearType::BoxElephant0:
    case GearType::BoxElephant1: return 'E';
    case GearType::BoxChineseDoll0:
    case GearType::BoxChineseDoll1: return 'D';
    default: return '?';
    }
}

// The frame is inset by 0.8 on each side, so its stroke stays mostly within the cell: a 14 pixel
// cell gets a rectangle 12.4 wide. It has no fill and must be drawn after the block or gear it
// covers. Two layers differ from one only by the thicker line.
void IceFrame(std::ostringstream& svg, double x, double y, double w, double h, LayerType layer)
{
    if (layer == LayerType::None) return;
    svg << "<rect x='" << x + 0.8 << "' y='" << y + 0.8 << "' width='" << w - 1.6 << "' height='" << h - 1.6
        << "' fill='none' stroke='#bfefff' stroke-width='" << (layer == LayerType::Ice2Layer ? 2.2 : 1.2) << "'/>";
}

// Axes, grid and labels of a chart over levels 1..n.
struct Chart {
    // These margins leave a plot area of 640 - 46 - 12 = 582 by 252 - 28 - 34 = 190 pixels; the
    // top margin has room for the legend. Callers set levels and yMax before drawing; both are
    // divisors below and must stay above zero.
    double width = 640, height = 252, left = 46, right = 12, top = 28, bottom = 34;
    int levels = 1;
    double yMax = 100;
    // Levels count from 1 and the result is the middle of the level's column. With 20 levels a
    // column is 29.1 wide, so level 1 lies at 46 + 0.5 * 29.1 = 60.55.
    double X(double level) const { return left + (level - 0.5) * (width - left - right) / levels; }
    // SVG's y axis points down, hence the 1.0 - value / yMax. With yMax 100, a value of 100 maps
    // to 28, 50 to 123 and 0 to 218. Values above yMax would land above the plot; nothing is
    // clamped.
    double Y(double value) const { return top + (1.0 - value / yMax) * (height - top - bottom); }
    double Step() const { return (width - left - right) / levels; }
};

// Opens the svg element and leaves it open: the caller adds its shapes and must write the closing
// tag itself. The white background goes first because later shapes paint over earlier ones. The
// label is inserted unescaped, so pass plain text.
void ChartFrame(std::ostringstream& svg, const Chart& chart, const std::string& yLabel, int yTicks)
{
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << chart.width << "' height='" << chart.height
        << "' viewBox='0 0 " << chart.width << " " << chart.height << "' font-family='sans-serif' font-size='11'>";
    svg << "<rect width='100%' height='100%' fill='white'/>";
    // Draws yTicks + 1 lines, both ends included: a yMax of 100 with 4 ticks gives 0, 25, 50, 75
    // and 100. yTicks must be above zero, as it divides.
    for (int t = 0; t <= yTicks; ++t) {
        const double v = chart.yMax * t / yTicks;
        const double y = chart.Y(v);
        svg << "<line x1='" << chart.left << "' y1='" << y << "' x2='" << chart.width - chart.right << "' y2='" << y
            << "' stroke='#e4e4e4'/>";
        svg << "<text x='" << chart.left - 6 << "' y='" << y + 4 << "' text-anchor='end' fill='#555'>" << Fixed(v, 0)
            << "</text>";
    }
    // The labels are positions in the season's list, 1 to n, not the level numbers stored in the
    // data. Every fifth is darker to help counting.
    for (int l = 1; l <= chart.levels; ++l)
        svg << "<text x='" << chart.X(l) << "' y='" << chart.height - chart.bottom + 14
            << "' text-anchor='middle' fill='" << (l % 5 == 0 ? "#000" : "#777") << "'>" << l << "</text>";
    svg << "<text x='" << (chart.left + chart.width - chart.right) / 2 << "' y='" << chart.height - 4
        << "' text-anchor='middle' fill='#333'>level</text>";
    svg << "<text transform='translate(12," << (chart.top + chart.height - chart.bottom) / 2
        << ") rotate(-90)' text-anchor='middle' fill='#333'>" << yLabel << "</text>";
}

// The value at index i belongs to level i + 1, so the caller must supply one value per level, with
// no gaps, or the later points shift to the wrong column. The dots come in a second pass so that
// they lie on top of the line.
void Polyline(std::ostringstream& svg, const Chart& chart, const std::vector<double>& values, const char* colour)
{
    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='";
    for (size_t i = 0; i < values.size(); ++i)
        svg << chart.X(static_cast<double>(i + 1)) << "," << chart.Y(values[i]) << " ";
    svg << "'/>";
    for (size_t i = 0; i < values.size(); ++i)
        svg << "<circle cx='" << chart.X(static_cast<double>(i + 1)) << "' cy='" << chart.Y(values[i])
            << "' r='3' fill='" << colour << "'/>";
}

void Legend(std::ostringstream& svg, const Chart& chart, const std::vector<ReportBot>& bots)
{
    // Above the plot, right-aligned, so it never covers a level.
    const double each = 74;
    // Each entry takes 74 pixels and the block ends at the right margin: two bots start at 640 -
    // 12 - 148 = 480. More bots push the start further left, towards the axis.
    const double x = chart.width - chart.right - each * static_cast<double>(bots.size());
    for (size_t b = 0; b < bots.size(); ++b) {
        const double at = x + each * static_cast<double>(b);
        svg << "<line x1='" << at + 6 << "' y1='" << chart.top - 14 << "' x2='" << at + 22 << "' y2='" << chart.top - 14
            << "' stroke='" << bots[b].Colour << "' stroke-width='2'/><text x='" << at + 26 << "' y='" << chart.top - 10
            << "'>" << Escape(bots[b].Name) << "</text>";
    }
}

std::string ClearRateSvg(const SeasonFigures& season, const std::vector<ReportBot>& bots)
{
    Chart chart;
    // An empty season still gets one column, because Step and X divide by the number of levels.
    chart.levels = std::max(1, static_cast<int>(season.Levels.size()));
    std::ostringstream svg;
    ChartFrame(svg, chart, "clear rate %", 4);
    // Each level's target per bot: a faint box in the bot's colour, its edges
    // drawn (dashed for every bot after the first).
    for (size_t i = 0; i < season.Levels.size(); ++i) {
        const LevelFigures& level = season.Levels[i];
        // The box covers 84 % of the column, 42 % on either side of its middle, which leaves a gap
        // between the targets of neighbouring levels.
        const double x0 = chart.X(static_cast<double>(i + 1)) - chart.Step() * 0.42;
        const double x1 = x0 + chart.Step() * 0.84;
        for (size_t b = 0; b < level.Targets.size() && b < bots.size(); ++b) {
            const LevelTarget& target = level.Targets[b];
            // A target that accepts any rate asks nothing of the bot, so it gets no box.
            if (target.IsAny()) continue;
            const std::string& colour = bots[b].Colour;
            const char* dash = b == 0 ? "" : " stroke-dasharray='3 2'";
            // The rectangle starts at the high end because y grows downwards, and its height is
            // the low end's y minus the high end's. A target of 60 to 80 starts at y 66 and is 104
            // - 66 = 38 high.
            svg << "<rect x='" << x0 << "' y='" << chart.Y(target.High) << "' width='" << x1 - x0 << "' height='"
                << chart.Y(target.Low) - chart.Y(target.High) << "' fill='" << colour << "' fill-opacity='0.08'/>";
            // An edge at 0 or 100 is no real limit and would fall on the border of the plot, so
            // only edges strictly between them get a line.
            for (const double edge : {target.Low, target.High})
                if (edge > 0.0 && edge < 100.0)
                    svg << "<line x1='" << x0 << "' y1='" << chart.Y(edge) << "' x2='" << x1 << "' y2='"
                        << chart.Y(edge) << "' stroke='" << colour << "' stroke-opacity='0.7'" << dash << "/>";
        }
    }
    // The 95 % interval of each rate as a whisker, a little apart per bot.
    for (size_t b = bots.size(); b-- > 0;) {
        // The loop counts down so that the first bot is painted last and stays on top where curves
        // cross. Testing before decrementing lets the unsigned index reach 0 without wrapping
        // round inside the body.
        std::vector<double> rates;
        // Spreads the whiskers 4 pixels apart around the column's middle: two bots get -2 and +2,
        // three get -4, 0 and +4, a single one 0. The dots of the curve stay on the middle itself.
        const double offset = (static_cast<double>(b) - (static_cast<double>(bots.size()) - 1) / 2) * 4;
        for (size_t i = 0; i < season.Levels.size(); ++i) {
            const LevelFigures& level = season.Levels[i];
            const BotFigures figures = b < level.Bots.size() ? level.Bots[b] : BotFigures{};
            // The rate is stored before the check for attempts, since Polyline needs one value per
            // level. Skipping it for an unplayed level would move every later point one column to
            // the left; only the whisker is left out.
            rates.push_back(100.0 * figures.ClearRate());
            if (!figures.Attempts) continue;
            const RateInterval interval = figures.ClearInterval();
            const double x = chart.X(static_cast<double>(i + 1)) + offset;
            svg << "<line x1='" << x << "' y1='" << chart.Y(100 * interval.Low) << "' x2='" << x << "' y2='"
                << chart.Y(100 * interval.High) << "' stroke='" << bots[b].Colour
                << "' stroke-width='1.2' opacity='0.7'/>";
        }
        Polyline(svg, chart, rates, bots[b].Colour.c_str());
    }
    Legend(svg, chart, bots);
    svg << "</svg>\n";
    return svg.str();
}

std::string MovesSvg(const SeasonFigures& season, const std::vector<ReportBot>& bots)
{
    Chart chart;
    chart.levels = std::max(1, static_cast<int>(season.Levels.size()));
    // Starting at 10 keeps the scale above zero when no moves were measured, so the axis then ends
    // at 20.
    double most = 10;
    for (const LevelFigures& level : season.Levels)
        for (const BotFigures& figures : level.Bots) most = std::max(most, figures.MeanMoves());
    // Rounds up to a multiple of 20, so that the four grid steps fall on whole numbers: a largest
    // mean of 47 gives an axis to 60 with lines at 0, 15, 30, 45 and 60.
    chart.yMax = std::ceil(most / 20.0) * 20.0;
    std::ostringstream svg;
    ChartFrame(svg, chart, "moves per attempt", 4);
    // The bars of one level share 72 % of its column. With 20 levels and two bots each bar is 29.1
    // * 0.72 / 2, about 10.5 pixels wide. The floor of 1 avoids dividing by zero without bots.
    const double w = chart.Step() * 0.72 / static_cast<double>(std::max<size_t>(1, bots.size()));
    for (size_t i = 0; i < season.Levels.size(); ++i) {
        // Moves left by half the group's width, so that the group as a whole is centred on its
        // level. A bot without figures for this level leaves its place empty, and the others keep
        // theirs.
        const double x0 = chart.X(static_cast<double>(i + 1)) - w * static_cast<double>(bots.size()) / 2;
        for (size_t b = 0; b < bots.size() && b < season.Levels[i].Bots.size(); ++b) {
            const double m = season.Levels[i].Bots[b].MeanMoves();
            svg << "<rect x='" << x0 + w * static_cast<double>(b) << "' y='" << chart.Y(m) << "' width='" << w
                << "' height='" << chart.Y(0) - chart.Y(m) << "' fill='" << bots[b].Colour << "'/>";
        }
    }
    Legend(svg, chart, bots);
    svg << "</svg>\n";
    return svg.str();
}

// Bars of counts over labelled buckets, one series per bot.
std::string BarsSvg(const std::vector<std::string>& buckets, const std::vector<std::vector<double>>& series,
                    const std::vector<std::string>& names, const std::vector<std::string>& colours,
                    const std::string& xLabel, const std::string& yLabel)
{
    const double width = 640, height = 240, left = 46, right = 12, top = 14, bottom = 44;
    // The scale starts at 1 because Y divides by it: with all counts zero the bars are flat
    // instead of undefined.
    double most = 1;
    for (const auto& s : series)
        for (const double v : s) most = std::max(most, v);
    const double step = (width - left - right) / std::max<size_t>(1, buckets.size());
    const auto Y = [&](double v) { return top + (1.0 - v / most) * (height - top - bottom); };
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height << "' viewBox='0 0 "
        << width << " " << height
        << "' font-family='sans-serif' font-size='10'><rect width='100%' height='100%' fill='white'/>";
    for (int t = 0; t <= 4; ++t) {
        const double v = most * t / 4;
        svg << "<line x1='" << left << "' y1='" << Y(v) << "' x2='" << width - right << "' y2='" << Y(v)
            << "' stroke='#e4e4e4'/><text x='" << left - 6 << "' y='" << Y(v) + 4 << "' text-anchor='end' fill='#555'>"
            << Fixed(v, 0) << "</text>";
    }
    // Bars fill 80 % of a bucket, and x0 below leaves 10 % free on each side. With ten buckets a
    // step is 58.2 pixels, so two series get bars of about 23.3, each drawn at 95 % of that for a
    // thin gap.
    const double bar = step * 0.8 / std::max<size_t>(1, series.size());
    for (size_t b = 0; b < buckets.size(); ++b) {
        const double x0 = left + b * step + step * 0.1;
        for (size_t s = 0; s < series.size(); ++s) {
            // A series shorter than the bucket list counts as zero from its end on.
            const double v = b < series[s].size() ? series[s][b] : 0.0;
            // Colours repeat when there are more series than colours, so that list must not be
            // empty if there is a series. The names are indexed directly and need one entry for
            // each series. The title element becomes the tooltip with the rounded count.
            svg << "<rect x='" << x0 + s * bar << "' y='" << Y(v) << "' width='" << bar * 0.95 << "' height='"
                << Y(0) - Y(v) << "' fill='" << colours[s % colours.size()] << "'><title>" << Escape(names[s]) << " "
                << Escape(buckets[b]) << ": " << Fixed(v, 0) << "</title></rect>";
        }
        svg << "<text x='" << left + b * step + step / 2 << "' y='" << height - bottom + 13
            << "' text-anchor='middle' fill='#555'>" << Escape(buckets[b]) << "</text>";
    }
    svg << "<text x='" << (left + width - right) / 2 << "' y='" << height - 6 << "' text-anchor='middle' fill='#333'>"
        << Escape(xLabel) << "</text>";
    svg << "<text transform='translate(12," << (top + height - bottom) / 2
        << ") rotate(-90)' text-anchor='middle' fill='#333'>" << Escape(yLabel) << "</text>";
    const double legend = width - right - 75.0 * static_cast<double>(names.size());
    for (size_t s = 0; s < names.size(); ++s)
        svg << "<rect x='" << legend + s * 75 << "' y='" << top + 4 << "' width='12' height='10' fill='"
            << colours[s % colours.size()] << "'/><text x='" << legend + 16 + s * 75 << "' y='" << top + 13 << "'>"
            << Escape(names[s]) << "</text>";
    svg << "</svg>\n";
    return svg.str();
}

// Takes its list by value because it sorts it; the caller's order is untouched. An empty list
// gives 0.
double Percentile(std::vector<int> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Picks the nearest rank and never averages two neighbours. With ten values and p = 0.9 the
    // index is round(8.1) = 8, the ninth smallest; with four values the median has index
    // round(1.5) = 2, the third smallest. The min keeps the index inside the list.
    const size_t i =
        std::min(values.size() - 1, static_cast<size_t>(std::llround(p * static_cast<double>(values.size() - 1))));
    return values[i];
}

// Each file whole or not at all, the page last: a killed run leaves the old
// page or the new one, never one cut short.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    return Platform::WriteFileAtomically(path, text, error);
}

} // namespace

// Gives plain text, such as "Collect 5 red jewels, 3 ice", and leaves escaping to the caller.
std::string MissionText(const LevelData& level)
{
    if (!level.Achievement) return "no mission";
    const Achievement& mission = *level.Achievement;
    // A score mission returns here, so the list of things to collect and the rocket note apply to
    // the other missions only.
    if (mission.AchievementType == AchievementType::ScoreReached) return "Score " + std::to_string(mission.Count);
    std::string text = "Collect";
    const char* separator = " ";
    // value_or yields a vector of its own that lives until the loop ends, and an absent list
    // simply runs zero rounds. The separator is a blank before the first item and a comma from
    // then on.
    for (const CollectData& data : mission.CollectDatas.value_or(std::vector<CollectData>{})) {
        text += separator;
        separator = ", ";
        if (data.BlockType == BlockType::Jewel)
            text += std::to_string(data.Count) + " " + ColourName(data.BlockColor) + " jewels";
        else if (data.BlockType == BlockType::Gear)
            text += std::to_string(data.Count) + " " + GearName(data.GearType);
        else
            text += std::string(ColourName(data.BlockColor)) + " blocks";
    }
    if (level.IsSpawnRocket) text += " (rockets " + Fixed(level.RocketSpawnChance, 0) + " %)";
    return text;
}

// Draws in layers, and the order matters: background, empty cells, blocks, gears, then bubbles,
// each painting over the one before. The cell argument is the side of a cell in pixels; at 14 a
// board of 9 columns is 126 wide. The element is returned closed, ready to sit inside an HTML
// page.
std::string BoardSvg(const LevelData& level, int cell)
{
    // The clamp limits the size of the picture and the grid loops, so a level with absurd
    // dimensions cannot blow up the page. Positions of blocks, gears and bubbles are not clamped.
    const int rows = std::clamp(level.RowCount, 1, BoardSize::Max);
    const int columns = std::clamp(level.ColumnCount, 1, BoardSize::Max);
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << columns * cell << "' height='" << rows * cell
        << "' viewBox='0 0 " << columns * cell << " " << rows * cell << "' font-family='sans-serif'>";
    svg << "<rect width='100%' height='100%' fill='#24324a'/>";
    // Each cell is drawn one pixel smaller than its square and shifted by half a pixel, so the
    // dark background shows through as grid lines.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            svg << "<rect x='" << c * cell + 0.5 << "' y='" << r * cell + 0.5 << "' width='" << cell - 1 << "' height='"
                << cell - 1 << "' fill='#2f4060'/>";
    for (const ExistBlockData& block : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{})) {
        const double x = block.ColumnId * cell;
        const double y = block.RowId * cell;
        if (block.BlockType == BlockType::Jewel) {
            svg << "<rect x='" << x + 0.5 << "' y='" << y + 0.5 << "' width='" << cell - 1 << "' height='" << cell - 1
                << "' fill='#1b2438'/>";
            // Dividing by 2.0 keeps the half pixel for odd cell sizes: 13 gives 6.5, not 6. The
            // diamond's four corners are the middles of the cell's sides, pulled in by one pixel.
            const double h = cell / 2.0;
            svg << "<polygon points='" << x + h << "," << y + 1 << " " << x + cell - 1 << "," << y + h << " " << x + h
                << "," << y + cell - 1 << " " << x + 1 << "," << y + h << "' fill='" << ColourOf(block.BlockColor)
                << "' stroke='white' stroke-width='0.6'/>";
        } else {
            svg << "<rect x='" << x + 0.5 << "' y='" << y + 0.5 << "' width='" << cell - 1 << "' height='" << cell - 1
                << "' rx='1.5' fill='" << ColourOf(block.BlockColor) << "'/>";
        }
        IceFrame(svg, x, y, cell, cell, block.LayerType);
    }
    for (const ExistGearData& gear : level.ExistGearDataList.value_or(std::vector<ExistGearData>{})) {
        // A gear without positions has no place on the board. Passing it on would leave the start
        // values below unchanged and give a rectangle of negative size.
        if (!gear.Positions || gear.Positions->empty()) continue;
        // Finds the box around all cells the gear covers. In a position x is the row and y the
        // column, the reverse of the drawing's axes. The cells (2,3) and (3,4) give rows 2 to 3
        // and columns 3 to 4, so at 14 pixels the box starts at x 42, y 28 and measures 28 by 28.
        int r0 = 99, c0 = 99, r1 = -1, c1 = -1;
        for (const auto& p : *gear.Positions) {
            r0 = std::min(r0, p.x);
            c0 = std::min(c0, p.y);
            r1 = std::max(r1, p.x);
            c1 = std::max(c1, p.y);
        }
        const double x = c0 * cell;
        const double y = r0 * cell;
        const double w = (c1 - c0 + 1) * cell;
        const double h = (r1 - r0 + 1) * cell;
        if (gear.GearType == GearType::Rocket) {
            svg << "<rect x='" << x + 0.5 << "' y='" << y + 0.5 << "' width='" << w - 1 << "' height='" << h - 1
                << "' fill='#eeeeee'/><polygon points='" << x + w / 2 << "," << y + 1.5 << " " << x + w - 2 << ","
                << y + h - 1.5 << " " << x + 2 << "," << y + h - 1.5 << "' fill='#e5484d'/>";
        } else if (gear.GearType == GearType::BoxLemon) {
            svg << "<rect x='" << x + 0.5 << "' y='" << y + 0.5 << "' width='" << w - 1 << "' height='" << h - 1
                << "' rx='2' fill='#b07a3a'/><circle cx='" << x + w / 2 << "' cy='" << y + h / 2 << "' r='"
                << std::min(w, h) / 3 << "' fill='#f7e04a'/>";
        } else {
            // The gear is one rectangle over its whole box with a single letter in the middle. SVG
            // places text by its baseline, so the letter is lowered by 0.3 of a cell to look
            // centred vertically.
            svg << "<rect x='" << x + 0.5 << "' y='" << y + 0.5 << "' width='" << w - 1 << "' height='" << h - 1
                << "' rx='1.5' fill='#c98a4b' stroke='#7a4d22' stroke-width='0.8'/><text x='" << x + w / 2 << "' y='"
                << y + h / 2 + cell * 0.3 << "' font-size='" << cell * 0.8 << "' text-anchor='middle' fill='white'>"
                << GearLetter(gear.GearType) << "</text>";
        }
        // One frame goes round the whole gear, not round each of its cells, and comes after the
        // gear so the fill does not hide it.
        IceFrame(svg, x, y, w, h, gear.LayerType);
    }
    // Bubbles are unfilled rings and come last, so whatever shares their cell stays visible
    // through them.
    for (const ExistBubbleData& bubble : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{}))
        svg << "<circle cx='" << bubble.Column * cell + cell / 2.0 << "' cy='" << bubble.Row * cell + cell / 2.0
            << "' r='" << cell * 0.42 << "' fill='none' stroke='#ffffff' stroke-width='0.9'/>";
    svg << "</svg>";
    return svg.str();
}

namespace {

// "78.5 % (72.3-83.7)": a rate with its 95 % interval.
std::string RateWithInterval(const BotFigures& figures)
{
    // Without attempts there is no rate to speak of, so the table shows a dash rather than a
    // number that looks measured.
    if (!figures.Attempts) return "-";
    const RateInterval interval = figures.ClearInterval();
    return Fixed(100.0 * figures.ClearRate()) + " % (" + Fixed(100.0 * interval.Low) + "-" +
           Fixed(100.0 * interval.High) + ")";
}

// Lets callers ask for any bot of the report even if this level has fewer results. It returns a
// reference, so the fallback is a static object that outlives the call; a local one would dangle.
const BotFigures& FiguresOf(const LevelFigures& level, size_t bot)
{
    static const BotFigures none;
    return bot < level.Bots.size() ? level.Bots[bot] : none;
}

// The counterpart of FiguresOf for targets; a bot without an entry gets a default target. It
// returns a copy, so no static fallback is needed.
LevelTarget TargetAt(const LevelFigures& level, size_t bot)
{
    return bot < level.Targets.size() ? level.Targets[bot] : LevelTarget{};
}

// Each rule of the curve, whether it holds, and the rules over the whole journey.
void CurveSection(std::ostringstream& html, const ReportInput& input)
{
    const CurveSummary& curve = input.Curve;
    html << "<h2 id='curve'>The curve</h2>\n<p class='note'>" << curve.RulesHeld() << " of " << curve.Rules()
         << " rules hold, judged within the 95 % intervals of the casual bot's rates (a level is clearly easier "
            "than another when its interval lies wholly above the other's)";
    if (curve.CarefulMeasured)
        html << "; Spearman rank correlation of the casual and careful bots' clear rates over the levels: <b>"
             << Fixed(curve.Spearman, 2) << "</b>";
    html << ".</p>\n<table><tr><th class='l'>rule</th><th>broken</th></tr>";
    for (size_t r = 0; r < CurveRuleCount; ++r) {
        // The index serves both as the enum value and as the place in the Broken counts, so the
        // rules must be numbered from 0 without gaps.
        const auto rule = static_cast<CurveRule>(r);
        // These two rules compare against the careful bot. If it was not measured they are left
        // out of the table, since a count of zero would read as "holds".
        const bool careful = rule == CurveRule::CarefulClears || rule == CurveRule::BotsAgree;
        if (careful && !curve.CarefulMeasured) continue;
        const int broken = curve.Broken[r];
        html << "<tr" << (broken ? " class='miss'" : "") << "><td class='l'>" << Escape(ClearCurve::RuleText(rule))
             << "</td><td>" << (broken ? std::to_string(broken) : std::string("holds")) << "</td></tr>";
    }
    html << "</table>\n";
    if (!curve.JourneyMisses.empty()) {
        html << "<ul class='problems'>";
        for (const std::string& miss : curve.JourneyMisses) html << "<li>" << Escape(miss) << "</li>";
        html << "</ul>\n";
    }
}

// Every level in one table, those that miss the curve first (each group in season and level order).
void LevelTable(std::ostringstream& html, const ReportInput& input)
{
    // Holds pointers into the input instead of copying levels, so the input must not change while
    // the table is built. The seasons list runs parallel to it: entry r names the season of row r,
    // and both must be filled together.
    std::vector<const LevelFigures*> rows;
    std::vector<int> seasons;
    for (const bool missing : {true, false})
        for (const SeasonFigures& season : input.Seasons)
            for (const LevelFigures& level : season.Levels)
                if (level.Misses.empty() != missing) {
                    // The first round (missing is true) takes levels whose list of misses is not
                    // empty, the second takes the rest. Every level therefore appears exactly
                    // once, and season and level order survives within each group.
                    rows.push_back(&level);
                    seasons.push_back(season.Season);
                }
    size_t off = 0;
    for (const LevelFigures* level : rows) off += level->Misses.empty() ? 0 : 1;
    html << "<h2 id='levels'>Levels</h2>\n<p class='note'>" << off << " of " << rows.size()
         << " levels miss the curve; they come first. A rate is followed by its 95 % interval (Wilson); the "
            "target is the range the curve asks for.</p>\n<table><tr><th class='l'>level</th><th "
            "class='l'>mission</th>";
    for (const ReportBot& bot : input.Bots)
        html << "<th>" << Escape(bot.Name) << " clear %</th><th>target %</th><th>moves</th>";
    html << "<th class='l'>off the curve</th></tr>";
    for (size_t r = 0; r < rows.size(); ++r) {
        const LevelFigures& level = *rows[r];
        // The link leads to the season's heading further down, whose id WriteReport writes as
        // "season" and the number. Change both together.
        html << "<tr" << (level.Misses.empty() ? "" : " class='miss'") << "><td class='l'><a href='#season"
             << seasons[r] << "'>Season " << seasons[r] << "</a> level " << level.Level.LevelNumber
             << "</td><td class='l'>" << Escape(MissionText(level.Level)) << "</td>";
        for (size_t b = 0; b < input.Bots.size(); ++b)
            html << "<td>" << RateWithInterval(FiguresOf(level, b)) << "</td><td>" << Escape(TargetAt(level, b).Text())
                 << "</td><td>" << Fixed(FiguresOf(level, b).MeanMoves()) << "</td>";
        html << "<td class='l miss-text'>";
        const char* separator = "";
        for (const std::string& miss : level.Misses) {
            html << separator << Escape(miss);
            separator = "; ";
        }
        html << "</td></tr>\n";
    }
    html << "</table>\n";
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text)
{
    // Most fields go out unchanged. Otherwise the whole field is wrapped in quotes and each quote
    // inside is doubled, so a,"b" becomes "a,""b""".
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

// Gives one row per level and bot, even where a bot has no figures, so each level has the same
// number of rows. The order of the values below must match the header line; rates and interval
// ends are percentages with two digits.
std::string LevelsCsv(const ReportInput& input)
{
    std::string csv = "season,level,bot,attempts,cleared,rate,low,high,target,moves\n";
    for (const SeasonFigures& season : input.Seasons)
        for (const LevelFigures& level : season.Levels)
            for (size_t b = 0; b < input.Bots.size(); ++b) {
                const BotFigures& figures = FiguresOf(level, b);
                const RateInterval interval = figures.ClearInterval();
                csv += std::to_string(season.Season) + "," + std::to_string(level.Level.LevelNumber) + "," +
                       CsvField(input.Bots[b].Name) + "," + std::to_string(figures.Attempts) + "," +
                       std::to_string(figures.Cleared) + "," + Fixed(100.0 * figures.ClearRate(), 2) + "," +
                       Fixed(100.0 * interval.Low, 2) + "," + Fixed(100.0 * interval.High, 2) + "," +
                       CsvField(TargetAt(level, b).Text()) + "," + Fixed(figures.MeanMoves(), 2) + "\n";
            }
    return csv;
}

// Gives one JSON object per level, each on a single line because dump is called without an indent.
// The ordered type keeps the keys in the order they were set.
std::vector<std::string> LevelLines(const ReportInput& input)
{
    std::vector<std::string> lines;
    for (const SeasonFigures& season : input.Seasons)
        for (const LevelFigures& level : season.Levels) {
            nlohmann::ordered_json line{{"season", season.Season}, {"level", level.Level.LevelNumber}};
            for (size_t b = 0; b < input.Bots.size(); ++b) {
                const BotFigures& figures = FiguresOf(level, b);
                const RateInterval interval = figures.ClearInterval();
                const std::string& name = input.Bots[b].Name;
                // A bot's name is the base of three keys: "casual" gives casual, casualInterval
                // and casualMoves. Names must differ from one another and from season, level and
                // misses, or a later value replaces an earlier one. Rates here are fractions from
                // 0 to 1, not the percentages of the CSV and the page.
                line[name] = figures.ClearRate();
                line[name + "Interval"] = {interval.Low, interval.High};
                line[name + "Moves"] = figures.MeanMoves();
            }
            line["misses"] = level.Misses;
            lines.push_back(line.dump());
        }
    return lines;
}

// Returns false at the first failure, with the reason in error. Files written before that point
// stay, so charts may be newer than the page beside them. The folder is created if needed, parents
// included.
bool WriteReport(const std::filesystem::path& folder, const ReportInput& input, std::string& error)
{
    // The overload with an error code reports failure without throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    const std::vector<ReportBot>& bots = input.Bots;
    // The page grows in memory and reaches the disk only in the last statement, so a chart that
    // cannot be written ends the run before the old page is touched.
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>Plorrix journey "
            "balance</title>\n<style>"
            "body{font-family:sans-serif;margin:24px;color:#222;max-width:1400px}h2{margin-top:36px;border-bottom:1px "
            "solid #ccc}"
            "table{border-collapse:collapse}td,th{padding:3px 8px;border-bottom:1px solid #eee;text-align:right}"
            "th{background:#f4f4f4}td.l,th.l{text-align:left}tr.miss{background:#fff5f5}"
            ".cards{display:flex;flex-wrap:wrap;gap:10px}"
            ".card{border:1px solid #ddd;border-radius:6px;padding:8px;width:200px;font-size:12px}"
            ".card.miss{border-color:#e5484d;background:#fff5f5}.card b{font-size:13px}.miss-text{color:#c0392b}"
            ".problems li{color:#c0392b}.note{color:#555;font-size:13px}</style></head><body>\n";
    html << "<h1>Journey balance</h1>\n<p class='note'>Every level is played " << input.Attempts
         << " times from scratch by each bot (fresh attempt, no failures counted, so the spawn tier is the level's "
            "own).";
    for (const ReportBot& bot : bots) html << " <b>" << Escape(bot.Name) << "</b>: " << Escape(bot.Description) << ".";
    html << " Each level's target is the range of clear rates the curve asks of a bot (<code>any</code>: none). "
            "<a href='levels.csv'>levels.csv</a> holds the figures of every level and bot. Made by "
            "<code>plorrix-sim report</code> in "
         << Fixed(input.Seconds, 1) << " s (" << Escape(input.MadeBy) << ").</p>\n";

    if (!input.Problems.empty()) {
        html << "<h2>Files that could not be used</h2><ul class='problems'>";
        for (const std::string& problem : input.Problems) html << "<li>" << Escape(problem) << "</li>";
        html << "</ul>\n";
    }

    html << "<h2>Seasons</h2><table><tr><th class='l'>season</th><th>levels</th>";
    for (const ReportBot& bot : bots) html << "<th>mean " << Escape(bot.Name) << " clear %</th>";
    // The lowest rate and the mean moves are those of the first bot alone, so the order of the bot
    // list decides what these columns show.
    html << "<th>lowest " << (bots.empty() ? "" : Escape(bots.front().Name)) << "</th><th>mean "
         << (bots.empty() ? "" : Escape(bots.front().Name)) << " moves</th><th>off the curve</th></tr>";
    for (const SeasonFigures& season : input.Seasons) {
        std::vector<double> means(bots.size(), 0.0);
        // The lowest rate starts at 100, the highest possible percentage, so the first level
        // always replaces or equals it. For a season without levels it would stay at 100, which is
        // why the row prints 0 in that case.
        double moves = 0, lowest = 100;
        int misses = 0;
        for (const LevelFigures& level : season.Levels) {
            for (size_t b = 0; b < bots.size(); ++b) means[b] += 100.0 * FiguresOf(level, b).ClearRate();
            moves += FiguresOf(level, 0).MeanMoves();
            lowest = std::min(lowest, 100.0 * FiguresOf(level, 0).ClearRate());
            misses += level.Misses.empty() ? 0 : 1;
        }
        // The means weigh every level equally, whatever its number of attempts: levels at 80 % and
        // 60 % give 70.0. The minimum of 1 avoids 0 / 0 for an empty season.
        const double n = std::max<size_t>(1, season.Levels.size());
        html << "<tr><td class='l'><a href='#season" << season.Season << "'>Season " << season.Season << "</a></td><td>"
             << season.Levels.size() << "</td>";
        for (const double mean : means) html << "<td>" << Fixed(mean / n) << "</td>";
        html << "<td>" << Fixed(season.Levels.empty() ? 0 : lowest) << "</td><td>" << Fixed(moves / n) << "</td><td>"
             << misses << "</td></tr>";
    }
    html << "</table>\n";

    CurveSection(html, input);
    LevelTable(html, input);

    for (const SeasonFigures& season : input.Seasons) {
        // The season number forms the file names and the heading's anchor, so it must be unique in
        // the input or a later season overwrites the charts of an earlier one. The page refers to
        // the files by bare name, as they lie in the same folder.
        const std::string rates = "season" + std::to_string(season.Season) + "_clear.svg";
        const std::string moves = "season" + std::to_string(season.Season) + "_moves.svg";
        if (!WriteFile(folder / rates, ClearRateSvg(season, bots), error) ||
            !WriteFile(folder / moves, MovesSvg(season, bots), error))
            return false;
        html << "<h2 id='season" << season.Season << "'>Season " << season.Season << "</h2>\n";
        html << "<p><img src='" << rates << "' alt='clear rate per level with 95 % intervals, season " << season.Season
             << "'> <img src='" << moves << "' alt='mean moves per level, season " << season.Season
             << "'></p>\n<div class='cards'>\n";
        for (const LevelFigures& level : season.Levels) {
            // The board is placed inline in the card, unlike the charts, so a level adds no file
            // of its own.
            html << "<div class='card" << (level.Misses.empty() ? "" : " miss") << "'><b>Level "
                 << level.Level.LevelNumber << "</b> " << level.Level.RowCount << "x" << level.Level.ColumnCount
                 << "<br>" << BoardSvg(level.Level, 14) << "<br>" << Escape(MissionText(level.Level));
            for (size_t b = 0; b < bots.size(); ++b)
                html << "<br>" << Escape(bots[b].Name) << " " << RateWithInterval(FiguresOf(level, b)) << ", target "
                     << Escape(TargetAt(level, b).Text()) << " (" << Fixed(FiguresOf(level, b).MeanMoves())
                     << " moves)";
            for (const std::string& miss : level.Misses)
                html << "<br><span class='miss-text'>" << Escape(miss) << "</span>";
            html << "</div>\n";
        }
        html << "</div>\n";
    }

    // The input may list bots that played no classic rounds. Unless at least one has a game, the
    // whole section and its two charts are left out.
    bool anyClassic = false;
    for (const ClassicFigures& bot : input.Classic) anyClassic = anyClassic || !bot.Games.empty();
    if (anyClassic) {
        html << "<h2>Classic mode</h2>\n";
        // Score buckets over the whole range of all bots.
        int top = 1;
        for (const ClassicFigures& bot : input.Classic)
            for (const GameReport& game : bot.Games) top = std::max(top, game.Score);
        const int bucketCount = 10;
        // Divides rounding up, so that ten buckets reach the top score: 95000 gives a width of
        // 9500, 95001 gives 9501. The best score is at least 1, and so is the width, which is a
        // divisor below.
        const int width = std::max(1, (top + bucketCount - 1) / bucketCount);
        std::vector<std::string> buckets;
        buckets.reserve(bucketCount);
        // The label is the bucket's start in whole thousands, rounded down: with a width of 9500
        // the second bucket reads "9k".
        for (int b = 0; b < bucketCount; ++b) buckets.push_back(std::to_string(b * width / 1000) + "k");
        std::vector<std::vector<double>> scores;
        std::vector<std::vector<double>> tiers;
        std::vector<std::string> names;
        std::vector<std::string> colours;
        // The order is part of the data: a tier's number minus one is its index here, so the first
        // name stands for tier 1. The size of this list also sets the number of counters per bot.
        std::vector<std::string> tierNames{"Starter", "Normal", "Hard", "SuperHard", "Hell"};
        for (size_t c = 0; c < input.Classic.size(); ++c) {
            const ClassicFigures& bot = input.Classic[c];
            names.push_back(bot.Bot);
            // Classic results take their colour by position, so they should list the bots in the
            // same order as the journey does. Extra entries get grey.
            colours.push_back(c < bots.size() ? bots[c].Colour : std::string("#6c757d"));
            std::vector<double> s(bucketCount, 0.0);
            std::vector<double> t(tierNames.size(), 0.0);
            for (const GameReport& game : bot.Games) {
                // The top score can fall just past the end when it divides evenly: 95000 / 9500 is
                // 10, and the min puts it in the last bucket, index 9.
                s[static_cast<size_t>(std::min(bucketCount - 1, game.Score / width))] += 1;
                for (const auto& [tier, count] : game.Tiers) {
                    const int i = static_cast<int>(tier) - 1;
                    // A tier outside the named five is not counted, rather than written outside
                    // the list.
                    if (i >= 0 && i < static_cast<int>(t.size())) t[static_cast<size_t>(i)] += count;
                }
            }
            // Turns totals into waves per round, which makes bots with different numbers of games
            // comparable. A bot without games keeps its zeros.
            if (!bot.Games.empty())
                for (double& v : t) v /= static_cast<double>(bot.Games.size());
            scores.push_back(s);
            tiers.push_back(t);
        }
        if (!WriteFile(folder / "classic_scores.svg",
                       BarsSvg(buckets, scores, names, colours, "score (bucket start)", "rounds"), error) ||
            !WriteFile(folder / "classic_tiers.svg",
                       BarsSvg(tierNames, tiers, names, colours, "spawn tier", "waves per round"), error))
            return false;
        html << "<p><img src='classic_scores.svg' alt='score distribution per bot'> <img src='classic_tiers.svg' "
                "alt='waves dealt per tier'></p>\n";
        html << "<table><tr><th class='l'>bot</th><th>rounds</th><th>mean score</th><th>median</th><th>90th pct</th>"
                "<th>mean moves</th><th>median moves</th><th>90th pct moves</th><th>mean waves</th></tr>";
        for (const ClassicFigures& bot : input.Classic) {
            // The scores and moves are kept one by one for the percentiles, while the sums for the
            // means run in double, so many large scores cannot overflow an int.
            std::vector<int> s, m;
            double waves = 0, score = 0, moves = 0;
            for (const GameReport& game : bot.Games) {
                s.push_back(game.Score);
                m.push_back(game.Moves);
                score += game.Score;
                moves += game.Moves;
                waves += game.Waves;
            }
            const double n = std::max<size_t>(1, bot.Games.size());
            html << "<tr><td class='l'>" << Escape(bot.Bot) << "</td><td>" << bot.Games.size() << "</td><td>"
                 << Fixed(score / n, 0) << "</td><td>" << Fixed(Percentile(s, 0.5), 0) << "</td><td>"
                 << Fixed(Percentile(s, 0.9), 0) << "</td><td>" << Fixed(moves / n) << "</td><td>"
                 << Fixed(Percentile(m, 0.5), 0) << "</td><td>" << Fixed(Percentile(m, 0.9), 0) << "</td><td>"
                 << Fixed(waves / n) << "</td></tr>";
        }
        html << "</table>\n";
    }
    html << "</body></html>\n";
    // The CSV goes before the page because the page links to it: once the new page is in place,
    // everything it refers to has been written.
    if (!WriteFile(folder / "levels.csv", LevelsCsv(input), error)) return false;
    return WriteFile(folder / "index.html", html.str(), error);
}

} // namespace DrennGames::Simulation
