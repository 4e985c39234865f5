/*
 * Converts the player's progress to and from JSON with one field table that both directions share,
 * so saving and loading cannot disagree on a member's name.
 */
#include "Entities/UserData.h"

#include "Entities/RecordLimits.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

// Only Season and Level carry bounds here, from 0 up to the RecordLimits maxima. The quoted names
// are the stored keys, so renaming one cuts off the values saved under the old name.
const std::array UserDataFields{
    Json::Member<&UserData::IsPlayedLevel1Tutorial>("IsPlayedLevel1Tutorial"),
    Json::Member<&UserData::IsPlayedLevel2Tutorial>("IsPlayedLevel2Tutorial"),
    Json::Member<&UserData::IsPlayedTutorial>("IsPlayedTutorial"),
    Json::Member<&UserData::IsUnLockedJourneyMode>("IsUnLockedJourneyMode"),
    Json::Member<&UserData::IsAllLevelCleared>("IsAllLevelCleared"),
    Json::Member<&UserData::IsAllLevelClearFxPlayed>("IsAllLevelClearFxPlayed"),
    Json::Member<&UserData::IsRatedUser>("IsRatedUser"),
    Json::Ranged<&UserData::Season>("Season", 0, RecordLimits::MaxSeason),
    Json::Ranged<&UserData::Level>("Level", 0, RecordLimits::MaxLevel),
    Json::Member<&UserData::PlayedSeasons>("PlayedSeasons"),
    Json::Member<&UserData::ClearedSeasons>("ClearedSeasons"),
    Json::Member<&UserData::SeasonStartDate>("SeasonStartDate"),
    Json::Member<&UserData::GameStartDate>("GameStartDate"),
};

} // namespace

void WriteJson(Json::Writer& out, const UserData& value) { Json::WriteFields(out, UserDataFields, value); }

void ReadJson(const Json::Reader& in, UserData& value) { Json::ReadFields(in, UserDataFields, value); }

} // namespace DrennGames
