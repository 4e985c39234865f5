#pragma once
// BoardGrid: the board as plain data (which cells are taken, no nodes) and
// the placement rule on it, written once:
//   mapping  the board cell a shape cell lands on from an anchor (the cell
//            under the shape's first cell): anchor + the cell's offset, with
//            offset = (RowId + StartOffsetX, ColumnId - StartOffSetY);
//   fit      every target cell exists and is not taken (an empty shape fits);
//   lines    the rows and columns whose every cell is taken.
// A cell can also be missing (a board built only in part): nothing goes
// there and no line runs through it.
//
// The preview of a drag step, the no-space test, the tutorial's lesson
// search and the bot all ask it, so they can never disagree. Cells are kept
// as one bit row per board row (boards are at most 12 wide), so a copy is a
// few words and the bot can weigh hundreds of placements a move.
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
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

class BoardGrid {
public:
    static constexpr int MaxSide = 32;
    using Rows_t = std::array<uint32_t, MaxSide>;

    // A shape's cells as bit rows of their bounding box, relative to the anchor.
    struct Footprint {
        int top = 0, left = 0, height = 0, width = 0, cells = 0;
        bool hasAnchorCell = false; // one of the cells is the anchor itself (offset 0, 0)
        Rows_t rows{};
        static Footprint Of(std::span<const GridCell> offsets);
    };

