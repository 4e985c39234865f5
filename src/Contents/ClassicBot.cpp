#include "Contents/ClassicBot.h"

#include <algorithm>
#include <array>

#include "Contents/Shape.h"
#include "Platform/Engine.h"

namespace DrennGames {

namespace {

struct Grid {
    int rows = 0;
    int columns = 0;
    std::vector<uint8_t> filled;
    bool At(int r, int c) const { return filled[static_cast<size_t>(r * columns + c)] != 0; }
    void Set(int r, int c, bool v) { filled[static_cast<size_t>(r * columns + c)] = v ? 1 : 0; }
    bool InRange(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < columns; }
};

Grid ReadGrid(const GamePlay& player)
{
    Grid grid;
    grid.rows = player.board ? player.board->TotalRows() : 0;
    grid.columns = player.board ? player.board->TotalColumns() : 0;
    grid.filled.assign(static_cast<size_t>(grid.rows * grid.columns), 0);
    for (const Block* cell : player.SpawnedBlockList())
        if (grid.InRange(cell->RowId, cell->ColumnId)) grid.Set(cell->RowId, cell->ColumnId, cell->IsFilled);
    return grid;
}

// Cells of the shape from an anchor, by the board's mapping; false when any is off the grid or taken.
bool Cells(const Grid& grid, const Shape& shape, int row, int column, std::vector<std::pair<int, int>>& out)
{
    out.clear();
    for (const ShapeBlock& cell : shape.ShapeBlocks) {
        const int r = row + cell.RowId + shape.StartOffsetX;
        const int c = column + cell.ColumnId - shape.StartOffSetY;
        if (!grid.InRange(r, c) || grid.At(r, c)) return false;
        out.emplace_back(r, c);
    }
    return !out.empty();
}

// The rows and columns a grid has full.
void FullLines(const Grid& grid, std::vector<int>& rows, std::vector<int>& columns)
{
    rows.clear();
    columns.clear();
    for (int r = 0; r < grid.rows; ++r) {
        bool full = true;
        for (int c = 0; c < grid.columns && full; ++c) full = grid.At(r, c);
        if (full) rows.push_back(r);
    }
    for (int c = 0; c < grid.columns; ++c) {
        bool full = true;
        for (int r = 0; r < grid.rows && full; ++r) full = grid.At(r, c);
        if (full) columns.push_back(c);
    }
}

// Whether the tutorial lets the shape go down on these cells: it only takes
// the placement its lesson teaches, any other is sent back to the tray.
bool IsTaughtPlacement(Grid grid, const std::vector<std::pair<int, int>>& cells, int waveCount)
{
    for (auto [r, c] : cells) grid.Set(r, c, true);
    std::vector<int> rows;
    std::vector<int> columns;
    FullLines(grid, rows, columns);
    return GamePlay::IsPlaceableAtTutorial(waveCount, static_cast<int>(rows.size()), static_cast<int>(columns.size()));
}

bool FitsAnywhere(const Grid& grid, const Shape& shape)
{
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            if (!grid.At(r, c) && Cells(grid, shape, r, c, cells)) return true;
    return false;
}

using TrayShapes = std::array<const Shape*, IClassicSpawner::SlotCount>;

// The board and tray are read once per choice and handed to every move weighed.
double Evaluate(const GamePlay& player, const Grid& board, const TrayShapes& tray, const ClassicBot::Move& move)
{
    Grid grid = board;
    const Shape* shape = tray[static_cast<size_t>(move.Slot)];
    std::vector<std::pair<int, int>> cells;
    if (!shape || !Cells(grid, *shape, move.Row, move.Column, cells)) return -1e9;
    for (auto [r, c] : cells) grid.Set(r, c, true);

    std::vector<int> fullRows;
    std::vector<int> fullColumns;
    FullLines(grid, fullRows, fullColumns);
    for (int r : fullRows)
        for (int c = 0; c < grid.columns; ++c) grid.Set(r, c, false);
    for (int c : fullColumns)
        for (int r = 0; r < grid.rows; ++r) grid.Set(r, c, false);

    const int lines = static_cast<int>(fullRows.size() + fullColumns.size());
    // The combo the placement would count with: a streak already armed adds one.
    int combo = player.CurrentComboCount();
    if (lines > 0 && player.IsComboBegan()) ++combo;
    const int points = GamePlay::CalculatePlacementScore(static_cast<int>(cells.size()), lines, combo).Total;

    int empty = 0;
    int boxedIn = 0;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            if (grid.At(r, c)) continue;
            ++empty;
            int openSides = 0;
            const int dr[4] = {-1, 1, 0, 0};
            const int dc[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k)
                if (grid.InRange(r + dr[k], c + dc[k]) && !grid.At(r + dr[k], c + dc[k])) ++openSides;
            if (openSides == 0) ++boxedIn;
        }
    }
    int restFits = 0;
    int rest = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Shape* other = tray[static_cast<size_t>(slot)];
        if (!other || slot == move.Slot) continue;
        ++rest;
        restFits += FitsAnywhere(grid, *other) ? 1 : 0;
    }
    // Keeping the rest of the tray playable matters most; then points, then room.
    return (rest - restFits) * -500.0 + points * 4.0 + empty * 1.0 - boxedIn * 6.0;
}

} // namespace

std::optional<ClassicBot::Kind> ClassicBot::ParseKind(std::string_view name)
{
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    return std::nullopt;
}

std::vector<ClassicBot::Move> ClassicBot::ListMoves(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves;
    const Grid grid = ReadGrid(player);
    const bool isTutorial = player.IsTutorialMode();
    std::vector<std::pair<int, int>> cells;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Shape* shape = tray.GetShapeInSlot(slot);
        if (!shape) continue;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c)
                if (Cells(grid, *shape, r, c, cells) &&
                    (!isTutorial || IsTaughtPlacement(grid, cells, tray.GetWaveCount())))
                    moves.push_back({slot, r, c, 0.0});
    }
    return moves;
}

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves = ListMoves(player, tray);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(rng.Range(0, static_cast<int>(moves.size())))];
    const Grid grid = ReadGrid(player);
    TrayShapes shapes{};
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) shapes[static_cast<size_t>(slot)] = tray.GetShapeInSlot(slot);
    Move best = moves.front();
    best.Value = Evaluate(player, grid, shapes, best);
    for (size_t i = 1; i < moves.size(); ++i) {
        moves[i].Value = Evaluate(player, grid, shapes, moves[i]);
        if (moves[i].Value > best.Value) best = moves[i];
    }
    return best;
}

bool ClassicBot::Perform(GamePlay& player, const IClassicSpawner& tray, const Move& move)
{
    Shape* shape = tray.GetShapeInSlot(move.Slot);
    Block* target = nullptr;
    if (!shape || !player.board || !player.board->TryGetBlockByRowColumn(move.Row, move.Column, target)) return false;
    if (!player.SelectShape(shape, shape->GetNode()->Position())) return false;
    player.DragShapeTo(player.PointerWorldForCell(*target), false);
    return player.ReleaseShape();
}

void ClassicAutoPlayer::Update()
{
    if (!player || !tray) return;
    if (player->IsLockedInput() || player->IsResolving() || player->CurrentShape()) {
        waited = 0.0f;
        return;
    }
    waited += Platform::Time::deltaTime();
    if (waited < thinkSeconds) return;
    waited = 0.0f;
    if (!bot) bot.emplace(kind, seed);
    if (auto move = bot->ChooseMove(*player, *tray)) {
        if (ClassicBot::Perform(*player, *tray, *move))
            ++movesPlayed;
        else
            ++movesRefused;
    }
}

} // namespace DrennGames
