#include "Rules/ClassicBot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Platform/Engine.h"
#include "Rules/CarefulBot.h"
#include "Rules/CasualBot.h"
#include "Rules/ClassicEngine.h"
#include "Rules/LevelEngine.h"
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

// The usual board (at most 8 x 8, no cell missing) as one word, bit 8r + c,
// weighed the same way as Evaluate but a word at a time: every anchor of a
// shape is fit-tested at once (an anchor fits where each cell's step from it
// lands on a free cell), full lines and boxed-in cells are a few shifts, and
// the rest of the tray's fit is one such test per shape. The greedy choice is
// the same move, found many times faster.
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
        rowStarts = 0;
        for (int r = 0; r < rows; ++r) {
            if (grid.FilledRow(r) != grid.TakenRow(r)) return false;
            taken |= static_cast<uint64_t>(grid.TakenRow(r)) << (r * Stride);
            inside |= rowBits << (r * Stride);
            rowStarts |= 1ull << (r * Stride);
        }
        columnBits = rowBits;
        for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
            ReadShape(view.Tray[static_cast<size_t>(slot)], slot);
        return true;
    }

    std::optional<ClassicBot::Move> ChooseGreedy(const BotView& view)
    {
        std::optional<ClassicBot::Move> best;
        const uint64_t free = ~taken & inside;
        const int emptyBefore = BitCount(free);
        // A placement only takes cells (a line it breaks frees some): a shape's
        // first or last fit on the board now, if the placement leaves its
        // cells alone, still fits afterwards, and no full test is needed.
        for (Shape& shape : shapes) {
            const uint64_t fits = Fits(shape, free, true);
            shape.firstFit = shape.lastFit = ~0ull;
            if (fits == 0) continue;
            const int first = __builtin_ctzll(fits), last = 63 - __builtin_clzll(fits);
            const uint64_t anchorCell = shape.needsFreeAnchor ? 1ull : 0ull;
            shape.firstFit = shape.CellsAt(first) | (anchorCell << first);
            shape.lastFit = shape.CellsAt(last) | (anchorCell << last);
        }
        for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
            const Shape& shape = shapes[static_cast<size_t>(slot)];
            if (shape.cells == 0) continue;
            // Placed without a line, only the cells score (the combo counts only with one).
            const int plainPoints = PlacementScore::Of(shape.cells, 0, 0).Total;
            for (uint64_t anchors = Fits(shape, free, false); anchors != 0; anchors &= anchors - 1) {
                const int anchor = __builtin_ctzll(anchors);
                const uint64_t placed = taken | shape.CellsAt(anchor);
                int lines = 0;
                const uint64_t cleared = FullLines(placed, lines);
                const uint64_t after = placed & ~cleared;
                int points = plainPoints;
                int empty = emptyBefore - shape.cells;
                if (lines > 0) {
                    int combo = view.ComboCount;
                    if (view.IsComboBegan) ++combo;
                    points = PlacementScore::Of(shape.cells, lines, combo).Total;
                    empty = BitCount(~after & inside);
                }
                const int value = Value(slot, shape.CellsAt(anchor), after, points, empty);
                if (!best || value > best->Value)
                    best = ClassicBot::Move{slot, anchor / Stride, anchor % Stride, static_cast<double>(value)};
            }
        }
        return best;
    }

