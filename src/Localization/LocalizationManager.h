#pragma once
// LocalizationManager: the one place that knows the player's language. It
// picks the language at the first start from the desktop's language
// (Japanese 1, Korean 0, anything else 2 = English), keeps the choice under
// "LanguageCode", reads the "strings" table's column for that language and
// answers tag lookups for texts and localised images (sprite key
// "LocalizedImages/<CODE>/<tag>"). The Localized* components bind elements
// to tags and refresh on OnLanguageChangedEvent.
//   A table that is missing, not JSON or has a repeated tag is logged once
//   (the first text of a repeated tag is kept); without a table every text
//   reads "<tag>: Unknown" so the gap is visible, never blank.
//   OverrideLanguage (set by `plorrix --lang`) shows another language for
//   one run without touching the stored choice.
// The first manager of a run stays; later ones do nothing.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "Platform/Component.h"
#include "Platform/Event.h"

namespace Platform {
struct Sprite;
}

namespace DrennGames::FrameWork {

// The three text size styles of the label components.
enum class FontStyle { Small = 0, Medium = 1, Large = 2 };

class LocalizationManager : public Platform::Component {
public:
    static constexpr const char* FontKoEnKey = "Font_KO_EN";
    static constexpr const char* FontJaKey = "Font_JA";

    // The live manager, or null.
    static LocalizationManager* Instance();
    static bool IsInit();
    // Raised after a language change with the new code ("ko", "ja", "en").
    static Platform::Event<std::string>& OnLanguageChangedEvent();
    // Adds a manager on its own root kept across scene changes, unless one exists.
    static LocalizationManager* Create(Platform::Engine& engine);

    // 0 Korean, 1 Japanese, 2 English: the language a desktop locale or
    // language name stands for ("ko_KR.UTF-8", "ja-JP", "Korean", "en").
    static int LanguageFromSystem(const std::string& systemLanguage);
    // A language index for one run (--lang); nullopt: the stored choice.
    static std::optional<int>& OverrideLanguage();

    std::string currentLangCode = "en";
    int currentLanguageIndex = 2;
    // Plain-text fonts (font keys of the renderer); currentFont is the language's.
    std::string Font_KO_EN = FontKoEnKey;
    std::string Font_JA = FontJaKey;
    std::string currentFont = FontKoEnKey;
    // Per style, one font per language index (designer data).
    std::array<std::string, 3> smallFonts{FontKoEnKey, FontJaKey, FontKoEnKey};
    std::array<std::string, 3> mediumFonts{FontKoEnKey, FontJaKey, FontKoEnKey};
    std::array<std::string, 3> largeFonts{FontKoEnKey, FontJaKey, FontKoEnKey};
    std::string SmallFont = FontKoEnKey, MediumFont = FontKoEnKey, LargeFont = FontKoEnKey;
    std::map<std::string, std::string> localizeStringDict;

    void Awake() override;
    void OnDestroy() override;

    // Sets the current language from a code; anything but 0 and 1 is English.
    void GetLanguageIndex(int index);
    // Fills the tag map from the table's column of that code.
    void InitLanguage(const std::string& langCode);
    std::string GetLocalizedTextForTag(const std::string& tag) const;
    // The localised image of the tag, or null when there is none.
    const Platform::Sprite* GetLocalizedImageForTag(const std::string& tag) const;
    // The player's choice: switches, stores (not flushed), reloads, raises the event.
    void ChangeLanguageSystem(int languageCode);
    const std::string& CurrentLanguageCode() const { return currentLangCode; }
    const std::string& FontFor(FontStyle style) const;

    // The "{0}: Unknown" text of a missing tag.
    static std::string UnknownText(const std::string& tag);

private:
    bool isInstance_ = false;
};

} // namespace DrennGames::FrameWork
