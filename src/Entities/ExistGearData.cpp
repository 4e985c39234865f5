/*
 * Builds a saved gear, tells whether it covers a given cell, and turns it to and from JSON through
 * one field table that WriteJson and ReadJson share.
 */
#include "Entities/ExistGearData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

// LayerType stays None and Count stays 0 here; a caller that needs other values sets them on the
// result.
ExistGearData ExistGearData::CreateGearBlockData(std::vector<Platform::Vector2Int> positions,
                                                 Defines::GearType gearType, int shapeId)
{
    ExistGearData data;
    data.Positions = std::move(positions);
    data.GearType = gearType;
    data.BlockId = shapeId;
    return data;
}

bool ExistGearData::IsExistMatchingElement(int row, int column) const
{
    if (!Positions) return false;
    // Position (1, 3) matches row 1, column 3, but not row 3, column 1.
    for (const auto& p : *Positions)
        if (p.x == row && p.y == column) return true;
    return false;
}

namespace {

const std::array ExistGearDataFields{
    Json::Member<&ExistGearData::GearType>("GearType"),   Json::Member<&ExistGearData::LayerType>("LayerType"),
    Json::Member<&ExistGearData::Positions>("Positions"), Json::Member<&ExistGearData::BlockId>("BlockId"),
    Json::Member<&ExistGearData::Count>("Count"),
};

} // namespace

void WriteJson(Json::Writer& out, const ExistGearData& value) { Json::WriteFields(out, ExistGearDataFields, value); }

void ReadJson(const Json::Reader& in, ExistGearData& value) { Json::ReadFields(in, ExistGearDataFields, value); }

} // namespace DrennGames
