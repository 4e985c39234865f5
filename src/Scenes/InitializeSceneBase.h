#pragma once
// InitializeSceneBase: the controller of the initialise scene
// (StaticSceneSingleton on the initialise root). When it starts it shows the
// loading text, creates the application-wide managers in their order
// (UserDataManager, which reads the save data; GameManager;
// AnalyticsManager; AdvertisingManager; ObjectPoolManager;
// NotificationManager), applies the haptics setting, and runs the start-up
// routine, each step in a later frame than the one before:
//   1. load every season (seasonDataLoader) and register the valid season
//      numbers; initialise notifications and wait for them;
//   2. initialise advertising and wait for it (its completion starts
//      analytics), at most 8 s for a service that does not answer (then
//      without the app-open step); an open consent form is waited for;
//   3. run the app-open advert step and wait for it (at most about 8 s);
//   4. wait 1.5 s;
//   5. open the classic scene for a new player, else the main scene, without
//      a fade, and destroy the initialise root.
// The loader is shared with the game manager, which outlives this scene.
// An app-open manager is added to this object when the scene has none.
#include <memory>

#include "Core/Singleton/StaticSceneSingleton.h"

namespace DrennGames {
class SeasonDataLoader;
}

namespace DrennGames::FrameWork {

class AdvertisingManager;

class InitializeSceneBase : public StaticSceneSingleton<InitializeSceneBase> {
public:
    InitializeSceneBase();
    ~InitializeSceneBase() override;

    Platform::Node* loadingText = nullptr; // designer data
    std::shared_ptr<SeasonDataLoader> seasonDataLoader;

    void Start() override;

    // Debug builds log one warning line per finding of the level check on the
    // loaded levels (whether each mission can be met); release builds say nothing.
    static void LogMissionFindings(const SeasonDataLoader& loader);
    // Connects the advertising service's events to the analytics and the app-open adverts.
    static void WireAdvertising(AdvertisingManager& ads);
    // Level texts a frame of the loading screen reads (a fixed number, so
    // that a run goes the same way on any machine).
    static constexpr int LevelsReadPerFrame = 3;

private:
    Platform::Routine StartUpAsync();
};

} // namespace DrennGames::FrameWork
