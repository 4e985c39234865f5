// The journey as a player meets it, on the virtual clock with the game's own
// scene (main menu, season panel, the level scene with the game's HUD): the
// season moments of the main menu, the journey button to a cleared level and
// the next one offered, a whole season to its celebration, the gallery and
// the back steps of the season panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ClassicBot.h"
#include "Rules/RoundSeed.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/JourneySeasonFlow.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Services/AdvertisingManager.h"
#include "Services/AttributionService.h"
#include "Services/IAnalyticsSink.h"
#include "UI/GalleryItem.h"
#include "UI/GamePlayUI.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/RevivePanel.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace {

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
using Platform::DateTime;

// One step of the virtual clock. The loop guards below count these steps, so 60 * 600 of them are
// ten minutes of game time.
constexpr float Frame = 1.0f / 60.0f;

// A moment in March 2026, at noon unless told otherwise. The tests speak of days of this one
// month, so five days after At(1) is At(6).
DateTime At(int day, int hour = 12, int minute = 0, int second = 0)
{
    return DateTime::FromParts(2026, 3, day, hour, minute, second, 0, DateTime::Kind::Local, 0);
}

// A run of the game on the shipped data, with the clock held where the test puts it.
struct JourneyRun : ::testing::Test {
    // Holds the saves of one test, so no test sees the progress of another.
    TestUtil::TempFolder folder;
    std::unique_ptr<Platform::Engine> engine;
    SceneAssembly scene;
    LevelScene level;
    // The clock set in SetUp reads this field, so assigning it changes the date at once. Stepping
    // the engine does not move it.
    DateTime now = At(1);

    void SetUp() override
    {
        // The data folder, the clock and the run seed are in place before the engine is made, so
        // it starts on the temporary folder, the held date and a repeatable seed.
        Platform::SetDataFolderOverride(folder.path.string());
        DateTime::SetClock([this] { return now; });
        RoundSeed::SetRunSeed(5);
        engine = std::make_unique<Platform::Engine>();
        engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    }
    void TearDown() override
    {
        // The engine goes first, while the folder and the clock still stand, so whatever it does
        // on its way out stays inside the test. The clock must be reset because its function
        // points into this fixture.
        engine.reset();
        DateTime::ResetClock();
        Platform::SetDataFolderOverride("");
    }
    // Stores a record as encrypted JSON under its preference key. Tests call it before Enter, so
    // the game finds the record when it starts.
    template <class T>
    void Save(const char* key, const T& record)
    {
        engine->Preferences().SetString(key, EncDec::Encrypt(JsonParser::ToJson(record)));
    }
    // Writes a player who has done the tutorial and has Journey open. Season 0 stands for no
    // season yet and leaves PlayedSeasons empty. With cleared set, both the flag and the
    // ClearedSeasons list say so, since the two must agree.
    void SavePlayer(int season, int levelNumber, DateTime start, bool cleared = false)
    {
        UserData user;
        user.IsPlayedTutorial = true;
        user.IsUnLockedJourneyMode = true;
        user.Season = season;
        user.Level = levelNumber;
        user.SeasonStartDate = start;
        user.IsAllLevelCleared = cleared;
        if (season > 0) user.PlayedSeasons = {season};
        if (cleared) user.ClearedSeasons = {season};
        user.GameStartDate = start;
        Save(DrennDefines::PPKEY_USER_DATA, user);
    }
    // Starts the game and waits up to ten seconds of game time for the main menu. An ASSERT that
    // fails in here leaves only this method, and the calling test carries on.
    void Enter()
    {
        SceneAssembly::Options options;
        // Keeps the built level scene in the fixture; Result and PlayToClear reach the controller,
        // tray and HUD through it. They can be used only once the level scene has been built.
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        scene = SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    }
    // Moves the engine on by whole frames. Season time stands still meanwhile, because it comes
    // from now.
    void Run(float seconds) { engine->RunFor(seconds, Frame); }
    MainSceneBase& Main() { return *scene.mainRoot->GetComponent<MainSceneBase>(); }
    UI::MainSceneUI& View() { return *Main().view; }
    UI::JourneyPanel& Panel() { return *View().journeyPanel; }
    UserData& User() { return UserDataManager::Instance()->UserData; }
    UI::LevelResultPanel& Result() { return *level.LevelHud->resultPanel; }

