// Journey levels on the rules engine, beside the classic engine's figures
// (bench_engine): the casual bot (the player model of the balance figures)
// and the greedy one play one fresh first attempt per iteration, cycling
// through every shipped level of the six seasons with the balance report's
// seeds. items_per_second is moves per CPU-second. allocs/move counts the
// allocations of the bot's choice and the move over every move of an
// attempt but its first (the first grows the bot's and the rules' scratch
// lists once per engine): it must be 0. The same attempts through the level
// scene are BM_CasualAttemptOn12x12 and BM_BotAttemptOnShippedLevel.
#include <algorithm>
#include <cstdint>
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
    size_t next = 0;
    int attempt = 0;
    int64_t moves = 0;
    int64_t steadyMoves = 0;
    long steadyAllocations = 0;
    int64_t cleared = 0;
    int64_t attempts = 0;
    for (auto _ : state) {
        const LevelData& level = levels[next];
        const uint64_t seed = Simulation::AttemptSeed(1, level, attempt);
        engine.StartAttempt(level, RoundSeed::Derive(seed, 0));
        ClassicBot bot(kind, seed);
        bool first = true;
        while (!engine.IsOver()) {
            const long before = PlorrixBench::AllocationCount();
            const BotView view = BotView::Of(engine);
            const auto move = bot.ChooseMove(view, BotBoard::Read(view, engine));
            if (!move || !engine.Place(move->Slot, {move->Row, move->Column}).Placed) break;
            ++moves;
            if (!first) {
                steadyAllocations += PlorrixBench::AllocationCount() - before;
                ++steadyMoves;
            }
            first = false;
        }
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
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(steadyMoves, 1));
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
