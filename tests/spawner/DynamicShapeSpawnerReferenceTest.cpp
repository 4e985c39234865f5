// A plain, list-based spawner written straight from the rules, step by step,
// with no masks and no ranking tricks. The production spawner must deal the
// same ids, leave the same virtual board and use the same random draws on
// thousands of random boards, so later speed work cannot change behaviour.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Core/Extensions.h"
#include "Platform/Random.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"
#include "SpawnerTestSupport.h"

using namespace DrennGames;
using Defines::GameMode;
using Defines::ShapeSpawnDifficulty;
using SetType = DynamicShapeSpawner::DynamicBlockSetType;

namespace {

// The one generator both spawners draw from, reseeded before each wave.
Platform::Random& Shared()
{
    static Platform::Random generator;
    return generator;
}

// Call Initialize first, then SetShapeDatas once or more, then Wave or Revive for each board. A
// wave plays on its own copy of the board: each pick fills the cells of its shape, so later picks
// see it. The state is public because the test compares it with the production spawner's.
class ReferenceSpawner {
public:
    struct Shape {
        int id, probability;
        std::vector<std::pair<int, int>> positions; // (x = column, y = row)
        // The swap matters in Placeable, where offX is added to the column and offY is subtracted
        // from the row.
        int offX, offY;                             // taken crosswise from the template
    };
    struct Cell {
        int row, column;
        // matched marks a cell emptied by a line clear during the current wave; later plain picks
        // score such cells higher.
        bool filled = false, matched = false;
    };
    // A short list of board indices held in place (no allocation per candidate).
    struct Cells {
        // Holds at most 16 cells; at() throws if a shape has more.
        std::array<int, 16> v{};
        size_t n = 0;
        void clear() { n = 0; }
        void push_back(int i) { v.at(n++) = i; }
        size_t size() const { return n; }
        const int* begin() const { return v.data(); }
        const int* end() const { return v.data() + n; }
    };
    // Points into shapes, so a candidate is valid only until that vector grows or is cleared. The
    // copies in kept live on after a wave and depend on this too.
    struct Candidate {
        const Shape* shape;
        Cells cells; // indices into board
        // expected is the score a pick ranks by: neighbours and bonuses in Default, filled cells
        // of the crossed lines in Lines. lines is the number of rows and columns the placement
        // would complete.
        int expected = 0, weight = 0, lines = 0;
    };

    int rows = 0, columns = 0;
    GameMode mode = GameMode::Classic;
    std::vector<Shape> shapes;
    std::vector<Cell> board;
    // The ids dealt so far in this wave. Filtered reads them to keep later picks from repeating a
    // shape.
    std::vector<int> results;
    // A special set drawn while the board was not full enough, held back until it is. It survives
    // from wave to wave.
    SetType scheduled = SetType::None;
    // Counts special sets dealt on a full board, up to the limit in the tier's table row; from
    // tier 6 on, reaching the limit opens the two death sets.
    int count = 0;
    SetType last = SetType::None;
    // The candidates the last plain pick drew from, in rank order; cleared by
    // every other pick, so it is only compared when a plain pick came last.
    std::vector<Candidate> kept;

    // Also empties the shape list, so tables must be added after this call.
    void Initialize(int r, int c, GameMode m)
    {
        rows = r, columns = c, mode = m;
        shapes.clear();
        board.clear();
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) board.push_back({i, j});
        scheduled = SetType::None;
        count = 0;
    }
    // Adds to the shapes already there. An id the catalogue does not know is skipped, and a shape
    // listed twice stays as two entries, each with its own weight.
    void SetShapeDatas(const std::vector<ShapeData>& datas, const GlobalShapeList& list)
    {
        for (const auto& d : datas) {
            const ShapeTemplate* t = nullptr;
            if (!list.TryGetShapeFromId(d.ShapeId, t)) continue;
            Shape s{t->ShapeID, d.Probability, {}, t->StartOffSetY, t->StartOffsetX};
            for (const auto& b : t->ShapeBlocks) s.positions.push_back({b.ColumnId, b.RowId});
            shapes.push_back(s);
        }
    }

