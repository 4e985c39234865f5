/*
 * Answers how large a text comes out, from the installed measure or, without one, from a character
 * estimate. One measure is held at a time for the whole process, and each change of it raises the
 * generation so that callers can tell an old result.
 */
#include "Platform/TextMeasure.h"

#include <algorithm>
#include <utility>

#include "Platform/Text.h"

namespace Platform {

namespace {
struct Installed {
    const void* owner = nullptr;
    TextMeasure::Function measure;
};
int g_generation = 0;
Installed& Current()
{
    static Installed installed;
    return installed;
}

// One UTF-8 code point from s at i (i moves past it); a broken byte counts as one.
char32_t Next(const std::string& s, size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i++]);
    // The lead byte gives the count of bytes that follow: 0xE0 to 0xEF two, for instance. A stray
    // byte below 0xC0 stands alone.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// Widths are fractions of the font size.
float Advance(char32_t cp, bool bold)
{
    if (cp >= 0x1100) return 1.0f; // Hangul, Kana, Kanji, full-width forms
    if (cp == ' ') return 0.28f;
    if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z')) return bold ? 0.64f : 0.6f;
    if (cp >= 'a' && cp <= 'z') return bold ? 0.58f : 0.54f;
    return 0.36f; // punctuation
}
} // namespace

Vector2 TextMeasure::Estimate(const Text& text)
{
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (size_t i = 0; i < text.Value.size();) {
        const char32_t cp = Next(text.Value, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += Advance(cp, text.Bold) * text.FontSize;
    }
    widest = std::max(widest, line);
    // Lines lie 1.2 sizes apart and the last adds one size: three lines at size 10 give 10 * (2.4
    // + 1) = 34.
    return {widest, text.Value.empty() ? 0.0f : text.FontSize * (1.2f * static_cast<float>(lines - 1) + 1.0f)};
}

Vector2 TextMeasure::Size(const Text& text)
{
    const Installed& installed = Current();
    return installed.measure ? installed.measure(text) : Estimate(text);
}

void TextMeasure::Install(const void* owner, Function measure)
{
    Current() = {owner, std::move(measure)};
    ++g_generation;
}

int TextMeasure::Generation() { return g_generation; }

void TextMeasure::Uninstall(const void* owner)
{
    // An owner that was already replaced must not remove its successor's measure.
    if (Current().owner != owner) return;
    Current() = {};
    ++g_generation;
}

} // namespace Platform
