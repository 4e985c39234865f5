#pragma once
// JourneySeasonFlow: the moments at which the main menu applies the season
// rules (SeasonProgression through the user-data manager) to the records,
// the game manager's level table and its target level. The main scene calls
// these and then refreshes its view; `plorrix-sim season` calls them on a
// data folder without a view.
//
//   moment                    condition                      season changes
//   main-menu entry (once     expired and not completed      yes, jigsaw at once
//     per run, unlocked)
//   journey button            expired and not completed      yes; the panel stays closed
//   level play button         expired                        yes; no level starts
//   journey panel opened      completed                      yes; pieces reserved for
//                                                            the celebration
// Entry also repairs what the loaded seasons do not allow (a season that is
// gone, a level past the last one, a start date in the future), one warning
// line each, and writes the records when it changed something.
#include <string>

namespace DrennGames::FrameWork {

class JourneySeasonFlow {
public:
    enum class Availability {
        Locked,    // Journey mode not unlocked yet
        NoSeasons, // unlocked, but no season file could be loaded
        Ready,
    };
    static Availability Check();
    // The short message of the journey button when seasons are missing.
    static constexpr const char* NoSeasonsMessage = "Journey is unavailable: no seasons were found";

    // Each returns what happened; all need both managers (false without them).
    static bool OnMainMenuEntry();      // true: the season changed
    static bool OnJourneyButton();      // true: the panel opens; false: the season changed (or unavailable)
    static bool OnLevelPlayButton();    // true: the level starts; false: the season changed instead
    static bool OnJourneyPanelOpened(); // true: a completed season was replaced (celebration)

    // Activates the next season (saved) and loads its level table.
    static void ActivateNextSeason();
    // The active season's levels into the game manager, and the saved level as its target.
    static bool RefreshLevelTable();
    // Highest level number of a loaded season, 0 when it has none.
    static int LastLevelOf(int season);
    // Season files loaded (from the loader's cache after the first load); false when there are none.
    static bool EnsureSeasonsLoaded();
};

} // namespace DrennGames::FrameWork
