/*
 * Runs the end-of-round panel as a coroutine that fades it in, counts a new record up and hands
 * over to FinishClassic; a skip stops the coroutine and goes there directly. FinishClassic settles
 * the texts, fires the completion callback and schedules the buttons through buttonsDelay, which
 * the follow-up prompt's own routine watches. The buttons that leave the panel share
 * isPressedButton, so the first press wins until OnDisable clears it. The game scene is reached
 * through IGameSceneUIContext::Inst, which is tested for null before each use.
 */
#include "UI/ResultPanel.h"

#include <algorithm>
#include <string>

#include "Core/DrennDefines.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/RatePanel.h"
#include "UI/UIStrings.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using Defines::DrennDefines;
using Defines::EventType;
using Defines::SoundKey;
using FrameWork::GameManager;
using FrameWork::NotificationManager;
using FrameWork::UserDataManager;
using Platform::Button;
using Platform::Node;
using Platform::Routine;
using Platform::Tween;

using Support::SetActive;

namespace {
void SetText(Platform::Text* text, int value)
{
    if (text) text->SetText(std::to_string(value));
}
} // namespace

// The skip button is not bound here: its listener is added when a record's celebration starts and
// removed when it finishes.
void ResultPanel::Awake()
{
    if (btnReturnToMain) btnReturnToMain->OnClick.AddListener([this] { OnButtonReturnToMain(); });
    if (btnClassicRetry) btnClassicRetry->OnClick.AddListener([this] { OnButtonClassicRetry(); });
    if (btnLevelNext) btnLevelNext->OnClick.AddListener([this] { OnButtonLevelNext(); });
    if (btnLevelRetry) btnLevelRetry->OnClick.AddListener([this] { OnButtonLevelNext(); });
    if (btnWatch) btnWatch->OnClick.AddListener([this] { OnButtonWatch(); });
    if (btnShare) btnShare->OnClick.AddListener([this] { OnButtonShare(); });
}

std::string ResultPanel::ShareText(const Replay& replay)
{
    const auto code = ReplayToCode(replay);
    if (!code) return {};
    // Replaces the first occurrence only, and a text without the placeholder comes back unchanged,
    // so a translation may reorder or omit placeholders.
    const auto fill = [](std::string text, const std::string& key, const std::string& value) {
        if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
        return text;
    };
    // Any mode other than "daily" is named with the classic caption.
    const std::string mode = UIStrings::Get(replay.Mode == "daily" ? "main_daily" : "main_classic");
    std::string text = UIStrings::Get("share_text");
    text = fill(text, "{0}", std::to_string(replay.Score));
    text = fill(text, "{1}", mode);
    text = fill(text, "{2}", replay.Date);
    return fill(text, "{3}", *code);
}

// Leaves isPressedButton alone, as sharing does, so the player can still go home or retry
// afterwards.
void ResultPanel::OnButtonWatch()
{
    const IGameSceneUIContext* context = IGameSceneUIContext::Inst;
    if (!context || !WatchReplay || context->LastReplayFile().empty()) return;
    Support::PlaySound(SoundKey::Button_1);
    WatchReplay(context->LastReplayFile());
}

void ResultPanel::OnButtonShare()
{
    const IGameSceneUIContext* context = IGameSceneUIContext::Inst;
    const Replay* replay = context ? context->LastReplay() : nullptr;
    if (!replay) return;
    const std::string text = ShareText(*replay);
    // An empty text or a failed copy ends here, so the sound and the notice appear only when the
    // clipboard really holds the text.
    if (text.empty() || !node().GetEngine().App().SetClipboardText(text)) return;
    Support::PlaySound(SoundKey::Button_1);
    if (!shareNotice) return;
    shareNotice->SetText(UIStrings::Get("share_copied"));
    shareNotice->node().SetActive(true);
    // Restarts the notice's time on a repeated press: with presses at 0 s and 1.5 s it hides at
    // 3.5 s, where the first timer would have hidden it at 2 s.
    noticeTween.Kill();
    // The timer holds a node reference and tests it when it fires, because the notice may be gone
    // by then.
    Platform::NodeRef notice = shareNotice->node().Ref();
    noticeTween = Tween::DelayedCall(ShareNoticeSeconds, [notice] {
                      if (Node* n = notice.Get()) n->SetActive(false);
                  }).SetTarget(this);
}

