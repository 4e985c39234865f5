#include "Rules/RoundSeed.h"

#include <random>

namespace DrennGames::RoundSeed {

namespace {
struct RunState {
    std::optional<uint64_t> runSeed;
    uint64_t nextRound = 0;
};
RunState& State()
{
    static RunState state;
    return state;
}
} // namespace

void SetRunSeed(std::optional<uint64_t> runSeed) { State() = RunState{runSeed, 0}; }

std::optional<uint64_t> RunSeed() { return State().runSeed; }

uint64_t Derive(uint64_t runSeed, uint64_t roundNumber)
{
    uint64_t z = runSeed + (roundNumber + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Next()
{
    RunState& state = State();
    if (state.runSeed) return Derive(*state.runSeed, state.nextRound++);
    ++state.nextRound;
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

} // namespace DrennGames::RoundSeed
