/*
 * Answers where shapes fit on a board and which rows and columns they fill, with one 32-bit word
 * per row so that a whole row is tested or changed by a few bit operations. Footprint::Of turns a
 * list of offsets into row bits, which the placement and fit methods shift to the column of the
 * box's left edge. Two masks hold the state, taken and missing, and a cell is free when neither
 * has its bit. Placing does not clear anything: a caller places, asks for the full lines, then
 * clears them.
 */
#include "Rules/BoardGrid.h"

#include <algorithm>

#include "Rules/Shape.h"

namespace DrennGames {

namespace {

// The builtin has no defined result for 0, so the word passed in must be nonzero.
int Lowest(uint32_t bits) { return __builtin_ctz(bits); }

} // namespace

// A first pass finds the bounding box, a second sets the bits, with bit 0 at the box's left edge.
// Offsets (0,0), (1,0) and (1,-1) give top 0, left -1, height 2, width 2 and the rows 0b10 and
// 0b11.
BoardGrid::Footprint BoardGrid::Footprint::Of(std::span<const GridCell> offsets)
{
    Footprint f;
    if (offsets.empty()) return f;
    int top = offsets.front().Row, left = offsets.front().Column, bottom = top, right = left;
    for (const GridCell& cell : offsets) {
        top = std::min(top, cell.Row);
        left = std::min(left, cell.Column);
        bottom = std::max(bottom, cell.Row);
        right = std::max(right, cell.Column);
    }
    // Past this check both sides are at most MaxSide, which keeps the index into rows in bounds
    // and the shift below 32.
    if (bottom - top >= MaxSide || right - left >= MaxSide) return f; // fits no board
    f.top = top;
    f.left = left;
    f.height = bottom - top + 1;
    f.width = right - left + 1;
    for (const GridCell& cell : offsets) {
        uint32_t& row = f.rows[static_cast<size_t>(cell.Row - top)];
        const uint32_t bit = 1u << (cell.Column - left);
        // A repeated offset finds its bit already set, so cells counts distinct cells.
        if (!(row & bit)) ++f.cells;
        row |= bit;
        f.hasAnchorCell = f.hasAnchorCell || (cell.Row == 0 && cell.Column == 0);
    }
    return f;
}

BoardGrid::BoardGrid(int rows, int columns)
    : rows(std::clamp(rows, 0, MaxSide)), columns(std::clamp(columns, 0, MaxSide))
{}

void BoardGrid::Fill(std::span<const GridCell> cells)
{
    // At answers Free off the grid too, so InRange is needed as well before the shift and the
    // index. Missing cells stay missing.
    for (const GridCell& cell : cells)
        if (At(cell.Row, cell.Column) == CellState::Free && InRange(cell.Row, cell.Column))
            taken[Row(cell.Row)] |= 1u << cell.Column;
}

void BoardGrid::Place(const Footprint& shape, GridCell anchor)
{
    for (int i = 0; i < shape.height; ++i) {
        const int r = anchor.Row + shape.top + i;
        const int shift = anchor.Column + shape.left;
        if (r < 0 || r >= rows || shift < 0) continue;
        // FreeRow masks off bits past the last column and on missing cells, so a cell is not
        // marked both taken and missing.
        taken[Row(r)] |= (shape.rows[static_cast<size_t>(i)] << shift) & FreeRow(r);
    }
}

int BoardGrid::EmptyCount() const
{
    int count = 0;
    for (int r = 0; r < rows; ++r) count += BitCount(FreeRow(r));
    return count;
}

int BoardGrid::BoxedInCount() const
{
    int count = 0;
    for (int r = 0; r < rows; ++r) {
        const uint32_t free = FreeRow(r);
        // Bit c is set when a neighbour of cell c is free; rows off the board read as 0, so the
        // edge counts as closed. With full rows above and below, a free row 0b1011 gives 0b10111
        // here, which leaves 0b1000: one boxed-in cell, column 3.
        const uint32_t openBeside = FreeRow(r - 1) | FreeRow(r + 1) | (free >> 1) | (free << 1);
        count += BitCount(free & ~openBeside);
    }
    return count;
}

void BoardGrid::ClearLines(std::span<const int> rowIds, std::span<const int> columnIds)
{
    // Ids off the board are dropped before the shift, and a repeated id just sets the same bit
    // again.
    uint32_t rowBits = 0;
    uint32_t columnBits = 0;
    for (int r : rowIds)
        if (r >= 0 && r < rows) rowBits |= 1u << r;
    for (int c : columnIds)
        if (c >= 0 && c < columns) columnBits |= 1u << c;
    ClearLineBits(rowBits, columnBits);
}

void BoardGrid::ClearLineBits(uint32_t rowBits, uint32_t columnBits)
{
    // A cleared row loses its whole word and another row just the cleared columns, so crossings
    // need no special case. The missing bits are left as they are.
    for (int r = 0; r < rows; ++r) taken[Row(r)] = (rowBits >> r) & 1u ? 0u : taken[Row(r)] & ~columnBits;
}

bool BoardGrid::TryGetCells(GridCell anchor, std::span<const GridCell> footprint, std::vector<GridCell>& out) const
{
    out.clear();
    for (const GridCell& offset : footprint) {
        const GridCell target = Target(anchor, offset);
        // The range test is needed because At reports Free off the grid.
        if (!InRange(target.Row, target.Column) || At(target.Row, target.Column) != CellState::Free) {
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
        if (!InRange(target.Row, target.Column) || At(target.Row, target.Column) != CellState::Free) return false;
    }
    return true;
}

bool BoardGrid::Fits(const Footprint& shape, GridCell anchor) const
{
    if (shape.cells == 0) return true;
    const int r0 = anchor.Row + shape.top, c0 = anchor.Column + shape.left;
    // Testing the box against the sides first keeps the shift by c0 within 0 to 31 and stops shape
    // bits from being lost past the edge.
    if (r0 < 0 || c0 < 0 || r0 + shape.height > rows || c0 + shape.width > columns) return false;
    for (int i = 0; i < shape.height; ++i)
        if (~FreeRow(r0 + i) & (shape.rows[static_cast<size_t>(i)] << c0) & FullMask()) return false;
    return true;
}

uint32_t BoardGrid::FreeLefts(const Footprint& shape, int r0) const
{
    // Example: on 5 columns with column 3 taken, a 1x3 bar has notFree 0b01000, shifted by 0, 1
    // and 2 into blocked 0b01110. The span is 3, so lefts is 0b111 and the result 0b001: the bar
    // fits with its left end on column 0 alone.
    if (shape.cells == 0 || r0 < 0 || r0 + shape.height > rows || shape.width > columns) return 0;
    const int span = columns - shape.width + 1;
    uint32_t blocked = 0;
    for (int i = 0; i < shape.height; ++i) {
        const uint32_t notFree = ~FreeRow(r0 + i) & FullMask();
        // A cell not free under shape cell (i, b) rules out the box left c0 = c - b.
        for (uint32_t row = shape.rows[static_cast<size_t>(i)]; row; row &= row - 1) blocked |= notFree >> Lowest(row);
    }
    // A shift by 32 is undefined, so a one-wide shape on a 32-wide board takes the full mask
    // directly.
    const uint32_t lefts = span >= 32 ? ~0u : (1u << span) - 1u;
    return ~blocked & lefts;
}

std::vector<GridCell> BoardGrid::Anchors(const Footprint& shape) const
{
    std::vector<GridCell> anchors;
    ForEachAnchor(shape, [&](GridCell anchor) { anchors.push_back(anchor); });
    return anchors;
}

bool BoardGrid::FitsAnywhere(const Footprint& shape) const
{
    if (shape.cells == 0) return EmptyCount() > 0;
    // A shape such as (0,1) and (1,0) has no cell on its anchor, so a fit does not prove the
    // anchor free and it is tested apart.
    if (!shape.hasAnchorCell) {
        // Stopped (false) at the first fit whose anchor cell is free.
        return !ForEachAnchor(shape, [&](GridCell anchor) { return At(anchor.Row, anchor.Column) != CellState::Free; });
    }
    // The anchor is one of the shape's cells: any box position that fits has a free anchor on the board.
    for (int r0 = 0; r0 + shape.height <= rows; ++r0)
        if (FreeLefts(shape, r0)) return true;
    return false;
}

bool BoardGrid::FitsAnywhere(std::span<const GridCell> footprint) const
{
    return FitsAnywhere(Footprint::Of(footprint));
}

bool BoardGrid::IsRowFull(int row) const
{
    // A missing cell has no taken bit, so its row does not match the mask. With no columns the
    // mask is 0 and would equal an empty word, hence the test on columns.
    return row >= 0 && row < rows && columns > 0 && taken[Row(row)] == FullMask();
}

bool BoardGrid::IsColumnFull(int column) const
{
    if (column < 0 || column >= columns || rows == 0) return false;
    for (int r = 0; r < rows; ++r)
        if (!((taken[Row(r)] >> column) & 1u)) return false;
    return true;
}

void BoardGrid::FullLinesThrough(std::span<const GridCell> placed, std::vector<int>& fullRows,
                                 std::vector<int>& fullColumns) const
{
    fullRows.clear();
    fullColumns.clear();
    // The cells are filled on a copy, so this board is unchanged. The seen masks test a line once,
    // at the first placed cell on it, which sets the order of the lists.
    BoardGrid after = *this;
    after.Fill(placed);
    uint32_t seenRows = 0;
    uint32_t seenColumns = 0;
    for (const GridCell& cell : placed) {
        if (!InRange(cell.Row, cell.Column)) continue;
        if (!((seenRows >> cell.Row) & 1u)) {
            seenRows |= 1u << cell.Row;
            if (after.IsRowFull(cell.Row)) fullRows.push_back(cell.Row);
        }
        if (!((seenColumns >> cell.Column) & 1u)) {
            seenColumns |= 1u << cell.Column;
            if (after.IsColumnFull(cell.Column)) fullColumns.push_back(cell.Column);
        }
    }
}

void BoardGrid::FullLineBits(uint32_t& fullRows, uint32_t& fullColumns) const
{
    fullRows = 0;
    // Starts from all columns and drops those that some row leaves open; with no rows nothing
    // would drop them, so it starts at 0.
    fullColumns = rows > 0 ? FullMask() : 0u;
    for (int r = 0; r < rows; ++r) {
        if (taken[Row(r)] == FullMask() && columns > 0) fullRows |= 1u << r;
        fullColumns &= taken[Row(r)];
    }
}

void BoardGrid::FullLinesThrough(const Footprint& shape, GridCell anchor, uint32_t& fullRows,
                                 uint32_t& fullColumns) const
{
    BoardGrid after = *this;
    after.Place(shape, anchor);
    uint32_t touchedRows = 0;
    uint32_t touchedColumns = 0;
    for (int i = 0; i < shape.height; ++i) {
        const uint32_t bits = shape.rows[static_cast<size_t>(i)];
        // A row inside the box can be empty, as with cells (0,0) and (2,0); it is not touched, so
        // it is not reported even if full.
        if (!bits) continue;
        touchedRows |= 1u << (anchor.Row + shape.top + i);
        touchedColumns |= bits << (anchor.Column + shape.left);
    }
    after.FullLineBits(fullRows, fullColumns);
    fullRows &= touchedRows;
    fullColumns &= touchedColumns;
}

void BoardGrid::FullLines(std::vector<int>& fullRows, std::vector<int>& fullColumns) const
{
    uint32_t rowBits = 0;
    uint32_t columnBits = 0;
    FullLineBits(rowBits, columnBits);
    fullRows.clear();
    fullColumns.clear();
    for (int r = 0; r < rows; ++r)
        if ((rowBits >> r) & 1u) fullRows.push_back(r);
    for (int c = 0; c < columns; ++c)
        if ((columnBits >> c) & 1u) fullColumns.push_back(c);
}

GridCell ShapeCellOffset(const Shape& shape, const ShapeBlock& cell)
{
    // A cell at row 1, column 2 with start offsets 0 and 1 maps to (1, 1).
    return CellOffset(cell.RowId, cell.ColumnId, shape.StartOffsetX, shape.StartOffSetY);
}

std::vector<GridCell> ShapeFootprint(const Shape& shape)
{
    std::vector<GridCell> footprint;
    ShapeFootprint(shape, footprint);
    return footprint;
}

void ShapeFootprint(const Shape& shape, std::vector<GridCell>& out)
{
    out.clear();
    out.reserve(shape.ShapeBlocks.size());
    for (const ShapeBlock& cell : shape.ShapeBlocks) out.push_back(ShapeCellOffset(shape, cell));
}

} // namespace DrennGames
