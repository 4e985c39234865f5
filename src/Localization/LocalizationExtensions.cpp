/*
 * Looks tags up through the live LocalizationManager and writes the result to a text or image
 * element. SetTag rebinds an element through its localised component, while the SetLocalized
 * helpers write once and store no tag. Null elements are ignored.
 */
#include "Localization/LocalizationExtensions.h"

#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedLabel.h"
#include "Localization/LocalizedText.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Text.h"

namespace DrennGames::FrameWork {

std::string LocalizationExtensions::Text(const std::string& tag)
{
    // With no manager, tag "play" gives "play: Unknown" and an empty tag gives an empty text, just
    // as the manager answers for a tag it lacks.
    if (const LocalizationManager* manager = LocalizationManager::Instance())
        return manager->GetLocalizedTextForTag(tag);
    return tag.empty() ? std::string() : LocalizationManager::UnknownText(tag);
}

void LocalizationExtensions::SetTag(Platform::Text* txt, const std::string& localizedTag)
{
    if (!txt) return;
    // LocalizedText wins when both components are present. With neither, the tag is dropped and
    // the text stays as it was.
    if (auto* plain = txt->GetComponent<LocalizedText>()) {
        plain->txtTag = localizedTag;
        plain->SetLocalizedText();
    } else if (auto* label = txt->GetComponent<LocalizedLabel>()) {
        label->SetTag(localizedTag);
        label->SetLocalizedText();
    }
}

void LocalizationExtensions::SetTag(Platform::Node* uiObject, const std::string& localizedTag)
{
    if (!uiObject) return;
    Platform::Text* txt = uiObject->GetComponent<Platform::Text>();
    // The object's own text comes first; "Caption" is tried when it has none. If both fail, txt
    // stays null and the other overload does nothing.
    if (!txt)
        if (Platform::Node* caption = uiObject->Find("Caption")) txt = caption->GetComponent<Platform::Text>();
    SetTag(txt, localizedTag);
}

void LocalizationExtensions::SetLocalizedTextForTag(Platform::Text* txt, const std::string& tag)
{
    if (txt) txt->SetText(Text(tag));
}

void LocalizationExtensions::SetLocalizedTextForTagValue1(Platform::Text* txt, const std::string& tag,
                                                          const std::string& value1)
{
    // The tag's text is the pattern, so the value is filled in after the lookup.
    if (txt) txt->SetText(FormatTagText(Text(tag), value1));
}

void LocalizationExtensions::SetLocalizedTextForTagValue2(Platform::Text* txt, const std::string& tag,
                                                          const std::string& value1, const std::string& value2)
{
    if (txt) txt->SetText(FormatTagText(Text(tag), value1, value2));
}

void LocalizationExtensions::SetLocalizedImageForTag(Platform::Image* image, const std::string& tag)
{
    if (!image || !LocalizationManager::Instance()) return;
    if (const Platform::Sprite* sprite = LocalizationManager::Instance()->GetLocalizedImageForTag(tag))
        image->Sprite = sprite;
}

void LocalizationExtensions::SetText(Platform::Text* txt, const std::string& thisText)
{
    if (txt) txt->SetText(thisText);
}

} // namespace DrennGames::FrameWork
