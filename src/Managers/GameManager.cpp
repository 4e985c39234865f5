/*
 * Turns platform notices (back key, screen size, pause) into actions of whichever scene controller
 * is live, and decides when adverts may show. Notices mostly leave a flag or a state behind that
 * Update or a later call acts on. The back-button lock and the panel stack are shared by scene
 * changes, input blocking and the back key, while IsEnablePausePanel links the adverts to the
 * pause notice. Other managers may be absent, so each use is guarded by IsExist or a null test.
 * Listeners added in OnInitialize and Start are taken off again by OnRelease.
 */
#include "Managers/GameManager.h"
#include "Managers/ManagerContentsBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Core/DrennDefines.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/IClosablePanel.h"
#include "Managers/IGameSceneController.h"
#include "Managers/IMainSceneController.h"
#include "Managers/PreventInputManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Services/AdvertisingManager.h"
#include "Services/ServiceLog.h"

namespace DrennGames::FrameWork {

// Bound at construction, so the rules can already reach the managers before OnInitialize runs.
GameManager::GameManager() { ManagerContentsBackend::Bind(); }

using Defines::DrennDefines;
using Defines::SceneType;
using Platform::Node;

namespace {
// The installed version as a number, or nothing: plain or decimal numbers
// with an optional sign, surrounding blanks and thousands commas. "1.2.3"
// is not a number, so such a version is never compared.
std::optional<double> ParseVersionNumber(const std::string& text)
{
    std::string digits;
    // Commas go wherever they stand: "1,234" reads as 1234, and "1,2" as 12.
    for (char c : text)
        if (c != ',') digits.push_back(c);
    const auto first = digits.find_first_not_of(" \t\r\n");
    // Blank or empty text ends here, before npos could be used as a start position.
    if (first == std::string::npos) return std::nullopt;
    const auto last = digits.find_last_not_of(" \t\r\n");
    digits = digits.substr(first, last - first + 1);
    // The two tests keep out what strtod alone would accept, such as "inf", "nan" or "0x1F", and
    // strings without a digit such as "+.". The unsigned char parameter matters: isdigit is
    // undefined for negative values.
    const bool hasDigit = std::any_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
    const bool plain = std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    });
    if (!hasDigit || !plain) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // The whole string must be consumed: for "1.2.3" strtod stops after "1.2", so end falls short
    // and there is no number. "1e999" overflows to infinity and is refused by isfinite.
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

void GameManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    Platform::Application& app = node().GetEngine().App();
    // Seeded with the present size, so the first Update raises no resolution event unless the size
    // has changed since.
    lastUpdatedResolution = {app.ScreenWidth(), app.ScreenHeight()};
    app.TargetFrameRate = targetFrame;
    // The notice only raises a flag, so several presses between two frames count as one.
    backKeyListener = app.OnBackKey.AddListener([this] { backKeyPressed = true; });
    // The input blocker locks the back button through us without knowing us.
    PreventInputManager::LockUIClose = [] {
        // The hooks are static and may be called after this object is gone, so they look the
        // instance up at each call instead of capturing it.
        if (IsExist()) Instance()->LockUIClose();
    };
    PreventInputManager::UnLockUIClose = [] {
        if (IsExist()) Instance()->UnLockUIClose();
    };
}

void GameManager::Start()
{
    // Without a scene manager no listener is added and the id stays 0, which
    // OnApplicationQuitBefore reads as "nothing to remove".
    if (SceneManager::IsExist())
        beforeChangeListener = SceneManager::Instance()->AddListenerToOnBeforeChangeSceneEvent(
            [this](SceneType) { OnBeforeChangeScene(); });
    isAndroidBackButtonEnabled = true;
}

void GameManager::OnApplicationQuitBefore()
{
    if (SceneManager::IsExist() && beforeChangeListener != 0)
        SceneManager::Instance()->RemoveListenerToOnBeforeChangeSceneEvent(beforeChangeListener);
    // Zeroing the id makes a second call harmless, which is needed because OnRelease calls this
    // method as well.
    beforeChangeListener = 0;
}

