/*
 * Plays classic rounds with a chosen bot and prints a JSON line for each, followed by a summary of
 * them all. AddPlayCommand only declares the options; the lambda it returns does the work once
 * parsing has filled them in and the data folder is known. The reports are kept until the end
 * because the summary is computed from the whole set.
 */
#include "PlayCommand.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

#include "Simulation/ClassicSimulation.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

namespace {
struct PlayOptions {
    int games = 1;
    uint64_t seed = 1;
    std::string bot = "greedy";
};
} // namespace

SimCommand AddPlayCommand(CLI::App& app)
{
    // CLI11 writes into this object after the function has returned, so the lambda holds a share
    // of it.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "A bot plays classic rounds to game over (no revive)");
    play->add_option("--games", options->games, "number of rounds")->check(PlorrixCli::AtLeast(1));
    play->add_option("--seed", options->seed, "seed of the first round; round i uses seed + i");
    play->add_option("--bot", options->bot, "greedy, random or casual")
        ->check(CLI::IsMember({"greedy", "random", "casual"}));
    return {play, [options](const std::string& dataDir) {
                using namespace DrennGames;
                const Simulation::ClassicSimulation simulation(dataDir);
                // The optional is dereferenced in the loop without a test, relying on the names
                // allowed for --bot.
                const auto kind = ClassicBot::ParseKind(options->bot);
                std::vector<Simulation::GameReport> reports;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < options->games; ++i) {
                    reports.push_back(simulation.PlayGame(options->seed + static_cast<uint64_t>(i), *kind));
                    std::cout << reports.back().ToJson().dump() << "\n";
                }
                // The time covers playing and printing the rounds, but not the construction of the
                // simulation above.
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                auto summary = Simulation::Summary::Of(reports, seconds).ToJson();
                summary["bot"] = options->bot;
                std::cout << summary.dump() << std::endl;
                return 0;
            }};
}

} // namespace PlorrixSim
