/*
 * Picks a move by trying the tray's shapes in different orders and places on copies of the board.
 * ChooseMove turns the tray into a bit set of slots, and Search places one shape, ranks the
 * results, keeps the best few and calls itself with the slots that remain. A sequence is worth the
 * gains of its steps plus the standing of its last board.
 */
#include "Rules/CarefulBot.h"

#include <algorithm>
#include <array>

#include "Rules/BotBoard.h"
#include "Rules/Shape.h"

namespace DrennGames {

namespace {

using Footprints = std::array<BoardGrid::Footprint, IClassicSpawner::SlotCount>;

// Charged for each shape left when none of them fits.
constexpr double LostShape = -2000.0;

const std::array<BoardGrid::Footprint, 3>& BigPieces()
{
    // Built on the first call and then shared: a 3x3 square, a 1x5 bar and a 5x1 bar.
    static const std::array<BoardGrid::Footprint, 3> pieces = [] {
        std::vector<GridCell> square, row, column;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) square.push_back({r, c});
        for (int i = 0; i < 5; ++i) {
            row.push_back({0, i});
            column.push_back({i, 0});
        }
        return std::array<BoardGrid::Footprint, 3>{BoardGrid::Footprint::Of(square), BoardGrid::Footprint::Of(row),
                                                   BoardGrid::Footprint::Of(column)};
    }();
    return pieces;
}

// What the board is worth to go on from.
double Standing(const BotBoard& board)
{
    // With 40 free cells, 2 of them boxed in, and room for the three big pieces, a score board
    // stands at 40 - 12 + 30 = 58.
    double value = board.grid.EmptyCount() * 1.0 - board.grid.BoxedInCount() * 6.0;
    for (const BoardGrid::Footprint& piece : BigPieces()) value += board.grid.FitsAnywhere(piece) ? 10.0 : 0.0;
    if (!board.isScoreMission) value += board.TargetPressure() * 12.0;
    return value;
}

double StepValue(const BotBoard& board, const BotBoard::Outcome& outcome)
{
    // 20 points are worth 80 in a score mission; in a collect mission, one target hit with 20
    // points is worth 80 + 10 = 90.
    if (board.isScoreMission) return outcome.points * 4.0;
    return outcome.collected * 80.0 + outcome.points * 0.5;
}

// A placement tried: gain is what it brings by itself, quick adds the standing of the board after
// it and serves to rank it. A slot of -1 means no placement was found.
struct Step {
    int slot = -1;
    GridCell anchor;
    BotBoard after;
    double gain = 0.0;
    double quick = 0.0;
};

// The best value reachable from here with the shapes of `left` still to place.
double Search(const BotBoard& board, const Footprints& shapes, unsigned left, int depth, Step* first)
{
    std::vector<Step> steps;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        if (!((left >> slot) & 1u)) continue;
        const BoardGrid::Footprint& shape = shapes[static_cast<size_t>(slot)];
        for (const GridCell anchor : board.grid.Anchors(shape)) {
            Step step{slot, anchor, board, 0.0, 0.0};
            const BotBoard::Outcome outcome = step.after.Place(shape, anchor);
            step.gain = StepValue(step.after, outcome);
            step.quick = step.gain + Standing(step.after);
            steps.push_back(step);
        }
    }
    // Here first is left untouched, which ChooseMove sees as slot -1. Two shapes that cannot be
    // placed cost 4000.
    if (steps.empty()) return LostShape * BitCount(left) + Standing(board);
    // Limits the branching at this depth; depths past 2 share the third entry.
    const size_t keep = std::min(steps.size(), static_cast<size_t>(CarefulBot::Breadth[std::min(depth, 2)]));
    std::partial_sort(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(keep), steps.end(),
                      [](const Step& a, const Step& b) { return a.quick > b.quick; });
    double best = -1e18;
    for (size_t i = 0; i < keep; ++i) {
        Step& step = steps[i];
        const unsigned rest = left & ~(1u << step.slot);
        // With shapes left, the standing comes from the deeper call, so only gain is added; quick
        // would count this board's standing too.
        const double value = rest ? step.gain + Search(step.after, shapes, rest, depth + 1, nullptr) : step.quick;
        if (value > best) {
            best = value;
            if (first) *first = step;
        }
    }
    return best;
}

} // namespace

std::optional<ClassicBot::Move> CarefulBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    return ChooseMove(BotView::Of(player, tray), BotBoard::Read(player));
}

std::optional<ClassicBot::Move> CarefulBot::ChooseMove(const BotView& view)
{
    return ChooseMove(view, BotBoard::Read(view));
}

std::optional<ClassicBot::Move> CarefulBot::ChooseMove(const BotView& view, const BotBoard& board)
{
    const Footprints& shapes = view.Tray;
    unsigned left = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        if (shapes[static_cast<size_t>(slot)].cells > 0) left |= 1u << slot;
    if (!left) return std::nullopt;
    // The tutorial takes only the placements it teaches: the first of them.
    if (view.IsTutorialMode) {
        std::optional<ClassicBot::Move> first;
        ClassicBot::ForEachMove(view, [&](const ClassicBot::Move& move) {
            if (!first) first = move;
        });
        return first;
    }
    Step first;
    Search(board, shapes, left, 0, &first);
    if (first.slot < 0) return std::nullopt;
    // Just the first step of the best sequence is returned, and its value is not passed on.
    return ClassicBot::Move{first.slot, first.anchor.Row, first.anchor.Column, 0.0};
}

} // namespace DrennGames
