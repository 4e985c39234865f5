// The daily reminder: asked once, kept in the data folder, shown when due
// while the game runs (or logged without a notification service), cancelled
// by the switch; never with the third text.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Managers/NotificationManager.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"

using namespace DrennGames::FrameWork;
using DrennGames::Defines::DrennDefines;
using Platform::DateTime;

namespace {

// Runs the notification manager against a temporary data folder and a fixed clock. The two hooks
// record what is shown and answer the permission question with the answer field, so a test can
// steer the player's choice.
struct Reminder : ::testing::Test {
    TestUtil::TempFolder folder;
    std::unique_ptr<TestUtil::FixedClock> clock;
    std::unique_ptr<Platform::Engine> engine;
    std::vector<std::pair<std::string, std::string>> shown;
    int dialogues = 0;
    bool answer = true;

    void SetUp() override
    {
        // Set before the engine and the manager exist, so the schedule file lands in the temporary
        // folder from the start.
        Platform::SetDataFolderOverride(folder.path.string());
        clock =
            std::make_unique<TestUtil::FixedClock>(DateTime::FromParts(2024, 5, 1, 9, 0, 0, 0, DateTime::Kind::Utc));
        engine = std::make_unique<Platform::Engine>();
        // Returning true tells the manager that the notification was shown.
        NotificationManager::ShowNotification = [this](const std::string& title, const std::string& text) {
            shown.emplace_back(title, text);
            return true;
        };
        // The answer is given at once, inside the call, so no test has to wait for a dialogue.
        NotificationManager::PermissionDialog = [this](std::function<void(bool)> onAnswer) {
            ++dialogues;
            onAnswer(answer);
        };
    }
    void TearDown() override
    {
        // The hooks are static and capture this fixture, so they must be cleared before it is
        // destroyed.
        NotificationManager::ShowNotification = nullptr;
        NotificationManager::PermissionDialog = nullptr;
        engine.reset();
        clock.reset();
        Platform::SetDataFolderOverride("");
    }
    // Moves engine time in frames of a sixtieth of a second. The fixed clock stands still
    // meanwhile; a test moves the date by setting clock->Now.
    void Run(float seconds) { engine->RunFor(seconds, 1.0f / 60.0f); }
    nlohmann::json Schedule() const
    {
        std::ifstream in(NotificationManager::SchedulePath());
        // A missing file gives a null value, which the tests read as nothing scheduled. Parsing
        // without exceptions turns broken text into a discarded value, which is neither null nor
        // an object.
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
};

TEST_F(Reminder, FirstStartAsksNothingAndSchedulesNothing)
{
    NotificationManager* n = NotificationManager::Instance();
    n->Init();
    EXPECT_TRUE(n->IsInit);
    EXPECT_EQ(dialogues, 0);
    EXPECT_TRUE(Schedule().is_null());
}

TEST_F(Reminder, AllowedAtThePromptThenDailyWhileTheGameRuns)
{
    NotificationManager* n = NotificationManager::Instance();
    n->EnableNotificationRoutine({});
    Run(0.2f);
    EXPECT_EQ(dialogues, 1);
    const auto schedule = Schedule();
    ASSERT_TRUE(schedule.is_object());
    // The clock stands at 2024-05-01 09:00, so the reminder is due 24 hours later.
    EXPECT_EQ(schedule["fire_at"], "2024-05-02T09:00:00Z");
    Run(2);
    EXPECT_TRUE(shown.empty());
    // Brings the clock exactly to fire_at, 2024-05-02 09:00, which already counts as due. Showing
    // it books the next one for 2024-05-03 09:00.
    clock->Now = clock->Now.AddSeconds(DrennDefines::DAY_1_SEC);
    Run(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "title");
    EXPECT_EQ(Schedule()["fire_at"], "2024-05-03T09:00:00Z");

    // The next start: the stored answer stands, no question, a new reminder a day on.
    n->Init();
    Run(0.2f);
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(n->IsInit);
    // The clock has not moved since the reminder was shown, so a day from now is again 3 May and
    // the value stays the same.
    EXPECT_EQ(Schedule()["fire_at"], "2024-05-03T09:00:00Z");
}

TEST_F(Reminder, TheSwitchCancelsAndRestoresWithoutAQuestion)
{
    NotificationManager* n = NotificationManager::Instance();
    n->EnableNotificationRoutine({});
    Run(0.2f);
    ASSERT_TRUE(n->IsNotificationEnabled);
    n->ToggleNotificationStatus({});
    EXPECT_FALSE(n->IsNotificationEnabled);
    EXPECT_TRUE(Schedule().is_null());
    EXPECT_TRUE(n->Scheduled.empty());
    // Two days on is past the cancelled time of 2 May 09:00, so a reminder that had survived the
    // switch would show here.
    clock->Now = clock->Now.AddDays(2);
    Run(2);
    EXPECT_TRUE(shown.empty());
    n->ToggleNotificationStatus({});
    EXPECT_TRUE(n->IsNotificationEnabled);
    // Still the one question from the first enabling: switching back on uses the permission
    // already given.
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(Schedule().is_object());
}

TEST_F(Reminder, TextIsPush1OrPush2EvenWhenTheFileSaysOtherwise)
{
    struct Case {
        const char* inFile;
        const char* shownText;
    } cases[] = {{"push_1", "push_1"}, {"push_2", "push_2"}, {"push_3", "push_1"}, {"$(reboot)", "push_1"}};
    NotificationManager* n = NotificationManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        shown.clear();
        std::ofstream(NotificationManager::SchedulePath())
            << nlohmann::json{{"fire_at", "2024-04-30T00:00:00Z"}, {"text_tag", c.inFile}}.dump();
        // The file is due, since 30 April lies before the clock's 1 May. A text_tag of push_2 is
        // kept, while push_3 and the unknown text both fall back to push_1, so text from the file
        // never reaches the player unchecked.
        EXPECT_TRUE(n->ShowDueReminder());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].second, c.shownText);
    }
    std::set<std::string> drawn;
    // The text is drawn at random; 200 draws make it all but certain that both allowed tags turn
    // up, and a single push_3 would break the set comparison.
    for (int i = 0; i < 200; ++i) {
        n->ReserveLocalNotification();
        drawn.insert(n->Scheduled.back().TextTag);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"push_1", "push_2"}));
}

TEST_F(Reminder, WithoutANotificationServiceADueReminderIsOnlyLogged)
{
    NotificationManager::ShowNotification = nullptr;
    TestUtil::LogCapture log;
    std::ofstream(NotificationManager::SchedulePath()) << R"({"fire_at":"2024-04-30T00:00:00Z","text_tag":"push_2"})";
    // Returns true although nothing can be shown: the due reminder counts as handled once it is
    // logged.
    EXPECT_TRUE(NotificationManager::Instance()->ShowDueReminder());
    bool told = false;
    for (const auto& line : log.lines) told |= line.find("no notification service") != std::string::npos;
    EXPECT_TRUE(told);
}

} // namespace
