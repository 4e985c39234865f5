#pragma once
// AchievementShowingPanel: the mission intro of a journey level. Level_Start
// plays; the panel shows the target score, or one slot per collect target
// (its picture and count); at 1.0 + 0.1 k s slot k's picture flies up to
// slot k of the mission display (which grows in at 1.5 + 0.1 k s). The panel
// fades in over 0.5 s, holds 1 s, fades out over 0.5 s, hides and unlocks
// the back button, which the journey scene locked when the level started.
#include <array>

#include "Entities/Achievement.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"

namespace DrennGames::UI {

class AchievementPanel;

class AchievementShowingPanel : public Platform::Component {
public:
    static constexpr float StartDelaySeconds = 1.0f;
    static constexpr float DelayStepSeconds = 0.1f;
    static constexpr float ParticleLifeSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float HoldSeconds = 1.0f;

    struct Slot {
        Platform::Node* root = nullptr;
        Platform::Image* image = nullptr;
        Platform::Text* countText = nullptr;
    };

    // ---- designer data ----
    Platform::CanvasGroup* canvasGroup = nullptr;
    Platform::Node* scoreGroup = nullptr;
    Platform::Text* scoreText = nullptr;
    Platform::Node* collectGroup = nullptr;
    std::array<Slot, 6> slots{};
    std::array<Platform::Image*, 6> particleImages{};
    AchievementPanel* missionDisplay = nullptr; // where the particles fly

    void EnablePanel(const Achievement& data);
    bool IsShowing() const { return routine.IsRunning(); }

    void OnDisable() override;

private:
    Platform::Routine ShowAsync();

    Platform::RoutineHandle routine;
};

} // namespace DrennGames::UI
