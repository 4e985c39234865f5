/*
 * Applies the season rules to the shared user-data and game managers at the menu's moments. The
 * menu's entry points first ask Check, which may load the season files, then look at whether the
 * active season has expired or been completed, and change it through ActivateNextSeason. That
 * method updates the record before the level table, because the table is looked up by the season
 * number in the record.
 */
#include "Scenes/JourneySeasonFlow.h"

#include <algorithm>

#include "Entities/SeasonDataLoader.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Log.h"
#include "Rules/SeasonProgression.h"

namespace DrennGames::FrameWork {

namespace {
bool Managers() { return UserDataManager::IsExist() && GameManager::IsExist(); }
} // namespace

bool JourneySeasonFlow::EnsureSeasonsLoaded()
{
    if (!GameManager::IsExist()) return false;
    GameManager* game = GameManager::Instance();
    SeasonDataLoader* loader = game->GetSeasonDataLoader();
    // Without a loader, the season count already held by the game manager decides.
    if (!loader) return game->ValidMaxSeasonCount >= 1;
    if (!loader->IsDataLoaded()) {
        // A loader that failed once fails the same way again: no retry, and one line about it.
        static const SeasonDataLoader* reported = nullptr;
        // A past failure gives -1 without another load; that and 0 both count as no seasons below.
        const int highest = loader->LastError().empty() ? loader->LoadAllSeasonData() : -1;
        game->SetSeasonNumbers(highest);
        if (highest < 1 && reported != loader) {
            reported = loader;
            Platform::Log::Error(
                "journey seasons could not be loaded (" +
                (loader->LastError().empty() ? std::string("no seasons are listed") : loader->LastError()) +
                "); Journey stays closed, classic is untouched");
        }
    } else if (game->ValidMaxSeasonCount < 1) {
        // The loader is filled but the game manager has no count yet, so the count is copied over
        // without loading again.
        game->SetSeasonNumbers(loader->MaxSeasonCount());
    }
    return game->ValidMaxSeasonCount >= 1;
}

JourneySeasonFlow::Availability JourneySeasonFlow::Check()
{
    if (!Managers() || !UserDataManager::Instance()->IsUnlockedJourneyMode()) return Availability::Locked;
    return EnsureSeasonsLoaded() ? Availability::Ready : Availability::NoSeasons;
}

int JourneySeasonFlow::LastLevelOf(int season)
{
    if (!GameManager::IsExist()) return 0;
    const SeasonDataLoader* loader = std::as_const(*GameManager::Instance()).GetSeasonDataLoader();
    const std::vector<LevelData>* levels = loader ? loader->GetLoadedLevelDatas(season) : nullptr;
    // The highest number counts, not the size of the list: levels 1, 2 and 5 give 5.
    int highest = 0;
    if (levels)
        for (const LevelData& level : *levels) highest = std::max(highest, level.LevelNumber);
    return highest;
}

bool JourneySeasonFlow::RefreshLevelTable()
{
    if (!Managers()) return false;
    GameManager* game = GameManager::Instance();
    const SeasonDataLoader* loader = std::as_const(*game).GetSeasonDataLoader();
    const std::vector<LevelData>* levels =
        loader ? loader->GetLoadedLevelDatas(UserDataManager::Instance()->UserData.Season) : nullptr;
    // A season that is not loaded puts in an empty table, so the levels of an earlier season do
    // not stay behind.
    game->SetActiveLevelData(levels ? *levels : std::vector<LevelData>{});
    return game->SetTargetLevelDataFromUser();
}

void JourneySeasonFlow::ActivateNextSeason()
{
    if (!Managers()) return;
    UserDataManager::Instance()->UpdateUserCurrentSeason(true);
    EnsureSeasonsLoaded();
    RefreshLevelTable();
}

bool JourneySeasonFlow::OnMainMenuEntry()
{
    if (Check() != Availability::Ready) return false;
    UserDataManager* data = UserDataManager::Instance();
    // The repair gets LastLevelOf as a callback to compare the saved level with the loaded
    // seasons, so it has to come after Check.
    const auto repairs = SeasonProgression::RepairSeasonRecord(data->UserData, data->JourneyPlayData, &LastLevelOf,
                                                               Platform::DateTime::Now());
    for (const std::string& line : repairs) Platform::Log::Warning("journey save repaired: " + line);
    if (!repairs.empty()) data->WriteJourneyModePlayData();

    bool changed = false;
    // An expired season that was completed is left alone here, so that OnJourneyPanelOpened can
    // still replace it with the celebration.
    if (data->IsExpiredSeason() && !data->IsAllLevelClearedThisSeason()) {
        ActivateNextSeason();
        changed = true;
    }
    // Needed without a season change too, since a repair may have altered the season or level.
    RefreshLevelTable();
    return changed;
}

bool JourneySeasonFlow::OnJourneyButton()
{
    if (Check() != Availability::Ready) return false;
    UserDataManager* data = UserDataManager::Instance();
    if (data->IsExpiredSeason() && !data->IsAllLevelClearedThisSeason()) {
        ActivateNextSeason();
        return false;
    }
    return true;
}

bool JourneySeasonFlow::OnLevelPlayButton()
{
    if (Check() != Availability::Ready) return false;
    if (UserDataManager::Instance()->IsExpiredSeason()) {
        ActivateNextSeason();
        return false;
    }
    // A target that is already set is used as it is; otherwise the table is rebuilt from the
    // record, and its result decides whether the level starts.
    return GameManager::Instance()->TargetLevelData.has_value() || RefreshLevelTable();
}

bool JourneySeasonFlow::OnJourneyPanelOpened()
{
    if (Check() != Availability::Ready) return false;
    if (!UserDataManager::Instance()->IsAllLevelClearedThisSeason()) return false;
    ActivateNextSeason();
    return true;
}

} // namespace DrennGames::FrameWork