void GameManager::OnRelease()
{
    OnApplicationQuitBefore();
    node().GetEngine().App().OnBackKey.RemoveListener(backKeyListener);
}

void GameManager::OnBeforeChangeScene()
{
    // The panels are only forgotten here, not hidden.
    closableUIStack.clear();
    isAndroidBackButtonEnabled = false;
}

// ---- every frame ----------------------------------------------------------

void GameManager::Update()
{
    const Platform::Application& app = node().GetEngine().App();
    const std::pair<int, int> size{app.ScreenWidth(), app.ScreenHeight()};
    if (size != lastUpdatedResolution) {
        // Listeners run before the stored size is replaced, so during the event
        // lastUpdatedResolution still holds the old size.
        onResolutionChanged.Invoke();
        lastUpdatedResolution = size;
    }
    if (backKeyPressed) {
        // Cleared even while the button is locked: a press made during a lock is dropped and does
        // not fire when the lock ends.
        backKeyPressed = false;
        if (isAndroidBackButtonEnabled) HandleBackButton();
    }
}

bool GameManager::IsMainSceneLive()
{
    // Live only while the menu is active: the back button must not open its
    // popup from a game whose root lies over an inactive menu.
    return IMainSceneController::Live() != nullptr;
}

void GameManager::HandleBackButton()
{
    // The main menu is asked before the game; with neither controller live the press does nothing.
    if (closableUIStack.empty()) {
        if (IsMainSceneLive())
            IMainSceneController::Live()->ActiveQuitGamePopup();
        else if (IGameSceneController* game = IGameSceneController::Live())
            game->ActiveQuitPanel();
        return;
    }
    Node* top = closableUIStack.back().IsAlive() ? closableUIStack.back().Get() : nullptr;
    // A press that finds a destroyed panel only drops its entry. With panel A below a destroyed B,
    // the first press removes B and the second acts on A.
    if (!top) {
        closableUIStack.pop_back();
        return;
    }
    auto* panel = top->GetComponent<IClosablePanel>();
    switch (panel ? panel->GetBackButtonRole() : IClosablePanel::BackButtonRole::Close) {
    case IClosablePanel::BackButtonRole::JourneyPanel:
        // With the menu live the entry stays on the stack and the controller is left to deal with
        // it; otherwise it is popped without hiding the panel.
        if (IsMainSceneLive())
            IMainSceneController::Live()->OnBackButton();
        else
            closableUIStack.pop_back();
        break;
    case IClosablePanel::BackButtonRole::HandledByPanel: panel->OnPressedBackButton(); break;
    case IClosablePanel::BackButtonRole::Close:
        // Popped before hiding, so code that runs because of the hide already sees the stack
        // without this panel.
        closableUIStack.pop_back();
        top->SetActive(false);
        break;
    }
}

void GameManager::OnApplicationPause(bool pauseStatus)
{
    if (pauseStatus) return;
    const SceneType scene = SceneManager::IsExist() ? SceneManager::Instance()->CurrentSceneType() : SceneType::None;
    if (IsEnablePausePanel && (scene == SceneType::ClassicModeScene || scene == SceneType::LevelModeScene))
        if (IGameSceneController* game = IGameSceneController::Live()) game->ActivePausePanelOnApplicationPaused();
    // Raised again on every return, whether or not a panel opened, so a cleared flag skips one
    // return only: after an advert the first return opens nothing, the next one may open the pause
    // panel.
    IsEnablePausePanel = true;
}

// ---- seasons and levels ---------------------------------------------------

void GameManager::SetSeasonNumbers(int maxSeasonCount)
{
    ValidMaxSeasonCount = maxSeasonCount;
    ValidSeasonNumbers.clear();
    // Numbers run from 1 without gaps: 3 gives 1, 2, 3, while 0 or a negative count leaves the
    // list empty.
    for (int season = 1; season <= maxSeasonCount; ++season) ValidSeasonNumbers.push_back(season);
}

