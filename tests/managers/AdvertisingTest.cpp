// Advert pacing, loading and reporting with the house service: the
// interstitial cool-down and scene rules, the banner's wait, the rewarded
// advert's single reward, the app-open step, the load back-off, reloads,
// revenue reports and the interstitial count events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/UserData.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/AppOpenAdManager.h"
#include "Managers/GameManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Scenes/InitializeSceneBase.h"
#include "Services/AdvertisingManager.h"
#include "Services/AttributionService.h"
#include "Services/HouseAdProvider.h"
#include "Services/IAnalyticsSink.h"
#include "Services/ServiceSettings.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
using Platform::Engine;

namespace {

// One step of simulated time at 60 frames a second. Timing checks in these tests can be off by a
// frame or so.
constexpr float Frame = 1.0f / 60.0f;

// Gives each test its own data folder, engine and log. SavePlayer has to come before Start,
// because Start creates the UserDataManager that is to find the stored player. Settings that shape
// the adverts are likewise changed before Start.
struct Adverts : ::testing::Test {
    TestUtil::TempFolder folder;
    std::unique_ptr<Engine> engine;
    SceneManager* scenes = nullptr;
    // Both sinks are owned by the services they are handed to in Start; these are borrowed
    // pointers for reading what was reported. They stay null when a test does not call Start.
    MemoryAnalyticsSink* analytics = nullptr;
    MemoryAnalyticsSink* attribution = nullptr;
    std::vector<std::pair<double, std::string>> log; // (game time, line)
    Platform::Log::Sink previousSink;

    void SetUp() override
    {
        ServiceSettings::Reset();
        // Set before the Engine is built, so that nothing it reads or writes lands in the real
        // data folder.
        Platform::SetDataFolderOverride(folder.path.string());
        engine = std::make_unique<Engine>();
        previousSink = Platform::Log::SetSink([this](Platform::Log::Level, std::string_view line) {
            // The engine pointer is already null while the engine is being destroyed, so lines
            // logged during the shutdown get time 0 instead of touching it.
            log.emplace_back(engine ? engine->Time().time : 0.0, std::string(line));
        });
        scenes = engine->CreateRoot("Managers")->AddComponent<SceneManager>();
        Platform::Node* main = engine->CreateRoot("Main");
        Platform::Node* level = engine->CreateRoot("Level", false);
        Platform::Node* classic = engine->CreateRoot("Classic", false);
        scenes->SetSceneRoots(nullptr, main, level, classic);
    }
    void TearDown() override
    {
        AttributionService::SetSink(nullptr);
        // The engine goes while the capturing sink is still in place, so its last lines do not
        // reach the previous sink. The sink must then be put back, because the lambda refers to
        // this fixture.
        engine.reset();
        Platform::Log::SetSink(std::move(previousSink));
        Platform::SetDataFolderOverride("");
        ServiceSettings::Reset();
    }

    void SavePlayer(bool tutorialPlayed, int level = 1, std::vector<int> seasons = {1}, double daysSinceFirstStart = 0)
    {
        UserData user;
        user.IsPlayedTutorial = tutorialPlayed;
        user.Level = level;
        user.PlayedSeasons = std::move(seasons);
        // Moves the first start into the past: 1.5 means the player began a day and a half ago,
        // which is what the app-open test depends on.
        user.GameStartDate = Platform::DateTime::Now().AddDays(-daysSinceFirstStart);
        // Written in the stored form, encrypted JSON under the user data key, so the managers load
        // it as they would a real save.
        engine->Preferences().SetString(DrennDefines::PPKEY_USER_DATA, EncDec::Encrypt(JsonParser::ToJson(user)));
    }
    // The managers of a start, the advert service ready and its formats loaded.
    AdvertisingManager* Start(bool waitForLoads = true)
    {
        UserDataManager::Instance();
        GameManager::Instance();
        auto sink = std::make_unique<MemoryAnalyticsSink>();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards.
        analytics = sink.get();
        AnalyticsManager::Instance()->SetSink(std::move(sink));
        auto attributionSink = std::make_unique<MemoryAnalyticsSink>();
        attribution = attributionSink.get();
        AttributionService::SetSink(std::move(attributionSink));
        AdvertisingManager* ads = AdvertisingManager::Instance();
        InitializeSceneBase::WireAdvertising(*ads); // as the start-up scene does
        ads->Init();
        Run(0.3f);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(ads->IsInit);
        // Tests whose loads fail or never finish pass false, since the readiness check below could
        // not hold for them.
        if (waitForLoads) {
            Run(0.6f);
            EXPECT_TRUE(ads->IsInterstitialReady());
        }
        return ads;
    }
    // Advances game time in frame steps without waiting in real time.
    void Run(float seconds) { engine->RunFor(seconds, Frame); }
    // Counts log lines that contain the text; a line with it twice still counts once.
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const auto& l) { return l.second.find(text) != std::string::npos; }));
    }
    // Counts the show calls recorded by the advertising manager, so an interstitial refused before
    // that point is not included.
    int Shown(AdvertisingManager* ads) const
    {
        return static_cast<int>(std::count(ads->Calls.begin(), ads->Calls.end(), "ShowInterstitial"));
    }
};

