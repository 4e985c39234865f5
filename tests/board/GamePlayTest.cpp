/*
 * Drives the placement rules on a small board: a shape is laid over a cell, the preview gathers
 * the cells it would cover and the lines they would complete, placing commits them, and breaking
 * the lines empties the cells. The fixture joins one GamePlay to a board and an effect controller,
 * so that tests can compare effect names, sounds, haptic pulses and combo notices with expected
 * lists. Cells are filled before the drag, because fit and full lines are judged when the preview
 * is made. The combo and feedback tests skip dragging and feed the counters or the lines in
 * directly.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "Rules/GameEffectController.h"

using namespace BoardTest;

namespace {

// Hosts the rule routines the way the game scene does.
struct Rules : Board {
    GamePlay* play = nullptr;
    GameEffectController* effects = nullptr;
    // Effect names in the order they were reported. The list keeps growing, so a test that checks
    // one step by itself clears it first.
    std::vector<std::string> played;

    // The listener captures this, so the fixture has to stay where it was built: a copy or a moved
    // object would leave the listener writing into the old one's list.
    explicit Rules(int size = 8) : Board(size)
    {
        Platform::Node* node = canvas->CreateChild("GamePlay");
        play = node->AddComponent<GamePlay>();
        effects = node->AddComponent<GameEffectController>();
        effects->SetComboEffectsActive(true);
        effects->OnEffectPlayed.AddListener([this](const std::string& name) { played.push_back(name); });
        play->board = board;
        play->effectController = effects;
        play->SetSpawnedCellBlocks(board->GetSpawnedCellBlocks());
    }
    // The default of -1 equals no column, so the whole row is filled. A real index leaves one gap
    // for a dragged shape to close.
    void FillRow(int row, int except = -1)
    {
        for (int c = 0; c < board->TotalColumns(); ++c)
            if (c != except) FillNormal(row, c);
    }
    void FillColumn(int column, int except = -1)
    {
        for (int r = 0; r < board->TotalRows(); ++r)
            if (r != except) FillNormal(r, column);
    }
    // Drag the shape with its first cell over the cell and preview it there.
    void DragOver(Shape* shape, int row, int column)
    {
        play->SetCurrentShape(shape);
        const auto world = At(row, column)->GetNode()->Position();
        // The scale has to be set before the offset below is measured, because the distance from
        // the shape's node to its first cell grows with it.
        shape->GetNode()->SetLocalScale(board->BlockSizeIncreaseRatio());
        shape->GetNode()->SetPosition(world);
        // The node sits on the target cell at this point. Moving it back by the first cell's
        // distance from the node puts that cell, not the node, over the target.
        const auto offset = shape->FirstBlock().BlockTr->Position() - shape->GetNode()->Position();
        shape->GetNode()->SetPosition(world - offset);
        play->UpdatePreviewAtAnchor(play->FindAnchorBlock(*shape));
    }
    int HighlightedCount() const
    {
        int n = 0;
        for (Block* cell : board->SpawnedCellBlocks()) n += cell->IsHighlighted ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(Placement, PreviewIsWholeOrNothing)
{
    Rules r;
    // An L of three: (0,0) (1,0) (1,1).
    Shape* shape = r.MakeShape("L3", {{0, 0}, {1, 0}, {1, 1}});
    // On the 8x8 board this anchor covers (6,6), (7,6) and (7,7), so the shape just fits into the
    // corner.
    r.DragOver(shape, 6, 6);
    ASSERT_EQ(r.play->PlaceableBlocksList().size(), 3u);
    EXPECT_EQ(r.play->PlaceableBlocksList()[2], r.At(7, 7)) << "preview keeps the shape's cell order";
    EXPECT_EQ(r.HighlightedCount(), 3);
    EXPECT_EQ(SpriteKey(r.At(7, 7)->BlockImage()), "4");
    EXPECT_EQ(r.At(7, 7)->BlockImage()->GetColor(), Block::HighlightColor);

    struct Case {
        const char* what;
        int row, column;
    };
    // Blocks the third case at its last cell: anchored at (2,3) the shape needs (2,3), (3,3) and
    // (3,4), so two free cells come before the filled one. The other two cases need (8,2) and
    // (3,8), which are off the board.
    r.FillNormal(3, 4);
    for (const Case& c :
         {Case{"off the bottom", 7, 2}, Case{"off the right", 2, 7}, Case{"onto a filled cell", 2, 3}}) {
        SCOPED_TRACE(c.what);
        r.DragOver(shape, c.row, c.column);
        EXPECT_TRUE(r.play->PlaceableBlocksList().empty());
        EXPECT_EQ(r.HighlightedCount(), 0);
        // The anchor cell itself is free in all three cases, so a failed preview must also undo
        // what it noted on cells that did fit.
        EXPECT_FALSE(r.At(c.row, c.column)->CachedData().IsExist) << "what was gathered is dropped";
        EXPECT_FALSE(r.play->IsShapePlaceable(r.At(c.row, c.column), shape));
        // With an empty preview there is nothing to commit: the call returns false, and the move
        // counter checked at the end is still 0.
        EXPECT_FALSE(r.play->PlaceCurrentShape({}));
    }
    EXPECT_TRUE(r.play->IsShapePlaceable(r.At(0, 0), shape));
    // A null shape counts as placeable here, unlike in the tray search, where a tray of nulls fits
    // nowhere.
    EXPECT_TRUE(r.play->IsShapePlaceable(r.At(0, 0), nullptr));
    EXPECT_EQ(r.play->MovesCount(), 0);
}

TEST(Placement, ShapeWithOffsetsMapsItsFirstCellOntoTheAnchor)
{
    Rules r;
    // A T whose first cell is the stem in the middle: offsets carry it onto the anchor.
    Shape* shape = r.MakeShape("T4", {{1, 1}, {0, 0}, {0, 1}, {0, 2}});
    // The first cell is (1,1), yet the two offsets carry opposite signs.
    EXPECT_EQ(shape->StartOffsetX, -1);
    EXPECT_EQ(shape->StartOffSetY, 1);
    r.DragOver(shape, 4, 4);
    ASSERT_EQ(r.play->PlaceableBlocksList().size(), 4u);
    EXPECT_EQ(r.play->PlaceableBlocksList()[0], r.At(4, 4));
    // Each cell lands at the anchor plus its distance from the first cell: (0,0) is one up and one
    // left of (1,1), so (4,4) becomes (3,3), and (0,2) becomes (3,5).
    EXPECT_EQ(r.play->PlaceableBlocksList()[1], r.At(3, 3));
    EXPECT_EQ(r.play->PlaceableBlocksList()[3], r.At(3, 5));
}

TEST(Placement, CrossingRowAndColumnBreakOnce)
{
    Rules r;
    // Row 0 and column 0 now lack just the corner they share, so a single dot there completes
    // both.
    r.FillRow(0, 0);
    r.FillColumn(0, 0);
    Shape* dot = r.MakeShape("Dot", {{0, 0}}, 1, BlockColor::Purple);
    r.DragOver(dot, 0, 0);
    ASSERT_EQ(r.play->BreakableRowLines().size(), 1u);
    ASSERT_EQ(r.play->BreakableColumnLines().size(), 1u);
    EXPECT_TRUE(r.At(0, 5)->OutlineTr()->ActiveSelf());
    EXPECT_EQ(SpriteKey(r.At(0, 5)->BlockImage()), "7") << "the line takes the dragged shape's colour";

    ASSERT_TRUE(r.play->PlaceCurrentShape({1, 2}));
    EXPECT_EQ(r.play->MovesCount(), 1);
    EXPECT_EQ(r.play->LastPlacedBlockColor(), BlockColor::Purple);
    // Placing does not break the lines itself. The result carries them to the separate BreakLines
    // call below.
    const auto result = r.play->TakePlacementResult();
    EXPECT_EQ(result.PlacedCount, 1);
    EXPECT_EQ(result.LineCount(), 2);
    EXPECT_TRUE(r.play->PlaceableBlocksList().empty());

    // Tweens may already be running after the preview and the placement, so the difference is what
    // counts. A row and a column of 8 share one cell: 8 + 8 - 1 = 15 cells, with two tweens each.
    const int tweensBefore = Platform::Tween::ActiveCount();
    r.play->BreakLines(result.Rows, result.Columns);
    // Fifteen cells broke, each with one shrink and one fade: the crossing cell only once.
    EXPECT_EQ(Platform::Tween::ActiveCount() - tweensBefore, 30);
    for (Block* cell : r.board->SpawnedCellBlocks()) EXPECT_FALSE(cell->IsFilled);
    EXPECT_FALSE(r.At(0, 5)->OutlineTr()->ActiveSelf());
    EXPECT_EQ(GamePlay::CalculatePlacementScore(1, 2, 0).LineScore, 20);
}

TEST(Placement, OnlyLinesThroughThePreviewAreExamined)
{
    Rules r;
    r.FillRow(5); // full already, but the preview does not touch it
    r.FillRow(2, 3);
    Shape* dot = r.MakeShape("Dot", {{0, 0}});
    r.DragOver(dot, 2, 3);
    ASSERT_EQ(r.play->BreakableRowLines().size(), 1u);
    EXPECT_EQ(r.play->BreakableRowLines()[0].front()->RowId, 2);
    EXPECT_TRUE(r.play->BreakableColumnLines().empty());
    r.DragOver(dot, 0, 0); // the new anchor drops the old marks
    EXPECT_TRUE(r.play->BreakableRowLines().empty());
    EXPECT_FALSE(r.At(2, 0)->OutlineTr()->ActiveSelf());
    EXPECT_EQ(SpriteKey(r.At(2, 0)->BlockImage()), "9") << "its own colour again";
    // A null anchor, as when the shape is held off the board, clears the preview.
    r.play->UpdatePreviewAtAnchor(nullptr);
    EXPECT_EQ(r.HighlightedCount(), 0);
}

TEST(Placement, PlaceableSpaceSearch)
{
    Rules r;
    // Full rows stay on the board until something breaks them, which is what lets the test fill
    // every cell.
    for (int row = 0; row < 8; ++row) r.FillRow(row);
    Shape* dot = r.MakeShape("Dot", {{0, 0}});
    Shape* bar = r.MakeShape("Bar2", {{0, 0}, {0, 1}});
    EXPECT_FALSE(r.play->IsExistShapePlaceableSpace({dot, bar})) << "a full board has no space";
    r.At(7, 7)->BreakInClassic();
    EXPECT_FALSE(r.play->IsExistShapePlaceableSpace({bar}));
    EXPECT_FALSE(r.play->IsExistShapePlaceableSpace({nullptr, nullptr, nullptr})) << "an empty tray fits nowhere";
    // Null slots are skipped and one fitting shape is enough: the bar needs two cells, but the dot
    // goes into (7,7).
    EXPECT_TRUE(r.play->IsExistShapePlaceableSpace({nullptr, bar, dot}));
    r.At(7, 6)->BreakInClassic();
    EXPECT_TRUE(r.play->IsExistShapePlaceableSpace({bar}));
    // A preview highlight, ice or a bubble on an empty cell do not block a fit.
    r.At(7, 6)->IsHighlighted = true;
    r.At(7, 6)->LayerType = LayerType::Ice1Layer;
    EXPECT_TRUE(r.play->IsExistShapePlaceableSpace({bar}));
}

TEST(Combo, ClearClearMissMissClear)
{
    Rules r;
    struct Step {
        bool cleared;
        int count, duration;
    };
    // The first clear only arms the combo: the count stays 0 and the duration becomes 3. Each
    // further clear adds one to the count and sets the duration back to 3, while a miss takes one
    // off the duration and keeps the count. The third miss in a row brings the duration to 0, and
    // the count falls from 2 to 0 with it.
    const std::vector<Step> steps = {{true, 0, 3}, {true, 1, 3},  {false, 1, 2}, {false, 1, 1},
                                     {true, 2, 3}, {false, 2, 2}, {false, 2, 1}, {false, 0, 0}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        r.play->UpdateComboCount(steps[i].cleared);
        EXPECT_EQ(r.play->CurrentComboCount(), steps[i].count);
        EXPECT_EQ(r.play->ComboDurationCount(), steps[i].duration);
    }
    EXPECT_FALSE(r.play->IsComboBegan());
    // Four names for eight steps: the arming clear, the two counting clears and the lapse each
    // play one, and the misses in between play none.
    const std::vector<std::string> effects = {"combo_began", "combo_updated", "combo_updated", "combo_ended"};
    EXPECT_EQ(r.played, effects);
    // The arming clear tells nobody; the two counting clears allow a theme change.
    ASSERT_EQ(r.scene.combos.size(), 7u);
    // The arming step sends no notice, so entry i belongs to step i + 1: entry 0 is the second
    // clear and entry 6 the miss that ends the combo.
    EXPECT_TRUE(r.scene.combos[0].theme);
    EXPECT_EQ(r.scene.combos[0].count, 1);
    EXPECT_EQ(r.scene.combos[6].count, 0);
    EXPECT_EQ(r.scene.restores, std::vector<bool>{true});

    // A miss with no combo running lapses quietly and restores no theme.
    r.play->UpdateComboCount(false);
    // The duration stops at 0 instead of going negative.
    EXPECT_EQ(r.play->ComboDurationCount(), 0);
    EXPECT_EQ(r.scene.restores.size(), 1u);

    // Journey mode leaves the combo effects off; the counting goes on.
    r.effects->SetComboEffectsActive(false);
    r.played.clear();
    r.play->UpdateComboCount(true);
    EXPECT_TRUE(r.played.empty());
}

TEST(Combo, RedrawOnResume)
{
    Rules r;
    struct Case {
        int count, duration;
        const char* effect;
        int toldDuration;
    };
    // Without an argument, UpdateComboCount shows the stored state again instead of counting a
    // placement. Count 0 with duration 2 replays the beginning and tells the scene 0, not 2; count
    // 3 with duration 1 is an update that passes the 1 on; duration 0 ends the combo.
    for (const Case& c : {Case{0, 2, "combo_began", 0}, Case{3, 1, "combo_updated", 1}, Case{4, 0, "combo_ended", 0}}) {
        SCOPED_TRACE(c.effect);
        r.played.clear();
        r.scene.combos.clear();
        r.play->SetRuleState(5, c.count, c.duration, true);
        r.play->UpdateComboCount();
        EXPECT_EQ(r.played, std::vector<std::string>{c.effect});
        ASSERT_EQ(r.scene.combos.size(), 1u);
        EXPECT_EQ(r.scene.combos[0].duration, c.toldDuration);
        // Redrawing must not change the theme, unlike a clear that raises the count.
        EXPECT_FALSE(r.scene.combos[0].theme);
    }
    // The last case stored a count of 4 with no duration left, so ending the combo has reset the
    // count.
    EXPECT_EQ(r.play->CurrentComboCount(), 0);
}

TEST(Feedback, LineBreakSoundAndEffectTier)
{
    Rules r;
    struct Case {
        int combo;
        const char* clip;
        int tier;
    };
    // The clip number is the combo count plus one, held at 10 from combo 9 on. The effect tier
    // moves on its own steps: 4 is still tier 0 and 5 is tier 1, 19 is tier 3 and 20 is tier 4,
    // and 31 stays at 4.
    const std::vector<Case> table = {{0, "line-break-1", 0},   {4, "line-break-5", 0},   {5, "line-break-6", 1},
                                     {8, "line-break-9", 1},   {9, "line-break-10", 1},  {14, "line-break-10", 2},
                                     {19, "line-break-10", 3}, {20, "line-break-10", 4}, {31, "line-break-10", 4}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.combo);
        r.Audio().ClearRecords();
        r.played.clear();
        r.play->SetRuleState(0, c.combo, 3, true);
        r.play->PlayMatchFx(true);
        EXPECT_EQ(r.Audio().Heard, std::vector<std::string>{c.clip});
        EXPECT_EQ(r.played, std::vector<std::string>{GameEffectController::MatchEffectName(c.tier)});
    }
    r.Audio().ClearRecords();
    r.play->PlayMatchFx(false);
    EXPECT_TRUE(r.Audio().Heard.empty());
}

TEST(Feedback, ClassicBreakVoiceHapticShakeAndWait)
{
    struct Case {
        int lines;
        const char* voice;
    };
    // One line has no voice, and from seven lines on the clip stays the same. The strings must
    // match the clip names letter for letter.
    const std::vector<Case> table = {{1, nullptr},  {2, "good"},      {3, "great"},     {4, "prefect"},
                                     {5, "awsome"}, {6, "excellent"}, {7, "fantastic"}, {8, "fantastic"}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.lines);
        // A new fixture for each case, so that sounds, pulses and the shake of the case before
        // cannot leak into the counts.
        Rules r;
        std::vector<GamePlay::Line> rows;
        for (int row = 0; row < c.lines; ++row) {
            r.FillRow(row);
            // The row is read after it has been filled, because the line is a list of the cells
            // found at that moment.
            rows.push_back(r.play->GetAllFilledOrHighlightedRowBlocks(row));
        }
        // The routine runs up to its first wait inside StartCoroutine, so the pulse and the
        // emptied cells can be checked before any time has passed.
        Platform::RoutineHandle routine = r.play->StartCoroutine(r.play->BreakAllMatchedLinesAsync(rows, {}));
        EXPECT_EQ(r.Haptics().Pulses.size(), 1u);
        EXPECT_TRUE(r.At(0, 0)->BlockType == BlockType::Empty) << "the lines break at once";
        EXPECT_TRUE(routine.IsRunning());
        r.Run(0.12f);
        EXPECT_FALSE(routine.IsRunning()) << "ends 0.1 s after the break";
        EXPECT_TRUE(r.Audio().Heard.empty()) << "the voice comes a second later";
        // The voice outlives the routine that started it: the routine is over by 0.12 s, and the
        // clip is heard by 1.12 s.
        r.Run(1.0f);
        if (c.voice)
            EXPECT_EQ(r.Audio().Heard, std::vector<std::string>{c.voice});
        else
            EXPECT_TRUE(r.Audio().Heard.empty());
        // The shake moves the parent of the cells, so an offset left behind would shift the whole
        // board.
        EXPECT_EQ(r.board->CellParent()->AnchoredPosition(), Platform::Vector2{}) << "the shake came to rest";
    }
    Rules quiet;
    quiet.Haptics().SetEnabled(false);
    std::vector<GamePlay::Line> none;
    // A break without any lines has to run through as well. The pulse check at the end covers this
    // call and the one with a full row.
    quiet.play->StartCoroutine(quiet.play->BreakAllMatchedLinesAsync(none, none));
    quiet.FillRow(0);
    std::vector<GamePlay::Line> one{quiet.play->GetAllFilledOrHighlightedRowBlocks(0)};
    quiet.play->StartCoroutine(quiet.play->BreakAllMatchedLinesAsync(one, {}));
    EXPECT_TRUE(quiet.Haptics().Pulses.empty()) << "haptics switched off in the settings";
}

TEST(Score, TableAndExample)
{
    struct Case {
        int lines, line;
    };
    // From two lines on the score is 10 * n * (n - 1), so four lines give 10 * 4 * 3 = 120. A
    // single line gives 10, where that formula would give 0.
    for (const Case& c : {Case{1, 10}, Case{2, 20}, Case{3, 60}, Case{4, 120}, Case{5, 200}, Case{6, 300}})
        EXPECT_EQ(GamePlay::CalculatePlacementScore(0, c.lines, 0).LineScore, c.line) << c.lines;
    struct Combo {
        int combo, score;
    };
    // With one line cleared, a running combo adds 10 * (combo + 1), so combo 3 gives 40. Combo 0
    // adds nothing rather than 10.
    for (const Combo& c : {Combo{0, 0}, Combo{1, 20}, Combo{2, 30}, Combo{3, 40}, Combo{4, 50}, Combo{5, 60}})
        EXPECT_EQ(GamePlay::CalculatePlacementScore(0, 1, c.combo).ComboScore, c.score) << c.combo;
    // A four-cell shape completing a row and a column as the third clearing placement of a streak.
    Rules r;
    // The first of the three clears only arms the combo, so the count reaches 2. The total is 4
    // for the cells, 20 for the two lines and 30 for the combo: 54.
    r.play->UpdateComboCount(true);
    r.play->UpdateComboCount(true);
    r.play->UpdateComboCount(true);
    const auto score = GamePlay::CalculatePlacementScore(4, 2, r.play->CurrentComboCount());
    EXPECT_EQ(score.Total, 54);
    EXPECT_EQ(score.LineScore, 20);
    EXPECT_EQ(score.ComboScore, 30);
    EXPECT_EQ(GamePlay::CalculatePlacementScore(5, 0, 9).Total, 5) << "no lines: the cells only, whatever the combo";
}

TEST(GameOver, GreyOutAndBack)
{
    Rules r;
    // The greyscale blend is written to this material, so it is set before the effect starts.
    r.play->blockMaterial = std::make_shared<Platform::Material>("blocks");
    r.play->PlayGameOverEffect();
    EXPECT_FALSE(r.effects->IsComboEffectsActive());
    // The blend is a gradual one: strictly between 0 and 1 after 0.4 s, and complete by 0.9 s.
    r.Run(0.4f);
    const float mid = r.play->blockMaterial->GetFloat(Platform::Material::GreyscaleBlend);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    r.Run(0.5f);
    EXPECT_FLOAT_EQ(r.play->blockMaterial->GetFloat(Platform::Material::GreyscaleBlend), 1.0f);
    // The way back takes no time: the blend reads 0 without another frame being run.
    r.play->ClearAllBlocksMaterial();
    EXPECT_FLOAT_EQ(r.play->blockMaterial->GetFloat(Platform::Material::GreyscaleBlend), 0.0f);
}
