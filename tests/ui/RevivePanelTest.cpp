/*
 * Plays the revive offer through simulated time: fade-in, a five-second clock, and then either a
 * revive earned by a rewarded advert or the result screen. The controller counts revives and
 * results, and each offer must end in one of them, once. ReadyAdverts() has to run first in tests
 * where a press should lead to an advert, because without one ready the press is ignored and the
 * clock goes on.
 */
#include "HudTestSupport.h"

#include "Services/AdvertisingManager.h"

using namespace HudTest;
using DrennGames::Defines::SoundKey;
using DrennGames::FrameWork::AdvertisingManager;

namespace {

struct RevivePanelTest : HudFixture {
    RevivePanel* panel() const { return ui->revivePanel; }
    // Initialises the adverts and runs frames until a rewarded one is ready, so the tests can tap
    // at a known time afterwards.
    AdvertisingManager* ReadyAdverts()
    {
        AdvertisingManager* ads = AdvertisingManager::Instance();
        ads->Init();
        RunUntil([ads] { return ads->IsRewardedAdReady(); });
        return ads;
    }
};

// The fade takes 0.75 s, during which the button is off and no tick sounds. The seconds shown are
// rounded up, so 2.45 s left reads "3", while the clock picture uses the exact fraction, 2.45 / 5.
TEST_F(RevivePanelTest, CountdownTicksFiveTimesAndTheResultFollowsOneSecondAfterTheClockEmpties)
{
    panel()->ReviveProcessAsync();
    EXPECT_TRUE(panel()->GetNode()->ActiveSelf());
    EXPECT_EQ(panel()->canvasGroup->Alpha, 0.0f);
    EXPECT_EQ(panel()->secondsText->Value, "5");
    EXPECT_FALSE(panel()->reviveButton->Interactable);
    Run(0.7f);
    EXPECT_EQ(Heard(SoundKey::Revive_Count), 0);
    Run(0.1f);
    EXPECT_EQ(panel()->canvasGroup->Alpha, 1.0f);
    EXPECT_TRUE(panel()->reviveButton->Interactable);
    EXPECT_EQ(Heard(SoundKey::Revive_Count), 1);
    Run(2.5f); // r = 5 - 2.55
    EXPECT_EQ(panel()->secondsText->Value, "3");
    EXPECT_NEAR(panel()->clockImage->FillAmount(), 2.45f / 5.0f, 0.01f);

    // Adds the 3.3 s already run to the time RunUntil reports, giving the total since the offer
    // opened: 0.75 s of fade plus 5 s of clock.
    const float emptied = 0.8f + 2.5f + RunUntil([this] { return panel()->secondsText->Value == "0"; });
    EXPECT_NEAR(emptied, 0.75f + 5.0f, 0.03f);
    EXPECT_EQ(Heard(SoundKey::Revive_Count), 5);
    EXPECT_EQ(panel()->clockImage->FillAmount(), 0.0f);
    EXPECT_FALSE(panel()->reviveButton->Interactable);
    // Brackets the one-second pause after the clock empties: no result after 0.97 s, one after
    // 1.02 s.
    Run(0.97f);
    EXPECT_EQ(controller.results, 0);
    Run(0.05f);
    EXPECT_EQ(controller.results, 1);
    EXPECT_FALSE(panel()->GetNode()->ActiveSelf());
    Run(2.0f);
    EXPECT_EQ(controller.results, 1);
    EXPECT_EQ(controller.revives, 0);
}

TEST_F(RevivePanelTest, WithoutAReadyAdvertThePressDoesNothing)
{
    panel()->ReviveProcessAsync();
    Run(1.0f);
    Tap(panel()->reviveButton->GetNode());
    EXPECT_TRUE(panel()->IsCountingDown());
    Run(6.0f);
    EXPECT_EQ(controller.results, 1);
    EXPECT_EQ(controller.revives, 0);
}

TEST_F(RevivePanelTest, TheAdvertsRewardRevivesOnceHowEverOftenThePlayerTaps)
{
    AdvertisingManager* ads = ReadyAdverts();
    panel()->ReviveProcessAsync();
    Run(1.0f);
    for (int i = 0; i < 3; ++i) Tap(panel()->reviveButton->GetNode());
    // A direct call skips the button's own state, so the panel itself has to refuse a second
    // advert.
    panel()->OnButtonRevive();
    EXPECT_EQ(std::count(ads->Calls.begin(), ads->Calls.end(), "ShowRewardedAd"), 1);
    EXPECT_FALSE(panel()->IsCountingDown());
    RunUntil([ads] { return !ads->IsShowingAd(); });
    Run(0.1f);
    EXPECT_EQ(controller.revives, 1);
    EXPECT_EQ(Heard(SoundKey::OnRevive), 1);
    EXPECT_FALSE(panel()->GetNode()->ActiveSelf());
    Run(7.0f); // the stopped clock never reaches the result
    EXPECT_EQ(controller.results, 0);
    EXPECT_EQ(controller.revives, 1);
}

TEST_F(RevivePanelTest, AnAdvertClosedWithoutItsRewardGoesOnToTheResult)
{
    AdvertisingManager* ads = ReadyAdverts();
    panel()->ReviveProcessAsync();
    Run(1.0f);
    panel()->OnButtonRevive();
    Run(0.2f);
    ASSERT_TRUE(ads->IsShowingAd());
    // Closed before the reward is given, so the offer must still end, this time in the result, or
    // the round would hang.
    ads->CloseShowingAd();
    Run(0.1f);
    EXPECT_EQ(controller.revives, 0);
    EXPECT_EQ(controller.results, 1);
    EXPECT_FALSE(panel()->GetNode()->ActiveSelf());
}

} // namespace

namespace {

// The first half is the control: it shows that the same tap opens the pause panel when nothing
// covers it. Without that, the later taps could miss the button and the test would still pass.
TEST_F(RevivePanelTest, TheCountdownCoversTheHudSoNothingBehindItAnswers)
{
    Tap(ui->pauseButton->GetNode()); // uncovered, the tap opens the pause panel
    ASSERT_TRUE(ui->IsPausePanelOpen());
    Run(0.6f);
    ui->OnButtonClosePausePanel();
    Run(0.8f);
    ASSERT_FALSE(ui->pausePanel->ActiveSelf());

    panel()->ReviveProcessAsync();
    Run(0.2f); // still transparent, already in the way
    Tap(ui->pauseButton->GetNode());
    Run(1.0f);
    Tap(ui->pauseButton->GetNode());
    EXPECT_FALSE(ui->IsPausePanelOpen());
    EXPECT_EQ(controller.results + controller.revives, 0);
}

} // namespace
