#pragma once
// RoundSeed: where each round's rules generator gets its seed. A run started
// with a seed (`--seed S`, a simulator game, a test) numbers its rounds from 0
// and deals round n from Derive(S, n), so the same seed and the same
// placements give the same rounds; without one every round gets a fresh seed.
// Only read when a round starts, never by a draw.
#include <cstdint>
#include <optional>

namespace DrennGames::RoundSeed {

// The seed of this run (none = fresh seeds); numbering starts again at round 0.
void SetRunSeed(std::optional<uint64_t> runSeed);
std::optional<uint64_t> RunSeed();
// The seed of the next round of this run, and counts it.
uint64_t Next();
// Round n's seed in a run seeded with runSeed: SplitMix64's output for
// runSeed + (n + 1) * 0x9E3779B97F4A7C15.
uint64_t Derive(uint64_t runSeed, uint64_t roundNumber);
// The next round (only the next) is dealt from this seed instead: a replay
// being watched or checked, a daily challenge. The run's numbering goes on.
void SetNextSeed(uint64_t seed);
// The daily challenge's seed for a local date: the same for every player.
uint64_t ForDate(int year, int month, int day);

} // namespace DrennGames::RoundSeed
