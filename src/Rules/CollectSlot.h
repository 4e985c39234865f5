#pragma once
// CollectSlot: the counter behind one collect target of a mission: what it
// collects (block type, colour, gear kind), how many are asked for and how
// many have been collected. A slot set up with a count of 0 stays hidden and
// takes part in nothing. Its drawing comes with the mission display.
#include "Core/Enums.h"

namespace DrennGames {

class CollectSlot {
public:
    int Index = -1;
    Defines::BlockType BlockType = Defines::BlockType::Empty;
    Defines::BlockColor BlockColor = Defines::BlockColor::None;
    Defines::GearType GearType = Defines::GearType::None;
    int TargetCollectCount = 0;
    int CurrentCollectCount = 0;
    bool IsShown = false;

    bool IsComplete() const { return CurrentCollectCount >= TargetCollectCount; }
    // Still asking for more (shown and below its target).
    bool IsOpen() const { return IsShown && !IsComplete(); }

    void SetType(int index, Defines::BlockType blockType, Defines::BlockColor blockColor, Defines::GearType gearType,
                 int count);
    // One more collected, never beyond the target.
    void UpdateCollect();
    // A restored count, capped at the target.
    void UpdateCollect(int count);
    void Clear();
    bool IsMatch(Defines::BlockType type, Defines::BlockColor color, Defines::GearType gearType) const;
};

} // namespace DrennGames
