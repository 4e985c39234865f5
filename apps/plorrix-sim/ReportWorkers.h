#pragma once
// ReportWorkers: the report's tasks on N worker processes that take them from
// one queue (a counter in memory the processes share), so a worker that
// finishes early takes the next task instead of waiting for the slowest.
// Processes, not threads: the game's managers are one per process.
// Each worker writes its result lines to `.report-part-W` in the output
// folder as it goes; the parent reads them when all are done, and removes
// them on every way out (those of a killed run go with the next run). A
// worker whose parent is gone stops too.
// While they run, the parent tells on stderr how many levels are done of all,
// how many classic rounds, and about how long is left.
#include <filesystem>
#include <string>
#include <vector>

#include "Simulation/ReportWork.h"

namespace PlorrixSim {

struct WorkerRun {
    std::vector<DrennGames::Simulation::TaskResult> Results; // in no set order
    int FailedWorkers = 0;
    bool Started = false; // false: no worker could be started
    // When the first and the last worker ended, in seconds from their start:
    // how evenly the queue spread the work.
    double FirstDone = 0.0;
    double LastDone = 0.0;
};

struct WorkerSetup {
    std::string DataDir;
    std::filesystem::path Folder; // where the part files go
    int Jobs = 1;
    // The level rounds through the game's own scene instead of the rules engine (the same rounds, slower).
    bool Scene = false;
};

WorkerRun RunWorkers(const WorkerSetup& setup, const std::vector<int>& taskIds,
                     const std::vector<DrennGames::Simulation::ReportTask>& tasks,
                     const std::vector<const DrennGames::LevelData*>& levels,
                     const std::vector<DrennGames::Simulation::ReportBot>& bots,
                     const DrennGames::Simulation::ReportSettings& settings);

// Removes part files a killed run left in `folder`.
void RemoveWorkerParts(const std::filesystem::path& folder);

} // namespace PlorrixSim
