// The bot run of the shipped levels: one greedy attempt at the biggest
// season-1 level (level 10: 12 x 12, gears and a collect mission) on the headless
// level scene, scene set-up included. Reported per level attempt; the
// levels check of the test suite plays twenty of these.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "Entities/SeasonDataLoader.h"
#include "Simulation/JourneySimulation.h"

using namespace DrennGames;

namespace {

void BM_BotAttemptOnShippedLevel(benchmark::State& state)
{
    SeasonDataLoader loader;
    if (!loader.LoadManifest(PLORRIX_SOURCE_DIR "/assets/levels/manifest.json") || loader.LoadAllSeasonData() < 1) {
        state.SkipWithError("shipped seasons missing");
        return;
    }
    const auto& season = *loader.GetLoadedLevelDatas(1);
    const LevelData& level =
        *std::max_element(season.begin(), season.end(),
                          [](const LevelData& a, const LevelData& b) { return a.LevelNumber < b.LevelNumber; });
    const Simulation::JourneySimulation simulation(PLORRIX_SOURCE_DIR "/assets",
                                                   Simulation::JourneySimulation::Path::Scene);
    int moves = 0;
    for (auto _ : state) {
        const auto report = simulation.PlayLevel(level, 1, 1, ClassicBot::Kind::Greedy);
        moves = report.Moves;
        benchmark::DoNotOptimize(report);
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_BotAttemptOnShippedLevel)->Unit(benchmark::kMillisecond);

} // namespace