    // The greedy bot plays the level until it is cleared; a failure is retried
    // from the result, as a player would.
    bool PlayToClear(int maxAttempts = 12)
    {
        ClassicBot bot(ClassicBot::Kind::Greedy, 9);
        for (int attempt = 0; attempt < maxAttempts; ++attempt) {
            // Stops after ten minutes of game time should the level not end. The wait for the
            // result buttons then runs out and the method returns false.
            for (int guard = 0; guard < 60 * 600 && !level.Controller->IsGameStateEnded; ++guard) {
                // A move is chosen only while input is open and nothing is resolving, and at most
                // one is made per frame. The engine is stepped either way, or a locked board would
                // stay locked.
                if (!level.Player->IsLockedInput() && !level.Player->IsResolving())
                    if (const auto move = bot.ChooseMove(*level.Player, *level.Tray))
                        ClassicBot::Perform(*level.Player, *level.Tray, *move);
                engine->Step(Frame);
            }
            if (!WaitForResultButtons()) return false;
            if (level.Controller->IsCleared()) return true;
            // The pause gives the retried level time to begin. IsGameStateEnded has to be false
            // again by then, or the next attempt's loop would end before its first move.
            Result().btnLevelRetry->Click();
            Run(3.5f);
        }
        return false;
    }
    bool WaitForResultButtons()
    {
        // Both conditions are needed: the panel can be active before its buttons are shown, and
        // the callers click a button next. It gives up after 20 seconds of game time.
        for (float t = 0; t < 20.0f; t += Frame) {
            if (Result().GetNode()->ActiveSelf() && Result().AreButtonsShown()) return true;
            engine->Step(Frame);
        }
        return false;
    }
};

TEST_F(JourneyRun, JourneyButtonOpensTheSeasonPanelThePlayButtonStartsTheLevelAndTheNextIsOffered)
{
    // Season 0 and an empty start date: Journey is open, but no season has been activated.
    SavePlayer(0, 0, DateTime{});
    Enter();
    // First entry with Journey open and no season: season 1, level 1, from now.
    EXPECT_EQ(User().Season, 1);
    EXPECT_EQ(User().Level, 1);
    EXPECT_EQ(User().SeasonStartDate, now);
    EXPECT_EQ(User().PlayedSeasons, std::vector<int>{1});
    EXPECT_FALSE(View().IsJourneyLocked());
    ASSERT_TRUE(View().seasonPreviewButton->GetNode()->ActiveSelf());
    // A season lasts five days. The held clock has not moved since the season was activated, so
    // the full time is still shown.
    EXPECT_EQ(View().seasonTimeText->GetText(), "5d 0h left");

    View().journeyButton->Click();
    Run(1.0f);
    ASSERT_TRUE(View().IsSeasonPanelOpen());
    EXPECT_EQ(Panel().levelStartCaption->GetText(), "Play Level 1");
    // The visible pieces follow the level number, one at level 1 and 20 at level 20. CurrentPiece
    // counts from zero, so level 1 is piece 0.
    EXPECT_EQ(Panel().VisiblePieceCount(), 1);
    EXPECT_EQ(Panel().CurrentPiece(), 0);
    EXPECT_TRUE(Panel().flag->GetNode()->ActiveSelf());

    Panel().levelStartButton->Click();
    // The checks that follow read the level scene, so the test stops here if it does not come up.
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    ASSERT_TRUE(level.Controller->CurrentLevelData().has_value());
    EXPECT_EQ(level.Controller->CurrentLevelData()->LevelNumber, 1);
    EXPECT_TRUE(level.Hud->levelCaptionPanel->ActiveSelf());

    ASSERT_TRUE(PlayToClear());
    EXPECT_TRUE(Result().IsCleared());
    EXPECT_TRUE(Result().btnLevelNext->GetNode()->ActiveSelf());
    EXPECT_FALSE(Result().btnLevelRetry->GetNode()->ActiveSelf());
    // The player's level moves on with the clear itself, before Next is clicked.
    EXPECT_EQ(User().Level, 2);

    Result().btnLevelNext->Click();
    Run(1.0f);
    EXPECT_FALSE(Result().GetNode()->ActiveSelf());
    // Next starts level 2 within the same level scene, with the result panel gone and the round
    // running again.
    EXPECT_EQ(level.Controller->CurrentLevelData()->LevelNumber, 2);
    EXPECT_FALSE(level.Controller->IsGameStateEnded);
}

