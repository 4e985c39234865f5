/*
 * Drives the classic-mode result panel through simulated time and checks what it shows, sounds and
 * reports at each stage. Open() starts the routine, which waits for its delay, fades in, counts
 * the best score up if there is a record, and then brings up its buttons. The test controller
 * records what the panel asks of it, such as new games, returns to the main menu and event
 * queries, while the completion callback is counted in the fixture. The timings build on each
 * other, so changing one Run() moves the checks after it.
 */
#include "HudTestSupport.h"

#include "Core/DrennDefines.h"
#include "Managers/NotificationManager.h"
#include "Platform/Application.h"
#include "Platform/Preferences/PreferenceStore.h"

using namespace HudTest;
using DrennGames::Defines::EventType;
using DrennGames::Defines::SoundKey;
using DrennGames::FrameWork::GameManager;

namespace {

struct ResultPanelTest : HudFixture {
    ResultPanel* result() const { return ui->resultPanel; }
    // Calls of the completion callback. Each test starts at 0, but a test that opens the panel
    // several times has to reset it or account for the earlier calls.
    int completions = 0;
    void Open(int score, int best, float delay = 2.5f)
    {
        result()->EnableClassicResultRoutine(score, best, delay, [this] { ++completions; });
    }
    // True only when both buttons are active, so a panel showing just one of them counts as not
    // ready.
    bool ButtonsUp() const
    {
        return result()->btnReturnToMain->GetNode()->ActiveSelf() && result()->btnClassicRetry->GetNode()->ActiveSelf();
    }
    // Every distinct value the best text showed until the count-up settles.
    // firstStep: the clock when the first step showed.
    std::vector<int> WatchBest(double& firstStep)
    {
        std::vector<int> seen;
        // Samples the text once per frame and keeps a value only when it changes. The routine must
        // be running on entry, as the first sample is taken in here and the code after the loop
        // relies on it.
        while (result()->IsRunning()) {
            const int v = std::stoi(result()->classicBestScoreText->Value);
            if (seen.empty() || seen.back() != v) seen.push_back(v);
            // The first entry is the old best, so the second marks the first step of the count.
            // The caller has to pass firstStep as 0, which stands for "not seen yet".
            if (seen.size() == 2 && firstStep == 0) firstStep = engine.Time().time;
            engine.Step(Dt);
        }
        // The last engine step can both write the final number and end the routine, in which case
        // the loop never samples it.
        const int last = std::stoi(result()->classicBestScoreText->Value);
        if (seen.back() != last) seen.push_back(last);
        return seen;
    }
};

TEST_F(ResultPanelTest, NoRecordFadesInAfterTheDelaySettlesAndShowsItsButtons)
{
    GameManager* manager = StartGameManager();
    // Set so that a prompt would be due. The test can then show that the missing record is what
    // keeps it closed.
    controller.eventType = EventType::AppRating;
    Open(250, 250); // equal is not a record
    // The panel joins the closable stack at once, while the back key stays off until the buttons
    // are there.
    EXPECT_EQ(manager->TopClosableUI(), result()->GetNode());
    EXPECT_FALSE(manager->IsAndroidBackButtonEnabled());
    EXPECT_EQ(result()->canvasGroup->Alpha, 0.0f);
    EXPECT_FALSE(ButtonsUp());
    Run(2.49f);
    EXPECT_EQ(controller.eventQueries, 0);
    Run(0.02f);
    EXPECT_EQ(controller.eventQueries, 1);
    EXPECT_TRUE(result()->gameOverTitle->ActiveSelf());
    EXPECT_FALSE(result()->gameClearTitle->ActiveSelf());
    EXPECT_TRUE(result()->classicCurrentScoreElement->ActiveSelf());
    EXPECT_FALSE(result()->bestScoreBadge->ActiveSelf());
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(result()->classicCurrentScoreText->Value, "250");
    EXPECT_EQ(result()->classicBestScoreText->Value, "250");
    EXPECT_FALSE(ButtonsUp());
    Run(0.32f);
    EXPECT_TRUE(ButtonsUp());
    EXPECT_EQ(Heard(SoundKey::Result_Buttons_Appear), 1);
    EXPECT_TRUE(manager->IsAndroidBackButtonEnabled());
    // The controller's prompt is never opened without a record.
    EXPECT_FALSE(result()->ratePanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(manager->IsRatePanelEnabled);
    EXPECT_EQ(Heard(SoundKey::NewRecord_Result), 0);
    Run(2.0f);
    EXPECT_EQ(completions, 1);
}

// The increment grows with the gap so that the count stays short. From 900 to 1000 the gap of 100
// takes 50 steps of 2, at 0.025 s each 1.25 s. From 900 to 907 it takes 7 steps of 1, or 0.175 s.
TEST_F(ResultPanelTest, NewRecordCountsTheBestUpInAtMostFiftySteps)
{
    struct Case {
        int score, best, steps, increment;
        float seconds;
    };
    Dt = 1.0f / 200; // whole frames in each 0.025 s step
    for (const Case& c : {Case{1000, 900, 50, 2, 1.25f}, Case{907, 900, 7, 1, 0.175f}}) {
        completions = 0;
        Open(c.score, c.best, 0.0f);
        Run(0.52f); // faded in
        EXPECT_TRUE(result()->gameClearTitle->ActiveSelf());
        EXPECT_TRUE(result()->bestScoreBadge->ActiveSelf());
        EXPECT_FALSE(result()->classicCurrentScoreElement->ActiveSelf());
        // Only checks that the sound was heard, because the count of heard sounds carries over
        // from the first case to the second.
        EXPECT_EQ(Heard(SoundKey::NewRecord_Result) > 0, true);
        Run(0.4f); // still the lead-in
        double firstStep = 0;
        const std::vector<int> seen = WatchBest(firstStep);
        const float took = static_cast<float>(engine.Time().time - firstStep);
        // One more than the number of steps, since the list also holds the starting value.
        ASSERT_EQ(static_cast<int>(seen.size()), c.steps + 1) << c.score;
        EXPECT_EQ(seen.front(), c.best);
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], c.increment);
        EXPECT_EQ(seen.back(), c.score);
        // The tolerance is slightly more than one 0.025 s step, so it does not matter on which
        // side of the last step the routine ends.
        EXPECT_NEAR(took, c.seconds, 0.03f);
        EXPECT_EQ(completions, 1);
        Run(0.4f);
        EXPECT_TRUE(ButtonsUp());
        // Closes the panel so that the next case opens it from a hidden state.
        result()->GetNode()->SetActive(false);
    }
    EXPECT_GE(Heard(SoundKey::Result_Best_Score), 2);
    EXPECT_GE(Heard(SoundKey::Result_Fireworks), 2);
}

