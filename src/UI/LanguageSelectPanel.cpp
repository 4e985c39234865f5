/*
 * Marks the language in use and switches to another on request. OnEnable and ChangeLanguage both
 * go through ShowMark, which keeps the marks and the main action of their buttons in step.
 * EnablePanel and DisablePanel change the active state together with the closable entry, and a
 * repeated call does nothing, so one opening pushes one entry.
 */
#include "UI/LanguageSelectPanel.h"

#include "Core/DrennDefines.h"
#include "Core/Exceptions.h"
#include "Localization/LocalizationManager.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using FrameWork::LocalizationManager;

void LanguageSelectPanel::OnEnable()
{
    // Clears the marks first, so none is left on when no language is stored.
    ShowMark(-1);
    Platform::PreferenceStore& prefs = node().GetEngine().Preferences();
    if (LocalizationManager::Instance() && prefs.HasKey(Defines::DrennDefines::PPKEY_LANGUAGE_CODE))
        ShowMark(prefs.GetInt(Defines::DrennDefines::PPKEY_LANGUAGE_CODE, 2));
}

void LanguageSelectPanel::ChangeLanguage(int languageCode)
{
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    Support::PlaySound(Defines::SoundKey::Button_1);
    manager->ChangeLanguageSystem(languageCode);
    ShowMark(-1);
    // The index is read back from the manager, so the mark follows the language it holds after the
    // switch, not the one asked for.
    ShowMark(manager->currentLanguageIndex);
}

void LanguageSelectPanel::EnablePanel()
{
    if (node().ActiveSelf()) return;
    node().SetActive(true);
    Support::PushClosable(&node());
}

void LanguageSelectPanel::DisablePanel()
{
    if (!node().ActiveSelf()) return;
    node().SetActive(false);
    Support::PopClosable();
}

void LanguageSelectPanel::ShowMark(int languageCode)
{
    for (Platform::Node* mark : {imageSelectedKO, imageSelectedJA, imageSelectedEN})
        if (mark) mark->SetActive(false);
    Platform::Node* shown = nullptr;
    // Code -1 leaves every mark off. Any code outside -1 to 2 throws, by which time the marks are
    // already hidden.
    switch (languageCode) {
    case -1: break;
    case 0: shown = imageSelectedKO; break;
    case 1: shown = imageSelectedJA; break;
    case 2: shown = imageSelectedEN; break;
    default: throw NotImplementedException("language code " + std::to_string(languageCode));
    }
    if (shown) shown->SetActive(true);
    // Keys start on the language in use.
    for (Platform::Node* mark : {imageSelectedKO, imageSelectedJA, imageSelectedEN})
        if (mark && mark->Parent())
            if (auto* row = mark->Parent()->GetComponent<Platform::Button>()) row->MainAction = mark == shown;
}

} // namespace DrennGames::UI
