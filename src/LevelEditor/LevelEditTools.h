#pragma once
// LevelEditTools: the board operations beyond one brush stroke: fill a
// rectangle or a connected region with the current brush, and copy a
// rectangle of cells to paste into this or another level. Each is one undo
// step, like a stroke. Fills paint through the board's own paint rules (ice
// and bubbles carry over as they do under the brush) and replace what is in
// the area, as a stroke with the override toggle does; a paste writes the
// copied records at their new place and rebuilds the cells from them.
#include <optional>
#include <string>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames::LevelEditor {

class LevelEditManager;

// A rectangle of cells, both corners included, in either order.
struct CellRect {
    int Row0 = 0, Column0 = 0, Row1 = 0, Column1 = 0;
    int Top() const { return Row0 < Row1 ? Row0 : Row1; }
    int Bottom() const { return Row0 < Row1 ? Row1 : Row0; }
    int Left() const { return Column0 < Column1 ? Column0 : Column1; }
    int Right() const { return Column0 < Column1 ? Column1 : Column0; }
    bool Contains(int row, int column) const
    {
        return row >= Top() && row <= Bottom() && column >= Left() && column <= Right();
    }
};

// What a copy took: records with positions relative to the rectangle's top left.
struct CellClipboard {
    int Rows = 0, Columns = 0;
    std::vector<ExistBlockData> Blocks;
    std::vector<ExistGearData> Gears; // only gears wholly inside the rectangle
    std::vector<ExistBubbleData> Bubbles;
};

class LevelEditTools {
public:
    explicit LevelEditTools(LevelEditManager& manager) : manager(manager) {}

    // Each returns an empty text when done, else why not (nothing changed then).
    std::string FillRect(const CellRect& rect);
    // The cells joined (by their sides) to the start cell that hold what it holds.
    std::string FloodFill(int row, int column);
    std::string Copy(const CellRect& rect);
    // The clipboard's top left at (row, column); what falls off the board is left out.
    std::string Paste(int row, int column);

    const std::optional<CellClipboard>& Clipboard() const { return clipboard; }
    // The region a flood fill from (row, column) would paint, row-major.
    std::vector<std::pair<int, int>> FloodRegion(int row, int column) const;

private:
    std::string PaintCells(const std::vector<std::pair<int, int>>& cells);
    bool OnBoard(int row, int column) const;

    LevelEditManager& manager;
    std::optional<CellClipboard> clipboard;
};

} // namespace DrennGames::LevelEditor
