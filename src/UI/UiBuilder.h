#pragma once
// UiBuilder: the node shapes every screen of ours is made of, so a screen
// built in code reads like its layout: an image (sprite key, tint), a text, a
// button (an image that is also a Button, with an optional caption and icon),
// a card with a title ribbon, a full-screen panel behind a dimmer. Positions
// and sizes are canvas units about the parent's centre; sprites come from the
// parent's engine. Images take no taps unless asked (raycast), so a picture
// never swallows the press meant for the button under it.
#include <functional>
#include <string>
#include <utility>

#include "Platform/Color.h"
#include "Platform/Text.h"
#include "Platform/Vector.h"

namespace Platform {
class Button;
class Engine;
class Image;
class Node;
struct Sprite;
} // namespace Platform

namespace DrennGames::UI {

// Where a button's icon sits when it also has a caption.
enum class ButtonIconPlace {
    LeadsCaption, // just before the caption, the pair centred (menu buttons)
    LeftCap,      // in the left cap of a pill, the caption centred in the rest (HUD and panels)
};
// A text given by its tag in the string table: the element shows the tag's
// text in the player's language and follows language changes (LocalizedLabel).
// Explicit and without a default, so a `{}` caption still means "no caption".
struct TextTag {
    explicit TextTag(std::string tag) : id(std::move(tag)) {}
    std::string id;
};
struct ButtonStyle {
    ButtonIconPlace icon = ButtonIconPlace::LeadsCaption;
    float fontSize = 0.0f; // 0: 36 % of the button's height
};
struct UiBuilder {
    // The sprite of a key, or null for an empty or unknown key.
    static const Platform::Sprite* GetSprite(Platform::Engine& engine, const std::string& key);

    static Platform::Image* AddImage(Platform::Node* parent, const std::string& name, const std::string& spriteKey,
                                     Platform::Vector2 position, Platform::Vector2 size,
                                     Platform::Color tint = Platform::Color::White(), bool raycast = false);
    // An image that fills its parent (backdrops, dimmers).
    static Platform::Image* AddStretchedImage(Platform::Node* parent, const std::string& name,
                                              const std::string& spriteKey,
                                              Platform::Color tint = Platform::Color::White(), bool raycast = false);
    static Platform::Text* AddText(Platform::Node* parent, const std::string& name, const std::string& value,
                                   Platform::Vector2 position, Platform::Vector2 size, float fontSize, bool bold = true,
                                   Platform::Color color = Platform::Color::White(),
                                   Platform::TextAlignment alignment = Platform::TextAlignment::MiddleCenter);

    static Platform::Text* AddText(Platform::Node* parent, const std::string& name, const TextTag& tag,
                                   Platform::Vector2 position, Platform::Vector2 size, float fontSize, bool bold = true,
                                   Platform::Color color = Platform::Color::White(),
                                   Platform::TextAlignment alignment = Platform::TextAlignment::MiddleCenter);
    // Binds an existing text element to a tag (a LocalizedLabel, the text set now).
    static Platform::Text* Localize(Platform::Text* text, const std::string& tag);
    // The same for a text whose tag is a format with "{0}" (LocalizedLabelValue1);
    // SetTagValue changes the value and shows it at once.
    static Platform::Text* LocalizeValue(Platform::Text* text, const std::string& tag, const std::string& value);
    static void SetTagValue(Platform::Text* text, const std::string& value);
    // A text put together by code from the table (a season's name, the days
    // left): the recipe, run now and again on every language change
    // (ComposedText), so no such text stays in the language it was made in.
    static void SetComposedText(Platform::Text* text, std::function<std::string()> recipe, float refreshSeconds = 0.0f);
    // A picture with words: the language's LocalizedImages/<CODE>/<tag>
    // when there is one (LocalizedImage), else the picture as built.
    static Platform::Image* LocalizeImage(Platform::Image* image, const std::string& tag);

    // A pressable image; the caption (if any) and the icon (if any) are its
    // children named "Caption" and "Icon", drawn above it and taking no taps.
    static Platform::Button* AddButton(Platform::Node* parent, const std::string& name, const std::string& spriteKey,
                                       Platform::Vector2 position, Platform::Vector2 size,
                                       const std::string& caption = {}, const std::string& iconKey = {},
                                       ButtonStyle style = {});
    static Platform::Button* AddButton(Platform::Node* parent, const std::string& name, const std::string& spriteKey,
                                       Platform::Vector2 position, Platform::Vector2 size, const TextTag& caption,
                                       const std::string& iconKey = {}, ButtonStyle style = {});
    // The caption text of a button made here, or null.
    static Platform::Text* CaptionOf(const Platform::Button* button);
    // The pill button of the HUD and its panels.
    static Platform::Button* AddPillButton(Platform::Node* parent, const std::string& name,
                                           const std::string& spriteKey, Platform::Vector2 position,
                                           Platform::Vector2 size, const std::string& caption,
                                           const std::string& iconKey = {}, float fontSize = 34.0f)
    {
        return AddButton(parent, name, spriteKey, position, size, caption, iconKey,
                         {ButtonIconPlace::LeftCap, fontSize});
    }

    static Platform::Button* AddPillButton(Platform::Node* parent, const std::string& name,
                                           const std::string& spriteKey, Platform::Vector2 position,
                                           Platform::Vector2 size, const TextTag& caption,
                                           const std::string& iconKey = {}, float fontSize = 34.0f)
    {
        return AddButton(parent, name, spriteKey, position, size, caption, iconKey,
                         {ButtonIconPlace::LeftCap, fontSize});
    }

    // A centred card that takes taps: the panel background with a title ribbon.
    static Platform::Node* AddCard(Platform::Node* parent, const std::string& name, Platform::Vector2 position,
                                   Platform::Vector2 size, const std::string& title);
    static Platform::Node* AddCard(Platform::Node* parent, const std::string& name, Platform::Vector2 position,
                                   Platform::Vector2 size, const TextTag& title);
    // A full-screen panel: a dimmer that takes every tap, then the content.
    static Platform::Node* AddScreenPanel(Platform::Node* parent, const std::string& name, float dimAlpha = 1.0f);
};

} // namespace DrennGames::UI
