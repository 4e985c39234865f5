/*
 * Builds screens in code as trees of nodes: images, texts, buttons, cards and full-screen panels,
 * each under the parent passed in. A button or a card starts as an image and gets its words
 * through AddText. The TextTag versions of both lay out with the tag's present text, then find the
 * text child by name and hand it to Localize, which binds it to the tag. The child names
 * "Caption", "Title" and "Icon" are therefore relied on and must not change on one side alone.
 */
#include "UI/UiBuilder.h"

#include <utility>

#include "Localization/ComposedText.h"
#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedImage.h"
#include "Localization/LocalizedLabel.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "UI/UIStrings.h"

namespace DrennGames::UI {

using Platform::Color;
using Platform::Node;
using Platform::Vector2;

const Platform::Sprite* UiBuilder::GetSprite(Platform::Engine& engine, const std::string& key)
{
    // An empty key is not looked up; the image simply gets no sprite.
    return key.empty() ? nullptr : engine.Resources().GetSprite(key);
}

Platform::Image* UiBuilder::AddImage(Node* parent, const std::string& name, const std::string& spriteKey,
                                     Vector2 position, Vector2 size, Color tint, bool raycast)
{
    Node* n = parent->CreateChild(name);
    n->SetAnchoredPosition(position);
    n->SetSizeDelta(size);
    auto* image = n->AddComponent<Platform::Image>();
    image->Sprite = GetSprite(n->GetEngine(), spriteKey);
    image->SetColor(tint);
    image->RaycastTarget = raycast;
    return image;
}

Platform::Image* UiBuilder::AddStretchedImage(Node* parent, const std::string& name, const std::string& spriteKey,
                                              Color tint, bool raycast)
{
    // The empty position and size are placeholders, since Stretch sets the extent afterwards.
    Platform::Image* image = AddImage(parent, name, spriteKey, {}, {}, tint, raycast);
    image->GetNode()->Stretch();
    return image;
}

Platform::Text* UiBuilder::AddText(Node* parent, const std::string& name, const std::string& value, Vector2 position,
                                   Vector2 size, float fontSize, bool bold, Color color,
                                   Platform::TextAlignment alignment)
{
    Node* n = parent->CreateChild(name);
    n->SetAnchoredPosition(position);
    n->SetSizeDelta(size);
    auto* text = n->AddComponent<Platform::Text>();
    text->Value = value;
    text->FontSize = fontSize;
    text->Bold = bold;
    text->Alignment = alignment;
    text->SetColor(color);
    return text;
}

Platform::Button* UiBuilder::AddButton(Node* parent, const std::string& name, const std::string& spriteKey,
                                       Vector2 position, Vector2 size, const std::string& caption,
                                       const std::string& iconKey, ButtonStyle style)
{
    // The face image and the Button share one node, which SettingsSwitches::Draw relies on when it
    // looks for the Image on the button's own node.
    Platform::Image* face = AddImage(parent, name, spriteKey, position, size, Color::White(), true);
    Node* n = face->GetNode();
    auto* button = n->AddComponent<Platform::Button>();
    // A style without a font size takes it from the height: a button 100 high gets 36.
    const float fontSize = style.fontSize > 0.0f ? style.fontSize : size.y * 0.36f;
    Vector2 captionAt{0.0f, size.y * 0.05f};
    Vector2 captionSize{size.x, size.y * 0.7f};

    if (style.icon == ButtonIconPlace::LeftCap) {
        const float side = size.y * 0.48f;
        // For a 300 by 100 button the side is 48 and left is -120, which centres the icon at -96
        // when there is a caption.
        const float left = -size.x * 0.5f + size.y * 0.3f;
        captionAt = {0.0f, size.y * 0.04f};
        captionSize.x = size.x - 40;
        if (!iconKey.empty()) {
            const float iconX = caption.empty() ? 0.0f : left + side * 0.5f;
            AddImage(n, "Icon", iconKey, {iconX, size.y * 0.04f}, {side, side});
            if (!caption.empty()) {
                // The caption fills what remains right of the icon. For the same 300 by 100 button
                // it runs from -64 to 125, so it is centred at 30.5 and 189 wide.
                const float textLeft = left + side + 8;
                const float textRight = size.x * 0.5f - size.y * 0.25f;
                captionAt.x = (textLeft + textRight) * 0.5f;
                captionSize.x = textRight - textLeft;
            }
        }
    } else {
        const float iconSize = size.y * 0.5f;
        if (!iconKey.empty()) {
            // With a caption the icon leads it; alone it sits in the middle.
            const float x = caption.empty() ? 0.0f : -size.x * 0.5f + size.y * 0.55f;
            AddImage(n, "Icon", iconKey, {x, size.y * 0.04f}, {iconSize, iconSize});
        }
        // Without an icon the caption stays centred and gives up 0.3 of the height in width, so
        // 300 by 100 leaves 270. Without a caption this width goes unused.
        if (iconKey.empty() || caption.empty()) {
            captionSize.x = size.x - size.y * 0.3f;
        } else {
            // The caption takes the room right of the icon, so a longer
            // translation shrinks there instead of running over the icon.
            const float left = -size.x * 0.5f + size.y * 0.55f + iconSize * 0.5f + 6.0f;
            // On a 200 by 80 button the icon is 40 wide and centred at -56, so the caption runs
            // from -30 to 80: centred at 25 and 110 wide.
            const float right = size.x * 0.5f - size.y * 0.25f;
            captionAt.x = (left + right) * 0.5f;
            captionSize.x = right - left;
        }
    }
    // An empty caption makes no child at all, so code that looks for "Caption" has to allow for
    // null.
    if (!caption.empty()) {
        Platform::Text* text = AddText(n, "Caption", caption, captionAt, captionSize, fontSize);
        // The caption lies over the face, and the face is the part meant to take the press.
        text->RaycastTarget = false;
    }
    return button;
}

// Gives null for a null button as well as for one built without a caption.
Platform::Text* UiBuilder::CaptionOf(const Platform::Button* button)
{
    Node* caption = button ? button->GetNode()->Find("Caption") : nullptr;
    return caption ? caption->GetComponent<Platform::Text>() : nullptr;
}

Node* UiBuilder::AddCard(Node* parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& title)
{
    Node* card = AddImage(parent, name, "panel_bg", position, size, Color::White(), true)->GetNode();
    if (!title.empty()) {
        // Ribbon and title are placed from the card's centre, so half the height reaches the edge:
        // on a card 850 high the ribbon sits at 417 and the title at 423.
        AddImage(card, "TitleRibbon", "panel_title", {0, size.y * 0.5f - 8}, {470, 110});
        AddText(card, "Title", title, {0, size.y * 0.5f - 2}, {420, 70}, 40, true);
    }
    return card;
}

Platform::Text* UiBuilder::AddText(Node* parent, const std::string& name, const TextTag& tag, Vector2 position,
                                   Vector2 size, float fontSize, bool bold, Color color,
                                   Platform::TextAlignment alignment)
{
    // Built empty, because Localize fills in the words and the font right after.
    return Localize(AddText(parent, name, std::string(), position, size, fontSize, bold, color, alignment), tag.id);
}

Platform::Text* UiBuilder::Localize(Platform::Text* text, const std::string& tag)
{
    if (!text) return text;
    // An existing label is reused, so binding the same text again changes its tag instead of
    // adding a second label.
    auto* label = text->GetComponent<FrameWork::LocalizedLabel>();
    if (!label) label = text->GetNode()->AddComponent<FrameWork::LocalizedLabel>();
    label->SetTag(tag);
    // Right from the first frame, before the label's own start.
    text->SetText(UIStrings::Get(tag));
    // Without a manager the text keeps the font key it has.
    if (const auto* manager = FrameWork::LocalizationManager::Instance())
        text->FontKey = manager->FontFor(label->_fontStyle);
    return text;
}

void UiBuilder::SetComposedText(Platform::Text* text, std::function<std::string()> recipe, float refreshSeconds)
{
    FrameWork::ComposedText::Set(text, std::move(recipe), refreshSeconds);
}

Platform::Text* UiBuilder::LocalizeValue(Platform::Text* text, const std::string& tag, const std::string& value)
{
    if (!text) return text;
    auto* label = text->GetComponent<FrameWork::LocalizedLabelValue1>();
    if (!label) label = text->GetNode()->AddComponent<FrameWork::LocalizedLabelValue1>();
    label->SetTag(tag);
    // The value is stored on the label as well as formatted into the text, so the label holds both
    // parts needed to build the words again.
    label->_value1 = value;
    text->SetText(UIStrings::Format(tag, value));
    if (const auto* manager = FrameWork::LocalizationManager::Instance())
        text->FontKey = manager->FontFor(label->_fontStyle);
    return text;
}

Platform::Image* UiBuilder::LocalizeImage(Platform::Image* image, const std::string& tag)
{
    if (!image) return image;
    // A component is added on each call, with no search for an earlier one, so bind an image once.
    auto* localized = image->GetNode()->AddComponent<FrameWork::LocalizedImage>();
    localized->image = image;
    localized->txtTag = tag;
    // The sprite the image was built with stays when there is no manager or the manager has none
    // for this tag.
    if (const auto* manager = FrameWork::LocalizationManager::Instance())
        if (const Platform::Sprite* sprite = manager->GetLocalizedImageForTag(tag)) image->Sprite = sprite;
    return image;
}

void UiBuilder::SetTagValue(Platform::Text* text, const std::string& value)
{
    if (!text) return;
    auto* label = text->GetComponent<FrameWork::LocalizedLabelValue1>();
    // Only a text that carries a value label, as LocalizeValue gives it, can be updated here;
    // others are left untouched.
    if (!label) return;
    label->_value1 = value;
    // Shown now even before the label's own start (the panel may be built hidden).
    text->SetText(UIStrings::Format(label->txtTag, value));
}

Platform::Button* UiBuilder::AddButton(Node* parent, const std::string& name, const std::string& spriteKey,
                                       Vector2 position, Vector2 size, const TextTag& caption,
                                       const std::string& iconKey, ButtonStyle style)
{
    // Laid out as for a caption of that text; then the caption is bound.
    Platform::Button* button =
        AddButton(parent, name, spriteKey, position, size, UIStrings::Get(caption.id), iconKey, style);
    // The child is missing when the tag's text came back empty, and then there is nothing to bind.
    if (Node* text = button->GetNode()->Find("Caption")) Localize(text->GetComponent<Platform::Text>(), caption.id);
    return button;
}

Node* UiBuilder::AddCard(Node* parent, const std::string& name, Vector2 position, Vector2 size, const TextTag& title)
{
    Node* card = AddCard(parent, name, position, size, UIStrings::Get(title.id));
    // A card with an empty title has neither ribbon nor title, so the lookup may find nothing.
    if (Node* text = card->Find("Title")) Localize(text->GetComponent<Platform::Text>(), title.id);
    return card;
}

Node* UiBuilder::AddScreenPanel(Node* parent, const std::string& name, float dimAlpha)
{
    Node* panel = parent->CreateChild(name);
    panel->Stretch();
    // The dim layer covers the whole panel as a raycast target and is its first child; cards added
    // by the caller come after it.
    AddStretchedImage(panel, "Dim", "dim", Color::White().WithAlpha(dimAlpha), true);
    return panel;
}

} // namespace DrennGames::UI