// Skipping is possible only during the count-up. A tap at 0.3 s changes nothing, while one at
// about 1.2 s ends the routine, writes the final score and completes it once.
TEST_F(ResultPanelTest, SkipEndsTheCountUpAtOnceAndOnlyWhileItRuns)
{
    Open(1000, 900, 0.0f);
    Platform::Node* skip = result()->btnSkip->GetNode();
    Run(0.3f);
    Tap(skip); // still fading in: nothing to skip
    EXPECT_TRUE(result()->IsRunning());
    Run(0.9f); // counting
    ASSERT_TRUE(result()->IsSkipArmed());
    EXPECT_LT(std::stoi(result()->classicBestScoreText->Value), 1000);
    Tap(skip);
    EXPECT_FALSE(result()->IsRunning());
    EXPECT_EQ(result()->classicBestScoreText->Value, "1000");
    EXPECT_EQ(result()->classicCurrentScoreText->Value, "1000");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(result()->blockPanelRectTr->ActiveSelf());
    // The count is over, so further taps must not complete the routine again or bring the buttons
    // up, with their sound, a second time.
    Tap(skip);
    Tap(skip);
    Run(0.4f);
    EXPECT_TRUE(ButtonsUp());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Heard(SoundKey::Result_Buttons_Appear), 1);
}

TEST_F(ResultPanelTest, TapsDuringTheCountUpNeverReachAButtonAndEachButtonActsOnce)
{
    Open(1000, 900, 0.0f);
    Run(1.2f);
    // The retry button's place is under the blocker (and the button is not up yet).
    Tap(result()->btnClassicRetry->GetNode());
    Tap(result()->btnReturnToMain->GetNode());
    EXPECT_EQ(controller.newGames + controller.toMain, 0);
    Run(2.0f);
    ASSERT_TRUE(ButtonsUp());
    Tap(result()->btnClassicRetry->GetNode());
    Tap(result()->btnClassicRetry->GetNode());
    // Called directly, past the button itself, so it is the panel's own pressed state that must
    // refuse it. The first choice, retry, stands.
    result()->OnButtonReturnToMain();
    Run(0.6f);
    EXPECT_EQ(controller.newGames, 1);
    EXPECT_EQ(controller.newGameFailedFlags, std::vector<bool>{false});
    EXPECT_EQ(controller.toMain, 0);
    EXPECT_FALSE(result()->GetNode()->ActiveSelf());
    EXPECT_FALSE(result()->IsPressedButton()); // cleared for the next round
}