TEST_F(JourneyRun, TheLastLevelCompletesTheSeasonTheCelebrationPlaysAndTheNextSeasonIsActive)
{
    // The season starts at the clock's own date, so it has its full time left and ends here only
    // by being cleared.
    SavePlayer(1, 20, At(1));
    Enter();
    View().journeyButton->Click();
    Run(1.0f);
    EXPECT_EQ(Panel().VisiblePieceCount(), 20);
    Panel().levelStartButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    // This level gets up to 20 attempts instead of the usual 12.
    ASSERT_TRUE(PlayToClear(20));
    EXPECT_TRUE(User().IsAllLevelCleared);
    EXPECT_EQ(User().ClearedSeasons, std::vector<int>{1});
    EXPECT_EQ(User().Level, 20) << "the last level is not passed";

    // Next on a completed season leads home, where the panel left open celebrates.
    Result().btnLevelNext->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 5.0f));
    // Long enough for the celebration to begin and far too short for it to end, so the checks up
    // to the long run look at its middle.
    Run(0.2f);
    ASSERT_TRUE(View().IsSeasonPanelOpen());
    EXPECT_TRUE(Panel().IsCelebrating());
    // The saved data is ahead of the picture here: the player is already at season 2 level 1,
    // while the panel still shows the 20 pieces of season 1.
    EXPECT_EQ(User().Season, 2) << "the journey panel activates the next season";
    EXPECT_EQ(User().Level, 1);
    EXPECT_EQ(Panel().VisiblePieceCount(), 20) << "the finished picture stays up during the celebration";
    // The back key is off while the celebration plays, so it cannot close the panel halfway. It
    // must be on again afterwards, or the player would be stuck on the panel.
    EXPECT_FALSE(GameManager::Instance()->IsAndroidBackButtonEnabled());
    Run(16.0f);
    EXPECT_FALSE(Panel().IsCelebrating());
    EXPECT_TRUE(User().IsAllLevelClearFxPlayed);
    EXPECT_EQ(Panel().VisiblePieceCount(), 1) << "the new season's first piece";
    EXPECT_EQ(Panel().levelStartCaption->GetText(), "Play Level 1");
    EXPECT_TRUE(GameManager::Instance()->IsAndroidBackButtonEnabled());
    ASSERT_NE(Panel().GetItem(1), nullptr);
    // Items are looked up by season number, counted from 1. The finished season opens and the
    // newly activated one becomes the current one.
    EXPECT_EQ(Panel().GetItem(1)->GetState(), UI::GalleryItem::State::Open);
    EXPECT_EQ(Panel().GetItem(2)->GetState(), UI::GalleryItem::State::Current);
}

TEST_F(JourneyRun, SeasonMomentsOnTheClock)
{
    // Activated on day 1 at noon: it ends on day 6 at noon, to the second.
    SavePlayer(1, 3, At(1));
    // One second before the end. The label shows 1m and not 0m, so the time left is not rounded
    // down.
    now = At(6, 11, 59, 59);
    Enter();
    EXPECT_EQ(User().Season, 1) << "one second left: the season stays";
    EXPECT_EQ(View().seasonTimeText->GetText(), "1m left") << "the last hour counts minutes";

    now = At(6, 12);
    // No frame runs between the change of the clock and this click, so it is the button itself
    // that finds the season over.
    View().journeyButton->Click();
    Run(0.5f);
    EXPECT_FALSE(View().IsSeasonPanelOpen()) << "the button changed the season instead";
    EXPECT_EQ(User().Season, 2);
    EXPECT_EQ(User().Level, 1);
    // The new season starts at the moment of the press, day 6 at noon, and has its own five days.
    EXPECT_EQ(View().seasonTimeText->GetText(), "5d 0h left");
    View().journeyButton->Click();
    Run(0.5f);
    EXPECT_TRUE(View().IsSeasonPanelOpen()) << "the next press opens it";

    // Five days on, the play button moves on and closes the panel instead of playing.
    now = At(11, 12);
    // Season 2 began on day 6 at noon, so day 11 at noon is exactly its end. The panel was opened
    // while the season still ran, so the play button has to check the time again.
    Panel().levelStartButton->Click();
    Run(1.5f);
    EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::MainScene);
    EXPECT_FALSE(View().IsSeasonPanelOpen());
    EXPECT_EQ(User().Season, 3) << "the next unplayed season";
    EXPECT_EQ(User().SeasonStartDate, now);
    EXPECT_EQ(User().PlayedSeasons, (std::vector<int>{1, 2, 3}));
}

