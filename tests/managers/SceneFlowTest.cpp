// The application skeleton on the virtual clock: the start-up sequence,
// scene changes with their fades and events, the back button routing, the
// foreground pause rule, the version check, seasons and the main menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Entities/LevelData.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/AppOpenAdManager.h"
#include "Managers/FadeCanvas.h"
#include "Managers/GameManager.h"
#include "Managers/IClosablePanel.h"
#include "Managers/IGameSceneController.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicAutoplay.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/InitializeSceneBase.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Services/AdvertisingManager.h"
#include "Services/ServiceSettings.h"
#include "UI/MainSceneUI.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
using Platform::Engine;
using Platform::Node;

namespace {

// The step of the virtual clock. Waits in these tests are counted in such frames, so ten seconds
// of start-up take no ten seconds to test.
constexpr float Frame = 1.0f / 60.0f;

// A fresh run: its own save folder (analytics write there), a memory store
// and the shipped assets.
struct RunFixture : ::testing::Test {
    TestUtil::TempFolder folder;
    std::unique_ptr<Engine> engine;

    void SetUp() override
    {
        Platform::SetDataFolderOverride(folder.path.string());
        engine = std::make_unique<Engine>();
        engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    }
    void TearDown() override
    {
        // The engine goes first, while the data folder still points at the temporary one, so that
        // anything written during its shutdown lands there.
        engine.reset();
        Platform::SetDataFolderOverride("");
    }

    template <class T>
    void Save(const char* key, const T& record)
    {
        // Uses the game's own codec, so the record is stored in the form the managers read at
        // start-up.
        engine->Preferences().SetString(key, RecordCodec::Encode(record));
    }
    // A finished tutorial is what makes the player a returning one and leads to the main menu
    // instead of the classic game. Call it before the start-up runs, as the records are read
    // there.
    void SaveReturningPlayer(int bestScore = 0)
    {
        UserData user;
        user.IsPlayedTutorial = true;
        Save(DrennDefines::PPKEY_USER_DATA, user);
        ClassicModeData classic;
        classic.BestScore = bestScore;
        Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, classic);
    }
    void Run(float seconds) { engine->RunFor(seconds, Frame); }
    void Press(Platform::Button* button)
    {
        // A failed assertion in a helper leaves the helper and not the test; it keeps a missing
        // button from being used.
        ASSERT_NE(button, nullptr);
        button->Click();
    }
};

// ---- start-up ---------------------------------------------------------------

using StartUp = RunFixture;

TEST_F(StartUp, ManagersInOrderThenNewPlayerLandsInClassicWithoutFade)
{
    SceneAssembly scene = SceneAssembly::Build(*engine);
    std::vector<SceneType> after;
    scene.sceneManager->AddListenerToOnAfterChangeSceneEvent([&](SceneType t) { after.push_back(t); });
    EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::InitializeScene);

    engine->Step(Frame);
    std::vector<std::string> holders;
    // Roots are listed in the order they were made, so the filtered names show the order in which
    // the first frame creates the managers.
    for (Node* root : engine->Roots())
        if (root->Name().ends_with(" (Singleton)")) holders.push_back(root->Name());
    const std::vector<std::string> expected = {"UserDataManager (Singleton)",   "GameManager (Singleton)",
                                               "AnalyticsManager (Singleton)",  "AdvertisingManager (Singleton)",
                                               "ObjectPoolManager (Singleton)", "NotificationManager (Singleton)"};
    EXPECT_EQ(holders, expected);
    EXPECT_TRUE(UserDataManager::Instance()->IsNewUser());

    // The 1.5 s wait comes after the service steps: nothing opens before it.
    Run(1.4f);
    // About 1.42 s have passed, one frame and 1.4 s, so the wait of 1.5 s cannot be over yet.
    EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::InitializeScene);
    EXPECT_TRUE(after.empty());

    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 10.0f));
    EXPECT_EQ(after, std::vector<SceneType>{SceneType::ClassicModeScene});
    EXPECT_TRUE(scene.classicRoot->ActiveSelf());
    EXPECT_FALSE(scene.mainRoot->ActiveSelf());
    EXPECT_EQ(scene.sceneManager->GetSceneRoot(SceneType::InitializeScene), nullptr); // destroyed
    // The change to the classic game was made without a fade, so the canvas has nothing to finish.
    EXPECT_FALSE(scene.sceneManager->GetFadeCanvas()->IsProcessing());
    EXPECT_GT(GameManager::Instance()->ValidMaxSeasonCount, 0);
    EXPECT_EQ(static_cast<int>(GameManager::Instance()->ValidSeasonNumbers.size()),
              GameManager::Instance()->ValidMaxSeasonCount);
}

// --autoplay on a first launch: the bot plays the lessons and goes on.
struct FirstLaunchBot : RunFixture, ::testing::WithParamInterface<ClassicBot::Kind> {};

