/*
 * Puts the IGameSceneUI interface in front of a GamePlayUI, whose method names and arguments the
 * overrides mostly mirror, so a caller can work the HUD without including its header. The one
 * piece of state is the HUD pointer given at construction. Where the HUD takes drop points as
 * Vector3, the methods here take Vector2.
 */
#pragma once
// GamePlayUIAdapter: the game's HUD (GamePlayUI, with its revive panel) as the
// scene controller drives it. Drop points come as board points and go on as
// world points at depth 0.
#include "UI/IGameSceneUI.h"

namespace DrennGames::UI {

class GamePlayUI;

class GamePlayUIAdapter : public IGameSceneUI {
public:
    explicit GamePlayUIAdapter(GamePlayUI* hud) : hud(hud) {}

    void Initialize() override;
    void SetCurrentScoreText(int score) override;
    void SetBestScoreText(int score) override;
    void IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore) override;
    void PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector2 position,
                               float delayTime) override;
    void SetComboCountText(int count) override;
    void SetComboImages(int current, int max, bool isTweenFillAmount) override;
    void ClearComboImages() override;
    void ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells) override;
    void ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle) override;
    void PlayComboCountImage(int currentComboCount, Platform::Vector2 position) override;
    void PlayMatchLineImageTween(int matchLineCount, Platform::Vector2 position) override;
    // Returns void where the HUD's method of this name returns a Routine, so the caller gets
    // nothing to wait on or stop.
    void EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration) override;
    void EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds) override;
    void ReviveProcessAsync() override;
    void CloseRevivePanel() override;
    void ActivePausePanelOnApplicationPaused() override;
    void OnButtonClosePausePanel() override;
    void ActiveQuitPanel() override;

    GamePlayUI* Hud() const { return hud; }

private:
    // Not owned: the class has no destructor that frees it, so the HUD has to outlive the adapter.
    GamePlayUI* hud;
};

} // namespace DrennGames::UI
