/*
 * Saves and loads the player's switches through one field table shared by both directions; a new
 * switch needs an entry there to persist, and its quoted name must then stay fixed.
 */
#include "Entities/UserSettingsData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

const std::array UserSettingsDataFields{
    Json::Member<&UserSettingsData::IsSoundEnabled>("IsSoundEnabled"),
    Json::Member<&UserSettingsData::IsMusicEnabled>("IsMusicEnabled"),
    Json::Member<&UserSettingsData::IsHapticEnabled>("IsHapticEnabled"),
};

} // namespace

void WriteJson(Json::Writer& out, const UserSettingsData& value)
{
    Json::WriteFields(out, UserSettingsDataFields, value);
}

void ReadJson(const Json::Reader& in, UserSettingsData& value) { Json::ReadFields(in, UserSettingsDataFields, value); }

} // namespace DrennGames
