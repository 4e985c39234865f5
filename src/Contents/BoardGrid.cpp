#include "Contents/BoardGrid.h"

#include <algorithm>

#include "Contents/Shape.h"

namespace DrennGames {

BoardGrid::BoardGrid(int rows, int columns)
    : rows(std::max(rows, 0)), columns(std::max(columns, 0)),
      cells(static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0)), 0)
{
}

void BoardGrid::Fill(std::span<const GridCell> taken)
{
    for (const GridCell& cell : taken)
        if (InRange(cell.Row, cell.Column) && cells[Index(cell.Row, cell.Column)] == Free)
            cells[Index(cell.Row, cell.Column)] = Taken;
}

int BoardGrid::EmptyCount() const { return static_cast<int>(std::count(cells.begin(), cells.end(), Free)); }

bool BoardGrid::TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const
{
    out.clear();
    for (const GridCell& offset : footprint) {
        const GridCell target = Target(anchor, offset);
        if (!InRange(target.Row, target.Column) || IsFilled(target.Row, target.Column)) {
            out.clear();
            return false;
        }
        out.push_back(target);
    }
    return true;
}

bool BoardGrid::Fits(GridCell anchor, std::span<const GridCell> footprint) const
{
    for (const GridCell& offset : footprint) {
        const GridCell target = Target(anchor, offset);
        if (!InRange(target.Row, target.Column) || IsFilled(target.Row, target.Column)) return false;
    }
    return true;
}

bool BoardGrid::FitsAnywhere(std::span<const GridCell> footprint) const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!IsFilled(r, c) && Fits({r, c}, footprint)) return true;
    return false;
}

bool BoardGrid::IsRowFull(int row) const
{
    if (row < 0 || row >= rows || columns == 0) return false;
    for (int c = 0; c < columns; ++c)
        if (!IsTaken(row, c)) return false;
    return true;
}

bool BoardGrid::IsColumnFull(int column) const
{
    if (column < 0 || column >= columns || rows == 0) return false;
    for (int r = 0; r < rows; ++r)
        if (!IsTaken(r, column)) return false;
    return true;
}

void BoardGrid::FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                                 std::vector<int>& fullColumns) const
{
    fullRows.clear();
    fullColumns.clear();
    BoardGrid after = *this;
    after.Fill(placed);
    std::vector<int> seenRows;
    std::vector<int> seenColumns;
    for (const GridCell& cell : placed) {
        if (std::find(seenRows.begin(), seenRows.end(), cell.Row) == seenRows.end()) {
            seenRows.push_back(cell.Row);
            if (after.IsRowFull(cell.Row)) fullRows.push_back(cell.Row);
        }
        if (std::find(seenColumns.begin(), seenColumns.end(), cell.Column) == seenColumns.end()) {
            seenColumns.push_back(cell.Column);
            if (after.IsColumnFull(cell.Column)) fullColumns.push_back(cell.Column);
        }
    }
}

void BoardGrid::FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const
{
    fullRows.clear();
    fullColumns.clear();
    for (int r = 0; r < rows; ++r)
        if (IsRowFull(r)) fullRows.push_back(r);
    for (int c = 0; c < columns; ++c)
        if (IsColumnFull(c)) fullColumns.push_back(c);
}

void BoardGrid::ClearLines(std::span<const int> rowIds, std::span<const int> columnIds)
{
    const auto clear = [this](int r, int c) {
        if (InRange(r, c) && IsTaken(r, c)) cells[Index(r, c)] = Free;
    };
    for (int r : rowIds)
        for (int c = 0; c < columns; ++c) clear(r, c);
    for (int c : columnIds)
        for (int r = 0; r < rows; ++r) clear(r, c);
}

GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell)
{
    return {cell.RowId + shape.StartOffsetX, cell.ColumnId - shape.StartOffSetY};
}

std::vector<GridCell> ShapeFootprint(const Shape& shape)
{
    std::vector<GridCell> footprint;
    footprint.reserve(shape.ShapeBlocks.size());
    for (const ShapeBlock& cell : shape.ShapeBlocks) footprint.push_back(ShapeCellOffset(shape, cell));
    return footprint;
}

} // namespace DrennGames
