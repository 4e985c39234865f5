/*
 * Writes and reads one collect entry member by member under the same five keys. The reader resets
 * nothing itself, so a member that Get does not assign keeps the value it had.
 */
#include "Entities/CollectData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const CollectData& value)
{
    Json::Put(out, "BlockType", value.BlockType);
    Json::Put(out, "BlockColor", value.BlockColor);
    Json::Put(out, "GearType", value.GearType);
    Json::Put(out, "Count", value.Count);
    Json::Put(out, "Chance", value.Chance);
}

void ReadJson(const Json::Reader& in, CollectData& value)
{
    Json::Get(in, "BlockType", value.BlockType);
    Json::Get(in, "BlockColor", value.BlockColor);
    Json::Get(in, "GearType", value.GearType);
    Json::Get(in, "Count", value.Count);
    Json::Get(in, "Chance", value.Chance);
}

} // namespace DrennGames
