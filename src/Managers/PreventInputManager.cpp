/*
 * Shows or hides the blocker panel and calls the matching hook, skipping either when unset; starts
 * are not counted.
 */
#include "Managers/PreventInputManager.h"

namespace DrennGames::FrameWork {

void PreventInputManager::OnPreventStart()
{
    if (blockerPanel) blockerPanel->SetActive(true);
    if (LockUIClose) LockUIClose();
}

void PreventInputManager::OnPreventStop()
{
    if (blockerPanel) blockerPanel->SetActive(false);
    if (UnLockUIClose) UnLockUIClose();
}

} // namespace DrennGames::FrameWork
