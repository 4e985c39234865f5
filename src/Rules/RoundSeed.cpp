/*
 * Hands out one seed per round from a single shared record. Next prefers a one-time seed, then one
 * derived from the run seed, then a random one, and it counts the round in each case.
 */
#include "Rules/RoundSeed.h"

#include <random>

namespace DrennGames::RoundSeed {

namespace {
struct RunState {
    std::optional<uint64_t> runSeed;
    uint64_t nextRound = 0;
    std::optional<uint64_t> nextSeed;
};
// Built on first use, so it is ready however early a caller asks.
RunState& State()
{
    static RunState state;
    return state;
}
} // namespace

// Replaces the whole record, so a pending SetNextSeed is dropped; call that afterwards.
void SetRunSeed(std::optional<uint64_t> runSeed) { State() = RunState{runSeed, 0, std::nullopt}; }

std::optional<uint64_t> RunSeed() { return State().runSeed; }

uint64_t Derive(uint64_t runSeed, uint64_t roundNumber)
{
    // Adding 1 keeps run seed 0, round 0 from mixing a plain zero, which would stay zero. Overflow
    // wraps by design of unsigned arithmetic.
    uint64_t z = runSeed + (roundNumber + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void SetNextSeed(uint64_t seed) { State().nextSeed = seed; }

uint64_t ForDate(int year, int month, int day)
{
    // A constant of our own as the "run", the date's digits as the round.
    constexpr uint64_t DailyRun = 0xDA11C4A11E26E000ull;
    // For example, 5 March 2024 becomes 20240305.
    return Derive(DailyRun, static_cast<uint64_t>(year) * 10000u + static_cast<uint64_t>(month) * 100u +
                                static_cast<uint64_t>(day));
}

uint64_t Next()
{
    RunState& state = State();
    if (state.nextSeed) {
        const uint64_t seed = *state.nextSeed;
        state.nextSeed.reset();
        // The replaced round still uses up its number: if it stands in for round 1, the next is
        // derived as round 2.
        ++state.nextRound;
        return seed;
    }
    if (state.runSeed) return Derive(*state.runSeed, state.nextRound++);
    ++state.nextRound;
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

} // namespace DrennGames::RoundSeed
