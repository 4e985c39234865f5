#pragma once
// HeadlessLevelSceneUI: the journey parts of the HUD without a display, for
// tests and the simulator. It keeps the level header and, after the delay
// the controller gives, which level result would open and with which prompt.
#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "UI/ILevelSceneUI.h"

namespace DrennGames::UI {

class HeadlessLevelSceneUI : public Platform::Cloneable<HeadlessLevelSceneUI>, public ILevelSceneUI {
public:
    void InitializeLevel(const Achievement* achievement, int levelNumber) override;
    void EnableFailedRoutineAsync(float delaySeconds) override;
    void EnableClearRoutineAsync(const Achievement* achievement, Defines::EventType eventType) override;
    // A new round or leaving the scene closes the result.
    void CloseResult() { IsFailedResultShown = IsClearedResultShown = false; }

    int LevelNumberText = 0;
    bool HasMission = false;
    bool IsFailedResultShown = false;
    bool IsClearedResultShown = false;
    Defines::EventType ClearedPrompt = Defines::EventType::None;
    int FailedRoutines = 0;
    int ClearRoutines = 0;

private:
    Platform::Routine FailedAsync(float delaySeconds);

    Platform::RoutineHandle failedRoutine;
};

} // namespace DrennGames::UI
