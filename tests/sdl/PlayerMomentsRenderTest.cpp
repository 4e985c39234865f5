// What a player meets at the turns of the game, one row each, on the whole
// game rendered offscreen: the reward a clear shows, the waiting round's
// score on the play button, the tutorial's words and nothing of one lesson
// in the next, what the house banner promotes, side-by-side labels at one
// measured size, one picture of the sound switch wherever it is pressed,
// the season's last minutes and its change, the Japanese revive text, and
// the revive offer declined.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "GameRenderSupport.h"
#include "Localization/LocalizationManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Button.h"
#include "Platform/DateTime.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "Platform/TextMeasure.h"
#include "Rules/ClassicBot.h"
#include "Rules/GamePlay.h"
#include "Rules/IClassicSpawner.h"
#include "Rules/Shape.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Services/AdvertisingManager.h"
#include "UI/AchievementPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/HouseAdCards.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "UI/SettingsPanel.h"
#include "UI/SettingsPanelBuilder.h"
#include "UI/TextField.h"
#include "UI/TutorialLessonLine.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

// Simulated seconds per engine step. The loops below add it to their own counters, so their limits
// are game time and not wall time: a limit of 5.0f is about 300 steps, however fast the machine
// runs them.
constexpr float Frame = 1.0f / 60.0f;

// Declared ahead because Moment's function takes the fixture by reference, while the fixture's
// base class WithParamInterface<Moment> needs Moment first.
class PlayerMoments;

// One row of the table. The name ends up in the test's name, so it has to be unique and made of
// letters and digits. The function gets the running fixture and reaches everything through its
// public members.
struct Moment {
    const char* name;
    std::function<void(PlayerMoments&)> play;
};

// GoogleTest finds this by argument lookup when it prints the parameter of a row. Without it the
// report would show the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

// The rows are free lambdas and not members of the fixture, so they can use only what is public
// here; that is why the inherited protected helpers are brought out with using. A row usually
// saves its data, calls Start(), and then drives the scenes by buttons and engine steps.
class PlayerMoments : public GameRenderFixture, public ::testing::WithParamInterface<Moment> {
public:
    // The rows below play through the fixture.
    using GameRenderFixture::game;
    using GameRenderFixture::Keep;
    using GameRenderFixture::Save;
    using OffscreenFixture::Draw;
    using OffscreenFixture::engine;
    // Filled by the journey builder that Start() hands over. Rows read its controller, player and
    // HUD after the level scene has been reached.
    LevelScene level;

