/*
 * Keeps 256 bits of state in s_ and turns them into integers and floats. SetSeed spreads one
 * 64-bit seed over the four words. Both Range overloads get their bits, directly or through Value,
 * from NextUInt64, so the order of calls decides what each one receives. SetStateText resumes a
 * stream but leaves seed_ as it was.
 */
#include "Platform/Random.h"

#include <stdexcept>
#include <string>

namespace Platform {

namespace {
uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::SetSeed(uint64_t seed)
{
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix64 advances x on each call, so even seed 0 gives four different words, not the
    // all-zero state.
    for (auto& word : s_) word = SplitMix64(x);
}

uint64_t Random::NextUInt64()
{
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below. Another order of these steps would give a different stream
    // and break replays.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
constexpr size_t StateDigits = 64;
} // namespace

std::string Random::StateText() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(StateDigits);
    for (uint64_t word : s_)
        for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(word >> shift) & 0xFu]);
    return text;
}

bool Random::IsStateText(std::string_view text)
{
    if (text.size() != StateDigits) return false;
    bool anyBit = false;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        anyBit = anyBit || d != 0;
    }
    return anyBit;
}

bool Random::SetStateText(std::string_view text)
{
    // Checking the whole text first keeps s_ intact on failure and means HexDigit cannot return -1
    // below.
    if (!IsStateText(text)) return false;
    size_t at = 0;
    for (auto& word : s_) {
        word = 0;
        for (int i = 0; i < 16; ++i) word = (word << 4) | static_cast<uint64_t>(HexDigit(text[at++]));
    }
    return true;
}

// Compares the position in the stream only; seed_ is ignored.
bool Random::operator==(const Random& other) const
{
    for (size_t i = 0; i < 4; ++i)
        if (s_[i] != other.s_[i]) return false;
    return true;
}

int Random::Range(int a, int b)
{
    // Equal bounds use up no draw, and returning here keeps span from being 0 in the modulo.
    if (a == b) return a;
    if (b < a)
        throw std::out_of_range("Random.Range: upper bound " + std::to_string(b) + " is below lower bound " +
                                std::to_string(a));
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For Range(0, 10), UINT64_MAX % 10 is 5, so the top values that would favour small remainders
    // are drawn again.
    uint64_t r;
    do {
        r = NextUInt64();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float Random::Value()
{
    // 24 bits map exactly onto float; dividing by 2^24-1 makes both ends reachable.
    const uint32_t bits = static_cast<uint32_t>(NextUInt64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b)
{
    const float u = Value();
    // Returns b itself, because a + (b - a) can round to a neighbouring float.
    if (u >= 1.0f) return b;
    return a + (b - a) * u;
}

} // namespace Platform