// ---- classic result -------------------------------------------------------------------

void ResultPanel::EnableClassicResultRoutine(int score, int previousBest, float delaySeconds,
                                             std::function<void()> onComplete)
{
    // Clears what an earlier round may have left (panels, pulse, fade, skip, buttons) before the
    // panel is shown again.
    SetActive(levelCollectPanel, false);
    SetActive(levelScorePanel, false);
    StopUnlockMessage();
    if (canvasGroup) {
        // A fade still running on the group would keep writing the alpha after it is set to 0
        // below.
        Tween::Kill(canvasGroup);
        canvasGroup->Alpha = 0.0f;
    }
    skipArmed = false;
    SetActive(skipHint, false);
    if (btnSkip) {
        // Without this, listeners from earlier records would pile up and one tap would call the
        // skip handler several times.
        btnSkip->OnClick.RemoveAllListeners();
        btnSkip->node().SetActive(false);
    }
    HideAllButtons();
    // A delayed call left from the previous finish would pop the buttons up in the middle of this
    // result.
    buttonsDelay.Kill();
    node().SetActive(true);
    Support::PushClosable(&node());
    // Stays locked until the delayed call in FinishClassic shows the buttons and unlocks it.
    Support::LockBackButton();
    completionAction = std::move(onComplete);
    // previousBest must be the best from before this round. If the caller passed one already
    // raised to this score, the record test would fail and no celebration would run.
    currentScore = score;
    bestScore = previousBest;
    StopCoroutine(classicRoutine);
    classicRoutine = StartCoroutine(ClassicResultAsync(delaySeconds));
}

Routine ResultPanel::ClassicResultAsync(float delaySeconds)
{
    co_await Platform::WaitForSeconds(delaySeconds);

    // Chosen once and kept in a local for the later prompt. The interstitial is requested only
    // when there is no prompt, so a round never asks for both.
    EventType prompt = EventType::None;
    if (IGameSceneUIContext::Inst && GameManager::IsExist()) prompt = IGameSceneUIContext::Inst->GetEventType();
    if (prompt == EventType::None && GameManager::IsExist()) GameManager::Instance()->ShowInterstitialAdWithDelay();

    SetActive(classicScorePanel, true);
    SetActive(blockPanelRectTr, true);
    SetActive(levelGameOverCaption, false);
    SetText(classicCurrentScoreText, currentScore);
    SetText(classicBestScoreText, bestScore);
    // Strictly greater: equalling the best, say 100 against 100, shows the ordinary game-over
    // result.
    const bool isNewRecord = currentScore > bestScore;
    SetActive(gameOverTitle, !isNewRecord);
    SetActive(classicCurrentScoreElement, !isNewRecord);
    SetActive(gameClearTitle, isNewRecord);
    SetActive(bestScoreBadge, isNewRecord);

    if (canvasGroup) {
        fadeTween = Tween::Fade(canvasGroup, 1.0f, FadeInSeconds);
        co_await fadeTween.WaitForCompletion();
    } else {
        // Without a canvas group there is nothing to fade, but the same wait keeps the later steps
        // on their usual timing.
        co_await Platform::WaitForSeconds(FadeInSeconds);
    }

    if (!isNewRecord) {
        FinishClassic(bestScore, currentScore);
        co_return;
    }

    Support::PlaySound(SoundKey::NewRecord_Result);
    Tween::DelayedCall(BestScoreSoundDelaySeconds, [] {
        Support::PlaySound(SoundKey::Result_Best_Score);
    }).SetTarget(this);
    Platform::ParticleEmitter* fireworks = fireworksEffect;
    Tween::DelayedCall(FireworksSoundDelaySeconds, [fireworks] {
        Support::PlaySound(SoundKey::Result_Fireworks);
        if (fireworks) fireworks->Play();
    }).SetTarget(this);
    // The question waits for the record's moment to end, never covers it.
    StopCoroutine(promptRoutine);
    // Started on this branch only, so a result without a record opens no prompt.
    if (prompt != EventType::None) promptRoutine = StartCoroutine(PromptAfterCelebrationAsync(prompt));
    // From here until FinishClassic the player may cut the count-up short; the handler tests this
    // flag as well as relying on the button being hidden.
    skipArmed = true;
    SetActive(skipHint, true);
    if (btnSkip) btnSkip->node().SetActive(true);
    if (btnSkip) btnSkip->OnClick.AddListener([this] { OnButtonSkip(); });
    co_await Platform::WaitForSeconds(CountUpLeadSeconds);

    // At least 1 here, because only a record reaches this point, so steps is never 0 in the
    // division below.
    const int gain = currentScore - bestScore;
    // A small gain takes one step per point: 30 points give 30 steps of 1 in 0.75 s. The cap holds
    // the longest count-up to 50 steps, about 1.25 s.
    const int steps = std::min(gain, MaxCountUpSteps);
    int shown = bestScore;
    for (int step = 0; step < steps; ++step) {
        // Integer division drops the remainder. From 100 to 230 the gain is 130, so 50 steps of 2
        // end at 200, and FinishClassic then writes the exact 230.
        shown += gain / steps;
        SetText(classicBestScoreText, shown);
        co_await Platform::WaitForSeconds(CountUpStepSeconds);
    }
    // The new score is now also the best, so both texts get it.
    FinishClassic(currentScore, currentScore);
}

