/*
 * Builds gear records, tests which cells a gear covers and maps the record to and from JSON.
 */
#include "Entities/ExistGearData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

ExistGearData ExistGearData::CreateGearBlockData(std::vector<Platform::Vector2Int> positions,
                                                 Defines::GearType gearType, int shapeId)
{
    // LayerType and Count keep their defaults, None and 0, so a caller that needs ice or a count
    // sets it afterwards.
    ExistGearData data;
    data.Positions = std::move(positions);
    data.GearType = gearType;
    data.BlockId = shapeId;
    return data;
}

bool ExistGearData::IsExistMatchingElement(int row, int column) const
{
    // Positions may be absent, and dereferencing an empty optional is undefined, so this test has
    // to come before the loop.
    if (!Positions) return false;
    for (const auto& p : *Positions)
        if (p.x == row && p.y == column) return true;
    return false;
}

void WriteJson(Json::Writer& out, const ExistGearData& value)
{
    Json::Put(out, "GearType", value.GearType);
    Json::Put(out, "LayerType", value.LayerType);
    Json::Put(out, "Positions", value.Positions);
    Json::Put(out, "BlockId", value.BlockId);
    Json::Put(out, "Count", value.Count);
}

void ReadJson(const Json::Reader& in, ExistGearData& value)
{
    Json::Get(in, "GearType", value.GearType);
    Json::Get(in, "LayerType", value.LayerType);
    Json::Get(in, "Positions", value.Positions);
    Json::Get(in, "BlockId", value.BlockId);
    Json::Get(in, "Count", value.Count);
}

} // namespace DrennGames
