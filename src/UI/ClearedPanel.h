#pragma once
// ClearedPanel: the short banner of a completed journey mission. Opening it
// hides both inner panels, fills the score (the mission's target) or one
// item slot per collect target (its icon), shows the banner with a
// transparent background and fades the background back to its designer
// colour in 0.3 s; then the inner panel of the mission's kind shows and
// Stage_Clear plays.
#include <optional>
#include <vector>

#include "Entities/Achievement.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"

namespace DrennGames::UI {

class ClearedPanel : public Platform::Component {
public:
    static constexpr float FadeSeconds = 0.3f;

    // ---- designer data ----
    Platform::Image* backgroundImage = nullptr;
    Platform::Node* scorePanel = nullptr;
    Platform::Text* scoreText = nullptr;
    Platform::Node* collectPanel = nullptr;
    std::vector<Platform::Image*> collectSlots; // the icon image of each slot

    void EnablePanel(const Achievement& achievement);
    void DisablePanel();

private:
    std::optional<Platform::Color> bgColor; // the designer colour, kept from the first opening
    Platform::TweenRef fadeTween;
};

} // namespace DrennGames::UI