TEST_P(FirstLaunchBot, PlaysTheTutorialIntoANormalRound)
{
    ClassicAutoplay autoplay;
    SceneAssembly::Options options;
    // Replaces the usual way of filling the classic root, so the bot sits in the same start-up
    // path as a player. The lambda writes into the local autoplay, which must therefore outlive
    // the build.
    options.classic = [&autoplay](Node* root) { autoplay = ClassicAutoplay::Build(root, 21, GetParam()); };
    SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 10.0f));
    ASSERT_TRUE(autoplay.Game.Player->IsTutorialMode());

    // The lessons need about 6 s in all, so 8 s leave some room for the change to a normal round.
    Run(8.0f); // three lessons of about two seconds each
    EXPECT_FALSE(autoplay.Game.Player->IsTutorialMode());
    EXPECT_TRUE(UserDataManager::Instance()->UserData.IsPlayedTutorial);
    EXPECT_EQ(autoplay.Bot->MovesRefused(), 0) << "every lesson played as taught";
    EXPECT_GE(autoplay.Bot->MovesPlayed(), 3);

    // The round goes on as an ordinary one.
    const int movesAfterTutorial = autoplay.Bot->MovesPlayed();
    Run(5.0f);
    EXPECT_GT(autoplay.Bot->MovesPlayed(), movesAfterTutorial);
    EXPECT_GT(autoplay.Game.Spawner->GetWaveCount(), 3);
    EXPECT_EQ(autoplay.Bot->MovesRefused(), 0);
}

// The last argument names the runs Greedy and Random instead of by index, which makes a failing
// one easy to pick out.
INSTANTIATE_TEST_SUITE_P(Kinds, FirstLaunchBot, ::testing::Values(ClassicBot::Kind::Greedy, ClassicBot::Kind::Random),
                         [](const auto& info) { return info.param == ClassicBot::Kind::Greedy ? "Greedy" : "Random"; });

TEST_F(StartUp, ReturningPlayerLandsInMainMenuWithBackButtonUnlocked)
{
    SaveReturningPlayer(120);
    SceneAssembly scene = SceneAssembly::Build(*engine);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    EXPECT_FALSE(UserDataManager::Instance()->IsNewUser());
    EXPECT_TRUE(scene.mainRoot->ActiveSelf());
    EXPECT_FALSE(scene.classicRoot->ActiveSelf());
    EXPECT_TRUE(GameManager::Instance()->IsAndroidBackButtonEnabled());
    EXPECT_EQ(engine->App().TargetFrameRate, 120);
}