    // Stores the player the game is to find, so call it before Start(). Season 0 stands for a
    // player whose journey is still locked and who has no played seasons; a higher season unlocks
    // the journey and counts as played.
    void SaveUser(int season, int level, double daysIn, bool tutorialPlayed = true)
    {
        UserData user;
        user.IsPlayedTutorial = tutorialPlayed;
        user.IsUnLockedJourneyMode = season > 0;
        user.Season = season;
        user.Level = level;
        if (season > 0) user.PlayedSeasons = {season};
        // The season's start is set back from now: with daysIn 1.4 it began 1 day, 9 hours and 36
        // minutes ago, so a five-day season still has 3.6 days to run.
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-daysIn);
        user.GameStartDate = user.SeasonStartDate;
        Save(DrennDefines::PPKEY_USER_DATA, user);
    }
    // Builds both modes and steps until the first scene a player can use is up. That is the menu
    // for a saved player, or the Classic scene for a new one, who begins with the tutorial; hence
    // the two scenes in the loop.
    void Start()
    {
        SceneAssembly::Options options;
        // The builders capture the fixture and leave the built scene's parts in game and level,
        // which is how the rows get at them later.
        options.classic = [this](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        SceneAssembly::Build(*engine, options);
        // At most 15 simulated seconds, about 900 steps. The scene checks are given no time of
        // their own, so the stepping is done by this loop.
        for (float t = 0; t < 15.0f; t += Frame) {
            engine->Step(Frame);
            if (SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 0.0f) ||
                SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 0.0f))
                break;
        }
        engine->RunFor(0.3f, Frame);
    }
    UI::MainSceneUI& Menu() { return *MainSceneBase::Instance()->view; }
    // Returns at once when no advert is up. The manager's existence is asked before its instance
    // is used, and again on each pass, since a step may change it. The cap is 900 frames, 15
    // simulated seconds, so an advert that stays up cannot hang the test.
    void StepWhileAdvertShows()
    {
        for (int i = 0; i < 60 * 15 && AdvertisingManager::IsExist() && AdvertisingManager::Instance()->IsShowingAd();
             ++i)
            engine->Step(Frame);
    }
    // The bot plays the open level until it ends (cleared, or out of room).
    void PlayLevelToItsEnd(ClassicBot::Kind kind)
    {
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
        engine->RunFor(3.2f, Frame);
        ClassicBot bot(kind, 7);
        // The bot is asked for a move only while the player may act and no placement is still
        // resolving. When it finds none, the engine is stepped all the same, because the game
        // needs time to pass before it declares the end. The cap is 600 simulated seconds.
        for (float t = 0; t < 600.0f && !level.Controller->IsGameStateEnded; t += Frame) {
            if (!level.Player->IsLockedInput() && !level.Player->IsResolving())
                if (const auto move = bot.ChooseMove(*level.Player, *level.Tray))
                    ClassicBot::Perform(*level.Player, *level.Tray, *move);
            engine->Step(Frame);
        }
    }
    // From the menu into the saved journey level, cleared by the bot, to its result's buttons (a click skips).
    void ClearTheLevelToItsResult()
    {
        Start();
        MainSceneBase::Instance()->OnJourneyButton();
        engine->RunFor(0.1f, Frame);
        MainSceneBase::Instance()->OnLevelPlayButton();
        PlayLevelToItsEnd(ClassicBot::Kind::Greedy);
        ASSERT_TRUE(level.Controller->IsCleared());
        UI::LevelResultPanel& result = *level.LevelHud->resultPanel;
        // The result opens some time after the level ends, so it is waited for first. An advert
        // may then lie over it and is stepped away before the result's own animation is skipped to
        // its buttons.
        for (float s = 0; s < 20.0f && !result.GetNode()->ActiveSelf(); s += Frame) engine->Step(Frame);
        StepWhileAdvertShows();
        result.SkipToEnd();
    }
    // The placement the tutorial's current lesson asks for, made.
    void PlayLesson()
    {
        // Input can still be locked while the lesson is being set up, and a placement made then
        // would not be the player's. The wait is up to 5 simulated seconds.
        for (float t = 0; t < 5.0f && game.Player->IsLockedInput(); t += Frame) engine->Step(Frame);
        // Of everything that fits, the tutorial offers the bot only the lesson.
        ClassicBot bot(ClassicBot::Kind::Greedy, 7);
        const auto move = bot.ChooseMove(*game.Player, *game.Spawner);
        ASSERT_TRUE(move.has_value());
        ASSERT_TRUE(ClassicBot::Perform(*game.Player, *game.Spawner, *move));
    }
    // Searches depth first, beginning with the node itself, and returns the first match in child
    // order, or null. Hidden nodes are found too, so a caller that cares about visibility has to
    // ask ActiveInHierarchy() itself.
    static const Platform::Node* Find(const Platform::Node* node, const std::string& name)
    {
        if (node->Name() == name) return node;
        for (const Platform::Node* child : node->Children())
            if (const Platform::Node* found = Find(child, name)) return found;
        return nullptr;
    }
    // The text of the house banner strip, when it is up.
    std::string BannerText()
    {
        // Only an active strip counts. With none up the result is an empty string, so a comparison
        // with the expected words fails plainly.
        for (const Platform::Node* root : engine->Roots())
            if (root->Name() == "HouseBanner" && root->ActiveInHierarchy())
                if (const Platform::Node* text = Find(root, "Text")) return text->GetComponent<Platform::Text>()->Value;
        return {};
    }
    std::filesystem::path DataFolder() const { return folder.path; }
    // A null node, a node without an image and an image without a sprite all give an empty key.
    // The result of a search can therefore be passed straight in, and a missing part shows as a
    // failed comparison and not as a crash.
    std::string SpriteOf(const Platform::Node* node)
    {
        const auto* image = node ? node->GetComponent<Platform::Image>() : nullptr;
        return image && image->Sprite ? image->Sprite->Key : "";
    }
};

