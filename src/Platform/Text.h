#pragma once
// Text: a UTF-8 string drawn in the node's rectangle with a size, colour and
// alignment. Hangul and Kana must come out, so the renderer uses a CJK font.
#include <string>

#include "Platform/Graphic.h"

namespace Platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { RaycastTarget = false; }
    std::string Value; // UTF-8
    float FontSize = 36.0f;
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    bool Bold = false;
    std::string FontKey; // empty = the default font

    const std::string& GetText() const { return Value; }
    void SetText(std::string value) { Value = std::move(value); }
};

} // namespace Platform
