/*
 * Checks how the mission panel counts progress, from the events it listens to up to the moment the
 * mission is complete. Game code announces collected pieces and the score through static events;
 * the panel subscribes to the one its mission needs and updates its slots or its score. Setting a
 * mission comes first in these tests, because it creates the slots and resets the counts. Saved
 * counts are restored on top of a freshly set mission.
 */
#include <gtest/gtest.h>

#include "JourneyTestSupport.h"

using namespace JourneyTest;

namespace {
// The last argument is the target count. The two targets of 10 and 5 give the total of 15 that the
// ratio checks rest on.
const CollectData RedBlocks = Want(BlockType::Normal, BlockColor::Red, GearType::None, 10);
const CollectData BlueJewels = Want(BlockType::Jewel, BlockColor::Blue, GearType::None, 5);

// Raises the static collect event once per piece instead of calling a panel, so it reaches
// whichever panels are subscribed at that moment.
void Collect(const CollectData& what, int times)
{
    for (int i = 0; i < times; ++i)
        UI::AchievementPanel::OnUpdateCollect.Invoke(what.BlockType, what.BlockColor, what.GearType, {1, 2, 0});
}
} // namespace

TEST(MissionKeeper, CountingStopsAtTheTargetAndQueuesEffects)
{
    Level l;
    l.SetMission(CollectMission({RedBlocks, BlueJewels}));
    // Two more than the target of 5: the count has to stop at 5 while the effects go on to 7.
    Collect(BlueJewels, 7);
    Collect(Want(BlockType::Jewel, BlockColor::Red, GearType::None, 0), 3); // matches no slot
    EXPECT_EQ(l.SlotCount(0), 0);
    EXPECT_EQ(l.SlotCount(1), 5);
    EXPECT_EQ(l.panel->ParticlesTaskList().size(), 7u) << "every matching notice queues an effect";
    EXPECT_EQ(l.panel->ParticlesTaskList().front().SlotIndex, 1);
    std::vector<UI::AchievementPanel::ParticleTask> played;
    // The handler takes the whole list in one call, and the panel's own list must be empty
    // afterwards so that no effect is played twice.
    l.panel->OnPlayCollectParticles = [&played](auto tasks) { played = std::move(tasks); };
    l.panel->PlayCollectParticles();
    EXPECT_EQ(played.size(), 7u);
    EXPECT_TRUE(l.panel->ParticlesTaskList().empty());
    EXPECT_EQ(l.panel->GetCollectCompletedJewelColors(), std::vector<BlockColor>{BlockColor::Blue});
}

TEST(MissionKeeper, CompletionAndProgressRatios)
{
    Level l;
    l.SetMission(CollectMission({RedBlocks, BlueJewels}));
    Collect(RedBlocks, 4);
    Collect(BlueJewels, 5);
    EXPECT_EQ(l.panel->GetAllCurrentCollectCount(), 9);
    EXPECT_TRUE(l.panel->IsReachedAchievement(0.5f)) << "9 of 15";
    // 9 of 15 is 0.6, so the two thresholds lie on either side of it.
    EXPECT_FALSE(l.panel->IsReachedAchievement(0.7f));
    EXPECT_FALSE(l.panel->IsAchievementCompleted());
    // Brings red from 4 to its target of 10; blue already stands at 5.
    Collect(RedBlocks, 6);
    EXPECT_TRUE(l.panel->IsAchievementCompleted());

    l.SetMission(ScoreMission(1000));
    UI::AchievementPanel::OnUpdateScore.Invoke(300);
    EXPECT_EQ(l.panel->CurrentScore, 300);
    EXPECT_TRUE(l.panel->IsReachedAchievement(0.25f));
    // 300 of 1000 is 0.3, between the two thresholds tried.
    EXPECT_FALSE(l.panel->IsReachedAchievement(0.5f));
    EXPECT_EQ(l.panel->GetAllCurrentCollectCount(), 0);
    Collect(RedBlocks, 3);
    EXPECT_TRUE(l.panel->GetActiveSlots().empty()) << "a score mission has no slots and ignores collects";
    UI::AchievementPanel::OnUpdateScore.Invoke(1000);
    EXPECT_TRUE(l.panel->IsAchievementCompleted());

    l.SetMission(ScoreMission(0));
    EXPECT_FALSE(l.panel->IsReachedAchievement(0.3f)) << "0 of 0 is not a ratio";
    UI::AchievementPanel::OnUpdateScore.Invoke(5);
    EXPECT_TRUE(l.panel->IsReachedAchievement(0.3f));
}