TEST_F(StartUp, ASilentAdvertServiceHoldsTheStartUpNoLongerThanTheAppOpenLimit)
{
    // In each row at least one of the two answers never comes. A negative time means silence, for
    // the load as well as for the set-up.
    struct Case {
        const char* name;
        float initSeconds; // < 0: never answers
        float appOpenLoadSeconds;
    } cases[] = {{"set-up never answers", -1.0f, 0.25f},
                 {"app-open load never answers", 0.2f, -1.0f},
                 {"neither answers", -1.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an engine of its own. The first call drops the one the framework set up,
        // and the engine of the last row is taken down by the framework as usual.
        TearDown();
        SetUp();
        ServiceSettings::Reset();
        ServiceSettings::Current().AdInitSeconds = c.initSeconds;
        UserData user;
        user.IsPlayedTutorial = true;
        user.GameStartDate = Platform::DateTime::Now().AddDays(-2); // an app-open player
        Save(DrennDefines::PPKEY_USER_DATA, user);
        SceneAssembly::Build(*engine);
        // One frame creates the managers. The app-open manager exists only after it, and its load
        // time has to be set before the load starts.
        engine->Step(Frame);
        ASSERT_NE(AppOpenAdManager::Instance, nullptr);
        AppOpenAdManager::Instance->LoadSeconds = c.appOpenLoadSeconds;
        float waited = Frame;
        // The limit of 30 s ends the loop when the start-up hangs; the upper bound below then
        // fails instead of the test running forever.
        while (SceneManager::Instance()->CurrentSceneType() != SceneType::MainScene && waited < 30.0f) {
            engine->Step(Frame);
            waited += Frame;
        }
        // The frames that read the levels, 8 s for the silent step, then the
        // usual 1.5 s wait and a few frames.
        size_t levels = 0;
        for (const auto& season : GameManager::Instance()->GetSeasonDataLoader()->levelDataJsonTextEntities)
            levels += season.TextAssets.size();
        // Rounds up to whole frames: with 10 levels read per frame, 25 levels would give 34 / 10 =
        // 3 frames.
        const float reading = static_cast<float>((levels + InitializeSceneBase::LevelsReadPerFrame - 1) /
                                                 InitializeSceneBase::LevelsReadPerFrame) *
                              Frame;
        EXPECT_GE(waited, 8.0f + 1.5f);
        // Besides the reading, a silent set-up may take 8 + 1.5 + 0.2 = 9.7 s. When the set-up
        // answers after 0.2 s, the 8 s start from there, which gives 9.9 s. The row where neither
        // answers has the 9.7 s bound too, so the two silent steps may not cost 8 s each.
        EXPECT_LE(waited, reading + (c.initSeconds > 0 ? 0.2f + 8.0f + 1.5f + 0.2f : 8.0f + 1.5f + 0.2f));
        EXPECT_FALSE(AdvertisingManager::Instance()->IsShowingAd());
    }
    ServiceSettings::Reset();
}

TEST_F(StartUp, AConsentFormOfAServiceThatAnswersAfterTheStartUpWentOnWaitsForTheNextStart)
{
    ServiceSettings::Reset();
    ServiceSettings::Current().ConsentRegion = "yes";
    ServiceSettings::Current().AdInitSeconds = 12.0f; // past the 8 s the start-up waits
    int asked = 0;
    // Counts the question and never calls back, so a form shown by mistake is seen in the count.
    AdvertisingManager::ConsentForm = [&asked](std::function<void(bool)>) { ++asked; };
    SaveReturningPlayer();
    SceneAssembly::Build(*engine);
    // The limit of 11 s lies before the service's answer at 12 s, so the menu is reached while the
    // service is still silent.
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 11.0f));
    Run(4.0f); // the service answers while the player is in the menu
    // The start-up takes at least 9.5 s, so with the 4 s in the menu the 12 s mark has been
    // passed.
    EXPECT_TRUE(AdvertisingManager::Instance()->HasServiceAnswered());
    EXPECT_EQ(asked, 0) << "no form in the middle of play";
    EXPECT_TRUE(AdvertisingManager::Instance()->IsInit) << "house adverts still set up";
    // Here -1 stands for no stored answer, so the question is still open at the next start.
    EXPECT_EQ(AdvertisingManager::StoredConsent(), -1) << "still to be asked";
    // The hook is static and refers to the local counter, so it must not stay set after this test.
    AdvertisingManager::ConsentForm = nullptr;
    ServiceSettings::Reset();
}

