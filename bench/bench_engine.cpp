// The classic rules engine with its bots, against a yardstick: a plain
// uint64 8x8 board with a one-ply greedy bot that weighs every placement of
// the tray the way ClassicBot's greedy does (points, free cells, cells boxed
// in, whether the rest of the tray still fits), its tray drawn uniformly from
// the catalogue. One iteration is one whole round; items_per_second is moves
// per CPU-second. allocs/move counts the allocations of the bot's choice and
// the move in steady state, every move but those that take the round to a
// new tier (once per tier and round, counted apart as allocs/tier step, when
// the tier's table joins the spawner's list): it must be 0.
#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Rules/ClassicBot.h"
#include "Rules/ClassicEngine.h"
#include "Rules/RoundSeed.h"
#include "Simulation/ClassicSimulation.h"

#include "AllocationCount.h"

using namespace DrennGames;

namespace {

// Two loops play rounds here. PlayEngine steps a ClassicEngine and a ClassicBot through start,
// choose and place, reading the allocation counter around each move; the yardstick does the same
// on one uint64 in which bit r * 8 + c is the cell at row r, column c. Sim() and Shapes() are
// built at their first call and kept, and both are called ahead of the timed loops, so loading
// assets is not measured. The helpers between them are pure bit tests on such a board word.
const Simulation::ClassicSimulation& Sim()
{
    static const Simulation::ClassicSimulation simulation(PLORRIX_SOURCE_DIR "/assets");
    return simulation;
}

void PlayEngine(benchmark::State& state, ClassicBot::Kind kind)
{
    // One engine serves every iteration: StartRound begins each round anew, and building the
    // engine stays outside the timing.
    const std::unique_ptr<ClassicEngine> engine = Sim().MakeEngine();
    uint64_t seed = 1;
    int64_t moves = 0;
    int64_t tierSteps = 0;
    long steadyAllocations = 0;
    long tierStepAllocations = 0;
    for (auto _ : state) {
        engine->StartRound(RoundSeed::Derive(seed, 0));
        // The engine gets a seed derived from the number and the bot the number itself; the
        // increment comes after both, so iteration n plays seed n. Each run starts again at 1 and
        // replays the same rounds.
        ClassicBot bot(kind, seed++);
        while (!engine->IsGameOver()) {
            // Read ahead of ChooseMove, so the bot's own allocations count towards the move.
            const long before = PlorrixBench::AllocationCount();
            // The tier has to be taken before Place, which may change it; the comparison after the
            // move tells a tier step from a steady move.
            const Defines::ShapeSpawnDifficulty tier = engine->Difficulty();
            const auto move = bot.ChooseMove(BotView::Of(*engine));
            // Place runs only when the bot found a move. No move or a refused one ends the round
            // before anything is counted, so moves and allocations cover accepted placements
            // alone.
            if (!move || !engine->Place(move->Slot, {move->Row, move->Column}).Placed) break;
            ++moves;
            const long made = PlorrixBench::AllocationCount() - before;
            // A new tier's table joins the spawner's list once per tier and round; every other move is steady.
            if (engine->Difficulty() != tier) {
                ++tierSteps;
                tierStepAllocations += made;
            } else {
                steadyAllocations += made;
            }
        }
        benchmark::DoNotOptimize(engine->Score());
    }
    state.SetItemsProcessed(moves);
    state.counters["moves/round"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
    // Tier steps leave the divisor as their allocations left the sum: 100 moves with 4 steps
    // divide by 96. The floor of 1 avoids dividing by zero when no steady move was made.
    state.counters["allocs/move"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(moves - tierSteps, 1));
    state.counters["allocs/tier step"] =
        static_cast<double>(tierStepAllocations) / static_cast<double>(std::max<int64_t>(tierSteps, 1));
}

void BM_EngineGreedyClassic(benchmark::State& state) { PlayEngine(state, ClassicBot::Kind::Greedy); }
BENCHMARK(BM_EngineGreedyClassic)->Unit(benchmark::kMillisecond);

void BM_EngineCasualClassic(benchmark::State& state) { PlayEngine(state, ClassicBot::Kind::Casual); }
BENCHMARK(BM_EngineCasualClassic)->Unit(benchmark::kMillisecond);

void BM_EngineRandomClassic(benchmark::State& state) { PlayEngine(state, ClassicBot::Kind::Random); }
BENCHMARK(BM_EngineRandomClassic)->Unit(benchmark::kMicrosecond);

// --- the yardstick ------------------------------------------------------------------------

constexpr uint64_t RowMask = 0xFFull;
// Bit 0 of every byte, which is column 0; shifted left by c it covers column c.
constexpr uint64_t ColumnMask = 0x0101010101010101ull;

// Adds bits in pairs, then nibbles, then bytes; the multiplication gathers all byte sums in the
// top byte, which the shift brings down. For 0xFF the steps give 0xAA, 0x44, 0x08 and the result
// 8. The largest sum, 64, fits a byte.
int Popcount(uint64_t bits)
{
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full) * 0x0101010101010101ull) >> 56);
}

