// Level files, board sizes, clearing and templates of the editor, through the
// script runner: what is written where, what is asked first, what is kept.
#include <fstream>

#include "EditorTestSupport.h"

using namespace EditorTest;

namespace {

// Opened as binary, so the comparisons below are made on the exact bytes. A path that cannot be
// opened gives an empty string and no error, which is why the first test asserts that the file
// exists before it reads the text.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parent folders are created first because an output stream does not create them. An existing
// file is truncated. The unnamed stream is destroyed at the end of its statement, so the text is
// flushed and the file closed before an editor step can read it.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Two success messages tell the outcomes apart: "레벨 데이터 저장 성공 !" is expected when the level was
// written, and the shorter "레벨 저장 성공 !" when the file already held the same level and was left
// alone.
TEST(EditorFiles, SavingANewLevelWritesItWithoutAQuestionAndAgainWritesNothing)
{
    Editor editor;
    auto steps = ValidLevel(3);
    steps.push_back(Brush("Normal", "Red"));
    steps.push_back(Paint(0, 0));
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    const fs::path file = editor.LevelFile("Debug", 1, 3);
    ASSERT_TRUE(fs::exists(file));
    // Run leaves one JSON object for each step of the latest run in lines, so back() is the answer
    // to the save itself. A step that leaves a question open carries a "question" entry.
    EXPECT_FALSE(editor.lines.back().contains("question"));
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 저장 성공 !");
    // Indented JSON of the level, which reads back equal.
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\n  \"SeasonNumber\": 1"), std::string::npos);
    const auto back = LevelData::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(LevelData::IsCompare(*back, editor.Level()));

    // Rewriting the same level would produce the same bytes, so comparing text could not show a
    // needless write. The unchanged modification time is what shows that the second save did not
    // touch the file.
    const auto stamp = fs::last_write_time(file);
    editor.Run(Steps({Press("buttonSaveAsset")}));
    EXPECT_EQ(editor.LastLog(), "레벨 저장 성공 !");
    EXPECT_EQ(fs::last_write_time(file), stamp);
    EXPECT_EQ(ReadText(file), text);
}

// One edited level goes through both answers: the question is cancelled first, then asked again
// and accepted. The file text taken after the first save is the reference for both halves.
TEST(EditorFiles, OverwritingAsksAndACancelKeepsTheFile)
{
    Editor editor;
    auto steps = ValidLevel(1);
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    const fs::path file = editor.LevelFile("Debug", 1, 1);
    const std::string saved = ReadText(file);

    // Painting a cell makes the level differ from its file. Without it the save would take the
    // path of an unchanged level and no question would open.
    editor.Run(Steps({Brush("Normal", "Red"), Paint(2, 2), R"({"do":"key","keys":"Ctrl+S"})"}));
    EXPECT_EQ(editor.lines.back()["question"], "기존의 저장된 데이터를 덮어씁니다. 계속 하시겠습니까?");
    editor.Run(R"([{"do":"cancel"}])");
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 저장 취소");
    // A cancelled save is logged as an error entry, so code that looks for errors in the log also
    // meets cancellations.
    EXPECT_TRUE(editor.UI().logLines.back().IsError);
    EXPECT_EQ(ReadText(file), saved);

    // Return accepts the open question, as a confirm step does. The block painted before the
    // cancel is still on the board, so this save has to change the file text.
    editor.Run(Steps({Press("buttonSaveAsset"), R"({"do":"key","keys":"Return"})"}));
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 저장 성공 !");
    EXPECT_NE(ReadText(file), saved);
    // No temporary file is left next to it.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
}