private:
    struct Shape {
        uint64_t anchors = 0; // board cells from which the whole shape lies on the board
        uint64_t base = 0;    // its cells from the anchor at bit -minStep
        int minStep = 0;
        bool needsFreeAnchor = false; // its first cell is not on the anchor: the anchor cell must be free too
        int cells = 0;
        int stepCount = 0;
        uint64_t firstFit = ~0ull, lastFit = ~0ull; // the cells of two fits on the board now (all: none)
        std::array<int, Stride * Stride> steps{};   // each cell's bit step from the anchor
        uint64_t CellsAt(int anchor) const { return base << (anchor + minStep); }
    };

    // Every anchor of the board from which the whole shape lies on it.
    void ReadShape(const BoardGrid::Footprint& footprint, int slot)
    {
        Shape& shape = shapes[static_cast<size_t>(slot)];
        shape = Shape{};
        shape.cells = footprint.cells;
        if (footprint.cells == 0 || footprint.height > rows || footprint.width > columns) {
            shape.anchors = 0;
            return;
        }
        shape.needsFreeAnchor = !footprint.hasAnchorCell;
        for (int i = 0; i < footprint.height; ++i)
            for (uint32_t bits = footprint.rows[static_cast<size_t>(i)]; bits; bits &= bits - 1)
                shape.steps[static_cast<size_t>(shape.stepCount++)] =
                    (footprint.top + i) * Stride + footprint.left + __builtin_ctz(bits);
        shape.minStep = *std::min_element(shape.steps.begin(), shape.steps.begin() + shape.stepCount);
        for (int i = 0; i < shape.stepCount; ++i)
            shape.base |= 1ull << (shape.steps[static_cast<size_t>(i)] - shape.minStep);
        // Anchor rows and columns whose box lies on the board.
        const int rowFrom = std::max(0, -footprint.top);
        const int rowTo = std::min(rows - footprint.height - footprint.top, rows - 1);
        const int columnFrom = std::max(0, -footprint.left);
        const int columnTo = std::min(columns - footprint.width - footprint.left, columns - 1);
        if (columnFrom > columnTo) return;
        const uint64_t inRow = ((2ull << columnTo) - 1) & ~((1ull << columnFrom) - 1);
        for (int r = rowFrom; r <= rowTo; ++r) shape.anchors |= inRow << (r * Stride);
    }

    // The anchors at which the shape fits on these free cells, in board order
    // as bits; with the anchor's own cell free too when asked and needed.
    static uint64_t Fits(const Shape& shape, uint64_t free, bool withAnchorCell)
    {
        uint64_t fits = shape.anchors;
        if (withAnchorCell && shape.needsFreeAnchor) fits &= free;
        for (int i = 0; i < shape.stepCount && fits != 0; ++i) {
            const int step = shape.steps[static_cast<size_t>(i)];
            fits &= step >= 0 ? free >> step : free << -step;
        }
        return fits;
    }

    // The full rows and columns of the board, as cells, and how many.
    uint64_t FullLines(uint64_t board, int& lines) const
    {
        // Cells off the board count as taken, so a short row or column can be full.
        const uint64_t filled = board | ~inside;
        uint64_t across = filled & (filled >> 1);
        across &= across >> 2;
        across &= across >> 4;
        const uint64_t fullRows = across & rowStarts; // bit 8r: row r full
        uint64_t down = filled & (filled >> Stride);
        down &= down >> (2 * Stride);
        down &= down >> (4 * Stride);
        const uint64_t fullColumns = down & columnBits; // bit c: column c full
        if ((fullRows | fullColumns) == 0) {
            lines = 0;
            return 0;
        }
        lines = BitCount(fullRows) + BitCount(fullColumns);
        return ((fullRows * 0xFFull) | (fullColumns * 0x0101010101010101ull)) & inside;
    }

    int Value(int slot, uint64_t placed, uint64_t after, int points, int empty) const
    {
        const uint64_t free = ~after & inside;
        constexpr uint64_t notFirstColumn = ~0x0101010101010101ull;
        constexpr uint64_t notLastColumn = ~0x8080808080808080ull;
        const uint64_t openBeside =
            (free << Stride) | (free >> Stride) | ((free << 1) & notFirstColumn) | ((free >> 1) & notLastColumn);
        const int boxedIn = BitCount(free & ~openBeside);
        int restFits = 0;
        int rest = 0;
        for (int other = 0; other < IClassicSpawner::SlotCount; ++other) {
            const Shape& shape = shapes[static_cast<size_t>(other)];
            if (shape.cells == 0 || other == slot) continue;
            ++rest;
            if ((shape.firstFit & placed) == 0 || (shape.lastFit & placed) == 0)
                ++restFits;
            else
                restFits += Fits(shape, free, true) != 0 ? 1 : 0;
        }
        // Keeping the rest of the tray playable matters most; then points, then room.
        return (rest - restFits) * -500 + points * 4 + empty - boxedIn * 6;
    }

    int rows = 0;
    int columns = 0;
    uint64_t taken = 0;
    uint64_t inside = 0;
    uint64_t rowStarts = 0;  // bit 8r for every row
    uint64_t columnBits = 0; // bit c for every column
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

BotView BotView::Of(const LevelEngine& engine)
{
    BotView view;
    view.Grid = engine.Grid();
    for (int slot = 0; slot < LevelEngine::SlotCount; ++slot)
        if (const LevelEngine::TraySlot& held = engine.Slot(slot); !held.IsEmpty() && held.Shape)
            view.Tray[static_cast<size_t>(slot)] = held.Shape->Footprint;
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

std::optional<ClassicBot::Move> ClassicBot::ChooseMove(const BotView& view, const BotBoard& board)
{
    if (kind == Kind::Casual) return CasualBot::ChooseMove(view, board, rng);
    if (kind == Kind::Careful) return CarefulBot::ChooseMove(view, board);
    return ChooseMove(view);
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
