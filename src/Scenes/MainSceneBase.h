#pragma once
// MainSceneBase: the controller of the main menu (StaticSceneSingleton on
// the main root), with its view MainSceneUI on the same root.
//   Wake (first activation): the classic button changes to the classic
//   scene with a fade on its first press since the menu was enabled (the
//   journey button likewise to the journey scene, when there is one).
//   Start: the saved sound and music switches are applied and the music starts.
//   Enable: the back button is unlocked (the menu is ready).
//   The quit popup is shown and pushed on the closable-panel stack; its
//   confirm button quits (classic, user and journey records written, then
//   the application quits). OnBackButton is the back step of the journey
//   panel.
#include <optional>

#include "Core/Singleton/StaticSceneSingleton.h"
#include "Entities/Scriptable/SpriteAssetsEntity.h"
#include "Managers/IMainSceneController.h"

namespace DrennGames::UI {
class MainSceneUI;
}

namespace DrennGames::FrameWork {

class MainSceneBase : public StaticSceneSingleton<MainSceneBase>, public IMainSceneController {
public:
    Platform::Node* quitPopup = nullptr; // designer data; the view's popup when there is a view
    UI::MainSceneUI* view = nullptr;     // designer data
    // The journey button leads somewhere only when the journey scene is playable.
    bool isJourneySceneAvailable = false;

    void Initialize() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The back button with the journey panel on top: here the panel is closed
    // and popped; the journey panel's own steps replace this.
    void OnBackButton() override;
    // The back button with an empty stack.
    void ActiveQuitGamePopup() override;
    // Bound to the quit popup's confirm button.
    void QuitGame();

    // ---- journey (MainSceneBaseJourney.cpp; the moments are JourneySeasonFlow's) ----
    // Main-menu entry: once per run with Journey unlocked, the season set-up.
    void SetUpJourneyOnEnable();
    void OnJourneyButton();
    void OnLevelPlayButton();
    // Activates the next season; the jigsaw now, or its pieces kept for the celebration.
    void UpdateUserCurrentSeason(bool isUpdateJigsawPanel);
    void UpdateJigsawPanel();
    void UpdateJigsawPanelFromReserved();
    void UpdateJourneyPlayButton();
    // Season preview, gallery, play button and art name of the active season.
    void RefreshSeasonViews();
    // Not forced: one back step; forced: back to the base view first. True when it closed.
    bool DisableSeasonPanel(bool isForcedClose);
    bool IsInitJourneyModeData() const { return isInitJourneyModeData; }

private:
    void BindJourney();
    void PutSeasonPiecesOnJigsaw();

    std::optional<Scriptable::SpriteAssetsEntity> reservedJigsawSprites;
    bool isInitJourneyModeData = false;
    bool isPressedLevelPlay = false;
};

} // namespace DrennGames::FrameWork
