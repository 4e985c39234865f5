/*
 * Replays recorded rounds to check their results, and prints the first daily tray for a date. The
 * replay callback takes each file through reading, parsing, level lookup where the replay names
 * one, choice of a runner and CheckReplay; a file that fails early gets its verdict line and the
 * loop moves on. The daily callback derives a seed from the date and asks ClassicSimulation for
 * the tray. Both commands keep their options in shared pointers that the callbacks hold.
 */
#include "ReplayCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Entities/Replay.h"
#include "Entities/ReplayLevelLookup.h"
#include "Platform/TextFile.h"
#include "Rules/DailyChallenge.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/ReplayCheck.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

namespace {

struct ReplayOptions {
    std::vector<std::string> files;
    bool scene = false;
};

} // namespace

SimCommand AddReplayCommand(CLI::App& app)
{
    auto options = std::make_shared<ReplayOptions>();
    CLI::App* replay = app.add_subcommand(
        "replay", "Play replays again headless and check that each recorded result follows from its moves");
    // Required, so the loop in the callback has at least one file.
    replay->add_option("FILE", options->files, "replay files (JSON)")->required()->check(PlorrixCli::InputFileCheck());
    replay->add_flag("--scene", options->scene,
                     "play classic and daily rounds through the game's own scene instead of the rules engine (the "
                     "same rounds, slower; journey attempts and resumed rounds always play in the scene)");
    return {replay, [options](const std::string& dataDir) {
                using namespace DrennGames;
                const Simulation::ClassicSimulation simulation(dataDir);
                const Simulation::JourneySimulation journey(dataDir);
                // Both classic runners are built once and used again for file after file; only
                // journey replays get a runner of their own.
                const auto sceneRunner = simulation.ReplayRunner();
                const auto engineRunner = simulation.EngineReplayRunner();
                const std::filesystem::path manifest = std::filesystem::path(dataDir) / "levels" / "manifest.json";
                // Goes from Done to Failed and is never set back, so one bad file decides the exit
                // code even when later files check out.
                int code = PlorrixCli::Done;
                // Completes the file's line on stdout and repeats the reason on stderr, so stdout
                // still has one line per file. The caller must continue afterwards.
                const auto refuse = [&code](nlohmann::ordered_json& line, const std::string& file,
                                            const std::string& verdict, const std::string& error) {
                    line["verdict"] = verdict;
                    line["reason"] = error;
                    std::cout << line.dump() << "\n";
                    std::cerr << "plorrix-sim: " << file << ": " << error << "\n";
                    code = PlorrixCli::Failed;
                };
                for (const std::string& file : options->files) {
                    // The ordered type keeps keys as inserted, which puts the file name first in
                    // each line.
                    nlohmann::ordered_json line{{"file", file}};
                    std::string error;
                    // Reading and parsing share error: whichever fails leaves its reason there,
                    // and a failed read skips the parse. The size limit is the replay format's
                    // own.
                    const auto text = Platform::ReadTextFile(file, Replay::FileLimits.MaxBytes, error);
                    const auto replay = text ? ReadReplay(*text, error) : std::nullopt;
                    if (!replay) {
                        refuse(line, file, "unreadable", error);
                        continue;
                    }
                    // Declared outside the branch because runner below may refer to the object it
                    // owns, which has to live until IsCleared has been asked.
                    std::unique_ptr<Simulation::IReplayRunner> levelRunner;
                    if (replay->Level) {
                        // Written before the lookup, so the line of a level that cannot be found
                        // still says which one was wanted.
                        line["season"] = replay->Level->Season;
                        line["level"] = replay->Level->Level;
                        const auto level = FindReplayLevel(manifest, *replay->Level, error);
                        if (!level) {
                            refuse(line, file, "unplayable", error);
                            continue;
                        }
                        levelRunner = journey.ReplayRunner(*level);
                    }
                    // The engine deals a round from its seed alone; a resumed one goes on in the scene.
                    Simulation::IReplayRunner& runner = levelRunner                       ? *levelRunner
                                                        : options->scene || replay->Start ? *sceneRunner
                                                                                          : *engineRunner;
                    // The runner was picked in order: a journey level's own runner first, then the
                    // scene for --scene or a replay with a Start, and the engine for the rest. A
                    // resumed classic round therefore uses the scene even without the flag.
                    const Simulation::ReplayVerdict verdict = Simulation::CheckReplay(*replay, runner);
                    line.update(verdict.ToJson());
                    // Asks the runner about the round CheckReplay has just played, so it must come
                    // after that call.
                    if (replay->Level) line["cleared"] = runner.IsCleared();
                    std::cout << line.dump() << "\n";
                    if (!verdict.Ok) {
                        std::cerr << "plorrix-sim: " << file << ": " << verdict.Reason << "\n";
                        code = PlorrixCli::Failed;
                    }
                }
                // The lines above end in a plain newline, which does not flush.
                std::cout.flush();
                return code;
            }};
}

SimCommand AddDailyCommand(CLI::App& app)
{
    // Held by the callback as well, since the parser stores the date after this function returns.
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
                // The option is required and its check uses the same Parse, so day is dereferenced
                // without another test.
                const auto day = DailyChallenge::Day::Parse(*date);
                const uint64_t seed = DailyChallenge::Seed(*day);
                const Simulation::ClassicSimulation simulation(dataDir);
                // The seed is 64 bits wide and goes out as text: readers that hold JSON numbers as
                // doubles lose exactness above 2^53, or 9007199254740992.
                nlohmann::ordered_json line{
                    {"date", day->Text()}, {"seed", std::to_string(seed)}, {"tray", simulation.FirstTray(seed)}};
                std::cout << line.dump() << std::endl;
                return static_cast<int>(PlorrixCli::Done);
            }};
}

} // namespace PlorrixSim
