/*
 * Saves and reads the three player switches under matching names. ReadJson fills the record it is
 * given without resetting it, so the caller's starting values matter for members it leaves unset.
 */
#include "Entities/UserSettingsData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const UserSettingsData& value)
{
    Json::Put(out, "IsSoundEnabled", value.IsSoundEnabled);
    Json::Put(out, "IsMusicEnabled", value.IsMusicEnabled);
    Json::Put(out, "IsHapticEnabled", value.IsHapticEnabled);
}

void ReadJson(const Json::Reader& in, UserSettingsData& value)
{
    Json::Get(in, "IsSoundEnabled", value.IsSoundEnabled);
    Json::Get(in, "IsMusicEnabled", value.IsMusicEnabled);
    Json::Get(in, "IsHapticEnabled", value.IsHapticEnabled);
}

} // namespace DrennGames
