#include "Entities/ShapeSpawnData.h"

#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {
// ShapeData keeps its own (table) JSON in the game layer; level files use the
// very same object form, written here so the records stay in one layer.
const std::array ShapeFields{
    Json::Member<&ShapeData::ShapeId>("ShapeId"),
    Json::Member<&ShapeData::Probability>("Probability"),
    Json::Member<&ShapeData::IsRandomColor>("IsRandomColor"),
    Json::Member<&ShapeData::Color>("Color"),
};

// Same rule as every other list: null clears it, an array is taken only whole.
constexpr Json::Field<ShapeSpawnData> ShapeListField()
{
    Json::Field<ShapeSpawnData> field{"ShapeList"};
    field.Put = [](Json::Writer& out, const Json::Field<ShapeSpawnData>& f, const ShapeSpawnData& value) {
        Json::Writer list = nullptr;
        if (value.ShapeList) {
            list = Json::Writer::array();
            for (const auto& shape : *value.ShapeList) {
                Json::Writer element = Json::Writer::object();
                Json::WriteFields(element, ShapeFields, shape);
                list.push_back(std::move(element));
            }
        }
        out.emplace(f.Name, std::move(list));
    };
    field.Get = [](const Json::Reader& in, const Json::Field<ShapeSpawnData>&, ShapeSpawnData& value) {
        if (in.is_null()) {
            value.ShapeList.reset();
            return;
        }
        if (!in.is_array()) return;
        std::vector<ShapeData> shapes;
        shapes.reserve(in.size());
        for (const auto& element : in) {
            if (!element.is_object()) return;
            ShapeData shape;
            Json::ReadFields(element, ShapeFields, shape);
            shapes.push_back(shape);
        }
        value.ShapeList = std::move(shapes);
    };
    return field;
}

const std::array ShapeSpawnDataFields{
    Json::Member<&ShapeSpawnData::Count>("Count"),
    Json::Member<&ShapeSpawnData::IsRandomOrder>("IsRandomOrder"),
    Json::Member<&ShapeSpawnData::Difficulty>("Difficulty"),
    ShapeListField(),
};
} // namespace

void WriteJson(Json::Writer& out, const ShapeSpawnData& value) { Json::WriteFields(out, ShapeSpawnDataFields, value); }

void ReadJson(const Json::Reader& in, ShapeSpawnData& value) { Json::ReadFields(in, ShapeSpawnDataFields, value); }

} // namespace DrennGames
