/*
 * Picks and plays moves for the classic board without a person at the controls. Each placement the
 * tray allows is listed on a copy of the board, then one is drawn at random or the best is found
 * by playing each out on a fresh copy and scoring what remains. The live game changes only when
 * the chosen move is performed through the same select, drag and release calls on the controller.
 * A per-frame driver decides when to ask for the next move and counts the outcomes.
 */
#include "Contents/ClassicBot.h"

#include <algorithm>

#include "Contents/Shape.h"
#include "Platform/Engine.h"

namespace DrennGames {

namespace {

// Whether the tutorial lets the shape go down on these cells: it only takes
// the placement its lesson teaches, any other is sent back to the tray.
bool IsTaughtPlacement(const BoardGrid& grid, const std::vector<GridCell>& cells, int waveCount)
{
    std::vector<int> rows;
    std::vector<int> columns;
    // The cells are still free in the grid; this call counts them as taken, so no copy has to be
    // filled first.
    grid.FullLinesThrough(cells, rows, columns);
    return ClassicTutorial::IsPlaceableAtTutorial(waveCount, static_cast<int>(rows.size()), static_cast<int>(columns.size()));
}

} // namespace

std::optional<ClassicBot::Kind> ClassicBot::ParseKind(std::string_view name)
{
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    return std::nullopt;
}

// Tries each slot against each board cell as anchor, so the list is ordered by slot, then row,
// then column. In the tutorial, a fitting placement must also pass the lesson's test.
std::vector<ClassicBot::Move> ClassicBot::ListMoves(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves;
    const BoardGrid grid = player.ReadGrid(false);
    const bool isTutorial = player.IsTutorialMode();
    std::vector<GridCell> cells;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Shape* shape = tray.GetShapeInSlot(slot);
        if (!shape || shape->ShapeBlocks.empty()) continue;
        const std::vector<GridCell> footprint = ShapeFootprint(*shape);
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Columns(); ++c)
                if (grid.TryGetCells({r, c}, footprint, cells) &&
                    (!isTutorial || IsTaughtPlacement(grid, cells, tray.GetWaveCount())))
                    moves.push_back({slot, r, c, 0.0});
    }
    return moves;
}

// Returns nothing when no shape fits. A random pick keeps the Value of 0.0 it was listed with,
// since only the greedy kind evaluates.
std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves = ListMoves(player, tray);
    if (moves.empty()) return std::nullopt;
    if (kind == Kind::Random) return moves[static_cast<size_t>(rng.Range(0, static_cast<int>(moves.size())))];
    Move best = moves.front();
    best.Value = Evaluate(player, tray, best);
    for (size_t i = 1; i < moves.size(); ++i) {
        moves[i].Value = Evaluate(player, tray, moves[i]);
        // The strict comparison keeps the earlier move on a tie, so equal boards give equal
        // choices.
        if (moves[i].Value > best.Value) best = moves[i];
    }
    return best;
}

double ClassicBot::Evaluate(const GamePlay& player, const IClassicSpawner& tray, const Move& move) const
{
    BoardGrid grid = player.ReadGrid(false);
    const Shape* shape = tray.GetShapeInSlot(move.Slot);
    std::vector<GridCell> cells;
    // A move that no longer fits scores far below ordinary ones, so it loses to them.
    if (!shape || shape->ShapeBlocks.empty() || !grid.TryGetCells({move.Row, move.Column}, ShapeFootprint(*shape), cells))
        return -1e9;
    grid.Fill(cells);

    std::vector<int> fullRows;
    std::vector<int> fullColumns;
    // Rows and columns are both collected before clearing, because emptying a row first would
    // break the columns that cross it.
    grid.FullLines(fullRows, fullColumns);
    grid.ClearLines(fullRows, fullColumns);

    const int lines = static_cast<int>(fullRows.size() + fullColumns.size());
    // The combo the placement would count with: a streak already armed adds one.
    int combo = player.CurrentComboCount();
    // With a streak armed at count 2, a placement that completes a line is scored with 3, and one
    // that completes none with 2.
    if (lines > 0 && player.IsComboBegan()) ++combo;
    const int points = GamePlay::CalculatePlacementScore(static_cast<int>(cells.size()), lines, combo).Total;

    int empty = 0;
    int boxedIn = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            // Missing cells count as filled here, so they add neither room nor an open side.
            if (grid.IsFilled(r, c)) continue;
            ++empty;
            int openSides = 0;
            const int dr[4] = {-1, 1, 0, 0};
            const int dc[4] = {0, 0, -1, 1};
            // IsFilled is false off the grid, so without the range test the border would pass for
            // an open side. A corner cell whose two neighbours are taken is boxed in and nets 1 -
            // 6 = -5.
            for (int k = 0; k < 4; ++k)
                if (grid.InRange(r + dr[k], c + dc[k]) && !grid.IsFilled(r + dr[k], c + dc[k])) ++openSides;
            if (openSides == 0) ++boxedIn;
        }
    }
    int restFits = 0;
    int rest = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Shape* other = tray.GetShapeInSlot(slot);
        if (!other || slot == move.Slot) continue;
        ++rest;
        // Each remaining shape is tested alone on the cleared board. One that cannot fit costs
        // 500, as much as 125 points at 4 each.
        restFits += !other->ShapeBlocks.empty() && grid.FitsAnywhere(ShapeFootprint(*other)) ? 1 : 0;
    }
    // Keeping the rest of the tray playable matters most; then points, then room.
    return (rest - restFits) * -500.0 + points * 4.0 + empty * 1.0 - boxedIn * 6.0;
}

// Returns false as soon as the cell lookup or the selection fails; otherwise the release decides.
// The shape must be selected before the drag, and dragged before the release.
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
    // Any of these restarts the wait, so the full thinking time runs only while the board is idle.
    if (player->IsLockedInput() || player->IsResolving() || player->CurrentShape()) {
        waited = 0.0f;
        return;
    }
    waited += Platform::Time::deltaTime();
    if (waited < thinkSeconds) return;
    waited = 0.0f;
    // Built once and kept, so the generator carries on between moves instead of starting over.
    // When no move exists, neither counter changes and the next attempt comes after another full
    // wait.
    if (!bot) bot.emplace(kind, seed);
    if (auto move = bot->ChooseMove(*player, *tray)) {
        if (ClassicBot::Perform(*player, *tray, *move))
            ++movesPlayed;
        else
            ++movesRefused;
    }
}

} // namespace DrennGames
