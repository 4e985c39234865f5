/*
 * Exercises the in-game HUD headlessly: a test calls a UI method, which sets text and sprites at
 * once and starts timed work, then steps the engine clock and reads node state just before and
 * just after the moment a change is due. Time adds up across the Run calls in a test, so altering
 * one shifts every later check. Google Test builds a new fixture, with its own engine and HUD, for
 * each test, but cases looped inside one test share a HUD and inherit what the previous case left.
 * Button presses are judged by the counts in the recording controller.
 */
#include "HudTestSupport.h"

#include "Core/Exceptions.h"
#include "Entities/Achievement.h"
#include "Localization/LocalizationManager.h"
#include "UI/UIStrings.h"

using namespace HudTest;
using Platform::Vector3;

namespace {

// Both helpers return whole lists in order, so a missing, extra or misplaced entry fails the
// comparison.
struct GamePlayUITest : HudFixture {
    // Every distinct value the score text showed while `seconds` ran.
    std::vector<std::string> WatchScore(float seconds, const Platform::Text* text)
    {
        // Samples before each step, so the value present at the call is included. Only
        // neighbouring repeats are merged: a value that came back later would be listed again. The
        // time must round to at least one frame, because back() below needs an entry.
        std::vector<std::string> seen;
        // Adding one half rounds to the nearest frame, so a float quotient just under 50 still
        // gives 50 frames.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (seen.empty() || seen.back() != text->Value) seen.push_back(text->Value);
            engine.Step(Dt);
        }
        // The loop reads before stepping, so the result of the last step is picked up here.
        if (seen.back() != text->Value) seen.push_back(text->Value);
        return seen;
    }
    std::vector<std::string> ShownDigits() const
    {
        std::vector<std::string> keys;
        for (const Platform::Image* image : ui->floatingScoreImages)
            if (image->GetNode()->ActiveSelf()) keys.push_back(SpriteKey(image));
        return keys;
    }
};

TEST_F(GamePlayUITest, ScoreCountsUpInAtMostTenStepsThenShowsTheExactScore)
{
    struct Case {
        int from, to;
        std::vector<std::string> shown;
    };
    // The step is the difference divided by ten in whole numbers, but at least 1. From 100 to 131
    // that is 31 / 10 = 3: ten steps reach 130, then the exact 131 is shown. From 100 to 104 the
    // step is 1. The starting score is absent from the first two lists because the first step is
    // on screen before the first sample.
    const Case cases[] = {
        {100, 104, {"101", "102", "103", "104"}},
        {100, 131, {"103", "106", "109", "112", "115", "118", "121", "124", "127", "130", "131"}},
        {100, 100, {"100"}},
    };
    for (const Case& c : cases) {
        // Puts the starting score back on the text, since the previous case left its own end value
        // there; the case with no change expects exactly this.
        ui->SetCurrentScoreText(c.from);
        ui->IncrementCurrentScore(c.from, c.to, false);
        EXPECT_EQ(WatchScore(0.5f, ui->currentScoreText), c.shown) << c.from << " -> " << c.to;
    }
}

TEST_F(GamePlayUITest, CountUpStepsAreThreeHundredthsAndTheBestFollowsWhenAsked)
{
    ui->SetBestScoreText(50);
    ui->IncrementCurrentScore(100, 104, true);
    EXPECT_EQ(ui->currentScoreText->Value, "101"); // the first step shows at once
    EXPECT_EQ(ui->bestScoreText->Value, "101");
    // The next step is due at 0.03 s, so the checks at 0.02 s and 0.04 s sit on either side of it.
    Run(0.02f);
    EXPECT_EQ(ui->currentScoreText->Value, "101");
    Run(0.02f);
    EXPECT_EQ(ui->currentScoreText->Value, "102");
    Run(0.2f);
    EXPECT_EQ(ui->bestScoreText->Value, "104");
    EXPECT_FALSE(ui->IsCountingUp());

    // With the last argument false the best score must stay as set, even while the current score
    // counts.
    ui->SetBestScoreText(900);
    ui->IncrementCurrentScore(104, 110, false);
    Run(0.5f);
    EXPECT_EQ(ui->bestScoreText->Value, "900");
}

