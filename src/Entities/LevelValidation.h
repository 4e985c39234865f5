#pragma once
// Whether the game can play a level: the checks the season loader runs on
// every level before it ships or is played, and that plorrix-levels runs on
// an editor folder before packing.
//
//   board       RowCount = ColumnCount, 8 to 12
//   records     blocks, gears and bubbles playable on that board (RecordRepair),
//               no two pieces on one cell
//   spawning    a dynamic table (the first FailedCountSpecifiedShapeSpawnData)
//               of difficulty 1 to 8 with shapes to draw; fixed waves at wave
//               0 or later with at most three known-colour shapes
//   mission     present, of a known type; collect targets of known kinds
//   rockets     target classes known; a chance above 0 and at most 100 when on
//
// Each problem is one line naming the field and the reason, e.g.
// "RowCount: 13 (a board is 8 to 12 cells wide)".
#include <string>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames::LevelValidation {

std::vector<std::string> Check(const LevelData& level);

} // namespace DrennGames::LevelValidation
