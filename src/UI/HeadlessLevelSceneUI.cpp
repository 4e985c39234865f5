/*
 * Adds level number, mission presence and the failed and cleared outcomes to the headless HUD's
 * record, with a delay only for failure.
 */
#include "UI/HeadlessLevelSceneUI.h"

namespace DrennGames::UI {

void HeadlessLevelSceneUI::InitializeLevel(const Achievement* achievement, int levelNumber)
{
    LevelNumberText = levelNumber;
    HasMission = achievement != nullptr;
    CloseResult();
}

void HeadlessLevelSceneUI::EnableFailedRoutineAsync(float delaySeconds)
{
    // Counts requests, so one replaced before its delay ends still counts.
    ++FailedRoutines;
    if (failedRoutine.IsRunning()) StopCoroutine(failedRoutine);
    failedRoutine = StartCoroutine(FailedAsync(delaySeconds));
}

Platform::Routine HeadlessLevelSceneUI::FailedAsync(float delaySeconds)
{
    co_await Platform::WaitForSeconds(delaySeconds);
    IsFailedResultShown = true;
}

void HeadlessLevelSceneUI::EnableClearRoutineAsync(const Achievement* /*achievement*/, Defines::EventType eventType)
{
    ++ClearRoutines;
    ClearedPrompt = eventType;
    // Shown at once, with no routine to wait for.
    IsClearedResultShown = true;
}

} // namespace DrennGames::UI
