// The classic rules engine on scripted boards and trays: what a placement
// fills, breaks and scores, what it refuses, game over and the one revive.
#include <gtest/gtest.h>

#include <algorithm>

#include "Rules/ClassicEngine.h"
#include "Simulation/ClassicSimulation.h"

using namespace DrennGames;
using Defines::BlockColor;

namespace {

// The ids must match the shapes in the loaded assets, since the expected gains count their cells:
// 1, 5 and 9.
constexpr int Single = 0;      // one cell
constexpr int Line5Across = 5; // five cells in a row
constexpr int Square3 = 10;    // 3 x 3
// One colour for each of the three tray slots.
constexpr ClassicDeal::Colors Red{BlockColor::Red, BlockColor::Red, BlockColor::Red};

std::unique_ptr<ClassicEngine> Engine()
{
    // Static, so the assets are loaded once and the simulation outlives the engines made from it.
    static const Simulation::ClassicSimulation simulation(PLORRIX_SOURCE_DIR "/assets");
    auto engine = simulation.MakeEngine();
    engine->StartRound(7);
    return engine;
}

std::vector<ExistBlockData> Blocks(std::initializer_list<GridCell> cells)
{
    std::vector<ExistBlockData> blocks;
    for (const GridCell cell : cells)
        blocks.push_back(ExistBlockData::CreateNormalBlockData(cell.Row, cell.Column, BlockColor::Blue, 3));
    return blocks;
}

// Row `row` taken except the cells listed.
std::vector<ExistBlockData> RowBut(int row, std::initializer_list<int> gaps)
{
    // An empty gap list gives a full row, which is how the case of a full line away from the shape
    // is set up.
    std::vector<ExistBlockData> blocks;
    for (int c = 0; c < ClassicEngine::Side; ++c)
        if (std::find(gaps.begin(), gaps.end(), c) == gaps.end())
            blocks.push_back(ExistBlockData::CreateNormalBlockData(row, c, BlockColor::Blue, 3));
    return blocks;
}

} // namespace

TEST(ClassicEngine, ARoundStartsOnAnEmptyBoardWithAFullTrayAtTheFirstTier)
{
    const auto engine = Engine();
    EXPECT_EQ(engine->Grid().EmptyCount(), 64);
    for (int slot = 0; slot < ClassicEngine::SlotCount; ++slot) EXPECT_FALSE(engine->Slot(slot).IsEmpty()) << slot;
    EXPECT_EQ(engine->WaveCount(), 0);
    EXPECT_EQ(engine->Difficulty(), Defines::ShapeSpawnDifficulty::Starter);
    EXPECT_FALSE(engine->IsGameOver());
}

