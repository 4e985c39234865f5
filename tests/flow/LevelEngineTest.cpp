// The journey rules engine on small boards: a line's hits in the scene's
// order (the cover first, a gear once through its owner, the placement's
// lines hit again while full), rockets launched in volleys, the clear and
// game over, the one revive, and what it refuses. Crafted levels that hold
// every kind of obstacle at once end alike on the engine and in the scene.
#include <gtest/gtest.h>

#include <string>

#include "Core/Exceptions.h"
#include "LevelPathsSupport.h"
#include "Rules/LevelEngine.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;
using namespace LevelPaths;
using Defines::AchievementType;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;
using Defines::ShapeSpawnDifficulty;

namespace {

constexpr int Single = 0;  // the catalogue's one-cell shape
constexpr int Square2 = 7; // its 2x2 square

// A level whose every wave is three single cells (the first one fixed, red, orange, yellow).
LevelData Level(int size)
{
    LevelData level;
    level.Clear();
    level.SeasonNumber = 1;
    level.LevelNumber = 1;
    level.SetSize(size, size);
    const std::vector<ShapeData> singles{ShapeData{Single, 1, false, BlockColor::Red}};
    level.FailedCountSpecifiedShapeSpawnData =
        std::vector<ShapeSpawnData>{{0, false, ShapeSpawnDifficulty::Starter, singles}};
    level.WaveCountSpecifiedShapeSpawnData =
        std::vector<ShapeSpawnData>{{0, false, ShapeSpawnDifficulty::None,
                                     std::vector<ShapeData>{ShapeData{Single, 1, false, BlockColor::Red},
                                                            ShapeData{Single, 1, false, BlockColor::Orange},
                                                            ShapeData{Single, 1, false, BlockColor::Yellow}}}};
    level.Achievement = Achievement{AchievementType::ScoreReached, std::vector<CollectData>{}, 100000};
    level.ExistBlockDataList = std::vector<ExistBlockData>{};
    level.ExistGearDataList = std::vector<ExistGearData>{};
    level.ExistBubbleDataList = std::vector<ExistBubbleData>{};
    return level;
}

void AddBlock(LevelData& level, int row, int column, LayerType layer = LayerType::None,
              BlockType type = BlockType::Normal, BlockColor color = BlockColor::Blue)
{
    level.ExistBlockDataList->push_back(ExistBlockData(row, column, type, color, 3, layer));
}

void AddGear(LevelData& level, GearType type, std::vector<Platform::Vector2Int> cells,
             LayerType layer = LayerType::None, int count = 1)
{
    ExistGearData gear = ExistGearData::CreateGearBlockData(std::move(cells), type, 5);
    gear.LayerType = layer;
    gear.Count = count;
    level.ExistGearDataList->push_back(gear);
}

void Collect(LevelData& level, std::vector<CollectData> targets, int jewelChance = 0)
{
    level.Achievement = Achievement{AchievementType::Collect, std::move(targets), jewelChance};
}

int Collected(const LevelEngine& engine, size_t slot) { return engine.CollectSlots().at(slot).CurrentCollectCount; }

LevelEngine MakeEngine() { return LevelEngine(Engine().EngineData()); }

} // namespace