    // A board of the wrong size is refused before any cell changes. Marks from the last wave's
    // clears are dropped here.
    bool Read(const std::vector<uint8_t>& filled)
    {
        if (filled.size() != board.size()) return false;
        for (auto& cell : board) {
            cell.filled = filled[static_cast<size_t>(cell.row * columns + cell.column)] != 0;
            cell.matched = false;
        }
        return true;
    }

    // Chooses the kind of set, then makes the three picks in order. Each pick runs before its id
    // is stored, so it sees the ids and the filled cells of the earlier ones. A board of the wrong
    // size gives three -1 without a random draw.
    std::array<int, 3> Wave(const std::vector<uint8_t>& filled, ShapeSpawnDifficulty tier, bool flag)
    {
        if (!Read(filled)) return {-1, -1, -1};
        const SetType type = ChooseSetType(tier, flag);
        last = type;
        results.clear();
        kept.clear();
        switch (type) {
        // Nothing is cleared in this set, so lines filled by an earlier pick stay full for the
        // next one.
        case SetType::DefaultDynamicBlockSet:
            results.push_back(Default(false));
            results.push_back(Default(false));
            results.push_back(Default(false));
            break;
        // The second pick clears the lines it completes, so the third sees the emptied cells and
        // their bonus.
        case SetType::MatchPredictionOneBlockSet:
            results.push_back(Default(false));
            results.push_back(Default(true));
            results.push_back(Default(false));
            break;
        // The first pick completes as many lines as any placement can, and the second clears what
        // it completes as well.
        case SetType::MatchPredictionTwoBlockSet:
            results.push_back(Lines(-1));
            results.push_back(Default(true));
            results.push_back(Default(false));
            break;
        // The first shape completes exactly one line if some placement does; the other two are
        // chosen to fit nowhere on the board that is left.
        case SetType::MatchOneDeathBlockSet:
            results.push_back(Lines(1));
            results.push_back(Unplaceable());
            results.push_back(Unplaceable());
            break;
        // Reached for MatchZeroDeathBlockSet, the one other type ChooseSetType returns. The first
        // pick prefers a placement that completes no line.
        default:
            results.push_back(Lines(0));
            results.push_back(Unplaceable());
            results.push_back(Unplaceable());
            break;
        }
        return {results[0], results[1], results[2]};
    }

    // Deals one shape that completes the most lines, with 0 for the other two. It leaves
    // scheduled, count, last and kept as they were, which is why the test does not compare the
    // last two after a revive.
    std::array<int, 3> Revive(const std::vector<uint8_t>& filled)
    {
        if (!Read(filled)) return {-1, -1, -1};
        results.clear();
        // results is empty here, so no shape is filtered out.
        const int first = Lines(-1);
        return {first, 0, 0};
    }

private:
    int Draw() { return Shared().Range(0, 100); }

    // Splits one draw from 0 to 99 by the first two columns: with {13, 10}, 0 to 12 gives the
    // one-block set, 13 to 22 the two-block set and the rest the default. Without the flag nothing
    // is drawn, which keeps the count of draws in step.
    SetType Prediction(const std::array<int, 5>& row, bool flag)
    {
        if (!flag) return SetType::DefaultDynamicBlockSet;
        const int r = Draw();
        if (r < row[0]) return SetType::MatchPredictionOneBlockSet;
        if (r < row[0] + row[1]) return SetType::MatchPredictionTwoBlockSet;
        return SetType::DefaultDynamicBlockSet;
    }

