#pragma once
// The round commands of plorrix-sim:
//   play      bots play classic rounds to game over; one JSON line per round and a summary
//   scenario  a scripted round from a JSON file (classic, or "mode": "journey" with a
//             "level" record); one JSON line per step
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddPlayCommand(CLI::App& app);
SimCommand AddScenarioCommand(CLI::App& app);

} // namespace PlorrixSim
