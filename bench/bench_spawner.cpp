// Cost of one dynamic-spawner wave on boards of several fills. The shape list
// holds all eight classic tier tables, as in a game that climbed to the top
// tier (the longest list classic play can build). The allocation counter must
// stay at zero: waves reuse the spawner's records.
#include <vector>

#include <benchmark/benchmark.h>

#include "Core/Extensions.h"
#include "Platform/Random.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"

#include "AllocationCount.h"

namespace {

using namespace DrennGames;

const std::string kAssets = std::string(PLORRIX_SOURCE_DIR) + "/assets/resources";

const GlobalShapeList& Catalogue()
{
    static const GlobalShapeList list = [] {
        GlobalShapeList l;
        l.LoadFromFile(kAssets + "/GlobalShapeList.json");
        return l;
    }();
    return list;
}

const ClassicShapeTables::TableMap& Tables()
{
    static const auto tables = ClassicShapeTables::LoadFromFolder(kAssets);
    return tables;
}

std::vector<std::vector<uint8_t>> Boards(int side, double fill, int count)
{
    Platform::Random rng(7);
    std::vector<std::vector<uint8_t>> boards;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> cells(static_cast<size_t>(side * side));
        for (auto& cell : cells) cell = rng.Value() < fill ? 1 : 0;
        boards.push_back(std::move(cells));
    }
    return boards;
}

void RunWaves(benchmark::State& state, int side, bool allTables)
{
    const double fill = static_cast<double>(state.range(0)) / 100.0;
    Platform::Random rules(11);
    DynamicShapeSpawner spawner(rules);
    spawner.Initialize(side, side, Catalogue(), side == 8 ? Defines::GameMode::Classic : Defines::GameMode::Level);
    if (allTables) {
        for (const auto& [tier, table] : Tables()) spawner.SetShapeDatas(table);
    } else {
        spawner.SetShapeDatas(Tables().at(Defines::ShapeSpawnDifficulty::SuperHell3));
    }
    const auto boards = Boards(side, fill, 256);
    // Tiers cycle so every set type is dealt; the first lap warms the records up.
    size_t i = 0;
    auto wave = [&] {
        const auto tier = static_cast<Defines::ShapeSpawnDifficulty>(1 + static_cast<int>(i % 8));
        benchmark::DoNotOptimize(spawner.GetDynamicShapeIds(boards[i % boards.size()], tier, true));
        ++i;
    };
    for (size_t warm = 0; warm < boards.size(); ++warm) wave();
    const long before = PlorrixBench::AllocationCount();
    long waves = 0;
    for (auto _ : state) {
        wave();
        ++waves;
    }
    state.counters["allocs_per_wave"] =
        static_cast<double>(PlorrixBench::AllocationCount() - before) / static_cast<double>(std::max(waves, 1L));
    state.counters["shapes"] = static_cast<double>(spawner.ShapeInfos().size());
}

void BM_Wave8x8_AllTiers(benchmark::State& state) { RunWaves(state, 8, true); }
void BM_Wave8x8_TopTier(benchmark::State& state) { RunWaves(state, 8, false); }
void BM_Wave12x12_AllTiers(benchmark::State& state) { RunWaves(state, 12, true); }

} // namespace

BENCHMARK(BM_Wave8x8_AllTiers)->Arg(0)->Arg(10)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wave8x8_TopTier)->Arg(0)->Arg(10)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wave12x12_AllTiers)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
