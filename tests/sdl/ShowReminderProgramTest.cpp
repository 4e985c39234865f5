// `plorrix --show-reminder`, the user timer's job, run as the real program
// without a display or a session bus: a due reminder is shown (here: only
// logged) and moved a day on; with reminders off, or while the game holds the
// save, nothing changes. It never needs a window.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Services/SystemdUserTimer.h"

#ifdef PLORRIX_GAME_PROGRAM

namespace {

using DrennGames::Defines::DrennDefines;
using DrennGames::FrameWork::SystemdUserTimer;

constexpr const char* Due = "2000-01-01T00:00:00Z";

TEST(ShowReminderProgram, ShowsOnlyADueReminderOfAPlayerWhoAllowedIt)
{
    struct Case {
        const char* what;
        int choice;
        bool gameRunning;
        bool moved;
    } cases[] = {{"allowed", 1, false, true}, {"turned off", 0, false, false}, {"game running", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUtil::TempFolder data;
        auto store = std::make_unique<Platform::SqlitePreferenceStore>(data.path);
        store->SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, c.choice);
        store->SetInt(DrennDefines::PPKEY_LANGUAGE_CODE, 1);
        if (!c.gameRunning) store.reset();
        const auto schedule = data.path / "reminder.json";
        std::ofstream(schedule) << nlohmann::json{{"fire_at", Due}, {"text_tag", "push_2"}}.dump();

        const int status = SystemdUserTimer::RunProgram(
            {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "DBUS_SESSION_BUS_ADDRESS", "SDL_VIDEODRIVER=none",
             PLORRIX_GAME_PROGRAM, "--show-reminder", "--data-dir", data.path.string()});
        EXPECT_EQ(status, 0);
        std::ifstream in(schedule);
        const auto after = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(after.is_object());
        EXPECT_EQ(after["fire_at"] != Due, c.moved) << after.dump();
        EXPECT_EQ(after["text_tag"], "push_2");
    }
}

} // namespace

#endif
