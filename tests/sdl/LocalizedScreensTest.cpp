/*
 * Brings up game screens off screen in Korean, Japanese and English and checks the text drawn on
 * them. In the first suite the fixture stores the language and only then creates the localization
 * manager. Open then reaches the named screen by one of three routes: a journey played from a
 * save, the main menu built directly, or a gameplay preview. The test body walks the text objects
 * found there. The second suite rebuilds one preview per language and compares pixel rows of a
 * label.
 */
#include "SdlTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/UserData.h"
#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedLabel.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Node.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Text.h"
#include "Rules/ClassicBot.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "Services/AdvertisingManager.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIPreview.h"
#include "UI/JourneyPanel.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/RatePanel.h"
#include "UI/SettingsPanel.h"
#include "UI/SettingsPanelBuilder.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace SdlTest;

namespace {

struct Screen {
    std::string language; // "ko", "ja", "en"
    std::string name;     // a HUD preview state, or a page of the menu
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Screen's namespace; a
// failing case then prints as en/menu_quit.
[[maybe_unused]] void PrintTo(const Screen& s, std::ostream* os) { *os << s.language << "/" << s.name; }

// With n preview states the list holds 3 * (n + 17) screens. GoogleTest evaluates it while
// registering tests, before a fixture exists, so nothing here may need an engine. Names must stay
// unique, because they become test names.
std::vector<Screen> AllScreens()
{
    std::vector<Screen> screens;
    std::vector<std::string> names = DrennGames::UI::GamePlayUIPreview::States();
    for (const char* page :
         {"rate_comment", "rate_thanks", "pause_language", "menu", "menu_settings", "menu_quit", "menu_update"})
        names.emplace_back(page);
    for (const char* journey : {"journey", "gallery", "complete-view", "celebration", "mission-intro", "journey-level",
                                "journey-cleared", "journey-result", "journey-failed", "journey-revive"})
        names.emplace_back(journey);
    for (const char* language : {"ko", "ja", "en"})
        for (const std::string& name : names) screens.push_back({language, name});
    return screens;
}

bool IsJourney(const std::string& name)
{
    return name.starts_with("journey") || name == "gallery" || name == "complete-view" || name == "celebration" ||
           name == "mission-intro";
}

class LocalizedScreensTest : public OffscreenFixture, public ::testing::WithParamInterface<Screen> {
protected:
    TestUtil::TempFolder folder;
    // Filled only by OpenJourney: scene when the assembly is built, level later, when the journey
    // callback runs.
    DrennGames::FrameWork::SceneAssembly scene;
    DrennGames::FrameWork::LevelScene level;

    void SetUp() override
    {
        OffscreenFixture::SetUp();
        Platform::SetDataFolderOverride(folder.path.string());
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
        const std::string& l = GetParam().language;
        engine->Preferences().SetInt("LanguageCode", l == "ko" ? 0 : l == "ja" ? 1 : 2);
        DrennGames::FrameWork::LocalizationManager::Create(*engine);
    }
    void TearDown() override
    {
        // The base teardown runs while the folder override is still in place, so data it may write
        // stays out of the real data folder.
        OffscreenFixture::TearDown();
        Platform::SetDataFolderOverride("");
    }

    // Steps for at most 900 frames, which is 15 seconds of game time. Running out is not reported
    // here.
    void StepWhileAdvertShows()
    {
        using DrennGames::FrameWork::AdvertisingManager;
        for (int i = 0; i < 60 * 15 && AdvertisingManager::IsExist() && AdvertisingManager::Instance()->IsShowingAd();
             ++i)
            engine->Step(1.0f / 60.0f);
    }