TEST_F(JourneyRun, ACompletedSeasonWaitsForThePanelEvenWhenItsDaysAreOver)
{
    // The season's days ran out on day 6, and the clock stands at day 20. SavePlayer does not set
    // IsAllLevelClearFxPlayed, so the celebration is still owed.
    SavePlayer(1, 20, At(1), true);
    now = At(20);
    Enter();
    // The panel opens by itself for the celebration, which activates the next season.
    ASSERT_TRUE(View().IsSeasonPanelOpen());
    EXPECT_TRUE(Panel().IsCelebrating());
    // The journey moves on by one season only, although the 19 days that went by would cover
    // three.
    EXPECT_EQ(User().Season, 2);
}

TEST_F(JourneyRun, BadSavesAreRepairedAtEntry)
{
    struct Case {
        const char* what;
        int season;
        int level;
        DateTime start;
        int wantSeason;
        int wantLevel;
        DateTime wantStart;
    };
    // Level 24 is brought back to 20 and keeps its season and start. Season 9 gives way to season
    // 2, level 1, starting at the clock's day 2. A start in the future is left as it is.
    const Case cases[] = {
        {"level past the season's last", 1, 24, At(1), 1, 20, At(1)},
        {"a season that no longer exists", 9, 4, At(1), 2, 1, At(2)},
        // The clock is what is wrong: the start stays, and the season goes on.
        {"a start later than the clock (clock moved back)", 1, 3, At(25), 1, 3, At(25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on an engine of its own, so SetUp and TearDown are called by hand on top
        // of the calls gtest makes. TearDown must therefore stand being run twice in a row. The
        // folder is shared, and each case writes over the saves of the one before.
        SetUp();
        now = At(2);
        SavePlayer(c.season, c.level, c.start);
        ClassicModeData classic;
        // A classic record beside the damaged journey save shows that the repair leaves the other
        // mode's data alone.
        classic.BestScore = 4321;
        Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, classic);
        Enter();
        EXPECT_EQ(User().Season, c.wantSeason);
        EXPECT_EQ(User().Level, c.wantLevel);
        EXPECT_EQ(User().SeasonStartDate, c.wantStart);
        EXPECT_FALSE(SeasonProgression::IsExpiredSeason(User(), now));
        EXPECT_EQ(UserDataManager::Instance()->ClassicPlayData.BestScore, 4321);
        ASSERT_TRUE(GameManager::Instance()->TargetLevelData.has_value());
        TearDown();
    }
}

TEST_F(JourneyRun, SeasonFilesMissingKeepJourneyClosedAndClassicPlays)
{
    SavePlayer(1, 3, At(1));
    Enter();
    // As if the season files had not loaded at start-up.
    GameManager::Instance()->SetSeasonDataLoader(std::make_shared<SeasonDataLoader>());
    // Loader and season count are changed together, after the menu is up. The player's record
    // still says season 1, so Journey is closed by the lack of seasons and not by the player's
    // progress.
    GameManager::Instance()->SetSeasonNumbers(-1);
    EXPECT_EQ(JourneySeasonFlow::Check(), JourneySeasonFlow::Availability::NoSeasons);
    View().journeyButton->Click();
    Run(0.5f);
    EXPECT_FALSE(View().IsSeasonPanelOpen());
    // The press is answered with a note, so the player learns why nothing opens.
    EXPECT_TRUE(View().noteText->GetNode()->ActiveSelf());
    EXPECT_EQ(View().noteText->GetText(), JourneySeasonFlow::NoSeasonsMessage);
    View().classicButton->Click();
    EXPECT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
}

TEST_F(JourneyRun, BackStepsGalleryCompleteViewAndClose)
{
    SavePlayer(2, 4, At(1));
    {
        // Replaces the record saved just above under the same key. SavePlayer can list only the
        // current season, and this test needs season 1 cleared while season 2 is being played.
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = 2;
        user.Level = 4;
        user.SeasonStartDate = At(1);
        user.PlayedSeasons = {1, 2};
        user.ClearedSeasons = {1};
        Save(DrennDefines::PPKEY_USER_DATA, user);
    }
    Enter();
    View().journeyButton->Click();
    Run(1.0f);
    ASSERT_TRUE(View().IsSeasonPanelOpen());
    EXPECT_FALSE(scene.mainRoot->Find("MainCanvas")->ActiveSelf()) << "the menu under the panel takes no taps";
    struct Item {
        int season;
        UI::GalleryItem::State state;
        Platform::Color colour;
        const char* title;
    };
    // One item for each state: season 1 is cleared, season 2 is being played and season 3 is
    // neither. Only the open item shows its picture's name; the other two show their state.
    for (const Item& want : {Item{1, UI::GalleryItem::State::Open, UI::GalleryItem::OpenColor, "Sunny Meadow"},
                             Item{2, UI::GalleryItem::State::Current, UI::GalleryItem::CurrentColor, "Now playing"},
                             Item{3, UI::GalleryItem::State::Locked, UI::GalleryItem::LockedColor, "Locked"}}) {
        SCOPED_TRACE(want.season);
        const UI::GalleryItem* item = Panel().GetItem(want.season);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetState(), want.state);
        EXPECT_EQ(item->titleText->GetColor(), want.colour);
        EXPECT_EQ(item->titleText->GetText(), want.title);
        // The finished picture shows only on an open item and the cover only on a locked one, so
        // the current season shows neither.
        EXPECT_EQ(item->completedImage->GetNode()->ActiveSelf(), want.state == UI::GalleryItem::State::Open);
        EXPECT_EQ(item->coveredImage->GetNode()->ActiveSelf(), want.state == UI::GalleryItem::State::Locked);
    }

    Panel().galleryButton->Click();
    EXPECT_TRUE(Panel().IsGalleryOpen());
    Panel().GetItem(3)->completedButton->Click(); // locked: nothing
    EXPECT_FALSE(Panel().IsCompleteViewOpen());
    Panel().GetItem(1)->completedButton->Click();
    EXPECT_TRUE(Panel().IsCompleteViewOpen());
    EXPECT_EQ(Panel().completeViewTitle->GetText(), "Sunny Meadow");

    // Escape: complete view -> gallery -> jigsaw -> menu.
    const auto back = [&] {
        // One press followed by six frames, so that its effect is there before the next check.
        // Each press must close one layer only.
        engine->App().PressBackKey();
        Run(0.1f);
    };
    back();
    EXPECT_FALSE(Panel().IsCompleteViewOpen());
    EXPECT_TRUE(Panel().IsGalleryOpen());
    back();
    EXPECT_FALSE(Panel().IsGalleryOpen());
    EXPECT_TRUE(Panel().jigsawPanel->ActiveSelf());
    EXPECT_TRUE(View().IsSeasonPanelOpen());
    back();
    EXPECT_FALSE(View().IsSeasonPanelOpen());
    EXPECT_TRUE(scene.mainRoot->Find("MainCanvas")->ActiveSelf());
    back();
    EXPECT_TRUE(View().quitPopup->ActiveSelf()) << "an empty stack opens the quit popup";
}

} // namespace