TEST(LevelEngine, ALineHitsTheCoverFirstAndAGearOnceThroughItsOwner)
{
    // Row 0: a 2x2 lemon box under one sheet of ice, a block under two layers
    // of ice, plain blocks, and the gap at (0, 7) the single cell fills.
    LevelData level = Level(8);
    AddGear(level, GearType::BoxLemon, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, LayerType::Ice1Layer, 4);
    AddBlock(level, 0, 2, LayerType::Ice2Layer);
    for (int c = 3; c < 7; ++c) AddBlock(level, 0, c);
    Collect(level, {{BlockType::Gear, BlockColor::None, GearType::Ice1Layer, 9, 0},
                    {BlockType::Gear, BlockColor::None, GearType::BoxLemon, 4, 0},
                    {BlockType::Normal, BlockColor::Blue, GearType::None, 9, 0}});
    LevelEngine engine = MakeEngine();
    engine.StartAttempt(level, 1);
    ASSERT_EQ(engine.Slot(0).ShapeId, Single);

    const LevelEngine::Outcome outcome = engine.Place(0, {0, 7});
    ASSERT_TRUE(outcome.Placed);
    EXPECT_EQ(outcome.LineCount, 1);
    // One pass: the owner's ice and one layer of the block's; the row then has
    // a hole, so it is not hit again.
    EXPECT_EQ(Collected(engine, 0), 2);
    EXPECT_EQ(Collected(engine, 1), 0);
    EXPECT_EQ(Collected(engine, 2), 4);
    const LevelEngine::Cell& owner = engine.CellAt(0, 0);
    EXPECT_EQ(owner.Layer, LayerType::None);
    EXPECT_EQ(engine.GearOf(owner).Count, 4);
    EXPECT_EQ(engine.CellAt(0, 2).Layer, LayerType::Ice1Layer);
    EXPECT_TRUE(engine.CellAt(0, 2).IsFilled);
    for (int c = 3; c < 8; ++c) EXPECT_FALSE(engine.CellAt(0, c).IsFilled) << c;
    EXPECT_EQ(outcome.ScoreGain, PlacementScore::Of(1, 1, 0).Total);
}

TEST(LevelEngine, ALineStillFullIsHitAgainUntilSomethingEmpties)
{
    // Every cell of row 0 wears a bubble, the gap too (a placed block keeps
    // it): the first pass takes the bubbles, the row is still full, the
    // second pass takes the blocks.
    LevelData level = Level(8);
    for (int c = 0; c < 8; ++c) {
        if (c < 7) AddBlock(level, 0, c);
        level.ExistBubbleDataList->push_back(ExistBubbleData::CreateBubbleData(0, c));
    }
    Collect(level, {{BlockType::Gear, BlockColor::None, GearType::Bubble, 20, 0},
                    {BlockType::Normal, BlockColor::Blue, GearType::None, 20, 0}});
    LevelEngine engine = MakeEngine();
    engine.StartAttempt(level, 1);
    ASSERT_TRUE(engine.Place(0, {0, 7}).Placed);
    EXPECT_EQ(Collected(engine, 0), 8);
    EXPECT_EQ(Collected(engine, 1), 7);
    EXPECT_TRUE(engine.BubblesData().empty());
    EXPECT_TRUE(engine.FilledBlocksData().empty());
}

TEST(LevelEngine, RocketsFlyInVolleysAtWhatTheMissionStillWants)
{
    // Two rockets on row 0; the only wanted jewels sit elsewhere. Each rocket
    // hits one jewel; the mission asks for exactly two, so the level clears.
    LevelData level = Level(8);
    AddGear(level, GearType::Rocket, {{0, 0}});
    AddGear(level, GearType::Rocket, {{0, 1}});
    for (int c = 2; c < 7; ++c) AddBlock(level, 0, c);
    AddBlock(level, 5, 5, LayerType::None, BlockType::Jewel, BlockColor::Green);
    AddBlock(level, 6, 2, LayerType::None, BlockType::Jewel, BlockColor::Green);
    Collect(level, {{BlockType::Jewel, BlockColor::Green, GearType::None, 2, 1}}, 1);
    LevelEngine engine = MakeEngine();
    engine.StartAttempt(level, 3);
    const LevelEngine::Outcome outcome = engine.Place(0, {0, 7});
    ASSERT_TRUE(outcome.Placed);
    EXPECT_EQ(Collected(engine, 0), 2);
    EXPECT_FALSE(engine.CellAt(5, 5).IsFilled);
    EXPECT_FALSE(engine.CellAt(6, 2).IsFilled);
    EXPECT_TRUE(outcome.Cleared);
    EXPECT_TRUE(engine.IsCleared());
    // A cleared level takes no more moves.
    EXPECT_FALSE(engine.Place(1, {4, 4}).Placed);
}

