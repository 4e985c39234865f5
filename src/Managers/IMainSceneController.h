#pragma once
// The main menu's controller as the game manager sees it: live while the main
// scene is active (MainSceneBase sets itself in OnEnable and clears itself in
// OnDisable). The back button asks it first: with no panel open it opens the
// quit question, on the journey panel it goes back as the panel's own button.
#include "Managers/LiveController.h"

namespace DrennGames::FrameWork {

class IMainSceneController : public LiveController<IMainSceneController> {
public:
    virtual ~IMainSceneController() = default;
    virtual void ActiveQuitGamePopup() = 0;
    virtual void OnBackButton() = 0;
};

} // namespace DrennGames::FrameWork
