#pragma once
// `plorrix-sim report --out DIR [--jobs N] [--attempts N] [--manifest FILE]`:
// the designers' balance page (BalanceReport.h) for every level of the season
// manifest, played by every bot of ReportBots, plus classic rounds. The work
// is a list of tasks (ReportWork.h) handed to N worker processes from one
// queue (ReportWorkers.h; default: every core). `--shard K/N` runs only the
// K-th of N parts of that list and writes its results as a part file;
// `--merge DIR...` makes the page from the parts of every shard, so a run can
// be spread over several machines. A file of the manifest that cannot be used
// is named with its reason on stderr and on the page, and the rest is
// reported; the exit code is then 1.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddReportCommand(CLI::App& app);

} // namespace PlorrixSim
