// The game in a desktop window, or offscreen frames written as a PNG for review.
//   plorrix                       the game: start-up, then the classic tutorial
//                                 (first launch) or the main menu
//   plorrix --screenshot out.png  the same scenes rendered offscreen, no display
//   plorrix --show-reminder       the daily reminder if it is due (the user
//                                 timer's job); never opens a window
#include <CLI/CLI.hpp>

#include "common/DataLocation.h"
#include "common/PlorrixCli.h"
#include "common/ProgramVersion.h"

#include "ReplayWatch.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "Core/DrennDefines.h"
#include "Core/Enums.h"
#include "Core/Extensions.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Localization/LocalizationManager.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/SceneManager.h"
#include "Platform/Application.h"
#include "Platform/ClockOverride.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Platform/StartupFailure.h"
#include "Rules/ClassicBot.h"
#include "Rules/RoundSeed.h"
#include "Scenes/ClassicAutoplay.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/JourneyAutoplay.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/ReplayWatcher.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/GameWindow.h"
#include "Sdl/KeyEvents.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/RendererProbe.h"
#include "Sdl/SdlClipboard.h"
#include "Sdl/SdlMessageBox.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SdlUrlOpener.h"
#include "Services/AdvertisingManager.h"
#include "Services/CrashReporter.h"
#include "Services/DesktopNotifications.h"
#include "Services/ServiceSettings.h"
#include "Services/SystemdUserTimer.h"
#include "UI/DemoScene.h"
#include "UI/GalleryItem.h"
#include "UI/GamePlayUIPreview.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/ResultPanel.h"
#include "UI/UIStrings.h"
#include "UI/YesNoDialog.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordCodec.h"