// The common end of the counted, skipped and no-record paths. It takes both values as arguments,
// because a skip supplies its own best and clears the fields afterwards.
void ResultPanel::FinishClassic(int best, int current)
{
    skipArmed = false;
    SetActive(skipHint, false);
    if (btnSkip) {
        btnSkip->OnClick.RemoveAllListeners();
        btnSkip->node().SetActive(false); // it covers the screen: out of the way of the buttons
    }
    SetActive(blockPanelRectTr, false);
    SetText(classicBestScoreText, best);
    SetText(classicCurrentScoreText, current);
    // Moved out and the member emptied before the call, so the callback runs once even if it opens
    // another result. The explicit nullptr is needed because a moved-from std::function is not
    // guaranteed to be empty.
    if (auto action = std::move(completionAction)) {
        completionAction = nullptr;
        action();
    }
    buttonsDelay.Kill();
    // Kept in buttonsDelay so a new opening can cancel it and the prompt routine can tell that the
    // buttons are still to come.
    buttonsDelay = Tween::DelayedCall(ButtonsDelaySeconds, [this] {
                       PopButton(btnReturnToMain);
                       PopButton(btnClassicRetry);
                       // Only a recorded round can be watched or shared.
                       const IGameSceneUIContext* context = IGameSceneUIContext::Inst;
                       if (context && context->LastReplay()) {
                           // Watching also needs an installed handler; sharing needs only the
                           // recorded round.
                           if (WatchReplay) PopButton(btnWatch);
                           PopButton(btnShare);
                       }
                       Support::PlaySound(SoundKey::Result_Buttons_Appear);
                       Support::UnlockBackButton();
                       if (IGameSceneUIContext::Inst && IGameSceneUIContext::Inst->IsSuccessUnlockJourneyMode() &&
                           journeyUnlockedMessage) {
                           journeyUnlockedMessage->SetActive(true);
                           journeyUnlockedMessage->SetLocalScale(1.0f);
                           // Swings between 1.0 and UnlockPulseScale without end, so
                           // StopUnlockMessage has to kill it.
                           unlockPulse = Tween::Scale(journeyUnlockedMessage, UnlockPulseScale, UnlockPulseSeconds)
                                             .SetEase(Platform::Ease::InOutSine)
                                             .SetLoops(-1, Platform::LoopType::Yoyo);
                       }
                   }).SetTarget(this);
}

