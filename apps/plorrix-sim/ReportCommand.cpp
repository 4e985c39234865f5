#include "ReportCommand.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "Simulation/BalanceReport.h"
#include "Simulation/JourneySimulation.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

using namespace DrennGames;
using namespace DrennGames::Simulation;

namespace {

struct ReportOptions {
    std::string out;
    int jobs = 0; // 0: every core
    int attempts = 200;
    int carefulAttempts = -1; // -1: as many as the casual bot's; the careful bot is the slower one
    int classicGames = 200;
    uint64_t seed = 1;
    std::string manifest;
};

// One piece of work: attempts of one bot at one level, or classic rounds.
struct Task {
    int level = -1; // index into the flat level list; -1 for classic rounds
    ClassicBot::Kind kind = ClassicBot::Kind::Casual;
    int first = 0;
    int count = 0;
};

constexpr int Chunk = 50; // attempts per task: small enough to spread, big enough to be cheap to hand out

void RunTasks(const std::vector<Task>& tasks, const std::vector<const LevelData*>& levels, const std::string& dataDir,
              uint64_t seed, std::ostream& out)
{
    const JourneySimulation journey(dataDir);
    const ClassicSimulation classic(dataDir);
    for (const Task& task : tasks) {
        if (task.level >= 0) {
            const BotFigures f = MeasureLevel(journey, *levels[static_cast<size_t>(task.level)], task.kind, task.count,
                                              seed, task.first);
            out << "L " << task.level << " " << static_cast<int>(task.kind) << " " << f.Attempts << " " << f.Cleared
                << " " << f.MeanMoves << " " << f.MeanClearedMoves << "\n";
        } else {
            for (int g = task.first; g < task.first + task.count; ++g) {
                const GameReport game = classic.PlayGame(seed + static_cast<uint64_t>(g), task.kind);
                out << "C " << static_cast<int>(task.kind) << " " << game.Seed << " " << game.Score << " " << game.Moves
                    << " " << game.Waves << " " << game.MaxCombo;
                for (const auto& [tier, count] : game.Tiers) out << " " << static_cast<int>(tier) << ":" << count;
                out << "\n";
            }
        }
        out.flush();
    }
}

int RunReport(const ReportOptions& options, const std::string& dataDir)
{
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path manifest = options.manifest.empty()
                                               ? std::filesystem::path(dataDir) / "levels" / "manifest.json"
                                               : std::filesystem::path(options.manifest);
    SeasonsRead read = ReadSeasons(manifest);
    for (const std::string& problem : read.Problems) std::cerr << "plorrix-sim report: " << problem << "\n";

    ReportInput input;
    input.Problems = read.Problems;
    input.Attempts = options.attempts;
    input.CarefulAttempts = options.carefulAttempts >= 0 ? options.carefulAttempts : options.attempts;
    std::vector<const LevelData*> levels;
    for (const SeasonLevels& season : read.Seasons) {
        SeasonFigures figures{season.Season, {}};
        for (const ShippedLevel& level : season.Levels) figures.Levels.push_back({level.Name, level.Level, {}, {}, {}});
        input.Seasons.push_back(std::move(figures));
    }
    for (SeasonFigures& season : input.Seasons)
        for (LevelFigures& level : season.Levels) levels.push_back(&level.Level);

    std::vector<Task> tasks;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        for (const ClassicBot::Kind kind : {ClassicBot::Kind::Casual, ClassicBot::Kind::Careful}) {
            const int attempts = kind == ClassicBot::Kind::Careful && options.carefulAttempts >= 0
                                     ? options.carefulAttempts
                                     : options.attempts;
            for (int first = 0; first < attempts; first += Chunk)
                tasks.push_back({i, kind, first, std::min(Chunk, attempts - first)});
        }
    const int classicChunk = 10;
    for (const ClassicBot::Kind kind : {ClassicBot::Kind::Greedy, ClassicBot::Kind::Casual})
        for (int first = 0; first < options.classicGames; first += classicChunk)
            tasks.push_back({-1, kind, first, std::min(classicChunk, options.classicGames - first)});

    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = std::max(1, std::min(options.jobs > 0 ? options.jobs : hardware, static_cast<int>(tasks.size())));
    input.Jobs = jobs;

    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec) {
        std::cerr << "plorrix-sim report: " << options.out << ": " << ec.message() << "\n";
        return 2;
    }
    // Each worker writes its lines to a file of its own; the page is put together when all are done.
    // The part files go on every way out, and a killed run's are removed by the next.
    struct Parts {
        std::vector<std::filesystem::path> files;
        ~Parts()
        {
            std::error_code ignored;
            for (const auto& file : files) std::filesystem::remove(file, ignored);
        }
    } partFiles;
    std::vector<std::filesystem::path>& parts = partFiles.files;
    for (const auto& entry : std::filesystem::directory_iterator(options.out, ec))
        if (entry.path().filename().string().starts_with(".report-part-")) std::filesystem::remove(entry.path(), ec);
    std::vector<pid_t> workers;
    std::cout.flush();
    std::cerr.flush();
    for (int w = 0; w < jobs; ++w) {
        parts.push_back(std::filesystem::path(options.out) / (".report-part-" + std::to_string(w)));
        std::vector<Task> mine;
        for (size_t t = static_cast<size_t>(w); t < tasks.size(); t += static_cast<size_t>(jobs))
            mine.push_back(tasks[t]);
        const pid_t parent = ::getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            std::cerr << "plorrix-sim report: cannot start a worker process\n";
            return 2;
        }
        if (pid == 0) {
            // A worker whose report is gone stops too, instead of writing parts nobody reads.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) _exit(1);
            std::ofstream out(parts.back(), std::ios::trunc);
            RunTasks(mine, levels, dataDir, options.seed, out);
            out.close();
            _exit(out ? 0 : 1);
        }
        workers.push_back(pid);
    }
    int failedWorkers = 0;
    for (const pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
    }

    std::vector<LevelFigures*> flat;
    for (SeasonFigures& season : input.Seasons)
        for (LevelFigures& level : season.Levels) flat.push_back(&level);
    ClassicFigures greedy{"greedy", {}};
    ClassicFigures casual{"casual", {}};
    for (const auto& part : parts) {
        std::ifstream in(part);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string tag;
            fields >> tag;
            if (tag == "L") {
                int index = 0, kind = 0;
                BotFigures f;
                fields >> index >> kind >> f.Attempts >> f.Cleared >> f.MeanMoves >> f.MeanClearedMoves;
                if (!fields || index < 0 || index >= static_cast<int>(flat.size())) continue;
                Merge(static_cast<ClassicBot::Kind>(kind) == ClassicBot::Kind::Careful
                          ? flat[static_cast<size_t>(index)]->Careful
                          : flat[static_cast<size_t>(index)]->Casual,
                      f);
            } else if (tag == "C") {
                int kind = 0;
                GameReport game;
                fields >> kind >> game.Seed >> game.Score >> game.Moves >> game.Waves >> game.MaxCombo;
                std::string tier;
                while (fields >> tier) {
                    const auto colon = tier.find(':');
                    if (colon == std::string::npos) continue;
                    game.Tiers[static_cast<Defines::ShapeSpawnDifficulty>(std::stoi(tier.substr(0, colon)))] =
                        std::stoi(tier.substr(colon + 1));
                }
                (static_cast<ClassicBot::Kind>(kind) == ClassicBot::Kind::Greedy ? greedy : casual)
                    .Games.push_back(game);
            }
        }
    }
    if (failedWorkers)
        input.Problems.push_back(std::to_string(failedWorkers) + " worker processes failed; their figures are missing");
    for (ClassicFigures* bot : {&greedy, &casual}) {
        std::sort(bot->Games.begin(), bot->Games.end(),
                  [](const GameReport& a, const GameReport& b) { return a.Seed < b.Seed; });
        input.Classic.push_back(std::move(*bot));
    }
    input.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    input.Curve = JudgeCurve(input.Seasons);

    std::string error;
    if (!WriteReport(options.out, input, error)) {
        std::cerr << "plorrix-sim report: " << error << "\n";
        return 2;
    }
    for (const SeasonFigures& season : input.Seasons)
        for (const LevelFigures& level : season.Levels) {
            nlohmann::ordered_json line{{"season", season.Season},
                                        {"level", level.Level.LevelNumber},
                                        {"casual", level.Casual.ClearRate()},
                                        {"careful", level.Careful.ClearRate()},
                                        {"casualMoves", level.Casual.MeanMoves},
                                        {"carefulMoves", level.Careful.MeanMoves},
                                        {"misses", level.Misses}};
            std::cout << line.dump() << "\n";
        }
    nlohmann::ordered_json summary{{"summary", true},
                                   {"levels", flat.size()},
                                   {"problems", input.Problems.size()},
                                   {"curveHolds", input.Curve.Holds()},
                                   {"spearman", input.Curve.SpearmanCasualCareful},
                                   {"journeyMisses", input.Curve.JourneyMisses},
                                   {"attempts", options.attempts},
                                   {"jobs", jobs},
                                   {"seconds", input.Seconds},
                                   {"page", (std::filesystem::path(options.out) / "index.html").string()}};
    std::cout << summary.dump() << std::endl;
    return input.Problems.empty() ? 0 : 1;
}

} // namespace

SimCommand AddReportCommand(CLI::App& app)
{
    auto options = std::make_shared<ReportOptions>();
    auto* command =
        app.add_subcommand("report", "Balance page (HTML and SVG) of every shipped level and of classic mode");
    command->add_option("--out", options->out, "Folder of the page (made when missing)")->required();
    command->add_option("--jobs", options->jobs, "Worker processes (default: every core)")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--attempts", options->attempts, "Attempts per level and bot")->check(CLI::PositiveNumber);
    command
        ->add_option("--careful-attempts", options->carefulAttempts,
                     "Attempts per level of the careful bot (default: --attempts)")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--classic-games", options->classicGames, "Classic rounds per bot")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--seed", options->seed, "Base seed");
    command->add_option("--manifest", options->manifest, "Season manifest (default: <data>/levels/manifest.json)")
        ->check(PlorrixCli::InputFileCheck());
    return {command, [options](const std::string& dataDir) { return RunReport(*options, dataDir); }};
}

} // namespace PlorrixSim
