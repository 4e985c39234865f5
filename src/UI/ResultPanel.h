#pragma once
// ResultPanel: the end of a round. Classic: the score against the best
// score, with a count-up and fireworks on a new record, then the
// return-to-main and retry buttons and, when the controller chose one, a
// follow-up prompt (rating panel or notification permission).
//
// Classic timeline from EnableClassicResultRoutine (scaled time):
//   0            panel shown transparent, buttons hidden, pushed on the stack
//   delay        prompt chosen (interstitial when none); titles; fade in 0.5 s
//   no record:   finish at once
//   new record:  NewRecord_Result, Result_Best_Score +0.5 s, Result_Fireworks +1 s,
//                skip armed; 0.5 s; best counts up in
//                min(gain, 50) steps of floor(gain / steps), 0.025 s each
//   finish:      skip disarmed, blocker off, texts exact, onComplete once;
//                +0.3 s buttons pop (0.3 s out-back), Result_Buttons_Appear,
//                back key unlocked; journey-unlocked message pulses when earned
//   prompt:      after a new record's celebration: once the count-up, the
//                buttons' pop and the fireworks are over (PromptLatestSeconds
//                at most from the celebration's start)
// Each button acts once per opening (isPressedButton); while the count-up runs
// a full-screen blocker takes every tap, and the skip button over it is the
// only thing that answers.
#include <functional>

#include "Core/Enums.h"
#include "Managers/IClosablePanel.h"
#include <string>

#include "Entities/Replay.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Component.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"

namespace DrennGames::UI {

class RatePanel;

class ResultPanel : public Platform::Component, public FrameWork::IClosablePanel {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float BestScoreSoundDelaySeconds = 0.5f;
    static constexpr float FireworksSoundDelaySeconds = 1.0f;
    static constexpr float CountUpLeadSeconds = 0.5f;
    static constexpr int MaxCountUpSteps = 50;
    static constexpr float CountUpStepSeconds = 0.025f;
    static constexpr float ButtonsDelaySeconds = 0.3f;
    static constexpr float ButtonPopSeconds = 0.3f;
    static constexpr float UnlockPulseScale = 1.08f;
    static constexpr float UnlockPulseSeconds = 0.5f;
    static constexpr float CloseSeconds = 0.5f;
    static constexpr float RetryFadeSeconds = 0.5f;
    static constexpr float PromptLatestSeconds = 6.0f;

    // ---- designer data ----
    Platform::Node* gameOverTitle = nullptr;
    Platform::Node* gameClearTitle = nullptr;
    Platform::Node* levelScorePanel = nullptr;
    Platform::Node* levelCollectPanel = nullptr;
    Platform::Node* classicScorePanel = nullptr;
    Platform::Node* blockPanelRectTr = nullptr; // full-screen input blocker
    Platform::CanvasGroup* canvasGroup = nullptr;
    Platform::Node* levelGameOverCaption = nullptr;
    Platform::Text* classicCurrentScoreText = nullptr;
    Platform::Text* classicBestScoreText = nullptr;
    Platform::Node* classicCurrentScoreElement = nullptr; // the plain score (no record)
    Platform::Node* bestScoreBadge = nullptr;             // shown on a new record
    Platform::ParticleEmitter* fireworksEffect = nullptr;
    Platform::Button* btnReturnToMain = nullptr;
    Platform::Button* btnClassicRetry = nullptr;
    Platform::Button* btnLevelRetry = nullptr;
    Platform::Button* btnLevelNext = nullptr;
    Platform::Button* btnSkip = nullptr;
    Platform::Node* skipHint = nullptr; // "Tap to skip", shown while the skip is armed
    RatePanel* ratePanel = nullptr;
    Platform::Node* journeyUnlockedMessage = nullptr;
    // The round's replay: watch it, or copy a share text with its code.
    Platform::Button* btnWatch = nullptr;
    Platform::Button* btnShare = nullptr;
    Platform::Text* shareNotice = nullptr;
    static constexpr float ShareNoticeSeconds = 2.0f;
    // Opens a replay file to be watched (the game installs it; none: the
    // watch button stays hidden).
    static inline std::function<void(const std::string& file)> WatchReplay;

    // currentBestScore is the best before the round; onComplete runs once when
    // the score display has settled.
    void EnableClassicResultRoutine(int currentScore, int currentBestScore, float delaySeconds,
                                    std::function<void()> onComplete);
    void OnPressedBackButton() override;
    BackButtonRole GetBackButtonRole() const override { return BackButtonRole::HandledByPanel; }
    void OnButtonAllowNotification(Platform::Node* suggestionPanel);

    // Button actions (bound by the builder).
    void OnButtonReturnToMain();
    void OnButtonClassicRetry();
    void OnButtonLevelNext();
    void OnButtonSkip();
    void OnButtonWatch();
    void OnButtonShare();
    // "I scored ... plorrix --replay-code CODE" in the player's language; empty when the round has no code.
    static std::string ShareText(const Replay& replay);

    bool IsPressedButton() const { return isPressedButton; }
    bool IsRunning() const { return classicRoutine.IsRunning(); }
    bool IsSkipArmed() const { return skipArmed; }
    int CurrentScore() const { return currentScore; }
    int BestScore() const { return bestScore; }

    void Awake() override;
    void OnDisable() override;

private:
    Platform::Routine ClassicResultAsync(float delaySeconds);
    Platform::Routine CloseAsync();
    void FinishClassic(int best, int current);
    Platform::TweenRef noticeTween;
    void ShowButtonsAfterDelay(Platform::Button* first, Platform::Button* second);
    void PopButton(Platform::Button* button);
    void HideAllButtons();
    void SetButtonsInteractable(bool interactable);
    Platform::Routine PromptAfterCelebrationAsync(Defines::EventType eventType);
    void OpenPrompt(Defines::EventType eventType);
    void StopUnlockMessage();

    Platform::RoutineHandle classicRoutine;
    Platform::RoutineHandle closeRoutine;
    Platform::RoutineHandle promptRoutine;
    std::function<void()> completionAction;
    Platform::TweenRef fadeTween;
    Platform::TweenRef unlockPulse;
    Platform::TweenRef buttonsDelay;
    int currentScore = 0;
    int bestScore = 0;
    bool isPressedButton = false;
    bool skipArmed = false;
};

} // namespace DrennGames::UI