void ResultPanel::OnButtonSkip()
{
    if (!skipArmed) return;
    // Stopped before finishing; otherwise the count-up would go on overwriting the final text and
    // call FinishClassic a second time.
    StopCoroutine(classicRoutine);
    classicRoutine = {};
    // The larger of the two is the best after the round, whatever number the count-up had reached.
    FinishClassic(std::max(bestScore, currentScore), currentScore);
    currentScore = 0;
    bestScore = 0;
}

// ---- prompts ------------------------------------------------------------------------

Routine ResultPanel::PromptAfterCelebrationAsync(EventType eventType)
{
    // Started with the celebration: the fireworks start after their delay
    // (a skip does not cancel them), then the count-up, the buttons and the
    // last of the sparks end. A stuck emitter holds the question no longer
    // than PromptLatestSeconds.
    float waited = 0.0f;
    // Over when the count-up has ended, the buttons have been released and no spark is left; a
    // panel without an emitter passes the last test at once.
    const auto done = [this] {
        return !classicRoutine.IsRunning() && !buttonsDelay.IsActive() &&
               (!fireworksEffect || !fireworksEffect->IsAlive());
    };
    // The lower bound is needed because the emitter is not alive before it starts. After a skip at
    // 0.2 s the buttons come at 0.5 s, and done() would already be true although the fireworks
    // begin at 1 s. The wait therefore lasts at least 1.05 s, and the upper limit ends it even if
    // done() never becomes true.
    while (waited < PromptLatestSeconds && (waited < FireworksSoundDelaySeconds + 0.05f || !done())) {
        co_await Platform::NextFrame();
        waited += Platform::Time::deltaTime();
    }
    OpenPrompt(eventType);
}

void ResultPanel::OpenPrompt(EventType eventType)
{
    if (eventType == EventType::AppRating) {
        if (ratePanel) ratePanel->EnablePanel();
        if (GameManager::IsExist()) GameManager::Instance()->IsRatePanelEnabled = true;
    } else if (eventType == EventType::NotificationEnable) {
        // Tests that the key exists, not its value, so a stored refusal also keeps the question
        // from coming back.
        if (NotificationManager::IsExist() &&
            !Platform::Engine::Current().Preferences().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED))
            NotificationManager::Instance()->EnableNotificationRoutine({});
    }
}

void ResultPanel::OnButtonAllowNotification(Node* suggestionPanel)
{
    if (!NotificationManager::IsExist()) {
        SetActive(suggestionPanel, false);
        return;
    }
    // The answer may arrive after the suggestion panel is gone, so the callback keeps a reference
    // and tests it.
    Platform::NodeRef ref = suggestionPanel ? suggestionPanel->Ref() : Platform::NodeRef{};
    NotificationManager::Instance()->EnableNotificationRoutine([ref] {
        if (Node* panel = ref.Get()) panel->SetActive(false);
    });
}

// ---- buttons ------------------------------------------------------------------------

void ResultPanel::HideAllButtons()
{
    for (Button* b : {btnReturnToMain, btnClassicRetry, btnLevelRetry, btnLevelNext, btnWatch, btnShare})
        if (b) {
            // Ends a pop still in progress, which would otherwise go on scaling the button while
            // it is hidden.
            Tween::Kill(&b->node());
            b->node().SetActive(false);
        }
    if (shareNotice) shareNotice->node().SetActive(false);
}

void ResultPanel::SetButtonsInteractable(bool interactable)
{
    for (Button* b : {btnReturnToMain, btnClassicRetry, btnLevelRetry, btnLevelNext})
        if (b) b->Interactable = interactable;
}

void ResultPanel::PopButton(Button* button)
{
    if (!button) return;
    Node* n = &button->node();
    Tween::Kill(n);
    // Set to zero before activation, so the button does not flash at full size; the out-back ease
    // then overshoots 1 slightly and settles.
    n->SetLocalScale(0.0f);
    n->SetActive(true);
    Tween::Scale(n, 1.0f, ButtonPopSeconds).SetEase(Platform::Ease::OutBack);
}

