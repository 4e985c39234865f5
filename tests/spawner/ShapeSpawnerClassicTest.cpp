/*
 * Drives the spawner's classic mode through a TrayFixture: Initialize starts or resumes a round,
 * RespawnShapesInClassic deals on, and the cases then read the tray, the wave count and the
 * dynamic spawner. Initialize has to come first, as it deals or restores the first tray and loads
 * the tables that later waves draw from. The scene's score picks the tier, the tier picks a table,
 * and the tables gather in the dynamic spawner as the score climbs. Deals are random, so most
 * expectations are counts, sets or equal runs; exact ids appear where the tutorial, a saved tray
 * or the board dictates them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "ShapeSpawnerTestSupport.h"

using namespace SpawnerTest;

namespace {

// Entries of a tier table that the catalogue knows, as the dynamic spawner takes them.
size_t KnownEntries(const ShapeSpawner& spawner, ShapeSpawnDifficulty tier)
{
    const auto& table = spawner.ClassicShapeDataDictionary().at(tier);
    return static_cast<size_t>(std::count_if(table.begin(), table.end(), [&](const ShapeData& d) {
        return spawner.GetGlobalShapeList()->IsExistShape(d.ShapeId);
    }));
}

} // namespace

TEST(ShapeSpawnerClassic, TierFromScoreHasInclusiveBounds)
{
    // The rows sit on both sides of each bound, so a limit that moves by one point breaks a case:
    // 600 is still Starter, 601 already Normal.
    const struct {
        int score;
        ShapeSpawnDifficulty tier;
    } cases[] = {
        {0, ShapeSpawnDifficulty::Starter},        {600, ShapeSpawnDifficulty::Starter},
        {601, ShapeSpawnDifficulty::Normal},       {1500, ShapeSpawnDifficulty::Normal},
        {1501, ShapeSpawnDifficulty::Hard},        {3000, ShapeSpawnDifficulty::Hard},
        {3001, ShapeSpawnDifficulty::SuperHard},   {6000, ShapeSpawnDifficulty::SuperHard},
        {6001, ShapeSpawnDifficulty::Hell},        {9000, ShapeSpawnDifficulty::Hell},
        {9001, ShapeSpawnDifficulty::SuperHell1},  {12000, ShapeSpawnDifficulty::SuperHell1},
        {12001, ShapeSpawnDifficulty::SuperHell2}, {15000, ShapeSpawnDifficulty::SuperHell2},
        {15001, ShapeSpawnDifficulty::SuperHell3}, {2000000, ShapeSpawnDifficulty::SuperHell3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapeSpawner::GetClassicDifficulty(c.score), c.tier) << "score " << c.score;
        // A tier's minimum score must lead back to that tier. For 1500 that is Normal, so the
        // minimum score of Normal has to give Normal again.
        EXPECT_EQ(ShapeSpawner::GetClassicDifficulty(ShapeSpawner::GetClassicMinimumScore(c.tier)), c.tier);
    }
}

TEST(ShapeSpawnerClassic, TablesPileUpWhileClimbingButNotOnResume)
{
    TrayFixture climbing;
    ClassicModeData fresh = NewClassicGame();
    climbing.spawner->Initialize(&fresh, climbing.Cells(), false);
    const ShapeSpawner& s = *climbing.spawner;
    ASSERT_EQ(s.ClassicShapeDataDictionary().size(), 8u);
    size_t expected = KnownEntries(s, ShapeSpawnDifficulty::Starter);
    EXPECT_EQ(s.GetDynamicShapeSpawner()->ShapeInfos().size(), expected);

    // The first five steps each enter a new tier and add its known entries to those already held.
    // The step to 10000 stays in SuperHell1, the tier of 9001, so it adds nothing: a table is
    // taken once.
    for (int score : {601, 1501, 3001, 6001, 9001, 10000}) {
        climbing.scene.score = score;
        climbing.spawner->RespawnShapesInClassic(climbing.Cells(), true);
        if (score != 10000) expected += KnownEntries(s, ShapeSpawner::GetClassicDifficulty(score));
        EXPECT_EQ(s.Difficulty(), ShapeSpawner::GetClassicDifficulty(score));
        EXPECT_EQ(s.GetDynamicShapeSpawner()->ShapeInfos().size(), expected) << "score " << score;
    }
    EXPECT_EQ(s.Difficulty(), ShapeSpawnDifficulty::SuperHell1);
    // Six respawns count as six waves. The wave dealt by Initialize isn't counted in classic mode.
    EXPECT_EQ(s.WaveCount(), 6);

    TrayFixture resumed;
    ClassicModeData saved = NewClassicGame();
    saved.IsExistPlayData = true;
    saved.Score = 10000;
    saved.WaveCount = 40;
    saved.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{3, BlockColor::Red}, {}, {}};
    // Kept equal to the score in the record, because respawns take their tier from the scene.
    resumed.scene.score = 10000;
    // This record wasn't filled by WriteSpawnMemory, so the tray gets the table for its score
    // alone and not the six gathered by climbing. The resume test at the end covers a record that
    // lists its tables.
    resumed.spawner->Initialize(&saved, resumed.Cells(), false);
    EXPECT_EQ(resumed.spawner->Difficulty(), ShapeSpawnDifficulty::SuperHell1);
    EXPECT_EQ(resumed.spawner->GetDynamicShapeSpawner()->ShapeInfos().size(),
              KnownEntries(*resumed.spawner, ShapeSpawnDifficulty::SuperHell1));
    EXPECT_EQ(resumed.spawner->WaveCount(), 40);
}

TEST(ShapeSpawnerClassic, ATierWithoutTableKeepsTheActiveOne)
{
    TrayFixture t;
    // Replaced before Initialize reads the tables. The text is valid JSON but not an array, so
    // Normal ends up without a table.
    t.b.store->texts["resources/Classic_8x8_1"] = R"({"not": "an array"})";
    LogCatcher log;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "Classic_8x8_1"));
    const auto starter = t.spawner->ClassicActiveSpawnData();
    const size_t before = t.spawner->GetDynamicShapeSpawner()->ShapeInfos().size();

    t.scene.score = 700;
    t.spawner->RespawnShapesInClassic(t.Cells(), true);
    // The tier moves on to Normal although the active table stays that of Starter. The two can
    // differ, so don't derive one from the other.
    EXPECT_EQ(t.spawner->Difficulty(), ShapeSpawnDifficulty::Normal);
    EXPECT_EQ(t.spawner->ClassicActiveSpawnData(), starter);
    EXPECT_EQ(t.spawner->GetDynamicShapeSpawner()->ShapeInfos().size(), before) << "the old table is not added twice";
    EXPECT_EQ(t.spawner->GetSpawnedShapes().size(), 3u);
}

TEST(ShapeSpawnerClassic, ANewWaveOnlyOnceTheTrayIsEmpty)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    ASSERT_EQ(t.spawner->GetSpawnedShapes().size(), 3u);
    EXPECT_EQ(t.spawner->WaveCount(), 0);
    const auto first = t.SlotIds();

    t.InSlot(0)->Despawn();
    t.InSlot(2)->Despawn();
    // With false, a wave comes only when the tray is empty; with true, as in most other cases, one
    // is dealt whatever is left.
    t.spawner->RespawnShapesInClassic(t.Cells(), false);
    EXPECT_EQ(t.spawner->WaveCount(), 0);
    // An emptied slot reads as -1, and the remaining shape keeps its place instead of moving up.
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{-1, first[1], -1}));

    t.InSlot(1)->Despawn();
    t.spawner->RespawnShapesInClassic(t.Cells(), false);
    EXPECT_EQ(t.spawner->WaveCount(), 1);
    EXPECT_EQ(t.spawner->GetSpawnedShapes().size(), 3u);
}

TEST(ShapeSpawnerClassic, EveryWaveHasThreeDifferentShapeColours)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    const std::set<BlockColor> seven(ShapeSpawner::availableBlockColors.begin(),
                                     ShapeSpawner::availableBlockColors.end());
    std::set<BlockColor> seen;
    // The loop reads a wave before it asks for the next, so round 0 checks the one from
    // Initialize. With three of seven colours drawn evenly, a given colour misses a wave with
    // chance 4/7, and missing 300 in a row is practically impossible.
    for (int wave = 0; wave < 300; ++wave) {
        const auto colors = t.spawner->LastWaveColors();
        const std::set<BlockColor> distinct(colors.begin(), colors.end());
        ASSERT_EQ(distinct.size(), 3u) << "wave " << wave;
        for (BlockColor c : colors) {
            ASSERT_TRUE(seven.count(c)) << static_cast<int>(c);
            seen.insert(c);
        }
        for (int slot = 0; slot < 3; ++slot) {
            Shape* shape = t.InSlot(slot);
            ASSERT_NE(shape, nullptr);
            ASSERT_EQ(shape->DefaultColor, colors[static_cast<size_t>(slot)]);
        }
        t.spawner->RespawnShapesInClassic(t.Cells(), true);
    }
    EXPECT_EQ(seen, seven) << "every colour comes up";
}

TEST(ShapeSpawnerClassic, ReviveWaveIsTheBestLineShapeAndTwiceTheSingle)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    // Row 0 misses four cells on the right: only the four-cell bar completes a line.
    for (int c = 0; c < 4; ++c) t.b.FillNormal(0, c);
    t.spawner->SpawnRevivedShapes(t.Cells());
    auto ids = t.SlotIds();
    // Sorted because the slot of each shape isn't part of the expectation. Id 4 is the bar that
    // fills the gap, and id 0 the single cell.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(t.spawner->GetSpawnedShapes().size(), 3u);
    // An index of -1 marks a record without a special cell.
    for (const auto& record : t.spawner->GetSpawnedShapesData()) EXPECT_EQ(record.CollectBlockIndex, -1);
}

TEST(ShapeSpawnerClassic, TutorialWavesOfferOneShapeInTheMiddle)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), true);
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{-1, 1, -1}));
    t.spawner->RespawnShapesInClassic(t.Cells(), true);
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{-1, 9, -1}));
    t.spawner->RespawnShapesInClassic(t.Cells(), true);
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{-1, 7, -1}));
    // The tutorial has three steps, and a further respawn throws instead of going over to ordinary
    // waves. SetTutorialEnd has to be called first, as the second fixture does.
    try {
        t.spawner->RespawnShapesInClassic(t.Cells(), true);
        FAIL() << "a fourth tutorial wave";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Tutorial Moves Count !");
    }

    TrayFixture ended;
    ended.spawner->Initialize(&fresh, ended.Cells(), true);
    ended.spawner->SetTutorialEnd();
    ended.spawner->RespawnShapesInClassic(ended.Cells(), true);
    EXPECT_EQ(ended.spawner->GetSpawnedShapes().size(), 3u) << "after the tutorial the waves are ordinary";
}

TEST(ShapeSpawnerClassic, ShapesAppearAfterTheirDelay)
{
    const struct {
        bool tutorial;
        bool respawn;
        float delay;
    } cases[] = {{false, false, 0.3f}, {false, true, 0.3f}, {true, false, 0.5f}, {true, true, 1.0f}};
    for (const auto& c : cases) {
        TrayFixture t;
        ClassicModeData fresh = NewClassicGame();
        t.spawner->Initialize(&fresh, t.Cells(), c.tutorial);
        if (c.respawn) {
            // Lets the opening wave finish appearing, so only the respawned wave is still waiting
            // when the delay is measured.
            t.b.Run(1.5f);
            t.spawner->RespawnShapesInClassic(t.Cells(), true);
        }
        // The middle slot is the one that both tutorial and ordinary waves fill.
        Shape* shape = t.InSlot(1);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetNode()->LocalPosition().x, ShapeSpawner::shapeSpawnPosition.x)
            << "out of view until it appears";
        // Brackets the delay by 0.05 s on each side: for 0.3 the shape must still be parked at
        // 0.25 s and stand in its slot at 0.35 s.
        t.b.Run(c.delay - 0.05f);
        EXPECT_EQ(shape->GetNode()->LocalPosition().x, ShapeSpawner::shapeSpawnPosition.x) << "delay " << c.delay;
        t.b.Run(0.1f);
        EXPECT_EQ(shape->GetNode()->Position(), t.spawner->Slot(1)->Position()) << "delay " << c.delay;
        t.b.Run(0.3f);
        EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, Shape::inContainerScale);
    }
}

TEST(ShapeSpawnerClassic, SavedTrayRestoresSlotsAndColours)
{
    TrayFixture t;
    ClassicModeData saved = NewClassicGame();
    saved.IsExistPlayData = true;
    saved.Score = 250;
    saved.WaveCount = 7;
    // The position in the list is the slot number and an empty record is an empty slot. Leaving
    // such records out would shift the later shapes.
    saved.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{10, BlockColor::Green}, {}, {27, BlockColor::Purple}};
    t.spawner->Initialize(&saved, t.Cells(), false);
    EXPECT_EQ(t.spawner->WaveCount(), 7);
    const auto records = t.spawner->GetSpawnedShapesData();
    EXPECT_EQ(records, *saved.SpawnedShapeDatas) << "the middle slot stays empty";
    EXPECT_EQ(t.InSlot(1), nullptr);
}

TEST(ShapeSpawnerClassic, UnknownSavedIdsAreDroppedWithOneLogLine)
{
    TrayFixture t;
    ClassicModeData saved = NewClassicGame();
    saved.IsExistPlayData = true;
    saved.SpawnedShapeDatas =
        std::vector<SpawnedShapesData>{{999, BlockColor::Red}, {5, BlockColor::Blue}, {-7, BlockColor::Yellow}};
    LogCatcher log;
    t.spawner->Initialize(&saved, t.Cells(), false);
    EXPECT_EQ(t.SlotIds(), (std::vector<int>{-1, 5, -1})) << "the known shape is still dealt";
    const auto warnings = std::count_if(log.entries.begin(), log.entries.end(),
                                        [](const auto& e) { return e.level == Platform::Log::Level::Warning; });
    // Both unknown ids share one warning, joined by a comma, so a damaged record doesn't log a
    // line for each slot.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "999, -7"));

    // A tray that keeps nothing would leave the player stuck: a fresh wave instead.
    TrayFixture lost;
    saved.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{999, BlockColor::Red}, {}, {}};
    lost.spawner->Initialize(&saved, lost.Cells(), false);
    EXPECT_EQ(lost.spawner->GetSpawnedShapes().size(), 3u);
}

TEST(ShapeSpawnerClassic, PickingUpAShapeStopsTheLayoutAndRaisesItsSlot)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    EXPECT_TRUE(t.spawner->IsHorizontalLayoutEnabled());
    Shape* first = t.InSlot(0);
    first->OnShapeSelected(1.25f, {0, 0, 0});
    EXPECT_FALSE(t.spawner->IsHorizontalLayoutEnabled());
    // Raising a slot means moving it to the last place among the spawner's children.
    EXPECT_EQ(t.spawner->Slot(0)->SiblingIndex(), t.spawner->GetNode()->ChildCount() - 1);
}

TEST(ShapeSpawnerClassic, ASeedReplaysTheWaves)
{
    // Each call builds a new fixture, so the two runs share no state. Nothing here sets a seed, so
    // the fixture has to start from the same one each time.
    auto deal = [] {
        TrayFixture t;
        ClassicModeData fresh = NewClassicGame();
        t.spawner->Initialize(&fresh, t.Cells(), false);
        std::vector<int> all;
        for (int wave = 0; wave < 20; ++wave) {
            for (int id : t.spawner->LastWaveIds()) all.push_back(id);
            for (BlockColor c : t.spawner->LastWaveColors()) all.push_back(static_cast<int>(c));
            // Adds 8000 points over the run, so tiers change and tables are added while the seed
            // is replayed.
            t.scene.score += 400;
            t.spawner->RespawnShapesInClassic(t.Cells(), true);
        }
        return all;
    };
    EXPECT_EQ(deal(), deal());
}

TEST(ShapeSpawnerClassic, DisablingDropsTheWave)
{
    TrayFixture t;
    ClassicModeData fresh = NewClassicGame();
    t.spawner->Initialize(&fresh, t.Cells(), false);
    // Copied before disabling, as the spawner empties its own list. The pointers stay usable
    // because the shapes go back to a pool instead of being destroyed.
    const auto shapes = t.spawner->GetSpawnedShapes();
    t.spawner->SetEnabled(false);
    EXPECT_TRUE(t.spawner->GetSpawnedShapes().empty());
    for (Shape* shape : shapes) EXPECT_FALSE(shape->GetNode()->ActiveSelf()) << "back in its pool";
    // The shapes are back at once, while the dynamic spawner and the tables are given a moment to
    // be released.
    t.b.Run(0.1f);
    EXPECT_EQ(t.spawner->GetDynamicShapeSpawner(), nullptr);
    EXPECT_TRUE(t.spawner->ClassicShapeDataDictionary().empty());
    t.spawner->SetEnabled(true);
    t.spawner->Initialize(&fresh, t.Cells(), false);
    EXPECT_EQ(t.spawner->GetSpawnedShapes().size(), 3u);
}

// What the tray remembers between waves (its generator, the set type it keeps
// waiting, the tables it has taken) goes into the saved round: a tray resumed
// from that record deals on as the tray that never stopped, through full
// boards that deal the waiting sets and a score that skips a tier.
TEST(ShapeSpawnerClassic, AResumedTrayDealsOnAsTheTrayThatNeverStopped)
{
    struct Dealt {
        ShapeSpawner::Ids Ids;
        ShapeSpawner::Colors Colors;
        bool operator==(const Dealt&) const = default;
    };
    constexpr int total = 40;
    // Wave 28 scores 11200, in SuperHell1. The resumed tray therefore still has two tables to
    // take: SuperHell2 at wave 31 (12400) and SuperHell3 at wave 38 (15200).
    constexpr int resumeAt = 28;
    // Wave w's board (every other one or so 70 % full) and score (Hard is skipped at wave 10).
    const auto setWave = [](TrayFixture& t, int wave) {
        // The board has its own generator, seeded by the wave number. Both runs see the same
        // boards, and filling them uses up none of the tray's draws.
        Platform::Random board(1000 + static_cast<uint64_t>(wave));
        const int fill = board.Range(0, 100) < 50 ? 70 : 30;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) t.b.At(r, c)->IsFilled = board.Range(0, 100) < fill;
        // Waves 0 to 9 score 0 to 900, Starter and then Normal; wave 10 jumps to 4000, SuperHard,
        // past the 1501 to 3000 of Hard.
        t.scene.score = wave < 10 ? wave * 100 : wave * 400;
    };
    const auto dealt = [](const TrayFixture& t) {
        return Dealt{t.spawner->LastWaveIds(), t.spawner->LastWaveColors()};
    };

    std::vector<Dealt> straight;
    ClassicModeData saved;
    std::set<DynamicShapeSpawner::DynamicBlockSetType> types;
    {
        TrayFixture t;
        t.rules.SetSeed(8);
        setWave(t, 0);
        ClassicModeData fresh = NewClassicGame();
        t.spawner->Initialize(&fresh, t.Cells(), false);
        straight.push_back(dealt(t));
        for (int wave = 1; wave < total; ++wave) {
            setWave(t, wave);
            t.spawner->RespawnShapesInClassic(t.Cells(), true);
            straight.push_back(dealt(t));
            types.insert(t.spawner->GetDynamicShapeSpawner()->LastSetType());
            // The record is taken in passing and the run goes on, so waves 29 to 39 become the
            // expected values for the resumed tray.
            if (wave != resumeAt) continue;
            saved.IsExistPlayData = true;
            saved.Score = t.scene.score;
            saved.WaveCount = t.spawner->WaveCount();
            saved.SpawnedShapeDatas = t.spawner->GetSpawnedShapesData();
            // Read after wave 28 is dealt, so it is the state from which wave 29 draws.
            saved.RandomState = t.rules.StateText();
            t.spawner->WriteSpawnMemory(saved);
        }
    }
    // This and the next three checks guard the scenario itself. If no set were waiting at the
    // moment of saving, the comparison below could pass without the saved memory mattering.
    EXPECT_GE(types.size(), 3u) << "plain, set-up and death sets were dealt";
    EXPECT_EQ(saved.SpawnTableTiers, (std::vector<int>{1, 2, 4, 5, 6})) << "Starter, Normal, SuperHard .. SuperHell1";
    EXPECT_NE(saved.ScheduledDynamicSetType, 0) << "a set waits for a full board";
    EXPECT_GT(saved.CurrentPredictionSetSpawnCount, 0) << "set-ups dealt towards a death set";

    TrayFixture resumed;
    // Initialize has to leave the generator at this state; one extra draw would shift wave 29 and
    // what follows.
    ASSERT_TRUE(resumed.rules.SetStateText(saved.RandomState));
    setWave(resumed, resumeAt);
    resumed.spawner->Initialize(&saved, resumed.Cells(), false);
    for (int wave = resumeAt + 1; wave < total; ++wave) {
        setWave(resumed, wave);
        resumed.spawner->RespawnShapesInClassic(resumed.Cells(), true);
        ASSERT_EQ(dealt(resumed), straight[static_cast<size_t>(wave)]) << "wave " << wave;
    }
}
