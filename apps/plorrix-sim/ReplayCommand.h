#pragma once
// `plorrix-sim replay FILE...`: each replay played again headless; one JSON
// line per file {"file","score","moves","lines","verdict"} (with
// "firstDifferingMove" and "reason" when it differs). Exit 1 when any
// recorded result does not follow from its moves or a file does not read.
// `plorrix-sim daily --date YYYY-MM-DD`: the daily challenge's first tray.
#include "SimCommand.h"

namespace PlorrixSim {

SimCommand AddReplayCommand(CLI::App& app);
SimCommand AddDailyCommand(CLI::App& app);

} // namespace PlorrixSim