    // The journey states the way a player reaches them: a save a few levels
    // into season 1 (season 2 for the gallery), then the buttons pressed.
    void OpenJourney(const std::string& name)
    {
        using namespace DrennGames;
        using namespace DrennGames::FrameWork;
        const bool pastFirst = name == "gallery" || name == "complete-view";
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = pastFirst ? 2 : 1;
        // Level 10 goes with the all-cleared flag set below; the two failure screens start at 9
        // and the rest, the gallery included, at 4.
        user.Level = name == "celebration" ? 10 : (name == "journey-failed" || name == "journey-revive") ? 9 : 4;
        user.PlayedSeasons = pastFirst ? std::vector<int>{1, 2} : std::vector<int>{1};
        if (pastFirst || name == "celebration") user.ClearedSeasons = {1};
        user.IsAllLevelCleared = name == "celebration";
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1.4);
        user.GameStartDate = user.SeasonStartDate;
        engine->Preferences().SetString(Defines::DrennDefines::PPKEY_USER_DATA,
                                        EncDec::Encrypt(JsonParser::ToJson(user)));
        SceneAssembly::Options options;
        // Runs when the journey scene is built, not here; until then level holds nothing PlayLevel
        // could use.
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        scene = SceneAssembly::Build(*engine, options);
        // A failed ASSERT leaves only this helper. Open still draws its two frames, and the test
        // body then stops at its HasFatalFailure check.
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, Defines::SceneType::MainScene, 10.0f));
        engine->RunFor(0.2f, 1.0f / 60.0f);
        if (name == "celebration") return; // a completed season opens its panel by itself
        MainSceneBase& main = *scene.mainRoot->GetComponent<MainSceneBase>();
        main.OnJourneyButton();
        engine->RunFor(0.1f, 1.0f / 60.0f);
        UI::JourneyPanel& panel = *main.view->journeyPanel;
        if (pastFirst) {
            panel.OnButtonEnableGallery();
            StepWhileAdvertShows();
        }
        if (name == "complete-view") {
            UI::GalleryItem* item = panel.GetItem(1);
            ASSERT_NE(item, nullptr);
            panel.OpenCompleteView(*item);
        }
        // These three screens belong to the main scene and end here; the remaining names go on
        // into a level.
        if (name == "journey" || pastFirst) return;
        main.OnLevelPlayButton();
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, Defines::SceneType::LevelModeScene, 5.0f));
        if (name == "mission-intro") return;
        PlayLevel(name);
    }

    // A few moves, to the clear, or to a failure with random moves.
    void PlayLevel(const std::string& name)
    {
        const float dt = 1.0f / 60.0f;
        engine->RunFor(3.2f, dt); // the mission intro
        const bool toFailure = name == "journey-failed" || name == "journey-revive";
        DrennGames::ClassicBot bot(
            toFailure ? DrennGames::ClassicBot::Kind::Random : DrennGames::ClassicBot::Kind::Greedy, 7);
        const int maxMoves = name == "journey-level" ? 5 : 600;
        int moves = 0;
        // t is game time, so the loop ends after 600 simulated seconds, the move limit or the end
        // of the game, whichever comes first. A frame passes on every turn, even without a move,
        // so that resolving can finish and input unlock.
        for (float t = 0; t < 600.0f && moves < maxMoves && !level.Controller->IsGameStateEnded; t += dt) {
            if (!level.Player->IsLockedInput() && !level.Player->IsResolving()) {
                const auto move = bot.ChooseMove(*level.Player, *level.Tray);
                // ChooseMove may return nothing and Perform may refuse; neither counts as a move,
                // and the bot is asked again on a later frame.
                if (move && DrennGames::ClassicBot::Perform(*level.Player, *level.Tray, *move)) ++moves;
            }
            engine->Step(dt);
        }
        if (name == "journey-level") return;
        ASSERT_NE(toFailure, level.Controller->IsCleared()) << name;
        if (name == "journey-cleared" || name == "journey-revive") {
            // Only a short wait for these two screens, where journey-result and journey-failed go
            // on below until the result panel is open.
            engine->RunFor(name == "journey-cleared" ? 0.8f : 0.6f, dt);
            return;
        }
        for (float t = 0; t < 20.0f && !level.LevelHud->resultPanel->GetNode()->ActiveSelf(); t += dt) engine->Step(dt);
        StepWhileAdvertShows();
        ASSERT_TRUE(level.LevelHud->resultPanel->GetNode()->ActiveSelf()) << "the result did not open";
    }

    void Open(const std::string& name)
    {
        using namespace DrennGames::UI;
        if (IsJourney(name)) {
            OpenJourney(name);
            Draw(2);
            return;
        }
        if (name.starts_with("menu")) {
            MainSceneUI* menu = MainSceneUI::Build(engine->CreateCanvas("MainScene"));
            Draw(2);
            if (name == "menu_settings") SettingsPanelBuilder::ShowMenuPanel(menu->settingsPanel);
            if (name == "menu_quit") menu->ActiveQuitGamePopup();
            if (name == "menu_update") menu->newVersionPopup->SetActive(true);
            return;
        }
        // Follow-up pages start from their parent preview: rate_thanks builds "rate" and
        // pause_language builds "pause", and the buttons pressed below lead on from there.
        const std::string state = name.starts_with("rate") ? "rate" : name.starts_with("pause") ? "pause" : name;
        ASSERT_TRUE(GamePlayUIPreview::Build(*engine, state));
        Draw(2);
        if (name != "rate" && name.starts_with("rate")) {
            auto* rate = engine->FindObjectOfType<RatePanel>();
            rate->OnButtonRate(); // four stars: the comment page
            if (name == "rate_thanks") rate->Submit();
        }
        if (name == "pause_language") engine->FindObjectOfType<SettingsPanel>()->OnButtonLanguage();
    }
};

