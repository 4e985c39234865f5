#pragma once
// PreventInputManager: a full-screen blocker shown while the game waits for
// an outside dialog (notification permission, privacy consent). Start shows
// it and locks the back button, Stop hides it and unlocks. The back-button
// lock belongs to the game manager, which installs the two hooks (kept as
// hooks so this scene controller does not depend on it).
#include <functional>

#include "Core/Singleton/StaticSceneSingleton.h"

namespace DrennGames::FrameWork {

class PreventInputManager : public StaticSceneSingleton<PreventInputManager> {
public:
    Platform::Node* blockerPanel = nullptr; // designer data

    static inline std::function<void()> LockUIClose;
    static inline std::function<void()> UnLockUIClose;

    void OnPreventStart();
    void OnPreventStop();
};

} // namespace DrennGames::FrameWork
