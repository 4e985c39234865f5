#pragma once
// HeadlessGameSceneUI: the HUD of a game scene without any display, for tests
// and the simulator. It keeps what a player would see (scores, combo, the
// theme, the pop-ups asked for) and opens the classic result after the delay
// the controller gives, like the real panel does; the revive countdown only
// records that it was offered and leaves the answer to its driver.
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "UI/IGameSceneUI.h"

namespace DrennGames::UI {

class HeadlessGameSceneUI : public Platform::Cloneable<HeadlessGameSceneUI>, public IGameSceneUI {
public:
    struct Result {
        bool IsShown = false;
        int Score = 0;
        int BestScoreBefore = 0;
        bool IsNewRecord = false;
        double ShownAt = 0.0; // scaled game time
    };

    void Initialize() override { ++initializeCount; }
    void SetCurrentScoreText(int score) override { CurrentScoreText = score; }
    void SetBestScoreText(int score) override { BestScoreText = score; }
    void IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore) override;
    void PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector2 position,
                               float delayTime) override;
    void SetComboCountText(int count) override { ComboText = count > 0 ? "COMBO " + std::to_string(count) : "COMBO "; }
    void SetComboImages(int current, int /*max*/, bool /*isTweenFillAmount*/) override { ComboGauge = current; }
    void ClearComboImages() override { ComboGauge = 0; }
    void ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells) override;
    void ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle) override;
    void PlayComboCountImage(int currentComboCount, Platform::Vector2 position) override;
    void PlayMatchLineImageTween(int matchLineCount, Platform::Vector2 position) override;
    void EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration) override;
    void EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds) override;
    void ReviveProcessAsync() override
    {
        ++ReviveOffers;
        IsReviveOpen = true;
    }
    void CloseRevivePanel() override { IsReviveOpen = false; }
    void ActivePausePanelOnApplicationPaused() override { IsPausePanelOpen = true; }
    void OnButtonClosePausePanel() override { IsPausePanelOpen = false; }
    void ActiveQuitPanel() override { IsQuitPanelOpen = true; }

    // Closes the result (a new round or leaving the scene).
    void CloseResult() { LastResult.IsShown = false; }

    int CurrentScoreText = 0;
    int BestScoreText = 0;
    std::string ComboText;
    int ComboGauge = 0;
    int Theme = 0;
    int ReviveOffers = 0;
    bool IsReviveOpen = false; // offered and not closed by a new round
    bool IsPausePanelOpen = false;
    bool IsQuitPanelOpen = false;
    bool IsNoSpaceLeftShown = false;
    Result LastResult;
    // Every pop-up asked for, as "combo:3", "lines:2", "points:20+30".
    std::vector<std::string> Popups;

private:
    Platform::Routine ResultAsync(int score, int best, float delaySeconds);
    Platform::Routine NoSpaceLeftAsync(float delaySeconds, float duration);

    int initializeCount = 0;
    Platform::RoutineHandle resultRoutine;
    Platform::RoutineHandle noSpaceRoutine;
};

} // namespace DrennGames::UI