// Every position of every catalogue shape on the 8x8 board, as one word each.
struct PlainShapes {
    // Runs parallel to cells: one index names the same shape in both, and it is a position in
    // these lists, not a catalogue id.
    std::vector<std::vector<uint64_t>> placements; // per shape
    std::vector<int> cells;
};

const PlainShapes& Shapes()
{
    static const PlainShapes shapes = [] {
        PlainShapes out;
        GlobalShapeList catalogue;
        catalogue.LoadFromFile(PLORRIX_SOURCE_DIR "/assets/resources/GlobalShapeList.json");
        for (const int id : catalogue.Ids()) {
            const ShapeTemplate& shape = catalogue.GetShapeFromId(id);
            std::vector<uint64_t> positions;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    uint64_t mask = 0;
                    // A shape without blocks starts as outside; otherwise its mask of 0 would fit
                    // every board.
                    bool inside = !shape.ShapeBlocks.empty();
                    for (const auto& cell : shape.ShapeBlocks) {
                        const int rr = r + cell.RowId, cc = c + cell.ColumnId;
                        // Once a cell falls outside, inside stays false for the rest of the shape,
                        // which also keeps the shift below within 0 to 63. Cells (0,0) and (0,1)
                        // at c = 7 reach column 8, so that shape keeps 7 * 8 = 56 positions.
                        inside = inside && rr >= 0 && rr < 8 && cc >= 0 && cc < 8;
                        if (inside) mask |= 1ull << (rr * 8 + cc);
                    }
                    if (inside) positions.push_back(mask);
                }
            // Skipped before either list grows, so the two stay aligned and the tray never draws a
            // shape that cannot fit even an empty board.
            if (positions.empty()) continue;
            out.placements.push_back(std::move(positions));
            out.cells.push_back(static_cast<int>(shape.ShapeBlocks.size()));
        }
        return out;
    }();
    return shapes;
}

// Rows and columns are both tested on the unchanged board and only gathered in the mask, so a row
// and a column that cross are both found.
uint64_t FullLines(uint64_t board)
{
    uint64_t cleared = 0;
    for (int r = 0; r < 8; ++r)
        if (((board >> (r * 8)) & RowMask) == RowMask) cleared |= RowMask << (r * 8);
    for (int c = 0; c < 8; ++c)
        if (((board >> c) & ColumnMask) == ColumnMask) cleared |= ColumnMask << c;
    return cleared;
}

// Counted apart from FullLines because its mask does not give the number of lines: a crossing row
// and column are 2 lines but 15 bits.
int LineCount(uint64_t board)
{
    int lines = 0;
    for (int r = 0; r < 8; ++r) lines += ((board >> (r * 8)) & RowMask) == RowMask;
    for (int c = 0; c < 8; ++c) lines += ((board >> c) & ColumnMask) == ColumnMask;
    return lines;
}

// Spreads the free cells one step in four directions; a free cell that no spread reaches has no
// free neighbour. The two masks stop sideways shifts from wrapping into the next or previous row,
// so the board's edge acts as a wall. A free corner with both neighbours filled counts 1.
int BoxedIn(uint64_t board)
{
    const uint64_t free = ~board;
    constexpr uint64_t notLeft = ~ColumnMask, notRight = ~(ColumnMask << 7);
    const uint64_t open = (free << 8) | (free >> 8) | ((free << 1) & notLeft) | ((free >> 1) & notRight);
    return Popcount(free & ~open);
}