// ---- interstitial pacing ------------------------------------------------------

TEST_F(Adverts, InterstitialsKeep150SecondsOfGameTimeApart)
{
    SavePlayer(true);
    AdvertisingManager* ads = Start();
    GameManager* game = GameManager::Instance();
    // Round ends at these seconds after the first one; true = an interstitial shows.
    struct Case {
        // Measured from the first round end, not from the previous case. The cool-down restarts at
        // each shown advert: 149 is too early, 151 is late enough, 200 is only 49 seconds after
        // the second one, and 302 is 151 seconds after it.
        float at;
        bool shows;
    } cases[] = {{0, true}, {100, false}, {149, false}, {151, true}, {200, false}, {302, true}};
    float now = 0;
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Runs only the difference, so going from 149 to 151 advances the game by 2 seconds.
        Run(c.at - now);
        now = c.at;
        game->ShowInterstitialAdWithDelay();
        // The bool adds 1 when an interstitial is due and 0 otherwise.
        expected += c.shows;
        EXPECT_EQ(Shown(ads), expected);
    }
    // The log alone shows the spacing.
    std::vector<double> shownAt;
    for (const auto& [t, line] : log)
        if (line.find("[ads") != std::string::npos && line.find("interstitial shown") != std::string::npos)
            shownAt.push_back(t);
    // The cases at 0, 151 and 302 seconds. The times come from the captured log, a second source
    // beside the recorded calls.
    ASSERT_EQ(shownAt.size(), 3u);
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_GE(shownAt[i] - shownAt[i - 1], 150.0);
    // At least one refusal each for the cases at 100, 149 and 200 seconds.
    EXPECT_GE(Count("interstitial refused: cool-down"), 3);
}

TEST_F(Adverts, CoolDownStandsStillInTheBackground)
{
    SavePlayer(true);
    Start();
    GameManager* game = GameManager::Instance();
    game->ShowInterstitialAdWithDelay();
    Run(10);
    engine->App().SetPaused(true);
    Run(200);
    engine->App().SetPaused(false);
    // Ten seconds of play leave about 140 of the 150. Had the 200 paused seconds counted, the
    // delay would have run out.
    EXPECT_GT(game->interstitialDelaySeconds, 130.0f);
    Run(141);
    // The remaining 140 seconds are over after 141, and the value stops at exactly zero instead of
    // going negative.
    EXPECT_EQ(game->interstitialDelaySeconds, 0.0f);
}

TEST_F(Adverts, SceneRulesForInterstitials)
{
    struct Case {
        const char* name;
        SceneType scene;
        bool tutorialPlayed;
        int level;
        std::vector<int> seasons;
        // In the main scene even a new player may see one. Classic mode depends on the tutorial.
        // The journey needs level 6 or higher, or more than one played season, so level 1 is
        // allowed once seasons 1 and 2 have been played.
        bool allowed;
    } cases[] = {
        {"main scene", SceneType::MainScene, false, 1, {1}, true},
        {"classic before the tutorial", SceneType::ClassicModeScene, false, 1, {1}, false},
        {"classic after the tutorial", SceneType::ClassicModeScene, true, 1, {1}, true},
        {"journey level 5 of the first season", SceneType::LevelModeScene, true, 5, {1}, false},
        {"journey level 6", SceneType::LevelModeScene, true, 6, {1}, true},
        {"journey level 1 after two seasons", SceneType::LevelModeScene, true, 1, {1, 2}, true},
    };
    SavePlayer(true);
    Start();
    UserDataManager* user = UserDataManager::Instance();
    GameManager* game = GameManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loaded player is changed in place, so one start serves all the cases.
        user->UserData.IsPlayedTutorial = c.tutorialPlayed;
        user->UserData.Level = c.level;
        user->UserData.PlayedSeasons = c.seasons;
        scenes->ChangeScene(c.scene, false);
        EXPECT_EQ(game->IsDisplayableInterstitial(), c.allowed);
    }
}

