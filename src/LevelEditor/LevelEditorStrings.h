#pragma once
// LevelEditorStrings: every message and status text the editor shows, in the
// designers' own words (Korean, shown and logged as they stand) with an
// English line beside each for designers who read English. Texts that carry
// numbers (the level info line, "key already exists") are built by the
// caller; English() finds the fixed part.
#include <optional>
#include <string>
#include <string_view>

namespace DrennGames::LevelEditor {

class LevelEditorStrings {
public:
    // The language the editor shows its messages in: Korean (the designers'
    // own words, English beside them where the window has room) or English.
    enum class Language { Korean, English };
    static void SetLanguage(Language language);
    static Language CurrentLanguage();
    // "ko" or "en"; nothing for anything else.
    static std::optional<Language> ParseLanguage(std::string_view code);

    // A message as the chosen language shows it: the Korean text, or its
    // English (`english` when given, else the table's; the Korean text when
    // neither has one).
    static std::string Shown(std::string_view korean, std::string_view english = {});
    // The same for a status text with its colour tags, which stay around it.
    static std::string ShownRich(std::string_view korean);

    // The English of a Korean text of the table; empty when it has none
    // (engine errors and messages that are English already).
    static std::string English(std::string_view text);

    // The status texts carry rich-text colour tags; these are the same texts
    // without them, as a log line or a plain label shows them.
    static std::string StripColorTags(std::string_view text);
};

} // namespace DrennGames::LevelEditor
