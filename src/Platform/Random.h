#pragma once
// The uniform pseudo-random generator of the game. Every draw goes through an
// instance of this class (each round's rules generator, the effects
// generators) so that a seed plus the player's inputs replays a round exactly,
// on every compiler: no std:: distribution (their output is
// implementation-defined) is used anywhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // The generator's whole state as text, for save data: 64 lowercase hex
    // digits, the four 64-bit words of xoshiro256** (s[0] first, each most
    // significant digit first). The same text gives the same draws on any machine.
    std::string StateText() const;
    // Takes a state written by StateText; false (and nothing changes) for any
    // other text, the all-zero state included (xoshiro would only draw zeros).
    bool SetStateText(std::string_view text);
    static bool IsStateText(std::string_view text);

    // 64 uniformly distributed bits (xoshiro256**).
    uint64_t NextUInt64();

    // Integer draw from a (included) to b (excluded); a when a == b.
    // Throws ArgumentOutOfRange-style std::out_of_range when b < a.
    int Range(int a, int b);

    // Real draw from a to b, both included.
    float Range(float a, float b);

    // Uniform real from 0 to 1, both included.
    float Value();

    bool operator==(const Random& other) const;

private:
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
};

} // namespace Platform
