/*
 * Tests how DynamicShapeSpawner turns a board and a weighted shape table into waves of three shape
 * ids. A test first calls Start, which initializes the spawner and loads the table, and then loads
 * a board with ReadBoard or passes one to a wave method. The lower-level tests next build the
 * candidate list with UpdateDynamicSpawnList, run scorers that raise ExpectedValue, and compare it
 * with values worked out by hand. Picks place their shape on the spawner's virtual board, so loops
 * over seeds read the board again before each pick. Random choices are checked by gathering the
 * results of many seeds and comparing the whole set, which shows both what can be drawn and what
 * cannot.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Rules/DynamicShapeSpawner.h"
#include "SpawnerTestSupport.h"

using namespace DrennGames;
using Defines::GameMode;
using Defines::ShapeSpawnDifficulty;
using SetType = DynamicShapeSpawner::DynamicBlockSetType;
using SpawnerTest::Board;
using SpawnerTest::MakeTemplate;

namespace {

// Ids used by the small catalogue of these tests.
enum : int { Single = 0, Domino = 1, Line3H = 3, Line3V = 9, Corner = 11, Square = 7, Big = 10 };

// GoogleTest builds a new fixture for each test, so boards, waiting sets and counters do not leak
// from one test to the next. The generator is declared before the spawner because members are
// constructed in that order and the spawner is given the generator. Tests reseed `rules` directly
// to steer the spawner's draws.
class DynamicShapeSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalogue.Add(MakeTemplate(Single, {"X"}));
        catalogue.Add(MakeTemplate(Domino, {"XX"}));
        catalogue.Add(MakeTemplate(Line3H, {"XXX"}));
        catalogue.Add(MakeTemplate(Line3V, {"X", "X", "X"}));
        catalogue.Add(MakeTemplate(Corner, {"X.", "XX"}));
        catalogue.Add(MakeTemplate(Square, {"XX", "XX"}));
        catalogue.Add(MakeTemplate(Big, {"XXX", "XXX", "XXX"}));
    }
    // Initialize has to come first, since SetShapeDatas adds to the list instead of replacing it.
    // Tests that call Start twice count on Initialize dropping the earlier shapes. A side of 8
    // means boards of 64 cells.
    void Start(std::vector<ShapeData> table, int side = 8, GameMode mode = GameMode::Classic)
    {
        spawner.Initialize(side, side, catalogue, mode);
        spawner.SetShapeDatas(table);
    }
    // A board with the first `filled` cells (row-major) filled.
    static std::vector<uint8_t> Filled(int side, int filled)
    {
        std::vector<uint8_t> cells(static_cast<size_t>(side * side), 0);
        // `filled` must lie between 0 and side * side, or the fill runs past the vector. Filled(8,
        // 10), for example, fills all of row 0 and then (1, 0) and (1, 1).
        std::fill(cells.begin(), cells.begin() + filled, 1);
        return cells;
    }
    // Returns the first valid candidate at this anchor, so where several shapes fit, the one
    // earlier in the list wins. The pointer leads into the spawner's list; use it before that list
    // is rebuilt.
    const DynamicShapeSpawner::DynamicSpawnData* CandidateAt(int row, int column) const
    {
        for (const auto& c : spawner.DynamicSpawnDataList())
            if (c.IsValid && c.AnchorRow == row && c.AnchorColumn == column) return &c;
        return nullptr;
    }
    // Lists, in row-major order, the cells that are filled now but were empty in `before`. Cells
    // that a clear has emptied again do not show up, so the callers use it on picks that complete
    // no line.
    std::vector<std::pair<int, int>> FilledCells(const std::vector<uint8_t>& before) const
    {
        std::vector<std::pair<int, int>> added;
        for (int r = 0; r < spawner.Rows(); ++r)
            for (int c = 0; c < spawner.Columns(); ++c)
                if (spawner.GetBlockData(r, c).IsFilled && before[static_cast<size_t>(r * spawner.Columns() + c)] == 0)
                    added.push_back({r, c});
        return added;
    }

    GlobalShapeList catalogue;
    Platform::Random rules{1234}; // the round's rules generator
    DynamicShapeSpawner spawner{rules};
};

} // namespace

// ---- Reading the board and the shape list ----

TEST_F(DynamicShapeSpawnerTest, BoardOfTheWrongSizeGivesAnEmptyWave)
{
    Start({{Single, 1}});
    const std::array<int, 3> none{-1, -1, -1};
    // An 8 by 8 spawner needs 64 cells. The calls pass 0, 49 and 81, so boards that are too large
    // are refused as well as those too small.
    EXPECT_EQ(spawner.GetDynamicShapeIds({}, ShapeSpawnDifficulty::Starter, true), none);
    EXPECT_EQ(spawner.GetDynamicShapeIds(Filled(7, 0), ShapeSpawnDifficulty::Starter, true), none);
    EXPECT_EQ(spawner.GetReviveShapeIds(Filled(9, 0)), none);
    // A refused board must not leave a set waiting for a later wave.
    EXPECT_EQ(spawner.ScheduledDynamicSetType(), SetType::None);
}

TEST_F(DynamicShapeSpawnerTest, ShapeListSkipsUnknownIdsAndOnlyGrows)
{
    Start({{Single, 2}, {42, 5}, {Square, 3}});
    // The second call adds another Square entry beside the first instead of updating it. Id 42 is
    // not in the catalogue and is dropped, which leaves Single with 2, Square with 3 and Square
    // with 1.
    spawner.SetShapeDatas(std::vector<ShapeData>{{Square, 1}});
    ASSERT_EQ(spawner.ShapeInfos().size(), 3u);
    EXPECT_EQ(spawner.ShapeInfos()[0].ShapeId, Single);
    EXPECT_EQ(spawner.ShapeInfos()[1].Probability, 3);
    EXPECT_EQ(spawner.ShapeInfos()[2].Probability, 1);
    EXPECT_EQ(spawner.ShapeInfos()[2].CellCount(), 4);

    // An empty table deals nothing.
    Start({});
    EXPECT_EQ(spawner.GetDynamicShapeIds(Filled(8, 10), ShapeSpawnDifficulty::Starter, false),
              (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(DynamicShapeSpawnerTest, StartOffsetsAreTakenCrosswise)
{
    // The template asks for row offset -1 and column offset 2; the spawner tries
    // cell (x, y) at row anchor + y - (-1) and column anchor + x + 2.
    ShapeTemplate odd = MakeTemplate(50, {"X"});
    odd.StartOffsetX = -1;
    odd.StartOffSetY = 2;
    catalogue.Add(odd);
    Start({{50, 1}});
    const auto& info = spawner.ShapeInfos()[0];
    // The template's Y offset becomes the info's X offset and the other way round. For anchor (6,
    // 5) the row is 6 + 0 - (-1) = 7 and the column is 5 + 0 + 2 = 7, the last cell of the board.
    EXPECT_EQ(info.StartOffSetX, 2);
    EXPECT_EQ(info.StartOffSetY, -1);
    EXPECT_TRUE(spawner.IsPlaceable(info, 6, 5));  // lands on (7, 7)
    EXPECT_FALSE(spawner.IsPlaceable(info, 7, 5)); // would land on row 8
    EXPECT_FALSE(spawner.IsPlaceable(info, 6, 6)); // would land on column 8
}

// ---- Choosing the set type ----

TEST_F(DynamicShapeSpawnerTest, FirstWaveOfAGameIsAlwaysPlain)
{
    Start({{Single, 1}});
    // The board is completely full, so a low fill cannot be the reason for a plain set. Only the
    // false flag passed below can be.
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 64)));
    for (int tier = 1; tier <= 8; ++tier)
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(spawner.GetDynamicBlockSetType(static_cast<ShapeSpawnDifficulty>(tier), false),
                      SetType::DefaultDynamicBlockSet);
    EXPECT_EQ(spawner.CurrentPredictionSetSpawnCount(), 0);
}

TEST_F(DynamicShapeSpawnerTest, SetDrawnOnASparseBoardWaitsForTheFirstBoardSixtyPercentFull)
{
    // A side of 10 makes the cell count equal the percentage, so 59 and 60 cells sit right on
    // either side of the threshold.
    Start({{Single, 1}}, 10);
    ASSERT_TRUE(spawner.ReadBoard(Filled(10, 59)));
    int draws = 0;
    // Each draw on the sparse board must return the plain set, while a special one may be put
    // aside for later. The limit of 1000 keeps the loop from running forever if none is ever
    // drawn.
    while (spawner.ScheduledDynamicSetType() == SetType::None && draws < 1000) {
        ASSERT_EQ(spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::Hell, true), SetType::DefaultDynamicBlockSet);
        ++draws;
    }
    const SetType waiting = spawner.ScheduledDynamicSetType();
    ASSERT_GE(waiting, SetType::MatchPredictionOneBlockSet);

    // 60 of 100 cells is full enough; without the achievement flag nothing is dealt.
    ASSERT_TRUE(spawner.ReadBoard(Filled(10, 60)));
    spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::Hell, false);
    EXPECT_EQ(spawner.ScheduledDynamicSetType(), waiting);

    // The waiting set is dealt without a draw, and forgotten.
    Platform::Random before = rules;
    EXPECT_EQ(spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::Hell, true), waiting);
    // The generator was copied just before the call. If both now give the same next number, the
    // spawner drew nothing while dealing the waiting set.
    EXPECT_EQ(before.NextUInt64(), rules.NextUInt64());
    EXPECT_EQ(spawner.ScheduledDynamicSetType(), SetType::None);
    EXPECT_EQ(spawner.CurrentPredictionSetSpawnCount(), 0); // Hell needs no count
}

TEST_F(DynamicShapeSpawnerTest, OnlyTheStrongestWaitingSetIsKept)
{
    Start({{Single, 1}});
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 64)));
    // Deal fifteen special sets at SuperHell1 so that death sets can be drawn.
    int guard = 0;
    while (spawner.CurrentPredictionSetSpawnCount() < 15 && guard++ < 2000) {
        const SetType type = spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::SuperHell1, true);
        if (spawner.CurrentPredictionSetSpawnCount() < 15) {
            ASSERT_LT(type, SetType::MatchOneDeathBlockSet);
        }
    }
    ASSERT_EQ(spawner.CurrentPredictionSetSpawnCount(), 15);

    // Now on a sparse board: the remembered set never weakens.
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 10)));
    SetType strongest = SetType::None;
    std::set<SetType> seen;
    for (int i = 0; i < 3000; ++i) {
        // The Hell draws come first so that the two-line set can be seen waiting. Once a death set
        // waits, a weaker draw no longer replaces it and would never reach `seen`.
        spawner.GetDynamicBlockSetType(i < 200 ? ShapeSpawnDifficulty::Hell : ShapeSpawnDifficulty::SuperHell3, true);
        const SetType now = spawner.ScheduledDynamicSetType();
        ASSERT_GE(now, strongest);
        strongest = now;
        seen.insert(now);
    }
    EXPECT_TRUE(seen.contains(SetType::MatchPredictionTwoBlockSet));
    EXPECT_EQ(strongest, SetType::MatchZeroDeathBlockSet);
    EXPECT_EQ(spawner.CurrentPredictionSetSpawnCount(), 15); // undealt sets do not count
}

TEST_F(DynamicShapeSpawnerTest, DeathSetsNeedFifteenSpecialSetsAtSuperHell1)
{
    Start({{Single, 1}});
    // On a full board a drawn special set is dealt at once, so the returned type can be counted
    // directly.
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 64)));
    // Special sets dealt at Hell do not count: its requirement is 0.
    for (int i = 0; i < 100; ++i) spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::Hell, true);
    EXPECT_EQ(spawner.CurrentPredictionSetSpawnCount(), 0);

    int specials = 0;
    bool sawDeath = false;
    for (int i = 0; i < 400; ++i) {
        const SetType type = spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::SuperHell1, true);
        const bool isDeath = type >= SetType::MatchOneDeathBlockSet;
        // `specials` still holds the number dealt before this call, so even the fifteenth special
        // set may not be a death set. The sixteenth is the first that may be.
        if (specials < 15) {
            ASSERT_FALSE(isDeath) << "death set after only " << specials;
        }
        sawDeath = sawDeath || isDeath;
        if (type >= SetType::MatchPredictionOneBlockSet) ++specials;
        // Death sets count as special too, but the spawner's counter stops at the tier's
        // requirement of 15 while `specials` goes on rising.
        ASSERT_EQ(spawner.CurrentPredictionSetSpawnCount(), std::min(specials, 15));
    }
    EXPECT_TRUE(sawDeath);
    // SuperHell2 needs 10: the count stays 15 and death sets come at once.
    for (int i = 0; i < 200; ++i) spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::SuperHell2, true);
    EXPECT_EQ(spawner.CurrentPredictionSetSpawnCount(), 15);
}

TEST_F(DynamicShapeSpawnerTest, JourneySuperHell3DealsOnlyTwoLineOrDeathSets)
{
    Start({{Single, 1}}, 8, GameMode::Level);
    // Forty of 64 cells is 62.5 percent, above the sixty percent limit, so drawn sets are dealt
    // immediately instead of waiting.
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 40)));
    for (int i = 0; i < 300; ++i) {
        const SetType type = spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::SuperHell3, true);
        ASSERT_TRUE(type == SetType::MatchPredictionTwoBlockSet || type >= SetType::MatchOneDeathBlockSet);
    }
    // The same call worked for SuperHell3 just above, so here it is the tier that is rejected. The
    // next check initializes the spawner again to have the mode rejected.
    EXPECT_THROW(spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::None, true), ArgumentOutOfRangeException);
    spawner.Initialize(8, 8, catalogue, GameMode::Timed);
    EXPECT_THROW(spawner.GetDynamicBlockSetType(ShapeSpawnDifficulty::Starter, true), ArgumentOutOfRangeException);
}

// ---- Virtual board ----

TEST_F(DynamicShapeSpawnerTest, ClearingEmptiesColumnsFirstThenRows)
{
    Start({{Single, 1}});
    // Row 3 and column 3 are full except their shared cell (3, 3).
    std::vector<uint8_t> board = Filled(8, 0);
    for (int i = 0; i < 8; ++i) board[static_cast<size_t>(3 * 8 + i)] = board[static_cast<size_t>(i * 8 + 3)] = 1;
    // The loop above also filled the shared cell. It has to be empty again so that the single can
    // be placed there and complete both lines with one cell.
    board[3 * 8 + 3] = 0;
    ASSERT_TRUE(spawner.ReadBoard(board));
    DynamicShapeSpawner::DynamicSpawnData candidate;
    candidate.SetValid(&spawner.ShapeInfos()[0], 3, 3);
    EXPECT_EQ(spawner.GetShapeIdWithPlacing(candidate, true), Single);
    for (int r = 0; r < 8; ++r) {
        EXPECT_FALSE(spawner.GetBlockData(r, 3).IsFilled);
        EXPECT_TRUE(spawner.GetBlockData(r, 3).IsMatchedBlock);
    }
    // Column 3 is emptied first, which takes (3, 3) out of row 3. When the rows are checked, row 3
    // is no longer complete and keeps its other seven cells, none of them marked as matched.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(spawner.GetBlockData(3, c).IsFilled, c != 3) << c;
    EXPECT_FALSE(spawner.GetBlockData(3, 0).IsMatchedBlock);

    // Placing on a filled cell fails.
    candidate.SetValid(&spawner.ShapeInfos()[0], 3, 0);
    EXPECT_EQ(spawner.GetShapeIdWithPlacing(candidate, false), -1);
}

TEST_F(DynamicShapeSpawnerTest, ShapeThatFitsNowhereIsOnlyInTheUnplaceableList)
{
    Start({{Big, 1}, {Single, 1}});
    // Every 3 by 3 area of this pattern holds at least one filled cell, so Big has no anchor
    // anywhere, while Single fits each empty cell.
    const auto board =
        Board({"##.##.##", "#.#.#.#.", "##.##.##", "#.#.#.#.", "##.##.##", "#.#.#.#.", "##.##.##", "#.#.#.#."});
    ASSERT_TRUE(spawner.ReadBoard(board));
    spawner.UpdateDynamicSpawnList();
    for (const auto& c : spawner.DynamicSpawnDataList()) EXPECT_EQ(c.Shape->ShapeId, Single);
    EXPECT_FALSE(spawner.DynamicSpawnDataList().empty());
    // The list is rebuilt with one entry per shape that has no anchor, not one per cell. Single
    // fits somewhere, so only Big remains.
    spawner.InverseUpdateDynamicSpawnList();
    ASSERT_EQ(spawner.DynamicSpawnDataList().size(), 1u);
    EXPECT_EQ(spawner.DynamicSpawnDataList()[0].Shape->ShapeId, Big);
    EXPECT_EQ(spawner.DynamicSpawnDataList()[0].WeightValue, 0);
}

// ---- Scorers ----

TEST_F(DynamicShapeSpawnerTest, BoundsBonusOnAnEmptyBoard)
{
    Start({{Single, 1}});
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 0)));
    spawner.UpdateDynamicSpawnList(spawner.ShapeInfos()[0]);
    spawner.CalculateExpectedCloserToBounds();
    // The expected values add up from a row part and a column part: 5 for index 0, 3 for index 1
    // or 7, and 0 for index 3. So (0, 1) gives 5 + 3 = 8 and (7, 7) gives 3 + 3 = 6, which ranks
    // the top left corner above the bottom right one.
    const struct {
        int row, column, bonus;
    } cases[] = {{0, 0, 10}, {0, 1, 8}, {1, 1, 6}, {0, 3, 5}, {7, 3, 3}, {3, 3, 0}, {7, 7, 6}};
    for (const auto& c : cases) {
        const auto* candidate = CandidateAt(c.row, c.column);
        ASSERT_NE(candidate, nullptr);
        EXPECT_EQ(candidate->ExpectedValue, c.bonus) << c.row << "," << c.column;
    }
}

TEST_F(DynamicShapeSpawnerTest, NeighbourAndClearedCellBonuses)
{
    Start({{Single, 1}, {Domino, 1}});
    const auto board =
        Board({"........", "..###...", "..#.#...", "..###...", "........", "........", "........", "........"});
    ASSERT_TRUE(spawner.ReadBoard(board));
    spawner.UpdateDynamicSpawnList();
    spawner.CalculateExpectedCloserToNeighbours();
    const auto* hole = CandidateAt(2, 3);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->Shape->ShapeId, Single);
    // All eight cells around the hole are filled, diagonals included, and each is worth 3. The
    // domino cannot fit into the hole, so the candidate found here is the single.
    EXPECT_EQ(hole->ExpectedValue, 24);
    // A domino at (4, 2)-(4, 3): (4, 2) touches (3, 2) and (3, 3); (4, 3) touches (3, 2), (3, 3), (3, 4).
    int dominoValue = -1;
    for (const auto& c : spawner.DynamicSpawnDataList())
        if (c.Shape->ShapeId == Domino && c.AnchorRow == 4 && c.AnchorColumn == 2) dominoValue = c.ExpectedValue;
    // The two cells have 2 and 3 filled neighbours, and 5 * 3 = 15. A neighbour touched by both
    // cells counts twice.
    EXPECT_EQ(dominoValue, 15);

    // Cells emptied by a virtual clear earlier in the wave add 5 each.
    std::vector<uint8_t> row = Filled(8, 7);
    ASSERT_TRUE(spawner.ReadBoard(row));
    DynamicShapeSpawner::DynamicSpawnData last;
    last.SetValid(&spawner.ShapeInfos()[0], 0, 7);
    ASSERT_EQ(spawner.GetShapeIdWithPlacing(last, true), Single);
    // Rebuilding the list keeps the marks left by the clear, because the board is not read again
    // in between. Reading it here would lose the bonus being tested.
    spawner.UpdateDynamicSpawnList();
    spawner.CalculateExpectedPlacedMatchedBlocks();
    // The domino also fits at (0, 0), where it would cover two emptied cells. Single comes first
    // in the shape list, so CandidateAt finds it and the value is that of one cell.
    EXPECT_EQ(CandidateAt(0, 0)->ExpectedValue, 5);
    EXPECT_EQ(CandidateAt(1, 0)->ExpectedValue, 0);
}

TEST_F(DynamicShapeSpawnerTest, LinesScorerCountsFilledCellsAndCompletedLines)
{
    Start({{Single, 1}});
    // Row 2 and column 5 are complete but for (2, 5); the rest of the board is empty.
    std::vector<uint8_t> board = Filled(8, 0);
    for (int i = 0; i < 8; ++i) board[static_cast<size_t>(2 * 8 + i)] = board[static_cast<size_t>(i * 8 + 5)] = 1;
    board[2 * 8 + 5] = 0;
    ASSERT_TRUE(spawner.ReadBoard(board));
    spawner.UpdateDynamicSpawnList();
    spawner.CalculateExpectedWithMatchedLinesValue();
    const auto* both = CandidateAt(2, 5);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->MatchedLinesCount, 2);
    // Row 2 and column 5 each hold seven filled cells besides the candidate's own, and 7 + 7 = 14.
    // Completed lines are counted separately and add nothing to this value.
    EXPECT_EQ(both->ExpectedValue, 14);
    EXPECT_EQ(CandidateAt(0, 0)->ExpectedValue, 2); // (2, 0) in its column, (0, 5) in its row
    EXPECT_EQ(CandidateAt(0, 0)->MatchedLinesCount, 0);
}

TEST_F(DynamicShapeSpawnerTest, RaffleWalksTheWeightsAndFallsBackToTheLast)
{
    Start({{Single, 0}, {Domino, 0}, {Square, 0}});
    DynamicShapeSpawner::DynamicSpawnData a, b, c;
    a.SetValid(&spawner.ShapeInfos()[0], 0, 0);
    b.SetValid(&spawner.ShapeInfos()[1], 0, 0);
    c.SetValid(&spawner.ShapeInfos()[2], 0, 0);
    // With all weights at zero no entry can win by weight, so each draw ends at the last one. The
    // result is one of the pointers passed in, and an empty list gives a null pointer.
    const std::vector<const DynamicShapeSpawner::DynamicSpawnData*> zeros{&a, &b, &c};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(DynamicShapeSpawner::Raffle(rules, zeros), &c);
    EXPECT_EQ(DynamicShapeSpawner::Raffle(rules, {}), nullptr);
}

// ---- Picks ----

TEST_F(DynamicShapeSpawnerTest, PlainPickIsDeterministicUpToTwentyCandidates)
{
    Start({{Single, 3}});
    // 20 empty cells: one candidate kept, the first best in board order.
    const auto board = Filled(8, 44);
    ASSERT_TRUE(spawner.ReadBoard(board));
    // The expected cell is worked out here by running the same list and scorers by hand, before
    // any pick changes the board.
    spawner.UpdateDynamicSpawnList();
    spawner.CalculateExpectedCloserToNeighbours();
    spawner.CalculateExpectedPlacedMatchedBlocks();
    ASSERT_EQ(spawner.DynamicSpawnDataList().size(), 20u);
    // The strict comparison below keeps the earliest of equal candidates, which is the order the
    // pick is expected to follow.
    int best = -1;
    std::pair<int, int> first;
    for (const auto& c : spawner.DynamicSpawnDataList())
        if (c.ExpectedValue > best) best = c.ExpectedValue, first = {c.AnchorRow, c.AnchorColumn};

    for (uint64_t seed = 1; seed <= 30; ++seed) {
        rules.SetSeed(seed);
        ASSERT_TRUE(spawner.ReadBoard(board));
        EXPECT_EQ(spawner.GetShapeIdToDefault(false), Single);
        EXPECT_EQ(FilledCells(board), (std::vector<std::pair<int, int>>{first}));
    }
}

TEST_F(DynamicShapeSpawnerTest, PlainPickDrawsBetweenTheTwoBestFrom21To40Candidates)
{
    Start({{Single, 1}});
    // 21 empty cells; (4, 3) and (4, 5) are the two holes with the most filled neighbours.
    const auto board =
        Board({"########", "########", "########", "########", "###.#.##", "........", "........", "...#####"});
    // Both holes have five filled neighbours, worth 5 * 3 = 15, more than any other empty cell.
    // With 21 candidates, one above the limit of 20, two are kept, so sixty seeds must produce
    // both cells and no third.
    std::set<std::pair<int, int>> placed;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        rules.SetSeed(seed);
        ASSERT_TRUE(spawner.ReadBoard(board));
        spawner.GetShapeIdToDefault(false);
        placed.insert(FilledCells(board).at(0));
    }
    EXPECT_EQ(placed, (std::set<std::pair<int, int>>{{4, 3}, {4, 5}}));
}

TEST_F(DynamicShapeSpawnerTest, EmptyBoardPicksTheHeaviestShapeIntoACorner)
{
    Start({{Single, 2}, {Square, 7}, {Line3H, 7}});
    std::set<int> ids;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rules.SetSeed(seed);
        ASSERT_TRUE(spawner.ReadBoard(Filled(8, 0)));
        int id = -1;
        ASSERT_TRUE(spawner.IsFilledBlockAllEmpty(id));
        ids.insert(id);
        // Always in a corner: a corner cell is among the placed ones.
        const bool corner = spawner.GetBlockData(0, 0).IsFilled || spawner.GetBlockData(0, 7).IsFilled ||
                            spawner.GetBlockData(7, 0).IsFilled || spawner.GetBlockData(7, 7).IsFilled;
        EXPECT_TRUE(corner);
    }
    // Square and Line3H share the top weight of 7, so both must turn up. Single, with weight 2,
    // must never be drawn.
    EXPECT_EQ(ids, (std::set<int>{Square, Line3H}));
    // Starting from 0, which is a real shape id, shows that the method writes -1 itself when one
    // filled cell makes it decline.
    int id = 0;
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 1)));
    EXPECT_FALSE(spawner.IsFilledBlockAllEmpty(id));
    EXPECT_EQ(id, -1);
}

TEST_F(DynamicShapeSpawnerTest, NoThirdShapeOfASizeChosenTwice)
{
    Start({{Line3H, 1}, {Line3V, 1}, {Corner, 1}, {Single, 1}});
    // Line3H, Line3V and Corner all have three cells. Once two of them are chosen that size is
    // closed, and the remaining one is barred although its id is unused.
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 20)));
    // The snug three-cell shapes win the first two picks; the third may only be the single.
    const auto ids = spawner.GenerateDynamicShapeSpawnIds(SetType::DefaultDynamicBlockSet);
    ASSERT_NE(ids[0], Single);
    ASSERT_NE(ids[1], Single);
    EXPECT_EQ(ids[2], Single);
    std::vector<int> filtered;
    spawner.GetFilteredShapeInfos(filtered);
    EXPECT_TRUE(filtered.empty()); // all chosen, or of a size chosen twice

    // With only three-cell shapes the third pick finds nothing and repeats the first id.
    Start({{Line3H, 1}, {Line3V, 1}, {Corner, 1}});
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 20)));
    const auto three = spawner.GenerateDynamicShapeSpawnIds(SetType::DefaultDynamicBlockSet);
    EXPECT_NE(three[0], three[1]);
    EXPECT_EQ(three[2], three[0]);
}

TEST_F(DynamicShapeSpawnerTest, LineCountPickFallsBackToTheHighestLinesValue)
{
    Start({{Single, 1}});
    // No single completes a line: every row and column has two empty cells.
    const auto board =
        Board({"######..", "######..", "##..####", "##..####", "........", "........", "........", "........"});
    ASSERT_TRUE(spawner.ReadBoard(board));
    spawner.UpdateDynamicSpawnList();
    spawner.CalculateExpectedWithMatchedLinesValue();
    int best = -1;
    std::set<std::pair<int, int>> bestCells;
    for (const auto& c : spawner.DynamicSpawnDataList()) {
        ASSERT_EQ(c.MatchedLinesCount, 0);
        // A better value empties the set, and the next line then adds the same candidate, so the
        // order of the two lines matters. The best cells score 8: (0, 6), for example, sees six
        // filled cells in its row and two in its column.
        if (c.ExpectedValue > best) best = c.ExpectedValue, bestCells.clear();
        if (c.ExpectedValue == best) bestCells.insert({c.AnchorRow, c.AnchorColumn});
    }
    ASSERT_GT(bestCells.size(), 1u);
    // Eight equal candidates: enough seeds that each of them is drawn.
    std::set<std::pair<int, int>> placed;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        rules.SetSeed(seed);
        ASSERT_TRUE(spawner.ReadBoard(board));
        EXPECT_EQ(spawner.GetShapeIdToMatchedCount(1), Single);
        const auto added = FilledCells(board);
        ASSERT_EQ(added.size(), 1u);
        placed.insert(added[0]);
    }
    EXPECT_EQ(placed, bestCells);
}

TEST_F(DynamicShapeSpawnerTest, UnplaceablePick)
{
    // Single has the highest weight on purpose. It would win if weight were compared before
    // checking whether a shape fits.
    Start({{Single, 9}, {Domino, 5}, {Square, 5}, {Big, 5}});
    // Only isolated holes: the heavy single fits, the three five-weight shapes do not.
    const auto holes =
        Board({"#.######", "########", "####.###", "########", "########", "##.#####", "########", "#######."});
    std::set<int> ids;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rules.SetSeed(seed);
        ASSERT_TRUE(spawner.ReadBoard(holes));
        ids.insert(spawner.GetShapeIdToUnPlaceable());
    }
    EXPECT_EQ(ids, (std::set<int>{Domino, Square, Big}));

    // Everything fits: the heaviest shape, the largest among equally heavy ones.
    Start({{Domino, 5}, {Single, 3}, {Square, 5}, {Corner, 5}, {Big, 4}});
    ASSERT_TRUE(spawner.ReadBoard(Filled(8, 0)));
    // Weight decides before size: Big has nine cells but only weight 4, so it loses. Among the
    // shapes of weight 5, Square has the most cells with four.
    EXPECT_EQ(spawner.GetShapeIdToUnPlaceable(), Square);
}

TEST_F(DynamicShapeSpawnerTest, ReviveWaveIsTheBestLineShapeThenTwiceTheSingle)
{
    Start({{Domino, 1}, {Square, 1}, {Line3V, 1}});
    // Column 0 misses its last three cells: the vertical three completes it.
    std::vector<uint8_t> board = Filled(8, 0);
    for (int r = 0; r < 5; ++r) board[static_cast<size_t>(r * 8)] = 1;
    const auto ids = spawner.GetReviveShapeIds(board);
    // Line3V goes to rows 5 to 7 of column 0. The other two ids are 0, the single, although it is
    // not in this table, so they do not come from the weighted list.
    EXPECT_EQ(ids, (std::array<int, 3>{Line3V, 0, 0}));
    // The marks show that the completed column was really cleared on the virtual board, not just
    // scored.
    for (int r = 0; r < 8; ++r) EXPECT_TRUE(spawner.GetBlockData(r, 0).IsMatchedBlock);
}

TEST_F(DynamicShapeSpawnerTest, SameSeedReplaysTheSameWaves)
{
    Start({{Single, 2}, {Domino, 3}, {Line3H, 4}, {Line3V, 4}, {Corner, 5}, {Square, 6}, {Big, 2}});
    const auto board =
        Board({"##..#...", "#...##..", "........", "..###...", "....#...", "#.......", "##....##", "###...##"});
    std::vector<std::array<int, 3>> first, second;
    for (auto* out : {&first, &second}) {
        // Only the generator is reset; the spawner carries on from the first run. Equal results
        // therefore also show that nothing left over from the first twenty waves changes the
        // second twenty. The board has 20 of 64 cells filled, so a special set drawn here can only
        // wait.
        rules.SetSeed(99);
        for (int wave = 0; wave < 20; ++wave)
            out->push_back(spawner.GetDynamicShapeIds(board, ShapeSpawnDifficulty::SuperHard, true));
    }
    EXPECT_EQ(first, second);
}
