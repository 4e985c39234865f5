/*
 * Holds a board as one flat array of cell states and works out which cells a shape covers relative
 * to its origin. Filling changes only free cells and clearing only taken ones, and both skip
 * positions outside the grid.
 */
#include "Contents/BoardGrid.h"

#include <algorithm>

#include "Contents/Shape.h"

namespace DrennGames {

// Negative sizes become 0, which gives an empty grid.
BoardGrid::BoardGrid(int rows, int columns)
    : rows(std::max(rows, 0)), columns(std::max(columns, 0)),
      cells(static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0)), CellState::Free)
{
}

void BoardGrid::Fill(std::span<const GridCell> taken)
{
    for (const GridCell& cell : taken)
        if (InRange(cell.Row, cell.Column) && At(cell.Row, cell.Column) == CellState::Free)
            Set(cell.Row, cell.Column, CellState::Taken);
}

int BoardGrid::EmptyCount() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), CellState::Free));
}

void BoardGrid::ClearLines(std::span<const int> rowIds, std::span<const int> columnIds)
{
    // Where a cleared row and column cross, the second pass finds the cell already free.
    const auto clear = [this](int r, int c) {
        if (InRange(r, c) && At(r, c) == CellState::Taken) Set(r, c, CellState::Free);
    };
    for (int r : rowIds)
        for (int c = 0; c < columns; ++c) clear(r, c);
    for (int c : columnIds)
        for (int r = 0; r < rows; ++r) clear(r, c);
}

GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell)
{
    // Rows add their offset, columns subtract theirs: cell (1, 2) with offsets 1 and 2 becomes (2,
    // 0).
    return {cell.RowId + shape.StartOffsetX, cell.ColumnId - shape.StartOffSetY};
}

std::vector<GridCell> ShapeFootprint(const Shape& shape)
{
    std::vector<GridCell> footprint;
    ShapeFootprint(shape, footprint);
    return footprint;
}

void ShapeFootprint(const Shape& shape, std::vector<GridCell>& out)
{
    // Clearing keeps the capacity, so a reused vector seldom reallocates.
    out.clear();
    out.reserve(shape.ShapeBlocks.size());
    for (const ShapeBlock& cell : shape.ShapeBlocks) out.push_back(ShapeCellOffset(shape, cell));
}

} // namespace DrennGames
