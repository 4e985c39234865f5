// The journey on screen. BM_RenderJourneyFrame1080p: one frame of season 2's
// last level (12x12 board, six mission slots) drawn by the software renderer
// at 1080x1920 while collected jewels keep flying to their slot (three more every
// five frames, some forty in flight), median and 99th percentile. BM_SeasonChange: the main menu moving
// to the next season: activation (records written), the season's level list
// loaded into the game manager and the jigsaw rebuilt from its pieces.
// BM_EnterJourneyLevel: the window's road into a level, frame by frame (the
// engine step and the drawing, 720x1280, our blitter as in a window without a
// GPU): the main menu shown for a second and a half at 60 frames a second
// (what a player looks at before pressing), the journey panel, the level
// button, the fade and the level's intro. Reports the worst frame after the
// first (the budget is 16 ms) and how many went over 16 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "Core/DrennDefines.h"
#include "Entities/UserData.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SpriteTextures.h"
#include "UI/AchievementPanel.h"
#include "UI/LevelHud.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {

// Drives the real journey scenes for two measurements: drawing a busy level and changing the
// season. Game assembles the scenes on an engine with in-memory preferences and a saved player,
// then runs towards the main menu. The frame benchmark goes on through the menu's own button
// handlers into the level, keeps jewels in flight and samples only the drawing. The season
// benchmark stays in the menu and repeats the season update on one game. Both use the same data
// folder, which the destructor deletes.
struct Game {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "plorrix-bench-journey";
    Platform::Engine engine;
    SceneAssembly scene;
    LevelScene level;

