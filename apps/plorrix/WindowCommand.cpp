#include "WindowCommand.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "ReminderCommands.h"
#include "ReplayWatch.h"
#include "SceneDriving.h"

#include "Core/DrennDefines.h"
#include "Core/Enums.h"
#include "Managers/NotificationManager.h"
#include "Managers/SceneManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/Log.h"
#include "Platform/StartupFailure.h"
#include "Scenes/GameSceneBase.h"
#include "Sdl/GameWindow.h"
#include "Sdl/SdlClipboard.h"
#include "Sdl/SdlMessageBox.h"
#include "Sdl/SdlUrlOpener.h"
#include "Services/AdvertisingManager.h"
#include "Services/DesktopNotifications.h"
#include "Services/SystemdUserTimer.h"
#include "UI/UIStrings.h"
#include "UI/YesNoDialog.h"

namespace PlorrixGame {

namespace fs = std::filesystem;
using DrennGames::Defines::DrennDefines;
using DrennGames::Defines::SceneType;
using DrennGames::FrameWork::SceneManager;

int RunWindow(const RunOptions& options, const std::optional<DrennGames::Replay>& watched)
{
    const std::string& scene = options.scene;
    Platform::Engine engine;
    SetUpEngine(engine, options);
    // The save data first: a second running game, a full disk or a folder it
    // cannot write must stop here, before it opens a window, with a message
    // that says why (in a box too: started from a menu, there is no terminal).
    // A watched round plays in a save of its own: the player's is not
    // opened, so a game may run beside it.
    if (watched) {
        engine.SetPreferences(PlorrixReplay::Store(*watched));
    } else {
        Platform::Sdl::SdlMessageBox box;
        auto store = Platform::StartupFailure::OpenSaveData(&box);
        if (!store) return 1;
        engine.SetPreferences(std::move(store));
        // The player's rounds are recorded; the result panel watches and shares them.
        DrennGames::FrameWork::GameSceneBase::ReplayFolder = PlorrixReplay::Folder();
        PlorrixReplay::InstallWatchButton(options.assetsDir, options.lang);
    }

    // The reminder's question, texts and the desktop's notification service;
    // only the real game talks to D-Bus.
    {
        using DrennGames::FrameWork::NotificationManager;
        NotificationManager::TextOf = [](const std::string& tag) { return DrennGames::UI::UIStrings::Get(tag); };
        NotificationManager::ShowNotification = DrennGames::FrameWork::DesktopNotifications::Show;
        NotificationManager::PermissionDialog = [&engine](std::function<void(bool)> onAnswer) {
            DrennGames::UI::YesNoDialog::Open(engine, DrennGames::UI::YesNoDialog::ReminderPermission,
                                              std::move(onAnswer));
        };
        DrennGames::FrameWork::AdvertisingManager::ConsentForm = [&engine](std::function<void(bool)> onAnswer) {
            DrennGames::UI::YesNoDialog::Open(engine, DrennGames::UI::YesNoDialog::Consent, std::move(onAnswer));
        };
        // Where the player has systemd, a user timer runs this program for a due reminder.
        std::error_code ec;
        DrennGames::FrameWork::SystemdUserTimer::Current = DrennGames::FrameWork::SystemdUserTimer::SystemEnvironment(
            TimerProgram(), fs::absolute(Platform::DataFolder(), ec));
    }

    // Links leave the game only in the window; screenshots just record them.
    engine.App().SetUrlOpener(std::make_unique<Platform::Sdl::SdlUrlOpener>());
    engine.App().SetClipboard(std::make_unique<Platform::Sdl::SdlClipboard>());
    Platform::Sdl::GameWindow window(engine, options.assetsDir);
    std::string error;
    std::optional<bool> fullscreen;
    if (options.fullscreenFlag || options.windowedFlag) fullscreen = options.fullscreenFlag;
    if (!window.Open("Plorrix", &error, options.sized ? options.width : 0, options.sized ? options.height : 0, false,
                     fullscreen)) {
        std::fprintf(stderr,
                     "plorrix: cannot open the game window: %s.\n"
                     "plorrix: no display? Render offscreen instead: plorrix --screenshot out.png\n",
                     error.c_str());
        return 1;
    }
    const auto sceneName = [] {
        if (!SceneManager::IsExist()) return std::string("-");
        switch (SceneManager::Instance()->CurrentSceneType()) {
        case SceneType::InitializeScene: return std::string("initialize");
        case SceneType::MainScene: return std::string("main");
        case SceneType::ClassicModeScene: return std::string("classic");
        case SceneType::LevelModeScene: return std::string("journey-level");
        default: return std::string("-");
        }
    };
    if (!options.frameLog.empty() && !window.SetFrameLog(options.frameLog, options.started, sceneName))
        Platform::Log::Warning("plorrix: cannot write the frame log " + options.frameLog);
    const OtherScene other = BuildOtherScene(engine, scene, watched, &error);
    if (other == OtherScene::Failed) {
        std::fprintf(stderr, "plorrix: %s\n", error.c_str());
        return 1;
    }
    if (other == OtherScene::None) {
        DrennGames::FrameWork::ClassicScene game;
        BuildGame(engine, options.autoplay, options.seed, &game);
        // The bot starts in classic until Journey is open; then the menu bot takes the journey.
        const bool journeyOpen =
            engine.Preferences().HasKey(DrennDefines::PPKEY_USER_DATA) && JourneyUnlockedInStore(engine);
        if (scene == "classic" || scene == "daily" || (options.autoplay && !journeyOpen)) {
            std::string why;
            if (!DriveTo(engine, scene == "daily" ? scene : "classic", &why)) Platform::Log::Warning("plorrix: " + why);
        } else if (IsJourneyScene(scene)) {
            // The player's own save: a journey state is reached only where it is open.
            std::string why;
            if (!DriveTo(engine, scene, &why)) Platform::Log::Warning("plorrix: " + why);
        }
    }
    return window.Run();
}

} // namespace PlorrixGame