namespace {

// Completing a season records it once, however often it is replayed; the
// attribution event goes out for the first season ever completed only.
TEST_F(JourneyRun, SeasonClearRecordedOnceAndItsAttributionEventOncePerInstallation)
{
    SavePlayer(1, 20, At(1));
    Enter();
    auto sink = std::make_unique<MemoryAnalyticsSink>();
    // The service takes ownership of the sink, so this plain pointer is how the test still reads
    // it. It is valid only as long as the service keeps that sink. Set after Enter, the sink does
    // not hold events from the start of the game.
    MemoryAnalyticsSink* lines = sink.get();
    AttributionService::SetSink(std::move(sink));
    const auto sent = [&] {
        int n = 0;
        // Adds 1 for each line that names the event, so the result is a number of lines.
        for (const std::string& line : lines->Lines) n += line.find("journey_48_clear") != std::string::npos;
        return n;
    };
    UserDataManager* data = UserDataManager::Instance();
    // As a clear of the last level does it (LevelSceneBase::OnGameClear).
    const auto clearSeason = [data] {
        // The attribution call is made on each clear, without a condition here. Sending it once is
        // up to the service, which leaves its mark in the preferences checked below.
        data->SetClearedAllLevel();
        AttributionService::SendSeasonClearedOnce();
    };
    clearSeason();
    clearSeason(); // the same season again
    // A different season, so the third clear must add to ClearedSeasons and still send nothing.
    data->UserData.Season = 2;
    clearSeason();
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(engine->Preferences().GetInt(DrennDefines::PPKEY_SEASON_EVENT_SEND), 1);
    EXPECT_EQ(data->UserData.ClearedSeasons, (std::vector<int>{1, 2}));
}

} // namespace

