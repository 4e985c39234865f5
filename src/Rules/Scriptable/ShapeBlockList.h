#pragma once
// ShapeBlockList: an older designer list of templates with weights; kept as
// data, not read during play.
#include <vector>

#include "Rules/Scriptable/ShapeBlockSpawn.h"

namespace DrennGames::Scriptable {

struct ShapeBlockList {
    std::vector<ShapeBlockSpawn> ShapeBlocks;
};

} // namespace DrennGames::Scriptable
