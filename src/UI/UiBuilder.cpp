#include "UI/UiBuilder.h"

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"

namespace DrennGames::UI {

using Platform::Color;
using Platform::Node;
using Platform::Vector2;

Platform::Image* UiBuilder::AddImage(Node* parent, const std::string& name, const std::string& spriteKey,
                                     Vector2 position, Vector2 size, Color tint)
{
    Node* n = parent->CreateChild(name);
    n->SetAnchoredPosition(position);
    n->SetSizeDelta(size);
    auto* image = n->AddComponent<Platform::Image>();
    image->Sprite = spriteKey.empty() ? nullptr : n->GetEngine().Resources().GetSprite(spriteKey);
    image->SetColor(tint);
    return image;
}

Platform::Image* UiBuilder::AddStretchedImage(Node* parent, const std::string& name, const std::string& spriteKey,
                                              Color tint)
{
    Platform::Image* image = AddImage(parent, name, spriteKey, {}, {}, tint);
    image->GetNode()->Stretch();
    return image;
}

Platform::Text* UiBuilder::AddText(Node* parent, const std::string& name, const std::string& value,
                                   Vector2 position, Vector2 size, float fontSize, bool bold, Color color,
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
                                       const std::string& iconKey)
{
    Platform::Image* face = AddImage(parent, name, spriteKey, position, size);
    Node* n = face->GetNode();
    auto* button = n->AddComponent<Platform::Button>();
    const float iconSize = size.y * 0.5f;
    if (!iconKey.empty()) {
        // With a caption the icon leads it; alone it sits in the middle.
        const float x = caption.empty() ? 0.0f : -size.x * 0.5f + size.y * 0.55f;
        AddImage(n, "Icon", iconKey, {x, size.y * 0.04f}, {iconSize, iconSize})->RaycastTarget = false;
    }
    if (!caption.empty()) {
        const float shift = iconKey.empty() ? 0.0f : iconSize * 0.45f;
        Platform::Text* text =
            AddText(n, "Caption", caption, {shift, size.y * 0.05f}, {size.x - shift * 2, size.y * 0.7f}, size.y * 0.36f);
        text->RaycastTarget = false;
    }
    return button;
}

} // namespace DrennGames::UI
