/*
 * Drives the spawner's level mode: small builders put together levels, missions and spawn sets, a
 * TrayFixture supplies board and scene, and Initialize followed by RespawnShapesInLevel deals the
 * waves. A level brings its own shape table and can fix single waves by number; failed attempts
 * lower its tier, and progress on the mission opens further set types. Rockets and jewels come
 * onto shapes by chances held in the scene and the mission, and SpecialOf reads them back. Random
 * results are pinned by chances of 0 and 100, or gathered over many draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Core/Exceptions.h"
#include "ShapeSpawnerTestSupport.h"

using namespace SpawnerTest;

namespace {

// An id of -1 asks for a random catalogue shape when the entry is used. The weight stays at its
// default.
ShapeData Entry(int id, BlockColor color = BlockColor::Red, bool randomColor = false)
{
    ShapeData d;
    d.ShapeId = id;
    d.Color = color;
    d.IsRandomColor = randomColor;
    return d;
}

// In the wave list, count is the number of the wave the set is meant for, not the number of its
// entries: a set with count 2 is dealt as wave 2 whether it holds two shapes or three.
ShapeSpawnData Set(int count, std::vector<ShapeData> entries, bool randomOrder = false,
                   ShapeSpawnDifficulty tier = ShapeSpawnDifficulty::None)
{
    ShapeSpawnData set;
    set.Count = count;
    set.IsRandomOrder = randomOrder;
    set.Difficulty = tier;
    set.ShapeList = std::move(entries);
    return set;
}

// A level with a small dynamic table at the given tier and a score mission of 1000.
LevelData Level(int size = 8, ShapeSpawnDifficulty tier = ShapeSpawnDifficulty::Hell)
{
    LevelData level;
    level.RowCount = level.ColumnCount = size;
    // The dynamic table lives in the failure list. Its one set has count 0 and still serves after
    // 23 failures, where the first test finds these five entries.
    level.FailedCountSpecifiedShapeSpawnData =
        std::vector<ShapeSpawnData>{Set(0, {Entry(0), Entry(3), Entry(7), Entry(15), Entry(27)}, false, tier)};
    level.WaveCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{};
    Achievement mission;
    mission.AchievementType = AchievementType::ScoreReached;
    mission.Count = 1000;
    level.Achievement = mission;
    return level;
}

// The chance is a weight against the other targets in the draw, not a percentage.
CollectData Jewel(BlockColor color, int count, int chance = 1)
{
    CollectData d;
    d.BlockType = BlockType::Jewel;
    d.BlockColor = color;
    d.Count = count;
    d.Chance = chance;
    return d;
}

// In a collect mission, Count holds the percent chance that a shape gets a jewel, while the
// amounts to collect sit in the targets. In a score mission the same field is the score to reach.
Achievement CollectMission(std::vector<CollectData> targets, int chance)
{
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::move(targets);
    mission.Count = chance;
    return mission;
}

// The defaults describe a shape without a special cell, so index -1 is the test for a bare shape.
struct Special {
    int index = -1;
    BlockType type = BlockType::Empty;
    BlockColor color = BlockColor::None;
    GearType gear = GearType::None;
};

Special SpecialOf(Shape* shape)
{
    const ShapeBlock* cell = nullptr;
    Special s;
    // The index comes from the return value and the details through the pointer. The pointer
    // starts as null, so a bare shape leaves the other fields at their defaults.
    s.index = shape->TryGetLevelModeBlock(cell);
    if (cell) {
        s.type = cell->BlockType;
        s.color = cell->BlockColor;
        s.gear = cell->GearType;
    }
    return s;
}

const JourneyModeData NewAttempt{};

} // namespace

TEST(ShapeSpawnerLevel, FailuresLowerTheTierEverySix)
{
    // Each full six failures take off one tier, and the result stops at Starter. 13 failures are
    // two steps, SuperHell3 to SuperHell1; 23 are three, Hell to Normal, and only the 24th reaches
    // Starter.
    const struct {
        ShapeSpawnDifficulty level;
        int failed;
        ShapeSpawnDifficulty dealt;
    } cases[] = {
        {ShapeSpawnDifficulty::Hell, 0, ShapeSpawnDifficulty::Hell},
        {ShapeSpawnDifficulty::Hell, 5, ShapeSpawnDifficulty::Hell},
        {ShapeSpawnDifficulty::Hell, 6, ShapeSpawnDifficulty::SuperHard},
        {ShapeSpawnDifficulty::Hell, 12, ShapeSpawnDifficulty::Hard},
        {ShapeSpawnDifficulty::Hell, 18, ShapeSpawnDifficulty::Normal},
        {ShapeSpawnDifficulty::Hell, 23, ShapeSpawnDifficulty::Normal},
        {ShapeSpawnDifficulty::Hell, 24, ShapeSpawnDifficulty::Starter},
        {ShapeSpawnDifficulty::Hell, 60, ShapeSpawnDifficulty::Starter},
        {ShapeSpawnDifficulty::Starter, 100, ShapeSpawnDifficulty::Starter},
        {ShapeSpawnDifficulty::SuperHell3, 13, ShapeSpawnDifficulty::SuperHell1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeSpawner::GetLevelDifficulty(c.level, c.failed), c.dealt) << c.failed << " failures";

    TrayFixture t;
    t.scene.failed = 23;
    const LevelData level = Level();
    t.spawner->Initialize(&level, &NewAttempt, t.Cells());
    // The tier written in the level and the tier dealt are kept apart: failures lower the second
    // and leave the first as it was.
    EXPECT_EQ(t.spawner->LevelDataDifficulty(), ShapeSpawnDifficulty::Hell);
    EXPECT_EQ(t.spawner->Difficulty(), ShapeSpawnDifficulty::Normal);
    EXPECT_EQ(t.spawner->GetDynamicShapeSpawner()->ShapeInfos().size(), 5u) << "the level's table, not a tier table";
}

TEST(ShapeSpawnerLevel, AchievementFlagAtThirtyPercent)
{
    Achievement score;
    score.AchievementType = AchievementType::ScoreReached;
    score.Count = 1000;
    Achievement zero = score;
    zero.Count = 0;
    const Achievement collect = CollectMission({Jewel(BlockColor::Red, 10), Jewel(BlockColor::Blue, 5)}, 30);
    // For a target of 1000 the limit is 300, reached at exactly 300. A target of 0 still needs a
    // score above 0. The collect mission wants 10 + 5 = 15 jewels, 30 % of which is 4.5, so 4 fall
    // short and 5 suffice, whatever the score. Without a mission the flag stays off.
    const struct {
        std::optional<Achievement> mission;
        int score;
        int collected;
        bool reached;
    } cases[] = {
        {score, 299, 0, false},
        {score, 300, 0, true},
        {zero, 0, 0, false},
        {zero, 1, 0, true},
        {collect, 9999, 4, false},
        {collect, 0, 5, true},
        {std::nullopt, 5000, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeSpawner::IsReachedAchievement(c.mission, c.score, c.collected), c.reached)
            << c.score << " / " << c.collected;
    // The cast makes a type outside the known values, which must throw rather than read as not
    // reached.
    Achievement odd = score;
    odd.AchievementType = static_cast<AchievementType>(7);
    EXPECT_THROW(ShapeSpawner::IsReachedAchievement(odd, 0, 0), ArgumentOutOfRangeException);
}

TEST(ShapeSpawnerLevel, FixedWavesByNumberFirstMatchWins)
{
    TrayFixture t;
    LevelData level = Level();
    // The set for wave 0 stands second in the list, so sets are found by their number and not by
    // position. Two sets carry the number 2 to show which one is taken.
    level.WaveCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{
        Set(2, {Entry(10, BlockColor::Blue), Entry(4, BlockColor::Green)}),
        Set(0, {Entry(-1, BlockColor::Red), Entry(1, BlockColor::Yellow), Entry(9, BlockColor::Orange)}),
        Set(2, {Entry(5), Entry(5), Entry(5)}),
    };
    const LevelData before = level;
    t.spawner->Initialize(&level, &NewAttempt, t.Cells());
    // Level mode counts the opening wave, so the number is 1 after Initialize where classic mode
    // still shows 0.
    EXPECT_EQ(t.spawner->WaveCount(), 1) << "the first wave is wave 0, counted after it is dealt";
    auto ids = t.SlotIds();
    // In an entry -1 means a random shape, but from SlotIds it means an empty slot, so another
    // value here proves that a shape was drawn.
    EXPECT_NE(ids[0], -1);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], 9);
    EXPECT_EQ(t.spawner->LastWaveColors(),
              (ShapeSpawner::Colors{BlockColor::Red, BlockColor::Yellow, BlockColor::Orange}));

    t.spawner->RespawnShapesInLevel(t.Cells(), true);
    EXPECT_EQ(t.spawner->GetSpawnedShapes().size(), 3u) << "wave 1 is dynamic";
    t.spawner->RespawnShapesInLevel(t.Cells(), true);
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{10, 4, -1})) << "wave 2: the first set numbered 2, third slot empty";
    EXPECT_EQ(level, before) << "the level data is never touched";
}

TEST(ShapeSpawnerLevel, RandomEntriesDrawAgainOnEveryUse)
{
    LevelData level = Level();
    level.WaveCountSpecifiedShapeSpawnData =
        std::vector<ShapeSpawnData>{Set(0, {Entry(-1, BlockColor::None, true), Entry(-1), Entry(-1)}, true)};
    std::set<int> firstIds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        TrayFixture t;
        // Has to come before Initialize, which already deals the wave. Each seed stands for one
        // attempt at the same level.
        t.rules.SetSeed(seed);
        t.spawner->Initialize(&level, &NewAttempt, t.Cells());
        const auto ids = t.SlotIds();
        for (int id : ids) EXPECT_TRUE(t.spawner->GetGlobalShapeList()->IsExistShape(id)) << id;
        firstIds.insert(ids[0]);
        for (BlockColor c : t.spawner->LastWaveColors())
            EXPECT_NE(
                std::find(ShapeSpawner::availableBlockColors.begin(), ShapeSpawner::availableBlockColors.end(), c),
                ShapeSpawner::availableBlockColors.end());
        // All rounds share one level. If the drawn id or colour were written back into it, later
        // attempts would repeat the first.
        EXPECT_EQ((*level.WaveCountSpecifiedShapeSpawnData)[0].ShapeList->at(0).ShapeId, -1);
        EXPECT_TRUE((*level.WaveCountSpecifiedShapeSpawnData)[0].ShapeList->at(0).IsRandomColor);
    }
    EXPECT_GT(firstIds.size(), 3u) << "attempts get different shapes";
}

TEST(ShapeSpawnerLevel, RocketChanceHundredPutsARocketOnEveryShape)
{
    TrayFixture t(10);
    t.scene.rockets = true;
    t.scene.rocketChance = 100.0f;
    LevelData level = Level(10);
    // Wave 1 is fixed and the others are dynamic, so the loop covers both ways of dealing. Shape 0
    // has a single cell, which must take the rocket too.
    level.WaveCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{Set(1, {Entry(10), Entry(0), Entry(4)})};
    t.spawner->Initialize(&level, &NewAttempt, t.Cells());
    for (int wave = 0; wave < 6; ++wave) {
        const auto shapes = t.spawner->GetSpawnedShapes();
        ASSERT_EQ(shapes.size(), 3u);
        for (Shape* shape : shapes) {
            const Special s = SpecialOf(shape);
            EXPECT_GE(s.index, 0) << "wave " << wave;
            EXPECT_EQ(s.gear, GearType::Rocket);
        }
        t.spawner->RespawnShapesInLevel(t.Cells(), true);
    }
    // Revive waves never carry special cells.
    t.spawner->SpawnRevivedShapes(t.Cells());
    for (Shape* shape : t.spawner->GetSpawnedShapes()) EXPECT_EQ(SpecialOf(shape).index, -1);

    // A level without a mission still gets its rockets.
    TrayFixture bare;
    bare.scene.rockets = true;
    bare.scene.rocketChance = 100.0f;
    LevelData noMission = Level();
    noMission.Achievement.reset();
    bare.spawner->Initialize(&noMission, &NewAttempt, bare.Cells());
    ASSERT_EQ(bare.spawner->GetSpawnedShapes().size(), 3u);
    for (Shape* shape : bare.spawner->GetSpawnedShapes()) EXPECT_EQ(SpecialOf(shape).gear, GearType::Rocket);
}

TEST(ShapeSpawnerLevel, JewelAndRocketDecorationCases)
{
    const auto mission = CollectMission({Jewel(BlockColor::Red, 5, 3), Jewel(BlockColor::Blue, 5, 1)}, 100);
    // The jewel and rocket chances add up in one draw: 50 and 50 leave no shape bare, while two
    // separate draws at 50 would leave about a quarter without anything. Once every jewel colour
    // is complete, a mission chance of 100 puts nothing on a shape.
    const struct {
        const char* name;
        std::vector<BlockColor> completed;
        bool rockets;
        float chance;
        int missionChance;
        bool anyJewel, anyRocket, everyShape;
    } cases[] = {
        {"every jewel colour complete, rockets off",
         {BlockColor::Red, BlockColor::Blue},
         false,
         0,
         100,
         false,
         false,
         false},
        {"jewel chance 100, rockets off", {}, false, 0, 100, true, false, true},
        {"every jewel colour complete, rockets at 100",
         {BlockColor::Red, BlockColor::Blue},
         true,
         100,
         100,
         false,
         true,
         true},
        {"jewels and rockets share one draw", {}, true, 50, 50, true, true, true},
        {"jewel chance 0, rockets off", {}, false, 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        TrayFixture t;
        t.scene.completedJewels = c.completed;
        t.scene.rockets = c.rockets;
        t.scene.rocketChance = c.chance;
        LevelData level = Level();
        level.Achievement = mission;
        level.Achievement->Count = c.missionChance;
        t.spawner->Initialize(&level, &NewAttempt, t.Cells());
        // One bare shape in 20 waves is enough to clear every, while one jewel or rocket is enough
        // to set its flag.
        bool jewel = false, rocket = false, every = true;
        for (int wave = 0; wave < 20; ++wave) {
            for (Shape* shape : t.spawner->GetSpawnedShapes()) {
                const Special s = SpecialOf(shape);
                every = every && s.index >= 0;
                if (s.type == BlockType::Jewel) {
                    jewel = true;
                    EXPECT_TRUE(std::find(c.completed.begin(), c.completed.end(), s.color) == c.completed.end())
                        << c.name << ": a completed colour came up";
                }
                rocket = rocket || s.gear == GearType::Rocket;
            }
            t.spawner->RespawnShapesInLevel(t.Cells(), true);
        }
        EXPECT_EQ(jewel, c.anyJewel) << c.name;
        EXPECT_EQ(rocket, c.anyRocket) << c.name;
        EXPECT_EQ(every, c.everyShape) << c.name;
    }

    // Without a live scene nothing is decorated.
    TrayFixture none(8, false);
    LevelData level = Level();
    // The mission's chance is 100, so a decoration made in spite of the missing scene would show
    // on the shapes.
    level.Achievement = mission;
    none.spawner->Initialize(&level, &NewAttempt, none.Cells());
    for (Shape* shape : none.spawner->GetSpawnedShapes()) EXPECT_EQ(SpecialOf(shape).index, -1);
}

TEST(ShapeSpawnerLevel, JewelDrawsFollowTheirChance)
{
    Platform::Random rng(3);
    EXPECT_EQ(ShapeSpawner::RaffleColor(rng, {}), BlockColor::None);
    const std::vector<CollectData> one{Jewel(BlockColor::Green, 3, 0)};
    EXPECT_EQ(ShapeSpawner::RaffleColor(rng, one), BlockColor::Green) << "a single entry needs no weight";
    CollectData rocket;
    rocket.BlockType = BlockType::Gear;
    rocket.GearType = GearType::Rocket;
    rocket.Chance = 5;
    // The rocket has the largest weight, yet RaffleColor passes over it because it is no jewel.
    // Red weighs 0, which leaves Blue as the one possible colour.
    const std::vector<CollectData> mixed{rocket, Jewel(BlockColor::Red, 1, 0), Jewel(BlockColor::Blue, 1, 4)};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ShapeSpawner::RaffleColor(rng, mixed), BlockColor::Blue) << "zero weight never drawn";
    int rockets = 0;
    for (int i = 0; i < 400; ++i) rockets += ShapeSpawner::RaffleData(rng, mixed)->GearType == GearType::Rocket ? 1 : 0;
    // RaffleData draws among all entries, so the rocket's share is 5 / (5 + 0 + 4), about 222 of
    // 400. The standard deviation is about 10, so both bounds lie some seven deviations away and a
    // different seed won't upset the test.
    EXPECT_GT(rockets, 150);
    EXPECT_LT(rockets, 300);
}

TEST(ShapeSpawnerLevel, ResumedAttemptRestoresSpecialCells)
{
    TrayFixture first;
    first.scene.rockets = true;
    first.scene.rocketChance = 50.0f;
    LevelData level = Level();
    level.Achievement = CollectMission({Jewel(BlockColor::Purple, 5)}, 50);
    first.spawner->Initialize(&level, &NewAttempt, first.Cells());
    std::vector<SpawnedShapesData> saved;
    // Deals up to 30 waves until one tray shows both a jewel and a rocket, so that the restore
    // below covers both kinds. The last tray read stays in saved.
    for (int wave = 0; wave < 30; ++wave) {
        saved = first.spawner->GetSpawnedShapesData();
        const bool hasJewel =
            std::any_of(saved.begin(), saved.end(), [](auto& r) { return r.CollectBlockType == BlockType::Jewel; });
        const bool hasRocket =
            std::any_of(saved.begin(), saved.end(), [](auto& r) { return r.CollectGearType == GearType::Rocket; });
        if (hasJewel && hasRocket) break;
        first.spawner->RespawnShapesInLevel(first.Cells(), true);
    }
    ASSERT_TRUE(std::any_of(saved.begin(), saved.end(), [](auto& r) { return r.CollectGearType == GearType::Rocket; }));
    saved[1] = SpawnedShapesData{}; // one slot already placed

    JourneyModeData attempt;
    attempt.IsExistPlayData = true;
    attempt.WaveCount = 12;
    attempt.SpawnedShapeDatas = saved;
    TrayFixture second;
    second.scene.rockets = true;
    second.scene.rocketChance = 100.0f; // a restored tray is not decorated again
    second.spawner->Initialize(&level, &attempt, second.Cells());
    EXPECT_EQ(second.spawner->GetSpawnedShapesData(), saved);
    // Restoring a tray doesn't count as dealing a wave, so the number is 12 and not 13.
    EXPECT_EQ(second.spawner->WaveCount(), 12);
    // Slot 1 is left out because its record was cleared above.
    for (int slot : {0, 2}) {
        Shape* shape = second.InSlot(slot);
        ASSERT_NE(shape, nullptr);
        const Special s = SpecialOf(shape);
        EXPECT_EQ(s.index, saved[static_cast<size_t>(slot)].CollectBlockIndex);
        EXPECT_EQ(s.type, saved[static_cast<size_t>(slot)].CollectBlockType);
        EXPECT_EQ(s.color, saved[static_cast<size_t>(slot)].CollectBlockColor);
        EXPECT_EQ(s.gear, saved[static_cast<size_t>(slot)].CollectGearType);
    }
}

TEST(ShapeSpawnerLevel, ALevelWithoutTableDealsNothing)
{
    TrayFixture t;
    LevelData level = Level();
    level.FailedCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{};
    // Shows that a fixed wave doesn't stand in for the table: with the failure list empty, even
    // wave 0 isn't dealt.
    level.WaveCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{Set(0, {Entry(1)})};
    t.spawner->Initialize(&level, &NewAttempt, t.Cells());
    t.spawner->RespawnShapesInLevel(t.Cells(), true);
    EXPECT_TRUE(t.spawner->GetSpawnedShapes().empty());
}

TEST(ShapeSpawnerLevel, TheAchievementFlagReachesTheDynamicSpawner)
{
    // Below 30 % of the mission only plain sets are dealt; from 30 % on the
    // line set-ups of the tier come into play.
    auto setTypes = [](int score) {
        TrayFixture t;
        t.scene.score = score;
        LevelData level = Level(8, ShapeSpawnDifficulty::SuperHell3);
        // 42 of 64 cells filled: full enough for the line set-ups to be dealt at once.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c) t.b.FillNormal(r, c);
        t.spawner->Initialize(&level, &NewAttempt, t.Cells());
        std::vector<int> types;
        // The set type is read before each respawn, so the first value belongs to the wave from
        // Initialize. Nothing is placed on the board, so it stays equally full for all 40 waves.
        for (int wave = 0; wave < 40; ++wave) {
            types.push_back(static_cast<int>(t.spawner->GetDynamicShapeSpawner()->LastSetType()));
            t.spawner->RespawnShapesInLevel(t.Cells(), true);
        }
        return types;
    };
    const int plain = static_cast<int>(DynamicShapeSpawner::DynamicBlockSetType::DefaultDynamicBlockSet);
    // The mission asks for 1000 points, so 299 and 300 lie on either side of the 30 % mark, and a
    // single point makes the difference between the two runs.
    const auto below = setTypes(299);
    EXPECT_TRUE(std::all_of(below.begin(), below.end(), [&](int type) { return type == plain; }));
    const auto above = setTypes(300);
    // One other set is enough here, since plain sets may still be mixed in above the mark; below
    // it, a single other set among the 40 waves fails the test.
    EXPECT_TRUE(std::any_of(above.begin(), above.end(), [&](int type) { return type != plain; }));
}