TEST(LevelEngine, RefusesWhatTheSceneRefuses)
{
    LevelEngine engine = MakeEngine();
    for (const int size : {7, 13}) {
        LevelData level = Level(8);
        level.SetSize(size, size);
        EXPECT_THROW(engine.StartAttempt(level, 1), ArgumentOutOfRangeException) << size;
    }
    LevelData level = Level(8);
    AddBlock(level, 3, 3);
    engine.StartAttempt(level, 1);
    EXPECT_FALSE(engine.Place(0, {3, 3}).Placed) << "a taken cell";
    EXPECT_FALSE(engine.Place(0, {8, 0}).Placed) << "off the board";
    EXPECT_FALSE(engine.Place(3, {0, 0}).Placed) << "no such slot";
    ASSERT_TRUE(engine.Place(0, {0, 0}).Placed);
    EXPECT_FALSE(engine.Place(0, {1, 1}).Placed) << "the slot is empty now";
    EXPECT_EQ(engine.Moves(), 1);
    EXPECT_FALSE(engine.Revive()) << "no revive before game over";
}

TEST(LevelEngine, GameOverWhenNothingFitsThenOneRevive)
{
    // A checkerboard of blocks: no 2x2 square fits anywhere, a single cell does.
    LevelData level = Level(8);
    const std::vector<ShapeData> squares{ShapeData{Square2, 1, false, BlockColor::Red}};
    level.FailedCountSpecifiedShapeSpawnData->front().ShapeList = squares;
    level.WaveCountSpecifiedShapeSpawnData->front().ShapeList = squares;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0) AddBlock(level, r, c);
    LevelEngine engine = MakeEngine();
    engine.StartAttempt(level, 5);
    EXPECT_EQ(engine.Slot(0).ShapeId, Square2);
    EXPECT_TRUE(engine.IsGameOver());
    EXPECT_FALSE(engine.IsCleared());
    EXPECT_FALSE(engine.Place(0, {0, 1}).Placed);
    // The revive wave (the shape of most line completions and the single cell
    // twice) replaces the tray once and the attempt goes on.
    ASSERT_TRUE(engine.Revive());
    EXPECT_FALSE(engine.IsGameOver());
    int singles = 0;
    for (int slot = 0; slot < LevelEngine::SlotCount; ++slot) singles += engine.Slot(slot).ShapeId == Single ? 1 : 0;
    EXPECT_GE(singles, 2);
    EXPECT_EQ(engine.ReviveCount(), 1);
    EXPECT_FALSE(engine.Revive()) << "only after game over, and only once";
}

