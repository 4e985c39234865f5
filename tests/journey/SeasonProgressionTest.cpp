// The season calendar and rotation as plain rules: expiry to the second, the
// time left on display, the rotation table, activation, completion and the
// repair of saves the seasons in hand do not allow.
#include <gtest/gtest.h>

#include <map>

#include "Rules/SeasonProgression.h"

namespace {

using DrennGames::JourneyModeData;
using DrennGames::SeasonProgression;
using DrennGames::UserData;
using Platform::DateTime;

// Builds a local time with a fixed offset of 540 minutes (+09:00). The offset is passed in rather
// than taken from the machine, so a date here names the same instant wherever the test runs.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTime::Kind::Local, 540);
}

// Gives a user as a first activation of the season would leave them: level 1 and the season
// already in PlayedSeasons. Everything else keeps its default, so a test sets further fields
// itself when it needs a season that is under way or cleared.
UserData Active(int season, DateTime start)
{
    UserData user;
    user.Season = season;
    user.Level = 1;
    user.SeasonStartDate = start;
    user.PlayedSeasons = {season};
    return user;
}

TEST(SeasonCalendar, ExpiresFiveDaysAfterActivationToTheSecond)
{
    const DateTime start = Local(2026, 3, 1, 10, 0, 0);
    const UserData user = Active(1, start);
    // Days and hours are the whole parts of the time left, as a display would show them, not
    // rounded values. Minutes and seconds are cut off, so both can be 0 while the season still
    // runs.
    struct Case {
        DateTime now;
        bool expired;
        int days;
        int hours;
    };
    // With a start at 10:00 on 1 March, the end is 10:00 on 6 March. At 21:30 on 3 March, 2 days
    // 11:30 have passed and 2 days 12:30 remain, which gives 2 and 12. One second after the start
    // 4 days 23:59:59 remain, which gives 4 and 23. Expiry includes the end itself: at exactly
    // five days the season is over.
    const Case cases[] = {
        {start, false, 5, 0},
        {Local(2026, 3, 1, 10, 0, 1), false, 4, 23},
        {Local(2026, 3, 3, 21, 30, 0), false, 2, 12},
        {Local(2026, 3, 6, 9, 59, 59), false, 0, 0}, // one second left: nothing to show, still playable
        {Local(2026, 3, 6, 10, 0, 0), true, 0, 0},   // five days to the second
        {Local(2026, 4, 1), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToIsoString());
        EXPECT_EQ(SeasonProgression::IsExpiredSeason(user, c.now), c.expired);
        const auto left = SeasonProgression::SeasonDateLeft(user, c.now);
        EXPECT_EQ(left.Days(), c.days);
        EXPECT_EQ(left.Hours(), c.hours);
        // The time left stops at zero once the season is over. Without that floor, 1 April would
        // give a negative span of more than three weeks.
        EXPECT_GE(left.Ticks, 0);
    }
}

