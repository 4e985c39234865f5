/*
 * Builds block records for the two plain cell kinds and maps a record to and from JSON. The
 * factories differ just in the block type they pass on.
 */
#include "Entities/ExistBlockData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

// The shape's id is stored as BlockId. Row and column are neighbouring ints, so swapping them at a
// call still compiles.
ExistBlockData ExistBlockData::CreateNormalBlockData(int row, int column, Defines::BlockColor color, int shapeId)
{
    return ExistBlockData(row, column, Defines::BlockType::Normal, color, shapeId, Defines::LayerType::None);
}

ExistBlockData ExistBlockData::CreateJewelBlockData(int row, int column, Defines::BlockColor color, int shapeId)
{
    return ExistBlockData(row, column, Defines::BlockType::Jewel, color, shapeId, Defines::LayerType::None);
}

void WriteJson(Json::Writer& out, const ExistBlockData& value)
{
    Json::Put(out, "RowId", value.RowId);
    Json::Put(out, "ColumnId", value.ColumnId);
    Json::Put(out, "BlockType", value.BlockType);
    Json::Put(out, "BlockColor", value.BlockColor);
    Json::Put(out, "BlockId", value.BlockId);
    Json::Put(out, "LayerType", value.LayerType);
}

// These keys must match those in WriteJson, since members are looked up by name.
void ReadJson(const Json::Reader& in, ExistBlockData& value)
{
    Json::Get(in, "RowId", value.RowId);
    Json::Get(in, "ColumnId", value.ColumnId);
    Json::Get(in, "BlockType", value.BlockType);
    Json::Get(in, "BlockColor", value.BlockColor);
    Json::Get(in, "BlockId", value.BlockId);
    Json::Get(in, "LayerType", value.LayerType);
}

} // namespace DrennGames
