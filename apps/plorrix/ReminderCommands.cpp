/*
 * Does the reminder's command-line jobs without opening a window. ShowReminder opens the saved
 * preferences, leaves early if they cannot be opened or reminders are off, and only then loads
 * resources and language and asks NotificationManager for a due reminder. RemoveReminderTimers
 * works on the systemd user timers and first settles which data folder and service settings apply.
 * Both print their outcome and return 0.
 */
#include "ReminderCommands.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "common/DataLocation.h"

#include "Core/DrennDefines.h"
#include "Localization/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Sdl/SdlResourceStore.h"
#include "Services/DesktopNotifications.h"
#include "Services/ServiceSettings.h"
#include "Services/SystemdUserTimer.h"
#include "UI/UIStrings.h"

namespace PlorrixGame {

namespace fs = std::filesystem;
using DrennGames::Defines::DrennDefines;

int ShowReminder(const std::string& assetsDir)
{
    using DrennGames::FrameWork::NotificationManager;
    Platform::Engine engine;
    try {
        engine.SetPreferences(Platform::SqlitePreferenceStore::OpenInDataFolder());
    } catch (const Platform::PreferenceStoreError& e) {
        // Most likely the game is running, and it shows a due reminder itself.
        std::printf("plorrix: the reminder is left to the running game (%s)\n", e.what());
        // Leaving the reminder to the game is no failure; a non-zero exit would make systemd mark
        // the timer's job as failed.
        return 0;
    }
    // The default of 0 makes a save without this setting count as reminders off.
    if (engine.Preferences().GetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0) != 1) {
        std::printf("plorrix: reminders are off\n");
        return 0;
    }
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(assetsDir));
    DrennGames::FrameWork::LocalizationManager::Create(engine);
    // The manager gets its texts and its way of showing them through these static hooks, so they
    // are set before ShowDueReminder is called.
    NotificationManager::TextOf = [](const std::string& tag) { return DrennGames::UI::UIStrings::Get(tag); };
    NotificationManager::ShowNotification = DrennGames::FrameWork::DesktopNotifications::Show;
    const bool due = NotificationManager::Instance()->ShowDueReminder();
    std::printf("plorrix: %s\n", due ? "the reminder was due" : "no reminder is due");
    return 0;
}

fs::path TimerProgram()
{
    return DrennGames::FrameWork::SystemdUserTimer::InstalledProgram("plorrix", PlorrixData::RunningProgram());
}

int RemoveReminderTimers(const std::string& dataDir)
{
    using DrennGames::FrameWork::SystemdUserTimer;
    // Has to come first: the settings are loaded from the data folder, and its path goes into the
    // timer environment below. An empty argument keeps the usual folder.
    if (!dataDir.empty()) Platform::SetDataFolderOverride(dataDir);
    DrennGames::FrameWork::ServiceSettings::LoadFromDataFolder();
    std::error_code ec;
    // A relative data folder means something only in the current working directory, so the timer
    // environment gets an absolute path.
    SystemdUserTimer::Current =
        SystemdUserTimer::SystemEnvironment(TimerProgram(), fs::absolute(Platform::DataFolder(), ec));
    const int removed = SystemdUserTimer::RemoveAll();
    std::printf("plorrix: %d reminder timer%s removed from %s\n", removed, removed == 1 ? "" : "s",
                SystemdUserTimer::UnitFolder().string().c_str());
    return 0;
}

} // namespace PlorrixGame
