// The README's one level of each season, as the game program draws it
// (`plorrix --screenshot --scene journey-level --season S --level L`): read
// back by colour, each picture shows its level's board size, its obstacle
// cells where the level file puts them and its season's palette, and no two
// of the six look alike in size and palette.
#include "SdlTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/Enums.h"
#include "Entities/LevelData.h"
#include "Entities/SeasonDataLoader.h"

#ifdef PLORRIX_GAME_PROGRAM

using namespace SdlTest;

namespace {

using namespace DrennGames;
using Defines::BlockColor;
using Defines::BlockType;

// The flat lower part of an empty cell of the board plate (its top is a
// little darker).
constexpr Rgba EmptyCell{55, 59, 145, 255};

bool Near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A block's colour by hue; None for a pixel too grey to say.
BlockColor HueOf(Rgba c)
{
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high < 120 || high - low < 50) return BlockColor::None;
    const double d = high - low;
    double hue = high == c.r   ? 60.0 * std::fmod((c.g - c.b) / d + 6.0, 6.0)
                 : high == c.g ? 60.0 * ((c.b - c.r) / d + 2.0)
                               : 60.0 * ((c.r - c.g) / d + 4.0);
    struct Band {
        double below;
        BlockColor colour;
    };
    for (const Band band : {Band{15, BlockColor::Red}, Band{40, BlockColor::Orange}, Band{70, BlockColor::Yellow},
                            Band{170, BlockColor::Green}, Band{205, BlockColor::LightBlue}, Band{245, BlockColor::Blue},
                            Band{345, BlockColor::Purple}})
        if (hue < band.below) return band.colour;
    return BlockColor::Red;
}

class Picture {
public:
    explicit Picture(const std::string& png)
    {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) return;
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture()
    {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return surface != nullptr; }
    Rgba At(int x, int y) const
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(surface->pixels) +
                                                          std::clamp(y, 0, surface->h - 1) * surface->pitch);
        return Split(row[std::clamp(x, 0, surface->w - 1)]);
    }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

private:
    SDL_Surface* surface = nullptr;
};

// The board's cells as drawn: every row and column holds an empty cell (a
// full line breaks), so the empty cells span the whole board. An empty
// cell's lower part is one flat colour over most of its width: a run of it
// as wide as a cell and no wider is a cell; the texts and buttons above are
// narrower, the backdrop wider, the advert's icon below a sliver.
struct Board {
    int left = 0, top = 0, right = -1, bottom = -1;
    int Side() const { return right - left + 1; }
};

Board FindBoard(const Picture& picture)
{
    const int w = picture.Width();
    Board board{w, picture.Height(), -1, -1};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < w;) {
            int end = x;
            while (end < w && Near(picture.At(end, y), EmptyCell, 3)) ++end;
            // Not a sliver either: the colour goes on a few rows up and down.
            const int middle = (x + end) / 2;
            if (end - x >= w / 28 && end - x <= w / 8 && Near(picture.At(middle, y - 3), EmptyCell, 3) &&
                Near(picture.At(middle, y + 3), EmptyCell, 3)) {
                board.left = std::min(board.left, x);
                board.right = std::max(board.right, end - 1);
                board.top = std::min(board.top, y);
                board.bottom = std::max(board.bottom, y);
            }
            x = std::max(end, x + 1);
        }
    // The flat part of the top row's cells starts half-way down: the board is
    // as tall as it is wide, up from the bottom row's.
    board.top = board.bottom - board.Side() + 1;
    return board;
}

// Where a cell's colour is read: a quarter in from its top-left corner,
// clear of the symbol at its centre (the board's top as found lies a fifth
// of a cell above the cells' own).
Rgba CellColour(const Picture& picture, const Board& board, int cells, int row, int column)
{
    const double pitch = static_cast<double>(board.Side()) / cells;
    return picture.At(board.left + static_cast<int>((column + 0.28) * pitch),
                      board.top + static_cast<int>((row + 0.45) * pitch));
}

// The most colourful pixel of a grid over a cell's inside: under ice or a
// symbol the block's own colour still shows there.
Rgba RichestColour(const Picture& picture, const Board& board, int cells, int row, int column)
{
    const double pitch = static_cast<double>(board.Side()) / cells;
    Rgba best{};
    int bestSpread = -1;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const Rgba c = picture.At(board.left + static_cast<int>((column + 0.2 + 0.15 * j) * pitch),
                                      board.top + static_cast<int>((row + 0.35 + 0.12 * i) * pitch));
            const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            if (spread > bestSpread) {
                bestSpread = spread;
                best = c;
            }
        }
    return best;
}

// The cell count across whose cells best fall on the picture: a wrong count
// puts the samples on the gaps between cells.
int CellsAcross(const Picture& picture, const Board& board)
{
    int best = 0, bestScore = -1;
    for (int cells = 6; cells <= 14; ++cells) {
        const double pitch = static_cast<double>(board.Side()) / cells;
        int score = 0;
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column) {
                const int x0 = board.left + static_cast<int>(column * pitch);
                const int y = board.top + static_cast<int>((row + 0.75) * pitch);
                // An empty cell's inside, the gap on its right edge.
                const bool inside = Near(picture.At(x0 + static_cast<int>(pitch * 0.5), y), EmptyCell, 6);
                const bool edge = !Near(picture.At(x0 + static_cast<int>(pitch) - 1, y), EmptyCell, 6);
                score += inside && (edge || column == cells - 1) ? 1 : 0;
            }
        if (score > bestScore) {
            bestScore = score;
            best = cells;
        }
    }
    return best;
}

