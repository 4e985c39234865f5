/*
 * Loads the shape catalogue from JSON and answers lookups and random draws from it. Two parallel
 * vectors hold the ids and templates in catalogue order, and a map takes an id to its position in
 * both. Entries go in through Put, which keeps the three in step. A load empties the catalogue
 * first, so old and new entries never mix. Pointers and references handed out point into the
 * template vector, so they must not be kept across a later load, Add or Clear.
 */
#include "Rules/GlobalShapeList.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Log.h"
#include "Platform/TextFile.h"
#include "Utils/JsonParser.h"

namespace DrennGames {

void GlobalShapeList::Clear()
{
    ids.clear();
    templates.clear();
    indexById.clear();
    dataErrors.clear();
}

// A known key keeps its position and only its template is replaced, so the id order does not
// shift. Keys 5, 7, 5 end as ids 5, 7 with the third template at position 0.
void GlobalShapeList::Put(int key, ShapeTemplate shape)
{
    if (auto it = indexById.find(key); it != indexById.end()) {
        templates[it->second] = std::move(shape);
        return;
    }
    // The size is read before the push, so it equals the position the new entry is about to take:
    // 0 for the first key.
    indexById.emplace(key, ids.size());
    ids.push_back(key);
    templates.push_back(std::move(shape));
}

void GlobalShapeList::Add(const ShapeTemplate& shape) { Put(shape.ShapeID, shape); }

bool GlobalShapeList::LoadFromJson(std::string_view jsonText, std::string_view assetName)
{
    // Clearing comes before the parse, so each failing return below leaves an empty catalogue.
    Clear();
    const std::string asset(assetName);
    // A failed parse becomes a discarded value, so bad text and a wrong root type end in the same
    // error return.
    const nlohmann::json root =
        JsonParser::Parse(jsonText).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    const nlohmann::json* dictionary = nullptr;
    if (!root.is_discarded() && root.is_object()) {
        auto it = root.find("globalShapeDictionary");
        if (it != root.end() && it->is_object()) dictionary = &*it;
    }
    if (dictionary == nullptr) {
        Platform::Log::Error("Shape catalogue '" + asset + "' is not a catalogue (no globalShapeDictionary object)");
        return false;
    }
    // The lambda returns a reference, so the fallback needs static storage. A missing or mistyped
    // list counts as empty, and the load still returns true with no entries from it.
    static const nlohmann::json emptyList = nlohmann::json::array();
    auto listOf = [&](const char* name) -> const nlohmann::json& {
        auto it = dictionary->find(name);
        return (it != dictionary->end() && it->is_array()) ? *it : emptyList;
    };
    const nlohmann::json& keys = listOf("keys");
    const nlohmann::json& values = listOf("values");
    if (keys.size() != values.size())
        Platform::Log::Warning("Shape catalogue '" + asset + "' has " + std::to_string(keys.size()) + " keys but " +
                               std::to_string(values.size()) + " values; the extra entries are ignored");

    auto report = [&](const std::string& message) {
        dataErrors.push_back(message);
        Platform::Log::Error("Shape catalogue '" + asset + "': " + message);
    };
    const size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        // This is the one data error that drops an entry, since there is no id to store it under.
        // The reports further down still let the template in.
        if (!keys[i].is_number_integer()) {
            report("key " + std::to_string(i) + " is not an integer; entry skipped");
            continue;
        }
        const int key = keys[i].get<int>();
        ShapeTemplate shape = values[i].get<ShapeTemplate>();
        const std::string label = "shape '" + shape.Name + "' (key " + std::to_string(key) + ")";
        // Tested before Put, because afterwards the key would be found for every entry.
        if (indexById.contains(key)) report(label + " repeats a key; it replaces the earlier template");
        if (shape.ShapeID != key) report(label + " has ShapeID " + std::to_string(shape.ShapeID));
        // The empty test guards front() below. A first cell at row 1, column 2 expects offsets
        // (-1, 2): the row offset is added and the column offset subtracted, giving (0, 0).
        if (shape.ShapeBlocks.empty())
            report(label + " has no cells");
        else if (!shape.HasAnchoredFirstCell())
            report(label + " has offsets (" + std::to_string(shape.StartOffsetX) + ", " +
                   std::to_string(shape.StartOffSetY) +
                   ") that do not carry its first cell onto the anchor; expected (" +
                   std::to_string(-shape.ShapeBlocks.front().RowId) + ", " +
                   std::to_string(shape.ShapeBlocks.front().ColumnId) + ")");
        // The list key decides the id even when ShapeID differs. The shape is moved last, after
        // the reports have read it.
        Put(key, std::move(shape));
    }
    return true;
}

bool GlobalShapeList::LoadFromFile(const std::filesystem::path& path)
{
    std::string error;
    const auto text = Platform::ReadTextFile(path, Platform::MaxTextFileBytes, error);
    if (!text) {
        // LoadFromJson is not reached on this path, so the old catalogue has to be emptied here.
        Clear();
        Platform::Log::Error("Shape catalogue file cannot be read: " + error);
        return false;
    }
    return LoadFromJson(*text, path.stem().string());
}

std::string GlobalShapeList::ToJsonText(int indent) const
{
    nlohmann::json values = nlohmann::json::array();
    for (const auto& shape : templates) values.push_back(shape);
    nlohmann::json root{{"globalShapeDictionary", {{"keys", ids}, {"values", values}}}};
    return root.dump(indent);
}

bool GlobalShapeList::TryGetShapeFromId(int shapeId, const ShapeTemplate*& shape) const
{
    auto it = indexById.find(shapeId);
    if (it == indexById.end()) {
        shape = nullptr;
        return false;
    }
    shape = &templates[it->second];
    return true;
}

// The key handed back is the template's Name, not its id, and it is emptied when the id is
// unknown.
bool GlobalShapeList::IsExistShape(int shapeId, std::string& key) const
{
    const ShapeTemplate* shape = nullptr;
    if (!TryGetShapeFromId(shapeId, shape)) {
        key.clear();
        return false;
    }
    key = shape->Name;
    return true;
}

bool GlobalShapeList::IsExistShape(int shapeId) const { return indexById.contains(shapeId); }

const ShapeTemplate& GlobalShapeList::GetShapeFromId(int shapeId) const
{
    auto it = indexById.find(shapeId);
    if (it == indexById.end()) throw ArgumentOutOfRangeException("shapeId", std::to_string(shapeId));
    return templates[it->second];
}

std::array<int, 3> GlobalShapeList::GetRandomShapeIds(Platform::Random& random) const
{
    std::array<int, 3> result{-1, -1, -1};
    // Returning before any draw leaves the generator's sequence untouched for an empty catalogue.
    if (ids.empty()) return result;
    const int count = static_cast<int>(ids.size());
    // The draw picks a position and not an id, so ids may have gaps, and the catalogue order
    // decides which shape a given number yields.
    for (int& id : result) id = ids[static_cast<size_t>(random.Range(0, count))];
    return result;
}

} // namespace DrennGames
