#pragma once
// BoardGrid: the board as plain data (which cells are taken, row-major, no
// nodes) and the placement rule on it, written once:
//   mapping  the board cell a shape cell lands on from an anchor (the cell
//            under the shape's first cell): anchor + the cell's offset, with
//            offset = (RowId + StartOffsetX, ColumnId - StartOffSetY);
//   fit      every target cell exists and is not taken (an empty shape fits);
//   lines    the rows and columns whose every cell is taken.
// A cell can also be missing (a board built only in part): nothing goes
// there and no line runs through it.
// GamePlay reads its preview, fit and no-space tests from it, the tutorial
// its lesson search and the bot its moves, so the three can never disagree.
#include <cstdint>
#include <span>
#include <vector>

namespace DrennGames {

class Shape;
struct ShapeBlock;

struct GridCell {
    int Row = 0;
    int Column = 0;
    bool operator==(const GridCell&) const = default;
};

class BoardGrid {
public:
    BoardGrid() = default;
    BoardGrid(int rows, int columns);

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool InRange(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    // Taken or missing; off the grid counts as not taken (and cannot be set).
    bool IsFilled(int row, int column) const { return InRange(row, column) && cells[Index(row, column)] != Free; }
    void SetFilled(int row, int column, bool filled)
    {
        if (InRange(row, column)) cells[Index(row, column)] = filled ? Taken : Free;
    }
    void SetMissing(int row, int column)
    {
        if (InRange(row, column)) cells[Index(row, column)] = Missing;
    }
    void Fill(std::span<const GridCell> taken);
    int EmptyCount() const;

    // --- mapping and fit ----------------------------------------------------------------
    static GridCell Target(GridCell anchor, GridCell offset) { return {anchor.Row + offset.Row, anchor.Column + offset.Column}; }
    // The target cells from the anchor in the order of the footprint; false
    // (and out emptied) when one is off the grid or taken.
    bool TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const;
    bool Fits(GridCell anchor, std::span<const GridCell> footprint) const;
    // Whether the footprint fits from some empty anchor (row-major, first fit wins).
    bool FitsAnywhere(std::span<const GridCell> footprint) const;

    // --- full lines ---------------------------------------------------------------------
    bool IsRowFull(int row) const;
    bool IsColumnFull(int column) const;
    // The rows and columns through the given cells that are full once those
    // cells are taken too, each in the order the cells first reach it.
    void FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                          std::vector<int>& fullColumns) const;
    // Every full row and column, in ascending order.
    void FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const;
    // Empties the rows and columns.
    void ClearLines(std::span<const int> rowIds, std::span<const int> columnIds);

private:
    static constexpr uint8_t Free = 0;
    static constexpr uint8_t Taken = 1;
    static constexpr uint8_t Missing = 2;
    size_t Index(int row, int column) const { return static_cast<size_t>(row * columns + column); }
    bool IsTaken(int row, int column) const { return cells[Index(row, column)] == Taken; }

    int rows = 0;
    int columns = 0;
    std::vector<uint8_t> cells;
};

// The offset of one shape cell from the shape's anchor.
GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell);
// The offsets of a shape's cells from its anchor, in the order of its cells.
std::vector<GridCell> ShapeFootprint(const Shape& shape);

} // namespace DrennGames
