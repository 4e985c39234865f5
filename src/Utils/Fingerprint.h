#pragma once
// Fingerprint: FNV-1a over texts, as 16 lowercase hex digits. Enough to tell
// one version of some data from another (a level, a set of levels and bots),
// not a seal against someone who means to forge one.
#include <cstdint>
#include <string>
#include <string_view>

namespace DrennGames {

class Fingerprint {
public:
    // Adds a text and a separator after it, so ("ab", "c") and ("a", "bc") differ.
    void Add(std::string_view text);
    std::string Hex() const;
    // One text, without the separator.
    static std::string Of(std::string_view text);

private:
    void Byte(unsigned char byte);
    uint64_t hash = 1469598103934665603ull;
};

} // namespace DrennGames
