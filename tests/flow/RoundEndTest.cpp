// The end of a classic round in the whole game (start-up, menu, HUD and
// panels, the local advert service): what a game killed at each step of the
// game-over sequence leaves in its store, relaunched from exactly that.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Scenes/ClassicAutoplay.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"
#include "UI/GamePlayUI.h"
#include "UI/MainSceneUI.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::BlockColor;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int Square2 = 7; // the 2x2 square of the catalogue
const char* const Keys[] = {DrennDefines::PPKEY_USER_DATA, DrennDefines::PPKEY_CLASSIC_MODE_DATA,
                            DrennDefines::PPKEY_SETTINGS_DATA};
using Store = std::map<std::string, std::string>;

// One run of the game on the virtual clock, started from a given store.
struct GameRun {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    ClassicScene game;
    ClassicAutoplay autoplay; // with `withBot`
    SceneAssembly scene;

    explicit GameRun(const Store& store, bool withBot = false)
    {
        engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
        for (const auto& [key, value] : store) engine->Preferences().SetString(key, value);
        SceneAssembly::Options options;
        options.classic = [this, withBot](Platform::Node* root) {
            if (withBot) {
                autoplay = ClassicAutoplay::Build(root, 5);
                game = autoplay.Game;
            } else {
                game = SceneAssembly::BuildClassicGame(root);
            }
        };
        scene = SceneAssembly::Build(*engine, options);
    }
    void For(float seconds) { engine->RunFor(seconds, Frame); }
    bool ToMenu() { return SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f); }
    bool ToClassic()
    {
        SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
        return SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f);
    }
    std::string MenuBest() const { return scene.mainRoot->GetComponent<UI::MainSceneUI>()->bestScoreText->GetText(); }
    int Filled() const
    {
        int n = 0;
        for (const Block* cell : game.Board->SpawnedCellBlocks()) n += cell->IsFilled ? 1 : 0;
        return n;
    }
    // What a kill leaves: the store as written so far, with no closing write.
    Store Written() const
    {
        Store out;
        for (const char* key : Keys)
            if (engine->Preferences().HasKey(key)) out[key] = engine->Preferences().GetString(key);
        return out;
    }
};

template <class T>
std::string Sealed(const T& record)
{
    return EncDec::Encrypt(JsonParser::ToJson(record));
}

// A returning player (best 100) whose saved round stands at 150 points on a
// checkerboard that no 2x2 square fits: entering Classic ends it.
Store LastLegs(int score = 150)
{
    UserData user;
    user.IsPlayedTutorial = true;
    ClassicModeData classic;
    classic.BestScore = 100;
    classic.Score = score;
    classic.IsExistPlayData = true;
    classic.MovesCount = 30;
    classic.WaveCount = 10;
    std::vector<ExistBlockData> board;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0) board.push_back(ExistBlockData::CreateNormalBlockData(r, c, BlockColor::Blue, 0));
    classic.ExistBlocks = board;
    classic.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{Square2, BlockColor::Red}, {}, {}};
    return {{DrennDefines::PPKEY_USER_DATA, Sealed(user)}, {DrennDefines::PPKEY_CLASSIC_MODE_DATA, Sealed(classic)}};
}

struct Relaunch {
    std::string menuBest;
    bool resumed = false; // the saved board came back
    bool reviveOffered = false;
};

Relaunch RelaunchFrom(const Store& store)
{
    GameRun run(store);
    Relaunch out;
    if (!run.ToMenu()) return out;
    out.menuBest = run.MenuBest();
    if (!run.ToClassic()) return out;
    run.For(1.5f);
    out.resumed = run.Filled() > 0;
    out.reviveOffered = run.game.Hud->revivePanel->IsCountingDown();
    return out;
}

class RoundEnd : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetDataFolderOverride(folder.path.string()); }
    void TearDown() override { Platform::SetDataFolderOverride(""); }
    TestUtil::TempFolder folder;
};

} // namespace

TEST_F(RoundEnd, AKillAtEveryStepOfTheGameOverLeavesARoundThatIsOverOrStillToBeDecided)
{
    struct Point {
        const char* what;
        Relaunch expected;
    };
    std::map<std::string, Store> written;
    {
        GameRun run(LastLegs());
        ASSERT_TRUE(run.ToMenu());
        ASSERT_TRUE(run.ToClassic());
        run.For(1.0f);
        ASSERT_TRUE(run.game.Hud->revivePanel->IsCountingDown()) << "the board is dead and an advert is ready";
        written["revive offered"] = run.Written();
        run.For(6.8f); // 0.75 s opening, 5 s clock, 1 s: declined
        ASSERT_FALSE(run.game.Hud->revivePanel->IsCountingDown());
        written["revive declined"] = run.Written();
        run.For(3.0f);
        ASSERT_TRUE(run.game.Hud->resultPanel->IsRunning());
        ASSERT_TRUE(run.game.Hud->resultPanel->IsSkipArmed()) << "NEW RECORD counts up";
        written["new record shows"] = run.Written();
        run.For(4.0f);
        ASSERT_FALSE(run.game.Hud->resultPanel->IsRunning());
        written["result buttons"] = run.Written();
    }
    {
        GameRun run(LastLegs());
        ASSERT_TRUE(run.ToMenu());
        ASSERT_TRUE(run.ToClassic());
        run.For(1.5f);
        ASSERT_TRUE(run.game.Hud->revivePanel->IsCountingDown());
        run.game.Hud->revivePanel->reviveButton->Click();
        run.For(7.5f); // the rewarded card plays to its end (5 s), pays and closes
        ASSERT_EQ(run.game.Controller->ReviveCount(), 1);
        ASSERT_FALSE(run.game.Controller->IsGameStateEnded);
        written["revive used"] = run.Written();
    }

    const Point points[] = {
        // Not decided yet: the same board and the same offer come back.
        {"revive offered", {"100", true, true}},
        // Revived: the round goes on with its revive spent.
        {"revive used", {"100", true, false}},
        // Over: the record is kept and a fresh round starts.
        {"revive declined", {"150", false, false}},
        {"new record shows", {"150", false, false}},
        {"result buttons", {"150", false, false}},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        const Relaunch got = RelaunchFrom(written.at(p.what));
        EXPECT_EQ(got.menuBest, p.expected.menuBest);
        EXPECT_EQ(got.resumed, p.expected.resumed);
        EXPECT_EQ(got.reviveOffered, p.expected.reviveOffered);
    }
}

