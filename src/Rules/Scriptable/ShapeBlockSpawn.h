#pragma once
// ShapeBlockSpawn: one entry of ShapeBlockList, a catalogue id with the
// template object itself and its weight.
#include "Rules/ShapeTemplate.h"

namespace DrennGames::Scriptable {

struct ShapeBlockSpawn {
    int BlockID = 0;
    ShapeTemplate ShapeBlock;
    int SpawnProbability = 1;
};

} // namespace DrennGames::Scriptable
