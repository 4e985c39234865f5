// A real classic round, frame by frame: the game's whole scene (start-up,
// main menu, then the classic game with its HUD, effects and panels) with the
// built-in bot playing, stepped at 60 frames a second and drawn at 1080x1920
// for 3,600 frames (a minute of play). Each frame is timed as a player gets
// it: the engine step plus the drawing. Reports the median, the 99th
// percentile and the worst frame, and how many pictures were rasterised
// while drawing (0 when the scene's art was all prepared ahead).
//   BM_PlayFrames/0: SDL's software renderer with its own blitters.
//   BM_PlayFrames/1: our blitter into the surface (screenshots, the window
//                    without a GPU).
//   BM_PlayFramesWindow/0: the window's presentation without a GPU: drawn
//                    into the window framebuffer and shown (dummy display).
//   BM_PlayFramesWindow/1: through one streaming texture of a window renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "Core/DrennDefines.h"
#include "Core/Enums.h"
#include "Core/Extensions.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Managers/SceneManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/RoundSeed.h"
#include "Scenes/ClassicAutoplay.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SpriteTextures.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"
#if __has_include("Sdl/WindowPresenter.h")
#include "Sdl/WindowPresenter.h"
#define PLORRIX_HAS_PRESENTER 1
#endif

using namespace DrennGames;

namespace {

constexpr int Width = 1080, Height = 1920, Frames = 3600;
constexpr float FrameSeconds = 1.0f / 60.0f;

template <class T>
void Put(Platform::PreferenceStore& store, const char* key, const T& record)
{
    store.SetString(key, EncDec::Encrypt(JsonParser::ToJson(record)));
}

// The game as `plorrix --autoplay` runs it, for a returning player, up to the classic scene.
struct Game {
    Platform::Engine engine;
    FrameWork::ClassicScene classic;

    bool Start()
    {
        Platform::SetDataFolderOverride(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                        "/plorrix-bench-play");
        RoundSeed::SetRunSeed(7);
        engine.EffectsRandom().SetSeed(7 ^ 0x5EEDull);
        engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(PLORRIX_SOURCE_ASSETS));
        engine.App().TargetFrameRate = 120;
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        UserData user;
        user.IsPlayedTutorial = true;
        user.GameStartDate = Platform::DateTime::Now();
        Put(*store, Defines::DrennDefines::PPKEY_USER_DATA, user);
        Put(*store, Defines::DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicModeData{});
        engine.SetPreferences(std::move(store));
        engine.App().SetScreenSize(Width, Height);
        FrameWork::SceneAssembly::Options options;
        options.classic = [this](Platform::Node* root) { classic = FrameWork::ClassicAutoplay::Build(root, 7).Game; };
        FrameWork::SceneAssembly::Build(engine, options);
        using Defines::SceneType;
        for (int f = 0; f < 3000; ++f) {
            engine.Step(FrameSeconds);
            if (FrameWork::SceneAssembly::RunUntilScene(engine, SceneType::MainScene, 0.0f)) break;
        }
        FrameWork::SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
        return FrameWork::SceneAssembly::RunUntilScene(engine, SceneType::ClassicModeScene, 5.0f);
    }
};

void Report(benchmark::State& state, std::vector<double> ms, long long rasterized)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
    state.counters["rasters_in_play"] = static_cast<double>(rasterized);
}

// Steps and draws the game for Frames frames; `draw` draws (and shows) one.
void Play(benchmark::State& state, Game& game, const std::function<void()>& draw,
          const std::function<long long()>& rasterized)
{
    // The first frame of the classic scene prepares its art: not play.
    draw();
    const long long before = rasterized();
    std::vector<double> ms;
    ms.reserve(Frames);
    for (auto _ : state) {
        for (int f = 0; f < Frames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            game.engine.Step(FrameSeconds);
            draw();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    Report(state, std::move(ms), rasterized() - before);
}

void BM_PlayFrames(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::Sdl::SdlSystem sdl(Platform::Sdl::SdlSystem::Mode::Offscreen);
    Game game;
    if (!sdl.Ok() || !game.Start()) {
        state.SkipWithError("the game did not reach the classic scene");
        return;
    }
    Platform::Sdl::OffscreenTarget target(Width, Height);
    Platform::Sdl::Renderer renderer(target.GetRenderer(), PLORRIX_SOURCE_ASSETS);
    if (state.range(0)) renderer.UseDirectSurface(target.Surface());
    const Platform::Sdl::Viewport vp = Platform::Sdl::Renderer::FitViewport(Width, Height);
    Play(
        state, game,
        [&] {
            renderer.Draw(game.engine, vp);
            target.Pixels();
        },
        [&]() -> long long {
#ifdef PLORRIX_HAS_PRESENTER
            return renderer.Sprites().RasterizedWhileDrawing();
#else
            return 0;
#endif
        });
}
BENCHMARK(BM_PlayFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

#ifdef PLORRIX_HAS_PRESENTER
void BM_PlayFramesWindow(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::Sdl::SdlSystem sdl(Platform::Sdl::SdlSystem::Mode::Window);
    Game game;
    if (!sdl.Ok() || !game.Start()) {
        state.SkipWithError("the game did not reach the classic scene");
        return;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, Width, Height, 0);
    SDL_Renderer* windowRenderer = state.range(0) ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!window || (state.range(0) && !windowRenderer)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        auto presenter =
            state.range(0)
                ? std::make_unique<Platform::Sdl::WindowPresenter>(windowRenderer, PLORRIX_SOURCE_ASSETS, true)
                : std::make_unique<Platform::Sdl::WindowPresenter>(window, PLORRIX_SOURCE_ASSETS);
        if (!presenter->Resize(Width, Height)) {
            state.SkipWithError(SDL_GetError());
        } else {
            Play(
                state, game, [&] { presenter->Present(game.engine); },
                [&]() -> long long { return presenter->GetRenderer().Sprites().RasterizedWhileDrawing(); });
        }
    }
    if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_PlayFramesWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
#endif

} // namespace