// Every text shown on every screen, in each language: no "<tag>: Unknown",
// no empty text where a tag is bound, and every text inside its box at the
// size it is drawn (after shrinking to fit).
TEST_P(LocalizedScreensTest, EveryTextIsTranslatedAndFitsItsBox)
{
    const Screen& screen = GetParam();
    Open(screen.name);
    if (HasFatalFailure()) return;
    auto& renderer = Draw(40);
    int checked = 0;
    for (Platform::Text* text : engine->FindObjectsOfType<Platform::Text>()) {
        const Platform::Node* n = text->GetNode();
        const std::string where = screen.language + "/" + screen.name + ": " + n->Name() + " \"" + text->Value + "\"";
        EXPECT_EQ(text->Value.find(": Unknown"), std::string::npos) << where;
        const bool bound = text->GetComponent<DrennGames::FrameWork::LocalizedLabel>() != nullptr;
        if (bound) {
            EXPECT_FALSE(text->Value.empty()) << where;
        }
        // Such texts are left out of the font and box checks and of the count, but the translation
        // checks above have already covered them.
        if (text->Value.empty() || text->GetColor().a <= 0.01f) continue;
        // Kana and kanji drawn with the Korean face take its glyph shapes: Japanese needs its own.
        const bool plainAscii =
            std::all_of(text->Value.begin(), text->Value.end(), [](char c) { return (c & 0x80) == 0; });
        // In UTF-8 the bytes of a non-ASCII character have the high bit set. Plain ASCII is
        // exempt, so "100" on a Japanese screen may use either face; for other text the equality
        // works both ways, and Korean or English must not use Font_JA.
        if (!plainAscii) {
            EXPECT_EQ(text->FontKey == "Font_JA", screen.language == "ja") << where << " in font " << text->FontKey;
        }
        const Platform::Vector2 size = n->SizeDelta();
        const auto fit = renderer.FitText(*text, static_cast<int>(text->FontSize), static_cast<int>(size.x),
                                          static_cast<int>(size.y));
        EXPECT_TRUE(fit.fits) << where << " at " << fit.pixelSize << " px is " << fit.width << "x" << fit.height
                              << " in " << size.x << "x" << size.y;
        ++checked;
    }
    EXPECT_GT(checked, screen.name == "complete-view" ? 1 : 2) << screen.name; // the picture, its title and text
}

INSTANTIATE_TEST_SUITE_P(Screens, LocalizedScreensTest, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // ja and complete-view become ja_complete_view. Two names differing
                             // only in - and _ would collide.
                             std::string name = info.param.language + "_" + info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The combo pop-up's "COMBO" over its digits, read from the rendered frame:
// its letters stand at the same height in every language (each language's
// cut of the font is centred by the font's line box, not by its glyphs).
class ComboLabelTest : public OffscreenFixture {};

// Each pass records the middle row of the gold pixels, and the later two are compared with English
// at index 0. A failed ASSERT ends the test, so all three entries exist when the comparisons run.
TEST_F(ComboLabelTest, StandsAtTheSameHeightInEveryLanguage)
{
    std::vector<float> middles;
    for (int code : {2, 1, 0}) { // English first, then Japanese and Korean
        SCOPED_TRACE(code);
        // The old renderer is dropped before the engine is replaced, so it does not outlive the
        // engine it drew.
        renderer.reset();
        engine = std::make_unique<Platform::Engine>();
        engine->App().SetScreenSize(720, 1280);
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
        engine->Preferences().SetInt("LanguageCode", code);
        DrennGames::FrameWork::LocalizationManager::Create(*engine);
        ASSERT_TRUE(DrennGames::UI::GamePlayUIPreview::Build(*engine, "combo"));
        Draw(30); // the pop-up has settled
        const auto* label = engine->FindObjectOfType<DrennGames::UI::GamePlayUI>()->comboCountLabel;
        ASSERT_TRUE(label && label->GetNode()->ActiveInHierarchy());
        // The label's box on the frame (one pixel per canvas unit, y down), and the gold of its letters in it.
        Platform::Vector2 corners[4];
        label->GetNode()->GetWorldCorners(corners);
        // World units become pixels at 128 to a unit around the centre (360, 640) of the 720 by
        // 1280 frame, with y turned over: a corner at y = 2.5 lands on row 640 - 320 = 320.
        const int top = static_cast<int>(640 - corners[1].y * 128), bottom = static_cast<int>(640 - corners[0].y * 128);
        const int left = static_cast<int>(360 + corners[0].x * 128), right = static_cast<int>(360 + corners[2].x * 128);
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Rgba c = Split(target->ReadPixel(x, y));
                // The bounds are exclusive, letting through red 246 to 255, green 211 to 234 and
                // blue 101 to 139; blended edge pixels outside them do not count.
                if (c.r > 245 && c.g > 210 && c.g < 235 && c.b > 100 && c.b < 140) {
                    if (first < 0) first = y;
                    last = y;
                }
            }
        ASSERT_GE(first, 0) << "no letters of the label were drawn";
        // The scan stops at the box, so a match on its outermost row could mean letters cut off
        // there; a clear row is required at both ends.
        EXPECT_GT(first, top) << "the letters reach out of the label's box";
        EXPECT_LT(last, bottom - 1) << "the letters reach out of the label's box";
        // Rows 100 and 121 give 110.5. Against that middle, the tolerance of 1.5 below accepts 112
        // but not 112.5.
        middles.push_back(0.5f * static_cast<float>(first + last));
    }
    EXPECT_NEAR(middles[1], middles[0], 1.5f) << "Japanese against English";
    EXPECT_NEAR(middles[2], middles[0], 1.5f) << "Korean against English";
}

} // namespace
