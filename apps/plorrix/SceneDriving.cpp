#include "SceneDriving.h"

#include <optional>

#include "Core/DrennDefines.h"
#include "Core/Enums.h"
#include "Entities/UserData.h"
#include "Managers/GameManager.h"
#include "Managers/SceneManager.h"
#include "Platform/Application.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicAutoplay.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/JourneyAutoplay.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/ReplayWatcher.h"
#include "Services/AdvertisingManager.h"
#include "UI/DemoScene.h"
#include "UI/GalleryItem.h"
#include "UI/GamePlayUIPreview.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace PlorrixGame {

using DrennGames::Defines::DrennDefines;
using DrennGames::Defines::SceneType;
using DrennGames::FrameWork::SceneAssembly;
using DrennGames::FrameWork::SceneManager;

namespace {

// The journey level scene as built, for the screenshot scenes that play into it.
DrennGames::FrameWork::LevelScene journeyLevel;

// Where a named scene is reached from the start-up, if it is one of the game's.
bool IsJourneyMenuScene(const std::string& scene)
{
    return scene == "journey" || scene == "gallery" || scene == "complete-view" || scene == "celebration";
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

} // namespace

bool JourneyUnlockedInStore(Platform::Engine& engine)
{
    const std::string stored = engine.Preferences().GetString(DrennDefines::PPKEY_USER_DATA);
    const auto plain = DrennGames::EncDec::Decrypt(stored);
    if (!plain) return false;
    const auto user = DrennGames::JsonParser::FromJson<DrennGames::UserData>(*plain);
    return user && user->IsUnLockedJourneyMode;
}

bool IsJourneyScene(const std::string& scene)
{
    return IsJourneyMenuScene(scene) || scene.starts_with("journey-") || scene == "mission-intro";
}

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

namespace {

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

} // namespace

SceneAssembly BuildGame(Platform::Engine& engine, bool autoplay, uint64_t seed,
                        DrennGames::FrameWork::ClassicScene* built)
{
    SceneAssembly scene = SceneAssembly::Build(engine, GameOptions(autoplay, seed, built, &journeyLevel));
    if (autoplay) DrennGames::FrameWork::JourneyAutoplay::AddToMenu(scene.mainRoot);
    return scene;
}

namespace {

// The game's scene for watching a replay: its classic round (or, for a
// journey attempt, its level) is the replay's, played by the watcher; Escape
// leaves the program.
void BuildWatch(Platform::Engine& engine, const DrennGames::Replay& replay)
{
    SceneAssembly::Options options;
    const auto leave = [&engine] { engine.App().Quit(); };
    if (replay.IsJourney()) {
        options.journey = [replay, leave](Platform::Node* root) {
            DrennGames::FrameWork::LevelSceneOptions level;
            level.GameHud = true;
            const DrennGames::FrameWork::LevelScene game = DrennGames::FrameWork::LevelScene::Build(root, level);
            DrennGames::FrameWork::ReplayWatcher::AddTo(game, replay)->onLeave = leave;
        };
    } else {
        options.classic = [replay, leave](Platform::Node* root) {
            const DrennGames::FrameWork::ClassicScene game = SceneAssembly::BuildClassicGame(root);
            DrennGames::FrameWork::ReplayWatcher::AddTo(game, replay)->onLeave = leave;
        };
    }
    SceneAssembly::Build(engine, options);
}

// From the start-up to the watched round: the classic scene, or the
// attempt's level (the watched save's current level) started from the main menu.
bool DriveToWatch(Platform::Engine& engine, const DrennGames::Replay& replay, std::string* error)
{
    if (!replay.IsJourney()) return DriveTo(engine, "classic", error);
    if (!DriveTo(engine, "main", error)) return false;
    const auto& target = DrennGames::FrameWork::GameManager::Instance()->TargetLevelData;
    if (!target || DrennGames::LevelFingerprint(*target) != replay.Level->Fingerprint) {
        *error = "the game did not load season " + std::to_string(replay.Level->Season) + " level " +
                 std::to_string(replay.Level->Level) + " as it was played";
        return false;
    }
    SceneManager::Instance()->ChangeScene(SceneType::LevelModeScene, true);
    if (!SceneAssembly::RunUntilScene(engine, SceneType::LevelModeScene, 5.0f)) {
        *error = "the watched level did not start";
        return false;
    }
    return true;
}

} // namespace

OtherScene BuildOtherScene(Platform::Engine& engine, const std::string& scene,
                           const std::optional<DrennGames::Replay>& watched, std::string* error)
{
    if (watched) {
        BuildWatch(engine, *watched);
        return DriveToWatch(engine, *watched, error) ? OtherScene::Built : OtherScene::Failed;
    }
    if (scene == "demo") {
        DrennGames::UI::DemoScene::Build(engine);
        return OtherScene::Built;
    }
    if (IsPreview(scene)) {
        DrennGames::UI::GamePlayUIPreview::Build(engine, scene);
        return OtherScene::Built;
    }
    return OtherScene::None;
}

bool IsPreview(const std::string& scene)
{
    for (const std::string& state : DrennGames::UI::GamePlayUIPreview::States())
        if (state == scene) return true;
    return false;
}

} // namespace PlorrixGame