    // Each row belongs to a tier, 1 to 8. The columns are the percentages of the one-block and
    // two-block sets, the count that must be reached before death sets are drawn, and the
    // percentages of the one-line and zero-line death sets. The comparisons between set types rely
    // on the order of the enum.
    SetType ChooseSetType(ShapeSpawnDifficulty tier, bool flag)
    {
        static const std::array<std::array<int, 5>, 8> classic{{{5, 2, 0, 0, 0},
                                                                {13, 10, 0, 0, 0},
                                                                {10, 30, 0, 0, 0},
                                                                {10, 40, 0, 0, 0},
                                                                {10, 60, 0, 0, 0},
                                                                {20, 40, 15, 5, 2},
                                                                {20, 50, 10, 10, 5},
                                                                {20, 60, 5, 15, 10}}};
        static const std::array<std::array<int, 5>, 8> level{{{10, 20, 0, 0, 0},
                                                              {20, 40, 0, 0, 0},
                                                              {10, 60, 0, 0, 0},
                                                              {10, 80, 0, 0, 0},
                                                              {10, 90, 0, 0, 0},
                                                              {10, 80, 15, 5, 2},
                                                              {0, 90, 10, 10, 5},
                                                              {0, 100, 5, 15, 10}}};
        const auto& row =
            (mode == GameMode::Classic ? classic : level)[static_cast<size_t>(static_cast<int>(tier) - 1)];
        // The largest sum in both tables is 100, so each row gets past this check; it matters when
        // a row is edited.
        if (row[0] + row[1] > 100) return SetType::DefaultDynamicBlockSet;
        int filledCount = 0;
        for (const auto& c : board) filledCount += c.filled ? 1 : 0;
        // On an 8 by 8 board 39 filled cells are enough (0.609) and 38 are not (0.594).
        const bool full = static_cast<double>(filledCount) / static_cast<double>(board.size()) >= 0.6;
        // A set held back earlier goes first and uses no random draw for the choice.
        if (flag && full && scheduled >= SetType::MatchPredictionOneBlockSet) {
            const SetType result = scheduled;
            scheduled = SetType::None;
            // Tiers 1 to 5 have 0 in this column, so the count does not rise there. It is not
            // reset between tiers, so progress made in one carries over to the next.
            if (count < row[2]) ++count;
            return result;
        }
        SetType type;
        if (static_cast<int>(tier) >= 6) {
            if (count >= row[2]) {
                // In tier 6 a draw of 0 to 4 gives the one-line death set, 5 or 6 the zero-line
                // one. From 7 up Prediction decides, with a second draw of its own when the flag
                // is set.
                const int r = Draw();
                if (r < row[3])
                    type = SetType::MatchOneDeathBlockSet;
                else if (r < row[3] + row[4])
                    type = SetType::MatchZeroDeathBlockSet;
                else
                    type = Prediction(row, flag);
            } else {
                type = Prediction(row, flag);
            }
        } else {
            type = Prediction(row, flag);
        }
        if (flag && full) {
            if (type >= SetType::MatchPredictionOneBlockSet && count < row[2]) ++count;
            return type;
        }
        // The board is too empty or the flag is off, so a special type is only remembered and the
        // wave is dealt as a default one.
        if (type == SetType::DefaultDynamicBlockSet) return type;
        // A later type in the enum replaces an earlier one, never the other way round, so one set
        // at most is waiting.
        if (type > scheduled) scheduled = type;
        return SetType::DefaultDynamicBlockSet;
    }

    // The board is built in row-major order, so a cell is found by its position.
    Cell* At(int row, int column)
    {
        if (row < 0 || row >= rows || column < 0 || column >= columns) return nullptr;
        return &board[static_cast<size_t>(row * columns + column)];
    }

    // Collects the board indices the shape would cover from this anchor, in the order of its
    // blocks; the test compares that order too. With anchor row 2, y 0 and offY 1 the block lands
    // in row 1. If a block falls outside or on a filled cell the list comes back empty.
    bool Placeable(const Shape& s, const Cell& anchor, Cells& cells)
    {
        cells.clear();
        for (const auto& [x, y] : s.positions) {
            Cell* target = At(anchor.row + y - s.offY, anchor.column + x + s.offX);
            if (target == nullptr || target->filled) {
                cells.clear();
                return false;
            }
            cells.push_back(static_cast<int>(target - board.data()));
        }
        return true;
    }

