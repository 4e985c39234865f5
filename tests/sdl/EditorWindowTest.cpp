// The editor window driven the way a designer drives it: SDL events (mouse,
// keys, typed text) into the view the window uses, drawn offscreen, checked
// on the edited level, the files and the colours of known pixels.
#include <SDL.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <utility>

#include "../editor/EditorTestSupport.h"
#include "EditorWindow/EditorPanels.h"
#include "EditorWindow/EditorWindow.h"
#include "EditorWindow/TestPlayStage.h"
#include "LevelEditor/EditorAutosave.h"
#include "Platform/DataFolder.h"
#include "Rules/Block.h"
#include "Rules/ClassicBot.h"
#include "Rules/Shape.h"
#include "Scenes/LevelScene.h"

namespace {

using namespace EditorTest;
using DrennGames::LevelEditor::Window::OffscreenEditor;
using DrennGames::LevelEditor::Window::PixelRect;
using DrennGames::LevelEditor::Window::TestPlayStage;

// Channel means from 0 to 255, kept as int so that differences between two colours can go
// negative.
struct Rgb {
    int r, g, b;
};

struct WindowFixture : ::testing::Test {
    Editor editor;
    std::unique_ptr<OffscreenEditor> window;

    void SetUp() override
    {
        window = std::make_unique<OffscreenEditor>(*editor.session, AssetsDir.string());
        ASSERT_TRUE(window->Ok()) << window->Error();
        window->Frames(2);
        Drawn();
    }
    void TearDown() override { window.reset(); }
    // PLORRIX_KEEP_RENDER=folder keeps the frames a test reads, for a look.
    void Keep(const std::string& name)
    {
        if (const char* folder = std::getenv("PLORRIX_KEEP_RENDER")) window->SavePng(std::string(folder) + "/" + name);
    }

    LevelEditUI& UI() { return editor.session->UI(); }
    LevelData& Level() { return editor.session->Manager().EditingLevelData(); }

    // Clicks the middle of a control as last drawn.
    void Click(const void* control)
    {
        const PixelRect* r = window->View().ControlRect(control);
        ASSERT_NE(r, nullptr) << "the control was not drawn";
        window->Click(r->x + r->w * 0.5f, r->y + r->h * 0.5f);
    }
    void TypeInto(InputField& field, const std::string& text)
    {
        Click(&field);
        window->PressKey(SDL_SCANCODE_A, true); // select what is there
        window->PressKey(SDL_SCANCODE_BACKSPACE);
        window->TypeText(text);
        window->PressKey(SDL_SCANCODE_TAB); // leave the field
    }
    void ScoreMission()
    {
        if (!UI().toggleScoreAchieved.isOn) Click(&UI().toggleScoreAchieved);
    }
    void Pick(Dropdown& list, int index)
    {
        Click(&list);
        window->Frames(1);
        Click(&list.options[static_cast<size_t>(index)]);
    }
    void ChoosePalette(int panel, BlockType type, BlockColor color, GearType gear = GearType::None)
    {
        Button* opener[3] = {&UI().buttonBlockSelection, &UI().buttonGearSelection, &UI().buttonCoatingSelection};
        Click(opener[panel]);
        // An entry whose picture is not made yet is laid out as a text button
        // of another size, and the entries after it sit elsewhere until it comes.
        Drawn();
        for (auto& entry : UI().palettes[static_cast<size_t>(panel)])
            if (entry.BlockTypeEnum == type && entry.BlockColorEnum == color && entry.GearTypeEnum == gear) {
                Click(&entry.button);
                ASSERT_NE(editor.session->Player().currentSelectedShapeInfo, nullptr)
                    << "the palette entry did not take the click";
                return;
            }
        FAIL() << "no such palette entry";
    }
    void PaintAt(int row, int column, bool left = true)
    {
        const auto p = window->View().CellPixel(row, column);
        window->MouseMove(p.x, p.y);
        window->Frames(1);
        window->MouseButton(p.x, p.y, left, true);
        window->Frames(3); // a hand's click lasts a few frames (erasing starts after the press frame)
        window->MouseButton(p.x, p.y, left, false);
        window->Frames(1);
    }
    void MoveOff()
    {
        window->MouseMove(5, 5);
        window->Frames(2);
        Drawn();
    }
    // Before reading colours: frames until every picture is drawn from its own
    // raster, as slow as the machine may be while other tests run.
    void Drawn() { ASSERT_TRUE(window->FramesUntilDrawn()) << "the pictures never all came"; }
    // Mean colour of a small square around a pixel.
    Rgb At(float x, float y, int half = 4)
    {
        long r = 0, g = 0, b = 0, n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const unsigned p = window->ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                r += (p >> 16) & 0xff;
                g += (p >> 8) & 0xff;
                b += p & 0xff;
                ++n;
            }
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    Rgb Cell(int row, int column)
    {
        const auto p = window->View().CellPixel(row, column);
        // A little off the centre: the block pictures carry a mark in the middle.
        return At(p.x - window->View().BoardRect().w / 40.0f, p.y + window->View().BoardRect().w / 40.0f);
    }
    // Pixels in the log band that are plainly red / plainly green.
    std::pair<int, int> LogColours()
    {
        const int h = static_cast<int>(DrennGames::LevelEditor::Window::EditorPanels::LogHeight);
        int red = 0, green = 0;
        for (int y = 1080 - h + 4; y < 1080 - 4; y += 2)
            for (int x = 300; x < 1620; x += 2) {
                const unsigned p = window->ReadPixel(x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                if (r > 180 && g < 80 && b < 80) ++red;
                if (g > 180 && r < 80 && b < 80) ++green;
            }
        return {red, green};
    }
};

// Red has to lead both other channels by more than 60: (200, 120, 90) passes with leads of 80 and
// 110.
bool Reddish(Rgb c) { return c.r > c.b + 60 && c.r > c.g + 60; }
// Green is ignored and the margin is small, so empty cells and blue blocks both pass. It tells
// them from red, not from each other.
bool Bluish(Rgb c) { return c.b > c.r + 30; }

TEST_F(WindowFixture, OpensWithTheBoardOfEmptyCellsAndAGreenLogLine)
{
    EXPECT_EQ(Level().RowCount, 8);
    // Two opposite corners and a middle cell stand for the whole board.
    for (auto [row, column] : {std::pair{0, 0}, {7, 7}, {3, 4}})
        EXPECT_TRUE(Bluish(Cell(row, column))) << row << "," << column;
    const auto [red, green] = LogColours();
    EXPECT_GT(green, 50); // "플로릭스 초기화 성공 !"
    EXPECT_EQ(red, 0);
    EXPECT_FALSE(window->View().FontPath().empty()) << "no Hangul font found";
}

// One palette entry to paint with, and the text Describe should give for the level after it is
// painted at row 2, column 3.
struct PaintCase {
    const char* name;
    int panel;
    BlockType type;
    BlockColor color;
    GearType gear;
    const char* records;
};

class PaintThroughWindow : public WindowFixture, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintThroughWindow, PaletteClickThenBoardClickWritesTheRecordAndShowsIt)
{
    const PaintCase& c = GetParam();
    // Taken while the cell is still empty; both later samples are measured against it.
    const Rgb before = Cell(2, 3);
    ChoosePalette(c.panel, c.type, c.color, c.gear);
    PaintAt(2, 3);
    EXPECT_EQ(Describe(Level()), c.records);
    MoveOff();
    const Rgb after = Cell(2, 3);
    // The three channel differences are summed. Over 60 counts as a visible block and under 30 as
    // empty again, and the space between keeps small drawing differences from deciding. For
    // example (40, 60, 120) to (200, 50, 50) is 160 + 10 + 70 = 240.
    EXPECT_TRUE(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b) > 60)
        << "the cell still looks empty";
    // The right button erases it again, and the cell shows empty.
    PaintAt(2, 3, false);
    // A level without blocks is described by an empty string.
    EXPECT_EQ(Describe(Level()), "");
    MoveOff();
    const Rgb erased = Cell(2, 3);
    EXPECT_LT(std::abs(erased.r - before.r) + std::abs(erased.g - before.g) + std::abs(erased.b - before.b), 30);
}

