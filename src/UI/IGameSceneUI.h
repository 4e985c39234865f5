#pragma once
// IGameSceneUI: the HUD and panels of a game scene as its controller drives
// them: scores, floating points, combo text and gauge, themes, pop-ups, the
// no-space banner, the revive countdown, the classic result and the pause and
// quit panels. The game's HUD implements it; HeadlessGameSceneUI stands in
// for tests and the simulator.
#include <vector>

#include "Platform/Vector.h"

namespace DrennGames {
class Block;
}

namespace DrennGames::UI {

class IGameSceneUI {
public:
    virtual ~IGameSceneUI() = default;

    virtual void Initialize() = 0; // classic
    virtual void SetCurrentScoreText(int score) = 0;
    virtual void SetBestScoreText(int score) = 0;
    virtual void IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore) = 0;
    virtual void PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector2 position,
                                       float delayTime) = 0;
    virtual void SetComboCountText(int count) = 0;
    virtual void SetComboImages(int current, int max, bool isTweenFillAmount) = 0;
    virtual void ClearComboImages() = 0;
    virtual void ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells) = 0;
    virtual void ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle) = 0;
    virtual void PlayComboCountImage(int currentComboCount, Platform::Vector2 position) = 0;
    virtual void PlayMatchLineImageTween(int matchLineCount, Platform::Vector2 position) = 0;
    virtual void EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration) = 0;
    virtual void EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds) = 0;
    // The revive countdown; it ends in the controller's OnRevive or EnableResultWithGameOverEffect.
    virtual void ReviveProcessAsync() = 0;
    // Hides an open revive panel and stops its countdown (a new round starts).
    virtual void CloseRevivePanel() = 0;
    virtual void ActivePausePanelOnApplicationPaused() = 0;
    virtual void OnButtonClosePausePanel() = 0;
    virtual void ActiveQuitPanel() = 0;
};

} // namespace DrennGames::UI
