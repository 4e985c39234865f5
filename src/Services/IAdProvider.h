#pragma once
// IAdProvider: the advert service behind AdvertisingManager and
// AppOpenAdManager. A provider loads, shows and reports; the managers hold
// every rule of when (pacing, back-off, reloads, the reward's single action).
// All events come back on the main thread, from the frame loop.
#include <functional>
#include <string>

namespace DrennGames::FrameWork {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// The format's name in logs and revenue reports.
const char* AdFormatName(AdFormat format);

// A paid impression as the service reports it.
struct AdRevenue {
    std::string NetworkName;
    std::string AdUnitId;
    std::string AdFormat;
    double Revenue = 0.0;        // in Currency
    long long RevenueMicros = 0; // the same, in millionths (the app-open service reports this)
    std::string Currency = "USD";
};

struct AdEvents {
    std::function<void(AdFormat)> OnLoaded;
    std::function<void(AdFormat, const std::string& error)> OnLoadFailed;
    std::function<void(AdFormat)> OnDisplayed;
    std::function<void(AdFormat, const std::string& error)> OnDisplayFailed;
    std::function<void(AdFormat)> OnHidden; // closed by the player or by itself
    std::function<void(AdFormat)> OnRewardGranted;
    std::function<void(AdFormat, const AdRevenue&)> OnRevenuePaid;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    // The service's own name (revenue reports' platform).
    virtual std::string PlatformName() const = 0;
    // Starts the service; onInitialized(isGdpr) follows when it is ready.
    virtual void Initialize(AdEvents events, std::function<void(bool isGdpr)> onInitialized) = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Full-screen formats cover the screen until hidden; the banner sits at the bottom.
    virtual void Show(AdFormat format) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsShowingFullScreen() const = 0;
    // What the advert's close button does.
    virtual void CloseFullScreen() = 0;
    // The player's consent answer, for a service that would use personal data.
    virtual void SetHasUserConsent(bool accepted) = 0;
};

} // namespace DrennGames::FrameWork