// The level is saved to Release first and then, after the key press, to Debug. The second save
// needs no confirm step, because the file in the other folder does not count as an existing save.
TEST(EditorFiles, TheReleaseFolderIsChosenByItsToggleAndByKeypadMinus)
{
    Editor editor;
    auto steps = ValidLevel(5);
    // Relies on ValidLevel putting the season field in its first step. If that order changes, this
    // assignment replaces some other step and the level is saved under the wrong season or fails
    // to apply.
    steps[0] = Type("inputFieldSeason", "2");
    steps.push_back(R"({"do":"toggle","name":"toggleReleasePath","on":true})");
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    // The path is spelled out here instead of taken from LevelFile, so the folder layout and the
    // Season2_Level5.json name pattern are checked independently of the helper.
    EXPECT_TRUE(fs::exists(editor.folder.path / "LevelData" / "Release" / "Season2_Level5.json"));
    EXPECT_FALSE(fs::exists(editor.LevelFile("Debug", 2, 5)));
    // The two path toggles exclude each other: switching Release on has to switch Debug off,
    // although the script touched only one of them.
    EXPECT_FALSE(editor.UI().toggleDebugPath.isOn);

    editor.Run(Steps({R"({"do":"key","keys":"KeypadMinus"})", Press("buttonSaveAsset")}));
    EXPECT_FALSE(editor.session->Manager().IsReleasePath);
    EXPECT_TRUE(editor.UI().toggleDebugPath.isOn);
    EXPECT_TRUE(fs::exists(editor.LevelFile("Debug", 2, 5)));
}

// A save first compares the level with what is on disk, and here that text does not parse. The
// expected result is a failure with the old bytes kept, not a question and not a silent
// replacement.
TEST(EditorFiles, ASavedFileThatNoLongerReadsBackIsNotOverwritten)
{
    Editor editor;
    WriteText(editor.LevelFile("Debug", 1, 1), "{ not json");
    auto steps = ValidLevel(1);
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    EXPECT_EQ(editor.LastLog(), "레벨 저장 실패 !");
    EXPECT_EQ(ReadText(editor.LevelFile("Debug", 1, 1)), "{ not json");
}

// Cells are numbered from 0, so after shrinking to 8 the last valid index is 7. A block at 7,7
// stays, while 9,0 and 0,8 go. Growing afterwards must not bring back what was dropped.
TEST(EditorFiles, ShrinkingKeepsOnlyWhatLiesInsideAndGrowingKeepsEverything)
{
    Editor editor;
    // The size list starts at 8, so index 2 gives a 10 by 10 board and 9,0 can be painted. A lemon
    // box painted at one cell covers four: 7,2 takes 7,2, 7,3, 8,2 and 8,3.
    editor.Run(Steps({R"({"do":"pick","list":"dropdownTileSize","index":2})", Brush("Normal", "Red"), Paint(0, 0),
                      Paint(9, 0), Paint(0, 8), Paint(7, 7), GearBrush("Bubble"), Paint(8, 8), Paint(1, 1),
                      GearBrush("BoxLemon"), Paint(7, 2), Paint(4, 4)}));
    // Board() prints N with the colour number for a normal block, G with the gear type and all its
    // cells, and * for a bubble. Blocks come first, then gears, then bubbles, each in the order
    // painted.
    EXPECT_EQ(editor.Board(), "N1@0,0 N1@9,0 N1@0,8 N1@7,7 G10@7,2;7,3;8,2;8,3 G10@4,4;4,5;5,4;5,5 *@8,8 *@1,1");
    // The pick is the last step of its run, so the question it opens is found in lines.back() and
    // waits for the answer in the next run.
    editor.Run(R"([{"do":"pick","list":"dropdownTileSize","index":0}])");
    EXPECT_EQ(editor.lines.back()["question"], "타일 사이즈 변경에 따라 일부 블럭 데이터가 삭제될 수 있습니다 !");
    editor.Run(R"([{"do":"confirm"}])");
    EXPECT_EQ(editor.Level().RowCount, 8);
    // The lemon box at 7,2 had two of its cells on row 8, so the whole box is removed and not cut
    // down to the two that would still fit. The box at 4,4 lies fully inside and keeps its four
    // cells.
    EXPECT_EQ(editor.Board(), "N1@0,0 N1@7,7 G10@4,4;4,5;5,4;5,5 *@1,1");
    EXPECT_EQ(editor.LastLog(), "타일 사이즈 변경 완료 !");
    // The drawn cells must match the new size as well as the records do: 8 times 8 is 64.
    EXPECT_EQ(editor.session->Board().spawnedCellBlocks.size(), 64u);
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));

    // Index 4 stands for 12 rows. The confirm is needed although growing loses nothing, because a
    // size change with blocks on the board asks in both directions.
    editor.Run(R"([{"do":"pick","list":"dropdownTileSize","index":4},{"do":"confirm"}])");
    EXPECT_EQ(editor.Level().RowCount, 12);
    EXPECT_EQ(editor.Board(), "N1@0,0 N1@7,7 G10@4,4;4,5;5,4;5,5 *@1,1");
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
}

