/*
 * Paints groups of cells with the current brush and moves rectangles of cells through a clipboard.
 * FillRect and FloodFill choose the cells and pass them to PaintCells, which plays them on the
 * board one after another like strokes. Copy reads the level's records into the clipboard; Paste
 * builds complete new record lists from the level and the clipboard and gives them to the manager,
 * which rebuilds the cells. Both kinds of change run inside AsOneStep, after the checks that can
 * refuse them.
 */
#include "LevelEditor/LevelEditTools.h"

#include <algorithm>
#include <deque>

#include "LevelEditor/LevelEditManager.h"
#include "LevelEditor/LevelEditUI.h"

namespace DrennGames::LevelEditor {

namespace {
using Defines::BlockType;
using Defines::GearType;

// What a flood fill compares: what the cell shows, ice and bubbles aside.
struct CellContent {
    bool Filled = false;
    BlockType Type = BlockType::Empty;
    Defines::BlockColor Color = Defines::BlockColor::None;
    GearType Gear = GearType::None;
    bool operator==(const CellContent&) const = default;
    static CellContent Of(const Block& cell)
    {
        // Empty cells compare equal whatever type or colour is still stored in them.
        if (!cell.IsFilled) return {};
        // The gear type counts for gear cells alone, so a value left in a normal or jewel cell
        // does not split a region.
        return {true, cell.BlockType, cell.BlockColor,
                cell.BlockType == BlockType::Gear ? cell.GearType : GearType::None};
    }
};

// A fill step: the history opens before and closes after, so the whole fill is one undo.
template <class F>
void AsOneStep(LevelEditManager& manager, F&& change)
{
    LevelEditHistory& history = manager.History();
    // Asked before BeginStep, because afterwards a step is open in either case. A step that was
    // already open is left for its opener to close.
    const bool outer = history.InStep();
    history.BeginStep(manager.EditingLevelData());
    try {
        change();
    } catch (...) {
        // A change that throws still closes the step it opened, so later edits do not run on into
        // it; the exception then goes on to the caller.
        if (!outer) history.EndStep(manager.EditingLevelData());
        throw;
    }
    if (!outer) history.EndStep(manager.EditingLevelData());
}
} // namespace

bool LevelEditTools::OnBoard(int row, int column) const
{
    const LevelEditBoard* board = manager.EditBoard;
    return board && row >= 0 && column >= 0 && row < board->Rows && column < board->Columns;
}

std::string LevelEditTools::PaintCells(const std::vector<std::pair<int, int>>& cells)
{
    LevelEditBoard* board = manager.EditBoard;
    LevelEditPlayer* player = manager.Player;
    if (!board || !player || !player->levelData) return "no level is open";
    if (manager.UI && manager.UI->IsLocked()) return "the editor is locked";
    Shape* brush = player->currentSelectedShapeInfo;
    if (!brush) return "choose a brush in the palette first";
    if (cells.empty()) return "nothing to fill";
    // Each cell gets the same calls as a brush stroke: hover first, then place. Clearing the hover
    // and the last clicked cell beforehand makes every cell count as a new press.
    AsOneStep(manager, [&] {
        for (const auto& [row, column] : cells) {
            Block* cell = nullptr;
            if (!board->TryGetBlock(cell, row, column)) continue;
            board->ClearInEditor();
            board->ClearLastClickedCellBlockCollider();
            board->UpdateShapePlaceable(cell, brush);
            // The override is on here whatever the designer's toggle says, so filled cells are
            // replaced too.
            board->PlaceShape(*player->levelData, true);
        }
        // Nothing of the fill's last cell is left for the mouse handling of the next frame.
        board->ClearInEditor();
        board->ClearLastClickedCellBlockCollider();
    });
    return {};
}

std::string LevelEditTools::FillRect(const CellRect& rect)
{
    const LevelEditPlayer* player = manager.Player;
    // The lemon box covers 2x2: it is laid in steps of two where it fits.
    const bool square =
        player && player->currentSelectedShapeInfo && player->currentSelectedShapeInfo->ShapeBlocks.size() == 4;
    const int step = square ? 2 : 1;
    std::vector<std::pair<int, int>> cells;
    // Each entry is the top left cell of one brush print, and a print must fit inside the
    // rectangle. With rows 0 to 4 and the 2x2 brush, r takes 0 and 2, and row 4 stays as it was.
    for (int r = std::max(rect.Top(), 0); r + step - 1 <= rect.Bottom(); r += step)
        for (int c = std::max(rect.Left(), 0); c + step - 1 <= rect.Right(); c += step)
            if (OnBoard(r + step - 1, c + step - 1)) cells.emplace_back(r, c);
    return PaintCells(cells);
}

std::vector<std::pair<int, int>> LevelEditTools::FloodRegion(int row, int column) const
{
    std::vector<std::pair<int, int>> region;
    const LevelEditBoard* board = manager.EditBoard;
    Block* start = nullptr;
    if (!board || !board->TryGetBlock(start, row, column)) return region;
    const CellContent want = CellContent::Of(*start);
    // One mark per cell, at column + row * Columns: with 8 columns, cell (2, 3) is mark 19.
    std::vector<char> seen(static_cast<size_t>(board->Rows * board->Columns), 0);
    std::deque<std::pair<int, int>> open{{row, column}};
    seen[static_cast<size_t>(column + row * board->Columns)] = 1;
    while (!open.empty()) {
        const auto [r, c] = open.front();
        open.pop_front();
        region.emplace_back(r, c);
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            Block* next = nullptr;
            // This test comes before the mark is looked up, so the index is never computed for a
            // neighbour off the board.
            if (!board->TryGetBlock(next, r + dr, c + dc)) continue;
            char& mark = seen[static_cast<size_t>((c + dc) + (r + dr) * board->Columns)];
            if (mark || !(CellContent::Of(*next) == want)) continue;
            // Marked when queued, not when taken out, so a cell reached from two sides enters the
            // queue once.
            mark = 1;
            open.emplace_back(r + dr, c + dc);
        }
    }
    // Pairs compare by row and then column, which turns the search order into row-major order.
    std::sort(region.begin(), region.end());
    return region;
}