TEST_F(RoundEnd, ANewRoundClosesTheReviveOfferOfTheOneGivenUp)
{
    GameRun run(LastLegs());
    ASSERT_TRUE(run.ToMenu());
    ASSERT_TRUE(run.ToClassic());
    run.For(2.0f);
    ASSERT_TRUE(run.game.Hud->revivePanel->IsCountingDown());
    run.game.Controller->OnStartNewGame(false);
    EXPECT_FALSE(run.game.Hud->revivePanel->node().ActiveSelf());
    run.For(8.0f);
    EXPECT_FALSE(run.game.Controller->IsGameStateEnded) << "the old countdown must not end the new round";
    EXPECT_FALSE(run.game.Hud->resultPanel->node().ActiveSelf());
    EXPECT_EQ(run.game.Player->IsLockedInput(), false);
}

TEST_F(RoundEnd, AutoplayWaitsForTheResultBeforeTheNextRound)
{
    GameRun run(LastLegs(), true);
    ASSERT_TRUE(run.ToMenu());
    ASSERT_TRUE(run.ToClassic());
    run.For(5.0f);
    EXPECT_TRUE(run.game.Hud->revivePanel->IsCountingDown()) << "the offer runs its course";
    EXPECT_EQ(run.autoplay.Restarter->RoundsFinished(), 0);
    // Offer out at about 7 s, result settled about 4 s later, then a look at it.
    for (float t = 0; t < 15.0f && run.autoplay.Restarter->RoundsFinished() == 0; t += Frame) run.For(Frame);
    ASSERT_EQ(run.autoplay.Restarter->RoundsFinished(), 1);
    EXPECT_EQ(run.game.Controller->BestScore(), 150) << "the round that ended is the new best";
    EXPECT_EQ(UserDataManager::Instance()->ClassicPlayData.BestScore, 150);
    run.For(3.0f);
    EXPECT_FALSE(run.game.Controller->IsGameStateEnded);
    EXPECT_FALSE(run.game.Hud->resultPanel->node().ActiveSelf()) << "retry closed the result";
    EXPECT_FALSE(run.game.Hud->revivePanel->node().ActiveSelf());
    EXPECT_GT(run.autoplay.Bot->MovesPlayed(), 0) << "the bot plays the new round";
}

TEST_F(RoundEnd, MenuHudAndResultWriteAScoreTheSameWay)
{
    Store store = LastLegs();
    ClassicModeData classic;
    classic.BestScore = 2737;
    store[DrennDefines::PPKEY_CLASSIC_MODE_DATA] = Sealed(classic);
    GameRun run(store);
    ASSERT_TRUE(run.ToMenu());
    EXPECT_EQ(run.MenuBest(), "2737");
    ASSERT_TRUE(run.ToClassic());
    EXPECT_EQ(run.game.Hud->bestScoreText->GetText(), "2737");
}

TEST_F(RoundEnd, AWindowClosedOnTheResultStillUnlocksJourneyAndAMinimisedOneStillTellsIt)
{
    const Store store = LastLegs(850); // its end unlocks Journey
    struct Case {
        const char* when;
        float seconds; // from entering Classic
    };
    // 0.75 s opening, 5 s clock, 1 s: declined at about 7 s; the result's
    // buttons (and with them the unlock) come about 7 s after that.
    for (const Case c : {Case{"revive declined", 8.0f}, Case{"new record counting up", 11.0f}}) {
        SCOPED_TRACE(c.when);
        Store closed;
        {
            GameRun run(store);
            ASSERT_TRUE(run.ToMenu());
            ASSERT_TRUE(run.ToClassic());
            run.For(c.seconds);
            ASSERT_TRUE(run.game.Hud->resultPanel->node().ActiveSelf() || run.game.Controller->IsGameStateEnded);
            ASSERT_FALSE(UserDataManager::Instance()->IsUnlockedJourneyMode()) << "not before the buttons";
            // What the window does when it is closed: background first, then quit.
            run.engine->App().SetPaused(true);
            run.engine->App().Quit();
            closed = run.Written();
        }
        GameRun next(closed);
        ASSERT_TRUE(next.ToMenu());
        EXPECT_TRUE(UserDataManager::Instance()->IsUnlockedJourneyMode());
    }
    {
        // Minimised while NEW RECORD counts up, back again: the buttons still bring the news.
        GameRun run(store);
        ASSERT_TRUE(run.ToMenu());
        ASSERT_TRUE(run.ToClassic());
        run.For(11.0f);
        run.engine->App().SetPaused(true);
        run.engine->App().SetPaused(false);
        EXPECT_TRUE(UserDataManager::Instance()->IsUnlockedJourneyMode());
        run.For(6.0f);
        ASSERT_FALSE(run.game.Hud->resultPanel->IsRunning());
        EXPECT_TRUE(run.game.Hud->resultPanel->journeyUnlockedMessage->ActiveSelf());
    }
}
