#pragma once
// ILevelSceneUI: the journey parts of a game scene's HUD as the level
// controller drives them: the level header with its mission, the failed
// routine (interstitial pacing, then the level result) and the clear routine
// (cleared banner, then the level result with its follow-up prompt).
#include "Core/Enums.h"
#include "Entities/Achievement.h"

namespace DrennGames::UI {

class ILevelSceneUI {
public:
    virtual ~ILevelSceneUI() = default;

    virtual void InitializeLevel(const Achievement* achievement, int levelNumber) = 0;
    virtual void EnableFailedRoutineAsync(float delaySeconds) = 0;
    virtual void EnableClearRoutineAsync(const Achievement* achievement, Defines::EventType eventType) = 0;
};

} // namespace DrennGames::UI
