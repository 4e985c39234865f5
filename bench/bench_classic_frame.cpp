// One headless frame of the classic scene while lines break: a row and a
// column go at once (line effects, cell break effects, board shake, combo
// and score reports, refill, no-space check), measured over the first six
// frames after the release, per frame. Set-up and the tail of the effects
// run outside the timing. Argument 1 runs the game's HUD (pop-ups, floating
// points, combo gauge and themes), 0 its headless stand-in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicScene.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {

class AnySpriteStore : public Platform::FileResourceStore {
public:
    AnySpriteStore() : FileResourceStore(PLORRIX_SOURCE_DIR "/assets") {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};

void BM_ClassicFrameDuringLineBreak(benchmark::State& state)
{
    Platform::Engine engine;
    engine.SetResources(std::make_unique<AnySpriteStore>());
    UserDataManager::Instance()->UserData.IsPlayedTutorial = true;
    Platform::Node* root = engine.CreateCanvas("ClassicScene", false);
    ClassicSceneOptions options;
    options.ScriptedTray = true;
    options.GameHud = state.range(0) != 0; // the game's HUD and panels, or the headless stand-in
    ClassicScene scene = ClassicScene::Build(root, options);
    root->SetActive(true);
    engine.RunFor(0.5f);
    constexpr float Frame = 1.0f / 60.0f;
    constexpr int Frames = 6;
    for (auto _ : state) {
        // Row 0 and column 0 full but for their shared corner.
        for (int i = 1; i < 8; ++i) {
            for (auto [r, c] : {std::pair{0, i}, std::pair{i, 0}}) {
                Block* cell = nullptr;
                scene.Board->TryGetBlockByRowColumn(r, c, cell);
                if (!cell->IsFilled)
                    cell->FillBlock(ExistBlockData::CreateNormalBlockData(r, c, Defines::BlockColor::Blue, 3));
            }
        }
        scene.Scripted->ForceTray({{0, 0, 0}, std::nullopt});
        const auto start = std::chrono::steady_clock::now();
        if (!ClassicBot::Perform(*scene.Player, *scene.Spawner, {0, 0, 0, 0.0})) {
            state.SkipWithError("the placement was refused");
            break;
        }
        for (int f = 0; f < Frames; ++f) engine.Step(Frame);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed / Frames);
        engine.RunFor(1.0f, Frame); // the effects finish
    }
}
BENCHMARK(BM_ClassicFrameDuringLineBreak)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
