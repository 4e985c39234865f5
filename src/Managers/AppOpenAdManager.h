#pragma once
// AppOpenAdManager: the one app-open advert of a start, shown between the
// advertising set-up and the first scene. A scene object that registers
// itself as Instance when it wakes. It has its own advert service (the
// second one; the house service again, under its own name):
//   Init (from the advertising set-up): a player whose first start lies
//   more than a day back gets the service started and an ad loading; a
//   failed load ends the step; anybody else is done at once.
//   StartAppOpenAdRoutine: every frame, while not done, shows the loaded ad
//   or spends the frame's time of the 8 s allowance; when that is used up
//   the step is done without an ad. A closed ad, or one that fails to show,
//   ends the step and is destroyed. There is never a second one in a run,
//   and none once the step is over (a service that answers late).
// Paid impressions go to attribution and analytics with the service's own
// values (revenue in micros / 1 000 000, "AppOpenAds" / "AppOpenAd").
#include <string>

#include "Platform/Component.h"

namespace DrennGames::FrameWork {

class HouseAdProvider;
struct AdRevenue;

class AppOpenAdManager : public Platform::Component {
public:
    static constexpr float WaitLimitSeconds = 8.0f;
    static constexpr const char* ServiceName = "HouseAppOpen";
    static inline AppOpenAdManager* Instance = nullptr;

    // Seconds the house service takes to load; a negative value: it never answers.
    float LoadSeconds = 0.25f;

    bool IsAppOpenAdShowed = false;
    bool IsAdLoaded() const;
    int ShownCount() const { return shownCount; }
    HouseAdProvider* Service() const { return service; }

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void StartAppOpenAdRoutine();
    // Ends the step without an ad (the start-up went on without the service).
    void EndStep(const std::string& why) { Finish(why); }

private:
    Platform::Routine AppOpenAdAsync();
    void Finish(const std::string& why);
    void OnRevenuePaid(const AdRevenue& revenue);

    HouseAdProvider* service = nullptr;
    bool isShowing = false;
    bool routineStarted = false;
    int shownCount = 0;
};

} // namespace DrennGames::FrameWork
