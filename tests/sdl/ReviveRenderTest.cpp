// The revive flow as a player sees it, from the whole game rendered
// offscreen and read back by colour at known points: the offer over the
// greyed board, the rewarded house advert covering the screen with its
// countdown, the revived round (the board in colour again, a tray that
// fits) and, for an advert closed early, the result.
#include <algorithm>
#include <cctype>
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
#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/DataFolder.h"
#include "Platform/Text.h"
#include "Rules/Block.h"
#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/Shape.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "SdlTestSupport.h"
#include "Services/AdvertisingManager.h"
#include "Services/HouseAdProvider.h"
#include "UI/GamePlayUI.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::BlockColor;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

class ReviveRenderTest : public GameRenderFixture {
protected:
    // A saved round with no room for its 2x2 square and the revive not yet spent.
    void StartLostRound()
    {
        UserData user;
        user.IsPlayedTutorial = true;
        Save(DrennDefines::PPKEY_USER_DATA, user);
        const ClassicModeData round = DeadCheckerboardRound(40, 0);
        Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, round);
        SceneAssembly::Options options;
        options.classic = [this](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
        SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
        ads = AdvertisingManager::Instance();
        ASSERT_TRUE(ads->IsRewardedAdReady());
        SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    }
    // Mean colour of a 6x6 patch at a canvas point (origin at the centre, y up).
    Mean Patch(Platform::Vector2 screen)
    {
        Mean m;
        const int x0 = static_cast<int>(screen.x) - 3, y0 = static_cast<int>(1280 - screen.y) - 3;
        for (int y = y0; y < y0 + 6; ++y)
            for (int x = x0; x < x0 + 6; ++x) {
                const Rgba p = Split(target->ReadPixel(x, y));
                m.r += p.r / 36.0;
                m.g += p.g / 36.0;
                m.b += p.b / 36.0;
            }
        return m;
    }
    // The lower left of a cell's face, clear of the mark in its middle.
    Mean CellFace(int row, int column)
    {
        Block* cell = Cell(row, column);
        const float side = cell->CellSize().x;
        Platform::Vector2 s = engine->MainCamera().WorldToScreenPoint(cell->GetNode()->Position());
        return Patch({s.x - side * 0.29f, s.y - side * 0.11f});
    }
    Mean At(Platform::Node* node, Platform::Vector2 offset = {})
    {
        const Platform::Vector2 s = engine->MainCamera().WorldToScreenPoint(node->Position());
        return Patch({s.x + offset.x, s.y + offset.y});
    }
    // Draws frames until the condition holds; false after `seconds`.
    template <class F>
    bool DrawUntil(F done, float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            Draw(1);
        }
        return done();
    }

    AdvertisingManager* ads = nullptr;
};

TEST_F(ReviveRenderTest, OfferAdvertWithCountdownThenTheRevivedBoard)
{
    StartLostRound();
    UI::RevivePanel* revive = game.Hud->revivePanel;
    ASSERT_TRUE(DrawUntil([&] { return revive->GetNode()->ActiveSelf(); }, 2.0f));
    Draw(60); // the panel fades in after 0.75 s
    Keep("revive-offer.png");
    const Mean button = At(revive->reviveButton->GetNode(), {0, -32}); // below its caption
    EXPECT_TRUE(button.IsGreen()) << button.r << "," << button.g << "," << button.b;

    revive->reviveButton->Click();
    Draw(30);
    Keep("revive-advert.png");
    ASSERT_TRUE(ads->IsShowingAd());
    auto* house = static_cast<HouseAdProvider*>(ads->Provider());
    Platform::Node* card = house->FullScreenCard();
    ASSERT_NE(card, nullptr);
    const auto countdown = [card] {
        for (Platform::Text* text : card->GetComponentsInChildren<Platform::Text>())
            if (text->GetText().size() == 1 && std::isdigit(static_cast<unsigned char>(text->GetText()[0])))
                return text->GetText();
        return std::string();
    };
    EXPECT_EQ(countdown(), "5");
    // The card covers the board: where the blue cells were, the card's own colours.
    const Mean covered = CellFace(4, 4);
    EXPECT_FALSE(covered.IsBlue()) << covered.r << "," << covered.g << "," << covered.b;
    const Mean gift = Patch({360 - 80, 640 + 120}); // the gift's red box, left of its ribbon
    EXPECT_GT(gift.r, 180) << gift.r << "," << gift.g << "," << gift.b;
    EXPECT_LT(gift.g, 140);
    Draw(120);
    EXPECT_EQ(countdown(), "3");
    EXPECT_TRUE(game.Controller->IsGameStateEnded) << "no revive before the end of the advert";

    ASSERT_TRUE(DrawUntil([&] { return !ads->IsShowingAd(); }, 8.0f));
    Draw(30);
    Keep("revive-after.png");
    EXPECT_FALSE(game.Controller->IsGameStateEnded);
    EXPECT_FALSE(revive->GetNode()->ActiveSelf());
    for (auto [r, c] : {std::pair{0, 0}, {2, 6}, {6, 4}, {7, 7}}) {
        const Mean m = CellFace(r, c);
        EXPECT_TRUE(m.IsBlue()) << "cell " << r << "," << c << ": " << m.r << "," << m.g << "," << m.b;
    }
    const Mean empty = CellFace(0, 1), filled = CellFace(0, 0);
    EXPECT_FALSE(empty.IsBlue());
    EXPECT_LT(empty.g + empty.b, filled.g + filled.b - 80)
        << "an empty cell stays empty: " << empty.r << "," << empty.g << "," << empty.b << " against " << filled.r
        << "," << filled.g << "," << filled.b;
    Shape* first = game.Spawner->GetShapeInSlot(0);
    ASSERT_NE(first, nullptr);
    const Mean piece = Patch(engine->MainCamera().WorldToScreenPoint(first->ShapeBlocks.front().BlockTr->Position()));
    EXPECT_FALSE(piece.IsGrey()) << "the revive tray is in colour: " << piece.r << "," << piece.g << "," << piece.b;
}

TEST_F(ReviveRenderTest, AnAdvertClosedEarlyGoesToTheResult)
{
    StartLostRound();
    UI::RevivePanel* revive = game.Hud->revivePanel;
    ASSERT_TRUE(DrawUntil([&] { return revive->GetNode()->ActiveSelf(); }, 2.0f));
    Draw(60);
    revive->reviveButton->Click();
    Draw(60);
    ASSERT_TRUE(ads->IsShowingAd());
    ads->CloseShowingAd(); // the card's close button, two seconds into the countdown
    UI::ResultPanel* result = game.Hud->resultPanel;
    ASSERT_TRUE(DrawUntil([&] { return result->GetNode()->ActiveSelf(); }, 4.0f));
    Draw(240); // the score display settles
    Keep("revive-closed-early.png");
    EXPECT_TRUE(game.Controller->IsGameStateEnded);
    EXPECT_FALSE(revive->GetNode()->ActiveSelf());
    EXPECT_FALSE(ads->IsShowingAd());
    const Mean card = Patch({360, 390}); // the result card's lower half
    EXPECT_TRUE(card.r > 230 && card.g > 215 && card.b > 190) << card.r << "," << card.g << "," << card.b;
    Shape* left = game.Spawner->GetShapeInSlot(0);
    ASSERT_NE(left, nullptr);
    const Mean piece = Patch(engine->MainCamera().WorldToScreenPoint(left->ShapeBlocks.front().BlockTr->Position()));
    EXPECT_LT(piece.r - piece.g, 30) << "the lost round's red square is greyed: " << piece.r << "," << piece.g << ","
                                     << piece.b;
}

} // namespace
