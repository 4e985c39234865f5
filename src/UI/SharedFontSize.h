#pragma once
// SharedFontSize: texts that stand side by side (the settings switches'
// labels, a pair of result buttons) drawn at one size. Each text's box would
// shrink a long translation on its own ("Notifications" smaller than
// "Sound"); instead the group takes the largest size at which every one of
// them fits its box, measured with the drawing fonts (TextMeasure), and
// measures again whenever one of the texts or fonts changes (a language
// switch).
#include <string>
#include <vector>

#include "Platform/Component.h"

namespace Platform {
class Text;
}

namespace DrennGames::UI {

class SharedFontSize : public Platform::Component {
public:
    // Groups `texts` at most at `fontSize`, on a component of `host`.
    static SharedFontSize* Group(Platform::Node* host, std::vector<Platform::Text*> texts, float fontSize);
    // The size every text of the group is drawn at now.
    float Size() const { return size; }
    void Refit();

    void LateUpdate() override;

private:
    std::vector<Platform::Text*> texts;
    float largest = 0.0f;
    float size = 0.0f;
    std::string measured; // the texts and fonts the size was measured for
};

} // namespace DrennGames::UI
