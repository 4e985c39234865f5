/*
 * Saves and loads one collect entry as JSON through a single field table used in both directions,
 * so a new member needs just one added line there to be written and read.
 */
#include "Entities/CollectData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {
const std::array CollectDataFields{
    Json::Member<&CollectData::BlockType>("BlockType"), Json::Member<&CollectData::BlockColor>("BlockColor"),
    Json::Member<&CollectData::GearType>("GearType"),   Json::Member<&CollectData::Count>("Count"),
    Json::Member<&CollectData::Chance>("Chance"),
};
} // namespace

void WriteJson(Json::Writer& out, const CollectData& value) { Json::WriteFields(out, CollectDataFields, value); }

void ReadJson(const Json::Reader& in, CollectData& value) { Json::ReadFields(in, CollectDataFields, value); }

} // namespace DrennGames
