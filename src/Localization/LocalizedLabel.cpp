/*
 * Writes the text and font for a tag into a text element and repeats this when the language
 * changes. Start, the language listener and the delayed refresh after enabling all end in
 * SetLocalizedText, which does nothing until Start has set initialized_. languageIndex_ holds the
 * language last taken over, and comparing it with the manager's index on enabling shows whether a
 * change was missed.
 */
#include "Localization/LocalizedLabel.h"

#include "Platform/Engine.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"

namespace DrennGames::FrameWork {

namespace {
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For " tag " first is 1 and the last non-blank is 3, so 3 + 1 - 1 = 3 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search goes on behind the inserted text, so a value that itself contains the placeholder
    // cannot cause an endless loop.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
} // namespace

std::string FormatTagText(std::string format, const std::string& value1, const std::string& value2)
{
    ReplaceAll(format, "{0}", value1);
    ReplaceAll(format, "{1}", value2);
    return format;
}

void LocalizedLabel::Awake() { text_ = GetComponent<Platform::Text>(); }

void LocalizedLabel::Start()
{
    if (!LocalizationManager::IsInit()) return; // made before start-up: not localised
    languageIndex_ = LocalizationManager::Instance()->currentLanguageIndex;
    initialized_ = true;
    SetLocalizedText();
}

void LocalizedLabel::OnEnable()
{
    if (!LocalizationManager::IsInit()) return;
    if (listener_ == 0)
        listener_ = LocalizationManager::OnLanguageChangedEvent().AddListener([this](const std::string&) {
            if (!LocalizationManager::IsInit()) return;
            languageIndex_ = LocalizationManager::Instance()->currentLanguageIndex;
            SetLocalizedText();
        });
    const int current = LocalizationManager::Instance()->currentLanguageIndex;
    // Before Start has run initialized_ is false, so the first refresh is left to Start.
    if (initialized_ && languageIndex_ != current) {
        languageIndex_ = current;
        StartCoroutine(RefreshLaterAsync(Platform::Time::timeScale() == 0.0f));
    }
}

void LocalizedLabel::OnDisable()
{
    if (listener_ != 0) LocalizationManager::OnLanguageChangedEvent().RemoveListener(listener_);
    listener_ = 0;
}

Platform::Routine LocalizedLabel::RefreshLaterAsync(bool timeStopped)
{
    if (timeStopped)
        co_await Platform::WaitForSecondsRealtime(0.05f);
    else
        co_await Platform::WaitForSeconds(0.01f);
    SetLocalizedText();
}

void LocalizedLabel::SetLocalizedText()
{
    const std::string tag = Trim(txtTag);
    if (!initialized_ || tag.empty() || !text_) return;
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    // Compose is virtual: the value labels fill their placeholders here, so a language change
    // keeps their last values.
    text_->SetText(Compose(manager->GetLocalizedTextForTag(tag)));
    text_->FontKey = manager->FontFor(_fontStyle);
    // Raised last, so handlers find the new text and font already in place.
    onLocalizedCompleted.Invoke();
}

void LocalizedLabel::SetLocalizedColorText(Platform::Color color)
{
    SetLocalizedText();
    if (text_) text_->SetColor(color);
}

} // namespace DrennGames::FrameWork
