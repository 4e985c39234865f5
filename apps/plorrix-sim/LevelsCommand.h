#pragma once
// `plorrix-sim levels`: the shipped seasons played by a bot. Each level is
// played until cleared or the attempts run out, retrying after each failure
// like a player would; one JSON line per level, then a summary:
//   {"season": 1, "level": 3, "cleared": true, "attempts": 2, "moves": 31, "totalMoves": 52}
//   {"summary": true, "levels": 20, "cleared": 20, "maxAttempts": 3, ...}
// The exit code is 1 when a level was not cleared.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddLevelsCommand(CLI::App& app);

} // namespace PlorrixSim
