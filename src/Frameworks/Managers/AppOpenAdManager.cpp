/*
 * Runs the start-up advert step, which ends when IsAppOpenAdShowed becomes true. That flag means
 * the step is over, not that an ad was seen: ineligible players and a used-up wait set it too.
 * Init decides on eligibility and starts loading, so it has to run before StartAppOpenAdRoutine,
 * whose loop then waits for isAdLoaded.
 */
#include "Frameworks/Managers/AppOpenAdManager.h"

#include "Frameworks/Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"

namespace DrennGames::FrameWork {

void AppOpenAdManager::Awake() { Instance = this; }

void AppOpenAdManager::OnDestroy()
{
    // Clears the registration only if it is still this object's, so destroying an older manager
    // leaves a newer one in place.
    if (Instance == this) Instance = nullptr;
}

void AppOpenAdManager::Init()
{
    const bool eligible = UserDataManager::IsExist() && UserDataManager::Instance()->IsAppOpenAdUser();
    if (!eligible) {
        IsAppOpenAdShowed = true;
        return;
    }
    isAdLoaded = false;
    if (LoadSeconds >= 0 && IsActiveAndEnabled()) StartCoroutine(LoadAsync());
}

Platform::Routine AppOpenAdManager::LoadAsync()
{
    co_await Platform::WaitForSecondsRealtime(LoadSeconds);
    isAdLoaded = true;
}

void AppOpenAdManager::StartAppOpenAdRoutine()
{
    if (IsAppOpenAdShowed) return;
    StartCoroutine(AppOpenAdAsync());
}

Platform::Routine AppOpenAdManager::AppOpenAdAsync()
{
    float remaining = WaitLimitSeconds;
    while (!IsAppOpenAdShowed) {
        if (isAdLoaded && !isShowing) {
            co_await ShowAsync();
            co_return;
        }
        // Unscaled time lets the allowance run down even when game time is paused; at 0.1 s a
        // frame it lasts about 80 frames.
        remaining -= Platform::Time::unscaledDeltaTime();
        if (remaining <= 0) {
            IsAppOpenAdShowed = true;
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

Platform::Routine AppOpenAdManager::ShowAsync()
{
    isShowing = true;
    ++shownCount;
    Platform::Node* cover = node().GetEngine().CreateCanvas("AppOpenAdPlaceholder");
    Platform::Node* veil = cover->CreateChild("Cover");
    veil->Stretch();
    veil->AddComponent<Platform::Image>()->SetColor(Platform::Color(0.05f, 0.05f, 0.08f, 0.96f));
    // The cover may be destroyed by something else during the wait, so it is looked up again
    // through a reference rather than a kept pointer.
    Platform::NodeRef coverRef = cover->Ref();
    co_await Platform::WaitForSecondsRealtime(ShowSeconds);
    if (Platform::Node* c = coverRef.Get()) Platform::Node::Destroy(c);
    // One app-open ad per start: the closed ad is gone and not reloaded.
    isShowing = false;
    isAdLoaded = false;
    IsAppOpenAdShowed = true;
}

} // namespace DrennGames::FrameWork