// Before the buttons are up, a back press must neither leave the panel nor be saved for later.
// Once they are up, two quick presses still count as one return.
TEST_F(ResultPanelTest, BackKeyWaitsForTheButtonsThenReturnsToMainOnce)
{
    GameManager* manager = StartGameManager();
    Open(100, 500, 0.0f);
    Run(0.3f);
    manager->UnLockUIClose(); // even unlocked early, the key waits for the buttons
    engine.App().PressBackKey();
    Run(0.1f);
    EXPECT_EQ(controller.toMain, 0);
    EXPECT_EQ(manager->TopClosableUI(), result()->GetNode());
    Run(0.6f);
    ASSERT_TRUE(ButtonsUp());
    engine.App().PressBackKey();
    Run(0.05f);
    engine.App().PressBackKey();
    Run(0.05f);
    EXPECT_EQ(controller.toMain, 1);
    Run(0.5f);
    EXPECT_FALSE(result()->GetNode()->ActiveSelf());
    // The button must be usable again after closing, because the same panel object serves the next
    // round.
    EXPECT_TRUE(result()->btnReturnToMain->Interactable);
}

// With a record the order is celebration, buttons, unlock message and then the prompt. The rating
// panel therefore lies above the result on the closable stack, and the back key would reach it
// first.
TEST_F(ResultPanelTest, RecordOpensTheChosenPromptAndTheUnlockMessageWhenEarned)
{
    GameManager* manager = StartGameManager();
    controller.eventType = EventType::AppRating;
    controller.unlocks = true;
    Open(900, 100, 0.0f);
    Run(0.52f);
    EXPECT_FALSE(result()->ratePanel->GetNode()->ActiveSelf()) << "not over the record's celebration";
    RunUntil([this] { return ButtonsUp(); });
    Run(0.6f);
    EXPECT_TRUE(result()->journeyUnlockedMessage->ActiveSelf());
    EXPECT_GT(result()->journeyUnlockedMessage->LocalScale().x, 1.0f);
    RunUntil([this] { return result()->ratePanel->GetNode()->ActiveSelf(); });
    EXPECT_TRUE(result()->ratePanel->GetNode()->ActiveSelf());
    EXPECT_TRUE(manager->IsRatePanelEnabled);
    EXPECT_EQ(manager->TopClosableUI(), result()->ratePanel->GetNode());
    // Hiding the result also has to hide the unlock message, or it would still be there at the
    // next opening.
    result()->GetNode()->SetActive(false);
    EXPECT_FALSE(result()->journeyUnlockedMessage->ActiveSelf());

    // The notification prompt asks only a player never asked before.
    auto* notifications = DrennGames::FrameWork::NotificationManager::Instance();
    controller.eventType = EventType::NotificationEnable;
    Open(1000, 900, 0.0f);
    // Waits past the latest moment at which a prompt may open, so the second round below can show
    // that none came, not merely that it was late.
    Run(DrennGames::UI::ResultPanel::PromptLatestSeconds + 0.6f);
    EXPECT_EQ(notifications->PermissionRequestCount, 1);
    result()->GetNode()->SetActive(false);
    // The first request leaves this key behind. With it stored, the second record keeps the
    // request count at 1.
    ASSERT_TRUE(engine.Preferences().HasKey(DrennGames::Defines::DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED));
    Open(1100, 1000, 0.0f);
    Run(DrennGames::UI::ResultPanel::PromptLatestSeconds + 0.6f);
    EXPECT_EQ(notifications->PermissionRequestCount, 1);
}

TEST_F(ResultPanelTest, RatingPanelPagesAndStore)
{
    GameManager* manager = StartGameManager();
    RatePanel* rate = parts.ratePanel;
    rate->EnablePanel();
    EXPECT_EQ(manager->TopClosableUI(), rate->GetNode());
    EXPECT_FALSE(rate->btnRate->GetNode()->ActiveSelf());
    // Stars are counted from 1 but stored from index 0: with three stars, index 2 is the last one
    // lit and index 3 the first one dark.
    rate->OnButtonSetRateCount(3);
    EXPECT_EQ(SpriteKey(rate->starImages[2]), "star_on");
    EXPECT_EQ(SpriteKey(rate->starImages[3]), "star_off");
    rate->OnButtonRate();
    EXPECT_TRUE(rate->rateInputPanelRectTr->ActiveSelf());
    rate->Submit();
    EXPECT_TRUE(rate->thanksPanelRectTr->ActiveSelf());
    rate->DisablePanel();
    // Closing twice must not disturb the closable stack, which has to end at exactly 0.
    rate->DisablePanel();
    EXPECT_EQ(manager->ClosableUIStackCount(), 0);
}

} // namespace