namespace {

namespace fs = std::filesystem;
using DrennGames::Defines::DrennDefines;
using DrennGames::Defines::SceneType;
using DrennGames::FrameWork::SceneAssembly;
using DrennGames::FrameWork::SceneManager;

bool ParseSize(const std::string& text, int& w, int& h)
{
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

bool IsJourneyMenuScene(const std::string& scene);
bool IsJourneyScene(const std::string& scene);

// The journey level scene as built, for the screenshot scenes that play into it.
DrennGames::FrameWork::LevelScene journeyLevel;

// Whether the saved user record has Journey open.
bool JourneyUnlockedInStore(Platform::Engine& engine)
{
    const std::string stored = engine.Preferences().GetString(DrennDefines::PPKEY_USER_DATA);
    const auto plain = DrennGames::EncDec::Decrypt(stored);
    if (!plain) return false;
    const auto user = DrennGames::JsonParser::FromJson<DrennGames::UserData>(*plain);
    return user && user->IsUnLockedJourneyMode;
}

template <class T>
void Put(Platform::PreferenceStore& store, const char* key, const T& record)
{
    store.SetString(key, DrennGames::RecordCodec::Encode(record));
}

// Screenshots start from a save of their own, never the player's: a new
// player for the tutorial and the start-up, a returning one otherwise.
std::unique_ptr<Platform::PreferenceStore> ScreenshotStore(const std::string& scene, int bestScore, int season,
                                                           int level)
{
    auto store = std::make_unique<Platform::MemoryPreferenceStore>();
    if (scene.starts_with("tutorial") || scene == "initialize") return store;
    DrennGames::UserData user;
    user.IsPlayedTutorial = true;
    user.IsUnLockedJourneyMode = bestScore >= DrennDefines::JourneyModeUnLockRequiredScore;
    user.GameStartDate = Platform::DateTime::Now();
    const bool journey = IsJourneyScene(scene);
    if (journey) {
        // A player a few levels into a season; the gallery ones have finished season 1.
        user.IsUnLockedJourneyMode = true;
        const bool pastFirst = scene == "gallery" || scene == "complete-view";
        user.Season = season > 0 ? season : pastFirst ? 2 : 1;
        user.Level = level > 0                                                  ? level
                     : scene == "celebration"                                   ? 10
                     : (scene == "journey-failed" || scene == "journey-revive") ? 9
                                                                                : 4;
        user.PlayedSeasons = pastFirst ? std::vector<int>{1, 2} : std::vector<int>{1};
        if (pastFirst) user.ClearedSeasons = {1};
        if (scene == "celebration") {
            user.IsAllLevelCleared = true;
            user.ClearedSeasons = {1};
        }
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1.4);
    }
    Put(*store, DrennDefines::PPKEY_USER_DATA, user);
    DrennGames::ClassicModeData classic;
    classic.BestScore = bestScore;
    Put(*store, DrennDefines::PPKEY_CLASSIC_MODE_DATA, classic);
    return store;
}

// Where a named scene is reached from the start-up, if it is one of the game's.
bool IsJourneyMenuScene(const std::string& scene)
{
    return scene == "journey" || scene == "gallery" || scene == "complete-view" || scene == "celebration";
}

// Every scene that needs Journey open: its menus and its levels.
bool IsJourneyScene(const std::string& scene)
{
    return IsJourneyMenuScene(scene) || scene.starts_with("journey-") || scene == "mission-intro";
}

std::optional<SceneType> SceneOf(const std::string& scene)
{
    if (scene == "main" || IsJourneyMenuScene(scene)) return SceneType::MainScene;
    if (scene == "mission-intro" || scene.starts_with("journey-")) return SceneType::MainScene;
    if (scene == "classic" || scene == "daily" || scene.starts_with("tutorial") || scene == "banner" ||
        scene == "rewarded")
        return SceneType::ClassicModeScene;
    if (scene == "interstitial") return SceneType::MainScene;
    return std::nullopt;
}

// The bot plays the level that was started: a few moves ("journey-level"),
// to the clear ("journey-cleared": the banner; "journey-result"), or to a
// failure with random moves ("journey-failed").
bool PlayJourneyLevel(Platform::Engine& engine, const std::string& scene, std::string* error)
{
    auto& level = journeyLevel;
    if (!level.Controller || !level.Player || !level.Tray) {
        *error = "the journey scene has no level";
        return false;
    }
    const float dt = 1.0f / 60.0f;
    engine.RunFor(3.2f, dt); // the mission intro, and the slots growing in
    const bool toFailure = scene == "journey-failed" || scene == "journey-revive";
    DrennGames::ClassicBot bot(toFailure ? DrennGames::ClassicBot::Kind::Random : DrennGames::ClassicBot::Kind::Greedy,
                               7);
    const int maxMoves = scene == "journey-level" ? 5 : 600;
    int moves = 0;
    for (float t = 0; t < 600.0f && moves < maxMoves && !level.Controller->IsGameStateEnded; t += dt) {
        if (level.Player->IsLockedInput() || level.Player->IsResolving()) {
            engine.Step(dt);
            continue;
        }
        const auto move = bot.ChooseMove(*level.Player, *level.Tray);
        if (move && DrennGames::ClassicBot::Perform(*level.Player, *level.Tray, *move)) ++moves;
        engine.Step(dt);
    }
    if (scene == "journey-level") {
        engine.RunFor(0.3f, dt); // mid-way through the last collect effects
        return true;
    }
    if (toFailure == level.Controller->IsCleared()) {
        *error = toFailure ? "the level was cleared, not failed: pick a harder one with --level"
                           : "the bot did not clear the level";
        return false;
    }
    if (scene == "journey-cleared") {
        engine.RunFor(0.8f, dt);
        return true;
    }
    if (scene == "journey-revive") {
        // The offer comes at once when a rewarded advert is ready.
        engine.RunFor(0.6f, dt);
        return true;
    }
    // The result: after the banner, or after the revive offer runs out and the no-space banner.
    // "journey-reward" goes on from there: Home, and the season panel as the earned piece flies in.
    // An interstitial may come first (real time): the picture is of the result, not the advert.
    for (float t = 0; t < 20.0f; t += dt) {
        const bool advert = DrennGames::FrameWork::AdvertisingManager::IsExist() &&
                            DrennGames::FrameWork::AdvertisingManager::Instance()->IsShowingAd();
        if (!advert && level.LevelHud && level.LevelHud->resultPanel->GetNode()->ActiveSelf()) {
            if (scene != "journey-reward") return true;
            level.LevelHud->resultPanel->SkipToEnd();
            level.LevelHud->resultPanel->OnButtonReturnToMain();
            if (!SceneAssembly::RunUntilScene(engine, SceneType::MainScene, 5.0f)) {
                *error = "Home did not lead back to the main menu";
                return false;
            }
            return true;
        }
        engine.Step(dt);
    }
    *error = "the journey result did not open";
    return false;
}

// From the main menu to a journey state, pressing what a player would.
bool OpenJourney(Platform::Engine& engine, const std::string& scene, std::string* error)
{
    using DrennGames::FrameWork::MainSceneBase;
    MainSceneBase* main = MainSceneBase::Instance();
    engine.RunFor(0.2f, 1.0f / 60.0f);
    if (scene == "celebration") return true; // a completed season opens its panel by itself
    main->OnJourneyButton();
    DrennGames::UI::JourneyPanel* panel = main->view ? main->view->journeyPanel : nullptr;
    if (!panel || !panel->GetNode()->ActiveSelf()) {
        *error = "the journey button did not open the season panel";
        return false;
    }
    engine.RunFor(0.1f, 1.0f / 60.0f);
    if (scene == "gallery" || scene == "complete-view") {
        panel->OnButtonEnableGallery();
        // The gallery may open behind an interstitial, whose card closes by itself.
        for (float t = 0; t < 15.0f && DrennGames::FrameWork::AdvertisingManager::IsExist() &&
                          DrennGames::FrameWork::AdvertisingManager::Instance()->IsShowingAd();
             t += 1.0f / 60.0f)
            engine.Step(1.0f / 60.0f);
    }
    if (scene == "complete-view") {
        DrennGames::UI::GalleryItem* item = panel->GetItem(1);
        if (!item) {
            *error = "no gallery item for season 1";
            return false;
        }
        panel->OpenCompleteView(*item);
    }
    if (scene == "mission-intro" || scene.starts_with("journey-")) {
        main->OnLevelPlayButton();
        if (!SceneAssembly::RunUntilScene(engine, SceneType::LevelModeScene, 5.0f)) {
            *error = "the level play button did not start a level";
            return false;
        }
        if (scene != "mission-intro") return PlayJourneyLevel(engine, scene, error);
    }
    return true;
}

// Runs the start-up and then goes to `scene` the way a player would.
bool DriveTo(Platform::Engine& engine, const std::string& scene, std::string* error)
{
    const auto target = SceneOf(scene);
    if (!target) return true; // "initialize" and "start": as they come
    // The start-up ends in the main menu, or in the classic game for a new player.
    bool landed = false;
    for (float t = 0; t < 30.0f && !landed; t += 1.0f / 60.0f) {
        engine.Step(1.0f / 60.0f);
        landed = SceneAssembly::RunUntilScene(engine, SceneType::MainScene, 0.0f) ||
                 SceneAssembly::RunUntilScene(engine, SceneType::ClassicModeScene, 0.0f);
    }
    if (!landed) {
        *error = "the start-up did not reach the main or the classic scene";
        return false;
    }
    if (IsJourneyScene(scene)) return OpenJourney(engine, scene, error);
    // The daily challenge is the classic scene's round of the day, as the menu's button starts it.
    if (scene == "daily") DrennGames::FrameWork::GameSceneBase::RequestedMode = "daily";
    if (SceneManager::Instance()->CurrentSceneType() != *target) {
        SceneManager::Instance()->ChangeScene(*target, true);
        if (!SceneAssembly::RunUntilScene(engine, *target, 5.0f)) {
            *error = "the scene change to " + scene + " did not happen";
            return false;
        }
    }
    return true;
}

// The classic game is kept at hand for the screenshot scenes that play into
// it; with --autoplay the built-in bot plays it (ClassicAutoplay).
// With --autoplay the bot also plays the journey once it is open (JourneyAutoplay).
SceneAssembly::Options GameOptions(bool autoplay, uint64_t seed, DrennGames::FrameWork::ClassicScene* built,
                                   DrennGames::FrameWork::LevelScene* builtLevel)
{
    SceneAssembly::Options options;
    options.classic = [autoplay, seed, built](Platform::Node* root) {
        if (autoplay) {
            auto game = DrennGames::FrameWork::ClassicAutoplay::Build(root, seed);
            game.Restarter->leaveForJourney = true;
            *built = game.Game;
        } else {
            *built = SceneAssembly::BuildClassicGame(root);
        }
    };
    options.journey = [autoplay, seed, builtLevel](Platform::Node* root) {
        DrennGames::FrameWork::LevelSceneOptions level;
        level.GameHud = true;
        *builtLevel = DrennGames::FrameWork::LevelScene::Build(root, level);
        if (autoplay) DrennGames::FrameWork::JourneyAutoplay::AddToLevel(*builtLevel, seed);
    };
    return options;
}

// Builds the game's scene, with the menu's journey bot when autoplaying.
SceneAssembly BuildGame(Platform::Engine& engine, bool autoplay, uint64_t seed,
                        DrennGames::FrameWork::ClassicScene* built, DrennGames::FrameWork::LevelScene* builtLevel)
{
    SceneAssembly scene = SceneAssembly::Build(engine, GameOptions(autoplay, seed, built, builtLevel));
    if (autoplay) DrennGames::FrameWork::JourneyAutoplay::AddToMenu(scene.mainRoot);
    return scene;
}

// The game's scene for watching a replay: its classic round is the
// replay's, played by the watcher; Escape leaves the program.
void BuildWatch(Platform::Engine& engine, const DrennGames::Replay& replay)
{
    SceneAssembly::Options options;
    options.classic = [&engine, replay](Platform::Node* root) {
        const DrennGames::FrameWork::ClassicScene game = SceneAssembly::BuildClassicGame(root);
        DrennGames::FrameWork::ReplayWatcher::AddTo(game, replay)->onLeave = [&engine] { engine.App().Quit(); };
    };
    SceneAssembly::Build(engine, options);
}

// "tutorial2" and "tutorial3": the tutorial with the lessons before played
// the way they are taught, for a look at the later lessons.
int LessonsBefore(const std::string& scene)
{
    if (scene == "tutorial2") return 1;
    if (scene == "tutorial3") return 2;
    return 0;
}

bool PlayLessons(Platform::Engine& engine, const DrennGames::FrameWork::ClassicScene& game, int lessons,
                 std::string* error)
{
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 1);
    for (int lesson = 0; lesson < lessons; ++lesson) {
        // The lesson's shape has come into the tray and input is open again.
        for (float t = 0; t < 3.0f && (game.Player->IsLockedInput() || game.Spawner->GetSpawnedShapes().empty());
             t += 1.0f / 60.0f)
            engine.Step(1.0f / 60.0f);
        engine.RunFor(1.0f, 1.0f / 60.0f);
        const auto move = bot.ChooseMove(*game.Player, *game.Spawner);
        if (!move || !DrennGames::ClassicBot::Perform(*game.Player, *game.Spawner, *move)) {
            *error = "tutorial lesson " + std::to_string(lesson + 1) + " could not be played";
            return false;
        }
    }
    return true;
}