TEST_F(StartUp, RoundInPlayIsSavedOnGoingToTheBackgroundAndResumedAtTheNextLaunch)
{
    SaveReturningPlayer();
    ClassicScene game;
    SceneAssembly::Options options;
    options.classic = [&game](Node* root) { game = SceneAssembly::BuildClassicGame(root); };
    SceneAssembly scene = SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    scene.sceneManager->ChangeScene(SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    Run(1.0f); // the tray appears

    ClassicBot bot(ClassicBot::Kind::Greedy, 5);
    for (int move = 0; move < 2; ++move) {
        // No value would mean that no move is possible, which must not happen this early in a
        // round.
        auto chosen = bot.ChooseMove(*game.Player, *game.Spawner);
        ASSERT_TRUE(chosen.has_value());
        ASSERT_TRUE(ClassicBot::Perform(*game.Player, *game.Spawner, *chosen));
        // Gives a placed shape a second to settle and the tray time to refill before the next
        // choice.
        Run(1.0f);
    }
    // Taken before the pause, as the picture to compare with after the relaunch. An empty board
    // would make that comparison prove nothing, hence the check below.
    const auto board = game.Board->GetFilledBlocksData();
    const auto tray = game.Spawner->GetSpawnedShapesData();
    ASSERT_FALSE(board.empty());
    // Pooled cells keep the board's scale when they are taken from the game's pool.
    Block* cell = nullptr;
    ASSERT_TRUE(game.Board->TryGetBlockByRowColumn(board.front().RowId, board.front().ColumnId, cell));
    EXPECT_NEAR(cell->GetNode()->LossyScale().x, game.Board->GetNode()->LossyScale().x, 1e-4f);

    // Focus loss or minimise: the window's background notice.
    engine->App().SetPaused(true);
    // The memory store dies with the engine, so the two records are copied out first. Nothing else
    // is carried over, which shows that the pause alone wrote the whole round.
    std::map<std::string, std::string> saved;
    for (const char* key : {DrennDefines::PPKEY_USER_DATA, DrennDefines::PPKEY_CLASSIC_MODE_DATA})
        saved[key] = engine->Preferences().GetString(key);

    // The next launch, from what was written only.
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    for (const auto& [key, value] : saved) engine->Preferences().SetString(key, value);
    ClassicScene resumed;
    // The options still hold the callback that fills the first game, so it is replaced before the
    // second build.
    options.classic = [&resumed](Node* root) { resumed = SceneAssembly::BuildClassicGame(root); };
    SceneAssembly next = SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    next.sceneManager->ChangeScene(SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    Run(1.0f);
    // Board and tray must both come back equal, or the player would return to a different round.
    EXPECT_EQ(resumed.Board->GetFilledBlocksData(), board);
    EXPECT_EQ(resumed.Spawner->GetSpawnedShapesData(), tray);
}

// ---- scene changes ----------------------------------------------------------

struct SceneChange : RunFixture {
    SceneAssembly scene;
    std::vector<std::string> events;

    void SetUp() override
    {
        RunFixture::SetUp();
        SaveReturningPlayer();
        scene = SceneAssembly::Build(*engine);
        // The listeners are added after the menu is reached, so the changes made by the start-up
        // do not appear in events.
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
        scene.sceneManager->AddListenerToOnBeforeChangeSceneEvent(
            [this](SceneType t) { events.push_back("before " + Extensions::ToStringEx(t)); });
        scene.sceneManager->AddListenerToOnAfterChangeSceneEvent(
            [this](SceneType t) { events.push_back("after " + Extensions::ToStringEx(t)); });
    }
};

TEST_F(SceneChange, FadedSwitchHappensAtTheEndOfTheFadeOutWithBothEvents)
{
    scene.sceneManager->ChangeScene(SceneType::ClassicModeScene, true);
    EXPECT_FALSE(GameManager::Instance()->IsAndroidBackButtonEnabled()); // locked from the first moment
    // The fade-out takes about half a second: at 0.45 s nothing has changed, at 0.55 s the switch
    // is done. The old scene thus stays live until the screen is covered.
    Run(0.45f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(scene.mainRoot->ActiveSelf());
    Run(0.1f);
    // The first event carries the scene being left, the second the one being entered.
    const std::vector<std::string> expected = {"before " + Extensions::ToStringEx(SceneType::MainScene),
                                               "after " + Extensions::ToStringEx(SceneType::ClassicModeScene)};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(scene.mainRoot->ActiveSelf());
    EXPECT_TRUE(scene.classicRoot->ActiveSelf());
    EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::ClassicModeScene);
    EXPECT_TRUE(scene.sceneManager->GetFadeCanvas()->IsProcessing()); // fading back in
    Run(0.5f);
    EXPECT_FALSE(scene.sceneManager->GetFadeCanvas()->IsProcessing());
}

TEST_F(SceneChange, SecondFadedRequestDuringAFadeIsDropped)
{
    scene.sceneManager->ChangeScene(SceneType::ClassicModeScene, true);
    // Well inside the fade-out of about 0.5 s, so the second request meets a change under way.
    Run(0.2f);
    scene.sceneManager->ChangeScene(SceneType::LevelModeScene, true);
    Run(2.0f);
    EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::ClassicModeScene);
    // One pair of events. The 2 s would have been enough for a second change, so the request was
    // not queued for later either.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SceneChange, TypesWithoutARootChangeNothing)
{
    // The root of InitializeScene was destroyed at the end of the start-up, so it is refused like
    // the types that have none.
    for (SceneType type : {SceneType::None, SceneType::LevelEditorScene, SceneType::InitializeScene}) {
        scene.sceneManager->ChangeScene(type, false);
        scene.sceneManager->ChangeScene(type, true);
        // Longer than a fade out and in together, so a change that had been started by mistake
        // would be finished by now.
        Run(1.2f);
        EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::MainScene);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneChange, BeforeEventClearsThePanelStackAndLocksTheBackButton)
{
    GameManager* game = GameManager::Instance();
    Node* panel = scene.mainRoot->CreateChild("SomePanel");
    game->PushClosableUIStack(panel);
    // The journey root is empty here: nothing in it unlocks the button again.
    scene.sceneManager->ChangeScene(SceneType::LevelModeScene, false);
    // Checked without a frame in between: a change without a fade sends its events inside the
    // ChangeScene call.
    EXPECT_EQ(game->ClosableUIStackCount(), 0);
    EXPECT_FALSE(game->IsAndroidBackButtonEnabled());
}

TEST(SceneManagerWake, TwoActiveRootsGiveNone)
{
    Engine engine;
    Node* a = engine.CreateRoot("Main");
    Node* b = engine.CreateRoot("Classic");
    Node* initRoot = engine.CreateRoot("Init", false);
    auto* scenes = engine.CreateRoot("Managers")->AddComponent<SceneManager>();
    // The current type is worked out from which root is active. With the main and the classic root
    // both active the answer is not clear, so it is None; with one of them switched off, setting
    // the roots again gives MainScene.
    scenes->SetSceneRoots(initRoot, a, nullptr, b);
    EXPECT_EQ(scenes->CurrentSceneType(), SceneType::None);
    b->SetActive(false);
    scenes->SetSceneRoots(initRoot, a, nullptr, b);
    EXPECT_EQ(scenes->CurrentSceneType(), SceneType::MainScene);
}

// ---- back button ------------------------------------------------------------

struct FakeGame : IGameSceneController {
    // Stands in for a running game and counts which panel it was asked to open. It takes part only
    // while it is registered with SetLive.
    int quitPanels = 0;
    int pausePanels = 0;
    void ActiveQuitPanel() override { ++quitPanels; }
    void ActivePausePanelOnApplicationPaused() override { ++pausePanels; }
};

// A panel whose role each test picks. The count shows whether the press was passed on to the panel
// or dealt with by the manager.
struct FakePanel : Platform::Component, IClosablePanel {
    BackButtonRole role = BackButtonRole::Close;
    int pressed = 0;
    BackButtonRole GetBackButtonRole() const override { return role; }
    void OnPressedBackButton() override { ++pressed; }
};

// Tests the key against a bare engine with the game manager and a main menu put together by hand,
// without the start-up or any assets.
struct BackButton : ::testing::Test {
    Engine engine;
    GameManager* game = nullptr;
    MainSceneBase* main = nullptr;
    Node* mainRoot = nullptr;
    Node* quitPopup = nullptr;
    FakeGame fakeGame;

    void SetUp() override
    {
        game = GameManager::Instance();
        mainRoot = engine.CreateRoot("MainScene");
        main = mainRoot->AddComponent<MainSceneBase>();
        quitPopup = mainRoot->CreateChild("QuitPopup");
        quitPopup->SetActive(false);
        // The popup is linked by hand, as no scene assembly does it here, and starts hidden so
        // that a test can see it open.
        main->quitPopup = quitPopup;
        engine.Step(Frame); // the game manager's first frame accepts the key
    }
    // The registered pointer leads to a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { IGameSceneController::ClearLive(&fakeGame); }
    void PressBack()
    {
        // The press is only noted here; the manager acts on it in the next frame, so both steps
        // belong together.
        engine.App().PressBackKey();
        engine.Step(Frame);
    }
    FakePanel* Push(const std::string& name, IClosablePanel::BackButtonRole role)
    {
        Node* n = engine.CreateRoot(name);
        auto* panel = n->AddComponent<FakePanel>();
        panel->role = role;
        // The node goes on the stack, not the component: the manager finds the panel through its
        // node.
        game->PushClosableUIStack(n);
        return panel;
    }
};

TEST_F(BackButton, RoutingTable)
{
    using Role = IClosablePanel::BackButtonRole;
    // Which scene is live and which panel lies on top go in; the state after one press comes out.
    // topActiveAfter and panelPressed are looked at only when the row pushes a panel.
    struct Case {
        const char* name;
        bool mainLive;
        bool gameLive;
        std::function<FakePanel*(BackButton&)> push; // the top panel, or none
        int stackAfter;
        bool topActiveAfter;
        int quitPopupShown, quitPanels, panelPressed;
    };
    // In the first row the stack ends at 1 because the quit popup itself is pushed. The two
    // journey rows differ in the last step: the main menu hides the panel, while outside it the
    // panel leaves the stack but stays active.
    const Case cases[] = {
        {"empty stack in the main menu opens the quit popup", true, false, nullptr, 1, true, 1, 0, 0},
        {"empty stack in a game opens its quit panel", false, true, nullptr, 0, true, 0, 1, 0},
        {"an ordinary panel is popped and hidden", true, false,
         [](BackButton& t) { return t.Push("Settings", Role::Close); }, 0, false, 0, 0, 0},
        {"the journey panel is closed by the main menu", true, false,
         [](BackButton& t) { return t.Push("Journey", Role::JourneyPanel); }, 0, false, 0, 0, 0},
        {"the journey panel outside the menu is only popped", false, true,
         [](BackButton& t) { return t.Push("Journey", Role::JourneyPanel); }, 0, true, 0, 0, 0},
        {"a result panel takes the press and stays", false, true,
         [](BackButton& t) { return t.Push("Result", Role::HandledByPanel); }, 1, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainRoot->SetActive(c.mainLive);
        if (c.gameLive)
            IGameSceneController::SetLive(&fakeGame);
        else
            IGameSceneController::ClearLive(&fakeGame);
        // Popup, stack and counter are put back before each row, since all rows share one engine
        // and an entry left over would take the next press.
        quitPopup->SetActive(false);
        while (game->ClosableUIStackCount() > 0) game->PopClosableUIStack();
        fakeGame.quitPanels = 0;
        FakePanel* top = c.push ? c.push(*this) : nullptr;

        PressBack();
        EXPECT_EQ(game->ClosableUIStackCount(), c.stackAfter);
        EXPECT_EQ(quitPopup->ActiveSelf() ? 1 : 0, c.quitPopupShown);
        EXPECT_EQ(fakeGame.quitPanels, c.quitPanels);
        if (top) {
            EXPECT_EQ(top->GetNode()->ActiveSelf(), c.topActiveAfter);
            EXPECT_EQ(top->pressed, c.panelPressed);
        }
    }
}

TEST_F(BackButton, DestroyedTopIsPoppedAndTheNextPressReachesThePanelBelow)
{
    FakePanel* below = Push("Below", IClosablePanel::BackButtonRole::Close);
    FakePanel* top = Push("Top", IClosablePanel::BackButtonRole::Close);
    Node::Destroy(top->GetNode());
    // The node is really gone after this frame, while its entry is still on the stack.
    engine.Step(Frame);
    PressBack();
    // The first press is spent on the dead entry, 2 to 1, and the panel below stays open. A second
    // press is needed to close that one.
    EXPECT_EQ(game->ClosableUIStackCount(), 1);
    EXPECT_TRUE(below->GetNode()->ActiveSelf());
    PressBack();
    EXPECT_EQ(game->ClosableUIStackCount(), 0);
    EXPECT_FALSE(below->GetNode()->ActiveSelf());
}

TEST_F(BackButton, LockedKeyDoesNothingAndOnePressActsOnce)
{
    FakePanel* panel = Push("Settings", IClosablePanel::BackButtonRole::HandledByPanel);
    game->LockUIClose();
    PressBack();
    EXPECT_EQ(panel->pressed, 0);
    game->UnLockUIClose();
    engine.Step(Frame); // a press made while locked is not kept for later
    EXPECT_EQ(panel->pressed, 0);
    // PressBack already runs a frame; the extra one after it shows that a handled press is not
    // acted on again.
    PressBack();
    engine.Step(Frame);
    EXPECT_EQ(panel->pressed, 1);
}

TEST_F(BackButton, QuitPopupIsPushedOnceAndTheNextPressClosesIt)
{
    PressBack();
    // The first press opened the popup and pushed it, so this one finds it on the stack and closes
    // it like an ordinary panel.
    PressBack();
    EXPECT_FALSE(quitPopup->ActiveSelf());
    EXPECT_EQ(game->ClosableUIStackCount(), 0);
}

// ---- return to the foreground ----------------------------------------------

struct Foreground : ::testing::Test {
    Engine engine;
    FakeGame fakeGame;
    SceneManager* scenes = nullptr;
    // Main, level and classic, in the order SetSceneRoots takes them after the start-up root. Only
    // the main one is active, so the scene type is clear.
    Node* roots[3] = {};

    void SetUp() override
    {
        scenes = engine.CreateRoot("Managers")->AddComponent<SceneManager>();
        roots[0] = engine.CreateRoot("Main");
        roots[1] = engine.CreateRoot("Level", false);
        roots[2] = engine.CreateRoot("Classic", false);
        scenes->SetSceneRoots(nullptr, roots[0], roots[1], roots[2]);
        // Creates the manager before the first trip, as it has to exist to hear the pause notices.
        GameManager::Instance();
        engine.Step(Frame);
    }
    void TearDown() override { IGameSceneController::ClearLive(&fakeGame); }
    void TripToBackground()
    {
        // No frame runs between or after the two notices: the rule is applied while the return is
        // being announced, so the tests can check straight away.
        engine.App().SetPaused(true);
        engine.App().SetPaused(false);
    }
};

TEST_F(Foreground, PausePanelRule)
{
    // A panel opens when three things hold together: a game scene is current, its controller is
    // live and the flag was up before the trip. The rows take these away one at a time.
    struct Case {
        const char* name;
        SceneType scene;
        bool gameLive;
        bool flagBefore;
        int panels;
    };
    const Case cases[] = {
        {"classic game after an ordinary trip", SceneType::ClassicModeScene, true, true, 1},
        {"journey game after an ordinary trip", SceneType::LevelModeScene, true, true, 1},
        {"return from our own trip out (advert, permission, store)", SceneType::ClassicModeScene, true, false, 0},
        {"main menu", SceneType::MainScene, true, true, 0},
        {"game scene without a controller", SceneType::ClassicModeScene, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes->ChangeScene(c.scene, false);
        if (c.gameLive)
            IGameSceneController::SetLive(&fakeGame);
        else
            IGameSceneController::ClearLive(&fakeGame);
        fakeGame.pausePanels = 0;
        GameManager::Instance()->IsEnablePausePanel = c.flagBefore;
        TripToBackground();
        EXPECT_EQ(fakeGame.pausePanels, c.panels);
        EXPECT_TRUE(GameManager::Instance()->IsEnablePausePanel); // every return re-arms it
    }
}

TEST_F(Foreground, FirstReturnAfterStartAndReturnFromARewardedAdvertOpenNothing)
{
    scenes->ChangeScene(SceneType::ClassicModeScene, false);
    IGameSceneController::SetLive(&fakeGame);
    TripToBackground(); // the first notice after start-up
    EXPECT_EQ(fakeGame.pausePanels, 0);
    // Nothing else happens between the two trips, so the request for the advert itself has to take
    // the flag down. The return puts it up again, which is why the third trip opens a panel.
    GameManager::Instance()->ShowRewardedAd([] {});
    TripToBackground(); // back from the advert
    EXPECT_EQ(fakeGame.pausePanels, 0);
    TripToBackground(); // an ordinary trip
    EXPECT_EQ(fakeGame.pausePanels, 1);
}

TEST(GameManagerResolution, RaisedOnceForEachNewScreenSize)
{
    Engine engine;
    // Set before the manager is created, so that 720 x 1280 is the size it knows from the start
    // and no change is reported for it.
    engine.App().SetScreenSize(720, 1280);
    GameManager* game = GameManager::Instance();
    int raised = 0;
    game->AddListenerOnResolutionChangedEvent([&raised] { ++raised; });
    engine.Step(Frame);
    EXPECT_EQ(raised, 0); // the size it started with
    engine.App().SetScreenSize(1080, 1920);
    // A second frame at the same size: the event follows a change and is not repeated in every
    // frame.
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(game->lastUpdatedResolution, (std::pair<int, int>{1080, 1920}));
    // Only the height differs, which is enough to count as a new size.
    engine.App().SetScreenSize(1080, 2400);
    engine.Step(Frame);
    EXPECT_EQ(raised, 2);
}

// ---- version, seasons and levels --------------------------------------------

TEST(GameManagerVersion, CheckAppVersionTable)
{
    struct Case {
        const char* installed;
        int found;
        bool flag;
        int current;
    };
    // The flag goes up when the installed number is below the found one. 104.9 is read as 104;
    // 1.2.3, abc and the empty text give 0, and 0 raises no flag although it is below 105.
    const Case cases[] = {
        {"104", 105, true, 104},   {"105", 105, false, 105}, {"106", 105, false, 106}, {"1.2.3", 105, false, 0},
        {"104.9", 105, true, 104}, {"", 105, false, 0},      {"abc", 105, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        // A new engine per row gives a new manager, and the version is set before the manager is
        // first asked for.
        Engine engine;
        engine.App().Version = c.installed;
        GameManager* game = GameManager::Instance();
        game->CheckAppVersion(c.found);
        EXPECT_EQ(game->IsReservedOpenPanelFoundNewAppVersion, c.flag);
        EXPECT_EQ(game->FoundAppVersion(), c.found);
        EXPECT_EQ(game->CurrentAppVersion(), c.current);
    }
}

TEST(GameManagerSeasons, SeasonNumbersLevelTableAndMaxLevel)
{
    Engine engine;
    GameManager* game = GameManager::Instance();
    // Counts of zero and below are stored as given but yield no season numbers, so code that walks
    // the list finds nothing to do.
    for (int n : {0, -1}) {
        game->SetSeasonNumbers(n);
        EXPECT_EQ(game->ValidMaxSeasonCount, n);
        EXPECT_TRUE(game->ValidSeasonNumbers.empty());
    }
    game->SetSeasonNumbers(3);
    EXPECT_EQ(game->ValidSeasonNumbers, (std::vector<int>{1, 2, 3}));

    EXPECT_FALSE(game->IsValidSeasonData());
    // The numbers become 1, 2, 3 and 2 again. Four levels give three entries, and entry 2 keeps
    // the row count 9 of the first, not the 12 of the repeat.
    std::vector<LevelData> levels(4);
    for (int i = 0; i < 3; ++i) levels[static_cast<size_t>(i)].LevelNumber = i + 1;
    levels[3].LevelNumber = 2; // a repeated number keeps the first level
    levels[1].RowCount = 9;
    levels[3].RowCount = 12;
    game->SetActiveLevelData(levels);
    EXPECT_TRUE(game->IsValidSeasonData());
    EXPECT_EQ(game->LevelDataDict.size(), 3u);
    EXPECT_EQ(game->LevelDataDict.at(2).RowCount, 9);
    // The highest number in the table is the last level, here 3.
    EXPECT_TRUE(game->IsMaxLevel(3));
    EXPECT_FALSE(game->IsMaxLevel(2));

    UserDataManager::Instance()->UserData.Level = 2;
    EXPECT_TRUE(game->SetTargetLevelDataFromUser());
    EXPECT_EQ(game->TargetLevelData->LevelNumber, 2);
    // There is no level 9 in the table. The call fails and also empties the target, so the level 2
    // chosen before cannot be played by mistake.
    UserDataManager::Instance()->UserData.Level = 9;
    EXPECT_FALSE(game->SetTargetLevelDataFromUser());
    EXPECT_FALSE(game->TargetLevelData.has_value());
}

// ---- main menu ----------------------------------------------------------------

struct MainMenu : RunFixture {
    SceneAssembly scene;
    UI::MainSceneUI* ui = nullptr;

    // Saves first and builds afterwards, because the menu shows the score the start-up read. A
    // failed assertion leaves this helper only, with ui possibly still null.
    void Enter(int bestScore)
    {
        SaveReturningPlayer(bestScore);
        scene = SceneAssembly::Build(*engine);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
        ui = scene.mainRoot->GetComponent<UI::MainSceneUI>();
        ASSERT_NE(ui, nullptr);
    }
};

TEST_F(MainMenu, JourneyLockedBelowTheUnlockScoreAndOpenAtIt)
{
    struct Case {
        int best;
        bool locked;
    };
    // The last locked score and the first open one stand side by side: 799 is still locked, 800 is
    // enough.
    for (const Case c : {Case{0, true}, Case{799, true}, Case{800, false}}) {
        SCOPED_TRACE(c.best);
        SetUp();
        Enter(c.best);
        EXPECT_EQ(ui->IsJourneyLocked(), c.locked);
        EXPECT_EQ(ui->journeyButton->Interactable, !c.locked);
        EXPECT_EQ(ui->bestScoreText->GetText(), c.best == 0 ? "0" : std::to_string(c.best));
        // Leaves no engine behind, so the next row starts with an empty store. The framework's own
        // TearDown at the end then finds nothing to free, which is harmless.
        TearDown();
    }
}

TEST_F(MainMenu, ClassicPressedTwiceChangesSceneOnce)
{
    Enter(0);
    int changes = 0;
    scene.sceneManager->AddListenerToOnAfterChangeSceneEvent([&](SceneType) { ++changes; });
    Press(ui->classicButton);
    Press(ui->classicButton);
    Run(0.3f);
    // Still inside the fade-out, the time when an impatient player presses again. The first press
    // locks out both the one right after it and this one.
    Press(ui->classicButton);
    Run(1.5f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scene.sceneManager->CurrentSceneType(), SceneType::ClassicModeScene);
}

TEST_F(MainMenu, SwitchesAreSavedAndQuitWritesTheRecordsAndQuits)
{
    Enter(50);
    const bool soundBefore = UserDataManager::Instance()->IsEnableSound();
    Press(ui->soundButton);
    EXPECT_NE(UserDataManager::Instance()->IsEnableSound(), soundBefore);
    UserSettingsData stored;
    // Read back from the store rather than from the manager's field: the switch has to be saved at
    // the press, not at the quit.
    ASSERT_TRUE(UserDataManager::Instance()->ReadPreferences(DrennDefines::PPKEY_SETTINGS_DATA, stored));
    EXPECT_EQ(stored.IsSoundEnabled, !soundBefore);

    // Changed in memory only, so finding 777 in the store later proves that quitting wrote the
    // record.
    UserDataManager::Instance()->ClassicPlayData.BestScore = 777;
    // With nothing on the panel stack the back key opens the quit popup, which is the way a player
    // gets to the confirm button.
    engine->App().PressBackKey();
    Run(0.1f);
    ASSERT_TRUE(ui->quitPopup->ActiveSelf());
    Press(ui->quitConfirmButton);
    EXPECT_TRUE(engine->App().QuitRequested());
    // The manager is gone with the quit; read the store as the next launch will.
    auto parsed =
        RecordCodec::Decode<ClassicModeData>(engine->Preferences().GetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->BestScore, 777);
}

TEST_F(MainMenu, NewVersionFlagOpensThePopupOnce)
{
    Enter(0);
    GameManager::Instance()->IsReservedOpenPanelFoundNewAppVersion = true;
    // Three frames: the menu looks at the flag while it runs, not just on being opened.
    Run(0.05f);
    EXPECT_TRUE(ui->newVersionPopup->ActiveSelf());
    // Taken down as the popup opens, or the popup would come back after being closed.
    EXPECT_FALSE(GameManager::Instance()->IsReservedOpenPanelFoundNewAppVersion);
    // The popup is on the panel stack, so the back key could close it as well; the update button
    // must therefore take it off again.
    EXPECT_EQ(GameManager::Instance()->ClosableUIStackCount(), 1);
    Press(ui->newVersionUpdateButton);
    EXPECT_FALSE(ui->newVersionPopup->ActiveSelf());
    EXPECT_EQ(GameManager::Instance()->ClosableUIStackCount(), 0);
    ASSERT_NE(engine->App().RecordedUrls(), nullptr);
    // One press opens one address. It is kept in a list, which lets the test count it.
    EXPECT_EQ(engine->App().RecordedUrls()->Opened.size(), 1u);
}

} // namespace
