#pragma once
// MissionRule: a journey mission as plain data, the rules the mission keeper
// (MissionState, with the HUD on top) and the rules engine share: the slots a
// level's targets set up, what a hit counts, whether the mission is done and
// which jewel targets are met.
#include <span>
#include <vector>

#include "Core/Enums.h"
#include "Entities/Achievement.h"
#include "Rules/CollectSlot.h"

namespace DrennGames::MissionRule {

// The collect slots of a level's targets, one per target in order (a
// target of count 0 leaves its slot hidden). A rocket target switches
// rocket spawning on with its chance (the last such target wins).
struct SetUp {
    bool SpawnRocket = false;
    float RocketChance = 0.0f;
};
SetUp SetUpSlots(const Achievement& mission, std::vector<CollectSlot>& slots);

// One collected item: every matching slot counts it; counted(slot) is told for each.
template <typename Counted>
void Collect(std::span<CollectSlot> slots, Defines::BlockType type, Defines::BlockColor color,
             Defines::GearType gearType, Counted&& counted)
{
    for (CollectSlot& slot : slots) {
        if (!slot.IsMatch(type, color, gearType)) continue;
        slot.UpdateCollect();
        counted(slot);
    }
}

// Everything collected so far (0 for a score mission).
int CollectedCount(Defines::AchievementType type, std::span<const CollectSlot> slots);
// Score reached, or every collect slot complete.
bool IsCompleted(Defines::AchievementType type, int currentScore, int targetScore, std::span<const CollectSlot> slots);
// The colours of the shown jewel targets that are met.
void CompletedJewelColors(std::span<const CollectSlot> slots, std::vector<Defines::BlockColor>& colors);

} // namespace DrennGames::MissionRule
