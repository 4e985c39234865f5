/*
 * Maps one saved tray slot to and from a JSON object through a single table of member names and
 * allowed ranges. The writer and the reader pass on the same table, so a member added there takes
 * part in both directions, and a name cannot differ between them.
 */
#include "Entities/SpawnedShapesData.h"

#include "Entities/RecordLimits.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

// A value no slot can hold empties that member: -1 is the empty slot, 0 the plain colour or cell.
const std::array SpawnedShapesDataFields{
    Json::Ranged<&SpawnedShapesData::ShapeId>("ShapeId", -1, INT_MAX, Json::Repair::Default),
    Json::Ranged<&SpawnedShapesData::ShapeColor>("ShapeColor", 0, static_cast<int>(Defines::BlockColor::Wood),
                                                 Json::Repair::Default),
    Json::Ranged<&SpawnedShapesData::CollectBlockIndex>("CollectBlockIndex", -1, 63, Json::Repair::Default),
    Json::Ranged<&SpawnedShapesData::CollectBlockType>(
        "CollectBlockType", 0, static_cast<int>(Defines::BlockType::Gear), Json::Repair::Default),
    Json::Ranged<&SpawnedShapesData::CollectBlockColor>(
        "CollectBlockColor", 0, static_cast<int>(Defines::BlockColor::Wood), Json::Repair::Default),
    Json::Ranged<&SpawnedShapesData::CollectGearType>(
        "CollectGearType", 0, static_cast<int>(Defines::GearType::BoxChineseDoll1), Json::Repair::Default),
};

} // namespace

void WriteJson(Json::Writer& out, const SpawnedShapesData& value)
{
    Json::WriteFields(out, SpawnedShapesDataFields, value);
}

void ReadJson(const Json::Reader& in, SpawnedShapesData& value)
{
    // A CollectBlockIndex of 64, for example, lies outside -1 to 63 and becomes -1, the empty
    // value, without emptying the other members.
    Json::ReadFields(in, SpawnedShapesDataFields, value);
}

} // namespace DrennGames
