/*
 * Runs the adverts on top of a provider component: set-up, consent, loading with retries, showing,
 * rewards and revenue reports. Init starts the provider, whose answer leads, by way of the consent
 * form where one is needed, to FinishSetUp; that requests the first adverts and sets IsInit,
 * without which no advert is shown. Later results come back through the handlers of MakeEvents,
 * which load a replacement after an advert closes. The pending reward is one static callback, so
 * only one can wait at a time.
 */
#include "Services/AdvertisingManager.h"

#include <algorithm>
#include <cmath>

#include "Core/DrennDefines.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Services/AttributionService.h"
#include "Services/HouseAdProvider.h"
#include "Services/PluginInitializer.h"
#include "Services/ServiceLog.h"
#include "Services/ServiceSettings.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

namespace {
void Log(const std::string& message) { ServiceLog::Info("ads", message); }
std::string Lower(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
    }
    return "";
}
} // namespace

// Doubles with each attempt and stops growing at 6: attempt 1 waits 2 s, attempt 3 waits 8 s,
// attempt 6 and later 64 s.
float AdvertisingManager::RetryDelaySeconds(int attempt)
{
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

// Takes the count before the advert just closed, so 19 means that this was the twentieth. Counts
// between the steps give an empty string.
const char* AdvertisingManager::InterstitialCountEvent(int countBefore)
{
    switch (countBefore) {
    case 19: return "qz_adview_20";
    case 29: return "qz_adview_30";
    case 39: return "qz_adview_40";
    case 54: return "qz_adview_55";
    case 69: return "qz_adview_70";
    case 79: return "qz_adview_80";
    case 89: return "qz_adview_90";
    case 99: return "qz_adview_100";
    case 109: return "qz_adview_110";
    case 119: return "qz_adview_120";
    default: return "";
    }
}

void AdvertisingManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    OnRewardedFinishedEvent = nullptr; // a reward of an earlier run is never paid
}

// The callback is static and would outlive this manager, along with whatever it captured.
void AdvertisingManager::OnRelease() { OnRewardedFinishedEvent = nullptr; }

void AdvertisingManager::Init()
{
    if (initStarted) return;
    // Set before the provider answers, so a second call during that wait does nothing either.
    initStarted = true;
    const ServiceSettings& settings = ServiceSettings::Current();
    auto* house = node().AddComponent<HouseAdProvider>();
    // Any setting other than "house" still gets this provider, but with every load failing, so the
    // rest of the flow runs the same way without adverts.
    house->FailEveryLoad = settings.AdProvider != "house";
    house->LoadFailRate = settings.AdLoadFailRate;
    house->SetSeed(settings.AdRandomSeed);
    house->InitSeconds = settings.AdInitSeconds;
    house->ConsentRegion = settings.InConsentRegion();
    house->LoadSeconds = settings.AdLoadSeconds;
    house->InterstitialSeconds = settings.InterstitialCountdownSeconds;
    house->RewardedSeconds = settings.RewardedSeconds;
    house->AutoCloseSeconds = settings.AdAutoCloseSeconds;
    provider = house;
    Log("set-up: service " + provider->PlatformName() +
        (house->FailEveryLoad ? " (no adverts: every load fails)" : "") +
        (settings.AdLoadFailRate > 0 ? ", load failure rate " + std::to_string(settings.AdLoadFailRate) : "") +
        (settings.TestDeviceIds.empty() ? "" : ", " + std::to_string(settings.TestDeviceIds.size()) + " test devices") +
        ", adverts muted");
    // The settings above are in place before this call. The set-up continues in
    // OnServiceInitialized when the provider answers.
    provider->Initialize(MakeEvents(), [this](bool gdpr) { OnServiceInitialized(gdpr); });
}

AdEvents AdvertisingManager::MakeEvents()
{
    // The handlers hold a plain pointer to this manager, so the provider may call them only while
    // it lives.
    AdEvents events;
    events.OnLoaded = [this](AdFormat format) {
        // A success ends the run of failures, so the next one waits 2 s again.
        if (format == AdFormat::Interstitial) interstitialRetryAttempt = 0;
        if (format == AdFormat::Rewarded) rewardedRetryAttempt = 0;
        Log(Lower(format) + " loaded");
    };
    events.OnLoadFailed = [this](AdFormat format, const std::string& error) { OnLoadFailed(format, error); };
    events.OnDisplayed = [](AdFormat format) { Log(Lower(format) + " shown"); };
    events.OnDisplayFailed = [this](AdFormat format, const std::string& error) {
        Log(Lower(format) + " failed to show: " + error);
        // An advert that never appeared earns nothing, so its reward is dropped before a new one
        // is loaded.
        if (format == AdFormat::Rewarded) OnRewardedFinishedEvent = nullptr;
        if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) LoadFormat(format);
    };
    events.OnHidden = [this](AdFormat format) { OnHidden(format); };
    events.OnRewardGranted = [](AdFormat) {
        Log("rewarded: reward granted");
        if (!OnRewardedFinishedEvent) return;
        // Moved out before it is called: the reward may itself ask for another advert and store a
        // new callback, which must not be wiped afterwards. A second grant for the same advert
        // finds nothing to pay.
        auto reward = std::move(OnRewardedFinishedEvent);
        OnRewardedFinishedEvent = nullptr;
        reward();
    };
    events.OnRevenuePaid = [this](AdFormat format, const AdRevenue& revenue) { OnRevenuePaid(format, revenue); };
    return events;
}