std::string LevelEditTools::FloodFill(int row, int column)
{
    if (!OnBoard(row, column)) return "the cell is not on the board";
    // Having no brush is not refused here; PaintCells gives the reason for that.
    const LevelEditPlayer* player = manager.Player;
    if (player && player->currentSelectedShapeInfo && player->currentSelectedShapeInfo->ShapeBlocks.size() != 1)
        return "a flood fill needs a one-cell brush";
    // The region is complete before the first cell is painted, so painting cannot change which
    // cells match.
    return PaintCells(FloodRegion(row, column));
}

std::string LevelEditTools::Copy(const CellRect& rect)
{
    if (!manager.EditBoard) return "no level is open";
    // With both corners on the board, the whole rectangle is on it.
    if (!OnBoard(rect.Top(), rect.Left()) || !OnBoard(rect.Bottom(), rect.Right()))
        return "the rectangle is not on the board";
    const LevelData& level = manager.EditingLevelData();
    CellClipboard copy;
    // Both edges belong to the rectangle: rows 2 to 4 make 3 rows.
    copy.Rows = rect.Bottom() - rect.Top() + 1;
    copy.Columns = rect.Right() - rect.Left() + 1;
    // The records are taken by value, so shifting them leaves the level alone. With the top left
    // at (4, 4), a block at (5, 6) is stored as (1, 2).
    for (ExistBlockData b : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{}))
        if (rect.Contains(b.RowId, b.ColumnId)) {
            b.RowId -= rect.Top();
            b.ColumnId -= rect.Left();
            copy.Blocks.push_back(b);
        }
    for (ExistGearData g : level.ExistGearDataList.value_or(std::vector<ExistGearData>{})) {
        auto& positions = g.Positions;
        if (!positions || positions->empty() ||
            !std::all_of(positions->begin(), positions->end(), [&](auto p) { return rect.Contains(p.x, p.y); }))
            continue;
        // In gear positions x is the row and y is the column.
        for (auto& p : *positions) p = {p.x - rect.Top(), p.y - rect.Left()};
        copy.Gears.push_back(g);
    }
    for (ExistBubbleData b : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{}))
        if (rect.Contains(b.Row, b.Column)) copy.Bubbles.push_back({b.Row - rect.Top(), b.Column - rect.Left()});
    // Replaced at the very end, so a refused copy keeps the earlier clipboard.
    clipboard = std::move(copy);
    return {};
}

