#pragma once
// Names for the cases of a parameterised test: a case's own words made into
// a name gtest accepts ("combo duration -1" -> "ComboDuration1"), so the
// test list and CTest show what each case is, not the bytes of its value.
#include <cctype>
#include <string>
#include <string_view>

namespace TestNames {

inline std::string Readable(std::string_view words)
{
    std::string name;
    bool wordStart = true;
    for (const char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name.empty() ? "Unnamed" : name;
}

} // namespace TestNames
