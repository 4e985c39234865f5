#pragma once
// BoardGrid: the board as plain data (which cells are taken, row-major, no
// nodes) and the placement rule on it, written once in GridView:
//   mapping  the board cell a shape cell lands on from an anchor (the cell
//            under the shape's first cell): anchor + the cell's offset, with
//            offset = (RowId + StartOffsetX, ColumnId - StartOffSetY);
//   fit      every target cell exists and is not taken (an empty shape fits);
//   lines    the rows and columns whose every cell is taken.
// A cell can also be missing (a board built only in part): nothing goes
// there and no line runs through it.
//
// GridView runs the rule over any source of cell states: BoardGrid's own
// copy (the bot and the tutorial search, which ask many questions of one
// board) or the live cells (GamePlay's drag preview, which asks a few and
// must not copy the board every frame). So the preview, the no-space test,
// the tutorial and the bot can never disagree.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace DrennGames {

class Shape;
struct ShapeBlock;

struct GridCell {
    int Row = 0;
    int Column = 0;
    bool operator==(const GridCell&) const = default;
};

enum class CellState : uint8_t { Free, Taken, Missing };

// The rule over a source of cell states: `at(row, column)` is asked only inside rows x columns.
template <class At>
class GridView {
public:
    GridView(int rows, int columns, At at) : rows(rows), columns(columns), at(std::move(at)) {}

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool InRange(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    // Taken or missing; off the grid counts as not taken.
    bool IsFilled(int row, int column) const { return InRange(row, column) && at(row, column) != CellState::Free; }

    // --- mapping and fit ----------------------------------------------------------------
    static GridCell Target(GridCell anchor, GridCell offset)
    {
        return {anchor.Row + offset.Row, anchor.Column + offset.Column};
    }
    // The target cells from the anchor in the order of the footprint; false
    // (and out emptied) when one is off the grid or not free.
    bool TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const
    {
        out.clear();
        for (const GridCell& offset : footprint) {
            const GridCell target = Target(anchor, offset);
            if (!IsFree(target)) {
                out.clear();
                return false;
            }
            out.push_back(target);
        }
        return true;
    }
    bool Fits(GridCell anchor, std::span<const GridCell> footprint) const
    {
        for (const GridCell& offset : footprint)
            if (!IsFree(Target(anchor, offset))) return false;
        return true;
    }
    // Whether the footprint fits from some free anchor (row-major, first fit wins).
    bool FitsAnywhere(std::span<const GridCell> footprint) const
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (at(r, c) == CellState::Free && Fits({r, c}, footprint)) return true;
        return false;
    }

    // --- full lines ---------------------------------------------------------------------
    bool IsRowFull(int row, std::span<const GridCell> placed = {}) const
    {
        if (row < 0 || row >= rows || columns == 0) return false;
        for (int c = 0; c < columns; ++c)
            if (!IsTakenOrPlaced(row, c, placed)) return false;
        return true;
    }
    bool IsColumnFull(int column, std::span<const GridCell> placed = {}) const
    {
        if (column < 0 || column >= columns || rows == 0) return false;
        for (int r = 0; r < rows; ++r)
            if (!IsTakenOrPlaced(r, column, placed)) return false;
        return true;
    }
    // The rows and columns through the placed cells that are full once those
    // cells are taken too, each in the order the cells first reach it.
    void FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                          std::vector<int>& fullColumns) const
    {
        fullRows.clear();
        fullColumns.clear();
        for (size_t k = 0; k < placed.size(); ++k) {
            bool rowSeen = false;
            bool columnSeen = false;
            for (size_t j = 0; j < k; ++j) {
                rowSeen = rowSeen || placed[j].Row == placed[k].Row;
                columnSeen = columnSeen || placed[j].Column == placed[k].Column;
            }
            if (!rowSeen && IsRowFull(placed[k].Row, placed)) fullRows.push_back(placed[k].Row);
            if (!columnSeen && IsColumnFull(placed[k].Column, placed)) fullColumns.push_back(placed[k].Column);
        }
    }
    // Every full row and column, in ascending order.
    void FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const
    {
        fullRows.clear();
        fullColumns.clear();
        for (int r = 0; r < rows; ++r)
            if (IsRowFull(r)) fullRows.push_back(r);
        for (int c = 0; c < columns; ++c)
            if (IsColumnFull(c)) fullColumns.push_back(c);
    }

private:
    bool IsFree(GridCell cell) const { return InRange(cell.Row, cell.Column) && at(cell.Row, cell.Column) == CellState::Free; }
    bool IsTakenOrPlaced(int row, int column, std::span<const GridCell> placed) const
    {
        const CellState state = at(row, column);
        if (state != CellState::Free) return state == CellState::Taken;
        for (const GridCell& cell : placed)
            if (cell.Row == row && cell.Column == column) return true;
        return false;
    }

    int rows;
    int columns;
    At at;
};

class BoardGrid {
public:
    BoardGrid() = default;
    BoardGrid(int rows, int columns);

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool InRange(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    CellState At(int row, int column) const { return cells[Index(row, column)]; }
    bool IsFilled(int row, int column) const { return View().IsFilled(row, column); }
    // Ignored off the grid.
    void SetFilled(int row, int column, bool filled) { Set(row, column, filled ? CellState::Taken : CellState::Free); }
    void SetMissing(int row, int column) { Set(row, column, CellState::Missing); }
    void Set(int row, int column, CellState state)
    {
        if (InRange(row, column)) cells[Index(row, column)] = state;
    }
    // Free cells among these become taken.
    void Fill(std::span<const GridCell> taken);
    int EmptyCount() const;
    // Taken cells of these rows and columns become free.
    void ClearLines(std::span<const int> rowIds, std::span<const int> columnIds);

    // The rule on this copy.
    struct Cells {
        const BoardGrid* grid;
        CellState operator()(int row, int column) const { return grid->At(row, column); }
    };
    GridView<Cells> View() const { return {rows, columns, Cells{this}}; }

    static GridCell Target(GridCell anchor, GridCell offset) { return GridView<Cells>::Target(anchor, offset); }
    bool TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const
    {
        return View().TryGetCells(anchor, footprint, out);
    }
    bool Fits(GridCell anchor, std::span<const GridCell> footprint) const { return View().Fits(anchor, footprint); }
    bool FitsAnywhere(std::span<const GridCell> footprint) const { return View().FitsAnywhere(footprint); }
    bool IsRowFull(int row) const { return View().IsRowFull(row); }
    bool IsColumnFull(int column) const { return View().IsColumnFull(column); }
    void FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                          std::vector<int>& fullColumns) const
    {
        View().FullLinesThrough(placed, fullRows, fullColumns);
    }
    void FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const
    {
        View().FullLines(fullRows, fullColumns);
    }

private:
    size_t Index(int row, int column) const { return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column); }

    int rows = 0;
    int columns = 0;
    std::vector<CellState> cells;
};

// The offset of one shape cell from the shape's anchor.
GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell);
// The offsets of a shape's cells from its anchor, in the order of its cells.
std::vector<GridCell> ShapeFootprint(const Shape& shape);
// The same into a list kept by the caller (no allocation once it is big enough).
void ShapeFootprint(const Shape& shape, std::vector<GridCell>& out);

} // namespace DrennGames
