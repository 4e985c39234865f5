#pragma once
// `plorrix-sim waves`: what a classic tier deals. On a board of a given fill
// (or the blocks of a file) N successive waves are dealt by the real tray
// spawner at tier T, the board left as it is, one JSON line per wave:
//   {"wave": 0, "tier": 3, "setType": 1, "ids": [4, 12, 7], "colors": [2, 6, 1]}
// ids and colours are in slot order (-1 for an empty slot); setType is the
// dynamic spawner's set of that wave (0 none, 1 plain, 2/3 one/two line
// set-ups, 4/5 the death sets).
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddWavesCommand(CLI::App& app);

} // namespace PlorrixSim
