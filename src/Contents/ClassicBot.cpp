#include "Contents/ClassicBot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Contents/Shape.h"
#include "Platform/Engine.h"

namespace DrennGames {

namespace {

// The board as one bit row per board row (boards are at most 12 wide): a bot
// weighs hundreds of placements a move, each a few masks.
constexpr int MaxSide = 32;

struct Grid {
    int rows = 0;
    int columns = 0;
    std::array<uint32_t, MaxSide> bits{};
    uint32_t FullRow() const { return columns >= 32 ? ~0u : (1u << columns) - 1u; }
    uint32_t FreeRow(int r) const { return r >= 0 && r < rows ? ~bits[static_cast<size_t>(r)] & FullRow() : 0u; }
    bool InRange(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < columns; }
};

Grid ReadGrid(const GamePlay& player)
{
    Grid grid;
    grid.rows = std::min(MaxSide, player.board ? player.board->TotalRows() : 0);
    grid.columns = std::min(MaxSide, player.board ? player.board->TotalColumns() : 0);
    for (const Block* cell : player.SpawnedBlockList())
        if (cell->IsFilled && grid.InRange(cell->RowId, cell->ColumnId))
            grid.bits[static_cast<size_t>(cell->RowId)] |= 1u << cell->ColumnId;
    return grid;
}

// A shape's cells as bit rows of its bounding box, placed by the board's
// mapping from the anchor cell.
struct Footprint {
    int top = 0, left = 0, height = 0, width = 0, cells = 0;
    std::array<uint32_t, MaxSide> rows{};

    static Footprint Of(const Shape* shape)
    {
        Footprint f;
        if (!shape || shape->ShapeBlocks.empty()) return f;
        int top = MaxSide, left = MaxSide, bottom = -MaxSide, right = -MaxSide;
        for (const ShapeBlock& cell : shape->ShapeBlocks) {
            const int r = cell.RowId + shape->StartOffsetX, c = cell.ColumnId - shape->StartOffSetY;
            top = std::min(top, r);
            left = std::min(left, c);
            bottom = std::max(bottom, r);
            right = std::max(right, c);
        }
        if (bottom - top >= MaxSide || right - left >= MaxSide) return f;
        f.top = top;
        f.left = left;
        f.height = bottom - top + 1;
        f.width = right - left + 1;
        for (const ShapeBlock& cell : shape->ShapeBlocks) {
            const int r = cell.RowId + shape->StartOffsetX - top, c = cell.ColumnId - shape->StartOffSetY - left;
            uint32_t& row = f.rows[static_cast<size_t>(r)];
            if (!((row >> c) & 1u)) ++f.cells;
            row |= 1u << c;
        }
        return f;
    }

