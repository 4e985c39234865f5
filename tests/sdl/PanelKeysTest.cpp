// Every panel of the game walked by keys through the window's key path
// (KeyEvents: an Escape nothing takes is the back key): the main menu, the
// settings and language panels, the journey panel and its gallery, the quit
// popup, and in a round the revive panel, the advert, the result, the rating
// and the pause panel. The focus starts on each panel's main action, Tab
// reaches every button, Enter presses the focused one and Escape goes back.
// The ring and the hover state are read back from the drawn frame.
#include <SDL.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameRenderSupport.h"
#include "Localization/LocalizationManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/DateTime.h"
#include "Platform/Input.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Sdl/KeyEvents.h"
#include "Sdl/MouseTouch.h"
#include "Sdl/Renderer.h"
#include "Services/AdvertisingManager.h"
#include "Services/HouseAdProvider.h"
#include "UI/GamePlayUI.h"
#include "UI/JourneyPanel.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "UI/SettingsPanel.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
using Platform::Key;
using Names = std::set<std::string>;

namespace {

class PanelKeys : public GameRenderFixture {
protected:
    void Start()
    {
        UserData user;
        user.IsPlayedTutorial = true;
        user.IsUnLockedJourneyMode = true;
        user.Season = 2;
        user.Level = 1;
        user.PlayedSeasons = {1, 2};
        user.ClearedSeasons = {1};
        user.SeasonStartDate = Platform::DateTime::Now();
        user.GameStartDate = user.SeasonStartDate;
        Save(DrennDefines::PPKEY_USER_DATA, user);
        Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, DeadCheckerboardRound(40, 0));
        SceneAssembly::Options options;
        options.classic = [this](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        scene = SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
        keys = std::make_unique<Platform::Sdl::KeyEvents>(*engine);
        Draw(30);
    }
    UI::MainSceneUI& Menu() { return *scene.mainRoot->GetComponent<MainSceneBase>()->view; }
    Platform::Input& In() { return engine->GetInput(); }

    // A key as the window hands it over, then a few frames.
    void Press(Key key, bool shift = false, int frames = 20)
    {
        keys->Deliver(Platform::KeyPress{key, shift});
        Draw(frames);
    }
    std::string Focused()
    {
        const Platform::Button* b = In().Focus().Focused();
        return b && In().Focus().RingShown() ? b->GetNode()->Name() : "-";
    }
    // Every button Tab reaches, once round; the focus ends where it began.
    Names TabRound()
    {
        Names seen;
        const std::string first = Focused();
        for (int i = 0; i < 40; ++i) {
            seen.insert(Focused());
            Press(Key::Tab, false, 1);
            if (Focused() == first) break;
        }
        return seen;
    }
    // Tabs to the named button; false when Tab never gets there.
    bool Reach(const std::string& name)
    {
        for (int i = 0; i < 40 && Focused() != name; ++i) Press(Key::Tab, false, 1);
        return Focused() == name;
    }
    template <class F>
    bool DrawUntil(F done, float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            Draw(1);
        }
        return done();
    }
    Platform::Vector2 ScreenOf(const Platform::Node& node, Platform::Vector2 local)
    {
        const Platform::Vector2 world = node.TransformPoint(local);
        return engine->MainCamera().WorldToScreenPoint({world.x, world.y, 0});
    }
    Rgba PixelAt(Platform::Vector2 screen)
    {
        return Split(target->ReadPixel(static_cast<int>(screen.x), static_cast<int>(1280 - screen.y)));
    }

    SceneAssembly scene;
    LevelScene level;
    std::unique_ptr<Platform::Sdl::KeyEvents> keys;
};

