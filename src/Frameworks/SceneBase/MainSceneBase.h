#pragma once
// MainSceneBase: the controller of the main menu (StaticSceneSingleton on
// the main root). This is the part the start-up and the back button need:
// the quit popup (shown and pushed on the closable-panel stack), quitting
// (classic, user and journey records written, then the application quits),
// the back step of the journey panel, and the back button unlocked when the
// menu is shown. The menu itself builds on it.
#include "Frameworks/Singleton/StaticSceneSingleton.h"

namespace DrennGames::FrameWork {

class MainSceneBase : public StaticSceneSingleton<MainSceneBase> {
public:
    Platform::Node* quitPopup = nullptr; // designer data

    void OnEnable() override;

    // The back button with the journey panel on top: here the panel is closed
    // and popped; the journey panel's own steps replace this.
    virtual void OnBackButton();
    // The back button with an empty stack.
    virtual void ActiveQuitGamePopup();
    // Bound to the quit popup's confirm button.
    void QuitGame();
};

} // namespace DrennGames::FrameWork
