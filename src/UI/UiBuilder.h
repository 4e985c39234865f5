#pragma once
// UiBuilder: the few node shapes every screen of ours is made of, so a
// screen built in code reads like its layout: an image (sprite key, tint), a
// text, a button (an image that is also a Button, with an optional caption
// and icon). Positions and sizes are canvas units about the parent's centre.
#include <string>

#include "Platform/Color.h"
#include "Platform/Text.h"
#include "Platform/Vector.h"

namespace Platform {
class Node;
class Image;
class Button;
} // namespace Platform

namespace DrennGames::UI {

struct UiBuilder {
    static Platform::Image* AddImage(Platform::Node* parent, const std::string& name, const std::string& spriteKey,
                                     Platform::Vector2 position, Platform::Vector2 size,
                                     Platform::Color tint = Platform::Color::White());
    // An image that fills its parent (backdrops, dimmers).
    static Platform::Image* AddStretchedImage(Platform::Node* parent, const std::string& name,
                                              const std::string& spriteKey,
                                              Platform::Color tint = Platform::Color::White());
    static Platform::Text* AddText(Platform::Node* parent, const std::string& name, const std::string& value,
                                   Platform::Vector2 position, Platform::Vector2 size, float fontSize,
                                   bool bold = true, Platform::Color color = Platform::Color::White(),
                                   Platform::TextAlignment alignment = Platform::TextAlignment::MiddleCenter);
    // A pressable image; the caption (if any) and the icon (if any) are its
    // children named "Caption" and "Icon", drawn above it.
    static Platform::Button* AddButton(Platform::Node* parent, const std::string& name, const std::string& spriteKey,
                                       Platform::Vector2 position, Platform::Vector2 size,
                                       const std::string& caption = {}, const std::string& iconKey = {});
};

} // namespace DrennGames::UI
