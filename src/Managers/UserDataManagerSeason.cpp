// The season functions of the user-data manager: the rules of
// SeasonProgression applied to the records in memory with the local clock.
#include "Managers/UserDataManager.h"

#include "Core/DrennDefines.h"
#include "Managers/GameManager.h"
#include "Platform/Log.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

bool UserDataManager::IsExpiredSeason() const
{
    return SeasonProgression::IsExpiredSeason(UserData, Platform::DateTime::Now());
}

SeasonProgression::TimeLeft UserDataManager::SeasonDateLeft() const
{
    return SeasonProgression::SeasonDateLeft(UserData, Platform::DateTime::Now());
}

void UserDataManager::UpdateUserCurrentSeason(bool isSaveWith)
{
    // Without a GameManager these stay at -1 and an empty list, so NextSeason still runs, with no
    // loaded seasons to offer.
    int validMax = -1;
    std::vector<int> validNumbers;
    if (GameManager::IsExist()) {
        validMax = GameManager::Instance()->ValidMaxSeasonCount;
        validNumbers = GameManager::Instance()->ValidSeasonNumbers;
    }
    const int target = SeasonProgression::NextSeason(UserData.Season, validMax, validNumbers, UserData.PlayedSeasons);
    // Zero or below means there is no season to switch to; returning here keeps such a number from
    // reaching ActivateSeason.
    if (target <= 0) {
        Platform::Log::Warning("no valid journey season is loaded: season " + std::to_string(UserData.Season) +
                               " stays and Journey stays closed");
        return;
    }
    ChangeActivatedSeason(target, isSaveWith);
}

// ActivateSeason works on both records in memory and takes the present time; when it returns
// false, nothing is logged or written.
void UserDataManager::ChangeActivatedSeason(int targetSeason, bool isSave)
{
    if (!SeasonProgression::ActivateSeason(UserData, JourneyPlayData, targetSeason, Platform::DateTime::Now())) return;
    Platform::Log::Info("journey season " + std::to_string(targetSeason) + " activated");
    // Both records were handed to the activation, so they are saved together. With isSave false
    // the new season lives only in memory until a later write.
    if (isSave) {
        WriteJourneyModeData();
        WriteUserData();
    }
}

// Changes UserData in memory without writing it here; the caller has to save it.
void UserDataManager::SetClearedAllLevel() { SeasonProgression::RecordSeasonCleared(UserData); }

} // namespace DrennGames::FrameWork
