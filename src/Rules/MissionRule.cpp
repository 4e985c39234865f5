/*
 * Turns a level's targets into collect slots and reads those slots back for progress, completion
 * and met jewel colours. The caller owns the slots and no state is kept here between calls. For a
 * collect mission SetUpSlots has to fill them before the other functions can answer.
 */
#include "Rules/MissionRule.h"

namespace DrennGames::MissionRule {

using namespace Defines;

SetUp SetUpSlots(const Achievement& mission, std::vector<CollectSlot>& slots)
{
    SetUp setUp;
    // The slot objects are reused, so they are cleared before resize trims or extends the list to
    // one per target.
    for (CollectSlot& slot : slots) slot.Clear();
    static const std::vector<CollectData> none;
    const auto& targets = mission.CollectDatas ? *mission.CollectDatas : none;
    slots.resize(targets.size());
    for (size_t k = 0; k < targets.size(); ++k) {
        const CollectData& target = targets[k];
        if (target.GearType == GearType::Rocket) {
            setUp.SpawnRocket = true;
            setUp.RocketChance = static_cast<float>(target.Chance);
        }
        slots[k].SetType(static_cast<int>(k), target.BlockType, target.BlockColor, target.GearType, target.Count);
    }
    return setUp;
}

int CollectedCount(AchievementType type, std::span<const CollectSlot> slots)
{
    if (type != AchievementType::Collect) return 0;
    int sum = 0;
    for (const CollectSlot& slot : slots) sum += slot.CurrentCollectCount;
    return sum;
}

bool IsCompleted(AchievementType type, int currentScore, int targetScore, std::span<const CollectSlot> slots)
{
    if (type == AchievementType::ScoreReached) return currentScore >= targetScore;
    // One open slot keeps the mission going; an empty list counts as done.
    for (const CollectSlot& slot : slots)
        if (!slot.IsComplete()) return false;
    return true;
}

void CompletedJewelColors(std::span<const CollectSlot> slots, std::vector<BlockColor>& colors)
{
    colors.clear();
    for (const CollectSlot& slot : slots)
        if (slot.IsShown && slot.BlockType == BlockType::Jewel && slot.IsComplete()) colors.push_back(slot.BlockColor);
}

} // namespace DrennGames::MissionRule
