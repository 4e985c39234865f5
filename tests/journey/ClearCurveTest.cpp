// The curve the journey is held to, judged within 95 % Wilson intervals:
// the interval itself, rank agreement, and each rule on a small season that
// breaks it and on one that keeps it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Rules/ClearCurve.h"

using namespace DrennGames;

namespace {

// A season of twenty levels at these clear counts out of `attempts`.
std::vector<MeasuredLevel> Season(int season, const std::vector<int>& cleared, int attempts = 600)
{
    // The first count belongs to level 1. The two zeros leave the careful bot without data until a
    // test fills it in.
    std::vector<MeasuredLevel> levels;
    for (size_t i = 0; i < cleared.size(); ++i)
        levels.push_back({season, static_cast<int>(i) + 1, attempts, cleared[i], 0, 0});
    return levels;
}

// Rises inside each arc, the finale the hardest at 42 %.
const std::vector<int> Good = {590, 585, 580, 480, 380, 540, 500, 440, 380, 330,
                               520, 470, 420, 360, 300, 500, 440, 380, 320, 252};

// Looks for a part of the text only, so numbers and wording around it may change without breaking
// a test.
bool Mentions(const std::vector<std::string>& misses, const std::string& text)
{
    return std::any_of(misses.begin(), misses.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

} // namespace

TEST(ClearCurve, WilsonIntervalAtTheEdgesAndInTheMiddle)
{
    struct Case {
        int cleared, attempts;
        double low, high;
    };
    // With no attempts nothing is known, so the interval is all of 0 to 1. For 0 of 10 the upper
    // end is z²/(n+z²), 3.84/13.84 = 0.2775 with z = 1.96.
    for (const Case c : {Case{0, 0, 0.0, 1.0}, Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0},
                         Case{5, 10, 0.2366, 0.7634}, Case{150, 300, 0.4437, 0.5563}}) {
        const ClearInterval interval = ClearCurve::Wilson(c.cleared, c.attempts);
        EXPECT_NEAR(interval.Low, c.low, 5e-4) << c.cleared << "/" << c.attempts;
        EXPECT_NEAR(interval.High, c.high, 5e-4) << c.cleared << "/" << c.attempts;
    }
}

TEST(ClearCurve, SpearmanAgreesOnRanksNotValues)
{
    struct Case {
        const char* what;
        std::vector<double> a, b;
        double rho;
    };
    // In the tied case the second side ranks 1, 3, 3, 3 against 1, 2, 3, 4, which gives 3/√15 =
    // 0.7746. Without any spread, or with a single pair, the result is 0 rather than a division by
    // zero.
    const Case cases[] = {
        {"same order, other scale", {0.1, 0.5, 0.9, 0.95}, {0.6, 0.7, 0.99, 1.0}, 1.0},
        {"reversed", {0.1, 0.2, 0.3}, {0.9, 0.8, 0.7}, -1.0},
        {"ties share their mean rank", {0.2, 0.4, 0.6, 0.8}, {0.5, 1.0, 1.0, 1.0}, 0.7746},
        {"one side all alike", {0.2, 0.4, 0.6}, {1.0, 1.0, 1.0}, 0.0},
        {"too few", {0.3}, {0.4}, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(ClearCurve::Spearman(c.a, c.b), c.rho, 1e-4) << c.what;
}

TEST(ClearCurve, TheTargetsKeepTheirOwnRules)
{
    for (int season = 1; season <= 6; ++season) {
        for (int level = 1; level <= 3; ++level) EXPECT_GE(ClearCurve::CasualTarget(season, level), 0.945);
        const double finale = ClearCurve::CasualTarget(season, 20);
        EXPECT_GE(finale, ClearCurve::FinaleLow);
        EXPECT_LE(finale, ClearCurve::FinaleHigh);
        for (int level = 1; level < 20; ++level) {
            EXPECT_GT(ClearCurve::CasualTarget(season, level), finale) << season << "-" << level;
            // Targets are clear rates, so a harder level has a lower one. Levels 5, 10 and 15 are
            // skipped because the next level opens a new arc and may be easier again.
            if (level % 5 != 0) {
                EXPECT_GT(ClearCurve::CasualTarget(season, level), ClearCurve::CasualTarget(season, level + 1))
                    << "the arc falls to its peak: " << season << "-" << level;
            }
        }
    }
    // Sums the twentieths of each level's target, which gives the mean of season 1 and of season
    // 6.
    double first = 0, last = 0;
    for (int level = 1; level <= 20; ++level) {
        first += ClearCurve::CasualTarget(1, level) / 20;
        last += ClearCurve::CasualTarget(6, level) / 20;
    }
    EXPECT_GE(first - last, ClearCurve::SeasonDrop);
}

TEST(ClearCurve, EachRuleNamesTheLevelThatBreaksIt)
{
    struct Case {
        const char* what;
        int level;        // the level changed
        int cleared;      // its new count out of 600
        int named;        // the level expected to carry the miss
        const char* miss; // a part of its text
    };
    // Each count is far enough off to be clear at 600 attempts: level 9 at 500 is 83 % after level
    // 8's 73 %, and a finale at 450 is 75 % instead of 42 %.
    const Case cases[] = {
        {"an opener well under 90 %", 2, 500, 2, "opening level"},
        {"clearly easier than the level before", 9, 500, 9, "clearly easier than level 8"},
        {"clearly harder than the arc's peak", 7, 250, 7, "arc's peak"},
        {"harder than the finale", 12, 200, 12, "season's finale"},
        {"a finale too easy", 20, 450, 20, "finale whose interval"},
        {"under the floor", 9, 100, 9, "under 25.0 %"},
    };
    for (const Case& c : cases) {
        std::vector<int> counts = Good;
        // Levels count from 1 and the vector from 0, hence the step back, also when the misses are
        // read.
        counts[static_cast<size_t>(c.level - 1)] = c.cleared;
        const CurveVerdict verdict = ClearCurve::Judge(Season(1, counts));
        EXPECT_FALSE(verdict.Holds()) << c.what;
        // One changed count may break further rules, so only the expected miss on the named level
        // is looked for.
        EXPECT_TRUE(Mentions(verdict.LevelMisses[static_cast<size_t>(c.named - 1)], c.miss))
            << c.what << ": " << testing::PrintToString(verdict.LevelMisses[static_cast<size_t>(c.named - 1)]);
    }
    // The unchanged season must pass, which shows that the misses above come from the changed
    // counts.
    EXPECT_TRUE(ClearCurve::Judge(Season(1, Good)).Holds())
        << testing::PrintToString(ClearCurve::Judge(Season(1, Good)).LevelMisses);
}

TEST(ClearCurve, WithinTheIntervalIsNoMiss)
{
    // 88 % of 100 attempts: its interval (80-93 %) still reaches 90 %.
    std::vector<int> counts = Good;
    auto levels = Season(1, counts);
    levels[0].CasualAttempts = 100;
    levels[0].CasualCleared = 88;
    EXPECT_TRUE(ClearCurve::Judge(levels).LevelMisses[0].empty());
    // The same rate over 2000 attempts is clearly under it.
    levels[0].CasualAttempts = 2000;
    // 1760 of 2000 is again 88 %, but its interval is now about 86.5 to 89.4 % and no longer
    // reaches 90 %.
    levels[0].CasualCleared = 1760;
    EXPECT_FALSE(ClearCurve::Judge(levels).LevelMisses[0].empty());
}

TEST(ClearCurve, SeasonsGrowHarderAndBothBotsRankAlike)
{
    std::vector<MeasuredLevel> journey = Season(1, Good);
    std::vector<int> same = Good;
    for (MeasuredLevel level : Season(6, same)) journey.push_back(level);
    CurveVerdict verdict = ClearCurve::Judge(journey);
    // Equal counts in seasons 1 and 6 leave no drop between their means, so the journey as a whole
    // misses.
    EXPECT_TRUE(Mentions(verdict.JourneyMisses, "season 1's mean")) << "two seasons alike";

    std::vector<int> harder = Good;
    // Sixty fewer of 600 takes ten points off a level, such as 480 to 420. The lowest count, 252,
    // becomes 192 and stays above the limit of 160.
    for (int& k : harder) k = std::max(160, k - 60);
    // The openers are put back to about 97 %, over the 90 % asked of them. The season's mean still
    // falls by about 8.6 points.
    harder[0] = harder[1] = harder[2] = 580;
    journey = Season(1, Good);
    for (MeasuredLevel level : Season(6, harder)) journey.push_back(level);
    for (size_t i = 0; i < journey.size(); ++i) {
        journey[i].CarefulAttempts = 100;
        // The careful bot in the casual bot's order, far higher.
        journey[i].CarefulCleared = std::min(100, 40 + journey[i].CasualCleared / 10);
    }
    verdict = ClearCurve::Judge(journey);
    EXPECT_FALSE(Mentions(verdict.JourneyMisses, "mean")) << testing::PrintToString(verdict.JourneyMisses);
    EXPECT_GE(verdict.SpearmanCasualCareful, 0.9);

    // The careful bot's rates reversed: the bots disagree on which levels are hard.
    for (size_t i = 0; i < journey.size(); ++i) journey[i].CarefulCleared = 100 - journey[i].CasualCleared / 10;
    // Now 590 casual clears become 41 careful ones and 192 become 81, so the casual bot's easiest
    // levels are the careful bot's hardest.
    verdict = ClearCurve::Judge(journey);
    EXPECT_TRUE(Mentions(verdict.JourneyMisses, "Spearman"));
}

TEST(ClearCurve, TheCarefulBotMustClearOneAttemptInTen)
{
    auto levels = Season(1, Good);
    // Every level starts at 75 % for the careful bot, so only the finale changed below can miss
    // this rule.
    for (MeasuredLevel& level : levels) {
        level.CarefulAttempts = 200;
        level.CarefulCleared = 150;
    }
    levels[19].CarefulCleared = 8; // 4 %: its interval (2-8 %) stays under 10 %
    const CurveVerdict verdict = ClearCurve::Judge(levels);
    EXPECT_TRUE(Mentions(verdict.LevelMisses[19], "careful bot"));
    // The level before the finale must stay free of the miss, which shows that it is recorded for
    // the failing level alone.
    EXPECT_FALSE(Mentions(verdict.LevelMisses[18], "careful bot"));
}
