/*
 * Saves and loads a mission as JSON through one field table shared by writer and reader, so a
 * member missing from the table is neither written nor read back.
 */
#include "Entities/Achievement.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {
const std::array AchievementFields{
    Json::Member<&Achievement::AchievementType>("AchievementType"),
    Json::Member<&Achievement::CollectDatas>("CollectDatas"),
    Json::Member<&Achievement::Count>("Count"),
};
} // namespace

void WriteJson(Json::Writer& out, const Achievement& value) { Json::WriteFields(out, AchievementFields, value); }

void ReadJson(const Json::Reader& in, Achievement& value) { Json::ReadFields(in, AchievementFields, value); }

} // namespace DrennGames
