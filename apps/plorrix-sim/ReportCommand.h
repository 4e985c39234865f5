#pragma once
// `plorrix-sim report --out DIR [--jobs N] [--attempts N] [--manifest FILE]`:
// the designers' balance page (BalanceReport.h) for every level of the season
// manifest, played by the casual and the greedy bot, plus classic rounds. The
// work is split over N worker processes (default: every core); the game's
// managers are one per process, so processes, not threads. A file of the
// manifest that cannot be used is named with its reason on stderr and on the
// page, and the rest is reported; the exit code is then 1.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddReportCommand(CLI::App& app);

} // namespace PlorrixSim