// The one test body for the whole table. GoogleTest runs it once per row with a new fixture, so no
// row sees the game of another.
TEST_P(PlayerMoments, AsAPlayerMeetsIt) { GetParam().play(*this); }

// Each row has a name and a lambda without captures, so whatever it needs comes through the
// fixture argument. Adding a row here is enough to add a test.
const Moment Moments[] = {
    {"ClearShowsThePieceAndTheLevelsBestThenThePieceFliesIn",
     [](PlayerMoments& t) {
         t.SaveUser(1, 1, 1.4);
         t.ClearTheLevelToItsResult();
         // A failed ASSERT inside a helper leaves only that helper. Without this check the row
         // would go on to read a result that may not be there.
         if (::testing::Test::HasFatalFailure()) return;
         UI::LevelResultPanel& result = *t.level.LevelHud->resultPanel;
         EXPECT_TRUE(result.AreButtonsShown());
         t.Draw(2);
         ASSERT_TRUE(result.rewardText->GetNode()->ActiveInHierarchy());
         const int score = t.level.Controller->CurrentScore();
         EXPECT_EQ(result.rewardText->Value, "Piece 2 of 20\nLevel best " + std::to_string(score));
         EXPECT_EQ(BestOf(UserDataManager::Instance()->JourneyPlayData.LevelBestScores, 1, 1), score)
             << "the first clear is the level's best";
         result.OnButtonReturnToMain();
         ASSERT_TRUE(SceneAssembly::RunUntilScene(*t.engine, SceneType::MainScene, 5.0f));
         UI::JourneyPanel& panel = *t.Menu().journeyPanel;
         ASSERT_TRUE(panel.GetNode()->ActiveInHierarchy());
         // Pieces are counted from zero here and from one in the text, so index 1 is the "Piece 2"
         // shown above. The value is -1 when no piece is flying, which the loop below waits for.
         EXPECT_EQ(panel.FlyingPiece(), 1) << "the second piece, the one the clear showed";
         for (float s = 0; s < 3.0f && panel.FlyingPiece() >= 0; s += Frame) t.engine->Step(Frame);
         EXPECT_EQ(panel.FlyingPiece(), -1);
         t.engine->Step(Frame);
         EXPECT_EQ(panel.jigsawPieces[1]->GetNode()->LocalScale().x, 1.0f);
         EXPECT_TRUE(panel.sparkle->IsAlive());
     }},
    {"ALevelsStoredBestStandsOverALowerClear",
     [](PlayerMoments& t) {
         t.SaveUser(1, 1, 1.4);
         JourneyModeData journey;
         // An entry holds season, level and score. The second entry has the same level number in
         // another season, to show that a clear in season 1 leaves it alone.
         journey.LevelBestScores = {{1, 1, 98765}, {2, 1, 5}};
         t.Save(DrennDefines::PPKEY_JOURNEY_MODE_DATA, journey);
         t.ClearTheLevelToItsResult();
         if (::testing::Test::HasFatalFailure()) return;
         // The row means something only if the bot scores less than the stored best; otherwise the
         // text would show the new score.
         ASSERT_LT(t.level.Controller->CurrentScore(), 98765);
         UI::LevelResultPanel& result = *t.level.LevelHud->resultPanel;
         EXPECT_EQ(result.rewardText->Value, "Piece 2 of 20\nLevel best 98765");
         const auto& bests = UserDataManager::Instance()->JourneyPlayData.LevelBestScores;
         EXPECT_EQ(BestOf(bests, 1, 1), 98765);
         EXPECT_EQ(BestOf(bests, 2, 1), 5) << "another season's level keeps its own";
     }},
    {"AWaitingRoundIsNamedOnThePlayButtonBesideTheStoredBest",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         // The waiting round's score, 325, is higher than the stored best, 210. The menu has to
         // show both as they are: the best stays 210 while the round is unfinished, and 325
         // appears on the button alone.
         ClassicModeData round = DeadCheckerboardRound(325, 0);
         round.BestScore = 210;
         t.Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, round);
         t.Start();
         EXPECT_EQ(t.Menu().bestScoreText->Value, "210");
         EXPECT_EQ(UI::UiBuilder::CaptionOf(t.Menu().classicButton)->Value, "Continue 325");
     }},
    {"EachLessonSaysWhatToDoAndLeavesNothingToTheNext",
     [](PlayerMoments& t) {
         t.Start(); // a new player: the tutorial
         ASSERT_TRUE(t.game.Player->IsTutorialMode());
         auto* line = t.engine->FindObjectOfType<UI::TutorialLessonLine>();
         ASSERT_NE(line, nullptr);
         t.Draw(2);
         // Lessons are counted from zero, and -1 means that no line is shown.
         EXPECT_EQ(line->ShownLesson(), 0);
         EXPECT_EQ(line->lineText->Value, "Drag the piece onto the board");
         EXPECT_TRUE(line->lineText->GetNode()->ActiveInHierarchy());
         ASSERT_NE(line->keysText, nullptr);
         EXPECT_EQ(line->keysText->Value, "Keys: 1 2 3 pick up · arrows move · Enter places");
         EXPECT_TRUE(line->keysText->GetNode()->ActiveInHierarchy()) << "the keys beside the lesson's words";
         // Each pass plays the lesson now on screen and then waits for the words of the one after
         // it. The list therefore starts with the second lesson, and the last one is shown but not
         // played.
         for (const char* next :
              {"Fill a row or a column to clear it", "Clear rows and columns at once for more points"}) {
             t.PlayLesson();
             t.engine->Step(Frame);
             EXPECT_EQ(line->ShownLesson(), -1) << "the line goes with the lesson's placement";
             EXPECT_FALSE(line->keysText->GetNode()->ActiveInHierarchy());
             // The next line does not come at once after the placement, so up to 5 simulated
             // seconds are allowed for it.
             for (float s = 0; s < 5.0f && line->ShownLesson() < 0; s += Frame) t.engine->Step(Frame);
             EXPECT_EQ(line->lineText->Value, next);
             EXPECT_TRUE(line->keysText->GetNode()->ActiveInHierarchy());
             EXPECT_FALSE(t.game.Hud->matchLineImage->GetNode()->ActiveSelf())
                 << "the line count of the lesson before is still up";
             EXPECT_FALSE(t.game.Hud->comboCountRoot->ActiveSelf());
         }
     }},
    {"TheBannerNeverPromotesTheScreenThePlayerIsOn",
     [](PlayerMoments& t) {
         using UI::HouseInvitation;
         // With the first argument true the answer is Classic for both values of the third. With
         // it false, the second argument decides between the locked invitation and the open ones,
         // and the third then turns between Journey, at 0, and Season, at 1.
         EXPECT_EQ(UI::HouseAdCards::Choose(true, true, 0), HouseInvitation::Classic);
         EXPECT_EQ(UI::HouseAdCards::Choose(true, true, 1), HouseInvitation::Classic);
         EXPECT_EQ(UI::HouseAdCards::Choose(false, false, 1), HouseInvitation::JourneyLocked);
         EXPECT_EQ(UI::HouseAdCards::Choose(false, true, 0), HouseInvitation::Journey);
         EXPECT_EQ(UI::HouseAdCards::Choose(false, true, 1), HouseInvitation::Season);
         t.SaveUser(1, 4, 1.4);
         t.Start();
         MainSceneBase::Instance()->OnJourneyButton();
         t.engine->RunFor(0.1f, Frame);
         MainSceneBase::Instance()->OnLevelPlayButton();
         ASSERT_TRUE(SceneAssembly::RunUntilScene(*t.engine, SceneType::LevelModeScene, 5.0f));
         AdvertisingManager::Instance()->ShowBannerAd();
         t.engine->RunFor(0.5f, Frame);
         // The player is inside a journey level here, so the strip on screen has to speak of
         // Classic, in line with the choices checked above.
         EXPECT_EQ(t.BannerText(), "Plorrix Classic: beat your best score!");
     }},
    {"SideBySideLabelsShareTheSizeTheLongestFitsAt",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         t.Start();
         t.Draw(1); // the renderer's fonts measure from now on
         UI::SettingsPanelBuilder::ShowMenuPanel(t.Menu().settingsPanel);
         t.Draw(2);
         const Platform::Node* body = t.Find(t.Menu().settingsPanel->GetNode(), "MainBody");
         ASSERT_NE(body, nullptr);
         float size = 0;
         for (const char* name : {"SoundLabel", "MusicLabel", "VibrationLabel", "NotificationLabel"}) {
             const auto* label = t.Find(body, name)->GetComponent<Platform::Text>();
             // The first label sets the size the others must equal. Zero marks that none has been
             // read yet.
             if (size == 0) size = label->FontSize;
             EXPECT_EQ(label->FontSize, size) << name;
             // The measured text has to fit its own box; the extra unit leaves room for rounding.
             EXPECT_LE(Platform::TextMeasure::Size(*label).x, label->GetNode()->SizeDelta().x + 1) << name;
         }
         // Equal sizes alone would also hold for labels shrunk beyond reading, so the shared size
         // has a floor.
         EXPECT_GE(size, 18.0f) << "the row still reads";
     }},
    {"TheSoundSwitchLooksTheSameAndRightWhereverItIsPressed",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         t.Start();
         UI::MainSceneUI& menu = t.Menu();
         UI::SettingsPanel* panel = menu.settingsPanel;
         UI::SettingsPanelBuilder::ShowMenuPanel(menu.settingsPanel);
         t.engine->Step(Frame);
         // The starting state is read and not assumed, and the expected looks follow from it, so
         // the row holds whether sound begins on or off.
         const bool before = UserDataManager::Instance()->IsEnableSound();
         panel->btnSound->Click();
         t.engine->Step(Frame);
         const bool on = !before;
         EXPECT_EQ(UserDataManager::Instance()->IsEnableSound(), on);
         // The press was made in the panel, yet the menu's own button has to change as well. The
         // second press below goes the other way, from the menu to the panel.
         for (const Platform::Button* button : {menu.soundButton, panel->btnSound}) {
             EXPECT_EQ(t.SpriteOf(button->GetNode()), on ? "btn_round_blue" : "btn_round_gray");
             EXPECT_EQ(t.SpriteOf(button->GetNode()->Find("Icon")), on ? "icon_sound_on" : "icon_sound_off");
         }
         menu.soundButton->Click();
         t.engine->Step(Frame);
         EXPECT_EQ(UserDataManager::Instance()->IsEnableSound(), before);
         EXPECT_EQ(t.SpriteOf(panel->btnSound->GetNode()->Find("Icon")), before ? "icon_sound_on" : "icon_sound_off");
     }},
    {"TheLastHourCountsMinutesAndTheSeasonChangeIsSaid",
     [](PlayerMoments& t) {
         using Left = SeasonProgression::TimeLeft;
         const int64_t minute = Platform::DateTime::TicksPerMinute;
         // Under an hour the minutes are rounded up: 59 minutes and one tick reads as 60m, and a
         // single tick as 1m. Exactly 60 minutes already takes the days and hours form, and so
         // does zero.
         EXPECT_EQ(UI::SeasonTimeLeftText(Left{59 * minute + 1}), "60m left");
         EXPECT_EQ(UI::SeasonTimeLeftText(Left{1}), "1m left");
         EXPECT_EQ(UI::SeasonTimeLeftText(Left{60 * minute}), "0d 1h left");
         EXPECT_EQ(UI::SeasonTimeLeftText(Left{0}), "0d 0h left");
         // Ten minutes before the season ends, on the menu; then the press comes after its end.
         const Platform::DateTime start = Platform::DateTime::Now();
         // Ten minutes are 10/1440 of a day, so the clock stands at 4 days, 23 hours and 50
         // minutes into the five-day season.
         Platform::DateTime now = start.AddDays(5.0 - 10.0 / (24 * 60));
         // The clock reads this local variable by reference, so assigning to it later moves the
         // game's time without any stepping.
         Platform::DateTime::SetClock([&now] { return now; });
         t.SaveUser(0, 1, 0);
         UserData user;
         user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
         user.Season = 1;
         user.Level = 4;
         user.PlayedSeasons = {1};
         user.SeasonStartDate = user.GameStartDate = start;
         t.Save(DrennDefines::PPKEY_USER_DATA, user);
         t.Start();
         EXPECT_EQ(t.Menu().seasonTimeText->Value, "10m left");
         // One minute past the end. The menu was built while the season was still running, so it
         // is the press that has to notice the change.
         now = start.AddDays(5.0 + 1.0 / (24 * 60));
         MainSceneBase::Instance()->OnJourneyButton();
         t.engine->Step(Frame);
         EXPECT_FALSE(t.Menu().IsSeasonPanelOpen());
         // The season number is read after the press, so the title expected here is that of the
         // season that has just begun.
         EXPECT_EQ(t.Menu().noteText->Value,
                   "Season ended: " +
                       UI::UIStrings::Get("season" + std::to_string(UserDataManager::Instance()->UserData.Season) +
                                          "_title") +
                       " begins");
         EXPECT_TRUE(t.Menu().noteText->GetNode()->ActiveInHierarchy());
         // The clock still refers to a local variable of this lambda, so it must be put back
         // before the lambda returns. The checks above are EXPECT and not ASSERT, so a failed one
         // still reaches this line.
         Platform::DateTime::ResetClock();
     }},
    {"TheJapaneseReviveTextHasNoEmptyLine",
     [](PlayerMoments& t) {
         // The language is stored before the manager is created, so that the new manager starts
         // with it. No scene is needed, as the text is looked up directly.
         t.engine->Preferences().SetInt(DrennDefines::PPKEY_LANGUAGE_CODE, 1);
         LocalizationManager::Create(*t.engine);
         // Stricter than the row's name: the text may hold no line break at all, which rules out
         // an empty line too.
         EXPECT_EQ(UI::UIStrings::Get("revive_body").find('\n'), std::string::npos);
     }},
    {"TheAdvertRingShowsANumberAsLongAsTheCardIsUp",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         t.Start();
         AdvertisingManager& ads = *AdvertisingManager::Instance();
         // The advert takes a while to be ready, and showing it is tried only after that or after
         // 5 simulated seconds.
         for (float s = 0; s < 5.0f && !ads.IsInterstitialReady(); s += Frame) t.engine->Step(Frame);
         ads.ShowInterstitial();
         t.engine->Step(Frame);
         ASSERT_TRUE(ads.IsShowingAd());
         int frames = 0;
         for (; frames < 60 * 15 && ads.IsShowingAd(); ++frames) {
             t.engine->Step(Frame);
             for (const Platform::Node* root : t.engine->Roots()) {
                 if (root->Name() != "HouseAd" || !root->ActiveInHierarchy()) continue;
                 if (const Platform::Node* ring = t.Find(root, "Countdown")) {
                     // Checked after every step and not just at the end, so a single frame with an
                     // empty ring fails, and the message tells which one.
                     ASSERT_FALSE(ring->GetComponent<Platform::Text>()->Value.empty())
                         << "the ring is empty " << frames << " frames in";
                 }
             }
         }
         // The loop also ends at its cap of 900 frames; this tells an advert that closed by itself
         // from one that was still up.
         EXPECT_FALSE(ads.IsShowingAd());
     }},
    {"TheCollectTileSitsInsideTheHudFrame",
     [](PlayerMoments& t) {
         t.SaveUser(1, 5, 1.4); // level 5: a collect mission
         t.Start();
         MainSceneBase::Instance()->OnJourneyButton();
         t.engine->RunFor(0.1f, Frame);
         MainSceneBase::Instance()->OnLevelPlayButton();
         ASSERT_TRUE(SceneAssembly::RunUntilScene(*t.engine, SceneType::LevelModeScene, 5.0f));
         t.engine->RunFor(3.5f, Frame);
         const Platform::Node* plate = t.Find(t.level.LevelHud->missionDisplay->GetNode(), "Plate");
         const Platform::Node* tile = t.Find(t.level.LevelHud->missionDisplay->GetNode(), "CollectSlot0");
         // The pointers come first in the condition, so a missing node fails the check before
         // anything is read from it.
         ASSERT_TRUE(plate && tile && tile->ActiveInHierarchy());
         const Platform::Node* back = t.Find(tile, "Back");
         Platform::Vector2 p[4], b[4];
         plate->GetWorldCorners(p);
         back->GetWorldCorners(b);
         // 128 canvas units make one world unit, so the rim of 14 comes to about 0.109.
         const float rim = 14.0f / 128.0f; // world units: the plate's rim, 14 canvas units
         // The highest and lowest of the four corners are taken, so the order in which they are
         // filled in does not matter. The tile must stay a full rim inside the plate at the top,
         // and in the next check at the bottom.
         EXPECT_LE(std::max({b[0].y, b[1].y, b[2].y, b[3].y}), std::max({p[0].y, p[1].y, p[2].y, p[3].y}) - rim);
         EXPECT_GE(std::min({b[0].y, b[1].y, b[2].y, b[3].y}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}) + rim);
     }},
    {"TheRatingCommentIsTypedAndKeptOnlyInTheLocalLog",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         t.Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, DeadCheckerboardRound(40, 1));
         t.Start();
         SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
         ASSERT_TRUE(SceneAssembly::RunUntilScene(*t.engine, SceneType::ClassicModeScene, 5.0f));
         UI::RatePanel& rate = *t.game.Hud->resultPanel->ratePanel;
         rate.EnablePanel();
         rate.OnButtonSetRateCount(3);
         rate.OnButtonRate();
         t.engine->Step(Frame);
         ASSERT_NE(rate.commentField, nullptr);
         EXPECT_TRUE(t.engine->GetInput().TextEntryWanted()) << "the keyboard is asked for while the page is up";
         t.engine->GetInput().TypeText("More levels 더 많이!");
         t.engine->Step(Frame);
         t.engine->GetInput().PressErase(); // the "!" goes, then the whole Hangul syllable before it
         t.engine->GetInput().PressErase();
         t.engine->Step(Frame);
         EXPECT_EQ(rate.commentField->Value(), "More levels 더 많");
         t.Draw(1);
         t.Keep("rate-comment.png");
         rate.Submit();
         t.engine->Step(Frame);
         EXPECT_FALSE(t.engine->GetInput().TextEntryWanted());
         std::ifstream log(t.DataFolder() / "analytics.jsonl");
         // The whole log is read and searched for the exact text of the event. The comment has to
         // appear as typed, with its Hangul unescaped, the rating as a string, and the two in this
         // order.
         const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
         EXPECT_NE(all.find(R"("event":"rate_comment","params":{"rating":"3","comment":"More levels 더 많"})"),
                   std::string::npos)
             << all;
     }},
    {"NoThanksGoesStraightToTheResult",
     [](PlayerMoments& t) {
         t.SaveUser(0, 1, 0);
         t.Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, DeadCheckerboardRound(40, 0));
         t.Start();
         SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
         ASSERT_TRUE(SceneAssembly::RunUntilScene(*t.engine, SceneType::ClassicModeScene, 5.0f));
         UI::RevivePanel& revive = *t.game.Hud->revivePanel;
         // The panel can be up before its button may be pressed, so both are waited for, up to 10
         // simulated seconds.
         for (float s = 0; s < 10.0f && !(revive.GetNode()->ActiveSelf() && revive.noThanksButton->Interactable);
              s += Frame)
             t.engine->Step(Frame);
         ASSERT_TRUE(revive.noThanksButton->Interactable);
         t.Draw(1);
         revive.noThanksButton->Click();
         // A single step lies between the press and the checks, so any delay before the result
         // opens would fail the row.
         t.engine->Step(Frame);
         EXPECT_FALSE(revive.GetNode()->ActiveSelf());
         EXPECT_TRUE(t.game.Hud->resultPanel->GetNode()->ActiveSelf())
             << "the result opens at once, no clock to wait out";
     }},
};

// Runs the table as separate tests named after their rows, so one moment can be picked out with a
// test filter. Without the name function they would be numbered by position and change when a row
// is put in between.
INSTANTIATE_TEST_SUITE_P(Player, PlayerMoments, ::testing::ValuesIn(Moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