std::string LevelEditTools::Paste(int row, int column)
{
    LevelEditPlayer* player = manager.Player;
    if (!clipboard) return "nothing has been copied";
    if (!manager.EditBoard || !player || !player->levelData) return "no level is open";
    if (manager.UI && manager.UI->IsLocked()) return "the editor is locked";
    if (!OnBoard(row, column)) return "the cell is not on the board";
    const CellClipboard& copy = *clipboard;
    // The area is cut at the board's edge. A 3x3 copy pasted at (6, 6) on an 8x8 board covers rows
    // and columns 6 to 7.
    const CellRect area{row, column, std::min(row + copy.Rows, manager.EditBoard->Rows) - 1,
                        std::min(column + copy.Columns, manager.EditBoard->Columns) - 1};
    const LevelData& level = manager.EditingLevelData();
    std::vector<ExistBlockData> blocks;
    std::vector<ExistGearData> gears;
    std::vector<ExistBubbleData> bubbles;
    // What is under the pasted area goes (a gear reaching into it goes whole, as under a brush).
    for (const auto& b : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{}))
        if (!area.Contains(b.RowId, b.ColumnId)) blocks.push_back(b);
    for (const auto& g : level.ExistGearDataList.value_or(std::vector<ExistGearData>{})) {
        const auto& positions = g.Positions.value_or(std::vector<Platform::Vector2Int>{});
        // A gear with no positions touches nothing and is therefore kept.
        if (std::none_of(positions.begin(), positions.end(), [&](auto p) { return area.Contains(p.x, p.y); }))
            gears.push_back(g);
    }
    for (const auto& b : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{}))
        if (!area.Contains(b.Row, b.Column)) bubbles.push_back(b);
    // Gears that lost a cell outside the area leave their bubbles behind on empty cells; allowed.
    for (ExistBlockData b : copy.Blocks) {
        b.RowId += row;
        b.ColumnId += column;
        if (area.Contains(b.RowId, b.ColumnId)) blocks.push_back(b);
    }
    for (ExistGearData g : copy.Gears) {
        if (!g.Positions) continue; // a gear without cells has nowhere to go
        bool inside = true;
        for (auto& p : *g.Positions) {
            p = {p.x + row, p.y + column};
            inside = inside && area.Contains(p.x, p.y);
        }
        // A gear with any cell beyond the edge is left out whole, while blocks and bubbles are
        // judged one by one.
        if (inside) gears.push_back(g);
    }
    for (ExistBubbleData b : copy.Bubbles) {
        b.Row += row;
        b.Column += column;
        if (area.Contains(b.Row, b.Column)) bubbles.push_back(b);
    }
    // A list the level did not have stays absent when nothing lands in it.
    auto keep = [](auto list, bool had) {
        using List = decltype(list);
        return list.empty() && !had ? std::optional<List>() : std::optional<List>(std::move(list));
    };
    // The new lists are separate from the level's own, so the manager can replace those without
    // reading from what it overwrites.
    LevelEditHistory::Lists lists{keep(std::move(blocks), level.ExistBlockDataList.has_value()),
                                  keep(std::move(gears), level.ExistGearDataList.has_value()),
                                  keep(std::move(bubbles), level.ExistBubbleDataList.has_value())};
    AsOneStep(manager, [&] { manager.ApplyBoardLists(lists); });
    return {};
}

} // namespace DrennGames::LevelEditor