// Each case gets a new engine, so score, moves and board start from zero and the totals can be
// compared with the gain of one placement.
TEST(ClassicEngine, APlacementFillsBreaksAndScores)
{
    struct Case {
        const char* name;
        std::vector<ExistBlockData> board;
        int shape;
        GridCell anchor;
        // Bit masks with one bit per line: row 4 is 1u << 4, and 0 means that nothing broke.
        uint32_t rows, columns;
        int gain;
    };
    // Row 0 lacks only (0, 7) and column 7 is taken from row 1 down, so one cell at (0, 7) closes
    // both.
    std::vector<ExistBlockData> crossing = RowBut(0, {7});
    for (int r = 1; r < 8; ++r) crossing.push_back(ExistBlockData::CreateNormalBlockData(r, 7, BlockColor::Blue, 3));
    // Row 2 is open at columns 0 to 4 and row 3 at 0 to 2. Five across at (2, 0) fill row 2, while
    // row 3 keeps its gaps.
    std::vector<ExistBlockData> twoRows = RowBut(2, {0, 1, 2, 3, 4});
    for (const auto& block : RowBut(3, {0, 1, 2})) twoRows.push_back(block);
    const Case cases[] = {
        {"no line: the cells only", {}, Square3, {0, 0}, 0, 0, 9},
        {"one row", RowBut(4, {7}), Single, {4, 7}, 1u << 4, 0, 1 + 10},
        {"a row and a column through one cell", crossing, Single, {0, 7}, 1u << 0, 1u << 7, 1 + 2 * 10},
        {"five across close their row only", twoRows, Line5Across, {2, 0}, 1u << 2, 0, 5 + 10},
        {"a full line away from the shape stays", RowBut(5, {}), Single, {0, 0}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const auto engine = Engine();
        engine->SetBlocks(c.board);
        // The two spare shapes keep the tray from running empty, which would bring a new wave and
        // refill slot 0 before it is checked.
        engine->ForceTray({c.shape, Single, Single}, Red);
        // Counted after the board is set and before the placement, as the base for the cell
        // balance below.
        const int taken = 64 - engine->Grid().EmptyCount();
        const ClassicEngine::Outcome outcome = engine->Place(0, c.anchor);
        ASSERT_TRUE(outcome.Placed) << c.name;
        EXPECT_EQ(outcome.BrokenRows, c.rows) << c.name;
        EXPECT_EQ(outcome.BrokenColumns, c.columns) << c.name;
        EXPECT_EQ(outcome.ScoreGain, c.gain) << c.name;
        EXPECT_EQ(engine->Score(), c.gain) << c.name;
        EXPECT_EQ(engine->Moves(), 1) << c.name;
        // A cell where a broken row and column cross is counted once: 8 + 8 - 1 = 15. In the
        // crossing case 14 cells were taken and 1 is placed, so the board ends empty.
        const int broken = BitCount(c.rows) * 8 + BitCount(c.columns) * 8 - BitCount(c.rows) * BitCount(c.columns);
        EXPECT_EQ(64 - engine->Grid().EmptyCount(), taken + outcome.PlacedCount - broken) << c.name;
        EXPECT_TRUE(engine->Slot(0).IsEmpty()) << c.name;
    }
}

TEST(ClassicEngine, TheSecondClearOfAStreakScoresTheCombo)
{
    const auto engine = Engine();
    // Rows 0 and 1 each lack only column 7, so two single cells clear one row apiece in
    // consecutive moves.
    std::vector<ExistBlockData> board = RowBut(0, {7});
    for (const auto& block : RowBut(1, {7})) board.push_back(block);
    engine->SetBlocks(board);
    engine->ForceTray({Single, Single, Single}, Red);
    EXPECT_EQ(engine->Place(0, {0, 7}).ScoreGain, 11) << "the first clear only arms the combo";
    EXPECT_TRUE(engine->Combo().Began);
    EXPECT_EQ(engine->Combo().Count, 0);
    EXPECT_EQ(engine->Place(1, {1, 7}).ScoreGain, 1 + 10 + 20) << "count 1: 10 * 1 + 10";
    EXPECT_EQ(engine->Combo().Count, 1);
    // The second clear leaves the combo's duration at its maximum.
    EXPECT_EQ(engine->Combo().Duration, ComboRule::MaxDuration);
}

TEST(ClassicEngine, APlacementThatDoesNotFitChangesNothing)
{
    const auto engine = Engine();
    engine->SetBlocks(Blocks({{0, 2}}));
    // An id of -1 leaves the slot empty, which the attempt with slot 1 relies on.
    engine->ForceTray({Line5Across, -1, -1}, Red);
    // A copy, so it keeps the state before the attempts.
    const BoardGrid before = engine->Grid();
    // From (0, 0) the five cells run into the block at (0, 2), from (0, 4) they reach column 8,
    // and rows -1 and 8 are off the board.
    for (const GridCell anchor : {GridCell{0, 0}, GridCell{0, 4}, GridCell{-1, 0}, GridCell{8, 0}}) {
        EXPECT_FALSE(engine->Place(0, anchor).Placed) << anchor.Row << "," << anchor.Column;
        EXPECT_FALSE(engine->Place(1, {5, 0}).Placed) << "an empty slot";
    }
    EXPECT_EQ(engine->Moves(), 0);
    EXPECT_EQ(engine->Grid().EmptyCount(), before.EmptyCount());
    EXPECT_FALSE(engine->Slot(0).IsEmpty());
}

TEST(ClassicEngine, TheLastShapeOfAWaveBringsTheNext)
{
    const auto engine = Engine();
    engine->ForceTray({Single, -1, -1}, Red);
    // The only shape is used up, so the next wave is dealt within this same call and the count
    // goes from 0 to 1.
    const ClassicEngine::Outcome outcome = engine->Place(0, {3, 3});
    EXPECT_TRUE(outcome.NewWave);
    EXPECT_EQ(engine->WaveCount(), 1);
    EXPECT_FALSE(engine->IsTrayEmpty());
}

TEST(ClassicEngine, NothingThatFitsEndsTheRoundAndOneReviveGoesOn)
{
    const auto engine = Engine();
    // A checkerboard: no two free cells side by side.
    std::vector<ExistBlockData> board;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0) board.push_back(ExistBlockData::CreateNormalBlockData(r, c, BlockColor::Blue, 3));
    engine->SetBlocks(board);
    // Neither shape fits between the taken cells. A single cell would fit any of the 32 free ones
    // and keep the round going.
    engine->ForceTray({Square3, Line5Across, -1}, Red);
    EXPECT_TRUE(engine->IsGameOver());
    EXPECT_FALSE(engine->Place(0, {0, 1}).Placed) << "a round that is over takes no placement";

    ASSERT_TRUE(engine->Revive());
    EXPECT_FALSE(engine->IsGameOver());
    int singles = 0;
    // The comparison adds 1 for each slot that holds the single cell.
    for (int slot = 0; slot < ClassicEngine::SlotCount; ++slot) singles += engine->Slot(slot).ShapeId == Single;
    EXPECT_GE(singles, 2) << "the revive wave holds id 0 twice";
    EXPECT_EQ(engine->ReviveCount(), 1);

    // The board after the revive still has no room for 3 x 3, so this tray ends the round a second
    // time.
    engine->ForceTray({Square3, -1, -1}, Red);
    ASSERT_TRUE(engine->IsGameOver());
    EXPECT_FALSE(engine->Revive()) << "one revive per round";
}
