// The frame of a classic placement that writes the round to the real store:
// the release, the resolution (no line breaks) and the classic record written
// in one SQLite transaction (WAL, synchronous=FULL) in a temporary folder on
// this machine's disk. Measured: the slowest frame from the release until
// the record is stored, against the 16.7 ms of a 60 Hz frame. Argument 0 runs
// the same frames on the in-memory store, to show what the write adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Contents/ClassicBot.h"
#include "Frameworks/Managers/UserDataManager.h"
#include "Frameworks/SceneBase/ClassicScene.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Platform/Resources.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {

class AnySprite : public Platform::FileResourceStore {
public:
    AnySprite() : FileResourceStore(PLORRIX_SOURCE_DIR "/assets") {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};

void BM_ClassicPlacementFrameWithSave(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "plorrix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path dir = pattern;
    {
        Platform::Engine engine;
        engine.SetResources(std::make_unique<AnySprite>());
        if (state.range(0) != 0)
            engine.SetPreferences(std::make_unique<Platform::SqlitePreferenceStore>(dir));
        else
            engine.SetPreferences(std::make_unique<Platform::MemoryPreferenceStore>());
        UserDataManager::Instance()->UserData.IsPlayedTutorial = true;
        Platform::Node* root = engine.CreateCanvas("ClassicScene", false);
        ClassicSceneOptions options;
        options.ScriptedTray = true;
        ClassicScene scene = ClassicScene::Build(root, options);
        root->SetActive(true);
        engine.RunFor(0.5f);
        constexpr float Frame = 1.0f / 60.0f;
        int placed = 0;
        for (auto _ : state) {
            // A single cell on an emptied board: no line breaks, the record is the whole saved round.
            const int cell = placed++ % 64;
            if (cell == 0) scene.Player->RequestGamePlay(nullptr);
            scene.Scripted->ForceTray({{0, 0, 0}, std::nullopt});
            const int movesBefore = UserDataManager::Instance()->ClassicPlayData.MovesCount;
            auto start = std::chrono::steady_clock::now();
            if (!ClassicBot::Perform(*scene.Player, *scene.Spawner, {0, cell / 8, cell % 8, 0.0})) {
                state.SkipWithError("the placement was refused");
                break;
            }
            double worst = 0;
            for (int f = 0; f < 30 && UserDataManager::Instance()->ClassicPlayData.MovesCount == movesBefore; ++f) {
                engine.Step(Frame);
                const auto now = std::chrono::steady_clock::now();
                worst = std::max(worst, std::chrono::duration<double>(now - start).count());
                start = now;
            }
            if (UserDataManager::Instance()->ClassicPlayData.MovesCount == movesBefore) {
                state.SkipWithError("the placement was never saved");
                break;
            }
            state.SetIterationTime(worst);
            engine.RunFor(0.3f, Frame);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClassicPlacementFrameWithSave)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

} // namespace
