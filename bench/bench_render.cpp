// One classic game frame drawn by the software renderer at 1080x1920: the
// full 8x8 board, the tray, the HUD with a score that changes every frame
// (its text is laid out anew each time, as during a count-up) and 200
// particles in flight. Reports the median and 99th percentile frame time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Text.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"
#include "UI/DemoScene.h"

using namespace Platform;

namespace {

void BM_RenderClassicFrame1080p(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Sdl::SdlSystem sdl(Sdl::SdlSystem::Mode::Offscreen);
    if (!sdl.Ok()) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    Sdl::OffscreenTarget target(1080, 1920);
    Engine engine;
    engine.SetResources(std::make_unique<Sdl::SdlResourceStore>(PLORRIX_SOURCE_ASSETS));
    engine.App().SetScreenSize(1080, 1920);
    Node* canvas = DrennGames::UI::DemoScene::Build(engine);

    // Fill the empty cells so the board is full.
    Node* blocks = canvas->Find("Board/Blocks");
    std::vector<bool> used(64, false);
    for (const auto& c : DrennGames::UI::DemoScene::BoardCells())
        used[static_cast<size_t>(c.row * 8 + c.column)] = true;
    for (int i = 0; i < 64; ++i) {
        if (used[static_cast<size_t>(i)]) continue;
        Node* n = blocks->CreateChild("Fill");
        n->SetAnchoredPosition(DrennGames::UI::DemoScene::CellCentre(i / 8, i % 8) -
                               DrennGames::UI::DemoScene::BoardCentre);
        n->SetSizeDelta({70, 70});
        n->AddComponent<Image>()->Sprite = engine.Resources().GetSprite("5");
    }
    // 200 particles alive all the time.
    auto* sparks = canvas->Find("Board/Burst")->GetComponent<ParticleEmitter>();
    sparks->Bursts.clear();
    sparks->MaxParticles = 200;
    sparks->LifetimeMin = sparks->LifetimeMax = 1e6f;
    sparks->Gravity = {};
    sparks->SpeedMin = 5;
    sparks->SpeedMax = 20;
    sparks->Clear();
    sparks->Emit(200);
    auto* score = canvas->Find("Hud/ScoreText")->GetComponent<Text>();

    Sdl::Renderer renderer(target.GetRenderer(), PLORRIX_SOURCE_ASSETS);
    if (state.range(0)) renderer.UseDirectSurface(target.Surface());
    const Sdl::Viewport vp{0, 0, 1080, 1920};
    // Warm-up: pictures are rasterised once at their on-screen size.
    for (int i = 0; i < 10; ++i) {
        engine.Step(1.0f / 120.0f);
        renderer.Draw(engine, vp);
    }
    target.Pixels();

    std::vector<double> ms;
    int value = 2480;
    for (auto _ : state) {
        state.PauseTiming();
        score->SetText(std::to_string(value += 7));
        engine.Step(1.0f / 120.0f);
        state.ResumeTiming();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        renderer.Draw(engine, vp);
        target.Pixels(); // flushes the queued drawing
        const Uint64 t1 = SDL_GetPerformanceCounter();
        ms.push_back(static_cast<double>(t1 - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["particles"] = renderer.LastStats().particles;
        state.counters["images"] = renderer.LastStats().images;
    }
}
// Argument: 1 = our blitter into the surface, 0 = SDL's own software paths only.
BENCHMARK(BM_RenderClassicFrame1080p)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
