// Cost of one dynamic-spawner wave on boards of several fills. The shape list
// holds all eight classic tier tables, as in a game that climbed to the top
// tier (the longest list classic play can build). The allocation counter must
// stay at zero: waves reuse the spawner's records.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "Core/Extensions.h"
#include "Platform/Random.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"

// Counting replacement of the global allocator; GCC cannot see that the
// replaced new and delete pair up, so its mismatch warning is off here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> allocationCount{0};
}

void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = allocationCount.load();
    long waves = 0;
    for (auto _ : state) {
        wave();
        ++waves;
    }
    state.counters["allocs_per_wave"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(std::max(waves, 1L));
    state.counters["shapes"] = static_cast<double>(spawner.ShapeInfos().size());
}

void BM_Wave8x8_AllTiers(benchmark::State& state) { RunWaves(state, 8, true); }
void BM_Wave8x8_TopTier(benchmark::State& state) { RunWaves(state, 8, false); }
void BM_Wave12x12_AllTiers(benchmark::State& state) { RunWaves(state, 12, true); }

} // namespace

BENCHMARK(BM_Wave8x8_AllTiers)->Arg(0)->Arg(10)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wave8x8_TopTier)->Arg(0)->Arg(10)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wave12x12_AllTiers)->Arg(20)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);
