#pragma once
// LevelHud: the journey half of the game's HUD, as the level controller
// drives it (ILevelSceneUI). Build() adds to a HUD made by GamePlayUIBuilder
// the mission display (AchievementPanel) where classic shows its score, the
// mission intro, and the journey result:
//   InitializeLevel   back-to-main and pause buttons, the level caption, the
//                     mission intro; a result left open is closed
//   failed            both top buttons off; after the delay an interstitial
//                     (paced), the result of a failure; buttons back on
//   cleared           both top buttons off; 0.6 s, the cleared banner;
//                     1.5 s, an interstitial when no prompt follows, the
//                     result with the prompt; banner hidden; buttons back on
#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "UI/ILevelSceneUI.h"

namespace Platform {
class Engine;
class Node;
} // namespace Platform

namespace DrennGames::UI {

class AchievementPanel;
class AchievementShowingPanel;
class GamePlayUI;
class LevelResultPanel;

class LevelHud : public Platform::Component, public ILevelSceneUI {
public:
    static constexpr float ClearBannerDelaySeconds = 0.6f;
    static constexpr float ClearBannerSeconds = 1.5f;

    GamePlayUI* hud = nullptr;
    AchievementPanel* missionDisplay = nullptr;
    AchievementShowingPanel* missionIntro = nullptr;
    LevelResultPanel* resultPanel = nullptr;

    // Adds the journey parts to the HUD under `hudRoot` (GamePlayUIBuilder's
    // root; `hudFront` and `panels` its layers) and the LevelHud to hudRoot.
    static LevelHud* Build(Platform::Engine& engine, GamePlayUI* hud, Platform::Node* hudRoot, Platform::Node* hudFront,
                           Platform::Node* panels);

    void InitializeLevel(const Achievement* achievement, int levelNumber) override;
    void EnableFailedRoutineAsync(float delaySeconds) override;
    void EnableClearRoutineAsync(const Achievement* achievement, Defines::EventType eventType) override;

private:
    Platform::Routine FailedAsync(float delaySeconds);
    Platform::Routine ClearAsync(Achievement achievement, Defines::EventType eventType);
    void SetTopButtons(bool interactable);

    Platform::RoutineHandle routine;
    int playedLevel = 0;
    int playedSeason = 0;
};

} // namespace DrennGames::UI
