#pragma once
// ComposedText: a text that code puts together from the table (a season's
// name, the time left, "Level 4") kept as its recipe, not as the words of
// the moment. The recipe runs when it is set, on every language change while
// enabled, and again when the element is enabled, so a change it missed
// while hidden never shows. The language's plain-text font goes with it.
// A recipe that reads the clock (a countdown) can ask to run every few
// seconds of real time while shown.
#include <functional>
#include <string>

#include "Platform/Component.h"

namespace Platform {
class Text;
}

namespace DrennGames::FrameWork {

class ComposedText : public Platform::Component {
public:
    using Recipe = std::function<std::string()>;

    // The text of this element from now on; shown at once.
    static ComposedText* Set(Platform::Text* text, Recipe recipe, float refreshSeconds = 0.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;
    // Runs the recipe again (the values it reads have changed).
    void Compose();

private:
    Recipe recipe_;
    int listener_ = 0;
    float refreshSeconds_ = 0.0f;
    float sinceCompose_ = 0.0f;
};

} // namespace DrennGames::FrameWork
