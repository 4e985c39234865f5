/*
 * Splits the balance report into numbered tasks, runs them and puts their results together again.
 * PlanTasks fixes the list, ShardTasks picks a shard's numbers from it and RunTask plays one task.
 * WritePart and ParsePart carry a shard's results through a text file, JoinParts checks that the
 * files make up one run, and AssembleReport adds the results up for the page. A result names its
 * task by its position in the planned list alone, so the steps of a run must work from the same
 * plan.
 */
#include "Simulation/ReportWork.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

#include "Simulation/ClassicSimulation.h"
#include "Simulation/CurveRules.h"
#include "Simulation/JourneySimulation.h"
#include "Utils/Fingerprint.h"
#include "Utils/JsonParser.h"

namespace DrennGames::Simulation {

namespace {

constexpr const char* PartFormat = "plorrix-report-part";
// ParsePart accepts exactly this number. Raise it when the layout of a line changes, so that files
// of the other layout are refused and not misread.
constexpr int PartVersion = 1;

// The whole text must be the number: "", "3x", " 3" and "+3" give nothing, and so does a value too
// large for int.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A member that must be an integer within [low, high].
bool ReadInt(const Json::Reader& object, const char* name, long long low, long long high, long long& value)
{
    const auto member = object.find(name);
    if (member == object.end() || !member->is_number_integer()) return false;
    // Written even when the range test then fails, so a caller may use the value only after a true
    // return.
    value = member->get<long long>();
    return value >= low && value <= high;
}

Json::Writer SettingsJson(const ReportSettings& settings)
{
    return Json::Writer{
        {"attempts", settings.Attempts}, {"classicGames", settings.ClassicGames}, {"seed", settings.Seed}};
}

// A new setting that changes the figures belongs here, in SettingsJson and in ParsePart; otherwise
// parts played under different values would be joined.
bool SameSettings(const ReportSettings& a, const ReportSettings& b)
{
    return a.Attempts == b.Attempts && a.ClassicGames == b.ClassicGames && a.Seed == b.Seed;
}

std::string ShardText(const Shard& shard) { return std::to_string(shard.Index) + "/" + std::to_string(shard.Count); }

} // namespace

std::vector<ReportTask> PlanTasks(int levels, int bots, const ReportSettings& settings)
{
    std::vector<ReportTask> tasks;
    // Twelve rounds give blocks of 5, 5 and 2 for each bot; with no rounds asked for, no classic
    // task is made.
    for (int bot = 0; bot < bots; ++bot)
        for (int first = 0; first < settings.ClassicGames; first += RoundsPerTask)
            tasks.push_back({-1, bot, first, std::min(RoundsPerTask, settings.ClassicGames - first)});
    // Whole blocks first; each level and bot's last block comes at the end in
    // small pieces, so the workers run out of work nearly together.
    const int tail = settings.Attempts <= AttemptsPerTask
                         ? settings.Attempts
                         : settings.Attempts - (settings.Attempts - 1) / AttemptsPerTask * AttemptsPerTask;
    // For 200 attempts the tail is 200 - 199 / 25 * 25 = 25 and 175 stay whole; for 60 it is 10
    // and 50. Subtracting 1 before the division keeps an exact multiple from leaving an empty
    // tail. Up to 25 attempts are all tail, so the next loop adds nothing.
    const int whole = settings.Attempts - tail;
    for (int level = 0; level < levels; ++level)
        for (int bot = 0; bot < bots; ++bot)
            for (int first = 0; first < whole; first += AttemptsPerTask)
                tasks.push_back({level, bot, first, AttemptsPerTask});
    // A tail of 25 becomes five tasks of 5, so 200 attempts make 7 whole and 5 small tasks per
    // level and bot. The minimum shortens the last piece: 28 attempts leave a tail of 3, one task
    // of 3.
    for (int level = 0; level < levels; ++level)
        for (int bot = 0; bot < bots; ++bot)
            for (int first = whole; first < settings.Attempts; first += AttemptsPerLastTask)
                tasks.push_back({level, bot, first, std::min(AttemptsPerLastTask, settings.Attempts - first)});
    return tasks;
}

std::optional<Shard> ParseShard(std::string_view text, std::string& error)
{
    const size_t slash = text.find('/');
    // Without the npos test a text with no slash would pass: both substr calls would return the
    // whole text, and "4" would be read as shard 4 of 4.
    const auto index = slash == std::string_view::npos ? std::nullopt : ParseInt(text.substr(0, slash));
    const auto count = slash == std::string_view::npos ? std::nullopt : ParseInt(text.substr(slash + 1));
    // A second slash ends up in the count's text and fails there, so "1/2/3" is refused like "0/4"
    // and "5/4".
    if (!index || !count || *count < 1 || *index < 1 || *index > *count) {
        error = "a shard is K/N with 1 <= K <= N, not \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    return Shard{*index, *count};
}

std::vector<int> ShardTasks(int tasks, const Shard& shard)
{
    std::vector<int> mine;
    // K counts from 1 and tasks from 0: shard 2 of 3 over 8 tasks gets 1, 4 and 7. With more
    // shards than tasks some lists are empty, which is still a valid shard.
    for (int t = shard.Index - 1; t < tasks; t += shard.Count) mine.push_back(t);
    return mine;
}

// The task number is only copied into the result, so the caller must pass the position of `what`
// in the plan. The levels must be in the flat order over the seasons that AssembleReport uses. An
// index outside the bots or levels throws from at().
TaskResult RunTask(int task, const ReportTask& what, const std::vector<const LevelData*>& levels,
                   const std::vector<ReportBot>& bots, const ReportSettings& settings, const JourneySimulation& journey,
                   const ClassicSimulation& classic)
{
    TaskResult result;
    result.Task = task;
    const ClassicBot::Kind kind = bots.at(static_cast<size_t>(what.Bot)).Kind;
    if (what.IsClassic()) {
        // g counts rounds over the whole run, not within the block, so the split does not change a
        // round's seed. With seed 1, the block from round 10 plays seeds 11 to 15, and each bot
        // meets the same ones.
        for (int g = what.First; g < what.First + what.Count; ++g)
            result.Games.push_back(classic.PlayGame(settings.Seed + static_cast<uint64_t>(g), kind));
    } else {
        result.Figures = MeasureLevel(journey, *levels.at(static_cast<size_t>(what.Level)), kind, what.Count,
                                      settings.Seed, what.First);
    }
    return result;
}

std::string ResultLine(const TaskResult& result)
{
    Json::Writer line{{"task", result.Task}};
    // Empty Games marks a level result. This holds because PlanTasks makes no classic task without
    // rounds.
    if (result.Games.empty()) {
        line["attempts"] = result.Figures.Attempts;
        line["cleared"] = result.Figures.Cleared;
        line["moves"] = result.Figures.Moves;
        line["clearedMoves"] = result.Figures.ClearedMoves;
    } else {
        Json::Writer games = Json::Writer::array();
        for (const GameReport& game : result.Games) {
            Json::Writer tiers = Json::Writer::array();
            for (const auto& [tier, count] : game.Tiers) tiers.push_back({static_cast<int>(tier), count});
            // A round is stored by position, without names; ParseResultLine reads the fields back
            // in this same order, so both must change together.
            games.push_back({game.Seed, game.Score, game.Moves, game.Waves, game.MaxCombo, tiers});
        }
        line["games"] = std::move(games);
    }
    // Dumped without indentation, the object stays on one line, which ParsePart relies on when it
    // splits the file at line ends.
    return line.dump();
}

// Checks the form and ranges of one result. Whether the task belongs to the shard and has the
// right number of plays is left to JoinParts, which knows the plan.
std::optional<TaskResult> ParseResultLine(std::string_view line, std::string& error)
{
    const auto document = JsonParser::Parse(line, JsonParser::ToolInput, error);
    if (!document) return std::nullopt;
    const auto fail = [&error](const char* why) -> std::optional<TaskResult> {
        error = why;
        return std::nullopt;
    };
    if (!document->is_object()) return fail("a result is not a JSON object");
    constexpr long long Most = 1ll << 40;
    long long task = 0;
    if (!ReadInt(*document, "task", 0, 1 << 30, task)) return fail("a result without a task number");
    TaskResult result;
    result.Task = static_cast<int>(task);
    const auto games = document->find("games");
    if (games == document->end()) {
        long long attempts = 0, cleared = 0, moves = 0, clearedMoves = 0;
        // The order matters: attempts is the upper limit for cleared and moves the one for
        // clearedMoves, so each limit is read before it is used. Five attempts with six cleared
        // are refused.
        if (!ReadInt(*document, "attempts", 0, 1 << 30, attempts) ||
            !ReadInt(*document, "cleared", 0, attempts, cleared) || !ReadInt(*document, "moves", 0, Most, moves) ||
            !ReadInt(*document, "clearedMoves", 0, moves, clearedMoves))
            return fail("a level result needs attempts, cleared, moves and clearedMoves, each in range");
        result.Figures = {static_cast<int>(attempts), static_cast<int>(cleared), moves, clearedMoves};
        return result;
    }
    // An empty list is refused because a result without rounds would count as a level result from
    // here on.
    if (!games->is_array() || games->empty()) return fail("\"games\" must be a list of rounds");
    for (const auto& game : *games) {
        // The seed must be an unsigned number, as it may use all 64 bits and would not fit the
        // signed reads used for the counts.
        if (!game.is_array() || game.size() != 6 || !game[0].is_number_unsigned() || !game[5].is_array())
            return fail("a classic round is [seed, score, moves, waves, maxCombo, tiers]");
        GameReport report;
        report.Seed = game[0].get<uint64_t>();
        // In the order of array places 1 to 4, so fields[i] belongs to game[i + 1].
        int* fields[] = {&report.Score, &report.Moves, &report.Waves, &report.MaxCombo};
        for (size_t i = 0; i < 4; ++i) {
            // The type is tested before get, and the range on a long long before the value is
            // narrowed to int.
            if (!game[i + 1].is_number_integer() || game[i + 1].get<long long>() < 0 ||
                game[i + 1].get<long long>() > (1 << 30))
                return fail("a classic round's score, moves, waves and combo are counts");
            *fields[i] = game[i + 1].get<int>();
        }
        for (const auto& tier : game[5]) {
            if (!tier.is_array() || tier.size() != 2 || !tier[0].is_number_integer() || !tier[1].is_number_integer() ||
                tier[0].get<long long>() < 0 || tier[0].get<long long>() > 64 || tier[1].get<long long>() < 0 ||
                tier[1].get<long long>() > (1 << 30))
                return fail("a classic round's tiers are [tier, waves] pairs");
            report.Tiers[static_cast<Defines::ShapeSpawnDifficulty>(tier[0].get<int>())] = tier[1].get<int>();
        }
        result.Games.push_back(std::move(report));
    }
    return result;
}

// The full content of a level goes in, so an edit under an unchanged name counts as well. The
// settings are not part of it; they stand in the part's header and are compared by SameSettings.
std::string RunFingerprint(const std::vector<SeasonLevels>& seasons, const std::vector<ReportBot>& bots)
{
    Fingerprint print;
    for (const ReportBot& bot : bots) print.Add(bot.Name);
    for (const SeasonLevels& season : seasons) {
        print.Add(std::to_string(season.Season));
        for (const ShippedLevel& level : season.Levels) {
            print.Add(level.Name);
            print.Add(level.Level.ToJson());
        }
    }
    return print.Hex();
}

std::string PartFileName(const Shard& shard)
{
    return "report-shard-" + std::to_string(shard.Index) + "-of-" + std::to_string(shard.Count) + ".jsonl";
}

// A loose test for picking files out of a folder. Which shard a file holds comes from its header,
// not from its name.
bool IsPartFileName(const std::string& name) { return name.starts_with("report-shard-") && name.ends_with(".jsonl"); }

std::string WritePart(const ReportPart& part)
{
    Json::Writer header{{"format", PartFormat},
                        {"version", PartVersion},
                        {"shard", part.Of.Index},
                        {"of", part.Of.Count},
                        {"settings", SettingsJson(part.Settings)},
                        {"levels", part.Fingerprint}};
    // Every line ends in a line feed, the last one too; ParsePart takes a missing one as the sign
    // of a file cut short.
    std::string text = header.dump() + "\n";
    for (const TaskResult& result : part.Results) text += ResultLine(result) + "\n";
    // The count lets ParsePart notice lost lines between header and end. Problems travel here
    // because they are known once the shard's work is over.
    text += Json::Writer{{"end", true}, {"results", part.Results.size()}, {"problems", part.Problems}}.dump() + "\n";
    return text;
}

// Checks header and end line before it reads a result, so a foreign or shortened file is named as
// such and not by some odd line in it. The lines are views into `text`, which has to outlive the
// call.
std::optional<ReportPart> ParsePart(std::string_view text, std::string& error)
{
    const auto fail = [&error](std::string why) -> std::optional<ReportPart> {
        error = std::move(why);
        return std::nullopt;
    };
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return fail("the file is cut short (its last line is not whole)");
        // Blank lines are dropped, so they count neither as results nor in the line numbers of the
        // error texts.
        if (end > 0) lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // Header and end line alone are enough: a shard may hold no results.
    if (lines.size() < 2) return fail("not a part of a report (no header and end line)");
    std::string why;
    const auto header = JsonParser::Parse(lines.front(), JsonParser::ToolInput, why);
    const auto IsFormat = [](const Json::Reader& object) {
        const auto format = object.find("format");
        return format != object.end() && format->is_string() && format->get<std::string>() == PartFormat;
    };
    if (!header || !header->is_object() || !IsFormat(*header))
        return fail("not a part of a report (its first line is not the header)");
    long long version = 0, index = 0, count = 0, attempts = 0, games = 0;
    // Low and high are the same number, which makes the range test a test for equality.
    if (!ReadInt(*header, "version", PartVersion, PartVersion, version))
        return fail("a part of another version of the report");
    // "of" is read first because it is the upper limit for "shard".
    if (!ReadInt(*header, "of", 1, 1 << 20, count) || !ReadInt(*header, "shard", 1, count, index))
        return fail("the header's shard is not K of N");
    const auto settings = header->find("settings");
    // The seed is checked apart from ReadInt, whose signed value could not hold the upper half of
    // the 64-bit range.
    if (settings == header->end() || !settings->is_object() || !ReadInt(*settings, "attempts", 1, 1 << 24, attempts) ||
        !ReadInt(*settings, "classicGames", 0, 1 << 24, games) || !settings->contains("seed") ||
        !(*settings)["seed"].is_number_unsigned())
        return fail("the header's settings are not attempts, classicGames and seed");
    const auto fingerprint = header->find("levels");
    if (fingerprint == header->end() || !fingerprint->is_string()) return fail("the header does not name its levels");
    ReportPart part;
    part.Of = {static_cast<int>(index), static_cast<int>(count)};
    part.Settings = {static_cast<int>(attempts), static_cast<int>(games), (*settings)["seed"].get<uint64_t>()};
    part.Fingerprint = fingerprint->get<std::string>();

    const auto end = JsonParser::Parse(lines.back(), JsonParser::ToolInput, why);
    long long results = 0;
    if (!end || !end->is_object() || !end->contains("end") ||
        !ReadInt(*end, "results", 0, static_cast<long long>(lines.size()), results))
        return fail("the file is cut short (no end line)");
    // Two lines are not results, the header and the end line: a file of 6 lines must count 4.
    if (results != static_cast<long long>(lines.size()) - 2)
        return fail("the end line counts " + std::to_string(results) + " results, the file holds " +
                    std::to_string(lines.size() - 2));
    if (const auto problems = end->find("problems"); problems != end->end()) {
        if (!problems->is_array()) return fail("the end line's problems are not a list");
        for (const auto& problem : *problems) {
            if (!problem.is_string()) return fail("the end line's problems are not texts");
            part.Problems.push_back(problem.get<std::string>());
        }
    }
    // Skips the first and last line. Index 1 is the second line, hence i + 1 in the error text.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        auto result = ParseResultLine(lines[i], why);
        if (!result) return fail("line " + std::to_string(i + 1) + ": " + why);
        part.Results.push_back(std::move(*result));
    }
    return part;
}

// Checks in three steps: the parts are of one run, no shard is missing, and each result is a task
// of its shard with the right number of plays. `tasks` must be the plan made from the parts' own
// settings, since it is not compared with them here.
std::optional<std::vector<TaskResult>> JoinParts(const std::vector<ReportPart>& parts,
                                                 const std::vector<ReportTask>& tasks, std::string& error)
{
    if (parts.empty()) {
        error = "no parts to merge";
        return std::nullopt;
    }
    const ReportPart& first = parts.front();
    // Sorted by shard number, so the joined list does not depend on the order in which the parts
    // are given. The pointers lead into `parts`, which stays unchanged during the call.
    std::map<int, const ReportPart*> byShard;
    for (const ReportPart& part : parts) {
        // Comparing with the first part is enough, as parts that equal it also equal one another.
        if (part.Of.Count != first.Of.Count) {
            error = "shard " + ShardText(part.Of) + " and shard " + ShardText(first.Of) + " split the work differently";
            return std::nullopt;
        }
        if (!SameSettings(part.Settings, first.Settings) || part.Fingerprint != first.Fingerprint) {
            error = "shard " + ShardText(part.Of) + " and shard " + ShardText(first.Of) +
                    " are parts of different runs (other levels, bots, attempts, rounds or seed)";
            return std::nullopt;
        }
        if (!byShard.emplace(part.Of.Index, &part).second) {
            error = "shard " + ShardText(part.Of) + " is given twice";
            return std::nullopt;
        }
    }
    std::string missing;
    // With shards 1 and 3 of 4 at hand the text becomes "2, 4", so the error names every gap at
    // once.
    for (int k = 1; k <= first.Of.Count; ++k)
        if (!byShard.contains(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
    if (!missing.empty()) {
        error = "shards " + missing + " of " + std::to_string(first.Of.Count) + " are missing";
        return std::nullopt;
    }
    std::vector<TaskResult> all;
    for (const auto& [index, part] : byShard) {
        const std::vector<int> mine = ShardTasks(static_cast<int>(tasks.size()), part->Of);
        const std::set<int> wanted(mine.begin(), mine.end());
        std::set<int> seen;
        for (const TaskResult& result : part->Results) {
            // Passing this test also proves the number lies within the plan, which the unchecked
            // index into `tasks` below needs. A failed insert means the shard holds the task
            // twice.
            if (!wanted.contains(result.Task) || !seen.insert(result.Task).second) {
                error = "shard " + ShardText(part->Of) + " holds task " + std::to_string(result.Task) +
                        ", which is not one of its own or is there twice";
                return std::nullopt;
            }
            const ReportTask& task = tasks[static_cast<size_t>(result.Task)];
            // A level result handed in for a classic task has no rounds and counts as 0 plays, so
            // it fails the comparison with the task's count.
            const int played = task.IsClassic() ? static_cast<int>(result.Games.size()) : result.Figures.Attempts;
            if (played != task.Count || (!task.IsClassic() && !result.Games.empty())) {
                error = "shard " + ShardText(part->Of) + ": task " + std::to_string(result.Task) + " holds " +
                        std::to_string(played) + " plays where the run asks for " + std::to_string(task.Count);
                return std::nullopt;
            }
        }
        // Tasks a failed worker left undone are named among the shard's problems, not refused here.
        all.insert(all.end(), part->Results.begin(), part->Results.end());
    }
    return all;
}

// Builds the empty page first, one slot per level and bot, then adds the results to it and judges
// the curve last. Results may come in any order, but a task may come once only: a second result
// would be added again, and `done` would not show it.
ReportInput AssembleReport(const SeasonsRead& read, const std::vector<ReportBot>& bots, const ReportSettings& settings,
                           const std::vector<ReportTask>& tasks, const std::vector<TaskResult>& results)
{
    ReportInput input;
    input.Bots = bots;
    input.Problems = read.Problems;
    input.Attempts = settings.Attempts;
    std::vector<LevelFigures*> flat;
    for (const SeasonLevels& season : read.Seasons) {
        SeasonFigures figures{season.Season, {}};
        for (const ShippedLevel& level : season.Levels)
            figures.Levels.push_back({level.Name, level.Level, std::vector<BotFigures>(bots.size()), {}, {}});
        input.Seasons.push_back(std::move(figures));
    }
    // Gives the levels of all seasons one running index, the one ReportTask::Level uses: after a
    // season of 10 levels, index 12 is the third level of the next. Pointers are taken once the
    // vectors are filled, because a vector that grows later would leave them dangling.
    for (SeasonFigures& season : input.Seasons)
        for (LevelFigures& level : season.Levels) flat.push_back(&level);
    // Every bot gets its entry, even without rounds, so that a task's bot index fits this list.
    for (const ReportBot& bot : bots) input.Classic.push_back({bot.Name, {}});

    int missing = 0;
    std::vector<bool> done(tasks.size(), false);
    for (const TaskResult& result : results) {
        if (result.Task < 0 || result.Task >= static_cast<int>(tasks.size())) continue;
        done[static_cast<size_t>(result.Task)] = true;
        const ReportTask& task = tasks[static_cast<size_t>(result.Task)];
        const auto bot = static_cast<size_t>(task.Bot);
        if (task.IsClassic()) {
            auto& games = input.Classic[bot].Games;
            games.insert(games.end(), result.Games.begin(), result.Games.end());
        } else {
            Merge(flat[static_cast<size_t>(task.Level)]->Bots[bot], result.Figures);
        }
    }
    for (const bool d : done) missing += d ? 0 : 1;
    if (missing)
        input.Problems.push_back(std::to_string(missing) + " of " + std::to_string(tasks.size()) +
                                 " tasks have no figures (a worker failed); the figures they would add are missing");
    // Seeds differ within one bot's rounds, so sorting by them gives one fixed order however the
    // tasks were shared out.
    for (ClassicFigures& bot : input.Classic)
        std::sort(bot.Games.begin(), bot.Games.end(),
                  [](const GameReport& a, const GameReport& b) { return a.Seed < b.Seed; });
    // Runs after the sums are complete, since it judges the levels by their final figures.
    input.Curve = JudgeCurve(input.Seasons, bots);
    return input;
}

} // namespace DrennGames::Simulation
