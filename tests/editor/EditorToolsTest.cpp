// Rectangle fill, flood fill, copy and paste, driven by script steps as a
// designer would: the records they leave, the cells showing them, and one
// undo step each.
#include "EditorTestSupport.h"

namespace {

using namespace EditorTest;

std::string Fill(int r0, int c0, int r1, int c1, const char* what = "fill")
{
    return std::string(R"({"do":")") + what + R"(","row0":)" + std::to_string(r0) + R"(,"column0":)" +
           std::to_string(c0) + R"(,"row1":)" + std::to_string(r1) + R"(,"column1":)" + std::to_string(c1) + "}";
}
std::string At(const char* what, int row, int column)
{
    return std::string(R"({"do":")") + what + R"(","row":)" + std::to_string(row) + R"(,"column":)" +
           std::to_string(column) + "}";
}
const std::string Undo = R"({"do":"key","keys":"Ctrl+Z"})";

TEST(EditorTools, FillsPaintTheirCellsAsOneUndoStep)
{
    struct Case {
        const char* name;
        std::vector<std::string> setup; // before the fill
        std::string fill;
        const char* after;
    };
    const std::vector<Case> cases{
        // Corners in either order; what was there is replaced.
        {"rectangle over a block",
         {Brush("Normal", "Red"), Paint(0, 1)},
         Fill(1, 2, 0, 0),
         "N1@0,0 N1@0,1 N1@0,2 N1@1,0 N1@1,1 N1@1,2"},
        {"rectangle past the edge", {Brush("Normal", "Red")}, Fill(6, 6, 9, 9), "N1@6,6 N1@6,7 N1@7,6 N1@7,7"},
        // The lemon box in steps of two; the odd row and column are left.
        {"lemon rectangle", {GearBrush("BoxLemon")}, Fill(0, 0, 2, 4), "G10@0,0;0,1;1,0;1,1 G10@0,2;0,3;1,2;1,3"},
        // A wall of red splits the board: the fill stays on its side.
        {"flood of empty cells",
         {Brush("Normal", "Red"), Fill(0, 2, 7, 2), Brush("Jewel", "Blue")},
         At("flood", 3, 0),
         "N1@0,2 N1@1,2 N1@2,2 N1@3,2 N1@4,2 N1@5,2 N1@6,2 N1@7,2 J6@0,0 J6@0,1 J6@1,0 J6@1,1 J6@2,0 J6@2,1 J6@3,0 "
         "J6@3,1 J6@4,0 J6@4,1 J6@5,0 J6@5,1 J6@6,0 J6@6,1 J6@7,0 J6@7,1"},
        // A flood over blocks takes the joined blocks of that colour only.
        {"flood of a colour",
         {Brush("Normal", "Red"), Paint(0, 0), Paint(0, 1), Paint(1, 1), Paint(3, 3), Brush("Normal", "Blue"),
          Paint(0, 2)},
         std::string(Brush("Normal", "Green")) + "," + At("flood", 1, 1),
         "N1@3,3 N6@0,2 N4@0,0 N4@0,1 N4@1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        editor.Run(Steps(c.setup));
        const std::string before = editor.Board();
        editor.Run(Steps({c.fill}));
        EXPECT_EQ(editor.Board(), c.after);
        EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
        editor.Run(Steps({Undo}));
        EXPECT_EQ(editor.Board(), before);
    }
}

TEST(EditorTools, IcePaintedOverByAFillIsCarriedAsUnderTheBrush)
{
    Editor editor;
    editor.Run(Steps({Brush("Normal", "Red"), Paint(2, 2), GearBrush("Ice2Layer"), Paint(2, 2), Brush("Normal", "Blue"),
                      Fill(2, 2, 2, 3)}));
    EXPECT_EQ(editor.Board(), "N6@2,2^2 N6@2,3");
}

TEST(EditorTools, WhatCannotBeDoneIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* refused;
    };
    for (const Case& c : std::vector<Case>{
             {"fill without a brush", {Fill(0, 0, 1, 1)}, "choose a brush in the palette first"},
             {"flood with the lemon box",
              {GearBrush("BoxLemon"), At("flood", 0, 0)},
              "a flood fill needs a one-cell brush"},
             {"paste before a copy", {At("paste", 0, 0)}, "nothing has been copied"},
             {"copy off the board", {Fill(0, 0, 8, 8, "copy")}, "the rectangle is not on the board"},
             {"flood off the board", {Brush("Normal", "Red"), At("flood", -1, 0)}, "the cell is not on the board"},
         }) {
        SCOPED_TRACE(c.name);
        Editor editor;
        auto& lines = editor.Run(Steps(c.steps));
        EXPECT_EQ(lines.back().value("refused", ""), c.refused);
        EXPECT_EQ(editor.Board(), "");
    }
}

TEST(EditorTools, PasteWritesTheCopiedCellsAtTheirNewPlaceInAnotherLevel)
{
    Editor editor;
    // Level 1: a red block with ice, a lemon box with a bubble, a bubble on an empty cell; saved.
    auto steps = ValidLevel(1);
    for (const std::string& s : {Brush("Normal", "Red"), Paint(0, 0), GearBrush("Ice1Layer"), Paint(0, 0),
                                 GearBrush("BoxLemon"), Paint(0, 1), GearBrush("Bubble"), Paint(1, 2), Paint(1, 0),
                                 Brush("Normal", "Yellow"), Paint(5, 5), Press("buttonSaveAsset")})
        steps.push_back(s);
    editor.Run(Steps(steps));
    ASSERT_EQ(editor.Board(), "N1@0,0^1 N3@5,5 G10@0,1;0,2;1,1;1,2 *@0,1 *@1,0");
    editor.Run(Steps({Fill(0, 0, 1, 2, "copy")}));

    // A new level of another size: the copy lands at (9, 8); its lemon box would
    // reach past the last row, so it stays out, and so does what falls off.
    editor.Run(Steps({Press("buttonClearPlacedBlocks"), R"({"do":"confirm"})", Type("inputFieldLevel", "2"),
                      R"({"do":"pick","list":"dropdownTileSize","index":2})", R"({"do":"wait","seconds":2})",
                      Brush("Normal", "Green"), Paint(9, 9), Paint(8, 8)}));
    ASSERT_EQ(editor.Level().RowCount, 10);
    editor.Run(Steps({At("paste", 9, 8)}));
    // The green block at (9, 9) is under the paste and goes; (8, 8) stays.
    EXPECT_EQ(editor.Board(), "N4@8,8 N1@9,8^1 *@9,9");
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
    // Pasted where it fits: everything, once, and over what was there.
    editor.Run(Steps({At("paste", 7, 7)}));
    EXPECT_EQ(editor.Board(), "N1@9,8^1 N1@7,7^1 G10@7,8;7,9;8,8;8,9 *@9,9 *@7,8 *@8,7");
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
    editor.Run(Steps({Undo}));
    EXPECT_EQ(editor.Board(), "N4@8,8 N1@9,8^1 *@9,9");
}

} // namespace
