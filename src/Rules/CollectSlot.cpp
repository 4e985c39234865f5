/*
 * Holds one collect target and counts towards it: SetType gives it a kind and a positive target,
 * after which the UpdateCollect calls move the count between 0 and that target.
 */
#include "Rules/CollectSlot.h"

#include <algorithm>

namespace DrennGames {

void CollectSlot::SetType(int index, Defines::BlockType blockType, Defines::BlockColor blockColor,
                          Defines::GearType gearType, int count)
{
    if (count <= 0) return;
    Index = index;
    BlockType = blockType;
    BlockColor = blockColor;
    GearType = gearType;
    TargetCollectCount = count;
    CurrentCollectCount = 0;
    IsShown = true;
}

void CollectSlot::UpdateCollect()
{
    // After Clear both numbers are 0, so nothing is counted until SetType runs again.
    if (CurrentCollectCount < TargetCollectCount) ++CurrentCollectCount;
}

void CollectSlot::UpdateCollect(int count) { CurrentCollectCount = std::clamp(count, 0, TargetCollectCount); }

void CollectSlot::Clear() { *this = CollectSlot{}; }

bool CollectSlot::IsMatch(Defines::BlockType type, Defines::BlockColor color, Defines::GearType gearType) const
{
    return IsShown && BlockType == type && BlockColor == color && GearType == gearType;
}

} // namespace DrennGames