    // The shapes still allowed in this wave: not dealt yet, and not of a size that two or more
    // dealt entries share.
    std::vector<const Shape*> Filtered()
    {
        std::vector<const Shape*> chosen;
        // Goes through the entries and not the ids, so a shape that is in the tables twice is
        // collected twice.
        for (const auto& s : shapes)
            if (std::find(results.begin(), results.end(), s.id) != results.end()) chosen.push_back(&s);
        std::vector<int> ignored;
        for (const auto* c : chosen) {
            int same = 0;
            // Each entry counts itself, so 2 means another entry of the same size. A shape listed
            // twice therefore rules out its whole size after being dealt once.
            for (const auto* d : chosen) same += d->positions.size() == c->positions.size() ? 1 : 0;
            if (same >= 2) ignored.push_back(static_cast<int>(c->positions.size()));
        }
        std::vector<const Shape*> out;
        for (const auto& s : shapes) {
            const bool isChosen = std::find(results.begin(), results.end(), s.id) != results.end();
            const bool isIgnored =
                std::find(ignored.begin(), ignored.end(), static_cast<int>(s.positions.size())) != ignored.end();
            if (!isChosen && !isIgnored) out.push_back(&s);
        }
        return out;
    }

    // Lists the placements by shape, in table order, then by anchor, row by row. This order
    // settles ties in the ranking and decides who wins a given raffle value, so it must match the
    // production spawner's.
    std::vector<Candidate> FullList()
    {
        std::vector<Candidate> list;
        Cells cells;
        for (const Shape* s : Filtered())
            for (const auto& anchor : board)
                if (Placeable(*s, anchor, cells)) list.push_back({s, cells, 0, static_cast<int>(cells.size()), 0});
        return list;
    }

    // Fills the cells and, if asked, clears lines. Only rows and columns the shape touches are
    // looked at, so a line that was already full elsewhere stays.
    bool Place(const Candidate& c, bool clear)
    {
        for (int index : c.cells) {
            if (board[static_cast<size_t>(index)].filled) return false;
            board[static_cast<size_t>(index)].filled = true;
        }
        if (!clear) return true;
        std::vector<int> cols, rws;
        for (int index : c.cells) {
            const auto& cell = board[static_cast<size_t>(index)];
            if (std::find(cols.begin(), cols.end(), cell.column) == cols.end()) cols.push_back(cell.column);
            if (std::find(rws.begin(), rws.end(), cell.row) == rws.end()) rws.push_back(cell.row);
        }
        // Columns go first, and a cleared column leaves a gap in every row. So once a column has
        // been cleared no row is full below, even if the shape completed both.
        for (int col : cols) {
            bool full = true;
            for (const auto& cell : board) full = full && (cell.column != col || cell.filled);
            if (!full) continue;
            for (auto& cell : board)
                if (cell.column == col) cell.filled = false, cell.matched = true;
        }
        for (int row : rws) {
            bool full = true;
            for (const auto& cell : board) full = full && (cell.row != row || cell.filled);
            if (!full) continue;
            for (auto& cell : board)
                if (cell.row == row) cell.filled = false, cell.matched = true;
        }
        return true;
    }

    int PlaceAndId(const Candidate& c, bool clear) { return Place(c, clear) ? c.shape->id : -1; }

    // Picks by weight with a single draw. With weights 2, 5 and 9 the total is 16; a value of 6
    // passes the first, leaves 4 and stops at the second. An empty list draws nothing.
    static const Candidate* Raffle(const std::vector<const Candidate*>& list)
    {
        if (list.empty()) return nullptr;
        double total = 0;
        for (const auto* c : list) total += c->shape->probability;
        double v = static_cast<double>(Shared().Value()) * total;
        for (const auto* c : list) {
            if (v < c->shape->probability) return c;
            v -= c->shape->probability;
        }
        // Reached when all weights are 0, since no value is below 0, or when rounding leaves a
        // remainder.
        return list.back();
    }

