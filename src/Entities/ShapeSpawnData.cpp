#include "Entities/ShapeSpawnData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

namespace {
// ShapeData keeps its own (table) JSON in the game layer; level files use the
// very same object form, written here so the records stay in one layer.
void WriteShape(Json::Writer& out, const ShapeData& shape)
{
    out = Json::Writer::object();
    Json::Put(out, "ShapeId", shape.ShapeId);
    Json::Put(out, "Probability", shape.Probability);
    Json::Put(out, "IsRandomColor", shape.IsRandomColor);
    Json::Put(out, "Color", shape.Color);
}

bool ReadShape(const Json::Reader& in, ShapeData& shape)
{
    if (!in.is_object()) return false;
    shape = ShapeData{};
    Json::Get(in, "ShapeId", shape.ShapeId);
    Json::Get(in, "Probability", shape.Probability);
    Json::Get(in, "IsRandomColor", shape.IsRandomColor);
    Json::Get(in, "Color", shape.Color);
    return true;
}
} // namespace

void WriteJson(Json::Writer& out, const ShapeSpawnData& value)
{
    Json::Put(out, "Count", value.Count);
    Json::Put(out, "IsRandomOrder", value.IsRandomOrder);
    Json::Put(out, "Difficulty", value.Difficulty);
    Json::Writer list = nullptr;
    if (value.ShapeList) {
        list = Json::Writer::array();
        for (const auto& shape : *value.ShapeList) {
            Json::Writer element;
            WriteShape(element, shape);
            list.push_back(std::move(element));
        }
    }
    out.emplace("ShapeList", std::move(list));
}

void ReadJson(const Json::Reader& in, ShapeSpawnData& value)
{
    Json::Get(in, "Count", value.Count);
    Json::Get(in, "IsRandomOrder", value.IsRandomOrder);
    Json::Get(in, "Difficulty", value.Difficulty);
    // Same rule as every other list: null clears it, an array is taken only whole.
    const auto it = in.find("ShapeList");
    if (it == in.end()) return;
    if (it->is_null()) {
        value.ShapeList.reset();
        return;
    }
    if (!it->is_array()) return;
    std::vector<ShapeData> shapes;
    shapes.reserve(it->size());
    for (const auto& element : *it) {
        ShapeData shape;
        if (!ReadShape(element, shape)) return;
        shapes.push_back(shape);
    }
    value.ShapeList = std::move(shapes);
}

} // namespace DrennGames
