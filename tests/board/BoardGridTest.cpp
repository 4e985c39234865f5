// The placement rule on plain data: mapping, fit, full lines. The game's
// preview, the tutorial's lesson search and the bot all read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Random.h"
#include "Rules/BoardGrid.h"

namespace DrennGames {
namespace {

// A grid from rows of text: '#' taken, 'x' missing, anything else free.
BoardGrid Grid(const std::vector<std::string>& rows)
{
    BoardGrid grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) {
            const char mark = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (mark == '#') grid.SetFilled(r, c, true);
            if (mark == 'x') grid.SetMissing(r, c);
        }
    return grid;
}

const std::vector<GridCell> Bar3 = {{0, 0}, {0, 1}, {0, 2}};   // a horizontal bar of three
const std::vector<GridCell> Corner = {{0, 0}, {1, 0}, {1, 1}}; // an L of three
const std::vector<GridCell> Shifted = {{1, -1}, {1, 0}};       // offsets reaching left of the anchor

TEST(BoardGrid, FitAndTargetsFromAnAnchor)
{
    const BoardGrid grid = Grid({
        "....",
        ".#..",
        "...x",
        "....",
    });
    struct Case {
        GridCell anchor;
        const std::vector<GridCell>* footprint;
        bool fits;
        std::vector<GridCell> cells;
    };
    const Case cases[] = {
        {{0, 0}, &Bar3, true, {{0, 0}, {0, 1}, {0, 2}}},
        {{0, 2}, &Bar3, false, {}}, // runs off the right edge
        {{1, 0}, &Bar3, false, {}}, // over a taken cell
        {{2, 1}, &Bar3, false, {}}, // over a missing cell
        {{2, 0}, &Corner, true, {{2, 0}, {3, 0}, {3, 1}}},
        {{3, 0}, &Corner, false, {}},  // off the bottom
        {{0, 1}, &Shifted, false, {}}, // lands on the taken cell (1, 1)
        {{2, 1}, &Shifted, true, {{3, 0}, {3, 1}}},
        {{0, 0}, &Shifted, false, {}}, // off the left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.Row << "," << c.anchor.Column);
        std::vector<GridCell> cells{{9, 9}};
        EXPECT_EQ(grid.TryGetCells(c.anchor, *c.footprint, cells), c.fits);
        EXPECT_EQ(grid.Fits(c.anchor, *c.footprint), c.fits);
        EXPECT_EQ(cells, c.cells);
    }
    EXPECT_TRUE(grid.Fits({1, 1}, std::vector<GridCell>{})) << "a shape without cells fits anywhere";
}

TEST(BoardGrid, FitsAnywhereSkipsTakenAnchors)
{
    const BoardGrid open = Grid({"#.#", "..#", "#.."});
    EXPECT_FALSE(open.FitsAnywhere(Bar3)) << "no row has three free cells";
    EXPECT_TRUE(open.FitsAnywhere(Corner));
    const BoardGrid full = Grid({"##", "##"});
    EXPECT_FALSE(full.FitsAnywhere(std::vector<GridCell>{}));
    EXPECT_FALSE(full.FitsAnywhere(std::vector<GridCell>{{0, 0}}));
    EXPECT_FALSE(BoardGrid(0, 0).FitsAnywhere(std::vector<GridCell>{{0, 0}}));
}

TEST(BoardGrid, FullLinesThroughPlacedCellsInTheOrderTheyReachThem)
{
    const BoardGrid grid = Grid({
        "##.#",
        "##.#",
        "##.#",
        ".#..",
    });
    std::vector<int> rows;
    std::vector<int> columns;
    // Cells listed bottom first: the rows come in that order, not sorted.
    grid.FullLinesThrough(std::vector<GridCell>{{2, 2}, {0, 2}, {1, 2}}, rows, columns);
    EXPECT_EQ(rows, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(columns, std::vector<int>{}) << "column 2 still has a gap at the bottom";
    grid.FullLinesThrough(std::vector<GridCell>{{3, 2}, {2, 2}, {1, 2}, {0, 2}}, rows, columns);
    EXPECT_EQ(rows, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(columns, std::vector<int>{2});
    grid.FullLines(rows, columns);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(columns, (std::vector<int>{1})) << "column 1 is full already; rows are not";

    const BoardGrid holed = Grid({"#x#", "###"});
    holed.FullLines(rows, columns);
    EXPECT_EQ(rows, std::vector<int>{1}) << "no line runs through a missing cell";
    EXPECT_EQ(columns, (std::vector<int>{0, 2}));
}

TEST(BoardGrid, ClearingLinesFreesTakenCellsOnly)
{
    BoardGrid grid = Grid({"#x#", "###", "#.."});
    grid.ClearLines(std::vector<int>{1}, std::vector<int>{0});
    EXPECT_EQ(grid.EmptyCount(), 7);
    EXPECT_TRUE(grid.IsFilled(0, 1)) << "a missing cell stays missing";
    EXPECT_TRUE(grid.IsFilled(0, 2));
    EXPECT_FALSE(grid.IsFilled(1, 1));
    EXPECT_FALSE(grid.IsFilled(2, 0));
    grid.SetFilled(-1, 0, true); // off the grid: ignored
    EXPECT_FALSE(grid.IsFilled(-1, 0));
}

} // namespace
} // namespace DrennGames

namespace DrennGames {
namespace {

// The bot's bit-parallel questions (anchors of a footprint, fit anywhere)
// against the cell-by-cell rule, on many random boards with holes.
TEST(BoardGrid, BitRowsAnswerAsTheCellByCellRule)
{
    const std::vector<std::vector<GridCell>> shapes = {
        {{0, 0}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {1, 1}},
        {{0, 0}, {1, -1}, {1, 0}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
        {{2, 0}, {2, 1}}, // no cell on the anchor itself
    };
    Platform::Random rng(7);
    for (int round = 0; round < 200; ++round) {
        const int side = 8 + round % 5;
        BoardGrid grid(side, side);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const int roll = rng.Range(0, 100);
                if (roll < 55)
                    grid.SetFilled(r, c, true);
                else if (roll < 58)
                    grid.SetMissing(r, c);
            }
        for (const auto& offsets : shapes) {
            const BoardGrid::Footprint footprint = BoardGrid::Footprint::Of(offsets);
            std::vector<GridCell> expected;
            bool fitsFromFreeAnchor = false;
            for (int r = 0; r < side; ++r)
                for (int c = 0; c < side; ++c)
                    if (grid.Fits({r, c}, offsets)) {
                        expected.push_back({r, c});
                        fitsFromFreeAnchor = fitsFromFreeAnchor || !grid.IsFilled(r, c);
                        EXPECT_TRUE(grid.Fits(footprint, {r, c}));
                    }
            EXPECT_EQ(grid.Anchors(footprint), expected) << "round " << round;
            EXPECT_EQ(grid.FitsAnywhere(footprint), fitsFromFreeAnchor) << "round " << round;
        }
    }
}

} // namespace
} // namespace DrennGames
