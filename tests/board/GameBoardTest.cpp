/*
 * Checks the board's size and position arithmetic, the cells and line positions built from it, the
 * shake after a clear, and the tutorial's guide blocks. ComputeGeometry, RoundHalfToEven and
 * GetShakeSetting are static and are compared with tables without a board. The rest runs on a
 * Board, where shakes and fades move only while the test calls Run.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "Core/Exceptions.h"

using namespace BoardTest;

TEST(BoardGeometry, SizeTable)
{
    struct Row {
        int n, side, start;
        float ratio;
    };
    // The side is 576 / n rounded and the ratio is side / 57.6. The start is (side + 2) * (n - 1)
    // / 2: for n = 10, 57.6 rounds to 58 and 60 * 9 / 2 = 270.
    const std::vector<Row> table = {
        {8, 72, 259, 1.25f},    {9, 64, 264, 1.1111f},  {10, 58, 270, 1.0069f},
        {11, 52, 270, 0.9028f}, {12, 48, 275, 0.8333f},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.n);
        const auto g = GameBoard::ComputeGeometry(row.n, row.n);
        EXPECT_EQ(g.BlockWidth, row.side);
        EXPECT_EQ(g.BlockHeight, row.side);
        // The first cell is at the top left: x is negative and y positive.
        EXPECT_EQ(g.StartPosX, -row.start);
        EXPECT_EQ(g.StartPosY, row.start);
        EXPECT_NEAR(g.BlockSizeIncreaseRatio, row.ratio, 1e-4);
    }
    // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(GameBoard::RoundHalfToEven(2.5), 2);
    EXPECT_EQ(GameBoard::RoundHalfToEven(3.5), 4);
    EXPECT_EQ(GameBoard::RoundHalfToEven(57.6), 58);
    // Division truncates toward zero: (3 + 58) * 9 = 549 gives -274 and 274, not -275.
    EXPECT_EQ(GameBoard::ComputeGeometry(10, 10, 3).StartPosX, -274);
    EXPECT_EQ(GameBoard::ComputeGeometry(10, 10, 3).StartPosY, 274);
}

TEST(BoardGeometry, TenByTenBoardIsRowMajorWithBakedLinePositions)
{
    Board b(10);
    const auto& cells = b.board->SpawnedCellBlocks();
    ASSERT_EQ(cells.size(), 100u);
    EXPECT_NEAR(b.board->BlockSizeIncreaseRatio(), 58.0f / 57.6f, 1e-6);
    for (size_t i = 0; i < cells.size(); ++i) {
        // The index is row * 10 + column, so cell 37 is row 3, column 7.
        EXPECT_EQ(cells[i]->RowId, static_cast<int>(i) / 10);
        EXPECT_EQ(cells[i]->ColumnId, static_cast<int>(i) % 10);
    }
    Block* cell = b.At(3, 7);
    ASSERT_NE(cell, nullptr);
    // Cells are 58 wide and 60 apart, which puts this one at (150, 90).
    EXPECT_EQ(cell->GetNode()->AnchoredPosition(), Platform::Vector2(-270 + 7 * 60, 270 - 3 * 60));
    EXPECT_EQ(cell->CellSize(), Platform::Vector2(58, 58));
    Block* none = nullptr;
    EXPECT_FALSE(b.board->TryGetBlockByRowColumn(10, 0, none));
    EXPECT_FALSE(b.board->TryGetBlockByRowColumn(0, -1, none));
    // A column's effect takes the column's x and the middle of the board's height; a row's effect
    // is the reverse.
    EXPECT_EQ(b.board->GetBakedColumnVfxPositions()[9], Platform::Vector2(-270 + 9 * 60, 0));
    EXPECT_EQ(b.board->GetBakedRowVfxPositions()[2], Platform::Vector2(0, 270 - 2 * 60));

    // The cell under a world point; the gap between cells belongs to none.
    Block* hit = nullptr;
    ASSERT_TRUE(b.board->TryGetBlockAtWorldPoint(cell->GetNode()->Position().XY(), hit));
    EXPECT_EQ(hit, cell);
    // The point has x = 180: this cell ends at 179 and the next begins at 181.
    const Platform::Vector2 gap = b.board->CellParent()->TransformPoint({-270 + 7 * 60 + 30, 270 - 3 * 60});
    EXPECT_FALSE(b.board->TryGetBlockAtWorldPoint(gap, hit));

    // A rebuild gives the old cells back to the pool and reuses them.
    b.board->GenerateBoard(8, 8);
    EXPECT_EQ(b.board->SpawnedCellBlocks().size(), 64u);
    EXPECT_EQ(b.At(7, 7)->CellSize(), Platform::Vector2(72, 72));
}

TEST(BoardGeometry, ShakeTableAndRest)
{
    // From four lines up the setting no longer grows, so 9 gives the same values as 4.
    const std::vector<std::tuple<int, float, float, int>> table = {
        {0, 0, 0, 0}, {1, 0.2f, 6, 4}, {2, 0.4f, 12, 6}, {3, 0.5f, 15, 8}, {4, 0.6f, 18, 10}, {9, 0.6f, 18, 10}};
    for (const auto& [lines, duration, strength, vibrato] : table) {
        const auto s = GameBoard::GetShakeSetting(lines);
        EXPECT_FLOAT_EQ(s.Duration, duration);
        EXPECT_FLOAT_EQ(s.Strength, strength);
        EXPECT_EQ(s.Vibrato, vibrato);
    }
    Board b;
    Platform::Node* cells = b.board->CellParent();
    const auto rest = cells->AnchoredPosition();
    b.board->ShakeBoard(2);
    // The first shake lasts 0.4 seconds, so the second begins while the cells are still moving.
    // The 0.7 seconds after it outlast its 0.6.
    b.Run(0.1f);
    b.board->ShakeBoard(4); // a second shake starts from the rest position
    b.Run(0.7f);
    EXPECT_EQ(cells->AnchoredPosition(), rest);
}

TEST(BoardGeometry, PoolWithoutCellsBuildsNothing)
{
    Board b(0);
    // Has to be set before GenerateBoard, hence the Board of size 0.
    b.board->blockSpawnKey = "NoSuchPool";
    b.board->GenerateBoard(8, 8);
    EXPECT_TRUE(b.board->SpawnedCellBlocks().empty());
}

TEST(Tutorial, GuideBlocksAreDataFirstThenFadeIn)
{
    Board b;
    // Wave count 1 reads the text of phase 2. Its second record, in row 12, is off the 8x8 board
    // and must not disturb the first.
    b.store->texts["resources/tutorials/tutorial_phase_2"] =
        R"({"ExistBlockDataList":[{"RowId":1,"ColumnId":2,"BlockType":1,"BlockColor":4,"BlockId":9,"LayerType":0},
            {"RowId":12,"ColumnId":0,"BlockType":1,"BlockColor":4,"BlockId":9,"LayerType":0}]})";
    b.board->SetTutorialBlocks(1);
    Block* cell = b.At(1, 2);
    EXPECT_TRUE(cell->IsFilled);
    EXPECT_EQ(cell->BlockColor, BlockColor::Green);
    EXPECT_EQ(SpriteKey(cell->BlockImage()), "") << "no display change yet";
    b.board->ExposeTutorialBlocks();
    EXPECT_EQ(SpriteKey(cell->BlockImage()), "6");
    // The sprite is set at once but fully transparent; the fade then needs time to run.
    EXPECT_FLOAT_EQ(cell->BlockImage()->GetColor().a, 0.0f);
    b.Run(0.25f);
    EXPECT_FLOAT_EQ(cell->BlockImage()->GetColor().a, 1.0f);
    // Caught by hand because EXPECT_THROW would not give access to ParamName.
    try {
        b.board->SetTutorialBlocks(3);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, "currentWaveCount");
    }
}
