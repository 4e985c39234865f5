// The greedy bot weighs a board that fits one word with bit tricks of its
// own; on random boards of several sizes and random trays (shapes whose
// cells reach left of or above the anchor, shapes without a cell on the
// anchor) it must choose the move that the rule written out placement by
// placement on the board grid chooses: the first of the best values in move
// order.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Random.h"
#include "Rules/ClassicBot.h"
#include "Rules/PlacementScore.h"

using namespace DrennGames;

namespace {

// The greedy value of one placement, straight from its description.
double PlainValue(const BotView& view, int slot, GridCell anchor)
{
    BoardGrid grid = view.Grid;
    const BoardGrid::Footprint& shape = view.Tray[static_cast<size_t>(slot)];
    grid.Place(shape, anchor);
    uint32_t fullRows = 0, fullColumns = 0;
    grid.FullLineBits(fullRows, fullColumns);
    grid.ClearLineBits(fullRows, fullColumns);
    const int lines = BitCount(fullRows) + BitCount(fullColumns);
    const int combo = view.ComboCount + (lines > 0 && view.IsComboBegan ? 1 : 0);
    const int points = PlacementScore::Of(shape.cells, lines, combo).Total;
    int rest = 0, restFits = 0;
    for (int other = 0; other < 3; ++other) {
        if (other == slot || view.Tray[static_cast<size_t>(other)].cells == 0) continue;
        ++rest;
        restFits += grid.FitsAnywhere(view.Tray[static_cast<size_t>(other)]) ? 1 : 0;
    }
    return (rest - restFits) * -500.0 + points * 4.0 + grid.EmptyCount() * 1.0 - grid.BoxedInCount() * 6.0;
}

std::optional<ClassicBot::Move> PlainChoice(const BotView& view)
{
    std::optional<ClassicBot::Move> best;
    for (int slot = 0; slot < 3; ++slot)
        view.Grid.ForEachAnchor(view.Tray[static_cast<size_t>(slot)], [&](GridCell anchor) {
            if (!view.Grid.Fits(view.Tray[static_cast<size_t>(slot)], anchor)) return;
            const double value = PlainValue(view, slot, anchor);
            if (!best || value > best->Value) best = ClassicBot::Move{slot, anchor.Row, anchor.Column, value};
        });
    return best;
}

// A shape of one to six cells around the anchor, within a 4 x 4 box that may
// start left of or above it.
BoardGrid::Footprint RandomShape(Platform::Random& rng)
{
    std::vector<GridCell> cells;
    cells.reserve(6);
    const int top = rng.Range(-2, 1), left = rng.Range(-2, 1);
    const int count = rng.Range(1, 7);
    for (int i = 0; i < count; ++i) cells.push_back({top + rng.Range(0, 4), left + rng.Range(0, 4)});
    return BoardGrid::Footprint::Of(cells);
}

} // namespace

TEST(GreedyBot, ChoosesWhatTheRuleWrittenOutChooses)
{
    Platform::Random rng(77);
    struct Size {
        int rows, columns;
    };
    const Size sizes[] = {{8, 8}, {8, 8}, {8, 8}, {5, 5}, {7, 6}, {3, 8}, {8, 2}};
    int compared = 0, withLines = 0;
    for (int round = 0; round < 3000; ++round) {
        const Size size = sizes[static_cast<size_t>(rng.Range(0, static_cast<int>(std::size(sizes))))];
        BotView view;
        view.Grid = BoardGrid(size.rows, size.columns);
        const float fill = rng.Range(0.2f, 0.9f);
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < size.columns; ++c) view.Grid.SetFilled(r, c, rng.Value() < fill);
        // No full line is left on a board the bot sees.
        uint32_t fullRows = 0, fullColumns = 0;
        view.Grid.FullLineBits(fullRows, fullColumns);
        view.Grid.ClearLineBits(fullRows, fullColumns);
        for (auto& slot : view.Tray)
            if (rng.Range(0, 5) != 0) slot = RandomShape(rng);
        view.ComboCount = rng.Range(0, 4);
        view.IsComboBegan = rng.Range(0, 2) == 0;

        ClassicBot bot(ClassicBot::Kind::Greedy, 1);
        const auto chosen = bot.ChooseMove(view);
        const auto expected = PlainChoice(view);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(chosen.has_value(), expected.has_value());
        if (!expected) continue;
        EXPECT_EQ(chosen->Slot, expected->Slot);
        EXPECT_EQ(chosen->Row, expected->Row);
        EXPECT_EQ(chosen->Column, expected->Column);
        EXPECT_EQ(chosen->Value, expected->Value);
        ++compared;
        BoardGrid after = view.Grid;
        after.Place(view.Tray[static_cast<size_t>(expected->Slot)], {expected->Row, expected->Column});
        after.FullLineBits(fullRows, fullColumns);
        withLines += (fullRows | fullColumns) != 0 ? 1 : 0;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(withLines, 100); // the chosen moves break lines often enough to test the line maths
}