// "interstitial", "rewarded" and "banner": the house adverts over the scene
// they belong to, asked for the way the game asks.
bool ShowAdvert(Platform::Engine& engine, const std::string& scene, std::string* error)
{
    using DrennGames::FrameWork::AdvertisingManager;
    using DrennGames::FrameWork::GameManager;
    if (scene != "interstitial" && scene != "rewarded" && scene != "banner") return true;
    AdvertisingManager* ads = AdvertisingManager::Instance();
    for (float t = 0; t < 10 && !(ads->IsInterstitialReady() && ads->IsRewardedAdReady()); t += 1.0f / 60.0f)
        engine.Step(1.0f / 60.0f);
    if (scene == "interstitial") GameManager::Instance()->ShowInterstitialAdWithDelay();
    if (scene == "rewarded") GameManager::Instance()->ShowRewardedAd([] {});
    if (scene == "banner") {
        GameManager::Instance()->ShowBannerAd();
        engine.RunFor(2.5f, 1.0f / 60.0f);
    }
    if (scene != "banner" && !ads->IsShowingAd()) {
        *error = "the " + scene + " advert did not show";
        return false;
    }
    return true;
}

// The user timer's job: the reminder of the data folder's schedule when it
// is due, in the player's language, through the notification service (or
// only logged), then out. No window, no scene, nothing else of the save.
int ShowReminder(const std::string& assetsDir)
{
    using DrennGames::FrameWork::NotificationManager;
    Platform::Engine engine;
    try {
        engine.SetPreferences(Platform::SqlitePreferenceStore::OpenInDataFolder());
    } catch (const Platform::PreferenceStoreError& e) {
        // Most likely the game is running, and it shows a due reminder itself.
        std::printf("plorrix: the reminder is left to the running game (%s)\n", e.what());
        return 0;
    }
    if (engine.Preferences().GetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0) != 1) {
        std::printf("plorrix: reminders are off\n");
        return 0;
    }
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(assetsDir));
    DrennGames::FrameWork::LocalizationManager::Create(engine);
    NotificationManager::TextOf = [](const std::string& tag) { return DrennGames::UI::UIStrings::Get(tag); };
    NotificationManager::ShowNotification = DrennGames::FrameWork::DesktopNotifications::Show;
    const bool due = NotificationManager::Instance()->ShowDueReminder();
    std::printf("plorrix: %s\n", due ? "the reminder was due" : "no reminder is due");
    return 0;
}