    // Adds 3 for a filled cell at each of the eight offsets around each cell of the shape. A
    // filled cell beside two of the shape's cells counts twice and gives 6, which favours snug
    // placements.
    void Neighbours(Candidate& c)
    {
        for (int index : c.cells)
            for (int i = 0; i < 8; ++i) {
                const auto& cell = board[static_cast<size_t>(index)];
                Cell* n = At(cell.row + DynamicShapeSpawner::neighbourNodeRowOffset[static_cast<size_t>(i)],
                             cell.column + DynamicShapeSpawner::neighbourNodeColumnOffset[static_cast<size_t>(i)]);
                if (n != nullptr && n->filled) c.expected += 3;
            }
    }

    // The plain pick. On an empty board it takes a shape of the highest weight, otherwise it
    // raffles among the best-scored 5% of all placements.
    int Default(bool clear)
    {
        kept.clear();
        // Empty board: the heaviest shape, placed by the bounds bonus.
        bool empty = true;
        for (const auto& c : board)
            if (c.filled) empty = false;
        if (empty) {
            // This branch uses all the shapes and not Filtered, so after a clear has emptied the
            // board a shape may be dealt again.
            if (shapes.empty()) return -1;
            int p = shapes[0].probability;
            for (const auto& s : shapes) p = std::max(p, s.probability);
            std::vector<const Shape*> heavy;
            for (const auto& s : shapes)
                if (s.probability == p) heavy.push_back(&s);
            // Draws even when one shape is the heaviest, unlike Lines with a single candidate. The
            // number of draws is part of what is compared.
            const Shape* s = heavy[static_cast<size_t>(Shared().Range(0, static_cast<int>(heavy.size())))];
            std::vector<Candidate> list;
            Cells cells;
            for (const auto& anchor : board)
                if (Placeable(*s, anchor, cells)) list.push_back({s, cells, 0, static_cast<int>(cells.size()), 0});
            for (auto& c : list)
                for (int index : c.cells)
                    for (int i = 0; i < 8; ++i) {
                        const auto& cell = board[static_cast<size_t>(index)];
                        const int r = cell.row + DynamicShapeSpawner::neighbourNodeRowOffset[static_cast<size_t>(i)];
                        const int col =
                            cell.column + DynamicShapeSpawner::neighbourNodeColumnOffset[static_cast<size_t>(i)];
                        // On an 8 by 8 board a neighbouring row 0 scores and row 7 does not; 8
                        // does, being outside. Columns work the same way, so placements near row 0
                        // and column 0 come out ahead.
                        if (r <= 0 || r >= rows) c.expected += 1;
                        if (col <= 0 || col >= columns) c.expected += 1;
                    }
            if (list.empty()) return -1;
            int best = list[0].expected;
            for (const auto& c : list) best = std::max(best, c.expected);
            std::vector<const Candidate*> top;
            for (const auto& c : list)
                if (c.expected == best) top.push_back(&c);
            // Places without clearing, whatever clear says.
            return PlaceAndId(*top[static_cast<size_t>(Shared().Range(0, static_cast<int>(top.size())))], false);
        }

        std::vector<Candidate> list = FullList();
        for (auto& c : list) Neighbours(c);
        // Cells cleared earlier in this wave are worth 5 each, which draws the next shape into the
        // freed space.
        for (auto& c : list)
            for (int index : c.cells)
                if (board[static_cast<size_t>(index)].matched) c.expected += 5;
        // Rounds up, so any non-empty list keeps at least one: 20 placements give 1, 41 give 3.
        // The small subtraction stops a product that lands just above a whole number from adding
        // one more.
        const size_t k = static_cast<size_t>(std::ceil(0.05 * static_cast<double>(list.size()) - 1e-9));
        std::vector<const Candidate*> sorted;
        for (const auto& c : list) sorted.push_back(&c);
        // The sort must be stable: equal scores keep the order of FullList, and with it the cut
        // and the raffle.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Candidate* a, const Candidate* b) { return a->expected > b->expected; });
        sorted.resize(k);
        // Copied, because the list they point into ends with this call.
        for (const auto* c : sorted) kept.push_back(*c);
        if (const Candidate* c = Raffle(sorted)) return PlaceAndId(*c, clear);
        // Nothing fits, so the first id of the wave is repeated, or -1 given if there is none. The
        // board stays as it is and no number is drawn.
        return results.empty() ? -1 : results.front();
    }

