/*
 * Checks the settings, language and rating panels together with the stored data and outside
 * services behind them. Presses go through the panels, and the results are read from preferences,
 * the user data manager, the files of the reminder timer, the advert manager's call list and the
 * recorded URLs. No real browser or systemctl is needed, since URLs are recorded and the timer
 * gets a replacement runner. Several of these records and switches outlast a single case, so the
 * loops clear or set them before they press anything.
 */
#include <memory>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../persistence/PersistenceTestUtil.h"
#include "HudTestSupport.h"
#include "Localization/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/DataFolder.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Services/AdvertisingManager.h"
#include "Services/SystemdUserTimer.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/LinkSettings.h"
#include "UI/SettingsPanel.h"

namespace {

using namespace HudTest;
using DrennGames::FrameWork::AdvertisingManager;
using DrennGames::FrameWork::LocalizationManager;
using DrennGames::FrameWork::UserDataManager;

class SettingsPanelTest : public HudFixture {
protected:
    SettingsPanel* settings() { return ui->settingsPanel; }
    // Returns the live list, so its contents change with each opened URL and with each clear().
    const std::vector<std::string>& Opened() { return engine.App().RecordedUrls()->Opened; }
    // Runs 0.6 s so that the panel has finished opening before a test presses or reads anything.
    void OpenPause()
    {
        ui->OnButtonEnableOptionPanel();
        Run(0.6f);
    }
};

// The panel looks at the stored number at the moment of the press. An unset key and the
// out-of-range 7 both lead to the English pages.
TEST_F(SettingsPanelTest, PolicyPagesFollowTheStoredLanguageEnglishWhenUnset)
{
    const LinkSettings& links = LinkSettings::Current();
    struct Case {
        int stored; // -1: unset
        std::string terms, privacy;
    };
    for (const Case& c :
         {Case{-1, links.TermsUrlEN, links.PrivacyPolicyUrlEN}, Case{0, links.TermsUrlKR, links.PrivacyPolicyUrlKR},
          Case{1, links.TermsUrlJP, links.PrivacyPolicyUrlJP}, Case{2, links.TermsUrlEN, links.PrivacyPolicyUrlEN},
          Case{7, links.TermsUrlEN, links.PrivacyPolicyUrlEN}}) {
        // -1 stands for "unset" in the table only. The key is really deleted, because storing -1
        // would test an out-of-range code instead.
        if (c.stored < 0)
            engine.Preferences().DeleteKey("LanguageCode");
        else
            engine.Preferences().SetInt("LanguageCode", c.stored);
        // Emptied for each case so that entries 0 and 1 below are this case's terms and privacy
        // pages, in the order they were opened.
        engine.App().RecordedUrls()->Opened.clear();
        settings()->OpenTermsOfServicesURL();
        settings()->OpenPrivacyPolicyURL();
        ASSERT_EQ(Opened().size(), 2u) << c.stored;
        EXPECT_EQ(Opened()[0], c.terms);
        EXPECT_EQ(Opened()[1], c.privacy);
        EXPECT_TRUE(c.terms.starts_with("https://"));
    }
}

TEST_F(SettingsPanelTest, LanguagePanelMarksTheStoredLanguageAndNoneWhenUnset)
{
    LanguageSelectPanel* language = settings()->languageSelectPanel;
    ASSERT_NE(language, nullptr);
    // Folds the three marks into one string, such as "-J-" for Japanese, so a second mark left on
    // by mistake shows up in the same comparison.
    auto marks = [language] {
        return std::string() + (language->imageSelectedKO->ActiveSelf() ? "K" : "-") +
               (language->imageSelectedJA->ActiveSelf() ? "J" : "-") +
               (language->imageSelectedEN->ActiveSelf() ? "E" : "-");
    };
    engine.Preferences().DeleteKey("LanguageCode");
    LocalizationManager::Create(engine);
    // Creating the manager stores a language when none is set, so the key has to be deleted a
    // second time to get back to "no choice made".
    engine.Preferences().DeleteKey("LanguageCode"); // as before any choice
    language->EnablePanel();
    EXPECT_EQ(marks(), "---");
    language->ChangeLanguage(1);
    EXPECT_EQ(marks(), "-J-");
    EXPECT_EQ(engine.Preferences().GetInt("LanguageCode", -1), 1);
    // Closing and opening again makes the panel work out its marks from the stored language
    // instead of keeping those set by the press.
    language->DisablePanel();
    language->EnablePanel();
    EXPECT_EQ(marks(), "-J-");
    language->ChangeLanguage(0);
    EXPECT_EQ(marks(), "K--");
}

// Each case names a press, its picture and its stored flag through member pointers, so the three
// switches go through identical checks.
TEST_F(SettingsPanelTest, SwitchesAreStoredAtOnceAndShownWhenReopened)
{
    UserDataManager* user = UserDataManager::Instance();
    Run(0.05f);
    OpenPause();
    struct Case {
        void (SettingsPanel::*press)();
        Platform::Image* SettingsPanel::*picture;
        bool (UserDataManager::*stored)() const;
    };
    for (const Case& c :
         {Case{&SettingsPanel::SoundButtonEvent, &SettingsPanel::imageSoundButton, &UserDataManager::IsEnableSound},
          Case{&SettingsPanel::BGMButtonEvent, &SettingsPanel::imageBGMButton, &UserDataManager::IsEnableMusic},
          Case{&SettingsPanel::HapticButtonEvent, &SettingsPanel::imageHapticButton,
               &UserDataManager::IsEnableHaptics}}) {
        // The test compares with the state before the press, so it does not depend on whether a
        // switch starts on or off.
        const bool before = (user->*c.stored)();
        (settings()->*c.press)();
        EXPECT_NE((user->*c.stored)(), before);
        const std::string saved = engine.Preferences().GetString("SettingsData");
        EXPECT_FALSE(saved.empty()) << "written at once";
        // The picture is checked after a full close and reopen, which shows that it is drawn from
        // the stored state. A switch that was on must now be gray, one that was off blue.
        ui->OnButtonClosePausePanel();
        Run(0.8f);
        OpenPause();
        EXPECT_EQ(SpriteKey(settings()->*c.picture), before ? "btn_round_gray" : "btn_round_blue");
    }
    // A restart reads what was written.
    const bool sound = user->IsEnableSound();
    // Reads the data back from the preferences, replacing what is in memory, so a value that was
    // changed but not written would come out different.
    user->ReadAllUserData();
    EXPECT_EQ(user->IsEnableSound(), sound);
}

// The notification switch is the reminder's: off cancels the schedule and
// takes the user timer away, on brings both back without a question.
TEST_F(SettingsPanelTest, NotificationSwitchCancelsAndRestoresTheReminderAndItsTimer)
{
    using DrennGames::FrameWork::NotificationManager;
    using DrennGames::FrameWork::SystemdUserTimer;
    namespace fs = std::filesystem;
    // Separate folders: data holds the game's own files, config stands in for the user's
    // configuration, where the timer unit is written.
    TestUtil::TempFolder data, config;
    // Everything pointed elsewhere is put back however the test ends.
    struct Restore {
        // Empty when the variable was not set at all, which must be restored by unsetting it, not
        // by setting it to an empty value.
        std::optional<std::string> config;
        // Runs even when an ASSERT leaves the test early. The functions installed below capture
        // local counters by reference, so they must not stay in these static members once the test
        // is over.
        ~Restore()
        {
            SystemdUserTimer::Current = {};
            NotificationManager::PermissionDialog = nullptr;
            Platform::SetDataFolderOverride("");
            if (config)
                ::setenv("XDG_CONFIG_HOME", config->c_str(), 1);
            else
                ::unsetenv("XDG_CONFIG_HOME");
        }
    } restore;
    // Copied into a string before the variable is changed, because the pointer from getenv may not
    // survive setenv.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) restore.config = old;
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    Platform::SetDataFolderOverride(data.path.string());
    int systemctlCalls = 0, questions = 0;
    // Reports systemd as available and answers each command with exit code 0. The comma expression
    // counts the call and then returns 0.
    SystemdUserTimer::Current = {[] { return true; },
                                 [&](const std::vector<std::string>&) { return ++systemctlCalls, 0; },
                                 "/usr/games/plorrix", data.path};
    // Says yes at once and counts how often the player was asked.
    NotificationManager::PermissionDialog = [&](std::function<void(bool)> answer) { ++questions, answer(true); };
    // The unit's name is derived from the data folder, so the test computes it the same way
    // instead of writing out a fixed name.
    const fs::path timer = config.path / "systemd" / "user" / (SystemdUserTimer::UnitBaseName(data.path) + ".timer");

    NotificationManager* reminders = NotificationManager::Instance();
    // Starts from the allowed state, which uses up the one question this test expects.
    reminders->EnableNotificationRoutine({}); // allowed at the result's prompt
    Run(0.1f);
    ASSERT_TRUE(fs::exists(NotificationManager::SchedulePath()));
    ASSERT_TRUE(fs::exists(timer));
    OpenPause();
    EXPECT_EQ(SpriteKey(settings()->imagePushAlarm), "btn_round_blue");

    settings()->btnPushAlarm->Click();
    EXPECT_FALSE(reminders->IsNotificationEnabled);
    EXPECT_FALSE(fs::exists(NotificationManager::SchedulePath()));
    EXPECT_FALSE(fs::exists(timer));
    EXPECT_EQ(SpriteKey(settings()->imagePushAlarm), "btn_round_gray");

    settings()->btnPushAlarm->Click();
    EXPECT_TRUE(reminders->IsNotificationEnabled);
    EXPECT_TRUE(fs::exists(NotificationManager::SchedulePath()));
    EXPECT_TRUE(fs::exists(timer));
    EXPECT_EQ(SpriteKey(settings()->imagePushAlarm), "btn_round_blue");
    // Still 1 after switching off and on again: permission given earlier is enough, so the switch
    // must not ask a second time.
    EXPECT_EQ(questions, 1);
    EXPECT_GT(systemctlCalls, 0);
}

// The two kinds of button exclude each other: outside the consent rules both policy buttons show,
// under them only the consent button does.
TEST_F(SettingsPanelTest, ConsentRulesSwapThePolicyButtonsForTheConsentButton)
{
    struct Case {
        bool gdpr;
        bool policies, consent;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        AdvertisingManager* ads = AdvertisingManager::Instance();
        // Must be set before the interface is shown for the first time. Each case therefore builds
        // its own interface, on canvases named "Game0" and "Game1".
        ads->isGdpr = c.gdpr;
        Platform::Node* canvas = engine.CreateCanvas("Game" + std::to_string(c.gdpr));
        GamePlayUIBuilder::Parts built = GamePlayUIBuilder::Build(engine, canvas);
        SettingsPanel* panel = built.ui->settingsPanel;
        built.ui->pausePanel->SetActive(true); // the rules are read when the panel is first shown
        EXPECT_EQ(panel->btnTermsOfService->GetNode()->ActiveSelf(), c.policies);
        EXPECT_EQ(panel->btnPrivacyPolicy->GetNode()->ActiveSelf(), c.policies);
        EXPECT_EQ(panel->btnWithdrawContent->GetNode()->ActiveSelf(), c.consent);
        // Building or showing the interface may already have called the advert manager. Clearing
        // here leaves just the call made by the press.
        ads->Calls.clear();
        panel->OpenWithdrawContent();
        ASSERT_EQ(ads->Calls.size(), 1u);
        EXPECT_EQ(ads->Calls[0], "LoadAndShowCmpFlow");
    }
}

// Subject and body are percent-encoded, so brackets, spaces, colons and line breaks cannot break
// up the mailto address: "[" becomes %5B and a line break %0A.
TEST_F(SettingsPanelTest, ContactMailIsEscapedAndOnlySafeAddressesOpen)
{
    const std::string mail = SettingsPanel::ContactMailUrl("help@plorrix.example.com", "Pixel 8", "Android 14");
    EXPECT_EQ(mail,
              "mailto:help@plorrix.example.com?subject=%5BPlorrix%5D&body=Please%20fill%20in%20the%20content%20"
              "here.%0A________%0ADevice%20Model%20%3A%20Pixel%208%0ADevice%20OS%20%3A%20Android%2014%0A________");
    // A space turns into %20 and not "+", and a real plus sign is encoded as %2B, so the two
    // cannot be confused.
    EXPECT_EQ(SettingsPanel::EscapeURL("a+b c"), "a%2Bb%20c");
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c : {Case{"https://plorrix.example.com/terms", true}, Case{"http://x.example/p", true},
                          Case{"mailto:a@b.example", true}, Case{"", false}, Case{"https://", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"market://details?id=x", false}, Case{"https://a.example/x y", false},
                          Case{"https://a.example/\n$(rm -rf ~)", false}, Case{"; xdg-open evil", false}}) {
        engine.App().RecordedUrls()->Opened.clear();
        EXPECT_EQ(LinkSettings::Open(engine.App(), c.url), c.opened) << c.url;
        EXPECT_EQ(Opened().size(), c.opened ? 1u : 0u) << c.url;
    }
}