    BoardGrid() = default;
    // Sides beyond MaxSide are cut to it.
    BoardGrid(int rows, int columns);

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool InRange(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    CellState At(int row, int column) const
    {
        if (!InRange(row, column)) return CellState::Free;
        if ((missing[Row(row)] >> column) & 1u) return CellState::Missing;
        return (taken[Row(row)] >> column) & 1u ? CellState::Taken : CellState::Free;
    }
    // Taken or missing; off the grid counts as not taken.
    bool IsFilled(int row, int column) const { return At(row, column) != CellState::Free; }
    // Ignored off the grid.
    void SetFilled(int row, int column, bool filled) { Set(row, column, filled ? CellState::Taken : CellState::Free); }
    void SetMissing(int row, int column) { Set(row, column, CellState::Missing); }
    // A whole row at once: bit c taken, the rest free (none missing); ignored off the grid.
    void SetRow(int row, uint32_t takenBits)
    {
        if (row < 0 || row >= rows) return;
        taken[Row(row)] = takenBits & FullMask();
        missing[Row(row)] = 0;
    }
    // Every cell missing: the start of a board read cell by cell.
    void SetAllMissing()
    {
        for (int r = 0; r < rows; ++r) {
            taken[Row(r)] = 0;
            missing[Row(r)] = FullMask();
        }
    }
    // Inline: reading a board sets every cell, once per move weighed.
    void Set(int row, int column, CellState state)
    {
        if (!InRange(row, column)) return;
        const uint32_t bit = 1u << column;
        taken[Row(row)] = state == CellState::Taken ? taken[Row(row)] | bit : taken[Row(row)] & ~bit;
        missing[Row(row)] = state == CellState::Missing ? missing[Row(row)] | bit : missing[Row(row)] & ~bit;
    }
    // Free cells among these become taken.
    void Fill(std::span<const GridCell> cells);
    void Place(const Footprint& shape, GridCell anchor);
    int EmptyCount() const;
    // Bit c set where cell (row, c) is taken or missing; 0 off the grid.
    uint32_t FilledRow(int row) const { return row >= 0 && row < rows ? ~FreeRow(row) & FullMask() : 0u; }
    // Bit c set where cell (row, c) is taken (not missing); 0 off the grid.
    uint32_t TakenRow(int row) const { return row >= 0 && row < rows ? taken[Row(row)] : 0u; }
    // Free cells with no free cell beside them (up, down, left, right).
    int BoxedInCount() const;
    // Taken cells of these rows and columns become free.
    void ClearLines(std::span<const int> rowIds, std::span<const int> columnIds);

    // --- mapping and fit ----------------------------------------------------------------
    static GridCell Target(GridCell anchor, GridCell offset)
    {
        return {anchor.Row + offset.Row, anchor.Column + offset.Column};
    }
    // The target cells from the anchor in the order of the footprint; false
    // (and out emptied) when one is off the grid or not free.
    bool TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const;
    bool Fits(GridCell anchor, std::span<const GridCell> footprint) const;
    bool Fits(const Footprint& shape, GridCell anchor) const;
    // Whether the shape fits from some free anchor (the first fit in row-major order).
    bool FitsAnywhere(std::span<const GridCell> footprint) const;
    bool FitsAnywhere(const Footprint& shape) const;
    // Every board cell the shape fits from as its anchor, in row-major order.
    std::vector<GridCell> Anchors(const Footprint& shape) const;
    // The same handed to visit(GridCell) one by one, nothing kept; a visit
    // that returns false stops the walk (ForEachAnchor then returns false).
    template <typename Visit>
    bool ForEachAnchor(const Footprint& shape, Visit&& visit) const
    {
        if (shape.cells == 0) return true;
        for (int r = 0; r < rows; ++r)
            for (uint32_t lefts = FreeLefts(shape, r + shape.top); lefts; lefts &= lefts - 1) {
                const int c = __builtin_ctz(lefts) - shape.left;
                // The anchor is a board cell under the shape's first cell.
                if (c < 0 || c >= columns) continue;
                if constexpr (std::is_same_v<decltype(visit(GridCell{})), bool>) {
                    if (!visit(GridCell{r, c})) return false;
                } else {
                    visit(GridCell{r, c});
                }
            }
        return true;
    }

    // --- full lines ---------------------------------------------------------------------
    bool IsRowFull(int row) const;
    bool IsColumnFull(int column) const;
    // The rows and columns through the placed cells that are full once those
    // cells are taken too, each in the order the cells first reach it.
    void FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                          std::vector<int>& fullColumns) const;
    // Every full row and column, in ascending order.
    void FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const;
    // The same as bit sets (bit r: row r, bit c: column c).
    void FullLineBits(uint32_t& fullRows, uint32_t& fullColumns) const;
    // The rows and columns the shape completes from the anchor, as bit sets:
    // those through its cells that are full once it is placed (it must fit).
    void FullLinesThrough(const Footprint& shape, GridCell anchor, uint32_t& fullRows, uint32_t& fullColumns) const;
    void ClearLineBits(uint32_t rowBits, uint32_t columnBits);

private:
    static size_t Row(int row) { return static_cast<size_t>(row); }
    uint32_t FullMask() const { return columns >= 32 ? ~0u : (1u << columns) - 1u; }
    uint32_t FreeRow(int row) const
    {
        return row >= 0 && row < rows ? ~(taken[Row(row)] | missing[Row(row)]) & FullMask() : 0u;
    }
    // Box left columns at which the shape fits with its box top on row r0.
    uint32_t FreeLefts(const Footprint& shape, int r0) const;

    int rows = 0;
    int columns = 0;
    Rows_t taken{};
    Rows_t missing{};
};

// Bits set in a word: a few instructions, inline (std::popcount is a
// library call without -mpopcnt, and the spawner counts a row at a time).
inline int BitCount(uint32_t bits)
{
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
inline int BitCount(uint64_t bits)
{
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full) * 0x0101010101010101ull) >> 56);
}

// The offset of one shape cell from the shape's anchor: (RowId + StartOffsetX,
// ColumnId - StartOffSetY), for a tray shape or the template it is made of.
constexpr GridCell CellOffset(int rowId, int columnId, int startOffsetX, int startOffSetY)
{
    return {rowId + startOffsetX, columnId - startOffSetY};
}
GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell);
// The offsets of a shape's cells from its anchor, in the order of its cells.
std::vector<GridCell> ShapeFootprint(const Shape& shape);
// The same into a list kept by the caller (no allocation once it is big enough).
void ShapeFootprint(const Shape& shape, std::vector<GridCell>& out);

} // namespace DrennGames