// Covers the answers a size pick can get. The row count is 8 plus the list index, so index 1 gives
// 9 rows and index 3 gives 11.
TEST(EditorFiles, SizeChangeAnswersTable)
{
    struct Case {
        const char* name;
        std::string steps;
        int rows;
        const char* lastLog;
        // Value of the size list after the steps. It matters most on a cancel, where the list has
        // already moved to 3 and has to be set back to 0 to agree with the board.
        int listShows;
    };
    // In SameSize the second pick leaves the list on the value it already has and adds no message,
    // so the last log is still the one from the first pick. In the cancel case Escape gives the
    // answer, and the painted block is what makes the question appear.
    const std::vector<Case> cases{
        {"SameSize",
         R"([{"do":"pick","list":"dropdownTileSize","index":1},{"do":"pick","list":"dropdownTileSize","index":1}])", 9,
         "타일 사이즈 변경 완료 !", 1},
        {"EmptyBoardChangesWithoutAQuestion", R"([{"do":"pick","list":"dropdownTileSize","index":3}])", 11,
         "타일 사이즈 변경 완료 !", 3},
        {"CancelKeepsTheSize",
         Steps({Brush("Normal", "Red"), Paint(0, 0), R"({"do":"pick","list":"dropdownTileSize","index":3})",
                R"({"do":"key","keys":"Escape"})"}),
         8, "타일 사이즈 변경 취소", 0},
    };
    // Each case gets its own editor, because the expected values count on a start with an empty
    // board of 8 rows and the list at index 0.
    for (const Case& c : cases) {
        Editor editor;
        editor.Run(c.steps);
        EXPECT_EQ(editor.Level().RowCount, c.rows) << c.name;
        EXPECT_EQ(editor.LastLog(), c.lastLog) << c.name;
        EXPECT_EQ(editor.UI().dropdownTileSize.value, c.listShows) << c.name;
    }
    // Choosing the current size again logs it, with its trailing blank.
    Editor editor;
    // The event is invoked directly because a script pick of the value already shown does not get
    // this far, as SameSize demonstrates. Index 0 is the size a new editor starts with.
    editor.UI().dropdownTileSize.onValueChanged.Invoke(0);
    EXPECT_EQ(editor.LastLog(), "현재 타일 사이즈와 같습니다. ");
}

// Goes through the three outcomes in turn: an empty board is reported without a question, a cancel
// keeps everything, and a confirm removes everything.
TEST(EditorFiles, ClearingAsksAndEmptiesTheBoard)
{
    Editor editor;
    editor.Run(Steps({Press("buttonClearPlacedBlocks")}));
    EXPECT_EQ(editor.LastLog(), "배치된 블럭 데이터가 존재하지 않습니다.");
    // A block and a bubble are painted because they are stored in separate lists of the level, and
    // clearing has to empty both.
    editor.Run(Steps(
        {Brush("Normal", "Red"), Paint(0, 0), GearBrush("Bubble"), Paint(3, 3), Press("buttonClearPlacedBlocks")}));
    EXPECT_EQ(editor.lines.back()["question"], "배치된 모든 블럭의 데이터가 삭제됩니다. 계속 하시겠습니까?");
    editor.Run(R"([{"do":"cancel"}])");
    EXPECT_EQ(editor.Board(), "N1@0,0 *@3,3");
    editor.Run(Steps({Press("buttonClearPlacedBlocks"), R"({"do":"confirm"})"}));
    EXPECT_EQ(editor.Board(), "");
    // The records being empty is not enough: the drawn board is compared with them, so a block
    // left on screen would fail here.
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
}