// Gives -1 for no answer yet, 0 for declined and 1 for accepted; any stored number other than 1
// counts as declined.
int AdvertisingManager::StoredConsent()
{
    if (!Platform::Engine::HasCurrent()) return -1;
    Platform::PreferenceStore& store = Platform::Engine::Current().Preferences();
    if (!store.HasKey(PPKEY_AD_CONSENT)) return -1;
    return store.GetInt(PPKEY_AD_CONSENT, 0) == 1 ? 1 : 0;
}

void AdvertisingManager::OnServiceInitialized(bool gdpr)
{
    serviceAnswered = true;
    isGdpr = gdpr;
    Log(std::string("service ready") + (gdpr ? " (consent region)" : ""));
    const int consent = StoredConsent();
    // The provider learns a stored answer before FinishSetUp requests the first adverts.
    if (consent >= 0 && provider) provider->SetHasUserConsent(consent == 1);
    if (gdpr && consent < 0 && startUpWentOn) {
        // No answer yet: nothing personal until the player is asked.
        if (provider) provider->SetHasUserConsent(false);
        Log("consent form left for the next start: the service answered after the start-up went on");
        FinishSetUp();
        return;
    }
    // FinishSetUp is handed over as the continuation, so no advert is requested while the form is
    // open.
    if (gdpr && consent < 0 && ConsentForm) {
        // Asked once, before anything is set up; the set-up goes on with the answer.
        AskConsent([this] { FinishSetUp(); });
        return;
    }
    FinishSetUp();
}

// Callers check that ConsentForm is set. The answer may come at once or much later, and then runs
// after the answer has been stored and passed to the provider.
void AdvertisingManager::AskConsent(std::function<void()> then)
{
    consentFormOpen = true;
    Log("consent form shown");
    ConsentForm([this, then = std::move(then)](bool accepted) {
        // The form can outlast the manager. If this is no longer the current instance, the answer
        // is dropped and then is not run.
        if (!IsExist() || Instance() != this) return;
        // Cleared before then runs, so that the continuation may open the form again.
        consentFormOpen = false;
        if (Platform::Engine::HasCurrent())
            Platform::Engine::Current().Preferences().SetInt(PPKEY_AD_CONSENT, accepted ? 1 : 0);
        if (provider) provider->SetHasUserConsent(accepted);
        Log(accepted ? "consent: accepted" : "consent: declined (house adverts use no personal data and still show)");
        if (then) then();
    });
}

void AdvertisingManager::FinishSetUp()
{
    // Makes the set-up happen once, even if it is reached again after it has finished.
    if (IsInit) return;
    PluginInitializer::Initialize();
    onSetUpFinished.Invoke();
    LoadFormat(AdFormat::Interstitial);
    LoadFormat(AdFormat::Rewarded);
    LoadFormat(AdFormat::Banner); // bottom centre, adaptive, transparent behind
    // Set last: while the listeners and the first loads run, the ready checks still say no and the
    // Show calls do nothing.
    IsInit = true;
}

const std::string& AdvertisingManager::AdUnitOf(AdFormat format) const
{
    const ServiceSettings& s = ServiceSettings::Current();
    switch (format) {
    case AdFormat::Banner: return s.BannerAdUnitId;
    case AdFormat::Rewarded: return s.RewardedAdUnitId;
    case AdFormat::AppOpen: return s.AppOpenAdUnitId;
    default: return s.InterstitialAdUnitId;
    }
}

// Only starts the request, for first loads, retries and replacements alike. The outcome arrives
// through OnLoaded or OnLoadFailed.
void AdvertisingManager::LoadFormat(AdFormat format)
{
    if (!provider) return;
    Log(Lower(format) + " load requested");
    provider->Load(format, AdUnitOf(format));
}

void AdvertisingManager::OnLoadFailed(AdFormat format, const std::string& error)
{
    // A failed banner is not retried.
    if (format == AdFormat::Banner) {
        Log("banner load failed: " + error + " (no banner)");
        return;
    }
    // Interstitial and rewarded count separately, so trouble with one does not lengthen the wait
    // of the other. Counting up first makes the waits 2, 4, 8 s and so on.
    int& attempt = format == AdFormat::Interstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
    ++attempt;
    const float delay = RetryDelaySeconds(attempt);
    char seconds[16];
    // %g writes 2 rather than 2.000000, and the longest delay, 64, fits the buffer easily.
    std::snprintf(seconds, sizeof seconds, "%g", delay);
    Log(Lower(format) + " load failed: " + error + "; retry " + std::to_string(attempt) + " in " + seconds + " s");
    StartCoroutine(RetryAsync(format, delay));
}

