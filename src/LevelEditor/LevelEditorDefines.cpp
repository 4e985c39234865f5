/*
 * Converts between board sizes, their enum values, names and brush scales. All four functions rest
 * on one rule: the enum value is the row count minus BoardSize::Min, and it indexes both tables.
 */
#include "LevelEditor/LevelEditorDefines.h"

#include <string>

#include "Core/Exceptions.h"

namespace DrennGames::LevelEditor {

std::pair<int, int> LevelEditorDefines::GetTileSizeFromEnum(TileSize tileSize)
{
    const int value = static_cast<int>(tileSize);
    if (value < 0 || value >= TileSizeCount) throw ArgumentOutOfRangeException("tileSize", std::to_string(value));
    // Value 2 gives 8 + 2, a board of 10 by 10.
    return {BoardSize::Min + value, BoardSize::Min + value};
}

LevelEditorDefines::TileSize LevelEditorDefines::GetTileSizeEnumFromInt(int row, int column)
{
    if (row != column || !BoardSize::InRange(row)) throw NotImplementedException();
    return static_cast<TileSize>(row - BoardSize::Min);
}

const char* LevelEditorDefines::TileSizeName(TileSize tileSize)
{
    static const char* const names[TileSizeCount] = {"Tile8X8", "Tile9X9", "Tile10X10", "Tile11X11", "Tile12X12"};
    const int value = static_cast<int>(tileSize);
    // An unknown value gives an empty name instead of an exception.
    return value >= 0 && value < TileSizeCount ? names[value] : "";
}

float LevelEditorDefines::GetBrushScale(int rowCount)
{
    static const float scales[TileSizeCount] = {1.2f, 1.15f, 1.1f, 1.05f, 1.0f};
    if (!BoardSize::InRange(rowCount)) throw std::runtime_error("Not Supported This Tile Size");
    // Nine rows read index 1, which is 1.15.
    return scales[rowCount - BoardSize::Min];
}

} // namespace DrennGames::LevelEditor