void ResultPanel::OnButtonReturnToMain()
{
    if (isPressedButton) return;
    // Stays set until OnDisable, so neither a second tap nor the back key can request the scene
    // change again.
    isPressedButton = true;
    Support::PlaySound(SoundKey::Button_1);
    // A sequence, not a routine: the scene change deactivates this root
    // before the close ends, and the panel must still be hidden on return.
    Support::LockBackButton();
    SetButtonsInteractable(false);
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->ChangeSceneToMain();
    Node* self = &node();
    Button* buttons[] = {btnReturnToMain, btnClassicRetry, btnLevelRetry, btnLevelNext};
    // References rather than raw pointers, since the scene change may destroy these nodes before
    // the delayed call runs.
    std::vector<Platform::NodeRef> refs;
    for (Button* b : buttons)
        if (b) refs.push_back(b->node().Ref());
    Platform::NodeRef selfRef = self->Ref();
    Tween::DelayedCall(CloseSeconds, [refs, selfRef] {
        // Made pressable again before the panel hides, so its next opening does not show dead
        // buttons.
        for (const auto& r : refs)
            if (Node* n = r.Get())
                if (auto* b = n->GetComponent<Button>()) b->Interactable = true;
        if (Node* panel = selfRef.Get()) panel->SetActive(false);
    });
}

void ResultPanel::OnButtonClassicRetry()
{
    if (isPressedButton) return;
    isPressedButton = true;
    Support::PopClosable();
    Support::LockBackButton();
    Support::PlaySound(SoundKey::Button_0);
    Button* retry = btnClassicRetry;
    Button* home = btnReturnToMain;
    Node* blocker = blockPanelRectTr;
    Node* self = &node();
    // Runs as the fade starts: the blocker goes up first, then the new game is set up behind the
    // fading panel while taps are held off.
    auto onStart = [retry, home, blocker] {
        if (blocker) blocker->SetActive(true);
        if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->OnStartNewGame(false);
        if (retry) retry->Interactable = false;
        if (home) home->Interactable = false;
    };
    // Hiding the panel leads to OnDisable, which releases isPressedButton for the next round.
    auto onEnd = [retry, home, blocker, self] {
        if (blocker) blocker->SetActive(false);
        self->SetActive(false);
        if (retry) retry->Interactable = true;
        if (home) home->Interactable = true;
    };
    if (canvasGroup) {
        Tween::Kill(canvasGroup);
        fadeTween = Tween::Fade(canvasGroup, 0.0f, RetryFadeSeconds).OnStart(onStart).OnComplete(onEnd);
    } else {
        // With nothing to fade, both halves run back to back and the panel closes at once.
        onStart();
        onEnd();
    }
}

void ResultPanel::OnButtonLevelNext()
{
    if (isPressedButton) return;
    isPressedButton = true;
    Support::PlaySound(SoundKey::Button_0);
    if (!UserDataManager::IsExist() || !IGameSceneUIContext::Inst) return;
    if (UserDataManager::Instance()->IsAllLevelClearedThisSeason()) {
        // Released first, because OnButtonReturnToMain tests the same flag and would return
        // without doing anything. This path is taken when the season has no level left to play.
        isPressedButton = false;
        OnButtonReturnToMain();
        return;
    }
    IGameSceneUIContext::Inst->OnStartNewGame(false);
    Support::PopClosable();
    node().SetActive(false);
    Support::LockBackButton();
}

void ResultPanel::OnPressedBackButton()
{
    // Until the buttons are up the key waits, like a tap on the blocker.
    if (classicRoutine.IsRunning() || !btnReturnToMain || !btnReturnToMain->node().ActiveSelf()) return;
    OnButtonReturnToMain();
}

void ResultPanel::StopUnlockMessage()
{
    unlockPulse.Kill();
    unlockPulse = {};
    if (journeyUnlockedMessage) {
        // The pulse can be stopped anywhere between 1.0 and 1.08, so the scale is put back for the
        // next showing.
        journeyUnlockedMessage->SetLocalScale(1.0f);
        journeyUnlockedMessage->SetActive(false);
    }
}

// Makes the panel ready for its next opening, whichever way it was closed.
void ResultPanel::OnDisable()
{
    isPressedButton = false;
    skipArmed = false;
    StopUnlockMessage();
}

} // namespace DrennGames::UI
