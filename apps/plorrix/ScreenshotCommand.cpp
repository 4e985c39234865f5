/*
 * Renders one scene of the game into a PNG without a window. RunScreenshot gives the engine a
 * preference store, builds a replay, demo or preview scene or else the game's own, drives the game
 * to the asked scene, presses the asked keys and then hands the engine to the offscreen renderer.
 * The helpers above it work on that same engine, and those that can fail return false with a text
 * that RunScreenshot prints. The order matters: the store must be in place before a scene is
 * built, and the keys act on whatever scene the steps before them reached.
 */
#include "ScreenshotCommand.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/PlorrixCli.h"

#include "ReplayWatch.h"
#include "SceneDriving.h"

#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Managers/GameManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/StartupFailure.h"
#include "Rules/ClassicBot.h"
#include "Sdl/KeyEvents.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Services/AdvertisingManager.h"
#include "UI/YesNoDialog.h"
#include "Utils/RecordCodec.h"

namespace PlorrixGame {

namespace fs = std::filesystem;
using DrennGames::Defines::DrennDefines;

namespace {

// Stores a whole record as one encoded string under its key, for any type that RecordCodec can
// encode.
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
    // An empty store is what makes a new player here. The prefix test also covers tutorial2 and
    // tutorial3, so the best score, season and level have no effect on these scenes.
    if (scene.starts_with("tutorial") || scene == "initialize") return store;
    DrennGames::UserData user;
    user.IsPlayedTutorial = true;
    // A best score equal to the required one already opens Journey. Journey scenes open it below
    // whatever the score.
    user.IsUnLockedJourneyMode = bestScore >= DrennDefines::JourneyModeUnLockRequiredScore;
    user.GameStartDate = Platform::DateTime::Now();
    const bool journey = IsJourneyScene(scene);
    if (journey) {
        // A player a few levels into a season; the gallery ones have finished season 1.
        user.IsUnLockedJourneyMode = true;
        const bool pastFirst = scene == "gallery" || scene == "complete-view";
        // A season above 0 wins over the scene's own: with none given, gallery gets 2 and
        // journey-level gets 1.
        user.Season = season > 0 ? season : pastFirst ? 2 : 1;
        // A level above 0 wins here too. Otherwise celebration gets 10, journey-failed and
        // journey-revive get 9, and the other journey scenes get 4.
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
    // Encoded only now, so that the journey changes above are in the stored record.
    Put(*store, DrennDefines::PPKEY_USER_DATA, user);
    DrennGames::ClassicModeData classic;
    classic.BestScore = bestScore;
    Put(*store, DrennDefines::PPKEY_CLASSIC_MODE_DATA, classic);
    return store;
}

// "tutorial2" and "tutorial3": the tutorial with the lessons before played
// the way they are taught, for a look at the later lessons.
int LessonsBefore(const std::string& scene)
{
    // The result counts lessons to play first, not the lesson shown: tutorial3 gives 2, and the
    // picture is of the third. With 0, RunScreenshot skips PlayLessons.
    if (scene == "tutorial2") return 1;
    if (scene == "tutorial3") return 2;
    return 0;
}

bool PlayLessons(Platform::Engine& engine, const DrennGames::FrameWork::ClassicScene& game, int lessons,
                 std::string* error)
{
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 1);
    // Each wait is bounded at 3 simulated seconds, about 180 steps. Running out is not an error by
    // itself; the bot then simply looks for a move in the state it finds.
    for (int lesson = 0; lesson < lessons; ++lesson) {
        // The lesson's shape has come into the tray and input is open again.
        for (float t = 0; t < 3.0f && (game.Player->IsLockedInput() || game.Spawner->GetSpawnedShapes().empty());
             t += 1.0f / 60.0f)
            engine.Step(1.0f / 60.0f);
        engine.RunFor(1.0f, 1.0f / 60.0f);
        const auto move = bot.ChooseMove(*game.Player, *game.Spawner);
        // There may be no move at all, so that is tested before the move is dereferenced. The
        // message counts lessons from 1.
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
    // Scenes without an advert succeed at once, which lets RunScreenshot call this for every game
    // scene.
    if (scene != "interstitial" && scene != "rewarded" && scene != "banner") return true;
    AdvertisingManager* ads = AdvertisingManager::Instance();
    // Waits up to 10 simulated seconds for both full-screen kinds, whichever was asked for. A
    // timeout is not reported here; the IsShowingAd test below decides for those two.
    for (float t = 0; t < 10 && !(ads->IsInterstitialReady() && ads->IsRewardedAdReady()); t += 1.0f / 60.0f)
        engine.Step(1.0f / 60.0f);
    if (scene == "interstitial") GameManager::Instance()->ShowInterstitialAdWithDelay();
    if (scene == "rewarded") GameManager::Instance()->ShowRewardedAd([] {});
    if (scene == "banner") {
        GameManager::Instance()->ShowBannerAd();
        // 150 steps for the banner to appear before the picture is taken.
        engine.RunFor(2.5f, 1.0f / 60.0f);
    }
    if (scene != "banner" && !ads->IsShowingAd()) {
        *error = "the " + scene + " advert did not show";
        return false;
    }
    return true;
}

// The screenshot's keys, through the window's own key path.
bool PressKeys(Platform::Engine& engine, const std::vector<std::string>& names, std::string* error)
{
    Platform::Sdl::KeyEvents keys(engine);
    for (const std::string& name : names) {
        // Names are looked up one by one, so the keys before an unknown name have already been
        // delivered when the list stops. An empty list succeeds.
        const auto press = Platform::Sdl::KeyEvents::KeyPressNamed(name);
        if (!press) {
            *error = "--keys: '" + name + "' is not one of the game's keys";
            return false;
        }
        keys.Deliver(*press);
        // Each key gets its own third of a second, so three keys move the scene on by one second
        // before the --frames count begins.
        engine.RunFor(1.0f / 3.0f);
    }
    return true;
}

} // namespace

ScratchDataFolder::ScratchDataFolder()
{
    std::error_code ec;
    // The process id keeps two screenshot runs at the same time out of each other's folder.
    path = fs::temp_directory_path(ec) / ("plorrix-shot-" + std::to_string(::getpid()));
    fs::create_directories(path, ec);
    // From here on the data folder is this one, so the object has to be made before anything reads
    // or writes there.
    Platform::SetDataFolderOverride(path.string());
}

// Deletes the folder and all it holds but leaves the override set, so the object must outlive the
// run that uses it. The error_code form is used because an exception leaving a destructor would
// end the program.
ScratchDataFolder::~ScratchDataFolder()
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

int RunScreenshot(const RunOptions& options, const std::optional<DrennGames::Replay>& watched)
{
    const std::string& scene = options.scene;
    Platform::Engine engine;
    SetUpEngine(engine, options);
    // The player's own save is only used when asked for by --data-dir.
    if (watched) {
        // The replay wins over --data-dir: its round gets a store made from the replay.
        engine.SetPreferences(PlorrixReplay::Store(*watched));
    } else if (!options.dataDir.empty()) {
        // No window here, so no message box: the line on stderr says it.
        auto store = Platform::StartupFailure::OpenSaveData(nullptr);
        if (!store) return 1;
        // The store must be in the engine before the Journey check below, which is given only the
        // engine to look in.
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
        engine.SetPreferences(
            ScreenshotStore(scene, options.bestScore, options.journeySeason, options.journeyLevelNumber));
    }
    // The scene is laid out for the fitted viewport, while the PNG further down takes the full
    // asked width and height.
    const Platform::Sdl::Viewport vp = Platform::Sdl::Renderer::FitViewport(options.width, options.height);
    engine.App().SetScreenSize(vp.width, vp.height);
    std::string error;
    const OtherScene other = BuildOtherScene(engine, scene, watched, &error);
    if (other == OtherScene::Failed) {
        std::fprintf(stderr, "plorrix: %s\n", error.c_str());
        return 1;
    }
    if (other == OtherScene::None) {
        // Hooked in before the start-up runs in DriveTo. The lambda holds the engine by reference,
        // so it may be called only while this function's engine lives.
        if (scene == "consent")
            DrennGames::FrameWork::AdvertisingManager::ConsentForm = [&engine](std::function<void(bool)> answer) {
                DrennGames::UI::YesNoDialog::Open(engine, DrennGames::UI::YesNoDialog::Consent, std::move(answer));
            };
        // Filled by BuildGame; PlayLessons needs its Player and Spawner to make moves.
        DrennGames::FrameWork::ClassicScene game;
        BuildGame(engine, options.autoplay, options.seed, &game);
        // Runs left to right and stops at the first failure, whose text is then in error. For
        // tutorial3 the drive comes first, ShowAdvert lets it pass, and two lessons are played.
        if (!DriveTo(engine, scene, &error) || !ShowAdvert(engine, scene, &error) ||
            (LessonsBefore(scene) > 0 && !PlayLessons(engine, game, LessonsBefore(scene), &error))) {
            std::fprintf(stderr, "plorrix: %s\n", error.c_str());
            return 1;
        }
    }
    // Keys also reach replays, the demo board and previews. A wrong name is a mistake on the
    // command line, hence the usage code instead of 1.
    if (!PressKeys(engine, options.pressKeys, &error)) {
        std::fprintf(stderr, "plorrix: %s\n", error.c_str());
        return PlorrixCli::Usage;
    }
    Platform::Sdl::ScreenshotOptions shot;
    shot.width = options.width;
    shot.height = options.height;
    shot.frames = options.frames;
    if (!Platform::Sdl::RenderScreenshot(engine, options.assetsDir, options.screenshot, shot, &error)) {
        std::fprintf(stderr, "plorrix: %s\n", error.c_str());
        return 1;
    }
    std::printf("plorrix: wrote %s (%dx%d, %s %s, %d frames)\n", options.screenshot.c_str(), options.width,
                options.height, watched ? "replay" : "scene", watched ? options.replayArg.c_str() : scene.c_str(),
                options.frames);
    return 0;
}

} // namespace PlorrixGame
