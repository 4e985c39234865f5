#pragma once
// LevelEditorStrings: every message and status text the editor shows, in the
// designers' own words (Korean, shown and logged as they stand) with an
// English line beside each for designers who read English. Texts that carry
// numbers (the level info line, "key already exists") are built by the
// caller; English() finds the fixed part.
#include <string>
#include <string_view>

namespace DrennGames::LevelEditor {

class LevelEditorStrings {
public:
    // The English of a Korean text of the table; empty when it has none
    // (engine errors and messages that are English already).
    static std::string English(std::string_view text);

    // The status texts carry rich-text colour tags; these are the same texts
    // without them, as a log line or a plain label shows them.
    static std::string StripColorTags(std::string_view text);
};

} // namespace DrennGames::LevelEditor
