/*
 * Judges seasons by tick arithmetic and writes its decisions straight into the save records it is
 * given, holding no state of its own. NextSeason only picks a number; ActivateSeason is what
 * stores it and starts the days running. SeasonDateLeft relies on IsExpiredSeason, and
 * RepairSeasonRecord ends a season without levels by unsetting its start date, which
 * IsExpiredSeason then reads as expired.
 */
#include "Rules/SeasonProgression.h"

#include <algorithm>

namespace DrennGames {

using Platform::DateTime;

namespace {
bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
constexpr int64_t TicksPerHour = 60 * DateTime::TicksPerMinute;
} // namespace

int SeasonProgression::TimeLeft::Days() const { return static_cast<int>(Ticks / DateTime::TicksPerDay); }
int SeasonProgression::TimeLeft::Hours() const
{
    // Takes the remainder after whole days: a span of 53 hours gives 2 days and 5 hours.
    return static_cast<int>((Ticks % DateTime::TicksPerDay) / TicksPerHour);
}

DateTime SeasonProgression::SeasonEndDate(const UserData& user) { return user.SeasonStartDate.AddDays(SeasonDays); }

bool SeasonProgression::IsClockAtCalendarEnd(const DateTime& now)
{
    // The season's days are taken off the maximum rather than added to now, so the sum cannot run
    // past the calendar.
    return now.Ticks() > DateTime::MaxTicks - SeasonDays * DateTime::TicksPerDay;
}

bool SeasonProgression::IsExpiredSeason(const UserData& user, const DateTime& now)
{
    // The order of the tests matters: having no season counts as expired even at the calendar's
    // end, while a season with an unset date still goes on there.
    if (user.Season == 0) return true;
    // A season begun now could not end within the calendar: it would expire
    // the moment it began, and the next one too. The season in play goes on.
    if (IsClockAtCalendarEnd(now)) return false;
    if (user.SeasonStartDate.IsUnset()) return true;
    // As a span from the start: a start later than the clock (a clock set
    // back) leaves the season running, not ended.
    return now.UtcTicks() - user.SeasonStartDate.UtcTicks() >= SeasonDays * DateTime::TicksPerDay;
}

SeasonProgression::TimeLeft SeasonProgression::SeasonDateLeft(const UserData& user, const DateTime& now)
{
    // A season begun 2 days ago has 3 left. One whose start lies a day ahead of the clock would
    // show 6 and is cut to 5.
    if (IsExpiredSeason(user, now)) return {};
    // Never more than a season's days, however far back the clock is.
    return {
        std::clamp<int64_t>(SeasonEndDate(user).UtcTicks() - now.UtcTicks(), 0, SeasonDays * DateTime::TicksPerDay)};
}

// With a maximum of 5, valid seasons 1 to 5 and 1 to 3 played, season 2 leads to 4, because 3 was
// played. Season 5 leads to 2 whether or not 2 was played, since the wrap returns before the
// played list is read.
int SeasonProgression::NextSeason(int currentSeason, int validMaxSeasonCount,
                                  const std::vector<int>& validSeasonNumbers, const std::vector<int>& playedSeasons)
{
    if (validMaxSeasonCount < 1) return 0;
    int target = currentSeason + 1;
    if (target > validMaxSeasonCount) return 2;
    std::vector<int> ascending = validSeasonNumbers;
    // The loop takes the first match, which is the lowest number only in a sorted list; the
    // caller's list may be in any order and is left as it is.
    std::sort(ascending.begin(), ascending.end());
    for (int n : ascending)
        if (n >= target && n <= validMaxSeasonCount && !Contains(playedSeasons, n)) return n;
    return target;
}

bool SeasonProgression::ActivateSeason(UserData& user, JourneyModeData& journey, int targetSeason, const DateTime& now)
{
    // Refused before anything is written, so false means both records are unchanged.
    if (targetSeason <= 0) return false;
    user.Season = targetSeason;
    user.Level = 1;
    user.SeasonStartDate = now;
    // Both flags belong to the season before; left set, the new season would begin as already
    // completed.
    user.IsAllLevelCleared = false;
    user.IsAllLevelClearFxPlayed = false;
    journey.IsExistPlayData = false;
    if (!Contains(user.PlayedSeasons, targetSeason)) user.PlayedSeasons.push_back(targetSeason);
    return true;
}

bool SeasonProgression::RecordSeasonCleared(UserData& user)
{
    // Set on every call, even for a season already in the list; the return value alone marks the
    // first completion.
    user.IsAllLevelCleared = true;
    if (Contains(user.ClearedSeasons, user.Season)) return false;
    user.ClearedSeasons.push_back(user.Season);
    return true;
}

std::vector<std::string> SeasonProgression::RepairSeasonRecord(UserData& user, JourneyModeData& journey,
                                                               const std::function<int(int season)>& lastLevelOf,
                                                               const DateTime& now)
{
    std::vector<std::string> changes;
    if (user.Season <= 0) return changes;
    // Without a lookup function the season counts as having no levels.
    const int lastLevel = lastLevelOf ? lastLevelOf(user.Season) : 0;
    if (lastLevel <= 0) {
        // Acts only while something is left to change. Afterwards the date is unset and the level
        // is 1, so a second call reports nothing.
        if (!user.SeasonStartDate.IsUnset() || user.Level != 1) {
            changes.push_back("season " + std::to_string(user.Season) +
                              " has no levels any more; it ends now and the next season follows");
            user.SeasonStartDate = DateTime{};
            user.Level = 1;
            journey.IsExistPlayData = false;
        }
        return changes;
    }
    if (user.SeasonStartDate.IsUnset()) {
        // A date lost from the save: the season goes on from now rather than ending under the player.
        changes.push_back("season " + std::to_string(user.Season) + " has no start date; it runs from now");
        user.SeasonStartDate = now;
    }
    // Level 12 with a last level of 10 becomes 10. The message is built before the assignment so
    // that it can name the old level.
    if (user.Level > lastLevel) {
        changes.push_back("level " + std::to_string(user.Level) + " is beyond the last level " +
                          std::to_string(lastLevel) + " of season " + std::to_string(user.Season) +
                          "; the last level is played");
        user.Level = lastLevel;
        journey.IsExistPlayData = false;
    } else if (user.Level < 1) {
        changes.push_back("level " + std::to_string(user.Level) + " of season " + std::to_string(user.Season) +
                          " is below 1; level 1 is played");
        user.Level = 1;
        journey.IsExistPlayData = false;
    }
    return changes;
}

} // namespace DrennGames
