/*
 * Maps a mission to and from JSON; the key strings in the writer and the reader must stay
 * identical, or a saved member is not found again.
 */
#include "Entities/Achievement.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const Achievement& value)
{
    Json::Put(out, "AchievementType", value.AchievementType);
    Json::Put(out, "CollectDatas", value.CollectDatas);
    Json::Put(out, "Count", value.Count);
}

void ReadJson(const Json::Reader& in, Achievement& value)
{
    Json::Get(in, "AchievementType", value.AchievementType);
    Json::Get(in, "CollectDatas", value.CollectDatas);
    Json::Get(in, "Count", value.Count);
}

} // namespace DrennGames
