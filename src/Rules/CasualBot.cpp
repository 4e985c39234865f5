#include "Rules/CasualBot.h"

namespace DrennGames {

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

int CasualBot::LinesCompleted(const BoardGrid& grid, const BoardGrid::Footprint& shape, GridCell anchor)
{
    uint32_t fullRows = 0;
    uint32_t fullColumns = 0;
    grid.FullLinesThrough(shape, anchor, fullRows, fullColumns);
    return BitCount(fullRows) + BitCount(fullColumns);
}

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray,
                                                      Platform::Random& rng, float misjudgeChance)
{
    return ChooseMove(BotView::Of(player, tray), rng, misjudgeChance);
}

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const BotView& view, Platform::Random& rng, float misjudgeChance)
{
    struct Spot {
        int lines = -1;
        int snug = -1;
    };
    struct Choice {
        ClassicBot::Move move;
        Spot spot;
        int size = 0;
        int count = 0; // this slot's moves
    };
    const auto better = [](const Choice& a, const Choice& b) {
        if (a.spot.lines != b.spot.lines) return a.spot.lines > b.spot.lines;
        return a.size > b.size; // a tie on lines: the bigger piece first; equal: the left one stays
    };
    std::optional<Choice> best;
    for (int slot = 0; slot < static_cast<int>(view.Tray.size()); ++slot) {
        const BoardGrid::Footprint& shape = view.Tray[static_cast<size_t>(slot)];
        std::optional<Choice> current;
        ClassicBot::ForEachMoveOf(view, slot, [&](const ClassicBot::Move& move) {
            const GridCell anchor{move.Row, move.Column};
            const Spot spot{LinesCompleted(view.Grid, shape, anchor), Snugness(view.Grid, shape, anchor)};
            if (!current) {
                current = Choice{move, spot, shape.cells, 0};
            } else if (spot.lines > current->spot.lines ||
                       (spot.lines == current->spot.lines && spot.snug > current->spot.snug)) {
                current->move = move;
                current->spot = spot;
            }
            ++current->count;
        });
        if (current && (!best || better(*current, *best))) best = current;
    }
    if (!best) return std::nullopt;
    if (misjudgeChance > 0.0f && rng.Value() < misjudgeChance) {
        // A spot drawn uniformly from all the picked shape's fitting spots.
        const int pick = rng.Range(0, best->count);
        std::optional<ClassicBot::Move> drawn;
        int index = 0;
        ClassicBot::ForEachMoveOf(view, best->move.Slot, [&](const ClassicBot::Move& move) {
            if (index++ == pick) drawn = move;
        });
        return drawn;
    }
    return best->move;
}

} // namespace DrennGames