TEST_F(PanelKeys, MenuSettingsLanguageJourneyGalleryAndQuitByKeys)
{
    Start();
    UI::MainSceneUI& menu = Menu();
    // The main menu: the first key shows the ring on Classic, pressing nothing.
    Press(Key::Down);
    EXPECT_EQ(Focused(), "ClassicButton");
    EXPECT_EQ(TabRound(), (Names{"ClassicButton", "DailyButton", "JourneyButton", "SeasonPreview", "SoundButton",
                                 "MusicButton", "HapticButton", "SettingsButton"}));

    // Up to the daily challenge in the top corner, across to the gear, into the
    // settings panel: the focus starts on its close button.
    Press(Key::Up);
    EXPECT_EQ(Focused(), "DailyButton");
    Press(Key::Right);
    EXPECT_EQ(Focused(), "SettingsButton");
    Press(Key::Enter);
    ASSERT_TRUE(menu.settingsPanel->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Close");
    const Names settings = TabRound();
    for (const char* name : {"Sound", "Music", "Vibration", "Notification", "Language", "Contact", "Close"})
        EXPECT_TRUE(settings.contains(name)) << name;
    EXPECT_FALSE(settings.contains("ClassicButton")) << "nothing of the menu behind the panel";

    // The language panel starts on the language in use; Up and Enter choose Japanese.
    ASSERT_TRUE(Reach("Language"));
    Press(Key::Enter);
    UI::LanguageSelectPanel* language = menu.settingsPanel->languageSelectPanel;
    ASSERT_TRUE(language->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "English");
    EXPECT_EQ(TabRound(), (Names{"Korean", "Japanese", "English", "Close"}));
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Japanese");
    Press(Key::Enter);
    EXPECT_EQ(LocalizationManager::Instance()->currentLanguageIndex, 1);
    Press(Key::Down);
    Press(Key::Enter);
    EXPECT_EQ(LocalizationManager::Instance()->currentLanguageIndex, 2);
    // Escape is the panel's back: the language panel goes, the settings panel is on top again.
    Press(Key::Escape);
    EXPECT_FALSE(language->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Close");
    Press(Key::Enter);
    EXPECT_FALSE(menu.settingsPanel->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "ClassicButton") << "back on the menu's main action";

    // Journey: its panel starts on the level's play button; the gallery shows season 1's picture.
    ASSERT_TRUE(Reach("JourneyButton"));
    Press(Key::Enter, false, 60);
    ASSERT_TRUE(menu.IsSeasonPanelOpen());
    UI::JourneyPanel& journey = *menu.journeyPanel;
    EXPECT_EQ(Focused(), "LevelStartButton");
    EXPECT_EQ(TabRound(), (Names{"LevelStartButton", "BackButton", "GalleryButton"}));
    Press(Key::Down);
    Press(Key::Right);
    EXPECT_EQ(Focused(), "GalleryButton");
    Press(Key::Enter, false, 60);
    ASSERT_TRUE(journey.IsGalleryOpen());
    // The gallery may bring an advert first: its close button, by keys.
    AdvertisingManager* ads = AdvertisingManager::Instance();
    if (DrawUntil([&] { return ads->IsShowingAd(); }, 1.0f)) {
        ASSERT_TRUE(DrawUntil([&] { return Focused() == "Close"; }, 8.0f));
        Press(Key::Enter, false, 30);
        EXPECT_FALSE(ads->IsShowingAd());
    }
    EXPECT_EQ(Focused(), "Completed") << "the one season finished";
    EXPECT_EQ(TabRound(), (Names{"Completed", "BackButton"}));
    Press(Key::Enter, false, 60);
    EXPECT_TRUE(journey.IsCompleteViewOpen());
    Press(Key::Escape, false, 60);
    EXPECT_FALSE(journey.IsCompleteViewOpen());
    Press(Key::Escape, false, 60);
    EXPECT_FALSE(journey.IsGalleryOpen());
    EXPECT_EQ(Focused(), "LevelStartButton");
    Press(Key::Escape, false, 60);
    EXPECT_FALSE(menu.IsSeasonPanelOpen());
    EXPECT_EQ(Focused(), "ClassicButton");

    // Escape on the menu asks whether to quit; staying is where the focus starts.
    Press(Key::Escape);
    ASSERT_TRUE(menu.quitCancelButton->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Cancel");
    EXPECT_EQ(TabRound(), (Names{"Cancel", "Confirm"}));
    Press(Key::Enter);
    EXPECT_FALSE(menu.quitCancelButton->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(engine->App().QuitRequested());
}

TEST_F(PanelKeys, ReviveAdvertResultRatingAndPauseByKeys)
{
    Start();
    AdvertisingManager* ads = AdvertisingManager::Instance();
    ASSERT_TRUE(ads->IsRewardedAdReady());
    SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));

    // No room for the square: the revive offer, its main action the advert's button.
    UI::RevivePanel* revive = game.Hud->revivePanel;
    ASSERT_TRUE(DrawUntil([&] { return revive->reviveButton->Interactable; }, 3.0f));
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "ReviveButton");
    EXPECT_EQ(TabRound(), (Names{"ReviveButton", "NoThanksButton"}));
    Press(Key::Enter, false, 30);
    ASSERT_TRUE(ads->IsShowingAd());

    // The advert: its close button, pressed by Enter, ends it without the reward.
    EXPECT_EQ(Focused(), "Close");
    EXPECT_EQ(TabRound(), Names{"Close"});
    Press(Key::Enter);
    EXPECT_FALSE(ads->IsShowingAd());

    // The result: play again or home, once they are up.
    UI::ResultPanel* result = game.Hud->resultPanel;
    ASSERT_TRUE(DrawUntil([&] { return result->btnClassicRetry->IsInteractable(); }, 8.0f));
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "ClassicRetry");
    EXPECT_EQ(TabRound(), (Names{"ReturnToMain", "ClassicRetry"}));

    // The rating over it: stars, the rate button and close, all by keys.
    UI::RatePanel* rate = result->ratePanel;
    rate->EnablePanel();
    Draw(30);
    ASSERT_TRUE(rate->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Star5") << "the ring, already up, went to the new panel's main action";
    EXPECT_EQ(TabRound(), (Names{"Star1", "Star2", "Star3", "Star4", "Star5", "Close"})) << "not the result behind it";
    Press(Key::Left);
    Press(Key::Enter);
    EXPECT_EQ(rate->SelectedRateCount(), 4);
    EXPECT_TRUE(TabRound().contains("RateButton")) << "shown once a star is chosen";
    ASSERT_TRUE(Reach("Close"));
    Press(Key::Enter);
    EXPECT_FALSE(rate->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "ClassicRetry");

    // A new round, then its pause panel (opened by the round's pause button).
    Press(Key::Enter, false, 120);
    ASSERT_FALSE(game.Controller->IsGameStateEnded);
    EXPECT_EQ(Focused(), "-") << "nothing to focus in a round";
    game.Hud->pauseButton->Click();
    Draw(60);
    ASSERT_TRUE(game.Hud->IsPausePanelOpen());
    EXPECT_EQ(Focused(), "Close");
    const Names pause = TabRound();
    for (const char* name :
         {"Sound", "Music", "Vibration", "Notification", "Language", "Contact", "Retry", "Home", "Close"})
        EXPECT_TRUE(pause.contains(name)) << name;
    EXPECT_FALSE(pause.contains("PauseButton"));
    Press(Key::Enter, false, 60);
    EXPECT_FALSE(game.Hud->IsPausePanelOpen()) << "closed: back to the round";
}

TEST_F(PanelKeys, TheRingIsDrawnAroundTheFocusedButtonTheMouseHidesItAndHoverGrowsAButton)
{
    Start();
    Platform::Node& classic = *Menu().classicButton->GetNode();
    const Platform::Rect r = classic.LocalRect();
    const float ringMiddle = Platform::Sdl::Renderer::RingGap + Platform::Sdl::Renderer::RingWidth * 0.5f;
    // Below the button's lower edge, in the ring's middle; beside its left edge, inside the hover's growth.
    const Platform::Vector2 ringAt = ScreenOf(classic, {r.Center().x, r.y - ringMiddle});
    const Platform::Vector2 besideAt = ScreenOf(classic, {r.x - 6.0f, r.Center().y});
    const Rgba beside = PixelAt(besideAt);

    Press(Key::Tab);
    ASSERT_EQ(Focused(), "ClassicButton");
    Draw(1);
    const Rgba ring = PixelAt(ringAt);
    const Platform::Color want = renderer->RingColor;
    EXPECT_NEAR(ring.r, want.r * 255, 3);
    EXPECT_NEAR(ring.g, want.g * 255, 3);
    EXPECT_NEAR(ring.b, want.b * 255, 3);

    // The mouse over the button: the ring goes, the button is drawn larger.
    Platform::Sdl::MouseTouch mouse;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    const Platform::Vector2 centre = ScreenOf(classic, r.Center());
    motion.motion.x = static_cast<int>(centre.x);
    motion.motion.y = static_cast<int>(1280 - centre.y);
    mouse.HandleEvent(motion, {0, 0, 720, 1280}, {720, 1280}, {720, 1280}, In());
    Draw(2);
    EXPECT_FALSE(In().Focus().RingShown());
    ASSERT_EQ(In().HoveredButton(), Menu().classicButton);
    const Rgba gone = PixelAt(ringAt);
    EXPECT_GT(std::abs(gone.r - ring.r) + std::abs(gone.g - ring.g) + std::abs(gone.b - ring.b), 60)
        << "the ring is gone";
    const Rgba grown = PixelAt(besideAt);
    EXPECT_GT(grown.g, beside.g + 40) << "the green button reaches past its edge: " << grown.r << "," << grown.g << ","
                                      << grown.b << " against " << beside.r << "," << beside.g << "," << beside.b;
}

} // namespace