    // Picks a placement by the number of lines it completes, then places it and clears. A negative
    // target asks for the most that any placement reaches.
    int Lines(int target)
    {
        std::vector<Candidate> list = FullList();
        // Filled cells per row and per column of the board as it stands.
        std::vector<int> filledInRow(static_cast<size_t>(rows), 0), filledInColumn(static_cast<size_t>(columns), 0);
        for (const auto& cell : board)
            if (cell.filled)
                ++filledInRow[static_cast<size_t>(cell.row)], ++filledInColumn[static_cast<size_t>(cell.column)];
        for (auto& c : list) {
            std::vector<int> cols, rws;
            for (int index : c.cells) {
                const auto& cell = board[static_cast<size_t>(index)];
                if (std::find(cols.begin(), cols.end(), cell.column) == cols.end()) cols.push_back(cell.column);
                if (std::find(rws.begin(), rws.end(), cell.row) == rws.end()) rws.push_back(cell.row);
            }
            c.expected = 0;
            c.lines = 0;
            auto line = [&](bool isColumn, int at) {
                // a is what the line already holds and b what the shape adds; the two never
                // overlap, as a shape goes only on empty cells. With 6 filled and 2 added a line
                // of 8 is complete. Rows and columns are both counted from the board before any
                // clear.
                const int a = (isColumn ? filledInColumn : filledInRow)[static_cast<size_t>(at)];
                int b = 0;
                for (int index : c.cells) {
                    const auto& cell = board[static_cast<size_t>(index)];
                    if ((isColumn ? cell.column : cell.row) == at) ++b;
                }
                c.expected += a;
                if (a + b >= (isColumn ? rows : columns)) ++c.lines;
            };
            for (int col : cols) line(true, col);
            for (int row : rws) line(false, row);
        }
        if (list.empty()) return -1;
        if (target < 0) {
            target = list[0].lines;
            for (const auto& c : list) target = std::max(target, c.lines);
        }
        std::vector<const Candidate*> d;
        for (const auto& c : list)
            if (c.lines == target) d.push_back(&c);
        // No placement completes the wanted number, so those crossing the most filled cells are
        // taken instead.
        if (d.empty()) {
            int best = list[0].expected;
            for (const auto& c : list) best = std::max(best, c.expected);
            for (const auto& c : list)
                if (c.expected == best) d.push_back(&c);
        }
        // A single candidate is taken without a draw. Passing it to Raffle would give the same
        // shape but move the generator on by one.
        const Candidate* chosen = d.size() == 1 ? d[0] : Raffle(d);
        return PlaceAndId(*chosen, true);
    }

    // Deals a shape that fits nowhere and leaves the board alone. Among several, the heaviest
    // weight wins and a draw settles ties, made even for a single shape.
    int Unplaceable()
    {
        const auto filtered = Filtered();
        std::vector<const Shape*> nowhere;
        Cells cells;
        for (const Shape* s : filtered) {
            bool fits = false;
            for (const auto& anchor : board) fits = fits || Placeable(*s, anchor, cells);
            if (!fits) nowhere.push_back(s);
        }
        if (!nowhere.empty()) {
            int p = nowhere[0]->probability;
            for (const auto* s : nowhere) p = std::max(p, s->probability);
            std::vector<const Shape*> heavy;
            for (const auto* s : nowhere)
                if (s->probability == p) heavy.push_back(s);
            return heavy[static_cast<size_t>(Shared().Range(0, static_cast<int>(heavy.size())))]->id;
        }
        // Every allowed shape still fits somewhere. The heaviest is taken, then the one with more
        // cells, then the one earlier in the tables, all without a draw.
        std::vector<const Shape*> order = filtered;
        std::stable_sort(order.begin(), order.end(), [](const Shape* a, const Shape* b) {
            if (a->probability != b->probability) return a->probability > b->probability;
            return a->positions.size() > b->positions.size();
        });
        return order.empty() ? -1 : order.front()->id;
    }
};

