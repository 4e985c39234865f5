#pragma once
// AppOpenAdManager: the one app-open advert of a start, shown between the
// advertising set-up and the first scene. A scene object that registers
// itself as Instance when it wakes. Local stand-in for the second ad service:
//   Init (from the advertising set-up): a player whose first start lies
//   more than a day back gets an ad that "loads" after LoadSeconds (a
//   negative value: never); anybody else is done at once.
//   StartAppOpenAdRoutine: every frame, while not done, shows the loaded ad
//   (a placeholder for ShowSeconds, then done) or spends the frame's time of
//   the 8 s allowance; when that is used up the step is done without an ad.
#include "Platform/Component.h"

namespace DrennGames::FrameWork {

class AppOpenAdManager : public Platform::Component {
public:
    static constexpr float WaitLimitSeconds = 8.0f;
    static inline AppOpenAdManager* Instance = nullptr;

    float LoadSeconds = 0.25f;
    float ShowSeconds = 0.5f;

    bool IsAppOpenAdShowed = false;
    bool IsAdLoaded() const { return isAdLoaded; }
    int ShownCount() const { return shownCount; }

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void StartAppOpenAdRoutine();

private:
    Platform::Routine LoadAsync();
    Platform::Routine AppOpenAdAsync();
    Platform::Routine ShowAsync();

    bool isAdLoaded = false;
    bool isShowing = false;
    int shownCount = 0;
};

} // namespace DrennGames::FrameWork
