#pragma once
// AdvertisingManager (DynamicSingleton): banner, interstitial and rewarded
// adverts through an advert service (IAdProvider; the settings choose it,
// the house service ships). The manager keeps the rules; the service only
// loads and shows:
//   Init: the service starts; when it reports ready, the analytics and
//   attribution services start (PluginInitializer), the app-open manager
//   initialises, the three formats load and IsInit is set.
//   Load failures retry after 2^min(6, n) s (n consecutive failures of the
//   format); a closed advert, or one that fails to show, is replaced at once.
//   ShowRewardedAd: the action becomes the only pending reward; it runs once
//   when the service grants the reward, and never for an advert closed early
//   or one that fails to show.
//   Every paid impression goes to attribution and to analytics
//   ("ad_impression"); each closed interstitial counts under
//   "Interstitial_Showed" and the 20th ... 120th send their attribution event.
//   Consent: in a consent region, a player who has not answered gets our
//   consent form (ConsentForm, installed by the UI) when the service is
//   ready and before the formats are set up; the set-up goes on after the
//   answer, which is stored under "AdConsent" (1 accepted, 0 declined) and
//   handed to the service. House adverts use no personal data, so they
//   show either way. LoadAndShowCmpFlow opens the form again (settings).
//   A service that never reports ready leaves IsInit false; the start-up
//   waits for it at most ServiceWaitSeconds (HasServiceAnswered).
// Every request, decision and failure is logged with game time ([ads ...]).
// Every request is also kept in Calls, so tests and the simulator can see
// what the game asked for.
#include <functional>
#include <string>
#include <vector>

#include "Core/Singleton/DynamicSingleton.h"
#include "Platform/Event.h"
#include "Services/AttributionService.h"
#include "Services/IAdProvider.h"

namespace DrennGames::FrameWork {

class AdvertisingManager : public DynamicSingleton<AdvertisingManager> {
public:
    bool IsInit = false;
    bool IsBannerShowing = false;
    bool isGdpr = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    // What the rewarded ad runs when it grants its reward (the latest request only).
    static inline std::function<void()> OnRewardedFinishedEvent;

    static constexpr const char* PPKEY_AD_CONSENT = "AdConsent";
    // How long the start-up waits for a service that does not answer (the app-open limit).
    static constexpr float ServiceWaitSeconds = 8.0f;
    // Shows our consent form; calls back once with the answer.
    static inline std::function<void(std::function<void(bool accepted)>)> ConsentForm;
    // Told once the adverts have finished their start (the analytics and the
    // app-open adverts start then), and of every paid impression; the start-up
    // scene sets both, so the services need not know the managers above them.
    Platform::Event<> onSetUpFinished;
    Platform::Event<const AdRevenueRecord&> onRevenuePaid;
    // The stored answer: 1 accepted, 0 declined, -1 not answered.
    static int StoredConsent();

    // The wait before the n-th consecutive reload: 2, 4, 8, 16, 32, 64, 64, ... s.
    static float RetryDelaySeconds(int attempt);
    // The attribution event of a closed interstitial, given the count before it ("" for none).
    static const char* InterstitialCountEvent(int countBefore);

    void OnInitialize() override;
    void OnRelease() override;

    void Init();
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;
    void ShowInterstitial();
    void ShowRewardedAd(std::function<void()> addEvent);
    void ShowBannerAd();
    void HideBannerAd();
    // The consent form again (the settings' consent button); completes after
    // the answer, or at once when there is no form to show.
    void LoadAndShowCmpFlow(const std::function<void()>& onComplete);
    // The service has reported ready (IsInit may still wait for the consent answer).
    bool HasServiceAnswered() const { return serviceAnswered; }
    bool IsConsentFormOpen() const { return consentFormOpen; }
    // The start-up stopped waiting for the service: a form it would ask for
    // now would come up in the middle of play, so it waits for the next start.
    void StartUpWentOn() { startUpWentOn = true; }

    // A full-screen advert is on screen; closing it early grants no reward.
    bool IsShowingAd() const;
    void CloseShowingAd();
    IAdProvider* Provider() const { return provider; }

    std::vector<std::string> Calls;

private:
    AdEvents MakeEvents();
    void OnServiceInitialized(bool gdpr);
    void FinishSetUp();
    void AskConsent(std::function<void()> then);
    void LoadFormat(AdFormat format);
    void OnLoadFailed(AdFormat format, const std::string& error);
    void OnHidden(AdFormat format);
    void OnRevenuePaid(AdFormat format, const AdRevenue& revenue);
    void CountClosedInterstitial();
    Platform::Routine RetryAsync(AdFormat format, float seconds);
    const std::string& AdUnitOf(AdFormat format) const;

    bool initStarted = false;
    bool serviceAnswered = false;
    bool consentFormOpen = false;
    bool startUpWentOn = false;
    IAdProvider* provider = nullptr;
};

} // namespace DrennGames::FrameWork
