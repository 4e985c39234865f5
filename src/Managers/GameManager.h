#pragma once
// GameManager: the application-wide object (DynamicSingleton) that
//  - holds the valid season numbers and the active season's level table;
//  - routes the back key through the stack of closable panels: an empty
//    stack opens the main menu's quit popup (main scene) or the game's quit
//    panel (game scene); otherwise the top panel is looked at: a destroyed
//    one is popped, the journey panel goes to the main scene controller,
//    a result panel takes the press itself, any other is popped and hidden.
//    The key is ignored while the back button is locked: before the first
//    frame, during every scene change (the "before" listener clears the
//    stack and locks; the entered scene unlocks) and during long animations
//    (LockUIClose / UnLockUIClose, also installed as PreventInputManager's
//    hooks);
//  - raises onResolutionChanged when the screen size changes;
//  - opens the game's pause panel on the return to the foreground, unless
//    the trip out was one of our own (adverts, permission dialogue, store
//    page clear IsEnablePausePanel first) or the first notice after start;
//  - compares the installed version with the remote "aos_version";
//  - paces the adverts (banner after 2 s, interstitials 150 s apart).
// The back key is taken from the platform's notice and handled in the next
// Update, once per press.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Singleton/DynamicSingleton.h"
#include "Entities/LevelData.h"
#include "Platform/Event.h"

namespace DrennGames {
class SeasonDataLoader;
}

namespace DrennGames::FrameWork {

class GameManager : public DynamicSingleton<GameManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    GameManager();

    // ---- fields, in the order the game has always kept them ----
    Platform::Event<> onResolutionChanged;
    std::pair<int, int> lastUpdatedResolution{0, 0};
    int targetFrame = 120;
    int ValidMaxSeasonCount = -1;
    std::vector<int> ValidSeasonNumbers;
    std::optional<LevelData> TargetLevelData;
    std::map<int, LevelData> LevelDataDict;
    float interstitialDelaySeconds = 0.0f;
    bool IsRatePanelEnabled = false;
    bool IsEnablePausePanel = false;

private:
    Platform::RoutineHandle bannerRoutine;
    bool isAndroidBackButtonEnabled = false;
    std::vector<Platform::NodeRef> closableUIStack;

public:
    bool IsReservedOpenPanelFoundNewAppVersion = false;

private:
    int currentAppVersion = 0;
    int foundAppVersion = 0;

public:
    void OnInitialize() override;
    void OnApplicationQuitBefore() override;
    void OnRelease() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

    // ---- seasons and levels ----
    void SetSeasonNumbers(int maxSeasonCount);
    // Clears the table and adds each level under its number; a repeated number keeps the first.
    void SetActiveLevelData(const std::vector<LevelData>& levelDatas);
    bool SetTargetLevelDataFromUser();
    bool IsValidSeasonData() const { return !LevelDataDict.empty(); }
    bool IsMaxLevel(int currentLevel) const;
    // Editor test play hands a level over (it becomes the target level,
    // whatever the player's progress says) and its settings: the level starts
    // with that failed count (the tier it is dealt at) and at that wave, and
    // its clear advances and saves nothing.
    struct LevelEditTestPlay {
        bool IsLevelMode = true;
        int FailedCount = 0;
        int WaveCount = 0;
    };
    void SetLoadTargetLevelDataForced(const LevelData& levelData);
    void SetLevelEditTestPlayMode(bool isLevelMode, int customFailedCount, int customWaveCount);
    const std::optional<LevelEditTestPlay>& LevelEditTestPlayMode() const { return levelEditTestPlay; }
    // The loaded seasons, kept here because the initialise scene that loaded them goes away.
    void SetSeasonDataLoader(std::shared_ptr<SeasonDataLoader> loader) { seasonDataLoader = std::move(loader); }
    const SeasonDataLoader* GetSeasonDataLoader() const { return seasonDataLoader.get(); }
    SeasonDataLoader* GetSeasonDataLoader() { return seasonDataLoader.get(); }

    // ---- closable panels and the back button ----
    void PushClosableUIStack(Platform::Node* panel);
    void PopClosableUIStack();
    void LockUIClose() { isAndroidBackButtonEnabled = false; }
    void UnLockUIClose() { isAndroidBackButtonEnabled = true; }
    bool IsAndroidBackButtonEnabled() const { return isAndroidBackButtonEnabled; }
    int ClosableUIStackCount() const { return static_cast<int>(closableUIStack.size()); }
    Platform::Node* TopClosableUI() const;

    // ---- resolution ----
    int AddListenerOnResolutionChangedEvent(std::function<void()> action);
    void RemoveListenerOnResolutionChangedEvent(int id);

    // ---- version ----
    void CheckAppVersion(int foundVersion);
    int CurrentAppVersion() const { return currentAppVersion; }
    int FoundAppVersion() const { return foundAppVersion; }

    // ---- adverts ----
    void ShowBannerAd();
    void HideBannerAd();
    void ShowRewardedAd(std::function<void()> addEvent);
    void ShowInterstitialAdWithDelay();
    bool IsDisplayableInterstitial() const;
    // Why no interstitial may show now (empty: it may), for the log.
    std::string InterstitialRefusal() const;

private:
    void OnBeforeChangeScene();
    void HandleBackButton();
    static bool IsMainSceneLive();
    Platform::Routine ShowBannerAsync();
    Platform::Routine InterstitialCoolDownAsync();

    std::shared_ptr<SeasonDataLoader> seasonDataLoader;
    std::optional<LevelEditTestPlay> levelEditTestPlay;
    Platform::RoutineHandle interstitialCoolDown;
    int beforeChangeListener = 0;
    int backKeyListener = 0;
    bool backKeyPressed = false;
};

} // namespace DrennGames::FrameWork
