#include "ScenarioCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Simulation/ClassicSimulation.h"

namespace PlorrixSim {

SimCommand AddScenarioCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* scenario = app.add_subcommand("scenario", "Play a scripted classic round from a JSON file");
    scenario->add_option("FILE", *file, "scenario JSON")->required();
    return {scenario, [file](const std::string& dataDir) {
                std::ifstream in(*file);
                if (!in) {
                    std::cerr << "plorrix-sim: cannot read " << *file << "\n";
                    return 2;
                }
                std::stringstream text;
                text << in.rdbuf();
                const auto document = nlohmann::json::parse(text.str(), nullptr, false);
                if (document.is_discarded()) {
                    std::cerr << "plorrix-sim: " << *file << " is not valid JSON\n";
                    return 2;
                }
                std::string error;
                const DrennGames::Simulation::ClassicSimulation simulation(dataDir);
                const int code = simulation.RunScenario(document, std::cout, error);
                if (code != 0) std::cerr << "plorrix-sim: " << *file << ": " << error << "\n";
                return code;
            }};
}

} // namespace PlorrixSim