// Follows a template from disk to the panels: the built-ins are written into the folder, one of
// them serves as the default set, and a file added by hand is filtered against the shape catalogue
// when read.
TEST(EditorFiles, TemplatesComeFromTheBuiltInsAndLoseShapesTheCatalogueLacks)
{
    Editor editor;
    const auto& templates = editor.session->Manager().ShapeSpawnDataDictionary;
    ASSERT_TRUE(templates.contains("adventure_8x8_1_hard.json"));
    EXPECT_TRUE(fs::exists(editor.folder.path / "ShapeSpawnData" / "adventure_8x8_1_hard.json"));
    EXPECT_EQ(editor.session->Manager().DefaultBlockSetDatas, templates.at("adventure_8x8_1_hard.json"));
    // A new editor puts the default set into the first level slot, which is why a level saved
    // without touching the sets still has shapes to spawn.
    EXPECT_EQ(editor.UI().levelBlockSetSlotList[0].ShapeDataList, editor.session->Manager().DefaultBlockSetDatas);
    EXPECT_EQ(editor.UI().spawnedBlockSetSlotList.size(), templates.size());

    // Shape 999 is not in the catalogue. The entries on both sides of it are valid, so the test
    // can see that one bad entry is dropped without losing the rest or changing their order.
    WriteText(editor.folder.path / "ShapeSpawnData" / "mine.json",
              R"([{"ShapeId":3,"Probability":2},{"ShapeId":999,"Probability":1},{"ShapeId":7,"Probability":5}])");
    // The folder is read when the editor opens, so the file written above becomes a template after
    // this call.
    editor.Open();
    // Looked up again through the manager instead of through the reference taken at the top, so
    // the check does not depend on that reference surviving the reopening.
    const auto& mine = editor.session->Manager().ShapeSpawnDataDictionary.at("mine.json");
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].ShapeId, 3);
    EXPECT_EQ(mine[1].ShapeId, 7);
}

// A good name and a duplicate are tried first, to show that creation works and what a clash logs.
// The bad names then have to leave both the dictionary and the disk as they were.
TEST(EditorFiles, TemplateNamesThatAreNotPlainFileNamesAreRefused)
{
    Editor editor;
    editor.Run(Steps({Press("buttonOpenCreateBlockSetPopup"), Type("inputFieldCreateBlockSetName", "easy"),
                      Press("buttonCreateBlockSet")}));
    EXPECT_TRUE(fs::exists(editor.folder.path / "ShapeSpawnData" / "easy.json"));
    EXPECT_FALSE(editor.UI().createBlockSetJsonRectTr.shown);
    // No name is typed this time. The field still holds "easy" from the first creation, so the
    // press runs into the existing key.
    editor.Run(Steps({Press("buttonOpenCreateBlockSetPopup"), Press("buttonCreateBlockSet")}));
    EXPECT_EQ(editor.LastLog(), "This key isAlready Exist ! Key: easy");
    // The names try a step to the parent folder, an absolute path, a subfolder, a leading dot and
    // no name at all. The size is taken again for each one, so a failure points to the name that
    // slipped through.
    for (const char* bad : {"../escape", "/tmp/x", "a/b", ".hidden", ""}) {
        const size_t before = editor.session->Manager().ShapeSpawnDataDictionary.size();
        editor.Run(Steps({Type("inputFieldCreateBlockSetName", bad), Press("buttonCreateBlockSet")}));
        EXPECT_EQ(editor.session->Manager().ShapeSpawnDataDictionary.size(), before) << bad;
    }
    // From the template folder "../escape" would land one level up, in the data folder itself.
    EXPECT_FALSE(fs::exists(editor.folder.path / "escape.json"));
    // Joining a folder with an absolute path discards the folder in std::filesystem, so "/tmp/x"
    // would be written exactly there.
    EXPECT_FALSE(fs::exists("/tmp/x.json"));
}

// The file content is kept as raw text, because a level written through LevelData could not
// express most of these cases, such as a number stored as a string.
struct BadFile {
    const char* name;
    const char* text;
};

