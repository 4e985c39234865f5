#pragma once
// `plorrix-sim scenario FILE.json`: a scripted classic round (a player past
// the tutorial unless the file says "tutorial": true), fresh data folder, no
// revive, stopping at game over; one JSON line per step. A malformed file or
// a step naming an empty slot: a message on stderr and exit 2.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddScenarioCommand(CLI::App& app);

} // namespace PlorrixSim
