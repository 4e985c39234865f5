/*
 * Saves and reads the player's progress as one flat set of named members. The two functions must
 * use the same names, since a name changed in only one of them would no longer find the saved
 * value.
 */
#include "Entities/UserData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const UserData& value)
{
    Json::Put(out, "IsPlayedLevel1Tutorial", value.IsPlayedLevel1Tutorial);
    Json::Put(out, "IsPlayedLevel2Tutorial", value.IsPlayedLevel2Tutorial);
    Json::Put(out, "IsPlayedTutorial", value.IsPlayedTutorial);
    // The key is spelled with a capital L inside "UnLocked", and existing saves hold it that way,
    // so it has to stay as it is in both functions.
    Json::Put(out, "IsUnLockedJourneyMode", value.IsUnLockedJourneyMode);
    Json::Put(out, "IsAllLevelCleared", value.IsAllLevelCleared);
    Json::Put(out, "IsAllLevelClearFxPlayed", value.IsAllLevelClearFxPlayed);
    Json::Put(out, "IsRatedUser", value.IsRatedUser);
    Json::Put(out, "Season", value.Season);
    Json::Put(out, "Level", value.Level);
    Json::Put(out, "PlayedSeasons", value.PlayedSeasons);
    Json::Put(out, "ClearedSeasons", value.ClearedSeasons);
    Json::Put(out, "SeasonStartDate", value.SeasonStartDate);
    Json::Put(out, "GameStartDate", value.GameStartDate);
}

// Takes values without checking their ranges or how they fit together; RecordRepair handles
// seasons, levels and future dates as a separate step. The record is not reset before reading.
void ReadJson(const Json::Reader& in, UserData& value)
{
    Json::Get(in, "IsPlayedLevel1Tutorial", value.IsPlayedLevel1Tutorial);
    Json::Get(in, "IsPlayedLevel2Tutorial", value.IsPlayedLevel2Tutorial);
    Json::Get(in, "IsPlayedTutorial", value.IsPlayedTutorial);
    Json::Get(in, "IsUnLockedJourneyMode", value.IsUnLockedJourneyMode);
    Json::Get(in, "IsAllLevelCleared", value.IsAllLevelCleared);
    Json::Get(in, "IsAllLevelClearFxPlayed", value.IsAllLevelClearFxPlayed);
    Json::Get(in, "IsRatedUser", value.IsRatedUser);
    Json::Get(in, "Season", value.Season);
    Json::Get(in, "Level", value.Level);
    Json::Get(in, "PlayedSeasons", value.PlayedSeasons);
    Json::Get(in, "ClearedSeasons", value.ClearedSeasons);
    Json::Get(in, "SeasonStartDate", value.SeasonStartDate);
    Json::Get(in, "GameStartDate", value.GameStartDate);
}

} // namespace DrennGames
