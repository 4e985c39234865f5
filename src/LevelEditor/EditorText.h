#pragma once
// Reading numbers typed into fields the way the panels were designed to:
// surrounding blanks allowed, an optional sign, nothing else.
#include <optional>
#include <string>
#include <string_view>

namespace DrennGames::LevelEditor {

std::optional<int> TryParseInt(std::string_view text);
// A decimal number (sign, fraction and exponent allowed); no value when it is
// not one or not finite.
std::optional<float> TryParseFloat(std::string_view text);
// The shortest text that reads back as the value ("12.5", "40").
std::string FormatFloat(float value);

} // namespace DrennGames::LevelEditor
