/*
 * Stores a bubble's cell under the keys Row and Column, unlike block records, which use RowId and
 * ColumnId.
 */
#include "Entities/ExistBubbleData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const ExistBubbleData& value)
{
    Json::Put(out, "Row", value.Row);
    Json::Put(out, "Column", value.Column);
}

void ReadJson(const Json::Reader& in, ExistBubbleData& value)
{
    Json::Get(in, "Row", value.Row);
    Json::Get(in, "Column", value.Column);
}

} // namespace DrennGames
