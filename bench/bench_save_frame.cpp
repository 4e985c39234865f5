// The frame of a classic placement that writes the round to the real store:
// the release, the resolution (no line breaks) and the classic record written
// in one SQLite transaction (WAL, synchronous=FULL) in a temporary folder on
// this machine's disk. Measured: from the release to the end of the frame the
// record is stored in (counter "frames": how many frames that took), against
// the 16.7 ms of a 60 Hz frame. Argument 0 runs the same frames on the
// in-memory store, to show what the write adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Platform/Resources.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicScene.h"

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
        std::vector<double> times;
        for (auto _ : state) {
            // Single cells on the 7x7 corner of an emptied board: no row or column ever fills,
            // so no line breaks and the placement resolves in the frame of its release.
            const int cell = placed++ % 49;
            if (cell == 0) scene.Player->RequestGamePlay(nullptr);
            scene.Scripted->ForceTray({{0, 0, 0}, std::nullopt});
            const int movesBefore = UserDataManager::Instance()->ClassicPlayData.MovesCount;
            // The release is handled in a frame: from it to the end of the frame the record is stored in.
            const auto start = std::chrono::steady_clock::now();
            if (!ClassicBot::Perform(*scene.Player, *scene.Spawner, {0, cell / 7, cell % 7, 0.0})) {
                state.SkipWithError("the placement was refused");
                break;
            }
            int frames = 0;
            do {
                engine.Step(Frame);
                ++frames;
            } while (frames < 30 && UserDataManager::Instance()->ClassicPlayData.MovesCount == movesBefore);
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (UserDataManager::Instance()->ClassicPlayData.MovesCount == movesBefore) {
                state.SkipWithError("the placement was never saved");
                break;
            }
            state.counters["frames"] = frames;
            state.SetIterationTime(elapsed);
            times.push_back(elapsed);
            engine.RunFor(0.3f, Frame);
        }
        // The spread matters more than the mean: a frame over budget is a visible stall.
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            const auto at = [&](double q) {
                return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))] * 1e3;
            };
            state.counters["p50_ms"] = at(0.5);
            state.counters["p99_ms"] = at(0.99);
            state.counters["max_ms"] = times.back() * 1e3;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClassicPlacementFrameWithSave)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

} // namespace