void GameManager::SetActiveLevelData(const std::vector<LevelData>& levelDatas)
{
    LevelDataDict.clear();
    for (const LevelData& level : levelDatas) LevelDataDict.try_emplace(level.LevelNumber, level);
}

bool GameManager::SetTargetLevelDataFromUser()
{
    // Cleared first, so a false result never leaves an earlier target behind, not even one set by
    // SetLoadTargetLevelDataForced.
    TargetLevelData.reset();
    if (!UserDataManager::IsExist()) return false;
    const auto it = LevelDataDict.find(UserDataManager::Instance()->UserData.Level);
    if (it == LevelDataDict.end()) return false;
    TargetLevelData = it->second;
    return true;
}

bool GameManager::IsMaxLevel(int currentLevel) const
{
    // An empty table has no highest level: every level is past it.
    if (LevelDataDict.empty()) return true;
    // The map is sorted by level number, so its last key is the highest level. With a highest
    // level of 20, 19 gives false and 20 or more gives true.
    return currentLevel >= LevelDataDict.rbegin()->first;
}

void GameManager::SetLoadTargetLevelDataForced(const LevelData& levelData) { TargetLevelData = levelData.DeepCopy(); }

void GameManager::SetLevelEditTestPlayMode(bool isLevelMode, int customFailedCount, int customWaveCount)
{
    // Negative counts become 0, so a start at wave -2 is a start at wave 0.
    levelEditTestPlay = LevelEditTestPlay{isLevelMode, std::max(0, customFailedCount), std::max(0, customWaveCount)};
}

// ---- closable panels ------------------------------------------------------

void GameManager::PushClosableUIStack(Node* panel)
{
    // Null is ignored, but a panel pushed twice takes two entries and needs two pops.
    if (panel) closableUIStack.push_back(panel->Ref());
}

void GameManager::PopClosableUIStack()
{
    // Removes whatever is on top without checking whose it is, so a panel should call this only
    // while it is the top one.
    if (!closableUIStack.empty()) closableUIStack.pop_back();
}

Node* GameManager::TopClosableUI() const
{
    // Null means either an empty stack or a destroyed top; the destroyed entry stays and is still
    // counted by ClosableUIStackCount.
    if (closableUIStack.empty() || !closableUIStack.back().IsAlive()) return nullptr;
    return closableUIStack.back().Get();
}

// ---- resolution -----------------------------------------------------------

int GameManager::AddListenerOnResolutionChangedEvent(std::function<void()> action)
{
    return onResolutionChanged.AddListener(std::move(action));
}
void GameManager::RemoveListenerOnResolutionChangedEvent(int id) { onResolutionChanged.RemoveListener(id); }

// ---- version --------------------------------------------------------------

void GameManager::CheckAppVersion(int foundVersion)
{
    // Stored before the installed version is parsed, so it is known even when no comparison can be
    // made.
    foundAppVersion = foundVersion;
    const auto installed = ParseVersionNumber(node().GetEngine().App().Version);
    if (!installed) return;
    const double truncated = std::trunc(*installed);
    // The range is tested before the cast, because converting a double that does not fit into int
    // is undefined. The fraction is already gone: "1.9" counts as 1, so a found version 1 reserves
    // nothing and 2 reserves the panel.
    if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max()) return;
    currentAppVersion = static_cast<int>(truncated);
    if (currentAppVersion < foundAppVersion) IsReservedOpenPanelFoundNewAppVersion = true;
}

// ---- adverts --------------------------------------------------------------

namespace {
void AdLog(const std::string& message) { ServiceLog::Info("ads", message); }
} // namespace

void GameManager::ShowBannerAd()
{
    if (!AdvertisingManager::IsExist() || !UserDataManager::IsExist()) return;
    if (AdvertisingManager::Instance()->IsBannerShowing) return;
    if (!UserDataManager::Instance()->IsTutorialPlayedUser()) {
        AdLog("banner refused: the tutorial is not played yet");
        return;
    }
    AdLog("banner requested");
    // A request still waiting is replaced, so repeated calls restart the wait instead of stacking
    // up banners.
    StopCoroutine(bannerRoutine);
    bannerRoutine = StartCoroutine(ShowBannerAsync());
}

