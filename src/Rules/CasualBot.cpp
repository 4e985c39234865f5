#include "Rules/CasualBot.h"

#include <algorithm>
#include <vector>

#include "Rules/BotBoard.h"

namespace DrennGames {

namespace {

struct Spot {
    int slot = -1;
    GridCell anchor;
    double looks = 0.0; // how good the spot looks to the player
};

} // namespace

int CasualBot::Snugness(const BoardGrid& grid, const BoardGrid::Footprint& shape, GridCell anchor)
{
    // The shape's own cells are free before it goes down, so a filled
    // neighbour is never one of them: per row, the cells whose neighbour
    // that way is filled or off the board.
    const int rows = grid.Rows();
    const uint32_t leftEdge = 1u;
    const uint32_t rightEdge = 1u << (grid.Columns() - 1);
    int snug = 0;
    for (int i = 0; i < shape.height; ++i) {
        const uint32_t cells = shape.rows[static_cast<size_t>(i)] << (anchor.Column + shape.left);
        if (!cells) continue;
        const int r = anchor.Row + shape.top + i;
        const uint32_t here = grid.FilledRow(r);
        const uint32_t up = r - 1 < 0 ? ~0u : grid.FilledRow(r - 1);
        const uint32_t down = r + 1 >= rows ? ~0u : grid.FilledRow(r + 1);
        snug += BitCount(cells & up) + BitCount(cells & down) + BitCount(cells & ((here << 1) | leftEdge)) +
                BitCount(cells & ((here >> 1) | rightEdge));
    }
    return snug;
}

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray,
                                                      Platform::Random& rng, Habits habits)
{
    return ChooseMove(BotView::Of(player, tray), BotBoard::Read(player), rng, habits);
}

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const BotView& view, Platform::Random& rng, Habits habits)
{
    return ChooseMove(view, BotBoard::Read(view), rng, habits);
}

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const BotView& view, const BotBoard& board, Platform::Random& rng,
                                                      Habits habits)
{
    // Kept between choices so a round of them allocates once.
    thread_local std::vector<Spot> spots;
    spots.clear();
    bool anyMove = false;
    ClassicBot::ForEachMove(view, [&](const ClassicBot::Move&) { anyMove = true; });
    if (!anyMove) return std::nullopt; // nothing drawn: the slips are judged on a move
    const bool seesLines = !(habits.missLine > 0.0f && rng.Value() < habits.missLine);
    const float aimBefore = board.isScoreMission ? 0.0f : board.TargetPressure();
    ClassicBot::ForEachMove(view, [&](const ClassicBot::Move& move) {
        const BoardGrid::Footprint& shape = view.Tray[static_cast<size_t>(move.Slot)];
        const GridCell anchor{move.Row, move.Column};
        BotBoard after = board;
        const BotBoard::Outcome outcome = after.Place(shape, anchor);
        double looks = Snugness(board.grid, shape, anchor) + 0.25 * shape.cells;
        if (seesLines) looks += outcome.lines * 20.0 + outcome.collected * 12.0;
        if (!board.isScoreMission) looks += 3.0 * (after.TargetPressure() - aimBefore + outcome.collected);
        spots.push_back({move.Slot, anchor, looks});
    });
    // The best-looking spot; the list is in slot order, so a tie keeps the left slot.
    const auto best =
        std::max_element(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.looks < b.looks; });
    Spot chosen = *best;
    if (habits.careless > 0.0f && rng.Value() < habits.careless) {
        thread_local std::vector<Spot> own;
        own.clear();
        for (const Spot& spot : spots)
            if (spot.slot == best->slot) own.push_back(spot);
        const size_t few = std::min(own.size(), static_cast<size_t>(CarelessSpots));
        std::partial_sort(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(few), own.end(),
                          [](const Spot& a, const Spot& b) { return a.looks > b.looks; });
        chosen = own[static_cast<size_t>(rng.Range(0, static_cast<int>(few)))];
    }
    return ClassicBot::Move{chosen.slot, chosen.anchor.Row, chosen.anchor.Column, chosen.looks};
}

} // namespace DrennGames
