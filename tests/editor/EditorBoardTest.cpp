// The editor board as a designer paints and erases it, through the script
// runner: what each brush does to the level's records, per cell and in order.
#include "EditorTestSupport.h"

using namespace EditorTest;

namespace {

// One row of the painting table: runner steps, and the level they must leave behind. The name also
// becomes part of the test's name, so it may hold only letters, digits and underscores and must
// not occur twice.
struct PaintCase {
    const char* name;
    std::vector<std::string> steps;
    // The whole level is compared as one text, so a stray record or a changed order fails as well
    // as a wrong cell. An empty text means no records at all.
    std::string records; // Describe() of the level afterwards
};

// GoogleTest finds this function by argument lookup and prints the case name on a failure, in
// place of the raw bytes of the struct.
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class EditorPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(EditorPaint, RecordsAfterTheSteps)
{
    Editor editor;
    // Each case starts on a new editor, so brush, force setting and undo steps don't carry over.
    editor.Run(Steps(GetParam().steps));
    EXPECT_EQ(editor.Board(), GetParam().records);
    // The records alone could be right while the drawn cells are stale, so the two are compared as
    // well.
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
    // A paint that changes nothing is a normal outcome. It must not turn up in the runner's output
    // as a refused step, so this holds for the cases with no effect too.
    for (const auto& line : editor.lines) EXPECT_FALSE(line.contains("refused")) << line.dump();
}

// The lemon box painted at (2,2), in the notation used throughout: a letter for the kind and a
// number, then @ and row,column. N is a plain block (1 Red, 4 Green, 6 Blue), J a jewel and G a
// gear box. Cells of one record are joined by semicolons, so the four cells here are a single
// record. A trailing ^1 or ^2 is the ice on it, and * is a bubble, which has a record of its own.
const std::string Lemon22 = "G10@2,2;2,3;3,2;3,3";

// The cases fix these painting rules. A block or box goes only onto free cells unless force is on.
// Ice needs something to lie on, so on an empty cell it changes nothing, while a bubble may stand
// on an empty cell. The lemon box has its first cell under the pointer and reaches one row down
// and one column right, so from row 7 or column 7 it would leave the board, and force does not
// help there. Its four cells act as one: ice, bubble, replacement or erasing on one of them goes
// to the whole box.
std::vector<PaintCase> PaintCases()
{
    // Erasing takes one layer for each click, from the top: a Red block with ice and a bubble goes
    // from "N1@1,1^1 *@1,1" to "N1@1,1^1", then "N1@1,1", then nothing. With Control one click
    // takes all three. On the lemon, clicks on three different cells, (3,3), (2,3) and (3,2), take
    // bubble, ice and box in turn, because each click is led to the box's own record. A held
    // button acts once on each cell it enters, so waiting on a cell or moving to it again adds
    // nothing.
    return {PaintCase{"RedOnEmpty", {Brush("Normal", "Red"), Paint(0, 0)}, "N1@0,0"},
            PaintCase{"JewelOnEmpty", {Brush("Jewel", "Blue"), Paint(1, 1)}, "J6@1,1"},
            PaintCase{"BlockOverFilledWithoutForceDoesNothing",
                      {Brush("Normal", "Red"), Paint(0, 0), Brush("Normal", "Blue"), Paint(0, 0)},
                      "N1@0,0"},
            PaintCase{"BlockOverFilledWithForceReplaces",
                      {Brush("Normal", "Red"), Paint(0, 0), Forced(true), Brush("Normal", "Blue"), Paint(0, 0)},
                      "N6@0,0"},
            PaintCase{"ForcedBlockOnAnyLemonCellRemovesTheWholeBox",
                      {GearBrush("BoxLemon"), Paint(2, 2), Forced(true), Brush("Normal", "Green"), Paint(3, 3)},
                      "N4@3,3"},
            PaintCase{"RocketOverFilledWithoutForceDoesNothing",
                      {Brush("Normal", "Red"), Paint(4, 4), GearBrush("Rocket"), Paint(4, 4)},
                      "N1@4,4"},
            PaintCase{"HoldingAndMovingPaintsEachCellOnce",
                      {Brush("Normal", "Red"), R"({"do":"move","row":0,"column":0})",
                       R"({"do":"mouse","button":"left","action":"down"})", R"({"do":"move","row":0,"column":1})",
                       R"({"do":"move","row":0,"column":1})", R"({"do":"move","row":0,"column":2})",
                       R"({"do":"mouse","button":"left","action":"up"})"},
                      "N1@0,0 N1@0,1 N1@0,2"},
            PaintCase{"HoldingOnOneCellPaintsOnce",
                      {Brush("Normal", "Red"), R"({"do":"move","row":5,"column":5})",
                       R"({"do":"mouse","button":"left","action":"down"})", R"({"do":"wait","seconds":0.5})",
                       R"({"do":"mouse","button":"left","action":"up"})"},
                      "N1@5,5"},
            PaintCase{"ANewPressOnTheSameCellPaintsAgainInPlace",
                      {Brush("Normal", "Red"), Paint(5, 5), R"({"do":"mouse","button":"left","action":"click"})"},
                      "N1@5,5"},
            PaintCase{"PlainBrushKeepsTheIceUnderIt",
                      {Brush("Normal", "Red"), Paint(1, 1), GearBrush("Ice2Layer"), Paint(1, 1), Forced(true),
                       Brush("Normal", "Blue"), Paint(1, 1)},
                      "N6@1,1^2"},
            PaintCase{"PlainBrushKeepsTheBubbleUnderIt",
                      {GearBrush("Bubble"), Paint(1, 1), Brush("Normal", "Red"), Paint(1, 1)},
                      "N1@1,1 *@1,1"},
            PaintCase{"IceOnEmptyChangesNothing", {GearBrush("Ice1Layer"), Paint(3, 3)}, ""},
            PaintCase{"IceOnADollBoxSetsItsRecord",
                      {GearBrush("BoxBunny"), Paint(3, 3), GearBrush("Ice1Layer"), Paint(3, 3)},
                      "G4@3,3^1"},
            PaintCase{"IceOnTheLemonSetsItsOneRecord",
                      {GearBrush("BoxLemon"), Paint(2, 2), GearBrush("Ice2Layer"), Paint(3, 2)},
                      "G10@2,2;2,3;3,2;3,3^2"},
            PaintCase{"BubbleOnEmptyAddsARecord", {GearBrush("Bubble"), Paint(6, 1)}, "*@6,1"},
            PaintCase{"BubbleOnAnyLemonCellIsRecordedAtItsFirstCell",
                      {GearBrush("BoxLemon"), Paint(2, 2), GearBrush("Bubble"), Paint(3, 3)},
                      "G10@2,2;2,3;3,2;3,3 *@2,2"},
            PaintCase{"ASecondBubbleOnTheSameCellAddsNothing",
                      {GearBrush("Bubble"), Paint(6, 1), R"({"do":"move","row":6,"column":2})", Paint(6, 1)},
                      "*@6,1"},
            PaintCase{"LemonPastTheLastRowOrColumnPlacesNothing",
                      {GearBrush("BoxLemon"), Paint(7, 7), Paint(7, 3), Paint(3, 7)},
                      ""},
            PaintCase{"ForcedLemonPastTheEdgePlacesNothing",
                      {Forced(true), GearBrush("BoxLemon"), Paint(7, 3), Paint(3, 7)},
                      ""},
            PaintCase{"LemonBrushOverFilledCellsPlacesNothing",
                      {Brush("Normal", "Red"), Paint(3, 3), GearBrush("BoxLemon"), Paint(2, 2)},
                      "N1@3,3"},
            PaintCase{"ForcedLemonReplacesTheBlocksUnderIt",
                      {Brush("Normal", "Red"), Paint(3, 3), Forced(true), GearBrush("BoxLemon"), Paint(2, 2)},
                      "G10@2,2;2,3;3,2;3,3"},
            PaintCase{"EraseTakesBubbleThenIceThenBlock",
                      {Brush("Normal", "Red"), Paint(1, 1), GearBrush("Ice1Layer"), Paint(1, 1), GearBrush("Bubble"),
                       Paint(1, 1), Erase(1, 1)},
                      "N1@1,1^1"},
            PaintCase{"EraseTwiceLeavesTheBlock",
                      {Brush("Normal", "Red"), Paint(1, 1), GearBrush("Ice1Layer"), Paint(1, 1), GearBrush("Bubble"),
                       Paint(1, 1), Erase(1, 1), Erase(1, 1)},
                      "N1@1,1"},
            PaintCase{"EraseThriceEmptiesTheCell",
                      {Brush("Normal", "Red"), Paint(1, 1), GearBrush("Ice1Layer"), Paint(1, 1), GearBrush("Bubble"),
                       Paint(1, 1), Erase(1, 1), Erase(1, 1), Erase(1, 1)},
                      ""},
            PaintCase{"EraseWithControlTakesAllAtOnce",
                      {Brush("Normal", "Red"), Paint(1, 1), GearBrush("Ice1Layer"), Paint(1, 1), GearBrush("Bubble"),
                       Paint(1, 1), Erase(1, 1, true)},
                      ""},
            PaintCase{"EraseOnALemonCellActsOnTheBoxOwner",
                      {GearBrush("BoxLemon"), Paint(2, 2), GearBrush("Bubble"), Paint(2, 2), GearBrush("Ice1Layer"),
                       Paint(2, 2), Erase(3, 3)},
                      Lemon22 + "^1"},
            PaintCase{"ErasingTheLemonRemovesTheWholeBoxOnceBubbleAndIceAreGone",
                      {GearBrush("BoxLemon"), Paint(2, 2), GearBrush("Bubble"), Paint(2, 2), GearBrush("Ice1Layer"),
                       Paint(2, 2), Erase(3, 3), Erase(2, 3), Erase(3, 2)},
                      ""},
            PaintCase{"HoldingTheRightButtonAcrossCellsErasesEach",
                      {Brush("Normal", "Red"), Paint(0, 0), Paint(0, 1), Paint(0, 2),
                       R"({"do":"move","row":0,"column":0})", R"({"do":"mouse","button":"right","action":"down"})",
                       R"({"do":"move","row":0,"column":1})", R"({"do":"mouse","button":"right","action":"up"})"},
                      "N1@0,2"}};
}

// GoogleTest lists these as Cases/EditorPaint, apart from the plain EditorPaint tests below, so a
// filter for one group has to allow for the prefix.
INSTANTIATE_TEST_SUITE_P(Cases, EditorPaint, ::testing::ValuesIn(PaintCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorPaint, AFourCellPlainBrushOverMixedIceLeavesTheStrongestOnEveryCell)
{
    // The palette makes four-cell brushes only for the lemon box; a plain
    // one shows how the carried ice is chosen.
    Editor editor;
    // Leaves (1,1) with two layers of ice and (1,2) with one. The lemon brush is chosen last, so
    // that it is the one in hand when the script ends.
    editor.Run(Steps({Brush("Normal", "Red"), Paint(1, 1), Paint(1, 2), GearBrush("Ice2Layer"), Paint(1, 1),
                      GearBrush("Ice1Layer"), Paint(1, 2), GearBrush("BoxLemon")}));
    Shape* brush = editor.session->Player().currentSelectedShapeInfo;
    ASSERT_NE(brush, nullptr);
    // Changes the brush in hand into four plain Green cells that keep the lemon's two by two
    // layout. The next script must not choose a brush, or this change would be lost.
    brush->SetAllShapeBlockToNormal(BlockColor::Green);
    editor.Run(Steps({Forced(true), Paint(1, 1)}));
    // The brush covers ice of 2, 1, 0 and 0 layers, and the strongest, 2, goes to all four cells,
    // even to the two that had none. Plain cells get a record each, unlike the single record of a
    // lemon.
    EXPECT_EQ(editor.Board(), "N4@1,1^2 N4@1,2^2 N4@2,1^2 N4@2,2^2");
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
}

// Hovering alone fills one of three lists, by the kind of brush: free cells for blocks and boxes,
// cells that can take ice, and cells that can take a bubble. Nothing is painted by it.
TEST(EditorPaint, HoveringFillsTheHighlightListsOfTheBrush)
{
    struct Case {
        const char* name;
        std::vector<std::string> setup; // ends with the brush
        int row, column;
        size_t placeable, layer, bubble;
        bool result;
    };
    // A box that fails on one cell leaves no cells at all: from (3,3) the lemon meets the filled
    // (4,4) and the count is 0, not 3. Ice on an empty cell is the odd one: the result is true
    // while all three lists stay empty, so the flag alone does not say that a click will change
    // something.
    const std::vector<Case> cases{
        {"BlockOnEmpty", {Brush("Normal", "Red")}, 3, 3, 1, 0, 0, true},
        {"BlockOnFilled",
         {Brush("Normal", "Red"), Paint(3, 3), R"({"do":"move","row":0,"column":0})"},
         3,
         3,
         0,
         0,
         0,
         false},
        {"LemonOnEmpty", {GearBrush("BoxLemon")}, 3, 3, 4, 0, 0, true},
        {"LemonOverOneFilledCell", {Brush("Normal", "Red"), Paint(4, 4), GearBrush("BoxLemon")}, 3, 3, 0, 0, 0, false},
        {"LemonOffTheEdge", {GearBrush("BoxLemon")}, 7, 3, 0, 0, 0, false},
        {"IceOnFilled", {Brush("Normal", "Red"), Paint(3, 3), GearBrush("Ice1Layer")}, 3, 3, 0, 1, 0, true},
        {"IceOnEmpty", {GearBrush("Ice1Layer")}, 3, 3, 0, 0, 0, true},
        {"BubbleOnEmpty", {GearBrush("Bubble")}, 3, 3, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        Editor editor;
        auto steps = c.setup;
        // The hover is added as a last move, after the brush is chosen. BlockOnFilled first moves
        // away to (0,0), so that coming back to (3,3) enters the cell anew.
        steps.push_back(R"({"do":"move","row":)" + std::to_string(c.row) + R"(,"column":)" + std::to_string(c.column) +
                        "}");
        editor.Run(Steps(steps));
        // A reference to the live board, so the checks after the second script see its new state.
        LevelEditBoard& board = editor.session->Board();
        EXPECT_EQ(board.placeableCellBlockList.size(), c.placeable) << c.name;
        EXPECT_EQ(board.layerPlaceableBlockList.size(), c.layer) << c.name;
        EXPECT_EQ(board.bubblePlaceableBlockList.size(), c.bubble) << c.name;
        EXPECT_EQ(board.isPlaceableCurrentShapeInfo, c.result) << c.name;
        for (Block* cell : board.placeableCellBlockList) EXPECT_TRUE(cell->IsHighlighted) << c.name;
        // Off the board the highlights go.
        editor.Run(R"([{"do":"move","off":true}])");
        EXPECT_TRUE(board.placeableCellBlockList.empty() && board.layerPlaceableBlockList.empty() &&
                    board.bubblePlaceableBlockList.empty())
            << c.name;
        // Looks at each cell on the board and not just at the lists, which are empty by now and
        // could hide a highlight that stayed on.
        for (Block* cell : board.spawnedCellBlocks) EXPECT_FALSE(cell->IsHighlighted) << c.name;
    }
}

// Plain blocks and gear boxes are kept in separate lists, and one paint of the lemon adds one gear
// record for its four cells.
TEST(EditorPaint, ThePaintedRecordCarriesTheBrushShapeId)
{
    Editor editor;
    editor.Run(Steps({Brush("Normal", "Red"), Paint(0, 0), GearBrush("BoxLemon"), Paint(4, 4)}));
    // Asserted and not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(editor.Level().ExistBlockDataList->size(), 1u);
    const ExistBlockData& block = editor.Level().ExistBlockDataList->front();
    EXPECT_EQ(block.BlockType, BlockType::Normal);
    EXPECT_EQ(block.BlockColor, BlockColor::Red);
    EXPECT_EQ(block.BlockId, 0);
    EXPECT_EQ(block.LayerType, LayerType::None);
    ASSERT_EQ(editor.Level().ExistGearDataList->size(), 1u);
    EXPECT_EQ(editor.Level().ExistGearDataList->front().BlockId, 7);
    // Count is the number of cells the record covers, four for the lemon.
    EXPECT_EQ(editor.Level().ExistGearDataList->front().Count, 4);
}

TEST(EditorPaint, UndoAndRedoWalkThePaintAndEraseSteps)
{
    Editor editor;
    // Three undoable steps: two paints and one erase. Choosing the brush is not one of them;
    // otherwise the extra undo further down would take it back, and the redo after that would
    // bring back the brush and no block.
    editor.Run(Steps({Brush("Normal", "Red"), Paint(0, 0), Paint(0, 1), Erase(0, 0)}));
    EXPECT_EQ(editor.Board(), "N1@0,1");
    struct Case {
        const char* keys;
        const char* records;
    };
    // The keys run on from each other, so the order matters. Undo brings back the erased block,
    // then takes away (0,1), and redo restores it. Three more undos follow: the second empties the
    // board, and the third finds nothing left and changes nothing. Ctrl+Shift+Z redoes just like
    // Ctrl+Y and brings back the first paint.
    for (const Case& c :
         {Case{"Ctrl+Z", "N1@0,0 N1@0,1"}, Case{"Ctrl+Z", "N1@0,0"}, Case{"Ctrl+Y", "N1@0,0 N1@0,1"},
          Case{"Ctrl+Z", "N1@0,0"}, Case{"Ctrl+Z", ""}, Case{"Ctrl+Z", ""}, Case{"Ctrl+Shift+Z", "N1@0,0"}}) {
        editor.Run(std::string(R"([{"do":"key","keys":")") + c.keys + R"("}])");
        EXPECT_EQ(editor.Board(), c.records) << c.keys;
        EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
    }
    // A new paint drops what could be redone.
    editor.Run(Steps({Paint(7, 7), R"({"do":"key","keys":"Ctrl+Y"})"}));
    // The paint of (0,1) and the erase could still have been redone at this point. Painting (7,7)
    // discards both, so Ctrl+Y adds nothing.
    EXPECT_EQ(editor.Board(), "N1@0,0 N1@7,7");
}

// The size tables know only certain square boards. Other sizes throw instead of falling back to a
// near value, and the exception type depends on the function asked.
TEST(EditorPaint, ABoardSizeOutsideTheTableIsRefused)
{
    EXPECT_EQ(LevelEditBoard::GetBlockSize(8, 8), 68);
    EXPECT_EQ(LevelEditBoard::GetBlockSize(12, 12), 44);
    EXPECT_THROW(LevelEditBoard::GetBlockSize(13, 13), LevelEditError);
    // Both numbers must agree: 8 is a known size, but 8 by 9 is refused.
    EXPECT_THROW(LevelEditBoard::GetBlockSize(8, 9), LevelEditError);
    // The cast makes an enum value outside the table, which the compiler can't catch, so the
    // function has to.
    EXPECT_THROW(LevelEditorDefines::GetTileSizeFromEnum(static_cast<LevelEditorDefines::TileSize>(5)),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(LevelEditorDefines::GetTileSizeEnumFromInt(9, 10), NotImplementedException);
    EXPECT_FLOAT_EQ(LevelEditorDefines::GetBrushScale(10), 1.1f);
    EXPECT_THROW(LevelEditorDefines::GetBrushScale(7), std::runtime_error);
}

} // namespace
