#pragma once
// UIStrings: the texts the HUD and the panels build themselves, by tag, in
// the player's language. The localisation manager answers when it runs;
// without one (tools, tests of a lone panel) the English column of the
// shipped "strings" table does. A tag nobody knows comes back as
// "<tag>: Unknown", so a missing entry is visible rather than blank.
// Texts that must follow a language change while shown are bound with
// UiBuilder's TextTag overloads instead of being set once from here.
#include <string>

namespace DrennGames::UI {

class UIStrings {
public:
    // The text of a tag in the current language.
    static std::string Get(const std::string& tag);
    // The tag's text used as a format with "{0}" (and "{1}") replaced.
    static std::string Format(const std::string& tag, const std::string& value);
    static std::string Format(const std::string& tag, const std::string& value1, const std::string& value2);
    // 0 Korean, 1 Japanese, 2 English (also without a manager).
    static int LanguageIndex();
};

} // namespace DrennGames::UI
