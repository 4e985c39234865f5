#pragma once
// ShapeTemplate: the catalogue's description of one piece, from which tray
// shapes are made and which the dynamic spawner tries on its virtual board.
// The name doubles as the pool key of the spawned copies. Offsets follow the
// board's mapping: cell k lands on row anchor + RowId + StartOffsetX and
// column anchor + ColumnId - StartOffSetY, so a well-made template has
// StartOffsetX = -(first cell's RowId) and StartOffSetY = first cell's ColumnId,
// which puts its first cell on the anchor.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Core/Enums.h"

namespace DrennGames {

struct ShapeTemplate {
    struct Cell {
        int RowId = 0;
        int ColumnId = 0;
        bool operator==(const Cell&) const = default;
    };

    std::string Name;
    int ShapeID = 0;
    Defines::BlockColor DefaultColor = Defines::BlockColor::None;
    int StartOffsetX = 0; // row offset
    int StartOffSetY = 0; // column offset
    std::vector<Cell> ShapeBlocks;

    // True when the offsets carry the first cell onto the anchor (false for a
    // template without cells).
    bool HasAnchoredFirstCell() const;

    bool operator==(const ShapeTemplate&) const = default;
};

void to_json(nlohmann::json& j, const ShapeTemplate::Cell& cell);
void from_json(const nlohmann::json& j, ShapeTemplate::Cell& cell);
void to_json(nlohmann::json& j, const ShapeTemplate& shape);
void from_json(const nlohmann::json& j, ShapeTemplate& shape);

} // namespace DrennGames
