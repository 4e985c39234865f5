/*
 * Converts shape templates and their cells to and from JSON, and tells whether a template's
 * offsets put its first cell on the anchor. Reading resets the target first and then takes only
 * values of the expected type, so a damaged field falls back to its default.
 */
#include "Rules/ShapeTemplate.h"

#include <nlohmann/json.hpp>

namespace DrennGames {

namespace {
// A missing key or a non-integer value such as 2.5 or "3" leaves the field as the caller set it.
void ReadInt(const nlohmann::json& j, const char* name, int& field)
{
    auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) field = it->get<int>();
}
} // namespace

bool ShapeTemplate::HasAnchoredFirstCell() const
{
    if (ShapeBlocks.empty()) return false;
    const Cell& first = ShapeBlocks.front();
    // A first cell at RowId 1, ColumnId 2 needs StartOffsetX -1 and StartOffSetY 2, since the
    // column offset is subtracted.
    return StartOffsetX == -first.RowId && StartOffSetY == first.ColumnId;
}

void to_json(nlohmann::json& j, const ShapeTemplate::Cell& cell)
{
    j = nlohmann::json{{"RowId", cell.RowId}, {"ColumnId", cell.ColumnId}};
}

void from_json(const nlohmann::json& j, ShapeTemplate::Cell& cell)
{
    cell = ShapeTemplate::Cell{};
    if (!j.is_object()) return;
    ReadInt(j, "RowId", cell.RowId);
    ReadInt(j, "ColumnId", cell.ColumnId);
}

void to_json(nlohmann::json& j, const ShapeTemplate& shape)
{
    j = nlohmann::json{{"Name", shape.Name},
                       {"ShapeID", shape.ShapeID},
                       {"DefaultColor", static_cast<int>(shape.DefaultColor)},
                       {"StartOffsetX", shape.StartOffsetX},
                       {"StartOffSetY", shape.StartOffSetY},
                       {"ShapeBlocks", shape.ShapeBlocks}};
}

void from_json(const nlohmann::json& j, ShapeTemplate& shape)
{
    shape = ShapeTemplate{};
    if (!j.is_object()) return;
    if (auto it = j.find("Name"); it != j.end() && it->is_string()) shape.Name = it->get<std::string>();
    ReadInt(j, "ShapeID", shape.ShapeID);
    int color = 0;
    ReadInt(j, "DefaultColor", color);
    shape.DefaultColor = static_cast<Defines::BlockColor>(color);
    ReadInt(j, "StartOffsetX", shape.StartOffsetX);
    ReadInt(j, "StartOffSetY", shape.StartOffSetY);
    if (auto it = j.find("ShapeBlocks"); it != j.end() && it->is_array()) {
        shape.ShapeBlocks.reserve(it->size());
        // Entries that are not objects are dropped, so the first kept one counts as the first
        // cell.
        for (const auto& cell : *it)
            if (cell.is_object()) shape.ShapeBlocks.push_back(cell.get<ShapeTemplate::Cell>());
    }
}

} // namespace DrennGames
