/*
 * Registers the play and scenario commands and pairs each with the function that runs it.
 * Registering only binds options to shared storage; the work starts when the returned function is
 * called with the data folder, after the command line has been parsed. play runs a series of
 * seeded rounds and prints JSON lines, while scenario parses one file and hands the document to
 * the classic or the journey simulation. What each function returns is meant as the exit code.
 */
#include "FlowCommands.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"

namespace PlorrixSim {

using namespace DrennGames;

SimCommand AddPlayCommand(CLI::App& app)
{
    struct Options {
        int games = 1;
        uint64_t seed = 1;
        std::string bot = "greedy";
    };
    // The options live on the heap because this function returns before parsing fills them in.
    // CLI11 holds references into the object, and the copy of the pointer in the lambda keeps it
    // alive until the command runs.
    auto options = std::make_shared<Options>();
    auto* play = app.add_subcommand("play", "Bots play classic rounds to game over (no revive)");
    play->add_option("--games", options->games, "Number of rounds")->check(CLI::PositiveNumber);
    play->add_option("--seed", options->seed, "Seed of the first round; round i uses seed + i");
    play->add_option("--bot", options->bot, "greedy or random")->check(CLI::IsMember({"greedy", "random"}));
    return {play, [options](const std::string& dataDir) {
                const Simulation::ClassicSimulation simulation(dataDir);
                // ParseKind gives an optional, which is dereferenced below without a test. That
                // relies on the IsMember list above having refused other names, so a name added
                // there must be one that ParseKind knows.
                const auto kind = ClassicBot::ParseKind(options->bot);
                std::vector<Simulation::GameReport> reports;
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < options->games; ++i) {
                    // With --seed 5 --games 3 the rounds use seeds 5, 6 and 7, so the last one can
                    // be played alone with --seed 7 --games 1.
                    reports.push_back(simulation.PlayGame(options->seed + static_cast<uint64_t>(i), *kind));
                    std::cout << reports.back().ToJson().dump() << "\n";
                }
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                auto summary = Simulation::Summary::Of(reports, seconds).ToJson();
                summary["bot"] = options->bot;
                std::cout << summary.dump() << std::endl;
                return 0;
            }};
}

SimCommand AddScenarioCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    auto* scenario = app.add_subcommand("scenario", "Play a scripted round (classic, or a journey level) from a JSON file");
    scenario->add_option("FILE", *file, "scenario JSON")->required();
    return {scenario, [file](const std::string& dataDir) {
                std::ifstream in(*file);
                if (!in) {
                    std::cerr << "plorrix-sim: cannot read " << *file << "\n";
                    return 2;
                }
                std::stringstream text;
                text << in.rdbuf();
                // The false argument turns exceptions off: malformed text yields a discarded
                // value, which is tested next and ends with code 2.
                const auto document = nlohmann::json::parse(text.str(), nullptr, false);
                if (document.is_discarded()) {
                    std::cerr << "plorrix-sim: " << *file << " is not valid JSON\n";
                    return 2;
                }
                // "mode": "journey" plays a level record; anything else is a classic round.
                const bool isJourney = document.is_object() && document.contains("mode") &&
                                       document["mode"] == "journey";
                std::string error;
                // Both simulations write their steps to stdout and fill the same error string,
                // which is printed only when the code is not 0.
                const int code =
                    isJourney ? Simulation::JourneySimulation(dataDir).RunScenario(document, std::cout, error)
                              : Simulation::ClassicSimulation(dataDir).RunScenario(document, std::cout, error);
                if (code != 0) std::cerr << "plorrix-sim: " << *file << ": " << error << "\n";
                return code;
            }};
}

} // namespace PlorrixSim