namespace {

// From classic to the journey: a returning player below the unlock score plays
// classic past 800 points and goes home; the journey button is open now, the
// season panel's play button starts level 1 of season 1, the bot clears it
// and the next level is offered.
TEST_F(JourneyRun, ClassicPast800OpensJourneyAndItsFirstLevelIsPlayedAndCleared)
{
    {
        // IsUnLockedJourneyMode is left unset, which is why the fixture's SavePlayer is not used:
        // it would open Journey from the start.
        UserData user;
        user.IsPlayedTutorial = true;
        user.GameStartDate = now;
        Save(DrennDefines::PPKEY_USER_DATA, user);
    }
    ClassicScene classic;
    // Does the work of Enter by hand, because Enter has no builder for the classic scene and the
    // test needs the bot to reach its controller and tray.
    SceneAssembly::Options options;
    options.classic = [&classic](Platform::Node* root) { classic = SceneAssembly::BuildClassicGame(root); };
    options.journey = [this](Platform::Node* root) {
        LevelSceneOptions o;
        o.GameHud = true;
        level = LevelScene::Build(root, o);
    };
    scene = SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    EXPECT_TRUE(View().IsJourneyLocked());
    EXPECT_FALSE(View().journeyButton->Interactable);

    View().classicButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    ClassicBot bot(ClassicBot::Kind::Greedy, 21);
    // Ends at 800 points, at the end of the round, or after 60 * 3000 frames, which is 50 minutes
    // of game time. The ASSERT on the score after it tells the first case from the other two.
    for (int guard = 0;
         guard < 60 * 3000 && classic.Controller->CurrentScore() < 800 && !classic.Controller->IsGameStateEnded;
         ++guard) {
        if (!classic.Player->IsLockedInput() && !classic.Player->IsResolving())
            if (const auto move = bot.ChooseMove(*classic.Player, *classic.Spawner))
                ClassicBot::Perform(*classic.Player, *classic.Spawner, *move);
        engine->Step(Frame);
    }
    ASSERT_GE(classic.Controller->CurrentScore(), 800) << "the bot's classic round ended early";
    EXPECT_FALSE(User().IsUnLockedJourneyMode) << "the unlock comes at a round's end point, not during play";
    classic.Controller->ChangeSceneToMain(); // the pause menu's home button
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 5.0f));
    // Going home is what records the unlock: the flag was still off just before, with the score
    // already past 800.
    EXPECT_TRUE(User().IsUnLockedJourneyMode);
    EXPECT_FALSE(View().IsJourneyLocked());
    EXPECT_EQ(User().Season, 1) << "the first menu entry with Journey open starts season 1";

    View().journeyButton->Click();
    Run(0.5f);
    ASSERT_TRUE(View().IsSeasonPanelOpen());
    Panel().levelStartButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    EXPECT_EQ(level.Controller->CurrentLevelData()->SeasonNumber, 1);
    EXPECT_EQ(level.Controller->CurrentLevelData()->LevelNumber, 1);
    ASSERT_TRUE(PlayToClear());
    EXPECT_TRUE(Result().btnLevelNext->GetNode()->ActiveSelf());
    EXPECT_EQ(User().Level, 2);
    ASSERT_TRUE(GameManager::Instance()->TargetLevelData.has_value());
    // The next level is already loaded as the target when the clear is done, before Next is
    // clicked.
    EXPECT_EQ(GameManager::Instance()->TargetLevelData->LevelNumber, 2);
}

} // namespace

