#pragma once
// AchievementPanel: the journey mission keeper. For now only its two static
// events live here; the board raises OnUpdateCollect for every item a hit
// collects, the scene controller raises OnUpdateScore after each placement.
#include "Frameworks/Enums.h"
#include "Platform/Event.h"
#include "Platform/Vector.h"

namespace DrennGames::UI {

class AchievementPanel {
public:
    // (block type, block colour, gear type, world position of the cell)
    static inline Platform::Event<Defines::BlockType, Defines::BlockColor, Defines::GearType, Platform::Vector3>
        OnUpdateCollect;
    // The journey score after a placement.
    static inline Platform::Event<int> OnUpdateScore;
};

} // namespace DrennGames::UI
