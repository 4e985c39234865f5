#pragma once
// LevelSelectBlockData: one coloured cell of a level's small picture on the
// season preview. Kept as data only; nothing reads it during play.
#include "Core/Enums.h"

namespace DrennGames {

struct LevelSelectBlockData {
    int Level = 0;
    int Row = 0;
    int Column = 0;
    Defines::ExtendedBlockColor Color = Defines::ExtendedBlockColor::None;

    bool operator==(const LevelSelectBlockData&) const = default;
};

} // namespace DrennGames
