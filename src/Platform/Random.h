#pragma once
// The one uniform pseudo-random generator of the game. Every draw goes through
// an instance of this class so that a seed plus the player's inputs replays a
// game exactly, on every compiler: no std:: distribution (their output is
// implementation-defined) is used anywhere.
#include <cstdint>

namespace Platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // 64 uniformly distributed bits (xoshiro256**).
    uint64_t NextUInt64();

    // Integer draw from a (included) to b (excluded); a when a == b.
    // Throws ArgumentOutOfRange-style std::out_of_range when b < a.
    int Range(int a, int b);

    // Real draw from a to b, both included.
    float Range(float a, float b);

    // Uniform real from 0 to 1, both included.
    float Value();

private:
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

} // namespace Platform
