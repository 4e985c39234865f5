/*
 * Simulates advert start-up, loading and display with real-time waits in coroutines. Init leads to
 * one load per format; a show uses up its format's loaded flag, puts up a cover and ends in
 * EndShow, which starts the next load. The end of the timer and an early close both pass through
 * EndShow, but only the former can pay a reward.
 */
#include "SDKs/AdvertisingManager.h"

#include "Frameworks/Managers/AppOpenAdManager.h"
#include "Platform/Image.h"
#include "Platform/Text.h"
#include "SDKs/PluginInitializer.h"

namespace DrennGames::FrameWork {

void AdvertisingManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    OnRewardedFinishedEvent = nullptr; // a reward of an earlier run is never paid
}

void AdvertisingManager::OnRelease()
{
    OnRewardedFinishedEvent = nullptr;
    // The cover outlives scene changes, so it has to be destroyed here by hand.
    if (Platform::Node* p = placeholder.Get()) Platform::Node::Destroy(p);
}

void AdvertisingManager::Init()
{
    if (initStarted) return;
    // Set before the wait, so a second Init during InitSeconds starts nothing.
    initStarted = true;
    StartCoroutine(InitAsync());
}

Platform::Routine AdvertisingManager::InitAsync()
{
    co_await Platform::WaitForSecondsRealtime(InitSeconds);
    isGdpr = false;
    PluginInitializer::Initialize();
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->Init();
    // With the default timings the formats become ready about 0.7 seconds after Init: 0.2 to get
    // here and 0.5 to load.
    IsInit = true;
    StartCoroutine(LoadAsync(Format::Interstitial));
    StartCoroutine(LoadAsync(Format::Rewarded));
}

Platform::Routine AdvertisingManager::LoadAsync(Format format)
{
    co_await Platform::WaitForSecondsRealtime(LoadSeconds);
    if (format == Format::Interstitial) {
        interstitialLoaded = true;
        interstitialRetryAttempt = 0;
    } else {
        rewardedLoaded = true;
        rewardedRetryAttempt = 0;
    }
}

void AdvertisingManager::ShowInterstitial()
{
    Calls.push_back("ShowInterstitial");
    if (!IsInterstitialReady() || IsShowingAd()) return;
    interstitialLoaded = false;
    showRoutine = StartCoroutine(ShowAsync(Format::Interstitial));
}

void AdvertisingManager::ShowRewardedAd(std::function<void()> addEvent)
{
    Calls.push_back("ShowRewardedAd");
    if (!IsInit) return;
    // Stored before the readiness check, so a request that shows nothing still replaces the
    // pending action.
    OnRewardedFinishedEvent = std::move(addEvent);
    if (!rewardedLoaded || IsShowingAd()) return;
    rewardedLoaded = false;
    showRoutine = StartCoroutine(ShowAsync(Format::Rewarded));
}

Platform::Routine AdvertisingManager::ShowAsync(Format format)
{
    showing = format;
    // A full-screen cover that takes every touch while the "ad" plays.
    Platform::Node* cover = node().GetEngine().CreateCanvas("AdPlaceholder");
    cover->DontDestroyOnLoad();
    auto* veil = cover->CreateChild("Cover");
    veil->Stretch();
    veil->AddComponent<Platform::Image>()->SetColor(Platform::Color(0.05f, 0.05f, 0.08f, 0.96f));
    auto* caption = cover->CreateChild("Caption");
    caption->SetSizeDelta({600, 120});
    caption->AddComponent<Platform::Text>()->SetText(format == Format::Rewarded ? "Rewarded advert" : "Advert");
    placeholder = cover->Ref();
    co_await Platform::WaitForSecondsRealtime(ShowSeconds);
    EndShow(format == Format::Rewarded);
}

void AdvertisingManager::CloseShowingAd()
{
    if (!IsShowingAd()) return;
    // Stopped first, or the routine would wake after ShowSeconds and end the show a second time,
    // with a reward.
    StopCoroutine(showRoutine);
    EndShow(false);
}

void AdvertisingManager::EndShow(bool rewarded)
{
    const Format shown = showing;
    // Cleared before the reward runs, so IsShowingAd is already false inside it; the copy keeps
    // the format for the reload.
    showing = Format::None;
    if (Platform::Node* p = placeholder.Get()) Platform::Node::Destroy(p);
    placeholder = {};
    if (rewarded && OnRewardedFinishedEvent) {
        // Moved out before the call, so an action that requests another rewarded ad can store its
        // successor without losing it.
        auto reward = std::move(OnRewardedFinishedEvent);
        OnRewardedFinishedEvent = nullptr;
        reward();
    }
    // A shown or closed ad is replaced at once.
    StartCoroutine(LoadAsync(shown));
}

void AdvertisingManager::ShowBannerAd()
{
    Calls.push_back("ShowBannerAd");
    if (IsInit) IsBannerShowing = true;
}

void AdvertisingManager::HideBannerAd()
{
    Calls.push_back("HideBannerAd");
    IsBannerShowing = false;
}

void AdvertisingManager::LoadAndShowCmpFlow(std::function<void()> onComplete)
{
    Calls.push_back("LoadAndShowCmpFlow");
    // Runs before this call returns; an empty callback is accepted.
    if (onComplete) onComplete();
}

} // namespace DrennGames::FrameWork
