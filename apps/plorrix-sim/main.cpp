// plorrix-sim: headless runs of the real game code for balancing and
// regression checks. Every command runs on the virtual clock with the
// shipped data; output is line-oriented JSON on stdout, problems go to stderr
// with a non-zero exit.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/DataLocation.h"
#include "common/PlorrixCli.h"
#include "common/ProgramVersion.h"

#include "LevelsCommand.h"
#include "Platform/ClockOverride.h"
#include "Platform/Log.h"
#include "PlayCommand.h"
#include "ReplayCommand.h"
#include "ReportCommand.h"
#include "ScenarioCommand.h"
#include "SeasonCommand.h"
#include "SimWorld.h"
#include "WavesCommand.h"

static int Run(int argc, char** argv)
{
    CLI::App app{"Plorrix simulator: headless runs of the game's rules and spawners", "plorrix-sim"};
    std::string dataDir;
    // Same name as the game's option for its assets; the simulator never keeps save data.
    app.add_option(
           "--assets-dir", dataDir,
           "game data folder (resources/, sprites/); default $PLORRIX_ASSETS_DIR, else share/plorrix beside the "
           "program's bin/ folder")
        ->check(CLI::ExistingDirectory);
    std::string now;
    app.add_option("--now", now,
                   "Local date and time the game's clock reads, YYYY-MM-DDTHH:MM:SS (default: the real clock)");

    // New commands add themselves here.
    const std::vector<PlorrixSim::SimCommand> commands{
        PlorrixSim::AddWavesCommand(app),  PlorrixSim::AddPlayCommand(app),   PlorrixSim::AddScenarioCommand(app),
        PlorrixSim::AddLevelsCommand(app), PlorrixSim::AddReportCommand(app), PlorrixSim::AddSeasonCommand(app),
        PlorrixSim::AddReplayCommand(app), PlorrixSim::AddDailyCommand(app),
    };

    // Log lines go to stderr so that stdout stays JSON.
    Platform::Log::SetSink([](Platform::Log::Level level, std::string_view message) {
        std::cerr << Platform::Log::LevelName(level) << ": " << message << "\n";
    });
    PlorrixCli::AddVersionFlag(app, "plorrix-sim");
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;
    if (!now.empty()) {
        const auto at = Platform::ClockOverride::ParseLocal(now);
        if (!at) {
            std::cerr << "plorrix-sim: --now wants a local date and time YYYY-MM-DDTHH:MM:SS, not \"" << now << "\"\n";
            return PlorrixCli::Usage;
        }
        // Headless commands take one instant: the same input gives the same answer.
        Platform::ClockOverride::Start(*at, false);
    }
    if (const auto data = PlorrixData::LocateForProgram(dataDir); data.folder) {
        dataDir = data.folder->string();
    } else {
        std::cerr << PlorrixData::NotFoundMessage("plorrix-sim", data) << "\n";
        return PlorrixCli::Failed;
    }
    for (const auto& command : commands)
        if (*command.command) return command.run(dataDir);
    return PlorrixCli::Failed;
}

// Any error that escapes ends the program with one line and exit 1, never an abort.
int main(int argc, char** argv)
{
    return PlorrixCli::Guarded("plorrix-sim", [&] { return Run(argc, argv); });
}
