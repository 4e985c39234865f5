/*
 * Turns the text of number fields into values and back. Both parsers trim blanks first and give no
 * value unless the whole remaining text is a number, so "12px" is refused, not read as 12.
 */
#include "LevelEditor/EditorText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace DrennGames::LevelEditor {

namespace {
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<int> TryParseInt(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Empty input ends here, so a blank field gives no value rather than 0.
    if (text.empty() || text.size() > 16) return std::nullopt;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int sets ec; leftover characters leave ptr short of the end.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> TryParseFloat(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.size() > 64) return std::nullopt;
    // strtof needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    // strtof also reads "inf", "nan" and hex; a designer's chance is none of those.
    for (char c : copy)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    return value;
}

std::string FormatFloat(float value)
{
    char buffer[32];
    // to_chars writes no terminating null, so the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace DrennGames::LevelEditor
