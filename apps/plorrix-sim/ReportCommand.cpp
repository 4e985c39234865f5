/*
 * Builds the balance page of the shipped levels and classic mode, in one run or from shards.
 * RunReport reads the seasons, plans numbered tasks, lets worker processes play its share and then
 * writes either the page or, with --shard, a part file. RunMerge loads the part files, checks them
 * against the levels and bots found here, repeats the plan and joins the results. Both end in
 * AssembleReport and WritePage when a page is due. The plan must come out the same in every
 * process, because results are matched to tasks by number.
 */
#include "ReportCommand.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "Platform/TextFile.h"
#include "ReportWorkers.h"
#include "Simulation/BalanceReport.h"
#include "Simulation/ReportWork.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

using namespace DrennGames;
using namespace DrennGames::Simulation;

namespace {

// An empty shard means the whole run, and a merge list that is not empty turns the command into a
// merge. The settings apply to a run only; a merge takes them from the parts.
struct ReportOptions {
    std::string out;
    int jobs = 0; // 0: every core
    ReportSettings settings;
    std::string manifest;
    std::string shard; // "K/N"; empty: the whole run
    std::vector<std::string> merge;
    bool scene = false;
};

// Part files are made by this program; a folder of them is a few megabytes at most.
constexpr size_t MaxPartBytes = 256u << 20;

// Used by run and merge alike, so that both look for the levels in the same place.
std::filesystem::path ManifestPath(const ReportOptions& options, const std::string& dataDir)
{
    return options.manifest.empty() ? std::filesystem::path(dataDir) / "levels" / "manifest.json"
                                    : std::filesystem::path(options.manifest);
}

// The cores this process may run on: a batch system's share of a node, not the whole node.
int AvailableCores()
{
    // A cpu_set_t has a fixed size, and the call fails on a machine whose mask needs more; the
    // count below then comes from the thread library.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The pointers lead into read, which must outlive the list and keep its vectors unchanged. Seasons
// and levels keep the order in which they were read, so equal input gives each level the same
// position in a run and in a merge.
std::vector<const LevelData*> LevelsOf(const SeasonsRead& read)
{
    std::vector<const LevelData*> levels;
    for (const SeasonLevels& season : read.Seasons)
        for (const ShippedLevel& level : season.Levels) levels.push_back(&level.Level);
    return levels;
}

// The page, levels.csv, one JSON line a level and the summary; 0, or 1 when
// something could not be used or measured, 2 when the page cannot be written.
int WritePage(ReportInput& input, const ReportOptions& options, const std::string& madeBy,
              const nlohmann::ordered_json& how, std::chrono::steady_clock::time_point start)
{
    input.MadeBy = madeBy;
    // Taken before the page is written, because the page receives this figure; the writing itself
    // is not counted.
    input.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string error;
    // Comes before the printing, so a page that cannot be written leaves no level lines or summary
    // on stdout.
    if (!WriteReport(options.out, input, error)) {
        std::cerr << "plorrix-sim report: " << error << "\n";
        return PlorrixCli::Usage;
    }
    for (const std::string& line : LevelLines(input)) std::cout << line << "\n";
    size_t levels = 0;
    for (const SeasonFigures& season : input.Seasons) levels += season.Levels.size();
    nlohmann::ordered_json summary{
        {"summary", true}, {"levels", levels}, {"problems", input.Problems.size()}, {"attempts", input.Attempts}};
    // Counts levels with at least one miss, not the misses: three levels with 0, 2 and 1 misses
    // make 2.
    size_t missing = 0;
    for (const SeasonFigures& season : input.Seasons)
        for (const LevelFigures& level : season.Levels) missing += level.Misses.empty() ? 0 : 1;
    summary.update(nlohmann::ordered_json{{"rules", input.Curve.Rules()},
                                          {"rulesHeld", input.Curve.RulesHeld()},
                                          {"levelsMissing", missing},
                                          {"journeyMisses", input.Curve.JourneyMisses}});
    // Without careful figures the key is left out, so a reader cannot mistake a default for a
    // measured value.
    if (input.Curve.CarefulMeasured) summary["spearman"] = input.Curve.Spearman;
    // The caller's own keys, such as jobs for a run or shards for a merge; a key already present
    // would be overwritten.
    summary.update(how);
    summary.update(nlohmann::ordered_json{{"seconds", input.Seconds},
                                          {"page", (std::filesystem::path(options.out) / "index.html").string()},
                                          {"csv", (std::filesystem::path(options.out) / "levels.csv").string()}});
    std::cout << summary.dump() << std::endl;
    // Only problems change the exit code. Levels that miss their targets and rules that do not
    // hold are findings, reported in the summary.
    return input.Problems.empty() ? PlorrixCli::Done : PlorrixCli::Failed;
}

int RunReport(const ReportOptions& options, const std::string& dataDir)
{
    const auto start = std::chrono::steady_clock::now();
    // Stays at its default when no --shard is given; ShardTasks gets it either way.
    Shard shard;
    if (!options.shard.empty()) {
        std::string error;
        const auto parsed = ParseShard(options.shard, error);
        if (!parsed) {
            std::cerr << "plorrix-sim report: --shard: " << error << "\n";
            return PlorrixCli::Usage;
        }
        shard = *parsed;
    }
    // Problems found while reading are printed but do not stop the run, which goes on with the
    // levels that could be read.
    const SeasonsRead read = ReadSeasons(ManifestPath(options, dataDir));
    for (const std::string& problem : read.Problems) std::cerr << "plorrix-sim report: " << problem << "\n";

    const std::vector<ReportBot> bots = ReportBots();
    const std::vector<const LevelData*> levels = LevelsOf(read);
    // The whole plan is made first and the shard's share picked from it afterwards. Task numbers
    // thus mean the same in every shard, and the merge can make the same plan from the settings
    // stored in the parts.
    const std::vector<ReportTask> tasks =
        PlanTasks(static_cast<int>(levels.size()), static_cast<int>(bots.size()), options.settings);
    const std::vector<int> mine = ShardTasks(static_cast<int>(tasks.size()), shard);

    // No more workers than tasks, and at least one. With 8 cores and no --jobs, 3 tasks give 3
    // workers and 100 tasks give 8; an empty share still gives 1.
    const int jobs =
        std::max(1, std::min(options.jobs > 0 ? options.jobs : AvailableCores(), static_cast<int>(mine.size())));

    std::error_code ec;
    // A folder that exists already is no error here.
    std::filesystem::create_directories(options.out, ec);
    if (ec) {
        std::cerr << "plorrix-sim report: " << options.out << ": " << ec.message() << "\n";
        return PlorrixCli::Usage;
    }
    // Has to run before the workers start, so that parts left in the folder by an earlier run are
    // not there beside the new ones.
    RemoveWorkerParts(options.out);
    const WorkerRun run =
        RunWorkers({dataDir, options.out, jobs, options.scene}, mine, tasks, levels, bots, options.settings);
    if (!run.Started) return PlorrixCli::Usage;
    std::vector<std::string> problems;
    // A failed worker does not discard the results of the others. It becomes a problem, which the
    // page or the part carries and which makes the exit code Failed.
    if (run.FailedWorkers)
        problems.push_back(std::to_string(run.FailedWorkers) + " worker processes failed; their figures are missing");

    if (options.shard.empty()) {
        ReportInput input = AssembleReport(read, bots, options.settings, tasks, run.Results);
        // Appended, since AssembleReport may have put problems of its own in the list.
        input.Problems.insert(input.Problems.end(), problems.begin(), problems.end());
        return WritePage(input, options, std::to_string(jobs) + " worker processes",
                         {{"jobs", jobs}, {"workersDone", {run.FirstDone, run.LastDone}}}, start);
    }

    // A shard writes its results, not a page: the merge makes that from every shard.
    ReportPart part{shard, options.settings, RunFingerprint(read.Seasons, bots), run.Results, problems};
    // By task number, so the part's content does not depend on the order in which the results came
    // in.
    std::sort(part.Results.begin(), part.Results.end(),
              [](const TaskResult& a, const TaskResult& b) { return a.Task < b.Task; });
    // A shard of 12 tasks with 10 results has 2 missing. They go into the part as a problem, so
    // the merge can pass the gap on to the page.
    const size_t missing = mine.size() - part.Results.size();
    if (missing)
        part.Problems.push_back(std::to_string(missing) + " of the shard's " + std::to_string(mine.size()) +
                                " tasks have no figures");
    const std::filesystem::path file = std::filesystem::path(options.out) / PartFileName(shard);
    std::string error;
    if (!Platform::WriteFileAtomically(file, WritePart(part), error)) {
        std::cerr << "plorrix-sim report: " << error << "\n";
        return PlorrixCli::Usage;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << nlohmann::ordered_json{{"summary", true},
                                        {"shard", shard.Index},
                                        {"of", shard.Count},
                                        {"tasks", mine.size()},
                                        {"problems", read.Problems.size() + part.Problems.size()},
                                        {"jobs", jobs},
                                        {"workersDone", {run.FirstDone, run.LastDone}},
                                        {"seconds", seconds},
                                        {"part", file.string()}}
                     .dump()
              << std::endl;
    // Problems from reading the seasons count for the summary and the exit code but are not stored
    // in the part; the merge reads the seasons again and meets them itself.
    return read.Problems.empty() && part.Problems.empty() ? PlorrixCli::Done : PlorrixCli::Failed;
}

// Stops at the first part that cannot be used and writes no page from the remaining ones. Problems
// recorded inside a readable part do not stop it; they are carried over to the page.
int RunMerge(const ReportOptions& options, const std::string& dataDir)
{
    const auto start = std::chrono::steady_clock::now();
    const auto fail = [](const std::string& why) {
        std::cerr << "plorrix-sim report --merge: " << why << "\n";
        return PlorrixCli::Failed;
    };
    std::vector<std::filesystem::path> files;
    for (const std::string& where : options.merge) {
        std::error_code ec;
        // A path that does not exist is no regular file either and falls through to the directory
        // listing, which reports the error.
        if (std::filesystem::is_regular_file(where, ec)) {
            files.emplace_back(where);
            continue;
        }
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(where, ec))
            if (entry.is_regular_file(ec) && IsPartFileName(entry.path().filename().string()))
                found.push_back(entry.path());
        // When the folder cannot be opened the iterator starts at its end and the loop does
        // nothing, so the error is tested only here, ahead of the check for an empty result.
        if (ec) return fail(where + ": " + ec.message());
        if (found.empty()) return fail(where + ": no report-shard-K-of-N.jsonl file here");
        // Directory order is unspecified. Sorting by name makes it repeatable, though as text:
        // shard 10 comes before shard 2.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<ReportPart> parts;
    std::vector<std::string> problems;
    for (const auto& file : files) {
        std::string error;
        // MaxPartBytes is 256 shifted left by 20 bits, or 268435456 bytes, for each file.
        const auto text = Platform::ReadTextFile(file, MaxPartBytes, error);
        if (!text) return fail(error);
        auto part = ParsePart(*text, error);
        if (!part) return fail(file.string() + ": " + error);
        // The prefix keeps the origin of a problem after joining: one from the second of four
        // shards starts with "shard 2/4: ".
        for (const std::string& problem : part->Problems)
            problems.push_back("shard " + std::to_string(part->Of.Index) + "/" + std::to_string(part->Of.Count) + ": " +
                               problem);
        parts.push_back(std::move(*part));
    }
    // There is a first part at this point: --merge takes at least one value, and each value has
    // either added a file or ended the merge.
    const ReportSettings settings = parts.front().Settings;

    // The boards and missions come from the levels here, which must be those the shards played.
    const SeasonsRead read = ReadSeasons(ManifestPath(options, dataDir));
    for (const std::string& problem : read.Problems) std::cerr << "plorrix-sim report: " << problem << "\n";
    const std::vector<ReportBot> bots = ReportBots();
    // Checked before the results are joined, since task numbers from another set of levels or bots
    // would attach figures to the wrong ones.
    if (RunFingerprint(read.Seasons, bots) != parts.front().Fingerprint)
        return fail("the parts were made from other levels or bots than " + ManifestPath(options, dataDir).string() +
                    " gives");
    // Must be called just as in RunReport, with the level count, the bot count and the parts'
    // settings, or the stored task numbers would no longer fit the plan.
    const std::vector<ReportTask> tasks =
        PlanTasks(static_cast<int>(LevelsOf(read).size()), static_cast<int>(bots.size()), settings);
    std::string error;
    const auto results = JoinParts(parts, tasks, error);
    if (!results) return fail(error);

    ReportInput input = AssembleReport(read, bots, settings, tasks, *results);
    input.Problems.insert(input.Problems.end(), problems.begin(), problems.end());
    return WritePage(input, options, std::to_string(parts.size()) + " shards merged", {{"shards", parts.size()}},
                     start);
}

} // namespace

SimCommand AddReportCommand(CLI::App& app)
{
    // The parser writes into this record after the function has returned, and the callback's copy
    // of the pointer keeps it alive.
    auto options = std::make_shared<ReportOptions>();
    auto* command = app.add_subcommand(
        "report", "Balance page (HTML, SVG and levels.csv) of every shipped level and of classic mode");
    command->add_option("--out", options->out, "Folder of the page, or of a shard's part (made when missing)")
        ->required();
    // The option pointers are kept so that --merge can exclude them below. Zero is accepted and
    // has the same effect as leaving the flag out.
    auto* jobs =
        command->add_option("--jobs", options->jobs, "Worker processes (default: every core this process may use)")
            ->check(CLI::NonNegativeNumber);
    auto* attempts = command->add_option("--attempts", options->settings.Attempts, "Attempts per level and bot")
                         ->check(CLI::PositiveNumber);
    auto* games = command->add_option("--classic-games", options->settings.ClassicGames, "Classic rounds per bot")
                      ->check(CLI::NonNegativeNumber);
    auto* seed = command->add_option("--seed", options->settings.Seed, "Base seed");
    command->add_option("--manifest", options->manifest, "Season manifest (default: <data>/levels/manifest.json)")
        ->check(PlorrixCli::InputFileCheck());
    auto* shard = command->add_option("--shard", options->shard,
                                      "Run part K of N of the work (K from 1) and write its results as "
                                      "report-shard-K-of-N.jsonl into --out instead of the page");
    auto* scene = command->add_flag("--scene", options->scene,
                                    "play the level rounds through the game's own scene on the headless engine "
                                    "instead of the rules engine (the same rounds, slower)");
    // Takes one or more paths. Flags that would shape a run are refused next to it, because the
    // parts already fix attempts, rounds and seed and nothing is played; --manifest and --out
    // still apply.
    command
        ->add_option("--merge", options->merge,
                     "Make the page from the part files of every shard, found in these folders (or given as files); "
                     "attempts, rounds and seed are the parts'")
        ->expected(1, -1)
        ->excludes(shard)
        ->excludes(jobs)
        ->excludes(attempts)
        ->excludes(games)
        ->excludes(seed)
        ->excludes(scene);
    return {command, [options](const std::string& dataDir) {
                return options->merge.empty() ? RunReport(*options, dataDir) : RunMerge(*options, dataDir);
            }};
}

} // namespace PlorrixSim
