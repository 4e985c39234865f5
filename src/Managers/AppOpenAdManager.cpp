/*
 * Runs the single app-open advert step of the start-up. Init sets up a provider and requests a
 * load, while StartAppOpenAdRoutine polls each frame until the ad can be shown or the waiting time
 * is spent. Both work on the same flags, and every ending goes through Finish, which sets
 * IsAppOpenAdShowed. That flag means the step is over, whether or not an ad was seen, and it stops
 * later calls of Init and the routine.
 */
#include "Managers/AppOpenAdManager.h"

#include "Managers/AnalyticsManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Services/AttributionService.h"
#include "Services/HouseAdProvider.h"
#include "Services/ServiceLog.h"
#include "Services/ServiceSettings.h"

namespace DrennGames::FrameWork {

namespace {
void Log(const std::string& message) { ServiceLog::Info("app-open", message); }
} // namespace

void AppOpenAdManager::Awake() { Instance = this; }

void AppOpenAdManager::OnDestroy()
{
    // Cleared only by the object that is registered, so destroying an older one does not remove
    // its successor.
    if (Instance == this) Instance = nullptr;
}

bool AppOpenAdManager::IsAdLoaded() const { return service && service->IsReady(AdFormat::AppOpen); }

void AppOpenAdManager::Init()
{
    if (IsAppOpenAdShowed) return; // the start-up has gone on
    const bool eligible = UserDataManager::IsExist() && UserDataManager::Instance()->IsAppOpenAdUser();
    if (!eligible) {
        Finish("not shown: the first start is less than a day back");
        return;
    }
    const ServiceSettings& settings = ServiceSettings::Current();
    // A repeated Init before the step is over replaces the provider instead of leaving two on the
    // node.
    if (service) Platform::Component::Destroy(service); // a previous ad goes
    service = node().AddComponent<HouseAdProvider>();
    service->Name = ServiceName;
    service->NetworkName = "House";
    service->FailEveryLoad = settings.AdProvider != "house";
    service->LoadFailRate = settings.AdLoadFailRate;
    service->SetSeed(settings.AdRandomSeed + 7);
    service->InitSeconds = 0.0f;
    // A negative setting becomes a load time of a billion seconds, so the routine's waiting limit
    // ends the step instead.
    service->LoadSeconds = LoadSeconds < 0 ? 1.0e9f : LoadSeconds;
    service->AppOpenSeconds = settings.AppOpenShowSeconds;
    service->AutoCloseSeconds = settings.AdAutoCloseSeconds;

    AdEvents events;
    events.OnLoaded = [](AdFormat) { Log("loaded"); };
    // The provider's events may arrive while the routine is polling; setting the flag in Finish
    // makes its loop stop at the next check.
    events.OnLoadFailed = [this](AdFormat, const std::string& error) { Finish("load failed: " + error); };
    events.OnDisplayed = [this](AdFormat) {
        ++shownCount;
        Log("shown");
    };
    events.OnDisplayFailed = [this](AdFormat, const std::string& error) { Finish("failed to show: " + error); };
    events.OnHidden = [this](AdFormat) { Finish("closed"); };
    events.OnRevenuePaid = [this](AdFormat, const AdRevenue& revenue) { OnRevenuePaid(revenue); };
    // The callback keeps the provider it was made for, not the member, which a later Init may
    // point at another one.
    HouseAdProvider* started = service;
    service->Initialize(std::move(events), [started, unit = settings.AppOpenAdUnitId](bool) {
        Log("load requested");
        started->Load(AdFormat::AppOpen, unit);
    });
}

void AppOpenAdManager::Finish(const std::string& why)
{
    // Finish may be reached more than once, for example by EndStep and then by a closing ad; only
    // the first reason is logged.
    const bool wasDone = IsAppOpenAdShowed;
    IsAppOpenAdShowed = true;
    isShowing = false;
    if (!wasDone) Log("step over: " + why);
}

void AppOpenAdManager::OnRevenuePaid(const AdRevenue& revenue)
{
    // 2500 micros become 0.0025 units of the currency.
    const double value = static_cast<double>(revenue.RevenueMicros) / 1000000.0;
    const std::string& unit = ServiceSettings::Current().AppOpenAdUnitId;
    AttributionService::TrackAdRevenue({ServiceName, revenue.Currency, value, unit, revenue.NetworkName, "AppOpenAds"});
    if (AnalyticsManager::IsExist() && AnalyticsManager::Instance()->IsInit())
        AnalyticsManager::Instance()->SendEventAdRevenuePaid(ServiceName, ServiceName, unit, "AppOpenAd", value,
                                                             revenue.Currency);
}

void AppOpenAdManager::StartAppOpenAdRoutine()
{
    if (IsAppOpenAdShowed || routineStarted) return;
    routineStarted = true;
    StartCoroutine(AppOpenAdAsync());
}

Platform::Routine AppOpenAdManager::AppOpenAdAsync()
{
    float remaining = WaitLimitSeconds;
    while (!IsAppOpenAdShowed) {
        // Readiness is tested before the frame's time is charged, so an ad that is ready on the
        // last frame is still shown.
        if (!isShowing && IsAdLoaded()) {
            isShowing = true;
            service->Show(AdFormat::AppOpen);
            co_return; // closing (or failing to show) ends the step
        }
        // Unscaled time keeps the allowance running while the game is paused.
        remaining -= Platform::Time::unscaledDeltaTime();
        if (remaining <= 0) {
            // The text states the limit by hand, so it has to change together with
            // WaitLimitSeconds.
            Finish("no advert within 8 s");
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

} // namespace DrennGames::FrameWork
