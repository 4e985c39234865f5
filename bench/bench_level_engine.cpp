// Journey levels on the rules engine, beside the classic engine's figures
// (bench_engine): the casual bot (the player model of the balance figures)
// and the greedy one play one fresh first attempt per iteration, cycling
// through every shipped level of the six seasons with the balance report's
// seeds. items_per_second is moves per CPU-second, the bot's choice included;
// engine moves/s counts the CPU time of the moves alone (placing, the hits,
// rockets, dealing the next wave). allocs/move counts the allocations of the
// bot's choice and the move in steady state (after one untimed pass over
// every level has grown the bot's and the rules' scratch lists): it must be
// 0. The same casual attempts through the level scene are BM_SceneCasualLevels.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "Rules/BotBoard.h"
#include "Rules/ClassicBot.h"
#include "Rules/LevelEngine.h"
#include "Rules/RoundSeed.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"

#include "AllocationCount.h"

using namespace DrennGames;

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const std::vector<LevelData>& ShippedLevels()
{
    static const std::vector<LevelData> levels = [] {
        std::vector<LevelData> all;
        for (const auto& season : Simulation::ReadSeasons(PLORRIX_SOURCE_DIR "/assets/levels/manifest.json").Seasons)
            for (const auto& level : season.Levels) all.push_back(level.Level);
        return all;
    }();
    return levels;
}

void PlayLevels(benchmark::State& state, ClassicBot::Kind kind)
{
    const auto& levels = ShippedLevels();
    if (levels.empty()) {
        state.SkipWithError("shipped seasons missing");
        return;
    }
    const Simulation::JourneySimulation simulation(PLORRIX_SOURCE_DIR "/assets");
    LevelEngine engine(simulation.EngineData());
    const auto play = [&engine](ClassicBot& bot, auto&& eachMove) {
        while (!engine.IsOver()) {
            const BotView view = BotView::Of(engine);
            const auto move = bot.ChooseMove(view, BotBoard::Read(view, engine));
            if (!move) break;
            const double start = CpuSeconds();
            const bool placed = engine.Place(move->Slot, {move->Row, move->Column}).Placed;
            eachMove(CpuSeconds() - start);
            if (!placed) break;
        }
    };
    for (const LevelData& level : levels) {
        engine.StartAttempt(level, RoundSeed::Derive(Simulation::AttemptSeed(1, level, 0), 0));
        ClassicBot bot(kind, 1);
        play(bot, [](double) {});
    }
    double engineSeconds = 0.0;
    size_t next = 0;
    int attempt = 0;
    int64_t moves = 0;
    long steadyAllocations = 0;
    int64_t cleared = 0;
    int64_t attempts = 0;
    for (auto _ : state) {
        const LevelData& level = levels[next];
        const uint64_t seed = Simulation::AttemptSeed(1, level, attempt);
        engine.StartAttempt(level, RoundSeed::Derive(seed, 0));
        ClassicBot bot(kind, seed);
        long before = PlorrixBench::AllocationCount();
        play(bot, [&](double seconds) {
            engineSeconds += seconds;
            ++moves;
            steadyAllocations += PlorrixBench::AllocationCount() - before;
            before = PlorrixBench::AllocationCount();
        });
        cleared += engine.IsCleared() ? 1 : 0;
        ++attempts;
        if (++next == levels.size()) {
            next = 0;
            ++attempt;
        }
        benchmark::DoNotOptimize(engine.Score());
    }
    state.SetItemsProcessed(moves);
    state.counters["moves/attempt"] = static_cast<double>(moves) / static_cast<double>(std::max<int64_t>(attempts, 1));
    state.counters["cleared"] = static_cast<double>(cleared) / static_cast<double>(std::max<int64_t>(attempts, 1));
    state.counters["allocs/move"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(moves, 1));
    state.counters["engine moves/s"] = static_cast<double>(moves) / std::max(engineSeconds, 1e-9);
}

void BM_EngineCasualLevels(benchmark::State& state) { PlayLevels(state, ClassicBot::Kind::Casual); }
BENCHMARK(BM_EngineCasualLevels)->Unit(benchmark::kMillisecond);

void BM_EngineGreedyLevels(benchmark::State& state) { PlayLevels(state, ClassicBot::Kind::Greedy); }
BENCHMARK(BM_EngineGreedyLevels)->Unit(benchmark::kMillisecond);

// The same casual attempts through the level scene, for the ratio.
void BM_SceneCasualLevels(benchmark::State& state)
{
    const auto& levels = ShippedLevels();
    if (levels.empty()) {
        state.SkipWithError("shipped seasons missing");
        return;
    }
    const Simulation::JourneySimulation simulation(PLORRIX_SOURCE_DIR "/assets",
                                                   Simulation::JourneySimulation::Path::Scene);
    size_t next = 0;
    int attempt = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        const LevelData& level = levels[next];
        const auto report =
            simulation.PlayLevel(level, 1, Simulation::AttemptSeed(1, level, attempt), ClassicBot::Kind::Casual);
        moves += report.Moves;
        if (++next == levels.size()) {
            next = 0;
            ++attempt;
        }
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_SceneCasualLevels)->Unit(benchmark::kMillisecond);

} // namespace