// The parameters are taken by value because the coroutine goes on after OnLoadFailed has returned.
Platform::Routine AdvertisingManager::RetryAsync(AdFormat format, float seconds)
{
    co_await Platform::WaitForSecondsRealtime(seconds);
    LoadFormat(format);
}

void AdvertisingManager::OnHidden(AdFormat format)
{
    Log(Lower(format) + " closed");
    // Closing without a grant forfeits the reward. The provider must therefore report a grant
    // before the closing; by then the callback has been moved out and this clears nothing.
    if (format == AdFormat::Rewarded) OnRewardedFinishedEvent = nullptr;
    if (format == AdFormat::Interstitial) CountClosedInterstitial();
    // The shown advert is used up, so the next is requested right away to be ready in time.
    LoadFormat(format);
}

void AdvertisingManager::CountClosedInterstitial()
{
    if (!Platform::Engine::HasCurrent()) return;
    Platform::PreferenceStore& store = Platform::Engine::Current().Preferences();
    const int before = store.GetInt(DrennDefines::PPKEY_INTERSTITIAL_SHOWED, 0);
    // The last event belongs to number 120, so counting stops there and the stored value never
    // grows past it.
    if (before >= 120) return;
    // With 19 stored, this writes 20 and the event below is qz_adview_20. The count lives in the
    // preferences, so it adds up over several runs.
    store.SetInt(DrennDefines::PPKEY_INTERSTITIAL_SHOWED, before + 1);
    const std::string event = InterstitialCountEvent(before);
    if (event.empty()) return;
    Log("interstitial number " + std::to_string(before + 1) + ": attribution event " + event);
    AttributionService::TrackEvent(event);
}

// The format argument is unused, since the record takes the format from the revenue itself.
// Attribution gets the record first, then the listeners.
void AdvertisingManager::OnRevenuePaid(AdFormat, const AdRevenue& revenue)
{
    const std::string platform = provider ? provider->PlatformName() : "";
    AdRevenueRecord record{platform, "USD", revenue.Revenue, revenue.AdUnitId, revenue.NetworkName, revenue.AdFormat};
    AttributionService::TrackAdRevenue(record);
    onRevenuePaid.Invoke(record);
}

bool AdvertisingManager::IsInterstitialReady() const
{
    return IsInit && provider && provider->IsReady(AdFormat::Interstitial);
}

bool AdvertisingManager::IsRewardedAdReady() const
{
    return IsInit && provider && provider->IsReady(AdFormat::Rewarded);
}

bool AdvertisingManager::IsShowingAd() const { return provider && provider->IsShowingFullScreen(); }

void AdvertisingManager::CloseShowingAd()
{
    if (provider) provider->CloseFullScreen();
}

void AdvertisingManager::ShowInterstitial()
{
    // Noted before any check, so Calls also holds requests that were refused.
    Calls.push_back("ShowInterstitial");
    if (!IsInit) return;
    // Being ready implies that provider is set, so Show below needs no test of its own.
    if (!IsInterstitialReady()) {
        Log("interstitial refused: none loaded");
        return;
    }
    provider->Show(AdFormat::Interstitial);
}

void AdvertisingManager::ShowRewardedAd(std::function<void()> addEvent)
{
    Calls.push_back("ShowRewardedAd");
    if (!IsInit) return;
    // Stored before Show, so it is in place however soon the grant comes. It replaces a callback
    // still waiting from an earlier call.
    OnRewardedFinishedEvent = std::move(addEvent);
    if (!IsRewardedAdReady()) {
        Log("rewarded refused: none loaded");
        return;
    }
    provider->Show(AdFormat::Rewarded);
}

void AdvertisingManager::ShowBannerAd()
{
    Calls.push_back("ShowBannerAd");
    // Unlike the full-screen formats, the banner is passed on without asking whether it has
    // loaded.
    if (!IsInit || !provider) return;
    provider->Show(AdFormat::Banner);
    IsBannerShowing = true;
    Log("banner shown");
}

void AdvertisingManager::HideBannerAd()
{
    Calls.push_back("HideBannerAd");
    // Hiding does not depend on IsInit and may be repeated; only the log line needs a banner that
    // was showing.
    if (provider) provider->HideBanner();
    if (IsBannerShowing) Log("banner hidden");
    IsBannerShowing = false;
}

void AdvertisingManager::LoadAndShowCmpFlow(const std::function<void()>& onComplete)
{
    Calls.push_back("LoadAndShowCmpFlow");
    // With no form, or one already open, the caller is let go on at once instead of waiting. An
    // open form keeps its own continuation.
    if (!ConsentForm || consentFormOpen) {
        if (onComplete) onComplete();
        return;
    }
    // A stored answer is not looked at here, so the player can change it; the new answer
    // overwrites the old.
    AskConsent(onComplete);
}

} // namespace DrennGames::FrameWork