// The program the reminder's timer starts: the installed `plorrix` on PATH,
// else this binary (a developer's build).
fs::path TimerProgram()
{
    return DrennGames::FrameWork::SystemdUserTimer::InstalledProgram("plorrix", PlorrixData::RunningProgram());
}

// The data folder's services.json may name another unit folder.
int RemoveReminderTimers(const std::string& dataDir)
{
    using DrennGames::FrameWork::SystemdUserTimer;
    if (!dataDir.empty()) Platform::SetDataFolderOverride(dataDir);
    DrennGames::FrameWork::ServiceSettings::LoadFromDataFolder();
    std::error_code ec;
    SystemdUserTimer::Current =
        SystemdUserTimer::SystemEnvironment(TimerProgram(), fs::absolute(Platform::DataFolder(), ec));
    const int removed = SystemdUserTimer::RemoveAll();
    std::printf("plorrix: %d reminder timer%s removed from %s\n", removed, removed == 1 ? "" : "s",
                SystemdUserTimer::UnitFolder().string().c_str());
    return 0;
}

bool IsPreview(const std::string& scene)
{
    for (const std::string& state : DrennGames::UI::GamePlayUIPreview::States())
        if (state == scene) return true;
    return false;
}

// The screenshot's keys, through the window's own key path.
bool PressKeys(Platform::Engine& engine, const std::vector<std::string>& names, std::string* error)
{
    Platform::Sdl::KeyEvents keys(engine);
    for (const std::string& name : names) {
        const auto press = Platform::Sdl::KeyEvents::KeyPressNamed(name);
        if (!press) {
            *error = "--keys: '" + name + "' is not one of the game's keys";
            return false;
        }
        keys.Deliver(*press);
        engine.RunFor(1.0f / 3.0f);
    }
    return true;
}

} // namespace

