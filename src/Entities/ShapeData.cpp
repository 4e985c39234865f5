/*
 * Reads and writes spawn tables through nlohmann's to_json and from_json hooks, which the list
 * functions call for each element. The list's form is strict, but members inside an entry are read
 * leniently.
 */
#include "Entities/ShapeData.h"

#include "Utils/JsonParser.h"
#include <nlohmann/json.hpp>

namespace DrennGames {

namespace {
// Lenient member read: a member that is missing or of the wrong kind keeps the default.
template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, T& field)
{
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->template get<bool>();
    } else {
        // Fractions do not count as integers: a Probability of 2.5 leaves the default 1.
        if (it->is_number_integer()) field = it->template get<T>();
    }
}
} // namespace

void to_json(nlohmann::json& j, const ShapeData& data)
{
    j = nlohmann::json{{"ShapeId", data.ShapeId},
                       {"Probability", data.Probability},
                       {"IsRandomColor", data.IsRandomColor},
                       {"Color", static_cast<int>(data.Color)}};
}

void from_json(const nlohmann::json& j, ShapeData& data)
{
    // Reset first, so a reused object keeps no values from an earlier read.
    data = ShapeData{};
    if (!j.is_object()) return;
    ReadMember(j, "ShapeId", data.ShapeId);
    ReadMember(j, "Probability", data.Probability);
    ReadMember(j, "IsRandomColor", data.IsRandomColor);
    // The colour is stored as a number, so it goes through an int that starts at the default; a
    // missing member therefore ends as None.
    int color = static_cast<int>(data.Color);
    ReadMember(j, "Color", color);
    data.Color = static_cast<Defines::BlockColor>(color);
}

bool ShapeData::TryParseList(std::string_view jsonText, std::vector<ShapeData>& out)
{
    out.clear();
    const nlohmann::json root =
        JsonParser::Parse(jsonText).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    if (root.is_discarded() || !root.is_array()) return false;
    // All elements are checked before the first is added, which keeps `out` empty on failure.
    for (const auto& element : root)
        if (!element.is_object()) return false;
    out.reserve(root.size());
    for (const auto& element : root) out.push_back(element.get<ShapeData>());
    return true;
}

std::string ShapeData::ToJsonText(const std::vector<ShapeData>& list, int indent)
{
    // With the default indent of -1 the text is a single line.
    return nlohmann::json(list).dump(indent);
}

} // namespace DrennGames
