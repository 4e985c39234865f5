#pragma once
// ShapeSpawnSpecificWave: a designer wave of fixed shapes by colour; kept as
// data, not read during play.
#include <map>

#include "Core/Enums.h"
#include "Rules/ShapeTemplate.h"

namespace DrennGames::Scriptable {

struct ShapeSpawnSpecificWave {
    bool IsRandomColor = false;
    bool IsRandomSpawnOrder = false;
    std::map<Defines::BlockColor, ShapeTemplate> BlockColorShapeDictionary;
};

} // namespace DrennGames::Scriptable