// The last argument names each case after its name field, which therefore has to be unique and
// made of letters, digits or underscores, as test names must be.
INSTANTIATE_TEST_SUITE_P(
    Palette, PaintThroughWindow,
    ::testing::Values(PaintCase{"NormalRed", 0, BlockType::Normal, BlockColor::Red, GearType::None, "N1@2,3"},
                      PaintCase{"JewelBlue", 0, BlockType::Jewel, BlockColor::Blue, GearType::None, "J6@2,3"},
                      PaintCase{"Bubble", 2, BlockType::Gear, BlockColor::None, GearType::Bubble, "*@2,3"},
                      PaintCase{"BoxBunny", 1, BlockType::Gear, BlockColor::None, GearType::BoxBunny, "G4@2,3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFixture, AQuickStrokeFromThePanelsPaintsEveryCellItCrossesBetweenTwoFrames)
{
    // The last frame saw the mouse over the palette; before the next one the
    // hand comes onto the board, presses, sweeps along row 4 and lets go.
    struct Case {
        const char* name;
        bool frameMidStroke; // one frame while the button is still down
    };
    for (const Case c : {Case{"all between two frames", false}, Case{"a frame in the middle", true}}) {
        SCOPED_TRACE(c.name);
        // Empties the board, or the second case would pass on what the first one painted.
        Click(&UI().buttonClearPlacedBlocks);
        ChoosePalette(0, BlockType::Normal, BlockColor::Red);
        window->Frames(1);
        const auto first = window->View().CellPixel(4, 0);
        // No frame runs between these events, so the view has to work out the stroke from the
        // events themselves and not from where the mouse is at the next frame.
        window->MouseMove(first.x, first.y);
        window->MouseButton(first.x, first.y, true, true);
        for (int column = 1; column < 6; ++column) {
            const auto p = window->View().CellPixel(4, column);
            window->MouseMove(p.x, p.y);
            // Splits the stroke: columns 0 to 3 arrive before this frame, 4 to 6 after it.
            if (c.frameMidStroke && column == 3) window->Frames(1);
        }
        const auto last = window->View().CellPixel(4, 6);
        // The loop stops at column 5 and no move goes to column 6, so that cell is painted only if
        // the position of the release counts too.
        window->MouseButton(last.x, last.y, true, false);
        window->Frames(1);
        EXPECT_EQ(Describe(Level()), "N1@4,0 N1@4,1 N1@4,2 N1@4,3 N1@4,4 N1@4,5 N1@4,6");
        MoveOff();
    }
}

TEST_F(WindowFixture, RedCellAndBrushHighlightFollowTheMouse)
{
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(1, 1);
    MoveOff();
    EXPECT_TRUE(Reddish(Cell(1, 1)));
    EXPECT_TRUE(Bluish(Cell(5, 5)));
    // The brush (a red block) sits under the mouse over an empty cell.
    const auto p = window->View().CellPixel(5, 5);
    window->MouseMove(p.x, p.y);
    window->Frames(2);
    Drawn();
    EXPECT_TRUE(Reddish(Cell(5, 5)));
    EXPECT_EQ(Describe(Level()), "N1@1,1"); // hovering paints nothing
}

TEST_F(WindowFixture, PaletteEntriesShowTheirBlockPictures)
{
    Click(&UI().buttonBlockSelection);
    window->Frames(2);
    Drawn();
    const auto entryColour = [this](BlockColor color) {
        for (auto& entry : UI().palettes[0])
            if (entry.BlockTypeEnum == BlockType::Normal && entry.BlockColorEnum == color) {
                const PixelRect* r = window->View().ControlRect(&entry.button);
                return r ? At(r->x + r->w * 0.3f, r->y + r->h * 0.3f, 2) : Rgb{0, 0, 0};
            }
        return Rgb{0, 0, 0};
    };
    // The picture, not a button with the entry's name on it.
    EXPECT_TRUE(Reddish(entryColour(BlockColor::Red)));
    EXPECT_TRUE(Bluish(entryColour(BlockColor::Blue)));
}

TEST_F(WindowFixture, SaveWithCtrlSAfterTypingTheLevelFields)
{
    TypeInto(UI().inputFieldSeason, "3");
    TypeInto(UI().inputFieldLevel, "4");
    EXPECT_EQ(Level().SeasonNumber, 3);
    EXPECT_EQ(Level().LevelNumber, 4);
    ScoreMission();
    TypeInto(UI().tmpInputAchieveScoreCount, "150");
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(0, 0);
    window->PressKey(SDL_SCANCODE_S, true);
    // Saving takes some frames to finish, so the file is looked for only after these.
    window->Frames(30);
    // The file name is built from the two numbers typed above.
    EXPECT_TRUE(fs::exists(editor.folder.path / "LevelData" / "Debug" / "Season3_Level4.json"));
    EXPECT_FALSE(window->View().HasUnsavedChanges());
    EXPECT_GT(LogColours().second, 50);
}

TEST_F(WindowFixture, SaveWithoutALevelNumberLogsRed)
{
    Click(&UI().buttonSaveAsset); // the level field reads "0"
    window->Frames(2);
    // The message says that an invalid season or level was entered.
    EXPECT_EQ(UI().tmpLogger.text, "유효하지 않은 시즌/레벨이 입력되었습니다.");
    EXPECT_GT(LogColours().first, 50);
}

TEST_F(WindowFixture, TypedTextInANumberFieldAndVeryLongPastesDoNotBreakTheEditor)
{
    TypeInto(UI().inputFieldSeason, "abc");
    EXPECT_EQ(UI().inputFieldSeason.text, "abc");
    // The field keeps the typed text while the level keeps its last valid number.
    EXPECT_EQ(Level().SeasonNumber, 1); // not a number: the level keeps its season
    // 5000 nines overflow every built-in integer type, so saving has to report an error rather
    // than take a number from them.
    TypeInto(UI().inputFieldLevel, std::string(5000, '9'));
    window->Frames(2);
    EXPECT_EQ(UI().inputFieldLevel.text.size(), 5000u);
    Click(&UI().buttonSaveAsset);
    EXPECT_TRUE(UI().lastLogIsError);
}

TEST_F(WindowFixture, SizeChangeFromTheListRebuildsTheBoard)
{
    // The third option is the 10 by 10 board, hence 100 cells below.
    Pick(UI().dropdownTileSize, 2);
    window->Frames(90); // the size change runs its routine, then unlocks
    EXPECT_EQ(Level().RowCount, 10);
    EXPECT_EQ(editor.session->Board().spawnedCellBlocks.size(), 100u);
    MoveOff();
    // This corner does not exist on the 8 by 8 board the editor opens with.
    EXPECT_TRUE(Bluish(Cell(9, 9)));
}

TEST_F(WindowFixture, LoadAsksAboutUnsavedDataEscapeCancelsReturnLoads)
{
    // A saved level 1-1 with a red block; then an unsaved change.
    TypeInto(UI().inputFieldLevel, "1");
    ScoreMission();
    TypeInto(UI().tmpInputAchieveScoreCount, "100");
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(0, 0);
    Click(&UI().buttonSaveAsset);
    window->Frames(30);
    ASSERT_TRUE(fs::exists(editor.folder.path / "LevelData" / "Debug" / "Season1_Level1.json"));
    // The second block makes the level differ from the file just saved, which is what brings up
    // the question.
    PaintAt(4, 4);
    TypeInto(UI().inputFieldLoadLevel, "1");

    Click(&UI().buttonLoadAsset);
    ASSERT_TRUE(WarnPanel::IsEnableWarnPanel);
    EXPECT_NE(UI().warnPanel.tmpDesc.text.find("저장되지 않은 데이터가 존재합니다"), std::string::npos);
    // Shortcuts wait while the question is open; Escape cancels.
    window->PressKey(SDL_SCANCODE_S, true);
    window->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(WarnPanel::IsEnableWarnPanel);
    EXPECT_EQ(UI().tmpLogger.text, "레벨 데이터 불러오기 취소");
    // Both blocks are still there, so cancelling loaded nothing.
    EXPECT_EQ(Describe(Level()), "N1@0,0 N1@4,4");

    Click(&UI().buttonLoadAsset);
    ASSERT_TRUE(WarnPanel::IsEnableWarnPanel);
    window->PressKey(SDL_SCANCODE_RETURN);
    window->Frames(5);
    // Only the first block comes back. It also shows that the Ctrl+S pressed during the question
    // was ignored: a save there would have put the block at 4,4 into the file.
    EXPECT_EQ(Describe(Level()), "N1@0,0");
    MoveOff();
    EXPECT_TRUE(Bluish(Cell(4, 4)));
}

TEST_F(WindowFixture, ClosingWithUnsavedChangesAsksFirst)
{
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(0, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The close request goes straight to the view as SDL would deliver it, and becomes a question
    // instead of an exit.
    window->View().HandleEvent(quit);
    window->Frames(1);
    EXPECT_FALSE(window->View().WantsQuit());
    ASSERT_TRUE(WarnPanel::IsEnableWarnPanel);
    Click(&UI().warnPanel.buttonCancel);
    EXPECT_FALSE(window->View().WantsQuit());
    // Cancelling leaves the editor usable, and the same request asks again.
    window->View().HandleEvent(quit);
    window->Frames(1);
    Click(&UI().warnPanel.buttonConfirm);
    EXPECT_TRUE(window->View().WantsQuit());
}

TEST_F(WindowFixture, TestPlayButtonLocksThePanelsAndComesBack)
{
    TypeInto(UI().inputFieldLevel, "2");
    ScoreMission();
    TypeInto(UI().tmpInputAchieveScoreCount, "100");
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(3, 3);
    Click(&UI().buttonPlay);
    EXPECT_TRUE(UI().IsLocked());
    window->Frames(1); // the game's first frame
    ASSERT_NE(window->View().TestPlay(), nullptr);
    window->Frames(30);
    window->PressKey(SDL_SCANCODE_ESCAPE);
    // The wait ends after 300 frames at the latest, so an editor that stays locked fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 300 && UI().IsLocked(); ++i) window->Frames(1);
    EXPECT_FALSE(UI().IsLocked());
    ASSERT_TRUE(editor.session->LastTestPlay().has_value());
    EXPECT_EQ(Describe(*editor.session->LastTestPlay()), "N1@3,3");
    EXPECT_EQ(Describe(Level()), "N1@3,3");
    // Test play hands the level over in memory, and no level file is saved for it.
    EXPECT_FALSE(fs::exists(editor.folder.path / "LevelData" / "Debug" / "Season1_Level2.json"));
}

TEST_F(WindowFixture, TheLoopDrawsOnInputAndWhileATestPlayRunsAndIdlesOtherwise)
{
    using DrennGames::LevelEditor::Window::IdleLoop;
    window->Frames(30); // the start's log line has popped in
    IdleLoop loop;
    bool input = false;
    int waited = -1;
    const auto events = [&](int waitMs) {
        waited = waitMs;
        return std::exchange(input, false);
    };
    // The frames that settle the start, then none: the loop sleeps in the queue.
    for (int i = 0; i < 10; ++i) loop.Step(window->View(), events);
    EXPECT_EQ(loop.FramesDrawn(), IdleLoop::SettleFrames);
    for (int i = 0; i < 50; ++i) loop.Step(window->View(), events);
    EXPECT_EQ(loop.FramesDrawn(), IdleLoop::SettleFrames);
    EXPECT_EQ(waited, IdleLoop::IdleWakeMs);
    EXPECT_EQ(window->View().NextFrameInMs(), -1);

    // An event: its frame and the ones that settle it.
    input = true;
    for (int i = 0; i < 10; ++i) loop.Step(window->View(), events);
    EXPECT_EQ(loop.FramesDrawn(), 2 * IdleLoop::SettleFrames);

    // A test play animates: every pass draws, without waiting.
    TypeInto(UI().inputFieldLevel, "2");
    ScoreMission();
    TypeInto(UI().tmpInputAchieveScoreCount, "100");
    Click(&UI().buttonPlay);
    window->Frames(1);
    ASSERT_NE(window->View().TestPlay(), nullptr);
    const long long before = loop.FramesDrawn();
    for (int i = 0; i < 20; ++i) loop.Step(window->View(), events);
    EXPECT_EQ(loop.FramesDrawn(), before + 20);
    EXPECT_EQ(waited, 0);
}

// Every file under a folder with its size and time, to see that nothing was written.
std::vector<std::string> FilesUnder(const fs::path& folder)
{
    // The calls that take an error code report through it instead of throwing, so a folder that
    // does not exist gives an empty list.
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path().string() + " " + std::to_string(it->file_size()) + " " +
                            std::to_string(it->last_write_time().time_since_epoch().count()));
    // Directory order is unspecified, and two lists can be compared with == only when both are
    // sorted.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(WindowFixture, CtrlWPlaysTheLevelInTheWindowAShapeIsDraggedAndEscapeBringsTheEditorBack)
{
    TempFolder gameData; // where the game would keep save data, reports and the like
    Platform::SetDataFolderOverride(gameData.path.string());
    TypeInto(UI().inputFieldLevel, "2");
    ScoreMission();
    TypeInto(UI().tmpInputAchieveScoreCount, "5000");
    TypeInto(UI().inputFieldFailedCount, "7");
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(3, 3);
    MoveOff();
    const std::string board = Describe(Level());
    const auto files = FilesUnder(editor.folder.path);

    window->PressKey(SDL_SCANCODE_W, true);
    TestPlayStage* play = window->View().TestPlay();
    ASSERT_NE(play, nullptr) << "Ctrl+W did not start a test play in the window";
    EXPECT_TRUE(UI().IsLocked());
    auto& game = play->Scene();
    ASSERT_TRUE(game.Controller && game.Player && game.Tray && game.Board);
    ASSERT_TRUE(game.Controller->CurrentLevelData());
    EXPECT_EQ(Describe(*game.Controller->CurrentLevelData()), board);
    EXPECT_EQ(game.Controller->CurrentFailedCount(), 7) << "the failed count field steers the tier";
    // The mission intro (about 3 s), then the tray comes in.
    window->Frames(200);
    for (int i = 0; i < 60 * 3 && (game.Player->IsLockedInput() || game.Tray->GetSpawnedShapes().empty()); ++i)
        window->Frames(1);
    ASSERT_FALSE(game.Player->IsLockedInput());

    // The red block painted in the editor is on the game's board, in red.
    Block* painted = nullptr;
    ASSERT_TRUE(game.Board->TryGetBlockByRowColumn(3, 3, painted));
    const auto red = play->WindowPixel(painted->GetNode()->Position());
    Keep("test-play.png");
    EXPECT_TRUE(Reddish(At(red.x - 4, red.y + 4, 2)));

    // A shape dragged from the tray with the mouse, as in the game's window.
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 3);
    const auto move = bot.ChooseMove(*game.Player, *game.Tray);
    ASSERT_TRUE(move);
    Shape* shape = game.Tray->GetShapeInSlot(move->Slot);
    Block* target = nullptr;
    ASSERT_TRUE(shape && game.Board->TryGetBlockByRowColumn(move->Row, move->Column, target));
    const auto from = play->WindowPixel(shape->ShapeBlockImages().front()->GetNode()->Position());
    window->MouseMove(from.x, from.y);
    window->MouseButton(from.x, from.y, true, true);
    window->Frames(2);
    ASSERT_EQ(game.Player->CurrentShape(), shape) << "the press did not pick the shape up";
    const auto to = play->WindowPixel(game.Player->PointerWorldForCell(*target));
    for (int step = 1; step <= 10; ++step) {
        window->MouseMove(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10);
        window->Frames(1);
    }
    window->Frames(20);
    window->MouseButton(to.x, to.y, true, false);
    window->Frames(30);
    EXPECT_EQ(game.Player->MovesCount(), 1) << "the drop did not place the shape";
    EXPECT_TRUE(target->IsFilled);
    // Editor shortcuts wait during the test: Ctrl+S saves nothing.
    window->PressKey(SDL_SCANCODE_S, true);

    window->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(window->View().TestPlay(), nullptr) << "Escape did not end the test";
    for (int i = 0; i < 300 && UI().IsLocked(); ++i) window->Frames(1);
    EXPECT_FALSE(UI().IsLocked());
    // The level keeps what the apply wrote into it and nothing of the test.
    ASSERT_TRUE(editor.session->LastTestPlay());
    EXPECT_TRUE(LevelData::IsCompare(Level(), *editor.session->LastTestPlay()));
    EXPECT_EQ(Describe(Level()), board);
    EXPECT_EQ(UI().inputFieldLevel.text, "2");
    EXPECT_EQ(UI().tmpInputAchieveScoreCount.text, "5000");
    EXPECT_NE(editor.session->Player().currentSelectedShapeInfo, nullptr) << "the brush is still in hand";
    EXPECT_EQ(FilesUnder(editor.folder.path), files) << "the test play wrote a file";
    EXPECT_TRUE(FilesUnder(gameData.path).empty()) << "the game wrote into its data folder";
    Platform::SetDataFolderOverride("");

    // The editor paints again, through the same pools as before the test.
    ChoosePalette(0, BlockType::Normal, BlockColor::Blue);
    PaintAt(5, 5);
    MoveOff();
    EXPECT_NE(Describe(Level()).find("@5,5"), std::string::npos);
    EXPECT_TRUE(Bluish(Cell(5, 5)));

    // A second test play starts from the level as it is now, and comes back too.
    window->PressKey(SDL_SCANCODE_W, true);
    ASSERT_NE(window->View().TestPlay(), nullptr);
    ASSERT_TRUE(window->View().TestPlay()->Scene().Controller->CurrentLevelData());
    EXPECT_EQ(Describe(*window->View().TestPlay()->Scene().Controller->CurrentLevelData()), Describe(Level()));
    window->Frames(10);
    window->PressKey(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 300 && UI().IsLocked(); ++i) window->Frames(1);
    EXPECT_FALSE(UI().IsLocked());
}

TEST_F(WindowFixture, ShapePickerShowsEveryCatalogueShapeAndPutsTheChoiceInAWaveSocket)
{
    Click(&UI().buttonIncreaseWaveSpecifiedSlot);
    auto& slot = UI().waveSpecifiedSetSlotsList[0];
    ASSERT_TRUE(slot.panel.shown);
    // Index 1 is the second socket; the picker has to remember which one opened it.
    Click(&slot.ButtonsSetShapeId[1]);
    ASSERT_TRUE(UI().shapeIdSelector.panel.shown);
    window->Frames(1);
    const auto& ids = UI().shapeIdSelector.shapeIds;
    ASSERT_GT(ids.size(), 3u);
    // The id inside the list is itself the control's key, so ids has to be a reference: elements
    // of a copied list would have other addresses and no rectangles.
    Click(&ids[3]);
    EXPECT_FALSE(UI().shapeIdSelector.panel.shown);
    EXPECT_EQ(slot.sockets[1], ids[3]);
}

// --- undo, the title, the board tools, the browser, a stop by signal ----------------------

using DrennGames::LevelEditor::DifficultyRun;
using DrennGames::LevelEditor::Window::BoardTool;
using DrennGames::LevelEditor::Window::EditorView;

struct ToolsFixture : WindowFixture {
    void Tool(BoardTool tool) { Click(EditorView::ToolControl(tool)); }
    // Press at one cell, move to another, release: a drag on the board.
    void Drag(std::pair<int, int> from, std::pair<int, int> to)
    {
        const auto a = window->View().CellPixel(from.first, from.second);
        const auto b = window->View().CellPixel(to.first, to.second);
        window->MouseMove(a.x, a.y);
        window->Frames(1);
        window->MouseButton(a.x, a.y, true, true);
        window->Frames(1);
        window->MouseMove((a.x + b.x) / 2, (a.y + b.y) / 2);
        window->Frames(1);
        window->MouseMove(b.x, b.y);
        window->Frames(1);
        window->MouseButton(b.x, b.y, true, false);
        window->Frames(1);
    }
    void SaveLevel(int level)
    {
        TypeInto(UI().inputFieldLevel, std::to_string(level));
        ScoreMission();
        TypeInto(UI().tmpInputAchieveScoreCount, "100");
        window->PressKey(SDL_SCANCODE_S, true);
        window->Frames(30);
    }
};

TEST_F(ToolsFixture, CtrlZUndoesAStrokeAndCtrlShiftZOrCtrlYRedoesIt)
{
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    Drag({5, 1}, {5, 3}); // one stroke over three cells
    ASSERT_EQ(Describe(Level()), "N1@5,1 N1@5,2 N1@5,3");
    struct Step {
        bool shift;
        int scancode;
        const char* records;
    };
    for (const Step& step : {Step{false, SDL_SCANCODE_Z, ""}, Step{true, SDL_SCANCODE_Z, "N1@5,1 N1@5,2 N1@5,3"},
                             Step{false, SDL_SCANCODE_Z, ""}, Step{false, SDL_SCANCODE_Y, "N1@5,1 N1@5,2 N1@5,3"}}) {
        // As a quick hand (or xdotool) does it: the modifiers go down, a frame,
        // then the key and the modifiers are let go between two frames.
        window->Key(SDL_SCANCODE_LCTRL, true, true, step.shift);
        if (step.shift) window->Key(SDL_SCANCODE_LSHIFT, true, true, true);
        window->Frames(1);
        window->Key(step.scancode, true, true, step.shift);
        window->Key(step.scancode, false, true, step.shift);
        if (step.shift) window->Key(SDL_SCANCODE_LSHIFT, false, true, false);
        window->Key(SDL_SCANCODE_LCTRL, false);
        window->Frames(2);
        EXPECT_EQ(Describe(Level()), step.records) << (step.shift ? "Ctrl+Shift+" : "Ctrl+") << step.scancode;
        MoveOff();
        EXPECT_EQ(Reddish(Cell(5, 2)), *step.records != 0) << "the cell shows what the records say";
    }
}

TEST_F(ToolsFixture, TheTitleMarksUnsavedChangesUntilTheLevelIsSaved)
{
    window->Frames(40);
    EXPECT_EQ(window->View().Title().find('*'), std::string::npos) << window->View().Title();
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(1, 1);
    window->Frames(40);
    EXPECT_NE(window->View().Title().find(" *"), std::string::npos) << window->View().Title();
    SaveLevel(3);
    window->Frames(40);
    EXPECT_EQ(window->View().Title(), "Plorrix level editor - Season 1 Level 3");
    // The load row says the file is there now.
    EXPECT_NE(UI().tmpLoadDataStatus.text.find("저장된 데이터가 존재합니다"), std::string::npos)
        << UI().tmpLoadDataStatus.text;
}

TEST_F(ToolsFixture, FloodFillPaintsTheClickedRegionAndPasteCopiesCellsToTheMouse)
{
    // A red wall down column 2; a flood of blue from the left fills only the left side.
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    Tool(BoardTool::Rectangle);
    Drag({0, 2}, {7, 2});
    ChoosePalette(0, BlockType::Normal, BlockColor::Blue);
    Tool(BoardTool::Flood);
    const auto p = window->View().CellPixel(4, 0);
    window->Click(p.x, p.y);
    std::string left;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) left += " N6@" + std::to_string(r) + "," + std::to_string(c);
    EXPECT_EQ(Describe(Level()), "N1@0,2 N1@1,2 N1@2,2 N1@3,2 N1@4,2 N1@5,2 N1@6,2 N1@7,2" + left);
    MoveOff();
    EXPECT_TRUE(Reddish(Cell(3, 2)));
    EXPECT_TRUE(Bluish(Cell(3, 0)));
    EXPECT_TRUE(Bluish(Cell(3, 5))); // an empty cell shows the board's blue too; its records stay empty
    EXPECT_EQ(editor.session->Board().spawnedCellBlocks[3 * 8 + 5]->IsFilled, false);

    // Copy the 2x2 at the top left corner of the wall, paste it at (5, 5) with a click, then with Ctrl+V at (0, 6).
    Tool(BoardTool::Copy);
    Drag({0, 1}, {1, 2});
    Tool(BoardTool::Paste);
    const auto q = window->View().CellPixel(5, 5);
    window->Click(q.x, q.y);
    const auto holds = [this](std::initializer_list<const char*> tokens) {
        const std::string all = " " + Describe(Level()) + " ";
        for (const char* token : tokens)
            if (all.find(std::string(" ") + token + " ") == std::string::npos) return false;
        return true;
    };
    EXPECT_TRUE(holds({"N6@5,5", "N1@5,6", "N6@6,5", "N1@6,6"})) << Describe(Level());
    const auto v = window->View().CellPixel(0, 6);
    window->MouseMove(v.x, v.y);
    window->Frames(1);
    window->PressKey(SDL_SCANCODE_V, true);
    EXPECT_TRUE(holds({"N6@0,6", "N1@0,7", "N6@1,6", "N1@1,7"})) << Describe(Level());
    MoveOff();
    EXPECT_TRUE(Reddish(Cell(6, 6)));
    EXPECT_TRUE(Reddish(Cell(1, 7)));
    // Each is one step back.
    window->PressKey(SDL_SCANCODE_Z, true);
    window->PressKey(SDL_SCANCODE_Z, true);
    EXPECT_EQ(Describe(Level()), "N1@0,2 N1@1,2 N1@2,2 N1@3,2 N1@4,2 N1@5,2 N1@6,2 N1@7,2" + left);
}

TEST_F(ToolsFixture, TheLevelBrowserListsTheSavedLevelsAndOpensOneOnAClick)
{
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(0, 0);
    SaveLevel(1);
    PaintAt(7, 7);
    SaveLevel(2);
    ASSERT_EQ(Describe(Level()), "N1@0,0 N1@7,7");
    Click(DrennGames::LevelEditor::Window::EditorPanels::BrowseControl());
    window->Frames(1);
    const auto& entries = editor.session->Browser().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].Status.Ok) << entries[0].Status.Text;
    Keep("browser.png");
    // The thumbnail of level 1 shows its red block in the top left corner.
    const PixelRect* thumb = window->View().ControlRect(&entries[0]);
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(Reddish(At(thumb->x + thumb->w / 16.0f, thumb->y + thumb->h / 16.0f, 2)));
    EXPECT_FALSE(Reddish(At(thumb->x + thumb->w * 15 / 16.0f, thumb->y + thumb->h * 15 / 16.0f, 2)));
    Click(&entries[0]);
    window->Frames(2);
    EXPECT_EQ(Level().LevelNumber, 1);
    EXPECT_EQ(Describe(Level()), "N1@0,0");
    // Opened last: on top of the recent list next time.
    Click(DrennGames::LevelEditor::Window::EditorPanels::BrowseControl());
    window->Frames(1);
    const auto recent = editor.session->Browser().Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front()->Level, 1);
}

