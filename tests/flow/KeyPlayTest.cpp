// Classic play by keys on the headless scene: where a picked-up shape
// appears, how the arrows move it, putting back, a shape that fits nowhere,
// keys typed faster than a placement resolves, and keys under a panel.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "Core/Extensions.h"
#include "FlowTestSupport.h"
#include "Platform/Audio.h"
#include "Platform/Image.h"

namespace {

using namespace FlowTest;
using Platform::Key;
using Platform::KeyPress;

// A classic round with its tray set, ready for keys. It takes Classic's defaults: tutorial done,
// scripted tray, no HUD. A tray id of -1 leaves that slot empty.
struct KeyRound : Classic {
    explicit KeyRound(ScriptedShapeSpawner::Ids tray)
    {
        // The scene has to be active and have run for a moment before its tray is replaced; the
        // second run lets the new shapes settle before a test presses a key or records a position.
        Start();
        Run(0.3f);
        ForceTray(tray);
        Run(0.5f);
    }
    // The result tells whether the key was taken, so a refused key shows up as false.
    bool Press(Key key, bool shift = false) { return engine->GetInput().KeyDown(KeyPress{key, shift}); }
    // Row and column of the cell the held shape is anchored on. Nothing held gives nullopt, which
    // compares unequal to any expected pair instead of dereferencing null.
    std::optional<std::pair<int, int>> Held() const
    {
        const Block* anchor = scene.Player->KeyAnchor();
        if (!anchor) return std::nullopt;
        return std::pair{anchor->RowId, anchor->ColumnId};
    }
    int HeldSlot() const
    {
        // The null check comes first so that an empty slot cannot match when nothing is held.
        for (int slot = 0; slot < 3; ++slot)
            if (scene.Player->CurrentShape() && scene.Spawner->GetShapeInSlot(slot) == scene.Player->CurrentShape())
                return slot;
        return -1;
    }
};

TEST(KeyPlay, APickedUpShapeShowsItsPreviewNearestTheCentreAndTheArrowsSkipCellsWhereItDoesNotFit)
{
    struct Case {
        const char* what;
        int shape;
        std::vector<std::pair<int, int>> filled;
        std::vector<Key> moves;
        std::pair<int, int> at;
    };
    // The middle of the 8x8 board lies between rows and columns 3 and 4, so a single cell has four
    // equally near places and reading order picks (3,3). In the square's jump, anchors (3,4) and
    // (3,5) would both cover the taken (4,5), so it lands on (3,6).
    const std::vector<Case> cases{
        {"a single cell on an empty board", Single, {}, {}, {3, 3}},
        {"the square covers the middle four", Square2, {}, {}, {3, 3}},
        {"the domino lies across the middle", Line2H, {}, {}, {3, 3}},
        {"the middle taken: the next nearest, first in reading order", Single, {{3, 3}}, {}, {3, 4}},
        {"one step each way", Single, {}, {Key::Up, Key::Left, Key::Down, Key::Down, Key::Right}, {4, 3}},
        {"right jumps the taken cells", Single, {{3, 4}, {3, 5}}, {Key::Right}, {3, 6}},
        {"nothing free that way: it stays", Single, {{3, 4}, {3, 5}, {3, 6}, {3, 7}}, {Key::Right}, {3, 3}},
        {"the square jumps where it would overlap", Square2, {{4, 5}}, {Key::Right}, {3, 6}},
        {"the board's edge stops it", Single, {}, {Key::Up, Key::Up, Key::Up, Key::Up, Key::Up}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyRound g({c.shape, -1, -1});
        // Cells are filled before the pick-up, since the starting place depends on what is free at
        // that moment.
        for (auto [r, col] : c.filled) g.Fill(r, col);
        ASSERT_TRUE(g.Press(Key::Digit1));
        // A move that leads nowhere still counts as taken: of five Ups from row 3, three reach row
        // 0 and the last two change nothing.
        for (Key move : c.moves) EXPECT_TRUE(g.Press(move));
        ASSERT_EQ(g.Held(), c.at);
        const auto& preview = g.scene.Player->PlaceableBlocksList();
        EXPECT_EQ(preview.size(), g.scene.Player->CurrentShape()->ShapeBlocks.size()) << "the drag's own preview";
        EXPECT_EQ(preview.front(), g.At(c.at.first, c.at.second));
    }
}

TEST(KeyPlay, EnterPlacesWhereTheShapeIsHeldAndShowsTheLineItCompletes)
{
    KeyRound g({Line2H, -1, -1});
    // Row 4 lacks just columns 3 and 4, the two cells the domino covers once it moves down from
    // (3,3).
    for (int c = 0; c < 8; ++c)
        if (c != 3 && c != 4) g.Fill(4, c);
    ASSERT_TRUE(g.Press(Key::Digit1));
    EXPECT_TRUE(g.scene.Player->BreakableRowLines().empty()) << "held on row 3 first: no line";
    ASSERT_TRUE(g.Press(Key::Down));
    EXPECT_EQ(g.scene.Player->BreakableRowLines().size(), 1u) << "row 4 would be full";
    ASSERT_TRUE(g.Press(Key::Enter));
    g.Run(1.0f);
    EXPECT_EQ(g.scene.Player->MovesCount(), 1);
    EXPECT_EQ(g.FilledCount(), 0) << "row 4 was completed and cleared";
    EXPECT_GT(g.scene.Controller->CurrentScore(), 0);
}

TEST(KeyPlay, TypedFasterThanAPlacementResolvesEveryKeyStillCounts)
{
    KeyRound g({Single, Single, Single});
    // No time runs between these keys, so each pick-up must already treat the previous shape's
    // cell as taken: (3,3), then (3,4), then (4,3).
    for (Key key : {Key::Digit1, Key::Enter, Key::Digit2, Key::Space, Key::Digit3, Key::Enter})
        EXPECT_TRUE(g.Press(key));
    g.Run(1.0f);
    EXPECT_EQ(g.scene.Player->MovesCount(), 3);
    for (auto [r, c] : {std::pair{3, 3}, {3, 4}, {4, 3}}) EXPECT_TRUE(g.At(r, c)->IsFilled) << r << "," << c;
}

TEST(KeyPlay, TabCyclesTheWaitingShapesAndEscapePutsBackThenGoesBack)
{
    KeyRound g({Line2H, -1, Single});
    int backs = 0;
    g.engine->App().OnBackKey.AddListener([&] { ++backs; });
    struct Step {
        Key key;
        bool shift;
        bool taken;
        int slot; // held afterwards, -1 none
    };
    // Slot 1 is empty, so Tab goes 0, 2 and wraps to 0, and Shift+Tab wraps back to 2. Digit1
    // swaps straight to slot 0; Digit2 is refused and leaves that shape held.
    for (const Step& s :
         {Step{Key::Tab, false, true, 0}, Step{Key::Tab, false, true, 2}, Step{Key::Tab, false, true, 0},
          Step{Key::Tab, true, true, 2}, Step{Key::Digit1, false, true, 0}, Step{Key::Digit2, false, false, 0},
          Step{Key::Escape, false, true, -1}}) {
        EXPECT_EQ(g.Press(s.key, s.shift), s.taken);
        EXPECT_EQ(g.HeldSlot(), s.slot);
    }
    EXPECT_EQ(backs, 0) << "Escape put the shape back; it is not the back key";
    EXPECT_FALSE(g.Press(Key::Escape)) << "with nothing held Escape is the back key's again";
    // The shape needs time to travel back before its position is compared with its container's.
    g.Run(0.5f);
    EXPECT_EQ(g.FilledCount(), 0);
    const Shape* domino = g.scene.Spawner->GetShapeInSlot(0);
    EXPECT_LT(Platform::Vector3::Distance(domino->GetNode()->Position(), domino->ContainerTr()->Position()), 0.001f)
        << "the domino rests in its slot again";
}

TEST(KeyPlay, AShapeThatFitsNowhereStaysShakesAndSaysSo)
{
    KeyRound g({Square2, -1, -1});
    // On a checkerboard every 2x2 area contains two filled cells, so the square has no place
    // although half the board is free.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0) g.Fill(r, c);
    Shape* square = g.scene.Spawner->GetShapeInSlot(0);
    const Platform::Vector3 rest = square->GetNode()->Position();
    // Clearing the records leaves the refusal as the only sound the exact comparison below can
    // find.
    g.engine->HeadlessAudioBackend()->ClearRecords();
    EXPECT_TRUE(g.Press(Key::Digit1));
    EXPECT_EQ(g.scene.Player->CurrentShape(), nullptr);
    EXPECT_EQ(g.engine->HeadlessAudioBackend()->Heard,
              std::vector<std::string>{Extensions::ToStringEx(SoundKey::ShapeBlockPlaceFailed)});
    // A quarter of the way in, the shape is off its rest position; the full duration added
    // afterwards carries the clock past the end of the shake.
    g.Run(GamePlay::RefuseShakeSeconds / 4);
    EXPECT_GT(Platform::Vector3::Distance(square->GetNode()->Position(), rest), 0.01f) << "it shakes";
    g.Run(GamePlay::RefuseShakeSeconds);
    EXPECT_LT(Platform::Vector3::Distance(square->GetNode()->Position(), rest), 0.001f) << "and settles in its slot";
}

TEST(KeyPlay, KeysDoNotReachThroughAPanelOverTheTray)
{
    KeyRound g({Single, -1, -1});
    Platform::Node* panel = g.engine->CreateCanvas("Panel");
    Platform::Node* cover = panel->CreateChild("Cover");
    // Large enough to lie over the whole tray, wherever the slots are.
    cover->SetSizeDelta({4000.0f, 4000.0f});
    cover->AddComponent<Platform::Image>();
    EXPECT_FALSE(g.Press(Key::Digit1));
    EXPECT_EQ(g.scene.Player->CurrentShape(), nullptr);
    panel->SetActive(false);
    EXPECT_TRUE(g.Press(Key::Digit1)) << "the panel closed";
    EXPECT_NE(g.scene.Player->CurrentShape(), nullptr);
}

} // namespace
