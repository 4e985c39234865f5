#include "Rules/ClassicBot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Platform/Engine.h"
#include "Rules/CarefulBot.h"
#include "Rules/CasualBot.h"
#include "Rules/ClassicEngine.h"
#include "Rules/Shape.h"

namespace DrennGames {

namespace {

// The board and tray are read once per choice and handed to every move weighed.
double Evaluate(const BotView& view, const ClassicBot::Move& move)
{
    BoardGrid grid = view.Grid;
    const BoardGrid::Footprint& shape = view.Tray[static_cast<size_t>(move.Slot)];
    if (shape.cells == 0 || !grid.Fits(shape, {move.Row, move.Column})) return -1e9;
    grid.Place(shape, {move.Row, move.Column});

    uint32_t fullRows = 0, fullColumns = 0;
    grid.FullLineBits(fullRows, fullColumns);
    grid.ClearLineBits(fullRows, fullColumns);

    const int lines = BitCount(fullRows) + BitCount(fullColumns);
    // The combo the placement would count with: a streak already armed adds one.
    int combo = view.ComboCount;
    if (lines > 0 && view.IsComboBegan) ++combo;
    const int points = PlacementScore::Of(shape.cells, lines, combo).Total;

    // Free cells, and free cells with no free cell beside them.
    const int empty = grid.EmptyCount();
    const int boxedIn = grid.BoxedInCount();
    int restFits = 0;
    int rest = 0;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const BoardGrid::Footprint& other = view.Tray[static_cast<size_t>(slot)];
        if (other.cells == 0 || slot == move.Slot) continue;
        ++rest;
        restFits += grid.FitsAnywhere(other) ? 1 : 0;
    }
    // Keeping the rest of the tray playable matters most; then points, then room.
    return (rest - restFits) * -500.0 + points * 4.0 + empty * 1.0 - boxedIn * 6.0;
}

// Bits set in a word; like BitCount, no library call without -mpopcnt.
int BitCount64(uint64_t bits)
{
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full) * 0x0101010101010101ull) >> 56);
}

// The usual board (at most 8 x 8, no cell missing) as one word, bit 8r + c,
// weighed the same way as Evaluate but a word at a time: the greedy choice
// is the same move, found several times faster.
class WordBoard {
public:
    static constexpr int Stride = 8;

    // False when the grid does not fit a word (larger, or a cell missing).
    bool Read(const BotView& view)
    {
        const BoardGrid& grid = view.Grid;
        rows = grid.Rows();
        columns = grid.Columns();
        if (rows < 1 || columns < 1 || rows > Stride || columns > Stride) return false;
        taken = 0;
        inside = 0;
        const uint64_t rowBits = (1ull << columns) - 1;
        fullColumns = 0;
        for (int r = 0; r < rows; ++r) {
            if (grid.FilledRow(r) != grid.TakenRow(r)) return false;
            taken |= static_cast<uint64_t>(grid.TakenRow(r)) << (r * Stride);
            inside |= rowBits << (r * Stride);
            fullColumns |= 1ull << (r * Stride);
        }
        fullRow = rowBits;
        for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
            ReadShape(view.Tray[static_cast<size_t>(slot)], slot);
        return true;
    }

    std::optional<ClassicBot::Move> ChooseGreedy(const BotView& view) const
    {
        std::optional<ClassicBot::Move> best;
        for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
            const Shape& shape = shapes[static_cast<size_t>(slot)];
            for (int i = 0; i < shape.count; ++i) {
                const Placement& at = shape.at[static_cast<size_t>(i)];
                if (taken & at.cells) continue;
                const double value = Value(view, slot, at);
                if (!best || value > best->Value) best = ClassicBot::Move{slot, at.row, at.column, value};
            }
        }
        return best;
    }

