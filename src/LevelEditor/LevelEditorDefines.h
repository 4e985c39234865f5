#pragma once
// LevelEditorDefines: the square boards the editor offers (one per board size), their cell
// edge in layout units and the brush scale for each.
#include <utility>

#include "Entities/BoardSize.h"

namespace DrennGames::LevelEditor {

class LevelEditorDefines {
public:
    // One value per board size, from the smallest up.
    enum class TileSize : int { Tile8X8 = 0, Tile9X9 = 1, Tile10X10 = 2, Tile11X11 = 3, Tile12X12 = 4 };
    static constexpr int TileSizeCount = BoardSize::Max - BoardSize::Min + 1;
    static_assert(static_cast<int>(TileSize::Tile12X12) == TileSizeCount - 1 && BoardSize::Min == 8,
                  "one TileSize per board size");

    // (rows, columns); any other value throws ArgumentOutOfRangeException("tileSize").
    static std::pair<int, int> GetTileSizeFromEnum(TileSize tileSize);
    // The value of a square size 8..12; anything else throws NotImplementedException.
    static TileSize GetTileSizeEnumFromInt(int row, int column);
    // The names shown in the size list, in value order.
    static const char* TileSizeName(TileSize tileSize);
    // Brush scale by row count 8..12; otherwise throws "Not Supported This Tile Size".
    static float GetBrushScale(int rowCount);
};

} // namespace DrennGames::LevelEditor
