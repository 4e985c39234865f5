#include "Simulation/CurveRules.h"

#include <cmath>
#include <cstdio>

namespace DrennGames::Simulation {

namespace {

std::string Percent(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::string LevelTarget::Text() const
{
    if (IsAny()) return "any";
    return Percent(Low) + "-" + Percent(High);
}

LevelTarget TargetOf(const LevelData& level, const std::string& bot)
{
    const int number = level.LevelNumber;
    if (bot == "casual") {
        if (number <= 2) return {OpenerLow, 100.0};
        if (number % 5 == 0) return {PeakLow, PeakHigh};
        return {Floor, 100.0};
    }
    if (bot == "greedy") return {90.0, 100.0};
    return {};
}

void JudgeCurve(std::vector<SeasonFigures>& seasons, const std::vector<ReportBot>& bots)
{
    for (SeasonFigures& season : seasons)
        for (LevelFigures& level : season.Levels) {
            level.Targets.clear();
            level.Misses.clear();
            for (size_t b = 0; b < bots.size(); ++b) {
                const LevelTarget target = TargetOf(level.Level, bots[b].Name);
                level.Targets.push_back(target);
                if (b >= level.Bots.size() || !level.Bots[b].Attempts || target.IsAny()) continue;
                const double rate = 100.0 * level.Bots[b].ClearRate();
                if (rate >= target.Low && rate <= target.High) continue;
                level.Misses.push_back(bots[b].Name + " " + Percent(std::round(rate * 10) / 10) + " %, target " +
                                       target.Text() + " %");
            }
        }
}

} // namespace DrennGames::Simulation