Platform::Routine GameManager::ShowBannerAsync()
{
    co_await DrennDefines::WAIT_BANNER;
    // The wait is over, so the handle is emptied. The service is looked up only now because it may
    // have become ready, or gone, during the wait.
    bannerRoutine = {};
    if (AdvertisingManager::IsExist() && AdvertisingManager::Instance()->IsInit)
        AdvertisingManager::Instance()->ShowBannerAd();
    else
        AdLog("banner refused: the advert service is not ready");
}

void GameManager::HideBannerAd()
{
    // Asked before the stop, while the handle can still tell whether a request was waiting.
    if (bannerRoutine.IsRunning()) AdLog("banner request cancelled");
    StopCoroutine(bannerRoutine);
    bannerRoutine = {};
    if (AdvertisingManager::IsExist()) AdvertisingManager::Instance()->HideBannerAd();
}

void GameManager::ShowRewardedAd(std::function<void()> addEvent)
{
    IsEnablePausePanel = false;
    AdLog("rewarded requested");
    if (AdvertisingManager::IsExist()) AdvertisingManager::Instance()->ShowRewardedAd(std::move(addEvent));
}

bool GameManager::IsDisplayableInterstitial() const { return InterstitialRefusal().empty(); }

std::string GameManager::InterstitialRefusal() const
{
    // The cool-down is tested before the scene, so while it runs the log names it and not, say, an
    // unplayed tutorial. A remainder of 42.26 is logged as "cool-down, 42.3 s left".
    if (interstitialDelaySeconds > 0) {
        char left[32];
        std::snprintf(left, sizeof left, "%.1f", interstitialDelaySeconds);
        return std::string("cool-down, ") + left + " s left";
    }
    // Without a scene manager the scene is None, which falls to the default case and is refused.
    const SceneType scene = SceneManager::IsExist() ? SceneManager::Instance()->CurrentSceneType() : SceneType::None;
    switch (scene) {
    case SceneType::MainScene: return {};
    case SceneType::ClassicModeScene:
        if (UserDataManager::IsExist() && UserDataManager::Instance()->IsTutorialPlayedUser()) return {};
        return "the tutorial is not played yet";
    case SceneType::LevelModeScene:
        if (UserDataManager::IsExist() && UserDataManager::Instance()->IsShowInterstitialAdOnLevelMode()) return {};
        return "journey level 5 or below of the first season";
    default: return "no interstitial in this scene";
    }
}

void GameManager::ShowInterstitialAdWithDelay()
{
    if (!AdvertisingManager::IsExist() || !AdvertisingManager::Instance()->IsInterstitialReady()) {
        AdLog("interstitial refused: none loaded");
        return;
    }
    if (const std::string why = InterstitialRefusal(); !why.empty()) {
        AdLog("interstitial refused: " + why);
        return;
    }
    // Cleared only after both refusals, so an advert that is not shown does not cost the player
    // the next pause panel.
    IsEnablePausePanel = false;
    AdLog("interstitial requested");
    AdvertisingManager::Instance()->ShowInterstitial();
    StopCoroutine(interstitialCoolDown);
    interstitialCoolDown = StartCoroutine(InterstitialCoolDownAsync());
}

Platform::Routine GameManager::InterstitialCoolDownAsync()
{
    co_await Platform::NextFrame();
    interstitialDelaySeconds = DrennDefines::InterstitialAdsDelaySeconds;
    while (interstitialDelaySeconds > 0) {
        co_await Platform::NextFrame();
        // The clock stops while the game is in the background.
        if (!node().GetEngine().App().IsPaused()) interstitialDelaySeconds -= Platform::Time::deltaTime();
    }
    // The last step usually overshoots: 0.010 left minus a frame of 0.016 gives -0.006, which is
    // set back to 0.
    interstitialDelaySeconds = 0;
    AdLog("interstitial cool-down over");
}

} // namespace DrennGames::FrameWork
