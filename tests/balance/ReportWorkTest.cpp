/*
 * Checks the balance report stage by stage with made-up figures instead of played games. A plan
 * cuts attempts and classic rounds into numbered tasks, shards share out the numbers, results
 * travel as text lines and part files, and joining and assembling turn them into figures per level
 * and bot. The curve tests judge such figures against targets, and the CSV test prints them. The
 * task number, an index into the planned list, ties the stages together, so results mean nothing
 * without their plan. JudgeCurve must run before targets or misses are read, as it writes them
 * into the seasons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "Simulation/BalanceReport.h"
#include "Simulation/CurveRules.h"
#include "Simulation/ReportWork.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;

namespace {

LevelData Level(int season, int number)
{
    LevelData level;
    level.SeasonNumber = season;
    level.LevelNumber = number;
    level.RowCount = 8;
    level.ColumnCount = 8;
    return level;
}

BotFigures Figures(int attempts, int cleared, long long moves = 0, long long clearedMoves = 0)
{
    return BotFigures{attempts, cleared, moves, clearedMoves};
}

SeasonsRead TwoSeasons()
{
    SeasonsRead read;
    read.ManifestRead = true;
    read.Seasons.push_back(
        {1, {{"Season1/Season1_Level1.txt", Level(1, 1)}, {"Season1/Season1_Level2.txt", Level(1, 2)}}});
    read.Seasons.push_back({2, {{"Season2/Season2_Level1.txt", Level(2, 1)}}});
    return read;
}

// A plausible result for every task of `tasks`: figures that depend on the task only.
std::vector<TaskResult> ResultsFor(const std::vector<ReportTask>& tasks)
{
    std::vector<TaskResult> results;
    for (int t = 0; t < static_cast<int>(tasks.size()); ++t) {
        const ReportTask& task = tasks[static_cast<size_t>(t)];
        TaskResult result;
        result.Task = t;
        // A round's figures come from its own number g and the bot, not from the task index, so a
        // round looks the same whichever task it was cut into.
        if (task.IsClassic()) {
            for (int g = task.First; g < task.First + task.Count; ++g)
                result.Games.push_back(GameReport{static_cast<uint64_t>(100 + g),
                                                  10 * g + task.Bot,
                                                  g + 3,
                                                  g + 1,
                                                  g % 4,
                                                  {{Defines::ShapeSpawnDifficulty::Normal, g + 1}}});
        } else {
            // The remainder by Count + 1 keeps cleared within 0 to Count, and 5 moves per clear
            // stay below 7 per attempt, so cleared moves can't exceed all moves. With Count 25,
            // First 0 and Level 1, cleared is 50 % 26 = 24, moves are 175 and cleared moves 120.
            const int cleared = (task.Count * (task.Level + 1 + task.First)) % (task.Count + 1);
            result.Figures = Figures(task.Count, cleared, 7ll * task.Count + task.First, 5ll * cleared);
        }
        results.push_back(result);
    }
    return results;
}

} // namespace

// The expected bounds are 95 % Wilson score intervals, with z of about 1.96. At 0 of 10 the upper
// bound is z squared over 10 plus z squared, 3.8415 / 13.8415 = 0.27754, and 10 of 10 mirrors it
// with a lower bound of 1 - 0.27754.
TEST(ReportWilson, IntervalsOfKnownRates)
{
    struct Case {
        int cleared, attempts;
        double low, high;
    };
    const Case cases[] = {
        {0, 10, 0.0, 0.277540},         {10, 10, 0.722460, 1.0}, {50, 100, 0.403830, 0.596170},
        {180, 200, 0.850593, 0.934330}, {1, 1, 0.206543, 1.0},
    };
    for (const Case& c : cases) {
        const RateInterval interval = WilsonInterval(c.cleared, c.attempts);
        EXPECT_NEAR(interval.Low, c.low, 1e-6) << c.cleared << " of " << c.attempts;
        EXPECT_NEAR(interval.High, c.high, 1e-6) << c.cleared << " of " << c.attempts;
    }
    // Nothing measured says nothing.
    EXPECT_EQ(WilsonInterval(0, 0).Low, 0.0);
    EXPECT_EQ(WilsonInterval(0, 0).High, 1.0);
}

TEST(ReportShards, ParseAcceptsOnlyKOfN)
{
    std::string error;
    ASSERT_TRUE(ParseShard("1/3", error));
    EXPECT_EQ(ParseShard("3/3", error)->Index, 3);
    EXPECT_EQ(ParseShard("3/3", error)->Count, 3);
    for (const char* bad : {"0/3", "4/3", "1/0", "a/3", "1/", "/3", "1/3x", "", "-1/3", "2", "1//3"}) {
        EXPECT_FALSE(ParseShard(bad, error)) << bad;
        EXPECT_NE(error.find("K/N"), std::string::npos) << bad;
    }
}

// Shard sizes may differ by one task at most: 101 tasks over 7 shards give sizes of 14 and 15.
// With 150 shards and 7 tasks many shards are empty, which is allowed.
TEST(ReportShards, EveryTaskFallsInExactlyOneShard)
{
    for (const int tasks : {0, 1, 7, 101})
        for (const int count : {1, 2, 3, 7, 150}) {
            std::vector<int> seen(static_cast<size_t>(tasks), 0);
            size_t most = 0, least = SIZE_MAX;
            for (int k = 1; k <= count; ++k) {
                const std::vector<int> mine = ShardTasks(tasks, {k, count});
                most = std::max(most, mine.size());
                least = std::min(least, mine.size());
                for (const int t : mine) ++seen[static_cast<size_t>(t)];
            }
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }))
                << tasks << " tasks, " << count << " shards";
            EXPECT_LE(most - least, 1u) << tasks << " tasks, " << count << " shards";
        }
}

TEST(ReportPlan, CoversEveryAttemptAndRoundOnceClassicFirst)
{
    // Both counts run just past whole tasks, by 3 attempts and by 1 round, so the plan has to
    // place a remainder.
    const ReportSettings settings{AttemptsPerTask * 2 + 3, RoundsPerTask + 1, 9};
    const std::vector<ReportTask> tasks = PlanTasks(3, 2, settings);
    std::map<std::pair<int, int>, std::set<int>> attempts; // (level, bot) -> attempts
    bool levelSeen = false;
    for (const ReportTask& task : tasks) {
        EXPECT_GT(task.Count, 0);
        if (task.IsClassic()) {
            EXPECT_FALSE(levelSeen) << "classic rounds come first";
        }
        levelSeen = levelSeen || !task.IsClassic();
        for (int a = task.First; a < task.First + task.Count; ++a)
            EXPECT_TRUE(attempts[std::make_pair(task.Level, task.Bot)].insert(a).second) << "attempt " << a << " twice";
    }
    // One entry for each pair of 3 levels and 2 bots, plus one classic entry for each bot. Classic
    // tasks carry a negative level, which is how the loop below picks the wanted count.
    ASSERT_EQ(attempts.size(), 3u * 2 + 2);
    for (const auto& [key, done] : attempts) {
        const int want = key.first < 0 ? settings.ClassicGames : settings.Attempts;
        EXPECT_EQ(static_cast<int>(done.size()), want);
        // Distinct numbers from 0 up, as many as wanted and ending at want - 1, leave no gap. The
        // size alone would let a skipped attempt pass if the numbering ran on past the end.
        EXPECT_EQ(*done.rbegin(), want - 1);
    }
    // The queue ends in small pieces, so no worker is left with a long task at the end.
    for (size_t t = tasks.size() - 3 * 2; t < tasks.size(); ++t) EXPECT_LE(tasks[t].Count, AttemptsPerLastTask);
    // No classic rounds asked, none planned.
    const std::vector<ReportTask> levelsOnly = PlanTasks(1, 1, {5, 0, 1});
    EXPECT_TRUE(std::none_of(levelsOnly.begin(), levelsOnly.end(), [](const ReportTask& t) { return t.IsClassic(); }));
}

TEST(ReportResults, LinesReadBackAsWritten)
{
    TaskResult level;
    level.Task = 12;
    level.Figures = Figures(25, 9, 1234, 400);
    std::string error;
    const auto read = ParseResultLine(ResultLine(level), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Task, 12);
    EXPECT_EQ(read->Figures.Attempts, 25);
    EXPECT_EQ(read->Figures.Cleared, 9);
    EXPECT_EQ(read->Figures.Moves, 1234);
    EXPECT_EQ(read->Figures.ClearedMoves, 400);

    TaskResult classic;
    classic.Task = 0;
    // The first figure is the largest unsigned 64-bit value, which neither a signed 64-bit integer
    // nor a double holds exactly, so a parser going through either would fail the comparison
    // below.
    classic.Games.push_back(
        GameReport{18446744073709551615ull,
                   3100,
                   120,
                   40,
                   5,
                   {{Defines::ShapeSpawnDifficulty::Starter, 3}, {Defines::ShapeSpawnDifficulty::Hell, 37}}});
    const auto games = ParseResultLine(ResultLine(classic), error);
    ASSERT_TRUE(games) << error;
    ASSERT_EQ(games->Games.size(), 1u);
    EXPECT_EQ(games->Games[0].ToJson(), classic.Games[0].ToJson());
}

TEST(ReportResults, RefusesLinesThatAreNotResults)
{
    // The lines fail, in order, as: not an object, no task, a negative task, more clears than
    // attempts, negative moves, more cleared moves than moves, a number given as text, a classic
    // result without games, a game lacking its sixth entry, a difficulty without its count, a
    // negative first figure, and JSON that stops halfway.
    const char* bad[] = {
        "[1,2]",
        "{\"attempts\":3,\"cleared\":1,\"moves\":4,\"clearedMoves\":1}",
        "{\"task\":-1,\"attempts\":3,\"cleared\":1,\"moves\":4,\"clearedMoves\":1}",
        "{\"task\":1,\"attempts\":3,\"cleared\":4,\"moves\":4,\"clearedMoves\":1}",
        "{\"task\":1,\"attempts\":3,\"cleared\":1,\"moves\":-4,\"clearedMoves\":0}",
        "{\"task\":1,\"attempts\":3,\"cleared\":1,\"moves\":4,\"clearedMoves\":5}",
        "{\"task\":1,\"attempts\":\"3\",\"cleared\":1,\"moves\":4,\"clearedMoves\":1}",
        "{\"task\":1,\"games\":[]}",
        "{\"task\":1,\"games\":[[1,2,3,4,5]]}",
        "{\"task\":1,\"games\":[[1,2,3,4,5,[[2]]]]}",
        "{\"task\":1,\"games\":[[-1,2,3,4,5,[]]]}",
        "{\"task\":1,\"attempts\":3,",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(ParseResultLine(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ReportParts, APartReadsBackAndACutOneIsRefused)
{
    const std::vector<ReportTask> tasks = PlanTasks(3, 2, {30, 6, 4});
    const Shard shard{2, 3};
    ReportPart part{shard, {30, 6, 4}, "00ff00ff00ff00ff", {}, {"1 worker processes failed"}};
    const std::vector<TaskResult> all = ResultsFor(tasks);
    for (const int t : ShardTasks(static_cast<int>(tasks.size()), shard))
        part.Results.push_back(all[static_cast<size_t>(t)]);
    const std::string text = WritePart(part);

    std::string error;
    const auto read = ParsePart(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Of.Index, 2);
    EXPECT_EQ(read->Of.Count, 3);
    EXPECT_EQ(read->Settings.Attempts, 30);
    EXPECT_EQ(read->Settings.Seed, 4u);
    EXPECT_EQ(read->Fingerprint, part.Fingerprint);
    EXPECT_EQ(read->Problems, part.Problems);
    // Writing the parsed part again and comparing the text covers the results as well, which the
    // checks above leave out.
    EXPECT_EQ(WritePart(*read), text);

    // The text ends in a newline, so the search starts one character before it and finds the break
    // ahead of the end line. Starting at size() - 1 would find the final newline and put lastLine
    // at the end of the text.
    const size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    const size_t secondLine = text.find('\n') + 1;
    struct Case {
        std::string text;
        const char* says;
    };
    std::string otherVersion = text;
    // The 11 characters are the quoted key, the colon and the digit. If the header wrote its
    // version in another way, find would return npos and replace would throw std::out_of_range.
    otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":9");
    // A missing final newline and a missing end line both count as cut short. Dropping the line
    // after the header leaves the end line whole but its count one too high, and without the
    // header the text isn't a part at all.
    const Case cases[] = {
        {text.substr(0, text.size() - 1), "cut short"},
        {text.substr(0, lastLine), "cut short"},
        {text.substr(0, secondLine) + text.substr(text.find('\n', secondLine) + 1), "counts"},
        {text.substr(secondLine), "not a part"},
        {otherVersion, "another version"},
        {"{\"format\":1}\n{\"end\":true,\"results\":0}\n", "not a part"},
        {"", "not a part"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParsePart(c.text, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReportParts, JoinWantsEveryShardOfOneRunOnce)
{
    const ReportSettings settings{30, 6, 4};
    const std::vector<ReportTask> tasks = PlanTasks(3, 2, settings);
    const std::vector<TaskResult> all = ResultsFor(tasks);
    const int n = static_cast<int>(tasks.size());
    const auto partOf = [&](int k, int count) {
        ReportPart part{{k, count}, settings, "abc", {}, {}};
        for (const int t : ShardTasks(n, {k, count})) part.Results.push_back(all[static_cast<size_t>(t)]);
        return part;
    };
    std::string error;
    // The parts are handed over as 3, 1, 2, so joining can't rely on their order.
    const auto joined = JoinParts({partOf(3, 3), partOf(1, 3), partOf(2, 3)}, tasks, error);
    ASSERT_TRUE(joined) << error;
    EXPECT_EQ(joined->size(), all.size());

    ReportPart otherLevels = partOf(2, 3);
    otherLevels.Fingerprint = "abd";
    ReportPart otherSeed = partOf(2, 3);
    otherSeed.Settings.Seed = 5;
    ReportPart stray = partOf(2, 3);
    stray.Results.push_back(all[0]); // task 0 is shard 1's
    ReportPart fewer = partOf(2, 3);
    // Attempts matter on a level result only. Classic tasks come first in the plan, so the shard's
    // last result is the one edited, and it now reports one attempt fewer than its task's Count.
    fewer.Results.back().Figures.Attempts -= 1;
    struct Case {
        std::vector<ReportPart> parts;
        const char* says;
    };
    // Shards 1/2, 2/3 and 3/3 carry the numbers 1 to 3 without a gap or repeat, so the numbers
    // alone don't show the mix-up and the shard counts have to be compared too.
    const Case cases[] = {
        {{partOf(1, 3), partOf(3, 3)}, "shards 2 of 3 are missing"},
        {{partOf(1, 3), partOf(1, 3), partOf(2, 3), partOf(3, 3)}, "given twice"},
        {{partOf(1, 3), otherLevels, partOf(3, 3)}, "different runs"},
        {{partOf(1, 3), otherSeed, partOf(3, 3)}, "different runs"},
        {{partOf(1, 2), partOf(2, 3), partOf(3, 3)}, "differently"},
        {{partOf(1, 3), stray, partOf(3, 3)}, "task 0"},
        {{partOf(1, 3), fewer, partOf(3, 3)}, "where the run asks for"},
        {{}, "no parts"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(JoinParts(c.parts, tasks, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReportAssemble, TheFiguresDoNotDependOnTheOrderOrGroupingOfResults)
{
    const SeasonsRead read = TwoSeasons();
    const std::vector<ReportBot> bots = ReportBots();
    const ReportSettings settings{60, 7, 3};
    const std::vector<ReportTask> tasks = PlanTasks(3, static_cast<int>(bots.size()), settings);
    std::vector<TaskResult> results = ResultsFor(tasks);
    const ReportInput whole = AssembleReport(read, bots, settings, tasks, results);

    // The fixed seed repeats the same orders on every run with the same standard library. Only
    // results is shuffled; tasks keeps its order, because each result points into it by index.
    std::mt19937 shuffle(5);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(results.begin(), results.end(), shuffle);
        const ReportInput again = AssembleReport(read, bots, settings, tasks, results);
        EXPECT_EQ(LevelsCsv(again), LevelsCsv(whole));
        EXPECT_EQ(LevelLines(again), LevelLines(whole));
        for (size_t b = 0; b < bots.size(); ++b) {
            ASSERT_EQ(again.Classic[b].Games.size(), static_cast<size_t>(settings.ClassicGames));
            for (size_t g = 0; g < again.Classic[b].Games.size(); ++g)
                EXPECT_EQ(again.Classic[b].Games[g].ToJson(), whole.Classic[b].Games[g].ToJson());
        }
    }
    EXPECT_TRUE(whole.Problems.empty());
    // Every attempt of every level and bot is counted once.
    for (const SeasonFigures& season : whole.Seasons)
        for (const LevelFigures& level : season.Levels)
            for (const BotFigures& figures : level.Bots) EXPECT_EQ(figures.Attempts, settings.Attempts);

    // After the shuffles the result taken away belongs to an arbitrary task, so the report must
    // notice a gap anywhere in the plan.
    results.pop_back();
    const ReportInput short1 = AssembleReport(read, bots, settings, tasks, results);
    ASSERT_EQ(short1.Problems.size(), 1u);
    EXPECT_NE(short1.Problems[0].find("1 of " + std::to_string(tasks.size()) + " tasks have no figures"),
              std::string::npos);
}

namespace {

// A season of twenty levels whose casual counts (of 600) keep the curve; the careful bot in the same order.
SeasonFigures CurveSeason(int number, const std::vector<std::string>& bots)
{
    // The counts fall within each run of five levels and step up again at the start of the next.
    // The three openers clear 96 % or more, and the finale ends at 252 of 600, or 42 %.
    const int casual[] = {590, 585, 580, 480, 380, 540, 500, 440, 380, 330,
                          520, 470, 420, 360, 300, 500, 440, 380, 320, 252};
    SeasonFigures season{number, {}};
    for (int i = 0; i < 20; ++i) {
        LevelFigures level{"L", Level(number, i + 1), {}, {}, {}};
        // The careful bot gets the midpoint between the casual count and 600, which keeps the
        // order of the levels and makes it the stronger bot: 252 becomes 426, or 71 %. Any other
        // name gets the casual count.
        for (const std::string& bot : bots)
            level.Bots.push_back(bot == "careful" ? Figures(600, 300 + casual[i] / 2) : Figures(600, casual[i]));
        season.Levels.push_back(level);
    }
    return season;
}

// Every bot gets the Casual kind, whatever its name. The target test still expects different
// targets for them, so JudgeCurve has to tell bots apart by name and not by Kind.
std::vector<ReportBot> Bots(const std::vector<std::string>& names)
{
    std::vector<ReportBot> bots;
    bots.reserve(names.size());
    for (const std::string& name : names) bots.push_back({name, ClassicBot::Kind::Casual, "#000", ""});
    return bots;
}

} // namespace

TEST(ReportCurve, TargetsPerBotAndPlace)
{
    std::vector<SeasonFigures> seasons{CurveSeason(2, {"greedy", "careful", "casual"})};
    JudgeCurve(seasons, Bots({"greedy", "careful", "casual"}));
    struct Case {
        int level;
        size_t bot;
        const char* target;
    };
    const Case cases[] = {
        {1, 2, "90-100"}, {3, 2, "90-100"}, {4, 2, "25-100 aim 77"}, {10, 2, "25-100 aim 56"}, {20, 2, "30-55"},
        {7, 1, "10-100"}, {7, 0, "any"}};
    for (const Case& c : cases)
        EXPECT_EQ(seasons[0].Levels[static_cast<size_t>(c.level - 1)].Targets[c.bot].Text(), c.target)
            << "level " << c.level << " bot " << c.bot;
}

TEST(ReportCurve, MissesLandOnTheirLevelAndRulesAreCounted)
{
    struct Case {
        const char* what;
        int season, level;
        const char* bot;
        int cleared; // of 600
        const char* miss;
        CurveRule rule;
    };
    // The counts push a level so far that its whole interval is past the limit, not just its rate.
    // 510 of 600 reaches up to 87.6 %, short of 90; 20 of 600 up to 5.1 %, short of 10; 400 of 600
    // starts at 62.8 %, above 55. Level 14 gets 560 next to 330 on level 13.
    const Case cases[] = {
        {"an opener under 90 %", 1, 2, "casual", 510, "opening level", CurveRule::Openers},
        {"the careful bot stuck", 1, 9, "careful", 20, "careful bot", CurveRule::CarefulClears},
        {"a finale too easy", 2, 20, "casual", 400, "finale whose interval", CurveRule::FinaleBand},
        {"a rocket level that breaks its arc", 2, 14, "casual", 560, "clearly easier than level 13",
         CurveRule::ArcRises},
    };
    // Each case needs fresh seasons, since its edit and JudgeCurve both change them. Taking 90
    // clears from 17 of 20 levels lowers season 2's casual mean by 12.75 points. Its finale falls
    // to 162 of 600, 27 %, under the 30-55 band, and still holds because its interval reaches 30.7
    // %. Taking 100 would leave that bound near 29.0 % and break the rule.
    const auto journey = [] {
        std::vector<SeasonFigures> seasons{CurveSeason(1, {"casual", "careful"}),
                                           CurveSeason(2, {"casual", "careful"})};
        // Season 2 harder after its openers, so the seasons' drop holds.
        for (LevelFigures& level : seasons[1].Levels)
            if (level.Level.LevelNumber > 3) level.Bots[0].Cleared -= 90;
        return seasons;
    };
    {
        // The unedited journey has to hold all 9 rules first, or a broken rule in the cases below
        // would say nothing about the level they change.
        std::vector<SeasonFigures> seasons = journey();
        const CurveSummary summary = JudgeCurve(seasons, Bots({"casual", "careful"}));
        EXPECT_EQ(summary.RulesHeld(), 9) << testing::PrintToString(summary.JourneyMisses);
        EXPECT_GT(summary.Spearman, 0.7);
    }
    for (const Case& c : cases) {
        std::vector<SeasonFigures> seasons = journey();
        // This is a reference into seasons, so the misses that JudgeCurve writes can be read from
        // it afterwards.
        LevelFigures& changed = seasons[static_cast<size_t>(c.season - 1)].Levels[static_cast<size_t>(c.level - 1)];
        changed.Bots[std::string(c.bot) == "casual" ? 0 : 1].Cleared = c.cleared;
        const CurveSummary summary = JudgeCurve(seasons, Bots({"casual", "careful"}));
        EXPECT_TRUE(std::any_of(changed.Misses.begin(), changed.Misses.end(),
                                [&](const std::string& miss) { return miss.find(c.miss) != std::string::npos; }))
            << c.what << ": " << testing::PrintToString(changed.Misses);
        EXPECT_EQ(summary.Rules(), 9) << c.what;
        EXPECT_LT(summary.RulesHeld(), 9) << c.what;
        // The checks ask for at least one break, not an exact number, because one changed level
        // may break several rules.
        EXPECT_GE(summary.Broken[static_cast<size_t>(c.rule)], 1) << c.what;
        // One level can't undo the drop between the seasons: the largest edit, 270 to 560 on level
        // 14, moves season 2's mean by about 2.4 of the 12.75 points.
        EXPECT_TRUE(summary.JourneyMisses.empty()) << c.what << ": " << testing::PrintToString(summary.JourneyMisses);
    }
}

TEST(ReportCurve, WithoutTheCarefulBotItsRulesAreNotJudged)
{
    std::vector<SeasonFigures> seasons{CurveSeason(1, {"casual"}), CurveSeason(6, {"casual"})};
    const CurveSummary summary = JudgeCurve(seasons, Bots({"casual"}));
    EXPECT_FALSE(summary.CarefulMeasured);
    // Two of the 9 rules need the careful bot. They leave the total instead of counting as held,
    // so 7 remain.
    EXPECT_EQ(summary.Rules(), 7);
    // Two seasons alike: the seasons' drop is the one rule broken.
    EXPECT_EQ(summary.RulesHeld(), 6);
    ASSERT_EQ(summary.JourneyMisses.size(), 1u);
    EXPECT_NE(summary.JourneyMisses[0].find("season 1's mean"), std::string::npos) << summary.JourneyMisses[0];
    // A bot that played nothing misses nothing.
    std::vector<SeasonFigures> empty{{1, {{"L", Level(1, 1), {BotFigures{}}, {}, {}}}}};
    // Zero attempts give an interval from 0 to 1, which overlaps any target.
    JudgeCurve(empty, {ReportBots().front()});
    EXPECT_TRUE(empty[0].Levels[0].Misses.empty());
}

TEST(ReportCsv, OneRowPerLevelAndBotInPercent)
{
    ReportInput input;
    input.Bots = ReportBots();
    input.Seasons.push_back({2, {{"L", Level(2, 5), {Figures(200, 90, 2500), Figures(200, 180, 4002)}, {}, {}}}});
    // This fills in the targets that the target column prints, so it has to come before LevelsCsv.
    JudgeCurve(input.Seasons, input.Bots);
    // The moves column is the average over all attempts, not over the cleared ones: 2500 / 200 =
    // 12.50. The bounds are the Wilson interval in percent, so 180 of 200 gives 85.06 and 93.43.
    EXPECT_EQ(LevelsCsv(input), "season,level,bot,attempts,cleared,rate,low,high,target,moves\n"
                                "2,5,casual,200,90,45.00,38.26,51.92,30-55,12.50\n"
                                "2,5,careful,200,180,90.00,85.06,93.43,10-100,20.01\n");
}
