#pragma once
// ShapeData: one weighted entry of a spawn table. Classic tier tables, a
// level's spawn sets and the editor's block-set templates are all lists of
// these. In JSON each entry is an object with the members named as the fields;
// missing members keep the defaults below, unknown members are ignored.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Core/Enums.h"

namespace DrennGames {

struct ShapeData {
    int ShapeId = 0;
    int Probability = 1;
    bool IsRandomColor = false;
    Defines::BlockColor Color = Defines::BlockColor::None;

    // Parses a table: the text must be a JSON array whose elements are all
    // objects. On any other text returns false and leaves `out` empty.
    static bool TryParseList(std::string_view jsonText, std::vector<ShapeData>& out);
    static std::string ToJsonText(const std::vector<ShapeData>& list, int indent = -1);

    bool operator==(const ShapeData&) const = default;
};

void to_json(nlohmann::json& j, const ShapeData& data);
void from_json(const nlohmann::json& j, ShapeData& data);

} // namespace DrennGames
