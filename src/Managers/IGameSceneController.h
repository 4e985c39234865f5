#pragma once
// The game scene controller as the application-wide managers see it: the
// classic or journey controller that is live (GameSceneBase sets itself live
// when it becomes the live one and clears itself when it stops being it). The
// game manager opens its quit panel from the back button and its pause panel
// on the return to the foreground.
#include "Managers/LiveController.h"

namespace DrennGames::FrameWork {

class IGameSceneController : public LiveController<IGameSceneController> {
public:
    virtual ~IGameSceneController() = default;
    virtual void ActiveQuitPanel() = 0;
    virtual void ActivePausePanelOnApplicationPaused() = 0;
};

} // namespace DrennGames::FrameWork