// Loading must be all or nothing: whatever is wrong with the file, the edited level and the drawn
// board stay exactly as they were and the failure is logged as an error.
TEST(EditorFiles, ALevelFileTheEditorCannotShowLeavesTheEditedLevelAlone)
{
    // Apart from the texts that are not a JSON object, each case breaks one rule. 13 is above the
    // largest size of 12, row 8 is off a board whose rows run from 0 to 7, and the gear in
    // GearOverABlock takes the block's cell. A lemon box needs four cells, and the one here lacks
    // 2,2.
    const std::vector<BadFile> files{
        {"NotJson", "{ \"RowCount\": 8,"},
        {"NotAnObject", "[1, 2]"},
        {"WrongType", R"({"SeasonNumber": 1, "LevelNumber": 2, "RowCount": "8"})"},
        {"TooLarge", R"({"SeasonNumber": 1, "LevelNumber": 2, "RowCount": 13, "ColumnCount": 13})"},
        {"NotSquare", R"({"SeasonNumber": 1, "LevelNumber": 2, "RowCount": 8, "ColumnCount": 9})"},
        {"BlockOffTheBoard",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistBlockDataList": [{"RowId": 8, "ColumnId": 0, "BlockType": 1, "BlockColor": 1}]})"},
        {"TwoBlocksOnACell",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistBlockDataList": [{"RowId": 1, "ColumnId": 1, "BlockType": 1, "BlockColor": 1}, {"RowId": 1, "ColumnId": 1, "BlockType": 1, "BlockColor": 2}]})"},
        {"GearOverABlock",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistBlockDataList": [{"RowId": 1, "ColumnId": 1, "BlockType": 1, "BlockColor": 1}], "ExistGearDataList": [{"GearType": 11, "Positions": [{"x": 1, "y": 1}], "Count": 1}]})"},
        {"LemonOfThreeCells",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistGearDataList": [{"GearType": 10, "Positions": [{"x": 1, "y": 1}, {"x": 1, "y": 2}, {"x": 2, "y": 1}], "Count": 4}]})"},
        {"TwoBubblesOnACell",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistBubbleDataList": [{"Row": 1, "Column": 1}, {"Row": 1, "Column": 1}]})"},
        {"UnknownColour",
         R"({"SeasonNumber": 1, "LevelNumber": 2, "ExistBlockDataList": [{"RowId": 1, "ColumnId": 1, "BlockType": 2, "BlockColor": 5}]})"},
        {"Empty", ""},
    };
    for (const BadFile& bad : files) {
        Editor editor;
        WriteText(editor.LevelFile("Debug", 1, 2), bad.text);
        // The edited level is number 1 and is saved before the load. That leaves the bad file of
        // level 2 untouched, and it keeps the question about unsaved data from opening, so the
        // load goes straight to reading the file.
        auto steps = ValidLevel(1);
        steps.push_back(Brush("Normal", "Red"));
        steps.push_back(Paint(0, 0));
        steps.push_back(Press("buttonSaveAsset"));
        editor.Run(Steps(steps));
        // Has to be a copy: a reference would follow the editor's level and the comparison below
        // would hold whatever the load did.
        const LevelData before = editor.Level();
        editor.Run(
            Steps({Type("inputFieldLoadSeason", "1"), Type("inputFieldLoadLevel", "2"), Press("buttonLoadAsset")}));
        EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 실패") << bad.name;
        EXPECT_TRUE(editor.UI().logLines.back().IsError) << bad.name;
        EXPECT_EQ(editor.Level(), before) << bad.name;
        EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level())) << bad.name;
    }
}

// The question depends on whether the edited level matches its own saved file, not on the file
// being loaded. The same load is cancelled, confirmed and, once nothing is unsaved, repeated
// without a question.
TEST(EditorFiles, LoadingAsksFirstWhenTheEditedLevelIsNotSaved)
{
    Editor editor;
    // A saved level 2 with a lemon box to load.
    auto steps = ValidLevel(2);
    steps.push_back(GearBrush("BoxLemon"));
    steps.push_back(Paint(2, 2));
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    // A new level 3 never saved: loading 2 asks, cancel keeps it.
    editor.Run(Steps({Type("inputFieldLevel", "3"), Press("buttonClearPlacedBlocks"), R"({"do":"confirm"})",
                      Type("inputFieldLoadLevel", "2"), Press("buttonLoadAsset")}));
    EXPECT_EQ(editor.lines.back()["question"],
              "저장되지 않은 데이터가 존재합니다. 저장하지않고 레벨을 불러오시겠습니까?");
    editor.Run(R"([{"do":"cancel"}])");
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 취소");
    EXPECT_EQ(editor.Level().LevelNumber, 3);
    // The load fields keep their text after the cancel, so pressing the button again asks for the
    // same level 2.
    editor.Run(Steps({Press("buttonLoadAsset"), R"({"do":"confirm"})"}));
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 성공");
    EXPECT_EQ(editor.Board(), "G10@2,2;2,3;3,2;3,3");
    // Loading also moves the edit field from 3 to 2. If it kept the old number, the next save
    // would put the loaded level under level 3.
    EXPECT_EQ(editor.UI().inputFieldLevel.text, "2");
    EXPECT_TRUE(BoardShowsRecords(editor.session->Board(), editor.Level()));
    // The loaded level keeps its own first block set when shown.
    EXPECT_EQ(editor.UI().levelBlockSetSlotList[0].ShapeDataList,
              *editor.Level().FailedCountSpecifiedShapeSpawnData->front().ShapeList);
    // Saved and unchanged: the next load asks nothing.
    editor.Run(Steps({Type("inputFieldLoadLevel", "2"), Press("buttonLoadAsset")}));
    EXPECT_FALSE(editor.lines.back().contains("question"));
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 성공");
}