std::set<std::pair<int, int>> Occupied(const LevelData& level)
{
    std::set<std::pair<int, int>> cells;
    for (const ExistBlockData& block : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{}))
        cells.insert({block.RowId, block.ColumnId});
    for (const ExistGearData& gear : level.ExistGearDataList.value_or(std::vector<ExistGearData>{}))
        for (const auto& p : gear.Positions.value_or(std::vector<Platform::Vector2Int>{})) cells.insert({p.x, p.y});
    for (const ExistBubbleData& bubble : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{}))
        cells.insert({bubble.Row, bubble.Column});
    return cells;
}

std::optional<LevelData> ShippedLevel(int season, int number)
{
    SeasonDataLoader loader;
    if (!loader.LoadManifest(AssetsRoot() + "/levels/manifest.json") || loader.LoadAllSeasonData() <= 0) return {};
    const std::vector<LevelData>* levels = loader.GetLoadedLevelDatas(season);
    if (!levels) return {};
    for (const LevelData& level : *levels)
        if (level.LevelNumber == number) return level;
    return {};
}

struct Shown {
    int cells = 0;
    std::set<BlockColor> palette; // the colours of the picture's plain blocks, as drawn
};

struct SeasonShot {
    int season, level;
};

// The levels the README shows, one a season.
constexpr SeasonShot ReadmeLevels[] = {{1, 10}, {2, 9}, {3, 12}, {4, 10}, {5, 14}, {6, 18}};

} // namespace

TEST(SeasonScreenshots, EachShowsItsLevelsSizeObstaclesAndPaletteAndNoTwoAlike)
{
    TestUtil::TempFolder out;
    std::vector<Shown> shown;
    for (const SeasonShot shot : ReadmeLevels) {
        const std::string what = "season " + std::to_string(shot.season) + " level " + std::to_string(shot.level);
        const std::optional<LevelData> level = ShippedLevel(shot.season, shot.level);
        ASSERT_TRUE(level) << what;
        const std::string png = (out.path / (std::to_string(shot.season) + ".png")).string();
        // No time limit of our own: a sanitizer build on a busy machine takes its time.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PLORRIX_DATA_DIR='" +
                                    (out.path / "data").string() + "' '" + PLORRIX_GAME_PROGRAM + "' --screenshot '" +
                                    png + "' --scene journey-level --season " + std::to_string(shot.season) +
                                    " --level " + std::to_string(shot.level);
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
        const Picture picture(png);
        ASSERT_TRUE(picture.Ok()) << what;
        const Board board = FindBoard(picture);
        ASSERT_GT(board.Side(), picture.Width() / 2) << what;

        Shown seen;
        seen.cells = CellsAcross(picture, board);
        EXPECT_EQ(seen.cells, level->RowCount) << what;
        const int cells = level->RowCount;

        // The level's own picture: its cells taken (a few moves in, a line
        // may have broken some, and the moves' pieces stand elsewhere).
        const std::set<std::pair<int, int>> occupied = Occupied(*level);
        int kept = 0, added = 0;
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column) {
                const bool empty = Near(CellColour(picture, board, cells, row, column), EmptyCell, 10);
                if (occupied.contains({row, column}))
                    kept += empty ? 0 : 1;
                else
                    added += empty ? 0 : 1;
            }
        // The moves' lines break a row or two of it at most.
        EXPECT_GE(kept * 3, static_cast<int>(occupied.size()) * 2)
            << what << ": " << kept << " of " << occupied.size() << " obstacle cells shown";
        // Five moves place at most five pieces of up to nine cells.
        EXPECT_LE(added, 45) << what;

        // Its blocks and jewels in their own colours, which are the season's.
        // Under ice a block is paler, its hue the same.
        int plain = 0, matching = 0;
        std::string off;
        for (const ExistBlockData& block : level->ExistBlockDataList.value_or(std::vector<ExistBlockData>{})) {
            if ((block.BlockType != BlockType::Normal && block.BlockType != BlockType::Jewel) ||
                Near(CellColour(picture, board, cells, block.RowId, block.ColumnId), EmptyCell, 10))
                continue; // broken by a line
            const BlockColor drawn = HueOf(RichestColour(picture, board, cells, block.RowId, block.ColumnId));
            if (drawn == BlockColor::None) continue;
            ++plain;
            matching += drawn == block.BlockColor ? 1 : 0;
            if (drawn != block.BlockColor)
                off += " (" + std::to_string(block.RowId) + "," + std::to_string(block.ColumnId) + ")";
            seen.palette.insert(drawn);
        }
        EXPECT_GE(plain, 3) << what;
        EXPECT_GE(matching * 10, plain * 8)
            << what << ": " << matching << " of " << plain << " blocks in colour; off at" << off;
        shown.push_back(seen);
    }
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_TRUE(shown[a].cells != shown[b].cells || shown[a].palette != shown[b].palette)
                << "seasons " << ReadmeLevels[a].season << " and " << ReadmeLevels[b].season << " look alike";
}

#endif
