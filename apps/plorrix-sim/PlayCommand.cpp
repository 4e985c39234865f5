#include "PlayCommand.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "Rules/DailyChallenge.h"
#include "Scenes/GameSceneBase.h"
#include "Simulation/ClassicSimulation.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

namespace {
struct PlayOptions {
    int games = 1;
    uint64_t seed = 1;
    std::string bot = "greedy";
    std::string record;
    std::string daily;
};
} // namespace

SimCommand AddPlayCommand(CLI::App& app)
{
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "A bot plays classic rounds to game over (no revive)");
    play->add_option("--games", options->games, "number of rounds")->check(PlorrixCli::AtLeast(1));
    play->add_option("--seed", options->seed, "seed of the first round; round i uses seed + i");
    play->add_option("--bot", options->bot, "greedy, random or casual")
        ->check(CLI::IsMember({"greedy", "random", "casual"}));
    play->add_option("--record", options->record, "write each round's replay into this folder (made if missing)");
    play->add_option("--daily", options->daily, "play the daily challenge of this date, YYYY-MM-DD")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return DrennGames::DailyChallenge::Day::Parse(value) ? std::string{}
                                                                     : "'" + value + "' is not a date YYYY-MM-DD";
            },
            "YYYY-MM-DD"));
    return {play, [options](const std::string& dataDir) {
                using namespace DrennGames;
                const Simulation::ClassicSimulation simulation(dataDir);
                const auto day = DailyChallenge::Day::Parse(options->daily);
                if (!options->record.empty()) {
                    std::error_code ec;
                    std::filesystem::create_directories(options->record, ec);
                    if (ec || !std::filesystem::is_directory(options->record)) {
                        std::cerr << "plorrix-sim: cannot make the folder " << options->record << " (" << ec.message()
                                  << ")\n";
                        return static_cast<int>(PlorrixCli::Failed);
                    }
                    // Every round is kept: the folder is the run's, not a player's.
                    FrameWork::GameSceneBase::ReplayFolder = options->record;
                    FrameWork::GameSceneBase::ReplayKeepLast = 0;
                }
                const auto kind = ClassicBot::ParseKind(options->bot);
                std::vector<Simulation::GameReport> reports;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < options->games; ++i) {
                    reports.push_back(simulation.PlayGame(options->seed + static_cast<uint64_t>(i), *kind, day));
                    std::cout << reports.back().ToJson().dump() << "\n";
                }
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                auto summary = Simulation::Summary::Of(reports, seconds).ToJson();
                summary["bot"] = options->bot;
                std::cout << summary.dump() << std::endl;
                return 0;
            }};
}

} // namespace PlorrixSim