bool FitsAnywhere(uint64_t board, const std::vector<uint64_t>& positions)
{
    for (const uint64_t mask : positions)
        if (!(board & mask)) return true;
    return false;
}

// An xorshift step that updates the caller's state in place. The state must not be zero, as zero
// would stay zero forever.
uint64_t Next(uint64_t& state)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

void BM_PlainBoardGreedyYardstick(benchmark::State& state)
{
    const PlainShapes& shapes = Shapes();
    const int kinds = static_cast<int>(shapes.placements.size());
    // Set once outside the loop, so successive rounds draw different trays while every run repeats
    // the same sequence.
    uint64_t rng = 0x9E3779B97F4A7C15ull;
    int64_t moves = 0;
    for (auto _ : state) {
        uint64_t board = 0;
        std::array<int, 3> tray{-1, -1, -1};
        int combo = 0;
        // A round that would never end stops at the simulator's cap.
        for (int roundMoves = 0; roundMoves < Simulation::ClassicSimulation::MaxMoves; ++roundMoves) {
            // A slot of -1 is used up; three new shapes are dealt only when all three are.
            if (tray[0] < 0 && tray[1] < 0 && tray[2] < 0)
                for (int& slot : tray) slot = static_cast<int>(Next(rng) % static_cast<uint64_t>(kinds));
            double bestValue = -1e18;
            int bestSlot = -1;
            uint64_t bestBoard = 0;
            for (int slot = 0; slot < 3; ++slot) {
                if (tray[static_cast<size_t>(slot)] < 0) continue;
                const auto shape = static_cast<size_t>(tray[static_cast<size_t>(slot)]);
                for (const uint64_t mask : shapes.placements[shape]) {
                    if (board & mask) continue;
                    const uint64_t placed = board | mask;
                    const int lines = LineCount(placed);
                    const uint64_t after = placed & ~FullLines(placed);
                    // Two lines give 20 and three give 60; the combo bonus uses the count before
                    // this move. Four cells clearing two lines at combo 1 score 4 + 20 + 20 = 44.
                    const int points = shapes.cells[shape] +
                                       (lines == 0   ? 0
                                        : lines == 1 ? 10
                                                     : lines * (10 * lines - 10)) +
                                       (lines > 0 && combo > 0 ? 10 * combo + 10 : 0);
                    int rest = 0, restFits = 0;
                    // Each remaining shape is tried alone on the cleared board, so two that fit
                    // singly may still block each other.
                    for (int other = 0; other < 3; ++other) {
                        if (other == slot || tray[static_cast<size_t>(other)] < 0) continue;
                        ++rest;
                        restFits += FitsAnywhere(
                            after, shapes.placements[static_cast<size_t>(tray[static_cast<size_t>(other)])]);
                    }
                    // One remaining shape without a place costs as much as 125 points gain. A
                    // single cell on an empty board, with the rest fitting, is worth 4 + 63 = 67.
                    const double value =
                        (rest - restFits) * -500.0 + points * 4.0 + Popcount(~after) * 1.0 - BoxedIn(after) * 6.0;
                    // Strictly greater, so a tie keeps the earlier slot and then the earlier
                    // position.
                    if (value > bestValue) {
                        bestValue = value;
                        bestSlot = slot;
                        // Kept with its full lines still in place, because the combo is worked out
                        // from them after the search.
                        bestBoard = placed;
                    }
                }
            }
            if (bestSlot < 0) break;
            const int lines = LineCount(bestBoard);
            combo = lines > 0 ? combo + 1 : 0;
            board = bestBoard & ~FullLines(bestBoard);
            tray[static_cast<size_t>(bestSlot)] = -1;
            ++moves;
        }
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(moves);
    state.counters["moves/round"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainBoardGreedyYardstick)->Unit(benchmark::kMillisecond);

} // namespace