// Up and Down change the level in the load fields by one and load it at once, and Ctrl+Up changes
// the season. The fields move even when there is nothing to load, while the edited level stays.
TEST(EditorFiles, QuickLoadWalksLevelsWithTheArrowKeys)
{
    Editor editor;
    for (int level : {1, 2}) {
        auto steps = ValidLevel(level);
        steps.push_back(Brush("Normal", level == 1 ? "Red" : "Blue"));
        // The painted column equals the level number and the colours differ, so Board() alone
        // tells which level was loaded.
        steps.push_back(Paint(0, level));
        steps.push_back(Press("buttonSaveAsset"));
        // Clearing after the save keeps level 1's block out of level 2. After the last round it
        // also leaves the edited level 2 different from its file, which the first key press below
        // needs.
        steps.push_back(Press("buttonClearPlacedBlocks"));
        steps.push_back(R"({"do":"confirm"})");
        editor.Run(Steps(steps));
    }
    // The edited level 2 differs from its file now (cleared): asks, then loads.
    editor.Run(Steps({Type("inputFieldLoadLevel", "2"), R"({"do":"key","keys":"Down"})"}));
    EXPECT_TRUE(editor.lines.back().contains("question"));
    editor.Run(R"([{"do":"confirm"}])");
    EXPECT_EQ(editor.LastLog(), "빠른 데이터 불러오기 성공 !");
    // Down went from 2 to 1, so the red block at 0,1 is back.
    EXPECT_EQ(editor.Board(), "N1@0,1");
    EXPECT_EQ(editor.UI().inputFieldLoadLevel.text, "1");
    // Level 1 is unchanged: Up goes to 2 at once.
    editor.Run(R"([{"do":"key","keys":"Up"}])");
    EXPECT_FALSE(editor.lines.back().contains("question"));
    // Blue prints as N6, since the number is the colour's value and not its place in the brush
    // list.
    EXPECT_EQ(editor.Board(), "N6@0,2");
    // Nothing saved as level 3.
    editor.Run(R"([{"do":"key","keys":"Up"}])");
    EXPECT_EQ(editor.LastLog(), "불러올 시즌/레벨 파일이 존재하지 않습니다.");
    EXPECT_EQ(editor.UI().tmpLevelDataStatus.text, "저장된 시즌/레벨 데이터가 없습니다.");
    // The field now shows 3 although no such level exists, and the next line shows that level 2 is
    // still the one being edited. The load fields and the edited level may therefore disagree.
    EXPECT_EQ(editor.UI().inputFieldLoadLevel.text, "3");
    EXPECT_EQ(editor.Level().LevelNumber, 2);
    // Ctrl+Up: season 2 has nothing.
    editor.Run(R"([{"do":"key","keys":"Ctrl+Up"}])");
    EXPECT_EQ(editor.LastLog(), "불러올 시즌/레벨 파일이 존재하지 않습니다.");
    EXPECT_EQ(editor.UI().inputFieldLoadSeason.text, "2");
}

