/*
 * Mixes bytes one at a time into a running 64-bit hash, so their order counts; Hex only reads it,
 * and more can be added afterwards.
 */
#include "Utils/Fingerprint.h"

#include <cstdio>

namespace DrennGames {

void Fingerprint::Byte(unsigned char byte)
{
    hash ^= byte;
    hash *= 1099511628211ull;
}

void Fingerprint::Add(std::string_view text)
{
    for (const char c : text) Byte(static_cast<unsigned char>(c));
    // UTF-8 never contains 0xff, so the separator cannot be mistaken for text.
    Byte(0xff);
}

std::string Fingerprint::Hex() const
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Fingerprint::Of(std::string_view text)
{
    Fingerprint print;
    for (const char c : text) print.Byte(static_cast<unsigned char>(c));
    return print.Hex();
}

} // namespace DrennGames
