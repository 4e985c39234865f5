/*
 * Builds plain cell records for shapes and converts cell records to and from JSON. The factories
 * fill in the members a caller does not choose, and one field table serves both writing and
 * reading, so the two cannot disagree on keys.
 */
#include "Entities/ExistBlockData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

ExistBlockData ExistBlockData::CreateNormalBlockData(int row, int column, Defines::BlockColor color, int shapeId)
{
    // The shape's id is stored as BlockId: row 2, column 3, shapeId 7 gives RowId 2, ColumnId 3,
    // BlockId 7.
    return ExistBlockData(row, column, Defines::BlockType::Normal, color, shapeId, Defines::LayerType::None);
}

ExistBlockData ExistBlockData::CreateJewelBlockData(int row, int column, Defines::BlockColor color, int shapeId)
{
    return ExistBlockData(row, column, Defines::BlockType::Jewel, color, shapeId, Defines::LayerType::None);
}

namespace {

// Level files share these records: whether a cell can be played is judged with the board (RecordRepair, level checks).
const std::array ExistBlockDataFields{
    Json::Member<&ExistBlockData::RowId>("RowId"),         Json::Member<&ExistBlockData::ColumnId>("ColumnId"),
    Json::Member<&ExistBlockData::BlockType>("BlockType"), Json::Member<&ExistBlockData::BlockColor>("BlockColor"),
    Json::Member<&ExistBlockData::BlockId>("BlockId"),     Json::Member<&ExistBlockData::LayerType>("LayerType"),
};

} // namespace

void WriteJson(Json::Writer& out, const ExistBlockData& value) { Json::WriteFields(out, ExistBlockDataFields, value); }

void ReadJson(const Json::Reader& in, ExistBlockData& value) { Json::ReadFields(in, ExistBlockDataFields, value); }

} // namespace DrennGames
