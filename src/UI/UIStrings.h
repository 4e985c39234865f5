#pragma once
// UIStrings: the texts the HUD and the panels build themselves, by tag.
// Until the localisation manager exists every tag answers with its English
// text; that manager installs itself as the provider and the panels keep
// calling the same two functions. A tag nobody knows comes back as
// "<tag>: Unknown", so a missing entry is visible rather than blank.
#include <functional>
#include <optional>
#include <string>

namespace DrennGames::UI {

class UIStrings {
public:
    using Provider = std::function<std::optional<std::string>(const std::string& tag)>;

    // The text of a tag in the current language.
    static std::string Get(const std::string& tag);
    // The tag's text used as a format with "{0}" replaced by value.
    static std::string Format(const std::string& tag, const std::string& value);
    // 0 Korean, 1 Japanese, 2 English (the default until a manager says otherwise).
    static int LanguageIndex();

    // An empty provider / negative index goes back to the built-in English.
    static void SetProvider(Provider provider);
    static void SetLanguageIndex(int index);

    // The English table (tests and the localisation manager's fallback).
    static std::optional<std::string> English(const std::string& tag);
};

} // namespace DrennGames::UI
