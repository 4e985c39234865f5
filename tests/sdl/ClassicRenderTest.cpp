// The classic game as a player sees it, rendered offscreen from the whole
// game (start-up, menu, classic scene with its HUD), and read back by colour
// at known cells: the line preview while a shape is held over a completing
// row, and the grey board after a round has ended.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "GameRenderSupport.h"
#include "Managers/SceneManager.h"
#include "Platform/Camera.h"
#include "Platform/DataFolder.h"
#include "Platform/Input.h"
#include "Platform/Tween.h"
#include "Rules/Block.h"
#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/Shape.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "SdlTestSupport.h"
#include "UI/GamePlayUI.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::BlockColor;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

constexpr int Line2H = 1; // two cells side by side

class ClassicRenderTest : public GameRenderFixture {
protected:
    // A new player: the game goes to Classic with the first lesson.
    void StartTutorial()
    {
        SceneAssembly::Options options;
        options.classic = [this](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
        SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 15.0f));
    }
    // The brightest pixel (sum of channels) of a square around a screen point.
    int Brightest(Platform::Vector2 screen, int half)
    {
        int best = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                const Rgba p = PixelAt({screen.x + static_cast<float>(x), screen.y + static_cast<float>(y)});
                best = std::max(best, p.r + p.g + p.b);
            }
        return best;
    }
    void Frames(int n) { Draw(n); }
};

} // namespace

TEST_F(ClassicRenderTest, AShapeHeldOverACompletingRowColoursTheRowAndStaysVisibleAboveIt)
{
    // Row 7 blue but for its first two cells; a red domino in the tray.
    ClassicModeData round;
    round.IsExistPlayData = true;
    round.Score = 40;
    std::vector<ExistBlockData> board;
    for (int c = 2; c < 8; ++c) board.push_back(ExistBlockData::CreateNormalBlockData(7, c, BlockColor::Blue, 0));
    round.ExistBlocks = board;
    round.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{Line2H, BlockColor::Red}, {}, {}};
    StartRound(round);
    Frames(60);
    ASSERT_FALSE(game.Player->IsLockedInput());
    const float side = CellSide();
    EXPECT_TRUE(FaceAt(Cell(7, 5)->GetNode()->Position(), side).IsBlue()) << "the row before the drag";

    Shape* shape = game.Spawner->GetShapeInSlot(0);
    ASSERT_NE(shape, nullptr);
    Platform::Input& input = engine->GetInput();
    input.PointerDown(0, Screen(shape->ShapeBlockImages().front()->GetNode()->Position()));
    Frames(1);
    ASSERT_EQ(game.Player->CurrentShape(), shape);
    input.PointerMove(0, Screen(game.Player->PointerWorldForCell(*Cell(7, 0))));
    Frames(20); // the shape has caught up with the finger; held there
    ASSERT_EQ(game.Player->PlaceableBlocksList().size(), 2u) << "the preview is on row 7";
    Keep("line-preview.png");

    // Every cell of the row takes the dragged shape's colour, never a white square.
    for (int c = 2; c < 8; ++c) {
        const Mean m = FaceAt(Cell(7, c)->GetNode()->Position(), side);
        EXPECT_TRUE(m.IsRed()) << "row 7 column " << c << ": " << m.r << "," << m.g << "," << m.b;
        EXPECT_FALSE(m.IsWhite()) << "column " << c;
    }
    // The held shape is drawn above the row, in its own colour.
    for (const ShapeBlock& cell : shape->ShapeBlocks) {
        const Mean m = FaceAt(cell.BlockTr->Position(), side);
        EXPECT_TRUE(m.IsRed()) << "the held shape: " << m.r << "," << m.g << "," << m.b;
    }
    // The glow: the gap between two cells of the row lights up.
    const Platform::Vector3 a = Cell(7, 4)->GetNode()->Position(), b = Cell(7, 5)->GetNode()->Position();
    const Platform::Vector2 gap = Screen((a + b) * 0.5f);
    const Rgba lit = PixelAt(gap);
    input.PointerMove(0, {360.0f, 1250.0f});
    Frames(20); // above the board: no preview
    ASSERT_TRUE(game.Player->PlaceableBlocksList().empty());
    EXPECT_TRUE(FaceAt(Cell(7, 5)->GetNode()->Position(), side).IsBlue()) << "the row's own colour is back";
    const Rgba dark = PixelAt(gap);
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 120) << "no glow between the cells";
    input.PointerUp(0, {360.0f, 1250.0f});
    Frames(1);
}

TEST_F(ClassicRenderTest, OneSecondAfterGameOverTheBoardAndTheTrayAreGrey)
{
    // A checkerboard of blue blocks that no 2x2 square fits; the revive is spent.
    const ClassicModeData round = DeadCheckerboardRound(40, 1);
    StartRound(round);
    Frames(12); // the no-space check decides 0.2 s after the start
    ASSERT_TRUE(game.Controller->IsGameStateEnded);
    Frames(48); // a second after the check decided: grey-out done (the banner crosses rows 3 and 4)
    Keep("game-over.png");
    const float side = CellSide();
    for (auto [r, c] : {std::pair{0, 0}, {2, 6}, {6, 4}, {7, 7}}) {
        const Mean m = FaceAt(Cell(r, c)->GetNode()->Position(), side);
        EXPECT_TRUE(m.IsGrey()) << "cell " << r << "," << c << ": " << m.r << "," << m.g << "," << m.b;
    }
    Shape* left = game.Spawner->GetShapeInSlot(0);
    ASSERT_NE(left, nullptr);
    const Mean tray = FaceAt(left->ShapeBlocks.front().BlockTr->Position(), side * Shape::inContainerScale / 1.25f);
    EXPECT_TRUE(tray.IsGrey()) << "the shape left in the tray: " << tray.r << "," << tray.g << "," << tray.b;
}

TEST_F(ClassicRenderTest, TheTutorialFingerIsDimmedLikeTheBoardWhenTheQuitPanelOpens)
{
    StartTutorial();
    ASSERT_TRUE(game.Player->IsTutorialMode());
    Frames(100); // the finger shows 1.2 s after the lesson starts
    Platform::Node* finger = game.Player->tutorial.tutorialFinger;
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(finger->ActiveInHierarchy());
    // Held still over an empty corner cell, clear of the quit card.
    Platform::Tween::Kill(finger);
    finger->SetPosition(Cell(7, 0)->GetNode()->Position());
    Frames(1);
    // The hand's white body lies below its tip (screen y grows upwards here).
    const Platform::Vector2 hand = Screen(finger->Position()) + Platform::Vector2{8.0f, -40.0f};
    EXPECT_GT(Brightest(hand, 12), 3 * 235) << "the finger is drawn over the board";

    engine->App().PressBackKey();
    Frames(30);
    ASSERT_TRUE(game.Hud->quitPanel->ActiveInHierarchy());
    finger->SetPosition(Cell(7, 0)->GetNode()->Position());
    Frames(1);
    Keep("tutorial-quit.png");
    EXPECT_LT(Brightest(hand, 12), 3 * 160) << "the finger shines through the quit panel's dim";
}
