/*
 * Publishes one input holder through Inst and switches its event system on or off;
 * IsTouchAvailable follows the switch even when no event system is held.
 */
#include "Managers/InputManager.h"

#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

InputManager* InputManager::Inst = nullptr;

void InputManager::Awake()
{
    Inst = this;
    if (!CurrentEventSystem) CurrentEventSystem = &node().GetEngine().GetInput();
}

void InputManager::Start() { node().GetEngine().GetInput().SetMultiTouchEnabled(IsMultiTouchEnabled); }

void InputManager::OnDestroy()
{
    // A newer instance that has taken over Inst is left in place.
    if (Inst == this) Inst = nullptr;
}

void InputManager::DisableTouch()
{
    IsTouchAvailable = false;
    if (CurrentEventSystem) CurrentEventSystem->SetEventSystemEnabled(false);
}

void InputManager::EnableTouch()
{
    IsTouchAvailable = true;
    if (CurrentEventSystem) CurrentEventSystem->SetEventSystemEnabled(true);
}

} // namespace DrennGames::FrameWork