namespace {

// A level lost with a rewarded advert ready: the game's revive panel is
// offered; the advert's reward revives the level on the same board with
// new shapes, and the level goes on.
TEST_F(JourneyRun, ALostLevelIsRevivedForARewardedAdvert)
{
    SavePlayer(1, 9, At(1)); // a 1500-point mission the random bot will not reach
    Enter();
    View().journeyButton->Click();
    Run(0.5f);
    Panel().levelStartButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    Run(3.0f);
    // The random bot places without a plan, so the board fills up and the level is lost. The
    // greedy one could clear it.
    ClassicBot bot(ClassicBot::Kind::Random, 4);
    for (int guard = 0; guard < 60 * 900 && !level.Controller->IsGameStateEnded; ++guard) {
        if (!level.Player->IsLockedInput() && !level.Player->IsResolving())
            if (const auto move = bot.ChooseMove(*level.Player, *level.Tray))
                ClassicBot::Perform(*level.Player, *level.Tray, *move);
        engine->Step(Frame);
    }
    ASSERT_TRUE(level.Controller->IsGameStateEnded);
    // A cleared level sets IsGameStateEnded too, so this makes sure the level was lost.
    ASSERT_FALSE(level.Controller->IsCleared());
    ASSERT_NE(level.Hud->revivePanel, nullptr);
    ASSERT_TRUE(level.Hud->revivePanel->GetNode()->ActiveSelf()) << "no revive offer";
    // The button may not take clicks as soon as the panel appears. Up to 180 frames, three
    // seconds, are allowed for it.
    for (int i = 0; i < 180 && !level.Hud->revivePanel->reviveButton->Interactable; ++i) engine->Step(Frame);
    // Counted before the click, to compare with the board after the revive.
    const int filled = [&] {
        int n = 0;
        for (const Block* cell : level.Board->SpawnedCellBlocks()) n += cell->IsFilled;
        return n;
    }();
    level.Hud->revivePanel->reviveButton->Click();
    // The rewarded card pays when its countdown has run out.
    for (int i = 0; i < 60 * 12 && level.Controller->IsGameStateEnded; ++i) engine->Step(Frame);
    // The wait above ends with the revive or after 12 seconds at the latest, so a flag still set
    // here means the reward did not arrive.
    EXPECT_FALSE(level.Controller->IsGameStateEnded) << "the reward revives the level";
    int after = 0;
    for (const Block* cell : level.Board->SpawnedCellBlocks()) after += cell->IsFilled;
    EXPECT_EQ(after, filled) << "the same board";
    EXPECT_FALSE(Result().GetNode()->ActiveSelf());
    EXPECT_TRUE(UserDataManager::Instance()->JourneyPlayData.IsExistPlayData);
}

} // namespace

namespace {

// Home from a level: the season panel left open under it is there again, and
// the back key closes it, then opens the quit popup.
TEST_F(JourneyRun, HomeFromALevelComesBackToTheSeasonPanelAndBackStepsFromThere)
{
    SavePlayer(1, 2, At(1));
    Enter();
    View().journeyButton->Click();
    Run(0.5f);
    Panel().levelStartButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    // Lets the level get under way first, so that there is a game to come back to.
    Run(3.0f);
    level.Hud->backToMainButton->Click();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 5.0f));
    Run(1.0f);
    EXPECT_TRUE(View().IsSeasonPanelOpen());
    // The season panel is the only entry on the stack. That is why the first back press closes it
    // and the second finds the stack empty and asks about quitting.
    EXPECT_EQ(GameManager::Instance()->ClosableUIStackCount(), 1);
    EXPECT_TRUE(UserDataManager::Instance()->JourneyPlayData.IsExistPlayData) << "the level waits to be resumed";
    engine->App().PressBackKey();
    Run(0.1f);
    EXPECT_FALSE(View().IsSeasonPanelOpen());
    engine->App().PressBackKey();
    Run(0.1f);
    EXPECT_TRUE(View().quitPopup->ActiveSelf());
}

} // namespace