// Both keys would leave a visible trace if they got through: one would switch the save folder, the
// other would undo the painted block. The last check shows that neither of them closed the
// question either.
TEST(EditorFiles, ShortcutsAreOffWhileAQuestionIsOpen)
{
    Editor editor;
    editor.Run(Steps({Brush("Normal", "Red"), Paint(0, 0), Press("buttonClearPlacedBlocks"),
                      R"({"do":"key","keys":"KeypadMinus"})", R"({"do":"key","keys":"Ctrl+Z"})"}));
    EXPECT_FALSE(editor.session->Manager().IsReleasePath);
    EXPECT_EQ(editor.Board(), "N1@0,0");
    EXPECT_TRUE(WarnPanel::IsEnableWarnPanel);
}

// Covers the contract the save path builds on: a write replaces the old content completely, and
// failure comes back as false instead of an exception.
TEST(EditorFiles, WritesReplaceTheFileWhole)
{
    TempFolder folder;
    const fs::path file = folder.path / "level.json";
    ASSERT_TRUE(SystemIOUtility::WriteAllText(file, "first"));
    ASSERT_TRUE(SystemIOUtility::WriteAllText(file, "second, longer"));
    EXPECT_EQ(SystemIOUtility::ReadAllText(file), "second, longer");
    // A folder that does not exist: nothing is written and the call says so.
    EXPECT_FALSE(SystemIOUtility::WriteAllText(folder.path / "missing" / "x.json", "x"));
    // Reading a file that does not exist gives an empty string, so callers cannot tell it from an
    // empty file by the result alone.
    EXPECT_EQ(SystemIOUtility::ReadAllText(folder.path / "missing.json"), "");
    // The one entry is level.json. The failed write has therefore created neither its folder nor a
    // temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);
}

// The order of precedence is checked from the weakest source to the strongest: the home folder
// when the XDG path is unusable, the XDG path, the editor's own variable, then the override.
TEST(EditorFiles, TheDataFolderFollowsTheOptionThenTheEnvironment)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedDir = std::getenv("PLORRIX_EDITOR_DATA_DIR");
    // The values are copied before the first setenv, which may invalidate what getenv returned.
    // From then on the two pointers serve just to tell whether a variable was set.
    const std::string xdg = savedXdg ? savedXdg : "", dir = savedDir ? savedDir : "";
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    ::unsetenv("PLORRIX_EDITOR_DATA_DIR");
    EXPECT_EQ(EditorDataFolder(), fs::path("/data/xdg/plorrix-editor"));
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/home/x", 1);
    // The XDG base directory rules accept absolute paths only, so "relative" is ignored and the
    // default below the home folder applies.
    EXPECT_EQ(EditorDataFolder(), fs::path(::getenv("HOME")) / ".local/share/plorrix-editor");
    ::setenv("PLORRIX_EDITOR_DATA_DIR", "/data/env", 1);
    EXPECT_EQ(EditorDataFolder(), fs::path("/data/env"));
    SetEditorDataFolderOverride("/data/option");
    // The editor's variable is still set to /data/env here, so this shows that the override wins
    // over it.
    EXPECT_EQ(EditorDataFolder(), fs::path("/data/option"));
    SetEditorDataFolderOverride("");
    // The environment is shared by the whole process, so later tests would see these values. A
    // variable that was not set before is removed, since one that is set but empty is a different
    // state.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedDir)
        ::setenv("PLORRIX_EDITOR_DATA_DIR", dir.c_str(), 1);
    else
        ::unsetenv("PLORRIX_EDITOR_DATA_DIR");
}

} // namespace

namespace {
// Runs the level files in the source tree through the same check a load uses, without the panels,
// so a tightened rule that rejects existing levels shows up here together with its reason.
TEST(EditorFiles, EveryDesignerLevelOfTheShippedSeasonsOpensInTheEditor)
{
    const fs::path folder = fs::path(PLORRIX_SOURCE_DIR) / "tools" / "data" / "levels";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::string reason;
        const auto level = LevelFileCheck::Read(SystemIOUtility::ReadAllText(entry.path()), reason);
        // A plain expectation, so one run lists every file that is rejected instead of stopping at
        // the first.
        EXPECT_TRUE(level) << entry.path().filename() << ": " << reason;
        ++count;
    }
    // Without a lower bound the test would pass on a folder holding no level files, as the loop
    // would check nothing. Rejected files are counted too, so this measures how many were found.
    EXPECT_GE(count, 20);
}
} // namespace
