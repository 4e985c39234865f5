// A bot's board model resolves the lines a placement completes: one hit on
// each cell of a full row or column (a crossing cell once), bubble first,
// then ice, then the block; a cell with nothing left is free again. Cells
// off those lines are left alone.
#include <gtest/gtest.h>

#include "Rules/BotBoard.h"

using namespace DrennGames;

namespace {

// An 8x8 board whose row 2 and column 5 are full but for (2, 5).
BotBoard CrossBoard()
{
    BotBoard board;
    board.grid = BoardGrid(8, 8);
    auto take = [&board](int r, int c) {
        board.grid.SetFilled(r, c, true);
        board.At(r, c).core = 1;
    };
    for (int i = 0; i < 8; ++i) {
        if (i == 5) continue;
        take(2, i);
        take(i == 2 ? 5 : i, 5); // row 5 of column 5 stands in for the gap at row 2
    }
    take(7, 0); // off both lines
    return board;
}

const BoardGrid::Footprint OneCell = BoardGrid::Footprint::Of(std::vector<GridCell>{{0, 0}});

} // namespace

TEST(BotBoard, ABrokenCrossHitsEachOfItsCellsOnceInLayerOrder)
{
    BotBoard board = CrossBoard();
    board.At(2, 0) = {1, 0, 1, 2.0f, 0.0f, 4.0f}; // a bubble over a block: the bubble goes
    board.At(4, 5) = {0, 2, 1, 0.0f, 3.0f, 4.0f}; // two ice layers over a block: one layer goes
    board.At(2, 7).coreValue = 5.0f;              // a plain block of the mission: it goes
    const BotBoard::Outcome outcome = board.Place(OneCell, {2, 5});

    EXPECT_EQ(outcome.lines, 2);
    EXPECT_FLOAT_EQ(outcome.collected, 2.0f + 3.0f + 5.0f);
    EXPECT_TRUE(board.grid.IsFilled(2, 0)); // its block is still there
    EXPECT_EQ(board.At(2, 0).bubble, 0);
    EXPECT_TRUE(board.grid.IsFilled(4, 5)); // one ice layer left
    EXPECT_EQ(board.At(4, 5).ice, 1);
    for (const GridCell cell : {GridCell{2, 5}, GridCell{2, 7}, GridCell{0, 5}, GridCell{7, 5}}) {
        EXPECT_FALSE(board.grid.IsFilled(cell.Row, cell.Column)) << cell.Row << "," << cell.Column;
        EXPECT_EQ(board.At(cell.Row, cell.Column).core, 0) << cell.Row << "," << cell.Column;
    }
    EXPECT_TRUE(board.grid.IsFilled(7, 0)); // off the lines
    EXPECT_EQ(board.At(7, 0).core, 1);
    EXPECT_TRUE(board.comboArmed);
}

TEST(BotBoard, APlacementThatBreaksNothingOnlyTakesItsCells)
{
    BotBoard board = CrossBoard();
    board.comboArmed = true;
    board.combo = 2;
    board.comboLeft = 1;
    const BotBoard::Outcome outcome = board.Place(OneCell, {6, 1});

    EXPECT_EQ(outcome.lines, 0);
    EXPECT_FLOAT_EQ(outcome.collected, 0.0f);
    EXPECT_TRUE(board.grid.IsFilled(6, 1));
    EXPECT_EQ(board.At(6, 1).core, 1);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(board.grid.IsFilled(2, c), c != 5) << c;
    EXPECT_EQ(board.combo, 0); // the streak ran out
    EXPECT_FALSE(board.comboArmed);
}