    Game(int season, int levelNumber, std::unique_ptr<Platform::IResourceStore> resources)
    {
        std::filesystem::create_directories(folder);
        Platform::SetDataFolderOverride(folder.string());
        engine.SetResources(std::move(resources));
        engine.SetPreferences(std::make_unique<Platform::MemoryPreferenceStore>());
        // The player record goes into the preferences before the scenes are built, as encrypted
        // JSON, so that start-up can find a player with the tutorial done and the journey unlocked
        // at the given season and level.
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = season;
        user.Level = levelNumber;
        user.PlayedSeasons = {season};
        user.SeasonStartDate = user.GameStartDate = Platform::DateTime::Now();
        engine.Preferences().SetString(Defines::DrennDefines::PPKEY_USER_DATA,
                                       EncDec::Encrypt(JsonParser::ToJson(user)));
        SceneAssembly::Options options;
        // The callback captures this, so a Game must stay at the address where it was built. It
        // fills level when the assembly calls it with the journey root; until then level is a
        // default LevelScene.
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        scene = SceneAssembly::Build(engine, options);
        SceneAssembly::RunUntilScene(engine, Defines::SceneType::MainScene, 10.0f);
    }
    ~Game()
    {
        Platform::SetDataFolderOverride("");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    MainSceneBase& Main() { return *scene.mainRoot->GetComponent<MainSceneBase>(); }
};

void BM_RenderJourneyFrame1080p(benchmark::State& state)
{
    // SDL reads the driver name when its video part starts, so this has to come before SdlSystem
    // is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::Sdl::SdlSystem sdl(Platform::Sdl::SdlSystem::Mode::Offscreen);
    if (!sdl.Ok()) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    Platform::Sdl::OffscreenTarget target(1080, 1920);
    Game game(2, 10, std::make_unique<Platform::Sdl::SdlResourceStore>(PLORRIX_SOURCE_ASSETS));
    game.engine.App().SetScreenSize(1080, 1920);
    game.Main().OnJourneyButton();
    game.engine.RunFor(0.5f, 1.0f / 60.0f);
    game.Main().OnLevelPlayButton();
    // LevelHud is tested together with the scene change because missionDisplay is read through it
    // below.
    if (!SceneAssembly::RunUntilScene(game.engine, Defines::SceneType::LevelModeScene, 5.0f) || !game.level.LevelHud) {
        state.SkipWithError("the level did not start");
        return;
    }
    game.engine.RunFor(3.5f, 1.0f / 60.0f); // the intro, the slots grown in
    UI::AchievementPanel* display = game.level.LevelHud->missionDisplay;
    // Each call starts three jewels, at x = -2, 0 and 2 with y = -1: the collect events are raised
    // first, then the display is told to play them.
    const auto fly = [&] {
        // Green jewels (slot 0) from across the board: they fly, then punch their slot.
        for (int i = 0; i < 3; ++i)
            UI::AchievementPanel::OnUpdateCollect.Invoke(Defines::BlockType::Jewel, Defines::BlockColor::Green,
                                                         Defines::GearType::None, {-2.0f + 2.0f * i, -1.0f, 0});
        display->PlayCollectParticles();
    };

    Platform::Sdl::Renderer renderer(target.GetRenderer(), PLORRIX_SOURCE_ASSETS);
    renderer.UseDirectSurface(target.Surface());
    const Platform::Sdl::Viewport vp{0, 0, 1080, 1920};
    // Twenty frames are drawn before sampling. Jewels start at i = 0, 5, 10 and 15, so twelve have
    // been launched before the first measured frame.
    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 0) fly();
        game.engine.Step(1.0f / 120.0f);
        renderer.Draw(game.engine, vp);
    }
    target.Pixels();

    std::vector<double> ms;
    int frame = 0;
    int flying = 0;
    for (auto _ : state) {
        // Launching jewels and stepping the engine stay outside the timing, so a sample holds
        // drawing cost alone.
        state.PauseTiming();
        if (frame++ % 5 == 0) fly();
        game.engine.Step(1.0f / 120.0f);
        flying = std::max(flying, display->FlyingCount());
        state.ResumeTiming();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        renderer.Draw(game.engine, vp);
        // Pixels flushes the queued drawing, so it must stand between the two counter reads;
        // without it part of the work would escape the sample.
        target.Pixels();
        const Uint64 t1 = SDL_GetPerformanceCounter();
        ms.push_back(static_cast<double>(t1 - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        // With 600 sorted samples the median is at index 300 and this one at 600 * 99 / 100 = 594;
        // min keeps the index inside the list.
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["flying"] = flying;
        state.counters["images"] = renderer.LastStats().images;
    }
}
// At 1/120 s a step, 600 frames cover five simulated seconds and 120 launches of three jewels.
BENCHMARK(BM_RenderJourneyFrame1080p)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_EnterJourneyLevel(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::Sdl::SdlSystem sdl(Platform::Sdl::SdlSystem::Mode::Offscreen);
    if (!sdl.Ok()) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    constexpr int Width = 720, Height = 1280;
    constexpr float FrameSeconds = 1.0f / 60.0f;
    for (auto _ : state) {
        state.PauseTiming();
        Platform::Sdl::OffscreenTarget target(Width, Height);
        Game game(2, 10, std::make_unique<Platform::Sdl::SdlResourceStore>(PLORRIX_SOURCE_ASSETS));
        game.engine.App().SetScreenSize(Width, Height);
        Platform::Sdl::Renderer renderer(target.GetRenderer(), PLORRIX_SOURCE_ASSETS);
        renderer.UseDirectSurface(target.Surface());
        const Platform::Sdl::Viewport vp{0, 0, Width, Height};
        std::vector<double> ms;
        // One frame as the window makes it, paced at 60 a second.
        const auto frame = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            game.engine.Step(FrameSeconds);
            renderer.Draw(game.engine, vp);
            target.Pixels();
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        };
        state.ResumeTiming();
        for (int i = 0; i < 90; ++i) frame(); // the menu
        game.Main().OnJourneyButton();
        for (int i = 0; i < 30; ++i) frame();
        game.Main().OnLevelPlayButton();
        bool entered = false;
        for (int i = 0; i < 60 * 5; ++i) {
            frame();
            if (!entered && SceneManager::Instance()->CurrentSceneType() == Defines::SceneType::LevelModeScene) {
                entered = true;
                i = 60 * 5 - 150; // the level's first two and a half seconds
            }
        }
        state.PauseTiming();
        if (!entered) {
            state.SkipWithError("the level did not start");
            return;
        }
        double worst = 0;
        int over16 = 0;
        for (size_t i = 1; i < ms.size(); ++i) {
            worst = std::max(worst, ms[i]);
            over16 += ms[i] > 16.0 ? 1 : 0;
        }
        state.counters["first_ms"] = ms.front();
        state.counters["worst_ms"] = worst;
        state.counters["over_16ms"] = over16;
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["made_while_drawing"] = static_cast<double>(renderer.Sprites().RasterizedWhileDrawing());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterJourneyLevel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeasonChange(benchmark::State& state)
{
    Game game(1, 3, std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_ASSETS));
    MainSceneBase& main = game.Main();
    // The game is not reset between calls, so each one starts from the state the previous call
    // left; the counter shows the season reached at the end.
    for (auto _ : state) main.UpdateUserCurrentSeason(true);
    state.counters["season"] = UserDataManager::Instance()->UserData.Season;
}
BENCHMARK(BM_SeasonChange)->Unit(benchmark::kMillisecond);

} // namespace
