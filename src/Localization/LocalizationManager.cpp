/*
 * Holds the language choice and the tag-to-text map that goes with it. Awake and
 * ChangeLanguageSystem follow the same path: GetLanguageIndex turns a number into index, code and
 * fonts, then InitLanguage reloads the map for that code. Awake takes the number from the
 * preferences, the system language or the override, while ChangeLanguageSystem stores the new
 * choice and tells the listeners. The static accessors share one state that is renewed when the
 * engine generation changes.
 */
#include "Localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "Core/DrennDefines.h"
#include "Localization/StringTable.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Resources.h"

namespace DrennGames::FrameWork {

namespace {
struct Shared {
    int generation = -1;
    LocalizationManager* instance = nullptr;
    bool isInit = false;
    Platform::Event<std::string> changed;
    std::optional<int> overrideLanguage;
};
// One state per engine run, so a test's new engine starts clean.
Shared& GetShared()
{
    static Shared shared;
    // The check runs on each access, so the first call under a new engine drops the old manager
    // pointer and listeners. The language override is kept.
    if (shared.generation != Platform::Engine::Generation()) {
        shared.generation = Platform::Engine::Generation();
        shared.instance = nullptr;
        shared.isInit = false;
        shared.changed.RemoveAllListeners();
    }
    return shared;
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes;
    // hence unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

LocalizationManager* LocalizationManager::Instance() { return GetShared().instance; }
bool LocalizationManager::IsInit() { return GetShared().isInit; }
Platform::Event<std::string>& LocalizationManager::OnLanguageChangedEvent() { return GetShared().changed; }
std::optional<int>& LocalizationManager::OverrideLanguage() { return GetShared().overrideLanguage; }

LocalizationManager* LocalizationManager::Create(Platform::Engine& engine)
{
    if (LocalizationManager* existing = Instance()) return existing;
    Platform::Node* holder = engine.CreateRoot("LocalizationManager");
    holder->DontDestroyOnLoad();
    return holder->AddComponent<LocalizationManager>();
}

int LocalizationManager::LanguageFromSystem(const std::string& systemLanguage)
{
    const std::string lower = Lower(systemLanguage);
    auto startsWith = [&](const char* prefix) { return lower.rfind(prefix, 0) == 0; };
    // "ja", "ja_JP.UTF-8", "ja-JP", "Japanese"; the same for Korean.
    auto isCode = [&](const char* code) {
        // The third character must end the code: "ja_jp.utf-8" matches "ja", but "jam" does not.
        // The prefix test ensures two characters, so a size other than 2 means lower[2] exists.
        return startsWith(code) && (lower.size() == 2 || lower[2] == '_' || lower[2] == '-' || lower[2] == '.');
    };
    if (isCode("ja") || lower == "japanese") return 1;
    if (isCode("ko") || lower == "korean") return 0;
    return 2;
}

std::string LocalizationManager::UnknownText(const std::string& tag) { return tag + ": Unknown"; }

void LocalizationManager::Awake()
{
    Shared& shared = GetShared();
    // A later manager leaves here with isInstance_ false, so its OnDestroy cannot clear the first
    // one's registration.
    if (shared.instance) return; // the first manager stays
    shared.instance = this;
    isInstance_ = true;

    Platform::Engine& engine = node().GetEngine();
    Platform::PreferenceStore& prefs = engine.Preferences();
    // -1 stands for no stored choice. The detected language is then saved at once, so a later
    // change of the system language does not switch the game.
    int code = prefs.GetInt(Defines::DrennDefines::PPKEY_LANGUAGE_CODE, -1);
    if (code == -1) {
        code = LanguageFromSystem(engine.App().SystemLanguage);
        prefs.SetInt(Defines::DrennDefines::PPKEY_LANGUAGE_CODE, code);
        prefs.Flush();
    }
    // Applied after the store above, so the override never reaches the preferences.
    if (shared.overrideLanguage) code = *shared.overrideLanguage;
    GetLanguageIndex(code);
    InitLanguage(currentLangCode);
    node().DontDestroyOnLoad();
    // Also set when the table failed to load; lookups then answer with UnknownText.
    shared.isInit = true;
}

void LocalizationManager::OnDestroy()
{
    if (!isInstance_) return;
    Shared& shared = GetShared();
    if (shared.instance == this) {
        shared.instance = nullptr;
        shared.isInit = false;
    }
    isInstance_ = false;
}

void LocalizationManager::GetLanguageIndex(int index)
{
    // Any number is accepted: 7 or -1 gives index 2, so the font arrays below are always read
    // within their three entries.
    switch (index) {
    case 0:
        currentLanguageIndex = 0;
        currentLangCode = "ko";
        currentFont = Font_KO_EN;
        break;
    case 1:
        currentLanguageIndex = 1;
        currentLangCode = "ja";
        currentFont = Font_JA;
        break;
    default:
        currentLanguageIndex = 2;
        currentLangCode = "en";
        currentFont = Font_KO_EN;
        break;
    }
    const auto i = static_cast<size_t>(currentLanguageIndex);
    SmallFont = smallFonts[i];
    MediumFont = mediumFonts[i];
    LargeFont = largeFonts[i];
}

void LocalizationManager::InitLanguage(const std::string& langCode)
{
    // Cleared before loading, so a failure leaves an empty map and not the previous language's
    // texts.
    localizeStringDict.clear();
    const auto text = node().GetEngine().Resources().LoadText("strings");
    if (!text) {
        Platform::Log::Error("localisation: the string table \"strings\" is missing; texts show their tags");
        return;
    }
    CSV_LocalizeStringData data;
    std::string error;
    const bool ok = StringTable::Parse(*text, data, error);
    // An error message alone does not stop the load; a false result does.
    if (!error.empty()) Platform::Log::Error("localisation: the string table \"strings\" " + error);
    if (!ok) return;
    localizeStringDict = StringTable::Column(data, langCode);
}

std::string LocalizationManager::GetLocalizedTextForTag(const std::string& tag) const
{
    if (tag.empty()) return {};
    const auto it = localizeStringDict.find(tag);
    // A missing tag is answered with UnknownText and is not added to the map.
    return it != localizeStringDict.end() ? it->second : UnknownText(tag);
}

const Platform::Sprite* LocalizationManager::GetLocalizedImageForTag(const std::string& tag) const
{
    std::string code = currentLangCode;
    // The sprite folders use the code in capitals: "ko" and tag "title" give
    // "LocalizedImages/KO/title".
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    return node().GetEngine().Resources().GetSprite("LocalizedImages/" + code + "/" + tag);
}

void LocalizationManager::ChangeLanguageSystem(int languageCode)
{
    GetLanguageIndex(languageCode);
    // Stores the index GetLanguageIndex settled on, not the argument: 7 is saved as 2.
    node().GetEngine().Preferences().SetInt(Defines::DrennDefines::PPKEY_LANGUAGE_CODE, currentLanguageIndex);
    InitLanguage(currentLangCode);
    // Comes last because listeners read the new texts and fonts during the call; raised earlier,
    // they would redraw with the old language.
    OnLanguageChangedEvent().Invoke(currentLangCode);
}

const std::string& LocalizationManager::FontFor(FontStyle style) const
{
    switch (style) {
    case FontStyle::Small: return SmallFont;
    case FontStyle::Medium: return MediumFont;
    default: return LargeFont;
    }
}

} // namespace DrennGames::FrameWork
