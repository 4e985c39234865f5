// The daily challenge's rules: one seed a date, the first finished round of
// a day counts, the streak counts consecutive local dates.
#include <gtest/gtest.h>

#include <string>

#include "Rules/DailyChallenge.h"

using namespace DrennGames;
using DailyChallenge::Day;

namespace {

// Takes the parsed date without a check, so it is only for texts that are real dates; wrong ones
// go to Day::Parse directly.
Day D(const char* text) { return *Day::Parse(text); }

} // namespace

TEST(DailyChallenge, ReadsOnlyRealDates)
{
    EXPECT_EQ(D("2027-01-05"), (Day{2027, 1, 5}));
    EXPECT_EQ(D("2028-02-29").Text(), "2028-02-29");
    // 2027 is no leap year, while 2028 above is. The others have a month or day out of range,
    // missing digits, a trailing character or no text.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-05", "27-01-05", "2027-01-05T", ""})
        EXPECT_FALSE(Day::Parse(bad)) << bad;
}

TEST(DailyChallenge, EachDateHasItsOwnSeedForEveryone)
{
    EXPECT_EQ(DailyChallenge::Seed(D("2027-01-05")), DailyChallenge::Seed(D("2027-01-05")));
    EXPECT_NE(DailyChallenge::Seed(D("2027-01-05")), DailyChallenge::Seed(D("2027-01-06")));
    // The same month and day in another year: the year has to enter the seed too.
    EXPECT_NE(DailyChallenge::Seed(D("2027-01-05")), DailyChallenge::Seed(D("2028-01-05")));
}

TEST(DailyChallenge, TheFirstRoundOfADayCountsLaterOnesArePractice)
{
    DailyChallenge::Record record;
    EXPECT_TRUE(DailyChallenge::Finish(record, D("2027-01-05"), 300));
    // The higher score of the second round is turned away, so both the day's score and the best
    // stay at 300.
    EXPECT_FALSE(DailyChallenge::Finish(record, D("2027-01-05"), 900));
    EXPECT_EQ(DailyChallenge::ScoreOn(record, D("2027-01-05")), 300);
    EXPECT_FALSE(DailyChallenge::ScoreOn(record, D("2027-01-06")));
    EXPECT_EQ(DailyChallenge::BestScore(record), 300);
}

TEST(DailyChallenge, TheStreakCountsConsecutiveDates)
{
    struct Step {
        const char* day;
        int streak;
    };
    // Across a month's and a year's end, a gap, and a clock set back (counted, streak kept).
    const Step steps[] = {{"2026-12-30", 1}, {"2026-12-31", 2}, {"2027-01-01", 3}, {"2027-01-03", 1},
                          {"2027-01-04", 2}, {"2026-12-01", 2}, {"2027-01-05", 3}};
    DailyChallenge::Record record;
    for (const Step& step : steps) {
        DailyChallenge::Finish(record, D(step.day), 10);
        EXPECT_EQ(record.Streak, step.streak) << step.day;
    }
    EXPECT_EQ(record.BestStreak, 3);
    // StreakOn judges the stored streak as of a given date: one day after the last round it still
    // stands, two days after it is 0.
    EXPECT_EQ(DailyChallenge::StreakOn(record, D("2027-01-06")), 3); // not played yet today: kept
    EXPECT_EQ(DailyChallenge::StreakOn(record, D("2027-01-07")), 0); // a day missed
}

TEST(DailyChallenge, TheRecordReadsBackAndADamagedOneStartsEmpty)
{
    DailyChallenge::Record record;
    DailyChallenge::Finish(record, D("2027-01-04"), 120);
    DailyChallenge::Finish(record, D("2027-01-05"), 80);
    EXPECT_EQ(DailyChallenge::FromJson(DailyChallenge::ToJson(record)), record);
    // Valid JSON with wrong contents: an impossible date, a score that is text and a negative
    // streak. None of it may reach the record.
    EXPECT_EQ(DailyChallenge::FromJson("{\"Days\":[[\"2027-02-30\",5],[\"2027-01-04\",\"x\"]],\"Streak\":-4}"),
              DailyChallenge::Record{});
    EXPECT_EQ(DailyChallenge::FromJson("not json"), DailyChallenge::Record{});
}

TEST(DailyChallenge, KeepsABoundedNumberOfDays)
{
    DailyChallenge::Record record;
    Day day = D("2025-01-01");
    // Plays 30 consecutive dates more than are kept, so that old ones have to be dropped.
    for (size_t i = 0; i < DailyChallenge::KeptDays + 30; ++i) {
        DailyChallenge::Finish(record, day, static_cast<int>(i));
        // The next date: the day after, as the calendar goes.
        Day next{day.Year, day.Month, day.DayOfMonth + 1};
        // Day::Parse serves as the calendar here. From 2025-01-31 the try 2025-01-32 fails and
        // gives 2025-02-01; from 2025-12-31 both 2025-12-32 and 2025-13-01 fail and give
        // 2026-01-01.
        if (!Day::Parse(next.Text())) next = Day{day.Year, day.Month + 1, 1};
        if (!Day::Parse(next.Text())) next = Day{day.Year + 1, 1, 1};
        day = next;
    }
    EXPECT_EQ(record.Days.size(), DailyChallenge::KeptDays);
    // The streak is longer than the list of kept days, so it has to be stored as a count and
    // cannot be worked out again from the list.
    EXPECT_EQ(record.Streak, static_cast<int>(DailyChallenge::KeptDays + 30));
}
