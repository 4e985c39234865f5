#pragma once
// AdvertisingManager (DynamicSingleton): banner, interstitial and rewarded
// adverts. This is the local stand-in until the mediation service is wired
// in; it keeps the interface and the timing shape of the real one:
//   Init: the "service" reports itself ready after InitSeconds; then the
//   analytics start (PluginInitializer), the app-open manager initialises,
//   the interstitial and rewarded formats load (ready LoadSeconds later)
//   and IsInit is set.
//   ShowRewardedAd: the action becomes the only pending reward; a loaded ad
//   covers the screen with a placeholder for ShowSeconds of real time and
//   then grants its reward (the action runs once and is cleared). Closing it
//   early (CloseShowingAd) grants nothing. A shown ad is replaced by a new load.
//   ShowInterstitial: the same placeholder, no reward.
//   Banner: shown/hidden flags only.
// Every request is recorded in Calls, so tests and the simulator can see
// what the game asked for.
#include <functional>
#include <string>
#include <vector>

#include "Frameworks/Singleton/DynamicSingleton.h"

namespace DrennGames::FrameWork {

class AdvertisingManager : public DynamicSingleton<AdvertisingManager> {
public:
    // Stand-in timings (seconds of real time).
    float InitSeconds = 0.2f;
    float LoadSeconds = 0.5f;
    float ShowSeconds = 1.0f;

    bool IsInit = false;
    bool IsBannerShowing = false;
    bool isGdpr = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    // What the rewarded ad runs when it grants its reward (the latest request only).
    static inline std::function<void()> OnRewardedFinishedEvent;

    void OnInitialize() override;
    void OnRelease() override;

    void Init();
    bool IsInterstitialReady() const { return IsInit && interstitialLoaded; }
    bool IsRewardedAdReady() const { return IsInit && rewardedLoaded; }
    void ShowInterstitial();
    void ShowRewardedAd(std::function<void()> addEvent);
    void ShowBannerAd();
    void HideBannerAd();
    // The consent dialogue; nobody is in a consent region here, so it completes at once.
    void LoadAndShowCmpFlow(std::function<void()> onComplete);

    // The full-screen ad being shown, if any; closing it early grants no reward.
    bool IsShowingAd() const { return showing != Format::None; }
    void CloseShowingAd();

    std::vector<std::string> Calls;

private:
    enum class Format { None, Interstitial, Rewarded };
    Platform::Routine InitAsync();
    Platform::Routine LoadAsync(Format format);
    Platform::Routine ShowAsync(Format format);
    void EndShow(bool rewarded);

    bool initStarted = false;
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    Format showing = Format::None;
    Platform::RoutineHandle showRoutine;
    Platform::NodeRef placeholder;
};

} // namespace DrennGames::FrameWork