TEST(MissionKeeper, SetUpSubscribesOnlyWhatTheMissionNeeds)
{
    // The events are static and may have other listeners, so the test compares with the counts
    // found at the start and not with fixed numbers.
    const int scoreListeners = UI::AchievementPanel::OnUpdateScore.Count();
    const int collectListeners = UI::AchievementPanel::OnUpdateCollect.Count();
    {
        Level l; // starts with a score mission
        EXPECT_EQ(UI::AchievementPanel::OnUpdateScore.Count(), scoreListeners + 1);
        l.SetMission(CollectMission({RedBlocks}));
        // A second set-up of the same mission must not add a second listener, or each collected
        // piece would count twice.
        l.SetMission(CollectMission({RedBlocks}));
        EXPECT_EQ(UI::AchievementPanel::OnUpdateScore.Count(), scoreListeners);
        EXPECT_EQ(UI::AchievementPanel::OnUpdateCollect.Count(), collectListeners + 1);
        // The panel has given up the score event, so this must not touch its score.
        UI::AchievementPanel::OnUpdateScore.Invoke(50);
        EXPECT_EQ(l.panel->CurrentScore, 0);
    }
    EXPECT_EQ(UI::AchievementPanel::OnUpdateCollect.Count(), collectListeners) << "gone with the panel";

    Level l;
    EXPECT_THROW(l.panel->Initialize(nullptr), std::invalid_argument);
    Achievement odd;
    odd.AchievementType = static_cast<AchievementType>(7);
    EXPECT_THROW(l.panel->Initialize(&odd), NotImplementedException);
}

TEST(MissionKeeper, RocketTargetSwitchesRocketSpawningOn)
{
    Level l;
    CollectData rockets = WantGear(GearType::Rocket, 3);
    rockets.Chance = 30;
    l.SetMission(CollectMission({RedBlocks, rockets}));
    // Collecting rockets needs rockets to appear, so the target's Chance is handed on to the
    // journey along with the switch.
    EXPECT_TRUE(l.journey.rocketSpawn);
    EXPECT_FLOAT_EQ(l.journey.rocketChance, 30.0f);
    EXPECT_TRUE(l.panel->IsSpawnRocket());
    // A mission without a rocket target has to clear the switch left on by the one before.
    l.SetMission(CollectMission({RedBlocks}));
    EXPECT_FALSE(l.panel->IsSpawnRocket());
}

TEST(MissionKeeper, SaveAndRestoreProgress)
{
    Level l;
    l.SetMission(CollectMission({RedBlocks, BlueJewels}));
    Collect(RedBlocks, 3);
    Collect(BlueJewels, 1);
    const std::vector<int> saved = l.panel->TempGetAchievementData();
    EXPECT_EQ(saved, (std::vector<int>{3, 1}));

    l.SetMission(CollectMission({RedBlocks, BlueJewels}));
    EXPECT_EQ(l.panel->TempGetAchievementData(), (std::vector<int>{0, 0})) << "a new set-up starts from zero";
    struct Case {
        std::vector<int> restored;
        std::vector<int> expected;
    };
    // Restored counts are fitted to the slots: 40 and 9 are cut to the targets 10 and 5, a short
    // list leaves the rest at 0, a negative count becomes 0 and a surplus third value is dropped.
    for (const Case& c : {Case{saved, {3, 1}}, Case{{40, 9}, {10, 5}}, Case{{2}, {2, 0}}, Case{{-3, 1, 7}, {0, 1}}}) {
        // Setting the mission again returns the counts to zero. Without it, the short list would
        // leave the second slot at the 5 of the case before.
        l.SetMission(CollectMission({RedBlocks, BlueJewels}));
        l.panel->UpdateAchievementData(c.restored);
        EXPECT_EQ(l.panel->TempGetAchievementData(), c.expected);
    }

    // A target of 0 has no slot on show and saved nothing: the counts stay with their targets.
    l.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Green, GearType::None, 0), RedBlocks}));
    EXPECT_EQ(l.panel->GetActiveSlots().size(), 1u);
    // The single value belongs to the first slot on show, which is mission index 1, not to the
    // hidden slot at index 0.
    l.panel->UpdateAchievementData({4});
    EXPECT_EQ(l.SlotCount(1), 4);
    EXPECT_FALSE(l.panel->IsAchievementCompleted());
    Collect(RedBlocks, 6);
    EXPECT_TRUE(l.panel->IsAchievementCompleted()) << "the hidden slot counts as done";
}
