#include "Scenes/InitializeSceneBase.h"

#include "Core/DrennDefines.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/AppOpenAdManager.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Haptics.h"
#include "Platform/Log.h"
#include "Rules/LevelCheck.h"
#include "Services/AdvertisingManager.h"
#include "Services/ServiceLog.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;
using Defines::SceneType;

// The board test needs the catalogue and is left to the tools.
void InitializeSceneBase::LogMissionFindings([[maybe_unused]] const SeasonDataLoader& loader)
{
#ifndef NDEBUG
    for (const auto& entity : loader.levelDataJsonTextEntities)
        if (const auto* levels = loader.GetLoadedLevelDatas(entity.Count))
            for (const LevelData& level : *levels)
                for (const LevelFinding& finding : CheckLevelMission(level, nullptr))
                    Platform::Log::Warning("level check: " + DescribeFinding(level, finding));
#endif
}

// The advertising service reports to the managers through its events: the
// analytics and the app-open adverts start when it has started, and every
// paid impression becomes an analytics event.
void InitializeSceneBase::WireAdvertising(AdvertisingManager& ads)
{
    ads.onSetUpFinished.RemoveAllListeners();
    ads.onRevenuePaid.RemoveAllListeners();
    ads.onSetUpFinished.AddListener([] {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Init();
        if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->Init();
    });
    ads.onRevenuePaid.AddListener([](const AdRevenueRecord& revenue) {
        if (AnalyticsManager::IsExist() && AnalyticsManager::Instance()->IsInit())
            AnalyticsManager::Instance()->SendEventAdRevenuePaid(revenue.Platform, revenue.NetworkName,
                                                                 revenue.AdUnitId, revenue.AdType, revenue.Revenue,
                                                                 revenue.Currency);
    });
}

InitializeSceneBase::InitializeSceneBase() : seasonDataLoader(std::make_shared<SeasonDataLoader>()) {}
InitializeSceneBase::~InitializeSceneBase() = default;

void InitializeSceneBase::Start()
{
    if (loadingText) loadingText->SetActive(true);
    if (!AppOpenAdManager::Instance) node().AddComponent<AppOpenAdManager>();

    UserDataManager::Instance()->Create();
    GameManager::Instance()->Create();
    AnalyticsManager::Instance()->Create();
    AdvertisingManager::Instance()->Create();
    WireAdvertising(*AdvertisingManager::Instance());
    ObjectPoolManager::Instance()->Create();
    NotificationManager::Instance()->Create();

    node().GetEngine().Haptics().SetEnabled(UserDataManager::Instance()->IsEnableHaptics());
    // The start-up leads to one scene, known now the save is read: only its
    // pictures are made while the loading screen shows.
    if (SceneManager::IsExist()) {
        SceneManager* scenes = SceneManager::Instance();
        Platform::Node* here = scenes->GetSceneRoot(SceneType::InitializeScene);
        Platform::Node* first = scenes->GetSceneRoot(
            UserDataManager::Instance()->IsNewUser() ? SceneType::ClassicModeScene : SceneType::MainScene);
        if (here && first) node().GetEngine().SetNextRoots(here, {first});
    }
    GameManager::Instance()->SetSeasonDataLoader(seasonDataLoader);

    StartCoroutine(StartUpAsync());
}

Platform::Routine InitializeSceneBase::StartUpAsync()
{
    co_await Platform::NextFrame();
    // A few levels a frame (decrypted, parsed and checked): the loading
    // screen keeps moving however many seasons ship.
    while (seasonDataLoader->LoadNextLevels(LevelsReadPerFrame)) co_await Platform::NextFrame();
    GameManager::Instance()->SetSeasonNumbers(seasonDataLoader->LoadAllSeasonData());
    LogMissionFindings(*seasonDataLoader);
    NotificationManager* notifications = NotificationManager::Instance();
    notifications->Init();
    co_await Platform::WaitUntil([notifications] { return notifications->IsInit; });

    co_await Platform::NextFrame();
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    adverts->Init();
    // A service that never answers must not keep the player out of the game:
    // it gets as long as the app-open step would. A consent form that is
    // open is the player's to answer, and is waited for.
    const float deadline = Platform::Time::unscaledTime() + AdvertisingManager::ServiceWaitSeconds;
    co_await Platform::WaitUntil([adverts, deadline] {
        return adverts->IsInit || (!adverts->HasServiceAnswered() && Platform::Time::unscaledTime() >= deadline);
    });
    if (!adverts->IsInit) {
        adverts->StartUpWentOn();
        ServiceLog::Warning("ads", "the service did not answer within 8 s; the start-up goes on without adverts");
        if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->EndStep("the advert service did not answer");
    }

    co_await Platform::NextFrame();
    AppOpenAdManager* appOpen = AppOpenAdManager::Instance;
    if (appOpen) {
        appOpen->StartAppOpenAdRoutine();
        co_await Platform::WaitUntil(
            [] { return !AppOpenAdManager::Instance || AppOpenAdManager::Instance->IsAppOpenAdShowed; });
    }

    co_await DrennDefines::WAIT_SECONDS_150;

    SceneManager* scenes = SceneManager::Instance();
    scenes->ChangeScene(UserDataManager::Instance()->IsNewUser() ? SceneType::ClassicModeScene : SceneType::MainScene,
                        false);
    scenes->DestroyInitializeScene();
}

} // namespace DrennGames::FrameWork
