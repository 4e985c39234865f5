#pragma once
// `plorrix-sim play --games N --seed S [--bot greedy|random]`: N classic rounds
// played to game over (no revive) by a bot, round i with seed S + i; one JSON
// line per round {"seed","score","moves","waves","maxCombo","tiers"} and a
// summary line with mean, median and 90th-percentile score and moves and
// rounds per second.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddPlayCommand(CLI::App& app);

} // namespace PlorrixSim