// Crafted boards with every obstacle together (2x2 lemon boxes under ice,
// two-cell boxes, bubbles on boxes and rockets, rockets in the tray and on the
// board, two-layer ice, jewels, the level's own rocket target order) end alike
// in the scene and on the engine for every bot and a few seeds.
namespace {

const std::vector<std::pair<std::string, LevelData>>& CraftedLevels()
{
    static const std::vector<std::pair<std::string, LevelData>> crafted = [] {
        std::vector<std::pair<std::string, LevelData>> levels;
        {
            LevelData level = Level(10);
            level.FailedCountSpecifiedShapeSpawnData->front().ShapeList = std::vector<ShapeData>{
                ShapeData{0, 2, false, BlockColor::None}, ShapeData{1, 3, false, BlockColor::None},
                ShapeData{5, 3, false, BlockColor::None}, ShapeData{9, 2, false, BlockColor::None}};
            level.WaveCountSpecifiedShapeSpawnData.reset();
            AddGear(level, GearType::BoxLemon, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, LayerType::Ice2Layer, 4);
            AddGear(level, GearType::BoxLemon, {{5, 5}, {5, 6}, {6, 5}, {6, 6}}, LayerType::None, 3);
            AddGear(level, GearType::BoxElephant0, {{3, 2}, {3, 3}}, LayerType::Ice1Layer);
            AddGear(level, GearType::BoxBunny, {{8, 8}});
            AddGear(level, GearType::Rocket, {{2, 7}});
            for (int c = 2; c < 9; ++c) AddBlock(level, 9, c, c % 3 == 0 ? LayerType::Ice2Layer : LayerType::None);
            AddBlock(level, 4, 4, LayerType::None, BlockType::Jewel, BlockColor::Green);
            for (const auto& [r, c] : {std::pair{0, 0}, std::pair{2, 7}, std::pair{3, 3}, std::pair{9, 4}})
                level.ExistBubbleDataList->push_back(ExistBubbleData::CreateBubbleData(r, c));
            Collect(level,
                    {{BlockType::Gear, BlockColor::None, GearType::BoxLemon, 7, 0},
                     {BlockType::Gear, BlockColor::None, GearType::Ice1Layer, 6, 0},
                     {BlockType::Jewel, BlockColor::Green, GearType::None, 3, 60},
                     {BlockType::Gear, BlockColor::None, GearType::Rocket, 3, 30},
                     {BlockType::Gear, BlockColor::None, GearType::Bubble, 4, 0}},
                    40);
            level.CustomTargetPriorityTypes = std::vector<Defines::TargetPriorityType>{
                Defines::TargetPriorityType::BoxLemon, Defines::TargetPriorityType::Rocket};
            levels.emplace_back("boxes, ice, rockets and jewels", level);
        }
        {
            LevelData level = levels.front().second;
            level.SetSize(12, 12);
            level.Achievement = Achievement{AchievementType::ScoreReached, std::vector<CollectData>{}, 600};
            level.IsSpawnRocket = true;
            level.RocketSpawnChance = 50.0f;
            level.CustomTargetPriorityTypes.reset();
            levels.emplace_back("a score mission with rockets in the tray", level);
        }
        return levels;
    }();
    return crafted;
}

struct Crafted {
    int Level = 0; // into CraftedLevels
    ClassicBot::Kind Kind = ClassicBot::Kind::Casual;
};

class LevelEngineCrafted : public ::testing::TestWithParam<Crafted> {};

std::string CraftedName(const ::testing::TestParamInfo<Crafted>& info)
{
    const char* kinds[] = {"Greedy", "Random", "Casual", "Careful"};
    return std::string(info.param.Level == 0 ? "Obstacles" : "ScoreWithRockets") +
           kinds[static_cast<int>(info.param.Kind)];
}

} // namespace

TEST_P(LevelEngineCrafted, EndsAlikeOnBothPaths)
{
    const auto& [name, level] = CraftedLevels().at(static_cast<size_t>(GetParam().Level));
    // The careful bot weighs the whole tray at every move: one seed of it is enough.
    const uint64_t seeds = GetParam().Kind == ClassicBot::Kind::Careful ? 1 : 2;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(name + ", seed " + std::to_string(seed));
        ExpectSameEnd(Engine().PlayLevel(level, 2, seed, GetParam().Kind),
                      Scene().PlayLevel(level, 2, seed, GetParam().Kind));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEngineCrafted,
                         ::testing::Values(Crafted{0, ClassicBot::Kind::Casual}, Crafted{0, ClassicBot::Kind::Careful},
                                           Crafted{0, ClassicBot::Kind::Greedy}, Crafted{0, ClassicBot::Kind::Random},
                                           Crafted{1, ClassicBot::Kind::Casual}, Crafted{1, ClassicBot::Kind::Careful},
                                           Crafted{1, ClassicBot::Kind::Greedy}, Crafted{1, ClassicBot::Kind::Random}),
                         CraftedName);
