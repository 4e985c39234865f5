/*
 * Runs the revive offer from opening to one of three ends: a rewarded revive, the round's result,
 * or a plain hide. The countdown coroutine drives the clock; a press on revive stops it and hands
 * over to a second coroutine that waits for the advert to leave. The buttons act just while
 * countdownRoutine runs and waitingForAdvert is false, and rewarded tells the advert coroutine
 * whether the reward has already ended the offer.
 */
#include "UI/RevivePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/DrennDefines.h"
#include "Managers/GameManager.h"
#include "Platform/Engine.h"
#include "Services/AdvertisingManager.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using Defines::DrennDefines;
using Defines::SoundKey;
using FrameWork::AdvertisingManager;
using FrameWork::GameManager;
using Platform::Routine;

void RevivePanel::Awake()
{
    if (reviveButton) reviveButton->OnClick.AddListener([this] { OnButtonRevive(); });
    if (noThanksButton) noThanksButton->OnClick.AddListener([this] { OnButtonNoThanks(); });
}

void RevivePanel::ReviveProcessAsync()
{
    if (clockImage) clockImage->SetFillAmount(1.0f);
    if (secondsText) secondsText->SetText("5");
    if (canvasGroup) canvasGroup->Alpha = 0.0f;
    SetButtonsInteractable(false);
    waitingForAdvert = false;
    rewarded = false;
    node().SetActive(true);
    // Reopening must not leave an older clock or advert wait running beside the new one, as either
    // could end the fresh offer.
    StopCoroutine(countdownRoutine);
    StopCoroutine(advertRoutine);
    countdownRoutine = StartCoroutine(CountdownAsync());
}

Routine RevivePanel::CountdownAsync()
{
    co_await Platform::WaitForSeconds(OpenDelaySeconds);
    const float total = DrennDefines::ReviveWaitSeconds;
    if (secondsText) secondsText->SetText(std::to_string(static_cast<int>(total)));
    if (clockImage) clockImage->SetFillAmount(1.0f);
    SetButtonsInteractable(true);
    if (canvasGroup) canvasGroup->Alpha = 1.0f;
    pulseTween.Kill();
    if (countdownElement) {
        // A pulse killed midway can leave the element enlarged, so each opening starts from scale
        // 1.
        countdownElement->SetLocalScale(1.0f);
        pulseTween = Platform::Tween::Scale(countdownElement, PulseScale, PulseSeconds)
                         .SetEase(Platform::Ease::OutQuint)
                         .SetLoops(PulseLoops, Platform::LoopType::Yoyo);
    }
    float remaining = total;
    // No real count is -1, so the first number also plays its sound. With 3.2 of 5 seconds left
    // the fill is 0.64 and the text 4; the next sound comes when ceil gives 3.
    int lastShown = -1;
    while (remaining > 0) {
        if (clockImage) clockImage->SetFillAmount(std::clamp(remaining / total, 0.0f, 1.0f));
        const int shown = static_cast<int>(std::ceil(remaining));
        if (secondsText) secondsText->SetText(std::to_string(shown));
        if (shown != lastShown) {
            Support::PlaySound(SoundKey::Revive_Count);
            lastShown = shown;
        }
        co_await Platform::NextFrame();
        remaining -= Platform::Time::deltaTime();
    }
    if (clockImage) clockImage->SetFillAmount(0.0f);
    if (secondsText) secondsText->SetText("0");
    SetButtonsInteractable(false);
    co_await Platform::WaitForSeconds(ResultDelaySeconds);
    FinishWithResult();
}

void RevivePanel::FinishWithResult()
{
    pulseTween.Kill();
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->EnableResultWithGameOverEffect();
    node().SetActive(false);
}

void RevivePanel::OnButtonRevive()
{
    if (waitingForAdvert || !countdownRoutine.IsRunning()) return;
    if (!AdvertisingManager::IsExist() || !AdvertisingManager::Instance()->IsRewardedAdReady()) return;
    StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    pulseTween.Kill();
    // Set before the advert is asked for, because OnRewarded drops a reward that arrives while
    // this is false.
    waitingForAdvert = true;
    SetButtonsInteractable(false);
    auto action = [this] { OnRewarded(); };
    if (GameManager::IsExist())
        GameManager::Instance()->ShowRewardedAd(action);
    else
        AdvertisingManager::Instance()->ShowRewardedAd(action);
    advertRoutine = StartCoroutine(WaitForAdvertAsync());
}

void RevivePanel::OnButtonNoThanks()
{
    // The countdown routine also runs through the opening delay and the final one-second pause, so
    // the Interactable test is what refuses presses then.
    if (waitingForAdvert || !countdownRoutine.IsRunning() || !noThanksButton || !noThanksButton->Interactable) return;
    StopCoroutine(countdownRoutine);
    countdownRoutine = {};
    SetButtonsInteractable(false);
    Support::PlaySound(SoundKey::Button_1);
    FinishWithResult();
}

void RevivePanel::SetButtonsInteractable(bool on)
{
    if (reviveButton) reviveButton->Interactable = on;
    if (noThanksButton) noThanksButton->Interactable = on;
}

Routine RevivePanel::WaitForAdvertAsync()
{
    // The advert takes the screen; when it leaves without paying, the round
    // goes on to its result instead of waiting on a stopped clock.
    co_await Platform::NextFrame();
    // An advert manager that has gone also ends the wait. The frames before and after give the
    // advert time to start and its reward time to arrive.
    co_await Platform::WaitUntil(
        [] { return !AdvertisingManager::IsExist() || !AdvertisingManager::Instance()->IsShowingAd(); });
    co_await Platform::NextFrame();
    if (rewarded) co_return;
    // From here on a late reward is ignored by OnRewarded, so the round cannot get both a result
    // and a revive.
    waitingForAdvert = false;
    if (clockImage) clockImage->SetFillAmount(0.0f);
    if (secondsText) secondsText->SetText("0");
    FinishWithResult();
}

void RevivePanel::OnRewarded()
{
    // A repeated reward callback, or one after the panel was hidden, does nothing.
    if (rewarded || !waitingForAdvert) return;
    rewarded = true;
    waitingForAdvert = false;
    node().SetActive(false);
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->OnRevive();
    Support::PlaySound(SoundKey::OnRevive);
}

void RevivePanel::Close()
{
    if (node().ActiveSelf()) node().SetActive(false);
}

void RevivePanel::OnDisable()
{
    pulseTween.Kill();
    countdownRoutine = {};
    // Hidden with an advert still up (the scene was left): its reward revives nothing.
    waitingForAdvert = false;
}

} // namespace DrennGames::UI