// Five stars open the review page and close the panel. Four or fewer open no page and go on to the
// comment page inside the panel. Either way the user is marked as rated as soon as the rate button
// is pressed, before any comment is sent.
TEST_F(SettingsPanelTest, FiveStarsOpenTheReviewPageFewerTheCommentPageBothMarkRated)
{
    struct Case {
        int stars;
        bool review, comment;
    };
    for (const Case& c : {Case{5, true, false}, Case{4, false, true}, Case{1, false, true}}) {
        UserDataManager* user = UserDataManager::Instance();
        // Put back for each case, or the flag left by the first one would make the later checks
        // pass on their own.
        user->UserData.IsRatedUser = false;
        engine.App().RecordedUrls()->Opened.clear();
        RatePanel* rate = parts.ratePanel;
        rate->EnablePanel();
        rate->OnButtonSetRateCount(c.stars);
        rate->OnButtonRate();
        EXPECT_TRUE(user->UserData.IsRatedUser) << c.stars;
        EXPECT_EQ(Opened().size(), c.review ? 1u : 0u) << c.stars;
        if (c.review) {
            EXPECT_EQ(Opened()[0], LinkSettings::Current().ReviewURL);
        }
        EXPECT_EQ(rate->rateInputPanelRectTr->ActiveSelf(), c.comment);
        EXPECT_EQ(rate->GetNode()->ActiveSelf(), c.comment) << "five stars close the panel";
        if (c.comment) {
            // The comment path goes on through submit to the thanks page, and the panel closes
            // only after its okay button. That also leaves it closed for the next case.
            rate->btnCommentSubmit->OnClick.Invoke();
            EXPECT_TRUE(rate->thanksPanelRectTr->ActiveSelf());
            rate->btnCommentThanksOkay->OnClick.Invoke();
            EXPECT_FALSE(rate->GetNode()->ActiveSelf());
        }
    }
}

} // namespace
