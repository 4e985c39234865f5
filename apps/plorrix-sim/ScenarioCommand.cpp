#include "ScenarioCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

SimCommand AddScenarioCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* scenario = app.add_subcommand("scenario", "Play a scripted round (classic, or a journey level) from a JSON file");
    scenario->add_option("FILE", *file, "scenario JSON")->required()->check(CLI::ExistingFile);
    return {scenario, [file](const std::string& dataDir) {
                std::ifstream in(*file);
                if (!in) {
                    std::cerr << "plorrix-sim: cannot read " << *file << "\n";
                    return static_cast<int>(PlorrixCli::Failed);
                }
                std::stringstream text;
                text << in.rdbuf();
                const auto document = nlohmann::json::parse(text.str(), nullptr, false);
                if (document.is_discarded()) {
                    std::cerr << "plorrix-sim: " << *file << " is not valid JSON\n";
                    return static_cast<int>(PlorrixCli::Failed);
                }
                // "mode": "journey" plays a level record; anything else is a classic round.
                const bool isJourney =
                    document.is_object() && document.contains("mode") && document["mode"] == "journey";
                std::string error;
                const int code =
                    isJourney
                        ? DrennGames::Simulation::JourneySimulation(dataDir).RunScenario(document, std::cout, error)
                        : DrennGames::Simulation::ClassicSimulation(dataDir).RunScenario(document, std::cout, error);
                if (code != 0) std::cerr << "plorrix-sim: " << *file << ": " << error << "\n";
                return code;
            }};
}

} // namespace PlorrixSim
