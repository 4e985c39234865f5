#pragma once
// ShapeSpawnContainer: the designer asset that grouped the spawn lists by
// tier, by failure count and by wave; kept as data, not read during play.
#include <map>

#include "Rules/Scriptable/ShapeSpawnList.h"
#include "Rules/Scriptable/ShapeSpawnSpecificWave.h"

namespace DrennGames::Scriptable {

struct ShapeSpawnContainer {
    std::map<int, ShapeSpawnList> ClassicModeShapeSpawnDictionary;
    std::map<int, ShapeSpawnList> FailedCountBasedSpawnListDictionary;
    std::map<int, ShapeSpawnSpecificWave> WaveCountBasedSpawnListDictionary;
};

} // namespace DrennGames::Scriptable
