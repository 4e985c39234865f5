#pragma once
// One filled board cell as saved in play records and level files.
#include "Core/Enums.h"
#include <nlohmann/json_fwd.hpp>

namespace DrennGames {

struct ExistBlockData {
    int RowId = 0;
    int ColumnId = 0;
    Defines::BlockType BlockType = Defines::BlockType::Empty;
    Defines::BlockColor BlockColor = Defines::BlockColor::None;
    int BlockId = 0;
    Defines::LayerType LayerType = Defines::LayerType::None;

    ExistBlockData() = default;
    ExistBlockData(int rowId, int columnId, Defines::BlockType blockType, Defines::BlockColor blockColor, int blockId,
                   Defines::LayerType layerType)
        : RowId(rowId), ColumnId(columnId), BlockType(blockType), BlockColor(blockColor), BlockId(blockId),
          LayerType(layerType)
    {}
    // From a board cell: its row, column, type, colour, id and ice. A template
    // so that the records stay below the board code.
    template <typename TCell>
    requires requires(const TCell& c)
    {
        c.RowId;
        c.ColumnId;
        c.BlockType;
        c.BlockColor;
        c.BlockId;
        c.LayerType;
    }
    explicit ExistBlockData(const TCell& cell)
        : RowId(cell.RowId), ColumnId(cell.ColumnId), BlockType(cell.BlockType), BlockColor(cell.BlockColor),
          BlockId(cell.BlockId), LayerType(cell.LayerType)
    {}

    // A normal (or jewel) cell of the given shape, without ice.
    static ExistBlockData CreateNormalBlockData(int row, int column, Defines::BlockColor color, int shapeId);
    static ExistBlockData CreateJewelBlockData(int row, int column, Defines::BlockColor color, int shapeId);

    bool operator==(const ExistBlockData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const ExistBlockData& value);
void ReadJson(const nlohmann::json& in, ExistBlockData& value);

} // namespace DrennGames
