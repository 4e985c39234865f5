#include "Rules/CasualBot.h"

#include "Rules/Shape.h"

namespace DrennGames {

namespace {

struct Spot {
    int lines = -1;
    int snug = -1;
};

// Sides of the placed cells that touch a block or the board's edge.
int Snugness(const BoardGrid& grid, const std::vector<GridCell>& cells)
{
    static constexpr int dr[4] = {-1, 1, 0, 0};
    static constexpr int dc[4] = {0, 0, -1, 1};
    int snug = 0;
    for (const GridCell& cell : cells) {
        for (int k = 0; k < 4; ++k) {
            const int r = cell.Row + dr[k];
            const int c = cell.Column + dc[k];
            if (!grid.InRange(r, c)) {
                ++snug;
                continue;
            }
            if (!grid.IsFilled(r, c)) continue;
            bool own = false;
            for (const GridCell& other : cells) own = own || (other.Row == r && other.Column == c);
            if (!own) ++snug;
        }
    }
    return snug;
}

} // namespace

std::optional<ClassicBot::Move> CasualBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray,
                                                      Platform::Random& rng, float misjudgeChance)
{
    const std::vector<ClassicBot::Move> moves = ClassicBot::ListMoves(player, tray);
    if (moves.empty()) return std::nullopt;
    const BoardGrid grid = player.ReadGrid(false);

    struct Choice {
        ClassicBot::Move move;
        Spot spot;
        int size = 0;
        size_t first = 0; // this slot's moves start here
        size_t count = 0;
    };
    std::optional<Choice> best;
    std::optional<Choice> current;
    std::vector<GridCell> cells;
    std::vector<int> rows;
    std::vector<int> columns;
    std::vector<GridCell> footprint;
    int footprintSlot = -1;
    const auto better = [](const Choice& a, const Choice& b) {
        if (a.spot.lines != b.spot.lines) return a.spot.lines > b.spot.lines;
        return a.size > b.size; // a tie on lines: the bigger piece first; equal: the left one stays
    };
    const auto closeSlot = [&] {
        if (current && (!best || better(*current, *best))) best = current;
        current.reset();
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        const ClassicBot::Move& move = moves[i];
        if (current && current->move.Slot != move.Slot) closeSlot();
        if (move.Slot != footprintSlot) {
            footprint = ShapeFootprint(*tray.GetShapeInSlot(move.Slot));
            footprintSlot = move.Slot;
        }
        if (!grid.TryGetCells({move.Row, move.Column}, footprint, cells)) continue;
        grid.FullLinesThrough(cells, rows, columns);
        const Spot spot{static_cast<int>(rows.size() + columns.size()), Snugness(grid, cells)};
        if (!current) {
            current = Choice{move, spot, static_cast<int>(cells.size()), i, 0};
        } else if (spot.lines > current->spot.lines ||
                   (spot.lines == current->spot.lines && spot.snug > current->spot.snug)) {
            current->move = move;
            current->spot = spot;
        }
        ++current->count;
    }
    closeSlot();
    if (!best) return std::nullopt;
    if (misjudgeChance > 0.0f && rng.Value() < misjudgeChance)
        return moves[best->first + static_cast<size_t>(rng.Range(0, static_cast<int>(best->count)))];
    return best->move;
}

} // namespace DrennGames
