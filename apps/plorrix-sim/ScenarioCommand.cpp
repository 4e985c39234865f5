/*
 * Registers the scenario subcommand, whose handler reads a JSON file under the tool input limits,
 * parses it and hands it to the journey or the classic simulation. Each stage ends the run with a
 * message on stderr when it fails.
 */
#include "ScenarioCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Platform/TextFile.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"
#include "Utils/JsonParser.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

SimCommand AddScenarioCommand(CLI::App& app)
{
    // Shared with the handler below because the option writes into this string during parsing,
    // after this function has returned.
    auto file = std::make_shared<std::string>();
    CLI::App* scenario =
        app.add_subcommand("scenario", "Play a scripted round (classic, or a journey level) from a JSON file");
    scenario->add_option("FILE", *file, "scenario JSON")->required()->check(PlorrixCli::InputFileCheck());
    return {scenario, [file](const std::string& dataDir) {
                std::string error;
                const auto text = Platform::ReadTextFile(*file, DrennGames::JsonParser::ToolInput.MaxBytes, error);
                if (!text) {
                    std::cerr << "plorrix-sim: " << error << "\n";
                    return static_cast<int>(PlorrixCli::Failed);
                }
                const auto parsed = DrennGames::JsonParser::Parse(*text, DrennGames::JsonParser::ToolInput, error);
                if (!parsed) {
                    std::cerr << "plorrix-sim: " << *file << " is not valid JSON (" << error << ")\n";
                    return static_cast<int>(PlorrixCli::Failed);
                }
                // The is_object test comes first, so an array or a plain value falls through to
                // the classic simulation instead of being searched for a key.
                const nlohmann::json& document = *parsed;
                // "mode": "journey" plays a level record; anything else is a classic round.
                const bool isJourney =
                    document.is_object() && document.contains("mode") && document["mode"] == "journey";
                // Emptied so that the message printed below can come only from RunScenario.
                error.clear();
                const int code =
                    isJourney
                        ? DrennGames::Simulation::JourneySimulation(dataDir).RunScenario(document, std::cout, error)
                        : DrennGames::Simulation::ClassicSimulation(dataDir).RunScenario(document, std::cout, error);
                // The simulation's own code is passed on unchanged as the result of the command.
                if (code != 0) std::cerr << "plorrix-sim: " << *file << ": " << error << "\n";
                return code;
            }};
}

} // namespace PlorrixSim
