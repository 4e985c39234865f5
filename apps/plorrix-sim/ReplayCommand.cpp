#include "ReplayCommand.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Entities/Replay.h"
#include "Platform/TextFile.h"
#include "Rules/DailyChallenge.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/ReplayCheck.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

SimCommand AddReplayCommand(CLI::App& app)
{
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* replay = app.add_subcommand(
        "replay", "Play replays again headless and check that each recorded result follows from its moves");
    replay->add_option("FILE", *files, "replay files (JSON)")->required()->check(PlorrixCli::InputFileCheck());
    return {replay, [files](const std::string& dataDir) {
                using namespace DrennGames;
                const Simulation::ClassicSimulation simulation(dataDir);
                const auto runner = simulation.ReplayRunner();
                int code = PlorrixCli::Done;
                for (const std::string& file : *files) {
                    nlohmann::ordered_json line{{"file", file}};
                    std::string error;
                    const auto text = Platform::ReadTextFile(file, Replay::FileLimits.MaxBytes, error);
                    const auto replay = text ? ReadReplay(*text, error) : std::nullopt;
                    if (!replay) {
                        line["verdict"] = "unreadable";
                        line["reason"] = error;
                        std::cout << line.dump() << "\n";
                        std::cerr << "plorrix-sim: " << file << ": " << error << "\n";
                        code = PlorrixCli::Failed;
                        continue;
                    }
                    const Simulation::ReplayVerdict verdict = Simulation::CheckReplay(*replay, *runner);
                    line.update(verdict.ToJson());
                    std::cout << line.dump() << "\n";
                    if (!verdict.Ok) {
                        std::cerr << "plorrix-sim: " << file << ": " << verdict.Reason << "\n";
                        code = PlorrixCli::Failed;
                    }
                }
                std::cout.flush();
                return code;
            }};
}

SimCommand AddDailyCommand(CLI::App& app)
{
    auto date = std::make_shared<std::string>();
    CLI::App* daily = app.add_subcommand("daily", "The daily challenge's first tray for a date");
    daily->add_option("--date", *date, "the local date, YYYY-MM-DD")
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return DrennGames::DailyChallenge::Day::Parse(value) ? std::string{}
                                                                     : "'" + value + "' is not a date YYYY-MM-DD";
            },
            "YYYY-MM-DD"));
    return {daily, [date](const std::string& dataDir) {
                using namespace DrennGames;
                const auto day = DailyChallenge::Day::Parse(*date);
                const uint64_t seed = DailyChallenge::Seed(*day);
                const Simulation::ClassicSimulation simulation(dataDir);
                nlohmann::ordered_json line{
                    {"date", day->Text()}, {"seed", std::to_string(seed)}, {"tray", simulation.FirstTray(seed)}};
                std::cout << line.dump() << std::endl;
                return static_cast<int>(PlorrixCli::Done);
            }};
}

} // namespace PlorrixSim
