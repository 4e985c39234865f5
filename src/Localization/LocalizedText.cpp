/*
 * Fills a text element from its tag through SetLocalizedText, which the language listener calls
 * for as long as the component is enabled.
 */
#include "Localization/LocalizedText.h"

#include "Localization/LocalizationManager.h"
#include "Platform/Text.h"

namespace DrennGames::FrameWork {

void LocalizedText::Awake() { text_ = GetComponent<Platform::Text>(); }

void LocalizedText::OnEnable()
{
    if (listener_ == 0)
        listener_ = LocalizationManager::OnLanguageChangedEvent().AddListener(
            [this](const std::string&) { SetLocalizedText(); });
}

void LocalizedText::OnDisable()
{
    if (listener_ != 0) LocalizationManager::OnLanguageChangedEvent().RemoveListener(listener_);
    listener_ = 0;
}

void LocalizedText::SetLocalizedText()
{
    const LocalizationManager* manager = LocalizationManager::Instance();
    // The blank test only decides whether to act; the tag is looked up as it stands, with no
    // trimming.
    if (!text_ || !manager || txtTag.find_first_not_of(" \t\r\n") == std::string::npos) return;
    text_->SetText(manager->GetLocalizedTextForTag(txtTag));
}

} // namespace DrennGames::FrameWork
