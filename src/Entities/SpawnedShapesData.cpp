/*
 * Saves and reads one tray slot, member by member under fixed names. ReadJson does not reset the
 * slot first, so whatever Json::Get leaves unset keeps the value the caller passed in; start from
 * a fresh SpawnedShapesData to get the empty-slot defaults.
 */
#include "Entities/SpawnedShapesData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const SpawnedShapesData& value)
{
    Json::Put(out, "ShapeId", value.ShapeId);
    Json::Put(out, "ShapeColor", value.ShapeColor);
    Json::Put(out, "CollectBlockIndex", value.CollectBlockIndex);
    Json::Put(out, "CollectBlockType", value.CollectBlockType);
    Json::Put(out, "CollectBlockColor", value.CollectBlockColor);
    Json::Put(out, "CollectGearType", value.CollectGearType);
}

void ReadJson(const Json::Reader& in, SpawnedShapesData& value)
{
    Json::Get(in, "ShapeId", value.ShapeId);
    Json::Get(in, "ShapeColor", value.ShapeColor);
    Json::Get(in, "CollectBlockIndex", value.CollectBlockIndex);
    Json::Get(in, "CollectBlockType", value.CollectBlockType);
    Json::Get(in, "CollectBlockColor", value.CollectBlockColor);
    Json::Get(in, "CollectGearType", value.CollectGearType);
}

} // namespace DrennGames
