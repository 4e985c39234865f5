#pragma once
// TextField: a line of text the player types into. While its node is shown
// it listens to the keyboard (the platform's typed text, so an input
// method's Hangul and Kana come as they are composed), erases a character
// with Backspace and keeps at most MaxCodePoints characters. An empty field
// shows its placeholder (a tag, in the player's language, dimmed); a caret
// blinks after the text.
#include <string>

#include "Platform/Color.h"
#include "Platform/Component.h"

namespace Platform {
class Text;
}

namespace DrennGames::UI {

class TextField : public Platform::Component {
public:
    static constexpr size_t MaxCodePoints = 300;
    static constexpr float CaretPeriodSeconds = 1.0f;

    // ---- designer data ----
    Platform::Text* text = nullptr;
    std::string placeholderTag;
    Platform::Color textColor = Platform::Color::White();
    Platform::Color placeholderColor = Platform::Color::White().WithAlpha(0.5f);

    const std::string& Value() const { return value; }
    void SetValue(std::string v);
    // Takes what was typed this frame (also called by Update).
    void TakeTyping();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    std::string value;
    float caretTime = 0.0f;
};

} // namespace DrennGames::UI
