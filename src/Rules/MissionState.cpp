/*
 * Keeps one mission's progress by listening to a static event and answering queries from what it
 * has stored. Initialize picks the mission type, subscribes to the one event that type needs and
 * ends with the OnMissionSetUp hook. From then on score events overwrite CurrentScore, while
 * collect events raise slot counts and queue effects for PlayCollectParticles. Slot set-up,
 * matching and completion are left to MissionRule, which works on the slots held here.
 */
#include "Rules/MissionState.h"

#include <stdexcept>

#include "Core/Exceptions.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/MissionRule.h"

namespace DrennGames {

using namespace Defines;

// The listeners capture this, so they have to be removed before the object is gone.
MissionState::~MissionState() { Unsubscribe(); }

void MissionState::Unsubscribe()
{
    // An id of 0 means not subscribed. Resetting both ids makes a second call harmless, as when
    // the destructor follows OnDestroy.
    if (scoreListenerId) OnUpdateScore.RemoveListener(scoreListenerId);
    if (collectListenerId) OnUpdateCollect.RemoveListener(collectListenerId);
    scoreListenerId = 0;
    collectListenerId = 0;
}

void MissionState::Initialize(const Achievement* achieveData)
{
    if (!achieveData) throw std::invalid_argument("A journey level needs a mission (achieveData is null).");
    // Must come before AddListener below: a second Initialize would overwrite the old id, and the
    // old listener would keep counting beside the new one.
    Unsubscribe();
    TargetScore = 0;
    CurrentScore = 0;
    particlesTaskList.clear();
    isSpawnRocket = false;
    rocketSpawnChance = 0.0f;
    AchievementType = achieveData->AchievementType;

    switch (achieveData->AchievementType) {
    case AchievementType::ScoreReached:
        spawnedCollectSlots.clear();
        TargetScore = achieveData->Count;
        scoreListenerId = OnUpdateScore.AddListener([this](int score) { UpdateScore(score); });
        break;
    case AchievementType::Collect: {
        const MissionRule::SetUp setUp = MissionRule::SetUpSlots(*achieveData, spawnedCollectSlots);
        if (setUp.SpawnRocket) {
            isSpawnRocket = true;
            rocketSpawnChance = setUp.RocketChance;
            // Without a scene context the chance is still kept in the two fields above for later
            // readers.
            if (IGameSceneContext::Inst) IGameSceneContext::Inst->SetRocketSpawn(true, rocketSpawnChance);
        }
        collectListenerId = OnUpdateCollect.AddListener(
            [this](BlockType type, BlockColor color, GearType gear, Platform::Vector3 position) {
                UpdateCollect(type, color, gear, position);
            });
        break;
    }
    default:
        throw NotImplementedException("Mission type " + std::to_string(static_cast<int>(achieveData->AchievementType)) +
                                      " is not supported.");
    }
    // Set before the hook runs, so an override already sees a finished set-up.
    isInitialized = true;
    OnMissionSetUp();
}

// The event carries the whole score, so it replaces the old value instead of adding to it.
void MissionState::UpdateScore(int score) { CurrentScore = score; }

void MissionState::UpdateCollect(BlockType type, BlockColor color, GearType gearType, Platform::Vector3 position)
{
    MissionRule::Collect(spawnedCollectSlots, type, color, gearType, [&](const CollectSlot& slot) {
        // An item that matches two slots queues two effects from the same position, one for each
        // slot.
        particlesTaskList.push_back({slot.Index, position});
    });
}

int MissionState::GetAllCurrentCollectCount() const
{
    return MissionRule::CollectedCount(AchievementType, spawnedCollectSlots);
}

bool MissionState::IsAchievementCompleted() const
{
    return MissionRule::IsCompleted(AchievementType, CurrentScore, TargetScore, spawnedCollectSlots);
}

bool MissionState::IsReachedAchievement(float targetRatio) const
{
    // Nothing asked for: reached once something counts (the ratio would be
    // 0 / 0, never reached, or n / 0, always reached), as the spawner reads it.
    if (AchievementType == AchievementType::Collect) {
        // Counts are summed over all slots, so a full slot makes up for an empty one: 10 of 10 and
        // 0 of 10 give 10 / 20 = 0.5, which reaches a ratio of 0.5 though the mission is not
        // complete.
        int current = 0;
        int target = 0;
        for (const CollectSlot& slot : spawnedCollectSlots) {
            current += slot.CurrentCollectCount;
            target += slot.TargetCollectCount;
        }
        if (target <= 0) return current > 0;
        return targetRatio <= static_cast<float>(current) / static_cast<float>(target);
    }
    if (TargetScore <= 0) return CurrentScore > 0;
    return targetRatio <= static_cast<float>(CurrentScore) / static_cast<float>(TargetScore);
}

std::vector<BlockColor> MissionState::GetCollectCompletedJewelColors() const
{
    std::vector<BlockColor> colors;
    MissionRule::CompletedJewelColors(spawnedCollectSlots, colors);
    return colors;
}

std::vector<const CollectSlot*> MissionState::GetActiveSlots() const
{
    // The pointers lead into spawnedCollectSlots and must not be kept past the next Initialize,
    // which clears or resizes that list.
    std::vector<const CollectSlot*> shown;
    for (const CollectSlot& slot : spawnedCollectSlots)
        if (slot.IsShown) shown.push_back(&slot);
    return shown;
}

std::vector<int> MissionState::TempGetAchievementData() const
{
    std::vector<int> counts;
    for (const CollectSlot& slot : spawnedCollectSlots)
        if (slot.IsShown) counts.push_back(slot.CurrentCollectCount);
    return counts;
}

void MissionState::UpdateAchievementData(const std::vector<int>& tempDatas)
{
    // Saved counts belong to the shown slots in order (hidden slots saved nothing).
    size_t i = 0;
    for (CollectSlot& slot : spawnedCollectSlots) {
        if (!slot.IsShown) continue;
        // A list that is too short leaves the remaining shown slots as they are; surplus counts
        // are ignored.
        if (i >= tempDatas.size()) break;
        slot.UpdateCollect(tempDatas[i++]);
    }
    OnProgressRestored();
}

void MissionState::PlayCollectParticles()
{
    // Taken before the handler is checked, so the queue empties even when nobody plays the
    // effects.
    auto tasks = TakeParticlesTasks();
    if (OnPlayCollectParticles && !tasks.empty()) OnPlayCollectParticles(std::move(tasks));
}

} // namespace DrennGames
