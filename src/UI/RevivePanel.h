#pragma once
// RevivePanel: one revive for a rewarded advert, with a five-second clock.
//   open: clock full, "5", panel transparent; 0.75 s later the panel is
//   opaque, the revive button usable and the countdown element pulses
//   (scale 1.25 in 0.5 s out-quint, 10 times there and back). Every frame the
//   clock shows r / 5 and the text ceil(r); each new number plays Revive_Count.
//   At 0: clock empty, "0", button off; 1 s later the controller's
//   EnableResultWithGameOverEffect, then the panel hides.
//   Revive button: with a ready rewarded advert the countdown stops and the
//   advert is shown; its reward hides the panel, calls OnRevive and plays
//   OnRevive. Without a ready advert the press does nothing. One press per
//   opening: the button is switched off as soon as an advert is asked for.
//   An advert closed without its reward goes on to the result, so the round
//   never hangs on a panel with a stopped clock.
//   No thanks (usable with the revive button): the clock stops and the
//   result follows at once.
#include "Managers/IClosablePanel.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"

namespace DrennGames::UI {

class RevivePanel : public Platform::Component, public FrameWork::IClosablePanel {
public:
    static constexpr float OpenDelaySeconds = 0.75f;
    static constexpr float ResultDelaySeconds = 1.0f;
    static constexpr float PulseScale = 1.25f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr int PulseLoops = 10;

    // ---- designer data ----
    Platform::Image* clockImage = nullptr; // Filled, radial
    Platform::Text* secondsText = nullptr;
    Platform::Node* countdownElement = nullptr;
    Platform::Button* reviveButton = nullptr;
    Platform::Button* noThanksButton = nullptr;
    Platform::CanvasGroup* canvasGroup = nullptr;

    // Opens the panel and starts the countdown.
    void ReviveProcessAsync();
    void OnButtonRevive();
    void OnButtonNoThanks();
    // Hidden without an answer: its clock stops and no result follows (a new round started).
    void Close();

    // The back key waits for the clock like any other tap outside the button.
    BackButtonRole GetBackButtonRole() const override { return BackButtonRole::HandledByPanel; }

    bool IsCountingDown() const { return countdownRoutine.IsRunning(); }
    bool IsWaitingForAdvert() const { return waitingForAdvert; }

    void Awake() override;
    void OnDisable() override;

private:
    Platform::Routine CountdownAsync();
    Platform::Routine WaitForAdvertAsync();
    void OnRewarded();
    void FinishWithResult();
    void SetButtonsInteractable(bool on);

    Platform::RoutineHandle countdownRoutine;
    Platform::RoutineHandle advertRoutine;
    Platform::TweenRef pulseTween;
    bool waitingForAdvert = false;
    bool rewarded = false;
};

} // namespace DrennGames::UI
