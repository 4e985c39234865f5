/*
 * Converts between the zero-based board size value and the side length by one fixed offset of 8,
 * so value 3 and an 11 x 11 board are the same choice, and both tables are indexed the same way.
 */
#include "LevelEditor/LevelEditorDefines.h"

#include <string>

#include "Frameworks/Exceptions.h"

namespace DrennGames::LevelEditor {

std::pair<int, int> LevelEditorDefines::GetTileSizeFromEnum(TileSize tileSize)
{
    const int value = static_cast<int>(tileSize);
    if (value < 0 || value >= TileSizeCount) throw ArgumentOutOfRangeException("tileSize", std::to_string(value));
    return {8 + value, 8 + value};
}

LevelEditorDefines::TileSize LevelEditorDefines::GetTileSizeEnumFromInt(int row, int column)
{
    if (row != column || row < 8 || row > 12) throw NotImplementedException();
    return static_cast<TileSize>(row - 8);
}

const char* LevelEditorDefines::TileSizeName(TileSize tileSize)
{
    static const char* const names[TileSizeCount] = {"Tile8X8", "Tile9X9", "Tile10X10", "Tile11X11", "Tile12X12"};
    const int value = static_cast<int>(tileSize);
    // An unknown value gives an empty string here, while GetTileSizeFromEnum throws for it.
    return value >= 0 && value < TileSizeCount ? names[value] : "";
}

float LevelEditorDefines::GetBrushScale(int rowCount)
{
    static const float scales[TileSizeCount] = {1.2f, 1.15f, 1.1f, 1.05f, 1.0f};
    // Checked before the subtraction below becomes an index; 10 rows read entry 2, which is 1.1.
    if (rowCount < 8 || rowCount > 12) throw std::runtime_error("Not Supported This Tile Size");
    return scales[rowCount - 8];
}

} // namespace DrennGames::LevelEditor