std::vector<uint8_t> RandomBoard(Platform::Random& rng, int rows, int columns)
{
    // Mostly random fill, sometimes with nearly full lines to make clears likely.
    const float fill = rng.Range(0.0f, 0.95f);
    std::vector<uint8_t> cells(static_cast<size_t>(rows * columns));
    for (auto& cell : cells) cell = rng.Value() < fill ? 1 : 0;
    // One board in three gets a row that is full but for one gap, so a single cell can complete
    // it.
    if (rng.Range(0, 3) == 0) {
        const int line = rng.Range(0, rows);
        for (int c = 0; c < columns; ++c) cells[static_cast<size_t>(line * columns + c)] = 1;
        cells[static_cast<size_t>(line * columns + rng.Range(0, columns))] = 0;
    }
    // One board in six is emptied, which leads to the empty-board branch of Default.
    if (rng.Range(0, 6) == 0) std::fill(cells.begin(), cells.end(), 0);
    return cells;
}

// Sanitizer builds run a fifth of the games; the release run covers them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kGames = 100;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested, because a compiler without __has_feature could not read the call in a joint condition.
constexpr int kGames = 100;
#else
constexpr int kGames = 500;
#endif
#else
constexpr int kGames = 500;
#endif

} // namespace

// Plays random games on both spawners side by side. Each wave starts both from the same seed and
// board, and then compares ids, random draws, carried-over state and the virtual board. Scheduled
// sets and counts build up over a game's waves, so one difference could spread; the assertions
// therefore stop at the first.
TEST(DynamicShapeSpawnerReference, DealsWhatThePlainRulesDeal)
{
    GlobalShapeList catalogue;
    ASSERT_TRUE(catalogue.LoadFromFile(SpawnerTest::AssetsDir() + "/GlobalShapeList.json"));
    const auto tables = ClassicShapeTables::LoadFromFolder(SpawnerTest::AssetsDir());
    // All 8 are needed, as the picks below look up tiers 1 to 8.
    ASSERT_EQ(tables.size(), 8u);
    // One made-up table with odd weights (zeros, repeats) and a cell-less catalogue miss.
    const std::vector<ShapeData> oddTable{{7, 0}, {3, 2}, {3, 5}, {10, 9}, {99, 4}, {0, 9}, {28, 1}, {31, 0}};

    // Test cases come from their own generator with a fixed seed, so reseeding the shared one does
    // not disturb them and a failing game comes up again at the same number.
    Platform::Random rng(2024);
    int dealt = 0, special = 0, keptCompared = 0;
    for (int game = 0; game < kGames; ++game) {
        const GameMode mode = rng.Range(0, 3) == 0 ? GameMode::Level : GameMode::Classic;
        // Mostly the classic 8 x 8 (one word), then journey sides (two runs of
        // columns) and small boards whose rows leave part of the word unused.
        const int kind = rng.Range(0, 8);
        // Five kinds in eight give side 8, two give 9 to 12 and one gives 3 to 7.
        const int side = kind < 5 ? 8 : kind < 7 ? rng.Range(9, 13) : rng.Range(3, 8);
        DynamicShapeSpawner spawner(Shared());
        ReferenceSpawner reference;
        spawner.Initialize(side, side, catalogue, mode);
        reference.Initialize(side, side, mode);
        // One to three tables, possibly repeating shapes, as a climbing game does.
        const int tableCount = rng.Range(1, 4);
        for (int t = 0; t < tableCount; ++t) {
            // 0 to 7 choose a tier's table, 8 the made-up one.
            const int pick = rng.Range(0, 9);
            const auto& table = pick == 8 ? oddTable : tables.at(static_cast<ShapeSpawnDifficulty>(pick + 1));
            spawner.SetShapeDatas(table);
            reference.SetShapeDatas(table, catalogue);
        }
        for (int wave = 0; wave < 5; ++wave) {
            const auto board = RandomBoard(rng, side, side);
            const auto tier = static_cast<ShapeSpawnDifficulty>(rng.Range(1, 9));
            const bool flag = rng.Range(0, 5) != 0;
            const bool revive = rng.Range(0, 10) == 0;
            const uint64_t seed = rng.NextUInt64();

            Shared().SetSeed(seed);
            const auto ids = revive ? spawner.GetReviveShapeIds(board) : spawner.GetDynamicShapeIds(board, tier, flag);
            // One more number is taken after the deal. If both spawners made the same draws, the
            // generator is in the same state and this number agrees.
            const uint64_t after = Shared().NextUInt64();
            Shared().SetSeed(seed);
            const auto expected = revive ? reference.Revive(board) : reference.Wave(board, tier, flag);
            const uint64_t expectedAfter = Shared().NextUInt64();

            SCOPED_TRACE("game " + std::to_string(game) + " wave " + std::to_string(wave));
            ASSERT_EQ(ids, expected);
            ASSERT_EQ(after, expectedAfter) << "different number of random draws";
            ASSERT_EQ(spawner.ScheduledDynamicSetType(), reference.scheduled);
            ASSERT_EQ(spawner.CurrentPredictionSetSpawnCount(), reference.count);
            if (!revive) {
                ASSERT_EQ(spawner.LastSetType(), reference.last);
            }
            for (const auto& cell : reference.board) {
                const auto data = spawner.GetBlockData(cell.row, cell.column);
                ASSERT_EQ(data.IsFilled, cell.filled) << cell.row << "," << cell.column;
                ASSERT_EQ(data.IsMatchedBlock, cell.matched) << cell.row << "," << cell.column;
            }
            // After a plain last pick, its kept candidates read back the same.
            if (!revive && reference.last <= SetType::MatchPredictionTwoBlockSet && !reference.kept.empty()) {
                const auto& list = spawner.DynamicSpawnDataList();
                // Sizes are asserted first, as the loop indexes both lists together.
                ASSERT_EQ(list.size(), reference.kept.size());
                for (size_t i = 0; i < list.size(); ++i) {
                    const auto& c = list[i];
                    const auto& k = reference.kept[i];
                    ASSERT_EQ(c.Shape->ShapeId, k.shape->id) << i;
                    ASSERT_EQ(c.ExpectedValue, k.expected) << i;
                    ASSERT_EQ(c.Shape->cells.size(), k.cells.size()) << i;
                    for (size_t j = 0; j < k.cells.size(); ++j) {
                        // The production list keeps an anchor and relative cells, so the board
                        // index is worked out before it is compared with the one stored here.
                        const int index =
                            (c.AnchorRow + c.Shape->cells[j].Row) * side + c.AnchorColumn + c.Shape->cells[j].Column;
                        ASSERT_EQ(index, k.cells.begin()[j]) << i;
                    }
                }
                ++keptCompared;
            }
            ++dealt;
            if (!revive && reference.last >= SetType::MatchPredictionOneBlockSet) ++special;
        }
    }
    // Guards against the loops ending early, which would leave the comparisons above with little
    // to check.
    EXPECT_EQ(dealt, kGames * 5);
    EXPECT_GT(special, kGames / 5);  // the comparison reached the special sets too
    EXPECT_GT(keptCompared, kGames); // and the kept lists of plain picks
}