TEST_F(GamePlayUITest, ANewerCountUpCutsTheOlderOneShort)
{
    // Left alone, this count goes up in tens and would reach 100 after about 0.27 s, well inside
    // the watch below. Not seeing 100 therefore proves it was stopped, not merely overwritten.
    ui->IncrementCurrentScore(0, 100, false);
    Run(0.05f);
    ui->IncrementCurrentScore(50, 60, false);
    const auto seen = WatchScore(0.5f, ui->currentScoreText);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "100"), 0);
    EXPECT_EQ(seen.back(), "60");
}

TEST_F(GamePlayUITest, FloatingPointsRiseHoldFadeAndFollowEachOther)
{
    const Vector3 drop{1.0f, -0.5f, 0};
    ui->PlayFloatingTextAsync(60, 40, drop, 0.45f);
    Platform::Node* root = ui->floatingScoreRoot;
    // The delay is 0.45 s, so the root is still hidden at 0.40 s and visible at 0.47 s.
    Run(0.40f);
    EXPECT_FALSE(root->ActiveSelf());
    Run(0.07f);
    ASSERT_TRUE(root->ActiveSelf());
    EXPECT_EQ(ShownDigits(), (std::vector<std::string>{"num_6", "num_0"}));
    Run(0.25f); // risen by 0.65 world units, holding
    EXPECT_NEAR(root->Position().y, drop.y + 0.65f, 1e-3);
    EXPECT_NEAR(root->GetComponent<Platform::CanvasGroup>()->Alpha, 1.0f, 1e-3);
    Run(0.2f); // fading
    EXPECT_LT(root->GetComponent<Platform::CanvasGroup>()->Alpha, 1.0f);
    Run(0.1f); // the combo points follow from the drop point again
    ASSERT_TRUE(root->ActiveSelf());
    EXPECT_EQ(ShownDigits(), (std::vector<std::string>{"num_4", "num_0"}));
    // A low position shows that the rise restarted; continuing from the first number would leave
    // it at 0.65 or more above the drop.
    EXPECT_LT(root->Position().y, drop.y + 0.3f);
    Run(0.6f);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(GamePlayUITest, NoLinePointsShowNothingEvenWithComboPoints)
{
    ui->PlayFloatingTextAsync(0, 50, {}, 0.0f);
    // Checked on every frame for one second, because a brief flash would be gone by the end.
    for (int i = 0; i < 100; ++i) {
        engine.Step(Dt);
        ASSERT_FALSE(ui->floatingScoreRoot->ActiveSelf());
    }
}

TEST_F(GamePlayUITest, ComboTextAndGaugeFollowTheDuration)
{
    ui->SetComboCountText(5);
    EXPECT_EQ(ui->comboCountText->Value, "COMBO 5");
    ui->SetComboCountText(0);
    EXPECT_EQ(ui->comboCountText->Value, "COMBO ");

    struct Case {
        int duration;
        const char* fill;
        float halfPeriod;
    };
    // The fill picture index is the duration minus one, and the glow gets slower as the duration
    // grows.
    for (const Case& c :
         {Case{1, "gauge_fill_0", 0.5f}, Case{2, "gauge_fill_1", 0.85f}, Case{3, "gauge_fill_2", 1.2f}}) {
        ui->SetComboImages(c.duration, 3, true);
        EXPECT_EQ(SpriteKey(ui->gaugeFillImage), c.fill);
        // Replacing the four letters at index 6 turns gauge_fill_0 into gauge_cover_0, so fill and
        // cover must use the same index.
        EXPECT_EQ(SpriteKey(ui->gaugeCoverImage), std::string(c.fill).replace(6, 4, "cover"));
        // Gives the fill time to settle at its share of three, such as 1 / 3 for a duration of 1.
        // These 0.2 s also count towards the glow's half period, hence the subtraction below.
        Run(0.2f);
        EXPECT_NEAR(ui->gaugeFillImage->FillAmount(), c.duration / 3.0f, 1e-3);
        EXPECT_NEAR(ui->gaugeCoverImage->FillAmount(), c.duration / 3.0f, 1e-3);
        Run(c.halfPeriod - 0.2f); // the glow is out at the half period
        EXPECT_LT(ui->gaugeOutlineImage->Alpha(), 0.05f);
        EXPECT_NEAR(ui->gaugeCoverImage->Alpha(), ui->gaugeOutlineImage->Alpha(), 1e-4);
        Run(c.halfPeriod); // and back
        EXPECT_GT(ui->gaugeOutlineImage->Alpha(), 0.95f);
    }
    // Zero empties the gauge within the call; no frame is stepped before the checks.
    ui->SetComboImages(0, 3, false);
    EXPECT_EQ(ui->gaugeFillImage->FillAmount(), 0.0f);
    EXPECT_EQ(ui->gaugeOutlineImage->Alpha(), 0.0f);
    // A duration above the three pictured ones is refused with an exception, not clamped.
    EXPECT_THROW(ui->SetComboImages(4, 3, false), NotImplementedException);

    // Starts from a full gauge so that clearing has something to remove. The second of running
    // time would expose a glow or fill animation that survived the clear.
    ui->SetComboImages(3, 3, false);
    ui->ClearComboImages();
    Run(1.0f);
    EXPECT_EQ(ui->gaugeOutlineImage->Alpha(), 0.0f);
    EXPECT_EQ(ui->gaugeFillImage->FillAmount(), 0.0f);
    EXPECT_EQ(ui->gaugeBackgroundImage->Alpha(), 0.0f);
}

TEST_F(GamePlayUITest, ThemesCycleThroughFourThenTheBaseLook)
{
    std::vector<Block*> noCells;
    std::vector<int> themes;
    for (int i = 0; i < 6; ++i) {
        ui->ChangeThemeUI(false, noCells);
        themes.push_back(ui->CurrentTheme());
    }
    // Five looks in rotation, with 0 as the base. Sprite names count from one: theme 1 uses the
    // prefix theme2, and image index 5 takes the suffix 6.
    EXPECT_EQ(themes, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(SpriteKey(ui->changeableImages[0]), "theme2_1");
    EXPECT_EQ(SpriteKey(ui->changeableImages[5]), "theme2_6");
    ui->ChangeThemeToOrigin(noCells, true);
    EXPECT_EQ(SpriteKey(ui->changeableImages[2]), "theme1_3");
    EXPECT_TRUE(ui->PickedNumbers().empty());
    // Going back to the base look also restarts the cycle, so the next change gives 1 and not 2.
    ui->ChangeThemeUI(false, noCells);
    EXPECT_EQ(ui->CurrentTheme(), 1);
}

TEST_F(GamePlayUITest, ComboPopUpShowsAtMostTwoDigitsOnItsTimeline)
{
    struct Case {
        int combo;
        std::vector<std::string> digits;
    };
    // Anything above 99 is shown as 99, so 150 gives two nines; zero lights no digit and no
    // circle.
    const Case cases[] = {{7, {"num_7"}}, {42, {"num_4", "num_2"}}, {150, {"num_9", "num_9"}}, {0, {}}};
    for (const Case& c : cases) {
        ui->PlayComboCountImage(c.combo, {0.5f, 0.5f, 0});
        std::vector<std::string> shown;
        // Digits are active as soon as the call returns, though their scale is still zero, so the
        // list can be read before any frame runs.
        for (const Platform::Image* digit : ui->comboCountImages)
            if (digit->GetNode()->ActiveSelf()) shown.push_back(SpriteKey(digit));
        EXPECT_EQ(shown, c.digits) << c.combo;
        EXPECT_EQ(ui->comboCircleEffect->ActiveSelf(), c.combo > 0);
        Run(0.29f);
        EXPECT_EQ(ui->comboCountImages[0]->GetNode()->LocalScale().x, 0.0f);
        Run(0.27f); // first digit grown
        if (c.combo > 0) {
            EXPECT_NEAR(ui->comboCountImages[0]->GetNode()->LocalScale().x, 1.0f, 1e-3);
        }
        Run(0.3f);
        EXPECT_FALSE(ui->comboCountRoot->ActiveSelf()) << c.combo;
    }
    // The flag is still set after the pop-up has gone, even though the last call was for a combo
    // of zero.
    EXPECT_TRUE(ui->IsTempComboOccurs());
}

TEST_F(GamePlayUITest, LineCountPopUpPicksItsSpriteAndWaitsAfterACombo)
{
    Platform::Node* image = ui->matchLineImage->GetNode();
    // A single line earns no pop-up.
    ui->PlayMatchLineImageTween(1, {});
    EXPECT_FALSE(image->ActiveSelf());

    struct Case {
        int lines;
        const char* sprite;
        float width;
    };
    // The sprite index is the line count minus two, capped at 5: 4 lines give 2, while 9 would
    // give 7 and get 5. Widths differ per sprite, so the size has to be set along with the
    // picture.
    for (const Case& c : {Case{2, "match_line_0", 250}, Case{4, "match_line_2", 310}, Case{6, "match_line_4", 380},
                          Case{9, "match_line_5", 240}}) {
        ui->PlayMatchLineImageTween(c.lines, {});
        EXPECT_TRUE(image->ActiveSelf());
        EXPECT_EQ(SpriteKey(ui->matchLineImage), c.sprite);
        EXPECT_EQ(image->SizeDelta().x, c.width);
        Run(0.31f);
        EXPECT_NEAR(image->LocalScale().x, 1.0f, 1e-3);
        Run(0.25f);
        EXPECT_FALSE(image->ActiveSelf());
    }

    // The cases above expect the plain sprites; with language 1 the name gains jp, while the index
    // rule is unchanged (3 - 2 = 1).
    auto* language = FrameWork::LocalizationManager::Create(engine);
    language->ChangeLanguageSystem(1);
    ui->PlayMatchLineImageTween(3, {});
    EXPECT_EQ(SpriteKey(ui->matchLineImage), "match_line_jp_1");
    language->ChangeLanguageSystem(2);

    // The order matters: the combo pop-up has to come first for the line pop-up to wait. Alone it
    // is full size by 0.31 s; here it is still at scale zero after 1.2 s and grown by 1.6 s.
    ui->PlayComboCountImage(5, {});
    ui->PlayMatchLineImageTween(3, {});
    Run(1.2f);
    EXPECT_EQ(image->LocalScale().x, 0.0f);
    Run(0.4f);
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_NEAR(image->LocalScale().x, 1.0f, 1e-3);
}

TEST_F(GamePlayUITest, NoSpaceBannerFadesInAfterItsDelayAndHides)
{
    Platform::Node* banner = ui->noSpaceLeftPanel;
    auto* group = banner->GetComponent<Platform::CanvasGroup>();
    // The second time runs from the end of the delay and includes the fade, so the banner goes at
    // 1.0 + 1.5 = 2.5 s; the last two checks fall at 2.45 s and 2.55 s. It is active from the
    // start but fully transparent.
    ui->ActiveNoSpaceLeftPanelAsync(1.0f, 1.5f);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(group->Alpha, 0.0f);
    Run(0.95f);
    EXPECT_EQ(group->Alpha, 0.0f);
    Run(0.3f);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3);
    Run(1.2f);
    EXPECT_TRUE(banner->ActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(GamePlayUITest, PausePanelSlidesInPushesAndStaysAwayBehindResultPanels)
{
    FrameWork::GameManager* manager = StartGameManager();
    ui->OnButtonEnableOptionPanel();
    EXPECT_TRUE(ui->IsPausePanelOpen());
    EXPECT_EQ(manager->TopClosableUI(), ui->pausePanel);
    // Closing is blocked while the panel slides in and allowed once it has arrived.
    EXPECT_FALSE(ui->pauseCloseButton->Interactable);
    Run(0.52f);
    EXPECT_NEAR(ui->pauseBody->AnchoredPosition().x, 0.0f, 1e-3);
    EXPECT_TRUE(ui->pauseCloseButton->Interactable);

    ui->OnButtonClosePausePanel();
    // The panel leaves the manager's stack at once, before its closing animation, so the back key
    // no longer finds it there.
    EXPECT_EQ(manager->ClosableUIStackCount(), 0);
    Run(0.6f);
    EXPECT_TRUE(ui->pausePanel->ActiveSelf()); // the background is still fading
    // Open is a state of its own, not the node's active flag: here the node is active and the
    // panel already counts as closed.
    EXPECT_FALSE(ui->IsPausePanelOpen());
    Run(0.1f);
    EXPECT_FALSE(ui->pausePanel->ActiveSelf());

    // While the revive panel is up, an application pause must not open the pause panel over it.
    // Once that is hidden the same call opens it.
    ui->revivePanel->ReviveProcessAsync();
    ui->ActivePausePanelOnApplicationPaused();
    EXPECT_FALSE(ui->IsPausePanelOpen());
    ui->revivePanel->GetNode()->SetActive(false);
    ui->ActivePausePanelOnApplicationPaused();
    EXPECT_TRUE(ui->IsPausePanelOpen());
    // No frame has run since the call, so on this path the panel appears in place without sliding.
    EXPECT_NEAR(ui->pauseBody->AnchoredPosition().x, 0.0f, 1e-3);
    EXPECT_EQ(manager->ClosableUIStackCount(), 1);
}

TEST_F(GamePlayUITest, PauseRetryAndHomeReachTheControllerOnce)
{
    ui->OnButtonEnableOptionPanel();
    Run(0.6f);
    ui->OnButtonPauseRetry();
    // The second press must be swallowed, or the controller would start two games.
    ui->OnButtonPauseRetry();
    Run(0.7f);
    EXPECT_EQ(controller.newGames, 1);
    EXPECT_EQ(controller.newGameFailedFlags, std::vector<bool>{true});
    ui->OnButtonEnableOptionPanel();
    Run(0.6f);
    ui->OnButtonPauseHome();
    ui->OnButtonPauseHome();
    EXPECT_EQ(controller.toMain, 1);
}

TEST_F(GamePlayUITest, ClassicResultSwitchesThePauseButtonOffUntilItSettles)
{
    // The button stays off for the 2.5 s delay and about half a second more; the checks fall at
    // 2.9 s and 3.1 s.
    ui->EnableClassicModeResultPanelAsync(120, 300, 2.5f);
    EXPECT_FALSE(ui->pauseButton->Interactable);
    Run(2.9f);
    EXPECT_FALSE(ui->pauseButton->Interactable);
    Run(0.2f);
    EXPECT_TRUE(ui->pauseButton->Interactable);
}

} // namespace

namespace {

TEST_F(HudFixture, JourneyInitialiseShowsTheLevelCaptionAndBothTopButtons)
{
    DrennGames::Achievement mission;
    // The fixture has already initialised the HUD without a mission; this second call switches it
    // to the level layout.
    ui->Initialize(mission, 12);
    EXPECT_TRUE(ui->backToMainButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(ui->levelCaptionPanel->ActiveSelf());
    EXPECT_FALSE(ui->comboPanel->ActiveSelf());
    EXPECT_EQ(ui->levelCaptionText->Value, "Level 12");
    ui->OnButtonBackToMain();
    EXPECT_FALSE(ui->pauseButton->Interactable);
    parts.root->SetActive(false); // leaving the scene gives both buttons back
    EXPECT_TRUE(ui->pauseButton->Interactable);
    EXPECT_TRUE(ui->backToMainButton->Interactable);
}

} // namespace

namespace {

TEST_F(HudFixture, ClearedBannerFadesItsBackgroundInThenShowsTheMissionKind)
{
    ClearedPanel* cleared = ui->clearedPanel;
    // Read before the first EnablePanel, which sets the background's alpha to zero for the fade.
    const Platform::Color designer = cleared->backgroundImage->GetColor();
    DrennGames::Achievement score;
    score.Count = 1500;
    cleared->EnablePanel(score);
    EXPECT_TRUE(cleared->GetNode()->ActiveSelf());
    EXPECT_EQ(cleared->backgroundImage->Alpha(), 0.0f);
    EXPECT_EQ(cleared->scoreText->Value, "1500");
    EXPECT_FALSE(cleared->scorePanel->ActiveSelf());
    // The mission panel waits for the background fade: hidden at 0.28 s, shown at 0.32 s.
    Run(0.28f);
    EXPECT_FALSE(cleared->scorePanel->ActiveSelf());
    Run(0.04f);
    EXPECT_TRUE(cleared->scorePanel->ActiveSelf());
    EXPECT_FALSE(cleared->collectPanel->ActiveSelf());
    EXPECT_EQ(cleared->backgroundImage->GetColor(), designer);
    EXPECT_EQ(Heard(DrennGames::Defines::SoundKey::Stage_Clear), 1);

    DrennGames::Achievement collect;
    collect.AchievementType = DrennGames::Defines::AchievementType::Collect;
    collect.CollectDatas = std::vector<DrennGames::CollectData>(2);
    cleared->EnablePanel(collect);
    // At this point the background alpha is zero. Taking the current colour as the fade target on
    // each call would leave the background invisible.
    cleared->EnablePanel(collect); // again mid-fade: the designer colour is not lost
    Run(0.35f);
    EXPECT_EQ(cleared->backgroundImage->GetColor(), designer);
    EXPECT_TRUE(cleared->collectPanel->ActiveSelf());
    EXPECT_FALSE(cleared->scorePanel->ActiveSelf());
    int shown = 0;
    // One slot is lit per collect entry, two here; each active flag adds 0 or 1.
    for (const Platform::Image* slot : cleared->collectSlots) shown += slot->GetNode()->ActiveSelf();
    EXPECT_EQ(shown, 2);
    cleared->DisablePanel();
    EXPECT_FALSE(cleared->GetNode()->ActiveSelf());
    EXPECT_FALSE(cleared->collectPanel->ActiveSelf());
}

} // namespace