// Clocks a season must survive: set back before the start (the season runs
// on, showing at most its five days), and at the end of the calendar, where
// no season can run its days and so none expires, however old.
TEST(SeasonCalendar, AWrongClockNeitherEndsTheSeasonNorActivatesOneThatEndsAtOnce)
{
    const DateTime start = Local(2026, 3, 1, 10, 0, 0);
    // Start plus five days cannot be represented from here. Any expiry rule that adds the days to
    // the start has to handle that sum running past the calendar.
    const DateTime last = DateTime::FromParts(9999, 12, 31, 23, 59, 59, 0, DateTime::Kind::Local, 540);
    struct Case {
        const char* what;
        DateTime seasonStart;
        DateTime now;
        bool expired;
        int days;
    };
    // With the clock before the start, the plain difference would be more than five days, so the
    // time left is capped at 5. At the calendar's last second the age no longer counts: a season
    // begun on 26 December 9999 at 23:59:59 is exactly five days old there and still runs, with 0
    // days to show. On 1 January 9999 five days still fit before the end, so the ordinary rule
    // applies and the season of 2026 is over.
    const Case cases[] = {
        {"clock reset to 1970", start, Local(1970, 1, 1), false, 5},
        {"clock at the first day of the calendar", start,
         DateTime::FromParts(1, 1, 1, 0, 0, 0, 0, DateTime::Kind::Local, 540), false, 5},
        {"clock a day before the start", start, Local(2026, 2, 28, 10), false, 5},
        {"season of 2026 at the calendar's last second", start, last, false, 0},
        {"season begun at the last second, the clock past it", last, last.AddSeconds(0.5), false, 0},
        {"season begun five days before the end", Local(9999, 12, 26, 23, 59, 59), last, false, 0},
        {"a real year 9999 still ends a season of 2026", start, Local(9999, 1, 1), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UserData user = Active(1, c.seasonStart);
        EXPECT_EQ(SeasonProgression::IsExpiredSeason(user, c.now), c.expired);
        EXPECT_EQ(SeasonProgression::SeasonDateLeft(user, c.now).Days(), c.days);
    }
    // A first season activated at the last second is not over in the same moment.
    UserData user;
    JourneyModeData journey;
    // Having no season counts as expired even at the last second, so the exception for the
    // calendar's end covers a running season and does not block the first activation.
    ASSERT_TRUE(SeasonProgression::IsExpiredSeason(user, last));
    SeasonProgression::ActivateSeason(user, journey, 1, last);
    EXPECT_FALSE(SeasonProgression::IsExpiredSeason(user, last));
    // Ten more days would lie past the end of the calendar. The season must still count as running
    // with whatever time AddDays gives there.
    EXPECT_FALSE(SeasonProgression::IsExpiredSeason(user, last.AddDays(10)));
}

TEST(SeasonCalendar, NoSeasonIsExpiredWhateverTheDate)
{
    UserData user;
    // The start lies four years after the clock used below. For a running season that would mean
    // five days left; with no season the start date is ignored and exactly zero ticks remain.
    user.SeasonStartDate = Local(2030, 1, 1);
    EXPECT_TRUE(SeasonProgression::IsExpiredSeason(user, Local(2026, 1, 1)));
    EXPECT_EQ(SeasonProgression::SeasonDateLeft(user, Local(2026, 1, 1)).Ticks, 0);
}

TEST(SeasonCalendar, ComparesInstantsAcrossTimeZones)
{
    // Activated at 10:00 +09:00 (01:00 UTC); five days later at 02:00 +01:00 is 01:00 UTC.
    const UserData user = Active(1, Local(2026, 3, 1, 10));
    const DateTime sameInstantElsewhere = DateTime::FromParts(2026, 3, 6, 2, 0, 0, 0, DateTime::Kind::Local, 60);
    // Comparing the clock faces would go wrong here: 02:00 on 6 March reads as eight hours before
    // 10:00 on the same day, and the season would seem to be still running.
    EXPECT_TRUE(SeasonProgression::IsExpiredSeason(user, sameInstantElsewhere));
    EXPECT_FALSE(SeasonProgression::IsExpiredSeason(user, sameInstantElsewhere.AddSeconds(-1)));
}

TEST(SeasonRotation, Table)
{
    const std::vector<int> six{1, 2, 3, 4, 5, 6};
    struct Case {
        int season;
        int validMax;
        std::vector<int> valid;
        std::vector<int> played;
        int next;
    };
    // An unplayed valid season goes first: after 3 with 1, 2, 3 and 5 played, that is 4. When all
    // are played the choice is Season + 1, and a result above validMax wraps to 2: from 6 the sum
    // is 7, from 9 it is 10, and both give 2. With two seasons, 2 + 1 = 3 is already too high, so
    // 2 follows itself. The result 0 means there is nothing to activate, and ActivateSeason
    // refuses that number.
    const Case cases[] = {
        {0, 6, six, {}, 1}, // first activation
        {1, 6, six, {1}, 2},
        {3, 6, six, {1, 2, 3, 5}, 4},
        {3, 6, six, {1, 2, 3, 4, 5, 6}, 4}, // none unplayed: Season + 1
        {3, 6, six, {1, 2, 3, 4}, 5},       // skips the played 4
        {4, 6, six, {1, 2, 3, 4, 5}, 6},
        {6, 6, six, {1, 2, 3, 4, 5, 6}, 2}, // wraps to 2, never 1
        {2, 2, {1, 2}, {1, 2}, 2},          // two seasons: 2 again after 2
        {1, 2, {1, 2}, {1, 2}, 2},
        {9, 6, six, {1, 2, 3, 4, 5, 6}, 2}, // a season beyond the loaded ones
        {0, 0, {}, {}, 0},                  // no valid seasons: nothing to activate
        {0, -1, {}, {}, 0},
        {2, 4, {4, 1, 3, 2}, {1, 2}, 3}, // the scan is ascending whatever the order given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("season " + std::to_string(c.season) + " of " + std::to_string(c.validMax));
        EXPECT_EQ(SeasonProgression::NextSeason(c.season, c.validMax, c.valid, c.played), c.next);
    }
}

TEST(SeasonRotation, ActivationStartsAtLevelOneNowAndDropsALevelInProgress)
{
    // The user is put at the end of a cleared season, with both flags set and a level in progress,
    // so that each reset by the activation shows up as a change.
    UserData user = Active(1, Local(2026, 3, 1));
    user.Level = 7;
    user.IsAllLevelCleared = true;
    user.IsAllLevelClearFxPlayed = true;
    JourneyModeData journey;
    journey.IsExistPlayData = true;
    const DateTime now = Local(2026, 3, 9, 8, 15);

    ASSERT_TRUE(SeasonProgression::ActivateSeason(user, journey, 2, now));
    EXPECT_EQ(user.Season, 2);
    EXPECT_EQ(user.Level, 1);
    // The start is the time handed in, so the five days count from the activation and not from the
    // end of the season before.
    EXPECT_EQ(user.SeasonStartDate, now);
    EXPECT_FALSE(user.IsAllLevelCleared);
    EXPECT_FALSE(user.IsAllLevelClearFxPlayed);
    EXPECT_FALSE(journey.IsExistPlayData);
    EXPECT_EQ(user.PlayedSeasons, (std::vector<int>{1, 2}));

    // A replayed season is not listed twice; 0 or less changes nothing.
    ASSERT_TRUE(SeasonProgression::ActivateSeason(user, journey, 1, now));
    EXPECT_EQ(user.PlayedSeasons, (std::vector<int>{1, 2}));
    // The whole record is copied, and the refused calls get a time one day later. A call that
    // moved just the start date before refusing would therefore be caught too.
    const UserData before = user;
    EXPECT_FALSE(SeasonProgression::ActivateSeason(user, journey, 0, now.AddDays(1)));
    EXPECT_FALSE(SeasonProgression::ActivateSeason(user, journey, -3, now.AddDays(1)));
    EXPECT_EQ(user, before);
}

TEST(SeasonRotation, CompletionIsRecordedOnce)
{
    UserData user = Active(2, Local(2026, 3, 1));
    EXPECT_TRUE(SeasonProgression::RecordSeasonCleared(user));
    EXPECT_TRUE(user.IsAllLevelCleared);
    // Lowers the flag by hand, as an activation does, while ClearedSeasons still holds the season.
    // The second call then returns false because the season is already listed, yet it must raise
    // the flag again.
    user.IsAllLevelCleared = false;
    EXPECT_FALSE(SeasonProgression::RecordSeasonCleared(user)) << "a replayed season is cleared again";
    EXPECT_TRUE(user.IsAllLevelCleared);
    EXPECT_EQ(user.ClearedSeasons, (std::vector<int>{2}));
}

TEST(SeasonRepair, BringsABadSaveToTheNearestValidState)
{
    const DateTime now = Local(2026, 3, 10, 12);
    const std::map<int, int> lastLevels{{1, 10}, {2, 10}};
    // A last level of 0 tells the repair that the season does not exist. Here that holds for every
    // season but 1 and 2.
    const auto lastLevelOf = [&](int season) {
        const auto it = lastLevels.find(season);
        return it == lastLevels.end() ? 0 : it->second;
    };
    struct Case {
        const char* what;
        int season;
        int level;
        DateTime start;
        int wantLevel;
        DateTime wantStart;
        bool wantPlayDataKept;
        size_t lines;
    };
    // Levels are clamped into 1 to the last level, so 14 becomes 10 and 0 becomes 1, and the play
    // data goes because it no longer matches the level. A gone season goes back to level 1 with an
    // empty start date, reported in one line although both change. A lost start date of an
    // existing season becomes now, and level and play data stay.
    const Case cases[] = {
        {"valid", 1, 4, Local(2026, 3, 8), 4, Local(2026, 3, 8), true, 0},
        {"start later than the clock (kept: the clock is wrong)", 1, 4, Local(2026, 3, 20), 4, Local(2026, 3, 20), true,
         0},
        {"level beyond the last", 2, 14, Local(2026, 3, 8), 10, Local(2026, 3, 8), false, 1},
        {"level below one", 2, 0, Local(2026, 3, 8), 1, Local(2026, 3, 8), false, 1},
        {"season gone", 7, 3, Local(2026, 3, 8), 1, DateTime{}, false, 1},
        {"future start of a gone season", 7, 3, Local(2026, 4, 1), 1, DateTime{}, false, 1},
        {"start date lost", 2, 6, DateTime{}, 6, now, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData user = Active(c.season, c.start);
        user.Level = c.level;
        user.ClearedSeasons = {1};
        JourneyModeData journey;
        journey.IsExistPlayData = true;
        const auto lines = SeasonProgression::RepairSeasonRecord(user, journey, lastLevelOf, now);
        EXPECT_EQ(lines.size(), c.lines);
        // The season number is left alone even when the season is gone, since NextSeason needs it
        // to choose what follows.
        EXPECT_EQ(user.Season, c.season);
        EXPECT_EQ(user.Level, c.wantLevel);
        EXPECT_EQ(user.SeasonStartDate, c.wantStart);
        EXPECT_EQ(journey.IsExistPlayData, c.wantPlayDataKept);
        EXPECT_EQ(user.ClearedSeasons, (std::vector<int>{1}));
        // Repairing again finds nothing more.
        EXPECT_TRUE(SeasonProgression::RepairSeasonRecord(user, journey, lastLevelOf, now).empty());
    }
}

TEST(SeasonRepair, AGoneSeasonExpiresSoTheNextFollows)
{
    // Season 7 began one day before the clock used here, so its own five days would not have ended
    // it. It expires because the repair empties its start date.
    UserData user = Active(7, Local(2026, 3, 9));
    JourneyModeData journey;
    const DateTime now = Local(2026, 3, 10);
    SeasonProgression::RepairSeasonRecord(
        user, journey, [](int) { return 0; }, now);
    EXPECT_TRUE(SeasonProgression::IsExpiredSeason(user, now));
    // Season 7 is above the highest valid season, 2, and both valid seasons are played, so the
    // rotation wraps to 2.
    EXPECT_EQ(SeasonProgression::NextSeason(user.Season, 2, {1, 2}, {1, 2, 7}), 2);
}

} // namespace
