/*
 * Plays a number of classic rounds with a bot, prints one JSON line per round and closes with a
 * summary that includes speed. AddPlayCommand binds the flags to a shared options record; its
 * callback prepares the record folder, chooses between rules engine and scene once for the whole
 * run, then plays the rounds one after another. Each round has its own seed, so any of them can be
 * repeated alone. CPU time is sampled around each round and wall time over the whole loop.
 */
#include "PlayCommand.h"

#include <chrono>
#include <ctime>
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
    bool scene = false;
    std::string record;
    std::string daily;
};

// CPU time of this process, in seconds.
double CpuSeconds()
{
    // Counts the time of all threads of the process. The nanoseconds are scaled to a fraction: 2 s
    // and 500000000 ns give 2.5.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

SimCommand AddPlayCommand(CLI::App& app)
{
    // Shared with the callback, because the parser fills the fields only after this function has
    // returned.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "A bot plays classic rounds to game over (no revive)");
    play->add_option("--games", options->games, "number of rounds")->check(PlorrixCli::AtLeast(1));
    play->add_option("--seed", options->seed, "seed of the first round; round i uses seed + i");
    play->add_option("--bot", options->bot, "greedy, random, casual or careful")
        ->check(CLI::IsMember({"greedy", "random", "casual", "careful"}));
    play->add_flag("--scene", options->scene,
                   "play through the game's own scene on the headless engine instead of the rules engine "
                   "(the same rounds, slower)");
    play->add_option("--record", options->record,
                     "write each round's replay into this folder (made if missing); plays through the scene, "
                     "whose recorder writes them");
    play->add_option("--daily", options->daily,
                     "play the daily challenge of this date, YYYY-MM-DD (through the scene, as the game deals it)")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // CLI11 takes an empty string as a pass and any other text as the error to show.
                return DrennGames::DailyChallenge::Day::Parse(value) ? std::string{}
                                                                     : "'" + value + "' is not a date YYYY-MM-DD";
            },
            "YYYY-MM-DD"));
    return {play, [options](const std::string& dataDir) {
                using namespace DrennGames;
                const Simulation::ClassicSimulation simulation(dataDir);
                // A date given with --daily has passed this same Parse in the option check, so it
                // yields a day here.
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
                // Replays and the daily deal come from the game's own scene.
                const bool inScene = options->scene || !options->record.empty() || day.has_value();
                // The option check has limited the name to the four listed, so the result is
                // dereferenced without a test.
                const auto kind = ClassicBot::ParseKind(options->bot);
                std::vector<Simulation::GameReport> reports;
                const auto start = std::chrono::steady_clock::now();
                double cpu = 0;
                for (int i = 0; i < options->games; ++i) {
                    // With --seed 7 and --games 3 the rounds use 7, 8 and 9; round 9 alone is
                    // --seed 9 --games 1.
                    const uint64_t seed = options->seed + static_cast<uint64_t>(i);
                    // Only the rounds count towards the speed, not the printing.
                    const double before = CpuSeconds();
                    // The engine call takes no day: a daily round has already forced inScene
                    // above. All rounds of a daily run get the same day and differ only in the
                    // seed passed along.
                    reports.push_back(inScene ? simulation.PlayGameInScene(seed, *kind, day)
                                              : simulation.PlayGame(seed, *kind));
                    cpu += CpuSeconds() - before;
                    std::cout << reports.back().ToJson().dump() << "\n";
                }
                // Wall time, which unlike cpu includes the printing of the round lines.
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                auto summary = Simulation::Summary::Of(reports, seconds, cpu).ToJson();
                // Added after Summary has built its object, which is made from the reports and
                // times and is not told the bot.
                summary["bot"] = options->bot;
                std::cout << summary.dump() << std::endl;
                return 0;
            }};
}

} // namespace PlorrixSim