private:
    struct Placement {
        uint64_t cells = 0; // the shape's cells from this anchor
        uint64_t freed = 0; // the cells that must be free for the fit test of the rest of the tray
        int row = 0;
        int column = 0;
    };
    struct Shape {
        std::array<Placement, Stride * Stride> at{};
        int count = 0;
        int cells = 0;
    };

    // Every anchor of the board from which the whole shape lies on it, in board order.
    void ReadShape(const BoardGrid::Footprint& footprint, int slot)
    {
        Shape& shape = shapes[static_cast<size_t>(slot)];
        shape.count = 0;
        shape.cells = footprint.cells;
        if (footprint.cells == 0) return;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int top = r + footprint.top, left = c + footprint.left;
                if (top < 0 || left < 0 || top + footprint.height > rows || left + footprint.width > columns) continue;
                uint64_t cells = 0;
                for (int i = 0; i < footprint.height; ++i)
                    cells |= static_cast<uint64_t>(footprint.rows[static_cast<size_t>(i)])
                             << ((top + i) * Stride + left);
                // A shape whose first cell is not on the anchor fits there only over a free anchor cell.
                const uint64_t freed = footprint.hasAnchorCell ? cells : cells | (1ull << (r * Stride + c));
                shape.at[static_cast<size_t>(shape.count++)] = {cells, freed, r, c};
            }
    }

    uint64_t FullLines(uint64_t board, int& lines) const
    {
        uint64_t cleared = 0;
        lines = 0;
        for (int r = 0; r < rows; ++r)
            if (((board >> (r * Stride)) & fullRow) == fullRow) {
                cleared |= fullRow << (r * Stride);
                ++lines;
            }
        for (int c = 0; c < columns; ++c)
            if (((board >> c) & fullColumns) == fullColumns) {
                cleared |= fullColumns << c;
                ++lines;
            }
        return cleared;
    }

    double Value(const BotView& view, int slot, const Placement& at) const
    {
        const uint64_t placed = taken | at.cells;
        int lines = 0;
        const uint64_t after = placed & ~FullLines(placed, lines);
        int combo = view.ComboCount;
        if (lines > 0 && view.IsComboBegan) ++combo;
        const int points = PlacementScore::Of(shapes[static_cast<size_t>(slot)].cells, lines, combo).Total;

        const uint64_t free = ~after & inside;
        constexpr uint64_t notFirstColumn = ~0x0101010101010101ull;
        constexpr uint64_t notLastColumn = ~0x8080808080808080ull;
        const uint64_t openBeside =
            (free << Stride) | (free >> Stride) | ((free << 1) & notFirstColumn) | ((free >> 1) & notLastColumn);
        const int empty = BitCount64(free);
        const int boxedIn = BitCount64(free & ~openBeside);
        int restFits = 0;
        int rest = 0;
        for (int other = 0; other < IClassicSpawner::SlotCount; ++other) {
            const Shape& shape = shapes[static_cast<size_t>(other)];
            if (shape.cells == 0 || other == slot) continue;
            ++rest;
            for (int i = 0; i < shape.count; ++i)
                if (!(after & shape.at[static_cast<size_t>(i)].freed)) {
                    ++restFits;
                    break;
                }
        }
        return (rest - restFits) * -500.0 + points * 4.0 + empty * 1.0 - boxedIn * 6.0;
    }

    int rows = 0;
    int columns = 0;
    uint64_t taken = 0;
    uint64_t inside = 0;
    uint64_t fullRow = 0;
    uint64_t fullColumns = 0;
    std::array<Shape, IClassicSpawner::SlotCount> shapes{};
};

} // namespace

BotView BotView::Of(const GamePlay& player, const IClassicSpawner& tray)
{
    BotView view;
    view.Grid = player.ReadGrid(false);
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        if (const Shape* shape = tray.GetShapeInSlot(slot))
            view.Tray[static_cast<size_t>(slot)] = BoardGrid::Footprint::Of(ShapeFootprint(*shape));
    view.ComboCount = player.CurrentComboCount();
    view.IsComboBegan = player.IsComboBegan();
    view.ComboDuration = player.ComboDurationCount();
    view.IsTutorialMode = player.IsTutorialMode();
    view.WaveCount = tray.GetWaveCount();
    return view;
}

BotView BotView::Of(const ClassicEngine& engine)
{
    BotView view;
    view.Grid = engine.Grid();
    for (int slot = 0; slot < ClassicEngine::SlotCount; ++slot)
        view.Tray[static_cast<size_t>(slot)] = engine.Slot(slot).Shape;
    view.ComboCount = engine.Combo().Count;
    view.IsComboBegan = engine.Combo().Began;
    view.ComboDuration = engine.Combo().Duration;
    view.WaveCount = engine.WaveCount();
    return view;
}

bool ClassicBot::IsTaughtPlacement(const BotView& view, const BoardGrid::Footprint& shape, GridCell anchor)
{
    BoardGrid grid = view.Grid;
    grid.Place(shape, anchor);
    uint32_t rows = 0, columns = 0;
    grid.FullLineBits(rows, columns);
    return ClassicTutorial::IsPlaceableAtTutorial(view.WaveCount, BitCount(rows), BitCount(columns));
}

std::optional<ClassicBot::Kind> ClassicBot::ParseKind(std::string_view name)
{
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    if (name == "casual") return Kind::Casual;
    if (name == "careful") return Kind::Careful;
    return std::nullopt;
}

std::vector<ClassicBot::Move> ClassicBot::ListMoves(const GamePlay& player, const IClassicSpawner& tray)
{
    std::vector<Move> moves;
    ForEachMove(BotView::Of(player, tray), [&](const Move& move) { moves.push_back(move); });
    return moves;
}

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const GamePlay& player, const IClassicSpawner& tray)
{
    // A level's mission is read from its rules controller, not from the view.
    if (kind == Kind::Casual) return CasualBot::ChooseMove(player, tray, rng);
    if (kind == Kind::Careful) return CarefulBot::ChooseMove(player, tray);
    return ChooseMove(BotView::Of(player, tray));
}

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const BotView& view)
{
    if (kind == Kind::Casual) return CasualBot::ChooseMove(view, rng);
    if (kind == Kind::Careful) return CarefulBot::ChooseMove(view);
    if (kind == Kind::Random) {
        int count = 0;
        ForEachMove(view, [&](const Move&) { ++count; });
        if (count == 0) return std::nullopt;
        const int pick = rng.Range(0, count);
        std::optional<Move> chosen;
        int index = 0;
        ForEachMove(view, [&](const Move& move) {
            if (index++ == pick) chosen = move;
        });
        return chosen;
    }
    if (!view.IsTutorialMode) {
        thread_local WordBoard word;
        if (word.Read(view)) return word.ChooseGreedy(view);
    }
    // The first of the best values in move order.
    std::optional<Move> best;
    ForEachMove(view, [&](const Move& move) {
        const double value = Evaluate(view, move);
        if (!best || value > best->Value) {
            best = move;
            best->Value = value;
        }
    });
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