    // Whether every cell lands on the board on a free cell.
    bool Fits(const Grid& grid, int row, int column) const
    {
        const int r0 = row + top, c0 = column + left;
        if (cells == 0 || r0 < 0 || c0 < 0 || r0 + height > grid.rows || c0 + width > grid.columns) return false;
        for (int i = 0; i < height; ++i)
            if (grid.bits[static_cast<size_t>(r0 + i)] & (rows[static_cast<size_t>(i)] << c0)) return false;
        return true;
    }
    void Place(Grid& grid, int row, int column) const
    {
        for (int i = 0; i < height; ++i) grid.bits[static_cast<size_t>(row + top + i)] |= rows[static_cast<size_t>(i)] << (column + left);
    }
    // The box's left columns (bit c0) at which the shape fits with its top
    // on board row r0: a taken cell under shape cell (i, b) rules out c0 = c - b.
    uint32_t FreeLefts(const Grid& grid, int r0) const
    {
        if (cells == 0 || r0 < 0 || r0 + height > grid.rows || width > grid.columns) return 0;
        const int span = grid.columns - width + 1;
        uint32_t blocked = 0;
        for (int i = 0; i < height; ++i) {
            const uint32_t taken = grid.bits[static_cast<size_t>(r0 + i)];
            for (uint32_t row = rows[static_cast<size_t>(i)]; row; row &= row - 1) blocked |= taken >> Lowest(row);
        }
        const uint32_t lefts = span >= 32 ? ~0u : (1u << span) - 1u;
        return ~blocked & lefts;
    }
    bool FitsAnywhere(const Grid& grid) const
    {
        for (int r0 = 0; r0 + height <= grid.rows; ++r0)
            if (FreeLefts(grid, r0)) return true;
        return false;
    }
    static int Lowest(uint32_t bits) { return __builtin_ctz(bits); }
};

// The full rows (one bit each) and full columns of a grid.
void FullLines(const Grid& grid, uint32_t& rows, uint32_t& columns)
{
    rows = 0;
    columns = grid.rows > 0 ? grid.FullRow() : 0u;
    for (int r = 0; r < grid.rows; ++r) {
        const uint32_t bits = grid.bits[static_cast<size_t>(r)];
        if (bits == grid.FullRow()) rows |= 1u << r;
        columns &= bits;
    }
}

// Bits set (a few instructions; std::popcount is a library call without -mpopcnt).
int Count(uint32_t bits)
{
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Whether the tutorial lets the shape go down there: it only takes the
// placement its lesson teaches, any other is sent back to the tray.
bool IsTaughtPlacement(Grid grid, const Footprint& shape, int row, int column, int waveCount)
{
    shape.Place(grid, row, column);
    uint32_t rows = 0, columns = 0;
    FullLines(grid, rows, columns);
    return GamePlay::IsPlaceableAtTutorial(waveCount, Count(rows), Count(columns));
}

using TrayShapes = std::array<Footprint, IClassicSpawner::SlotCount>;

TrayShapes ReadTray(const IClassicSpawner& tray)
{
    TrayShapes shapes;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        shapes[static_cast<size_t>(slot)] = Footprint::Of(tray.GetShapeInSlot(slot));
    return shapes;
}

// The board and tray are read once per choice and handed to every move weighed.
double Evaluate(const GamePlay& player, const Grid& board, const TrayShapes& tray, const ClassicBot::Move& move)
{
    Grid grid = board;
    const Footprint& shape = tray[static_cast<size_t>(move.Slot)];
    if (!shape.Fits(grid, move.Row, move.Column)) return -1e9;
    shape.Place(grid, move.Row, move.Column);

    uint32_t fullRows = 0, fullColumns = 0;
    FullLines(grid, fullRows, fullColumns);
    for (int r = 0; r < grid.rows; ++r)
        grid.bits[static_cast<size_t>(r)] = ((fullRows >> r) & 1u) ? 0u : grid.bits[static_cast<size_t>(r)] & ~fullColumns;

    const int lines = Count(fullRows) + Count(fullColumns);
    // The combo the placement would count with: a streak already armed adds one.
    int combo = player.CurrentComboCount();
    if (lines > 0 && player.IsComboBegan()) ++combo;
    const int points = GamePlay::CalculatePlacementScore(shape.cells, lines, combo).Total;

    // Free cells, and free cells with no free cell beside them.
    int empty = 0;
    int boxedIn = 0;
    for (int r = 0; r < grid.rows; ++r) {
        const uint32_t free = grid.FreeRow(r);
        const uint32_t openBeside = grid.FreeRow(r - 1) | grid.FreeRow(r + 1) | (free >> 1) | (free << 1);
        empty += Count(free);
        boxedIn += Count(free & ~openBeside);
    }
    int restFits = 0;
    int rest = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Footprint& other = tray[static_cast<size_t>(slot)];
        if (other.cells == 0 || slot == move.Slot) continue;
        ++rest;
        restFits += other.FitsAnywhere(grid) ? 1 : 0;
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
    const TrayShapes shapes = ReadTray(tray);
    const bool isTutorial = player.IsTutorialMode();
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Footprint& shape = shapes[static_cast<size_t>(slot)];
        if (shape.cells == 0) continue;
        // Anchors in board order: rows, then columns.
        for (int r = 0; r < grid.rows; ++r)
            for (uint32_t lefts = shape.FreeLefts(grid, r + shape.top); lefts; lefts &= lefts - 1) {
                const int c = Footprint::Lowest(lefts) - shape.left;
                if (c < 0 || c >= grid.columns) continue;
                if (!isTutorial || IsTaughtPlacement(grid, shape, r, c, tray.GetWaveCount())) moves.push_back({slot, r, c, 0.0});
            }
    }
    return moves;
}

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves = ListMoves(player, tray);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(rng.Range(0, static_cast<int>(moves.size())))];
    const Grid grid = ReadGrid(player);
    const TrayShapes shapes = ReadTray(tray);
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
