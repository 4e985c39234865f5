#include "Rules/ClassicBot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Platform/Engine.h"
#include "Rules/CasualBot.h"
#include "Rules/Shape.h"

namespace DrennGames {

namespace {

// Whether the tutorial lets the shape go down there: it only takes the
// placement its lesson teaches, any other is sent back to the tray.
bool IsTaughtPlacement(BoardGrid grid, const BoardGrid::Footprint& shape, GridCell anchor, int waveCount)
{
    grid.Place(shape, anchor);
    uint32_t rows = 0, columns = 0;
    grid.FullLineBits(rows, columns);
    return ClassicTutorial::IsPlaceableAtTutorial(waveCount, BitCount(rows), BitCount(columns));
}

using TrayShapes = std::array<BoardGrid::Footprint, IClassicSpawner::SlotCount>;

TrayShapes ReadTray(const IClassicSpawner& tray)
{
    TrayShapes shapes;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        if (const Shape* shape = tray.GetShapeInSlot(slot))
            shapes[static_cast<size_t>(slot)] = BoardGrid::Footprint::Of(ShapeFootprint(*shape));
    return shapes;
}

// The board and tray are read once per choice and handed to every move weighed.
double Evaluate(const GamePlay& player, const BoardGrid& board, const TrayShapes& tray, const ClassicBot::Move& move)
{
    BoardGrid grid = board;
    const BoardGrid::Footprint& shape = tray[static_cast<size_t>(move.Slot)];
    if (shape.cells == 0 || !grid.Fits(shape, {move.Row, move.Column})) return -1e9;
    grid.Place(shape, {move.Row, move.Column});

    uint32_t fullRows = 0, fullColumns = 0;
    grid.FullLineBits(fullRows, fullColumns);
    grid.ClearLineBits(fullRows, fullColumns);

    const int lines = BitCount(fullRows) + BitCount(fullColumns);
    // The combo the placement would count with: a streak already armed adds one.
    int combo = player.CurrentComboCount();
    if (lines > 0 && player.IsComboBegan()) ++combo;
    const int points = GamePlay::CalculatePlacementScore(shape.cells, lines, combo).Total;

    // Free cells, and free cells with no free cell beside them.
    const int empty = grid.EmptyCount();
    const int boxedIn = grid.BoxedInCount();
    int restFits = 0;
    int rest = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const BoardGrid::Footprint& other = tray[static_cast<size_t>(slot)];
        if (other.cells == 0 || slot == move.Slot) continue;
        ++rest;
        restFits += grid.FitsAnywhere(other) ? 1 : 0;
    }
    // Keeping the rest of the tray playable matters most; then points, then room.
    return (rest - restFits) * -500.0 + points * 4.0 + empty * 1.0 - boxedIn * 6.0;
}

} // namespace

std::optional<ClassicBot::Kind> ClassicBot::ParseKind(std::string_view name)
{
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    if (name == "casual") return Kind::Casual;
    return std::nullopt;
}

namespace {

// Every legal move in slot order, anchors in board order (rows, then columns).
std::vector<ClassicBot::Move> MovesOn(const GamePlay& player, const IClassicSpawner& tray, const BoardGrid& grid,
                                      const TrayShapes& shapes)
{
    std::vector<ClassicBot::Move> moves;
    const bool isTutorial = player.IsTutorialMode();
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const BoardGrid::Footprint& shape = shapes[static_cast<size_t>(slot)];
        if (shape.cells == 0) continue;
        for (const GridCell anchor : grid.Anchors(shape))
            if (!isTutorial || IsTaughtPlacement(grid, shape, anchor, tray.GetWaveCount()))
                moves.push_back({slot, anchor.Row, anchor.Column, 0.0});
    }
    return moves;
}

} // namespace

std::vector<ClassicBot::Move> ClassicBot::ListMoves(const GamePlay& player, const IClassicSpawner& tray)
{
    return MovesOn(player, tray, player.ReadGrid(false), ReadTray(tray));
}

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    if (kind == Kind::Casual) return CasualBot::ChooseMove(player, tray, rng);
    // The board and the tray are read once per choice.
    const BoardGrid grid = player.ReadGrid(false);
    const TrayShapes shapes = ReadTray(tray);
    std::vector<Move> moves = MovesOn(player, tray, grid, shapes);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(rng.Range(0, static_cast<int>(moves.size())))];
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
