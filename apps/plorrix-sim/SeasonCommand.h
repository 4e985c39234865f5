#pragma once
// `plorrix-sim season`: the season moments of the main menu applied to the
// save data of a folder, without a window. Steps run in the order given;
// after each one a JSON line with the step, what it answered and the user
// record; the records are written back at the end (as the game would have).
//   plorrix-sim season --data-dir DIR --now 2026-03-06T10:00:00 entry journey-button
// Steps: unlock, entry, journey-button, play-button, journey-panel,
// clear-level (the current level cleared as in a game), show.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddSeasonCommand(CLI::App& app);

} // namespace PlorrixSim
