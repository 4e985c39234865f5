#pragma once
// SeasonProgression: the calendar and the decisions of journey seasons, as
// plain functions over the save records and a given "now" (the local clock,
// or the --now override). No node, no manager: the user-data manager and the
// main scene call these with their data and the clock.
//
//   A season runs SeasonDays (5) days from its activation; Season 0 means no
//   season yet and counts as expired.
//   The next season is Season + 1, or 2 past the highest valid number (season
//   1 is never re-entered by rotation); else the first valid number at or
//   above it that was never played; when all were played, Season + 1.
//   Activating a season starts it now at level 1, drops a journey level in
//   progress and appends it to PlayedSeasons once.
//   Completing a season appends it to ClearedSeasons once.
//
// Two choices of ours, both in the player's favour:
//   - no valid season at all (highest number below 1): nothing is activated
//     and Journey stays closed; NextSeason answers 0.
//   - a start date later than the clock (a clock set back or reset): the
//     date is kept and the season goes on; it is never ended early, and the
//     right clock later finds it as it was. The time left shown is at most
//     five days.
// And one for the end of the calendar: at a clock within five days of
// 9999-12-31 no season can run its days, so none expires there (a season
// is never activated and expired in the same moment).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Entities/JourneyModeData.h"
#include "Entities/UserData.h"
#include "Platform/DateTime.h"

namespace DrennGames {

class SeasonProgression {
public:
    static constexpr int SeasonDays = 5;

    // Days and hours as the main menu shows them, from a non-negative span.
    struct TimeLeft {
        int64_t Ticks = 0;
        int Days() const;
        int Hours() const; // whole hours past the days
        bool operator==(const TimeLeft&) const = default;
    };

    static Platform::DateTime SeasonEndDate(const UserData& user);
    static bool IsExpiredSeason(const UserData& user, const Platform::DateTime& now);
    // Whether `now` lies within a season's days of the calendar's last moment.
    static bool IsClockAtCalendarEnd(const Platform::DateTime& now);
    // Zero when expired.
    static TimeLeft SeasonDateLeft(const UserData& user, const Platform::DateTime& now);

    // The season to activate after `currentSeason`; 0 when there are no valid seasons.
    static int NextSeason(int currentSeason, int validMaxSeasonCount, const std::vector<int>& validSeasonNumbers,
                          const std::vector<int>& playedSeasons);

    // Activates `targetSeason` (nothing when it is 0 or less; false then).
    static bool ActivateSeason(UserData& user, JourneyModeData& journey, int targetSeason,
                               const Platform::DateTime& now);

    // Records the active season as completed; true when it was not in ClearedSeasons before.
    static bool RecordSeasonCleared(UserData& user);

    // Repairs what a save can hold that the seasons in hand do not allow, to
    // the nearest valid state, and says what it changed (one line each, empty
    // when nothing). `lastLevelOf(season)` is the highest level number of a
    // loaded season, or 0 when that season has no levels. Never touches the
    // best score or the cleared and played lists beyond the season number.
    //   - a season that has no levels any more: treated as expired (start
    //     date unset), so the next moment of the calendar moves on;
    //   - a season that has levels but no start date (lost from the save): it runs from now;
    //   - a level beyond the season's last one: the last one (the level in
    //     progress is dropped, it belonged to a level that is gone);
    //   - a level below 1 with a season: level 1.
    static std::vector<std::string> RepairSeasonRecord(UserData& user, JourneyModeData& journey,
                                                       const std::function<int(int season)>& lastLevelOf,
                                                       const Platform::DateTime& now);
};

} // namespace DrennGames
