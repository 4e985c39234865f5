/*
 * Saves and loads a bubble's cell through one table of fields, so writing and reading use the same
 * JSON names, Row and Column.
 */
#include "Entities/ExistBubbleData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

const std::array ExistBubbleDataFields{
    Json::Member<&ExistBubbleData::Row>("Row"),
    Json::Member<&ExistBubbleData::Column>("Column"),
};

} // namespace

void WriteJson(Json::Writer& out, const ExistBubbleData& value)
{
    Json::WriteFields(out, ExistBubbleDataFields, value);
}

void ReadJson(const Json::Reader& in, ExistBubbleData& value) { Json::ReadFields(in, ExistBubbleDataFields, value); }

} // namespace DrennGames