static int Run(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    // The window's renderer question, asked of this program in a child process.
    if (const auto probed = Platform::Sdl::RendererProbe::RunIfAsked()) return *probed;
    CLI::App app{"Plorrix: a block-placement puzzle game", "plorrix"};
    std::string assetsDir;
    std::string dataDir;
    std::string screenshot;
    int frames = 30;
    std::string scene;
    uint64_t seed = 0;
    int bestScore = 1280;
    std::string size = "720x1280";
    bool autoplay = false;
    std::string now;
    int journeySeason = 0;
    int journeyLevelNumber = 0;
    std::string lang;
    std::string frameLog;
    std::vector<std::string> pressKeys;
    app.add_option("--data-dir", dataDir,
                   "Folder of the save data (default: $PLORRIX_DATA_DIR, else the XDG data folder)");
    app.add_option("--assets-dir", assetsDir,
                   "Game data folder (sprites/, sounds/, text assets); default $PLORRIX_ASSETS_DIR, else "
                   "share/plorrix beside the program's bin/ folder")
        ->check(CLI::ExistingDirectory);
    auto* shot = app.add_option("--screenshot", screenshot, "Render offscreen (no display needed) and write this PNG");
    app.add_option("--keys", pressKeys,
                   "Screenshots: keys pressed in the scene before it is taken, by name, a third of a second apart "
                   "(e.g. --keys Down Tab Return; Shift+Tab)")
        ->needs(shot);
    app.add_option("--frames", frames, "Frames (1/60 s each) to run in the scene before the screenshot")
        ->check(PlorrixCli::Between(1, 100000))
        ->needs(shot)
        ->capture_default_str();
    std::vector<std::string> scenes{
        "start",           "initialize",     "main",           "classic",        "daily",          "tutorial",
        "tutorial2",       "tutorial3",      "demo",           "interstitial",   "rewarded",       "banner",
        "journey",         "gallery",        "complete-view",  "celebration",    "mission-intro",  "journey-level",
        "journey-cleared", "journey-result", "journey-reward", "journey-failed", "journey-revive", "consent"};
    for (const std::string& state : DrennGames::UI::GamePlayUIPreview::States()) scenes.push_back(state);
    app.add_option("--scene", scene,
                   "Scene: start (the start-up as a player sees it), initialize, main, classic, daily (the daily "
                   "challenge), tutorial (tutorial2, "
                   "tutorial3: its later lessons), interstitial, rewarded, banner (the house adverts), consent (the "
                   "start-up with the advert consent form), demo "
                   "(a still board of every block and gear), a HUD and panel preview (hud, combo, revive, "
                   "result, ...), or a journey state (journey, gallery, complete-view, celebration, mission-intro, "
                   "journey-level, journey-cleared, journey-result, journey-reward, journey-failed, journey-revive). "
                   "Default: start "
                   "in the window, main for screenshots")
        ->check(CLI::IsMember(scenes));
    auto* seedOption = app.add_option(
        "--seed", seed,
        "Seed of this run: round n is dealt from it and n (default: a fresh seed per round; 0 for screenshots)");
    app.add_option("--best-score", bestScore, "Best classic score of the screenshot's save data")
        ->needs(shot)
        ->check(PlorrixCli::Between(0, 100000000))
        ->capture_default_str();
    std::string adProvider;
    double adFailRate = -1;
    std::string remoteConfig;
    app.add_option("--ad-provider", adProvider, "Advert service: house (our own adverts) or none (every load fails)")
        ->check(CLI::IsMember({"house", "none"}));
    std::string consentRegion;
    app.add_option("--consent-region", consentRegion,
                   "Whether the advert consent rules apply: auto (from the desktop's region), yes, no")
        ->check(CLI::IsMember({"auto", "yes", "no"}));
    app.add_option("--ad-fail-rate", adFailRate, "Share of advert loads the house service fails on purpose (tests)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--remote-config", remoteConfig,
                   "Remote configuration file (default: remote_config.json in the data folder)");
    bool showReminder = false;
    app.add_flag(DrennGames::FrameWork::SystemdUserTimer::ShowReminderFlag, showReminder,
                 "Show the daily reminder if it is due, then exit (the user timer runs this; no window)")
        ->excludes(shot);
    bool removeReminder = false;
    app.add_flag(DrennGames::FrameWork::SystemdUserTimer::RemoveReminderFlag, removeReminder,
                 "Remove the daily reminder's systemd user timers of every data folder, then exit (before an "
                 "uninstall; the next start with reminders on writes it again)")
        ->excludes(shot);
    bool fullscreenFlag = false;
    bool windowedFlag = false;
    auto* fullscreenOption =
        app.add_flag("--fullscreen", fullscreenFlag, "This run in desktop full screen (F11 or Alt+Enter switch it)");
    app.add_flag("--windowed", windowedFlag, "This run in a window, whatever the last run ended in")
        ->excludes(fullscreenOption);
    app.add_option("--frame-log", frameLog,
                   "In the window: one line per frame into this file (seconds since start, the frame's work in ms, "
                   "the scene shown)");
    app.add_flag("--autoplay", autoplay, "A built-in bot plays the classic rounds (demos, soak runs)");
    app.add_option("--now", now,
                   "Start the game's clock at this local date and time, YYYY-MM-DDTHH:MM:SS (seasons run on it; "
                   "default: the real clock)");
    app.add_option("--season", journeySeason,
                   "Journey screenshots: the season being played (default 1, 2 for the gallery)")
        ->needs(shot)
        ->check(PlorrixCli::Between(1, 999));
    app.add_option("--level", journeyLevelNumber, "Journey screenshots: the level of that season (default 4)")
        ->needs(shot)
        ->check(PlorrixCli::Between(1, 9999));
    app.add_option("--lang", lang, "Language of this run (ko, ja, en); the stored choice stays as it is")
        ->check(CLI::IsMember({"ko", "ja", "en"}));
    std::string replayArg;
    std::string replayCode;
    auto* replayOption = app.add_option("--replay", replayArg,
                                        "Watch a replay: a replay file, last (the newest round of the data folder's "
                                        "replays/) or best (its best classic round); with --screenshot, its frame "
                                        "after --frames");
    app.add_option("--replay-code", replayCode, "Watch a round from a shared replay code (PX1-...)")
        ->excludes(replayOption);
    auto* sizeOption =
        app.add_option("--size", size, "Screenshot size in pixels, WIDTHxHEIGHT (with a window: its size)")
            ->capture_default_str();
    PlorrixCli::AddVersionFlag(app, "plorrix");
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;

    if (removeReminder) return RemoveReminderTimers(dataDir);
    if (const auto data = PlorrixData::LocateForProgram(assetsDir); data.folder) {
        assetsDir = data.folder->string();
    } else {
        std::fprintf(stderr, "%s\n", PlorrixData::NotFoundMessage("plorrix", data).c_str());
        return PlorrixCli::Failed;
    }
    if (!now.empty()) {
        const auto at = Platform::ClockOverride::ParseLocal(now);
        if (!at) {
            std::fprintf(stderr, "plorrix: --now wants a local date and time YYYY-MM-DDTHH:MM:SS, not \"%s\"\n",
                         now.c_str());
            return PlorrixCli::Usage;
        }
        // The clock runs on from there, as the real one would.
        Platform::ClockOverride::Start(*at, true);
    }
    int width = 0, height = 0;
    if (!ParseSize(size, width, height)) {
        std::fprintf(stderr, "plorrix: --size wants WIDTHxHEIGHT, e.g. 1080x1920\n");
        return PlorrixCli::Usage;
    }
    const bool offscreen = !screenshot.empty();
    if (scene.empty()) scene = offscreen ? "main" : "start";
    if (seedOption->count() == 0 && !offscreen)
        seed = std::random_device{}() | (uint64_t{std::random_device{}()} << 32);
    if (!dataDir.empty()) Platform::SetDataFolderOverride(dataDir);
    // A replay to watch, read before anything else: it may name the data folder's replays.
    std::optional<DrennGames::Replay> watched;
    if (!replayArg.empty() || !replayCode.empty()) {
        std::string why;
        int code = PlorrixCli::Failed;
        watched = PlorrixReplay::Load(replayArg, replayCode, why, code);
        if (!watched) {
            std::fprintf(stderr, "plorrix: %s\n", why.c_str());
            return code;
        }
    }
    // A screenshot without --data-dir writes nothing into the player's folder
    // (analytics lines, say): it gets a throw-away one.
    std::optional<fs::path> scratch;
    if (offscreen && dataDir.empty()) {
        std::error_code ec;
        scratch = fs::temp_directory_path(ec) / ("plorrix-shot-" + std::to_string(::getpid()));
        fs::create_directories(*scratch, ec);
        Platform::SetDataFolderOverride(scratch->string());
    }
    struct ScratchRemover {
        std::optional<fs::path>& path;
        ~ScratchRemover()
        {
            std::error_code ec;
            if (path) fs::remove_all(*path, ec);
        }
    } removeScratch{scratch};

    const bool offscreenConsent = offscreen && scene == "consent";
    {
        using DrennGames::FrameWork::ServiceSettings;
        ServiceSettings::LoadFromDataFolder();
        if (!adProvider.empty()) ServiceSettings::Current().AdProvider = adProvider;
        if (adFailRate >= 0) ServiceSettings::Current().AdLoadFailRate = adFailRate;
        if (!consentRegion.empty()) ServiceSettings::Current().ConsentRegion = consentRegion;
        // The consent form's picture: the start-up of a player in a consent region.
        if (offscreenConsent) ServiceSettings::Current().ConsentRegion = "yes";
        if (!remoteConfig.empty()) ServiceSettings::Current().RemoteConfigPath = remoteConfig;
        // A watched round is not the player's: no advert interrupts it.
        if (watched) ServiceSettings::Current().AdProvider = "none";
        ServiceSettings::Current().AdRandomSeed = static_cast<unsigned>(seed ^ (seed >> 32));
    }

    if (showReminder) return ShowReminder(assetsDir);

    // Rounds follow from --seed and their number in this run (screenshots: seed 0);
    // without it every round gets a fresh seed.
    const bool seeded = seedOption->count() > 0 || offscreen;
    DrennGames::RoundSeed::SetRunSeed(seeded ? std::optional<uint64_t>(seed) : std::nullopt);
    DrennGames::Extensions::EffectsRandom().SetSeed(seed);
    Platform::Engine engine;
    // Crash reports go to the state folder; a report of the last run is told
    // now, also one an older version left in the data folder.
    DrennGames::FrameWork::CrashReporter::ReportPrevious(Platform::StateFolder());
    if (Platform::StateFolder() != Platform::DataFolder())
        DrennGames::FrameWork::CrashReporter::ReportPrevious(Platform::DataFolder());
    engine.App().Version = PlorrixVersion::Code;
    DrennGames::FrameWork::CrashReporter::Install(Platform::StateFolder(), PlorrixVersion::Text);
    engine.EffectsRandom().SetSeed(seed ^ 0x5EEDull);
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(assetsDir));
    engine.App().TargetFrameRate = 120;
    engine.App().PersistentDataPath = Platform::DataFolder().string();
    engine.App().SystemLanguage = Platform::Sdl::SdlSystem::PreferredLanguage();
    if (!lang.empty())
        DrennGames::FrameWork::LocalizationManager::OverrideLanguage() = lang == "ko" ? 0 : lang == "ja" ? 1 : 2;

    if (offscreen) {
        // The player's own save is only used when asked for by --data-dir.
        if (watched) {
            engine.SetPreferences(PlorrixReplay::Store(*watched));
        } else if (!dataDir.empty()) {
            // No window here, so no message box: the line on stderr says it.
            auto store = Platform::StartupFailure::OpenSaveData(nullptr);
            if (!store) return 1;
            engine.SetPreferences(std::move(store));
            // The player's save is shown as it is; it may not have got that far.
            if (IsJourneyScene(scene) && !JourneyUnlockedInStore(engine)) {
                std::fprintf(stderr,
                             "plorrix: the save data in %s has no Journey open yet, so there is no %s scene to show "
                             "(leave out --data-dir for a prepared one)\n",
                             Platform::DataFolder().c_str(), scene.c_str());
                return 1;
            }
        } else {
            engine.SetPreferences(ScreenshotStore(scene, bestScore, journeySeason, journeyLevelNumber));
        }
        const Platform::Sdl::Viewport vp = Platform::Sdl::Renderer::FitViewport(width, height);
        engine.App().SetScreenSize(vp.width, vp.height);
        std::string error;
        if (watched) {
            BuildWatch(engine, *watched);
            if (!DriveTo(engine, "classic", &error)) {
                std::fprintf(stderr, "plorrix: %s\n", error.c_str());
                return 1;
            }
        } else if (scene == "demo") {
            DrennGames::UI::DemoScene::Build(engine);
        } else if (IsPreview(scene)) {
            DrennGames::UI::GamePlayUIPreview::Build(engine, scene);
        } else {
            if (offscreenConsent)
                DrennGames::FrameWork::AdvertisingManager::ConsentForm = [&engine](std::function<void(bool)> answer) {
                    DrennGames::UI::YesNoDialog::Open(engine, DrennGames::UI::YesNoDialog::Consent, std::move(answer));
                };
            DrennGames::FrameWork::ClassicScene game;
            BuildGame(engine, autoplay, seed, &game, &journeyLevel);
            if (!DriveTo(engine, scene, &error) || !ShowAdvert(engine, scene, &error) ||
                (LessonsBefore(scene) > 0 && !PlayLessons(engine, game, LessonsBefore(scene), &error))) {
                std::fprintf(stderr, "plorrix: %s\n", error.c_str());
                return 1;
            }
        }
        if (!PressKeys(engine, pressKeys, &error)) {
            std::fprintf(stderr, "plorrix: %s\n", error.c_str());
            return PlorrixCli::Usage;
        }
        Platform::Sdl::ScreenshotOptions options;
        options.width = width;
        options.height = height;
        options.frames = frames;
        if (!Platform::Sdl::RenderScreenshot(engine, assetsDir, screenshot, options, &error)) {
            std::fprintf(stderr, "plorrix: %s\n", error.c_str());
            return 1;
        }
        std::printf("plorrix: wrote %s (%dx%d, %s %s, %d frames)\n", screenshot.c_str(), width, height,
                    watched ? "replay" : "scene", watched ? replayArg.c_str() : scene.c_str(), frames);
        return 0;
    }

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
        PlorrixReplay::InstallWatchButton(assetsDir, lang);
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
    Platform::Sdl::GameWindow window(engine, assetsDir);
    std::string error;
    const bool sized = sizeOption->count() > 0;
    std::optional<bool> fullscreen;
    if (fullscreenFlag || windowedFlag) fullscreen = fullscreenFlag;
    if (!window.Open("Plorrix", &error, sized ? width : 0, sized ? height : 0, false, fullscreen)) {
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
    if (!frameLog.empty() && !window.SetFrameLog(frameLog, started, sceneName))
        Platform::Log::Warning("plorrix: cannot write the frame log " + frameLog);
    if (watched) {
        BuildWatch(engine, *watched);
        if (!DriveTo(engine, "classic", &error)) {
            std::fprintf(stderr, "plorrix: %s\n", error.c_str());
            return 1;
        }
    } else if (scene == "demo") {
        DrennGames::UI::DemoScene::Build(engine);
    } else if (IsPreview(scene)) {
        DrennGames::UI::GamePlayUIPreview::Build(engine, scene);
    } else {
        DrennGames::FrameWork::ClassicScene game;
        BuildGame(engine, autoplay, seed, &game, &journeyLevel);
        // The bot starts in classic until Journey is open; then the menu bot takes the journey.
        const bool journeyOpen =
            engine.Preferences().HasKey(DrennDefines::PPKEY_USER_DATA) && JourneyUnlockedInStore(engine);
        if (scene == "classic" || scene == "daily" || (autoplay && !journeyOpen)) {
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

// Any error that escapes ends the program with one line and exit 1, never an abort.
int main(int argc, char** argv)
{
    return PlorrixCli::Guarded("plorrix", [&] { return Run(argc, argv); });
}
