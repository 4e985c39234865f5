#pragma once
// The game scene controller as the application-wide managers see it: the
// classic or journey controller that is live (GameSceneBase registers itself
// with SetLive when it becomes the live one and clears itself with ClearLive
// when it stops being it). The game manager opens its quit panel from the
// back button and its pause panel on the return to the foreground.
namespace DrennGames::FrameWork {

class IGameSceneController {
public:
    virtual ~IGameSceneController() = default;
    virtual void ActiveQuitPanel() = 0;
    virtual void ActivePausePanelOnApplicationPaused() = 0;

    // The live controller of this run, or null.
    static IGameSceneController* Live();
    static void SetLive(IGameSceneController* controller);
    // Clears only when `controller` is the live one.
    static void ClearLive(IGameSceneController* controller);
};

} // namespace DrennGames::FrameWork
