#pragma once
// ReportWork: the balance report's work as tasks that any worker, process or
// machine can take in any order, and the results they hand back.
//   PlanTasks: classic rounds first (the longest tasks, so no worker starts
//     one last), then every level for every bot in blocks of attempts, the
//     last block of each in small pieces at the very end. The
//     list depends only on the level count, the bots and the settings, so
//     shard K of N names the same tasks on every machine.
//   ShardTasks: the tasks of shard K of N: every N-th one from the K-th, so
//     each shard gets its share of long and short tasks.
//   Result lines and part files: a finished task is one JSON line; a shard's
//     part file is a header naming the run, its result lines and an end line,
//     so a file cut short or made from other levels is refused, not merged.
//   AssembleReport: the page's figures from results in any order. Figures
//     are sums, so one whole run, any number of workers and any split into
//     shards give the same page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Simulation/BalanceReport.h"
#include "Simulation/LevelBalance.h"
#include "Simulation/ReportFigures.h"

namespace DrennGames::Simulation {

class JourneySimulation;
class ClassicSimulation;

struct ReportSettings {
    int Attempts = 200;     // per level and bot
    int ClassicGames = 200; // classic rounds per bot
    uint64_t Seed = 1;
};

struct ReportTask {
    int Level = -1; // index into the levels in manifest order; -1 for classic rounds
    int Bot = 0;    // index into the bots
    int First = 0;  // first attempt (or round) of the block
    int Count = 0;
    bool IsClassic() const { return Level < 0; }
};

// Attempts per level task and rounds per classic task: small enough that the
// last task to finish ends soon after the others, big enough to cost nothing
// to hand out.
inline constexpr int AttemptsPerTask = 25;
inline constexpr int AttemptsPerLastTask = 5;
inline constexpr int RoundsPerTask = 5;

std::vector<ReportTask> PlanTasks(int levels, int bots, const ReportSettings& settings);

struct Shard {
    int Index = 1; // K, from 1
    int Count = 1; // N
};
// "K/N" with 1 <= K <= N; nothing and `error` set otherwise.
std::optional<Shard> ParseShard(std::string_view text, std::string& error);
std::vector<int> ShardTasks(int tasks, const Shard& shard);

struct TaskResult {
    int Task = -1;
    BotFigures Figures;            // a level task
    std::vector<GameReport> Games; // a classic task
};

TaskResult RunTask(int task, const ReportTask& what, const std::vector<const LevelData*>& levels,
                   const std::vector<ReportBot>& bots, const ReportSettings& settings, const JourneySimulation& journey,
                   const ClassicSimulation& classic);

std::string ResultLine(const TaskResult& result);
std::optional<TaskResult> ParseResultLine(std::string_view line, std::string& error);

// What a run measures, as a short text: every level's name and content and
// the bots' names. Parts of one run carry the same.
std::string RunFingerprint(const std::vector<SeasonLevels>& seasons, const std::vector<ReportBot>& bots);

struct ReportPart {
    Shard Of;
    ReportSettings Settings;
    std::string Fingerprint;
    std::vector<TaskResult> Results;
    std::vector<std::string> Problems; // what went wrong in the shard (a worker that failed)
};

// Name of shard K of N's file in its folder: "report-shard-K-of-N.jsonl".
std::string PartFileName(const Shard& shard);
bool IsPartFileName(const std::string& name);

std::string WritePart(const ReportPart& part);
std::optional<ReportPart> ParsePart(std::string_view text, std::string& error);

// Parts of one run, each shard once, each result one of its shard's tasks
// with the attempts or rounds that task asks for: the results of all in one
// list; nothing and `error` naming the fault otherwise.
std::optional<std::vector<TaskResult>> JoinParts(const std::vector<ReportPart>& parts,
                                                 const std::vector<ReportTask>& tasks, std::string& error);

// The page's figures: `read`'s levels with the results added up per level
// and bot, classic rounds per bot in seed order, the curve judged.
ReportInput AssembleReport(const SeasonsRead& read, const std::vector<ReportBot>& bots, const ReportSettings& settings,
                           const std::vector<ReportTask>& tasks, const std::vector<TaskResult>& results);

} // namespace DrennGames::Simulation