TEST_F(ToolsFixture, TheBrushIsStillInHandAfterATestPlay)
{
    SaveLevel(2);
    ChoosePalette(0, BlockType::Normal, BlockColor::Green);
    Click(&UI().buttonPlay);
    window->Frames(5);
    window->PressKey(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 300 && UI().IsLocked(); ++i) window->Frames(1);
    ASSERT_FALSE(UI().IsLocked());
    PaintAt(4, 4);
    EXPECT_EQ(Describe(Level()), "N4@4,4");
}

TEST_F(ToolsFixture, AStopSignalKeepsUnsavedChangesAndTheNextStartOffersThem)
{
    namespace W = DrennGames::LevelEditor::Window;
    // The handler only notes the signal.
    W::StopSignals::Install();
    std::raise(SIGTERM);
    EXPECT_TRUE(W::StopSignals::Pending());
    W::StopSignals::Clear();
    W::StopSignals::Restore();

    SaveLevel(5);
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(2, 2);
    window->View().StopForSignal();
    EXPECT_TRUE(window->View().WantsQuit());
    const fs::path autosave = editor.folder.path / "LevelData" / "Debug" / "Season1_Level5.json.autosave";
    ASSERT_TRUE(fs::exists(autosave));

    // The next start asks; confirming shows the kept level, unsaved.
    window.reset();
    editor.Open();
    window = std::make_unique<OffscreenEditor>(*editor.session, AssetsDir.string());
    window->Frames(2);
    ASSERT_TRUE(WarnPanel::IsEnableWarnPanel);
    EXPECT_NE(UI().warnPanel.tmpDesc.text.find("Season1_Level5.json.autosave"), std::string::npos);
    window->Frames(1);
    Click(&UI().warnPanel.buttonConfirm);
    EXPECT_EQ(Describe(Level()), "N1@2,2");
    EXPECT_EQ(Level().LevelNumber, 5);
    EXPECT_TRUE(window->View().HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(ToolsFixture, TheDifficultyPanelMeasuresInTheBackgroundRestartsOnAChangeAndThenRests)
{
    auto& run = window->View().Difficulty();
    if (run.GetOptions().SimProgram.empty()) GTEST_SKIP() << "no plorrix-sim beside the tests";
    window->View().EnableDifficulty(true);
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(7, 0);
    SaveLevel(4); // a score mission: playable
    // The frames go on while the bot plays; the figures come in slices.
    for (int i = 0; i < 3000 && run.GetState() != DifficultyRun::State::Done; ++i) window->Frames(1);
    ASSERT_EQ(run.GetState(), DifficultyRun::State::Done) << run.Error() << window->View().DifficultyNote();
    EXPECT_EQ(run.AttemptsDone(), run.AttemptsPlanned());
    const int starts = run.Starts();
    Keep("difficulty.png");
    // Nothing changed: it rests.
    window->Frames(120);
    EXPECT_EQ(run.GetState(), DifficultyRun::State::Done);
    EXPECT_EQ(run.Starts(), starts);
    // A stroke changes the level: one new run starts once the stroke is over.
    PaintAt(7, 1);
    window->Frames(40);
    EXPECT_EQ(run.Starts(), starts + 1);
}

TEST_F(ToolsFixture, A12x12BoardFitsA1366x768WindowAndCtrlWheelZoomsAboutTheMouse)
{
    window = std::make_unique<OffscreenEditor>(*editor.session, AssetsDir.string(), 1366, 768);
    ASSERT_TRUE(window->Ok()) << window->Error();
    window->Frames(2);
    Pick(UI().dropdownTileSize, 4);
    window->Frames(90);
    ASSERT_EQ(Level().RowCount, 12);
    EditorView& view = window->View();
    const PixelRect& board = view.BoardRect();
    const float half = editor.session->Board().CellSize() * 0.5f * view.PixelsPerUnit();
    for (auto [row, column] : {std::pair{0, 0}, {0, 11}, {11, 0}, {11, 11}}) {
        const auto p = view.CellPixel(row, column);
        EXPECT_TRUE(board.Contains(p.x - half, p.y - half) && board.Contains(p.x + half - 1, p.y + half - 1))
            << row << "," << column;
    }
    const auto before = view.CellPixel(8, 3);
    const float step = view.CellPixel(8, 4).x - before.x;
    window->MouseMove(before.x, before.y);
    window->Frames(1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    view.HandleEvent(wheel); // without Control: nothing
    EXPECT_FLOAT_EQ(view.Zoom(), 1.0f);
    window->Key(SDL_SCANCODE_LCTRL, true, true);
    view.HandleEvent(wheel);
    window->Key(SDL_SCANCODE_LCTRL, false);
    window->Frames(1);
    EXPECT_GT(view.Zoom(), 1.4f);
    const auto after = view.CellPixel(8, 3);
    EXPECT_NEAR(after.x, before.x, 2.0f) << "the cell under the mouse stays under it";
    EXPECT_NEAR(after.y, before.y, 2.0f);
    EXPECT_GT(view.CellPixel(8, 4).x - after.x, step * 1.4f);
    // Painting and the picture follow the zoom.
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(8, 4);
    EXPECT_EQ(Describe(Level()), "N1@8,4");
    MoveOff();
    EXPECT_TRUE(Reddish(Cell(8, 4)));
    EXPECT_FALSE(Reddish(Cell(8, 3)));
    Keep("zoomed.png");
}

TEST_F(ToolsFixture, LoadingALevelThatHasAnAutosaveOffersIt)
{
    SaveLevel(6);
    ChoosePalette(0, BlockType::Normal, BlockColor::Red);
    PaintAt(2, 2);
    ASSERT_TRUE(DrennGames::LevelEditor::EditorAutosave::Write(editor.session->Manager())); // as the minute's keep does
    SaveLevel(7);
    window->Frames(40);
    // Load 6 again: it is as its file says, and its autosave is offered.
    TypeInto(UI().inputFieldLoadLevel, "6");
    Click(&UI().buttonLoadAsset);
    window->Frames(40);
    ASSERT_EQ(Level().LevelNumber, 6);
    EXPECT_EQ(Describe(Level()), "");
    ASSERT_TRUE(WarnPanel::IsEnableWarnPanel);
    EXPECT_NE(UI().warnPanel.tmpDesc.text.find("Season1_Level6.json.autosave"), std::string::npos);
    Click(&UI().warnPanel.buttonConfirm);
    EXPECT_EQ(Describe(Level()), "N1@2,2");
}

} // namespace