// ---- load failures ------------------------------------------------------------

TEST(AdvertBackOff, DoublesUpToSixtyFourSeconds)
{
    // Attempts count from 1 and the delay is 2 to the power of the attempt, held at 64 from the
    // sixth on. Powers of two are exact as floats, so they can be compared for equality.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(AdvertisingManager::RetryDelaySeconds(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(Adverts, ThreeFailedLoadsRetryAfterTwoFourAndEightSeconds)
{
    ServiceSettings::Current().AdLoadFailRate = 1.0;
    SavePlayer(true);
    AdvertisingManager* ads = Start(false);
    // The waits of 2, 4 and 8 seconds add up to 14, so 30 seconds leave room for the fourth
    // request and the load times between.
    Run(30);
    EXPECT_FALSE(ads->IsInterstitialReady());
    std::vector<double> requests;
    for (const auto& [t, line] : log)
        if (line.find("interstitial load requested") != std::string::npos) requests.push_back(t);
    ASSERT_GE(requests.size(), 4u);
    const double loadSeconds = ServiceSettings::Current().AdLoadSeconds;
    const double waits[] = {2, 4, 8};
    // The wait starts when a load fails, not when it is requested, so two requests lie one load
    // time plus the wait apart. The tolerance of 0.05 seconds is three frames.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(requests[i + 1] - requests[i], loadSeconds + waits[i], 0.05) << i;
    EXPECT_EQ(Count("interstitial load failed: no fill (test failure rate); retry 3 in 8 s"), 1);
}

TEST_F(Adverts, ASuccessfulLoadResetsTheCount)
{
    ServiceSettings::Current().AdLoadFailRate = 1.0;
    SavePlayer(true);
    AdvertisingManager* ads = Start(false);
    Run(3.5f);
    // The first load and the retry after 2 seconds have failed; the 4 second wait for the next one
    // is running.
    EXPECT_EQ(ads->interstitialRetryAttempt, 2);
    auto* house = dynamic_cast<HouseAdProvider*>(ads->Provider());
    ASSERT_NE(house, nullptr);
    // Changed on the running provider, so that the retry already scheduled is the one that
    // succeeds.
    house->LoadFailRate = 0.0;
    Run(5);
    EXPECT_TRUE(ads->IsInterstitialReady());
    // Back at zero, so a later failure starts again with the 2 second wait rather than going on
    // from 8.
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
}

TEST_F(Adverts, AFailingServiceNeverBlocksTheRevive)
{
    ServiceSettings::Current().AdProvider = "none";
    SavePlayer(true);
    AdvertisingManager* ads = Start(false);
    // With this provider the set-up still completes, but no advert gets loaded.
    Run(5);
    EXPECT_TRUE(ads->IsInit);
    EXPECT_FALSE(ads->IsRewardedAdReady()); // so the revive panel goes to the result
    bool rewarded = false;
    GameManager::Instance()->ShowRewardedAd([&] { rewarded = true; });
    Run(10);
    EXPECT_FALSE(rewarded);
    EXPECT_GE(Count("rewarded refused: none loaded"), 1);
}

// ---- rewarded -----------------------------------------------------------------

TEST_F(Adverts, RewardOnlyWhenWatchedToTheEndAndOnlyTheLatestAction)
{
    SavePlayer(true);
    AdvertisingManager* ads = Start();
    struct Case {
        const char* name;
        // An advert closed at 4.8 seconds still earns nothing, while one left alone finishes by
        // itself and earns the reward once.
        float closeAfter; // < 0: not closed by the player
        int rewards;
    } cases[] = {{"closed early", 1.0f, 0}, {"closed just before the end", 4.8f, 0}, {"watched to the end", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(1.0f); // reloaded
        ASSERT_TRUE(ads->IsRewardedAdReady());
        int earlier = 0, latest = 0;
        ads->ShowRewardedAd([&] { ++earlier; });
        ads->ShowRewardedAd([&] { ++latest; }); // replaces the pending action; the second show is refused
        ASSERT_TRUE(ads->IsShowingAd());
        if (c.closeAfter >= 0) {
            Run(c.closeAfter);
            ads->CloseShowingAd();
        }
        // Long enough for an unclosed advert to reach its end, and for a reward wrongly given
        // after an early close to show up.
        Run(8.0f);
        EXPECT_FALSE(ads->IsShowingAd());
        // The replaced action must not run even when the advert is watched to the end.
        EXPECT_EQ(earlier, 0);
        EXPECT_EQ(latest, c.rewards);
    }
}

// ---- banner -------------------------------------------------------------------

TEST_F(Adverts, BannerWaitsTwoSecondsAndACancelledRequestNeverShows)
{
    SavePlayer(true);
    AdvertisingManager* ads = Start();
    auto* house = dynamic_cast<HouseAdProvider*>(ads->Provider());
    GameManager* game = GameManager::Instance();
    game->ShowBannerAd();
    // 1.9 and then 0.2 seconds fall on either side of the 2 second wait.
    Run(1.9f);
    EXPECT_FALSE(house->IsBannerVisible());
    Run(0.2f);
    EXPECT_TRUE(ads->IsBannerShowing);
    EXPECT_TRUE(house->IsBannerVisible());
    game->HideBannerAd();
    Run(Frame);
    EXPECT_FALSE(house->IsBannerVisible());

    game->ShowBannerAd();
    Run(1.0f);
    game->HideBannerAd(); // the main scene came first
    // Goes past the moment at which the cancelled request would have shown its banner, 2 seconds
    // after it was made.
    Run(3.0f);
    EXPECT_FALSE(ads->IsBannerShowing);
    EXPECT_FALSE(house->IsBannerVisible());
    // Only the second hide cancels a waiting request; the first one took down a banner that was
    // already visible.
    EXPECT_EQ(Count("banner request cancelled"), 1);
}

TEST_F(Adverts, NoBannerBeforeTheTutorial)
{
    SavePlayer(false, 1, {}); // a played season would count as a played tutorial
    AdvertisingManager* ads = Start();
    GameManager::Instance()->ShowBannerAd();
    // Longer than the banner's 2 second wait, so a banner that was merely delayed would be caught.
    Run(3.0f);
    EXPECT_FALSE(ads->IsBannerShowing);
}

// ---- reports ------------------------------------------------------------------

TEST_F(Adverts, AShownInterstitialReportsItsImpressionAndIsReplaced)
{
    SavePlayer(true);
    AdvertisingManager* ads = Start();
    // Events reported before Init are dropped, so it has to run before the advert is shown.
    AnalyticsManager::Instance()->Init();
    ads->ShowInterstitial();
    // Showing uses up the loaded advert, so there is none ready until the next load completes.
    EXPECT_FALSE(ads->IsInterstitialReady());
    // No frame has run since the show, so the impression is reported as the advert opens, not when
    // it closes.
    ASSERT_EQ(analytics->Lines.size(), 1u);
    const auto line = nlohmann::json::parse(analytics->Lines[0]);
    EXPECT_EQ(line["event"], "ad_impression");
    EXPECT_EQ(line["params"]["ad_platform"], "HouseAds");
    EXPECT_EQ(line["params"]["ad_source"], "House");
    EXPECT_EQ(line["params"]["ad_unit_name"], "house-interstitial");
    EXPECT_EQ(line["params"]["ad_format"], "INTER");
    EXPECT_EQ(line["params"]["value"], 0.0);
    EXPECT_EQ(line["params"]["currency"], "USD");
    ASSERT_FALSE(attribution->Lines.empty());
    EXPECT_EQ(nlohmann::json::parse(attribution->Lines.back())["params"]["ad_type"], "INTER");
    Run(6.0f); // counted down, closed by itself, loaded again
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(Adverts, ClosedInterstitialsAreCountedAndMilestonesSentOnce)
{
    struct Case {
        // The stored number of closed interstitials before and after one more. The count stops at
        // 120, which is why 120 and 400 stay as they are and the event for 120 is not sent again.
        int before;
        int after;
        const char* event; // "" for none
    } cases[] = {{0, 1, ""},
                 {18, 19, ""},
                 {19, 20, "qz_adview_20"},
                 {29, 30, "qz_adview_30"},
                 {54, 55, "qz_adview_55"},
                 {55, 56, ""},
                 {119, 120, "qz_adview_120"},
                 {120, 120, ""},
                 {400, 400, ""}};
    SavePlayer(true);
    AdvertisingManager* ads = Start();
    AnalyticsManager::Instance()->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        engine->Preferences().SetInt(DrennDefines::PPKEY_INTERSTITIAL_SHOWED, c.before);
        // The sink keeps its lines across cases, so earlier ones are cleared to leave only this
        // case's reports.
        attribution->Lines.clear();
        Run(1.0f);
        ASSERT_TRUE(ads->IsInterstitialReady());
        // Called on the advertising manager directly, which avoids the 150 second cool-down kept
        // by GameManager; the cases follow each other about a second apart.
        ads->ShowInterstitial();
        ads->CloseShowingAd();
        // The default of -1 tells a missing key from a stored zero.
        EXPECT_EQ(engine->Preferences().GetInt(DrennDefines::PPKEY_INTERSTITIAL_SHOWED, -1), c.after);
        std::vector<std::string> events;
        for (const auto& l : attribution->Lines) {
            const auto j = nlohmann::json::parse(l);
            // A shown advert also reports its revenue here; those lines are left out so that only
            // the count events are compared.
            if (j["attribution"] != "ad_revenue") events.push_back(j["attribution"]);
        }
        const std::vector<std::string> expected =
            *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(events, expected);
    }
}

// ---- app-open -----------------------------------------------------------------

TEST_F(Adverts, AppOpenStep)
{
    struct Case {
        const char* name;
        double daysSinceFirstStart;
        float loadSeconds; // < 0: the service never answers
        const char* provider;
        int shown;
        // Upper limit in seconds for the step to finish. A new player passes at once, a failed
        // load ends it early, and a service that never answers holds it for about 8 seconds.
        float doneWithin;
    } cases[] = {
        {"new player", 0.0, 0.25f, "house", 0, 0.1f},
        {"the next day", 1.5, 0.25f, "house", 1, 5.0f},
        {"the next day, no answer", 1.5, -1.0f, "house", 0, 8.2f},
        {"the next day, load fails", 1.5, 0.25f, "none", 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine and managers. The framework has already called SetUp, so
        // the tear-down comes first, and the framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        ServiceSettings::Current().AdProvider = c.provider;
        SavePlayer(true, 1, {1}, c.daysSinceFirstStart);
        auto* appOpen = engine->CreateRoot("Initialize")->AddComponent<AppOpenAdManager>();
        appOpen->LoadSeconds = c.loadSeconds;
        Start(false);
        appOpen->StartAppOpenAdRoutine();
        float waited = 0;
        // The flag means that the step is over, not that an advert appeared: it also turns true in
        // the cases that show none. The 20 second cap keeps a stuck step from hanging the test.
        while (!appOpen->IsAppOpenAdShowed && waited < 20) {
            Run(Frame);
            waited += Frame;
        }
        EXPECT_TRUE(appOpen->IsAppOpenAdShowed);
        EXPECT_LE(waited, c.doneWithin);
        if (c.loadSeconds < 0) {
            // With no answer the step must wait close to its full time, so it may end only between
            // 7.8 and 8.2 seconds.
            EXPECT_GE(waited, 7.8f);
        }
        EXPECT_EQ(appOpen->ShownCount(), c.shown);
        appOpen->StartAppOpenAdRoutine(); // never a second one in a run
        Run(3);
        EXPECT_EQ(appOpen->ShownCount(), c.shown);
    }
}

} // namespace

// ---- consent -----------------------------------------------------------------

struct Consent : Adverts {
    std::vector<std::function<void(bool)>> forms; // open forms, answered by the test
    void SetUp() override
    {
        Adverts::SetUp();
        forms.clear();
        AdvertisingManager::ConsentForm = [this](std::function<void(bool)> onAnswer) {
            // Only stores the callback, so the form counts as open until a test calls it with an
            // answer.
            forms.push_back(std::move(onAnswer));
        };
    }
    void TearDown() override
    {
        // The form captures this fixture, so it is removed before the fixture goes away.
        AdvertisingManager::ConsentForm = nullptr;
        Adverts::TearDown();
    }
    // Unlike Start, it does not expect the set-up to be finished, since an open form may be
    // holding it back. It installs no sinks either, so the two sink pointers stay null.
    AdvertisingManager* Begin(const char* region)
    {
        ServiceSettings::Current().ConsentRegion = region;
        UserDataManager::Instance();
        GameManager::Instance();
        AdvertisingManager* ads = AdvertisingManager::Instance();
        ads->Init();
        Run(0.3f);
        return ads;
    }
};

TEST_F(Consent, AskedOnceInAConsentRegionBeforeTheSetUpGoesOn)
{
    struct Case {
        const char* name;
        const char* region;
        int stored; // -1: not answered
        bool asked;
    } cases[] = {
        {"consent region, not answered", "yes", -1, true},
        {"consent region, accepted before", "yes", 1, false},
        {"consent region, declined before", "yes", 0, false},
        {"elsewhere", "no", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SavePlayer(true);
        if (c.stored >= 0) engine->Preferences().SetInt(AdvertisingManager::PPKEY_AD_CONSENT, c.stored);
        AdvertisingManager* ads = Begin(c.region);
        EXPECT_EQ(ads->isGdpr, std::string(c.region) == "yes");
        // An ASSERT, because the answer below indexes the first form.
        ASSERT_EQ(forms.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(ads->IsInit, !c.asked) << "nothing is set up while the form waits";
        if (c.asked) {
            // The form has no time-out: five seconds without an answer must not let the set-up go
            // on.
            Run(5);
            EXPECT_FALSE(ads->IsInit);
            EXPECT_FALSE(ads->IsInterstitialReady());
            forms[0](false);
            // No frame runs between the answer and this check, so the set-up goes on within the
            // callback itself.
            EXPECT_TRUE(ads->IsInit);
            EXPECT_EQ(AdvertisingManager::StoredConsent(), 0);
        }
        // Declined or not, the house adverts need no data and load.
        Run(1);
        EXPECT_TRUE(ads->IsInterstitialReady());
    }
}

TEST_F(Consent, TheSettingsButtonReopensTheFormAndTheNewAnswerIsKept)
{
    SavePlayer(true);
    AdvertisingManager* ads = Begin("yes");
    ASSERT_EQ(forms.size(), 1u);
    forms[0](true);
    EXPECT_EQ(AdvertisingManager::StoredConsent(), 1);
    int completed = 0;
    // Opens the form although an answer is already stored, unlike the start-up, which asks only
    // when there is none.
    ads->LoadAndShowCmpFlow([&] { ++completed; });
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(completed, 0) << "completes with the answer, not before";
    EXPECT_TRUE(ads->IsConsentFormOpen());
    forms[1](false);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(AdvertisingManager::StoredConsent(), 0);
    // The new answer has to reach the running provider too, not just the stored preference.
    EXPECT_FALSE(static_cast<HouseAdProvider*>(ads->Provider())->HasUserConsent);
}

TEST(ConsentRegionLocale, FromTheDesktopsLocale)
{
    struct Case {
        // The territory after the underscore decides, whatever encoding or modifier follows it. A
        // language alone, such as "de", does not count, and Great Britain and Norway show that the
        // region is wider than the European Union.
        const char* locale;
        bool region;
    } cases[] = {{"de_DE.UTF-8", true},
                 {"fr_FR", true},
                 {"en_GB.UTF-8", true},
                 {"nb_NO.UTF-8@x", true},
                 {"en_US.UTF-8", false},
                 {"ko_KR.UTF-8", false},
                 {"ja_JP", false},
                 {"C", false},
                 {"POSIX", false},
                 {"de", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(ServiceSettings::IsConsentRegionLocale(c.locale), c.region) << c.locale;
}
