// The casual bot on the shipped 12 x 12 levels: one fresh attempt per
// iteration (scene set-up included), cycling through every 12 x 12 level of
// the six seasons. items_per_second is attempts per second on one core; the
// balance report runs 2 x 200 of these per level, spread over the cores.
#include <benchmark/benchmark.h>

#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"

using namespace DrennGames;

namespace {

void BM_CasualAttemptOn12x12(benchmark::State& state)
{
    const Simulation::SeasonsRead read = Simulation::ReadSeasons(PLORRIX_SOURCE_DIR "/assets/levels/manifest.json");
    std::vector<LevelData> levels;
    for (const auto& season : read.Seasons)
        for (const auto& level : season.Levels)
            if (level.Level.RowCount == 12) levels.push_back(level.Level);
    if (levels.empty()) {
        state.SkipWithError("no 12 x 12 levels shipped");
        return;
    }
    const Simulation::JourneySimulation simulation(PLORRIX_SOURCE_DIR "/assets",
                                                   Simulation::JourneySimulation::Path::Scene);
    size_t next = 0;
    int64_t moves = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto report = simulation.PlayLevel(levels[next], 1, seed++, ClassicBot::Kind::Casual);
        next = (next + 1) % levels.size();
        moves += report.Moves;
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/attempt"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_CasualAttemptOn12x12)->Unit(benchmark::kMillisecond);

} // namespace
