/*
 * Keeps classic rounds running unattended: Build sets up the game with a bot on its tray, and the
 * restarter waits out each finished round, then starts the next or leaves for the main scene.
 */
#include "Scenes/ClassicAutoplay.h"

#include <string>

#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Scenes/SceneAssembly.h"
#include "UI/GamePlayUI.h"
#include "UI/ResultPanel.h"

namespace DrennGames::FrameWork {

void AutoplayRestarter::Update()
{
    const bool resultSettled =
        !result || (result->node().ActiveInHierarchy() && !result->IsRunning() && !result->IsPressedButton());
    // One unsettled frame restarts the wait, so resultSeconds must pass without a break.
    if (!controller || !controller->IsGameStateEnded || !resultSettled) {
        waited = 0.0f;
        return;
    }
    waited += Platform::Time::deltaTime();
    if (waited < resultSeconds) return;
    waited = 0.0f;
    ++roundsFinished;
    Platform::Log::Info("autoplay: round " + std::to_string(roundsFinished) + " ended with " +
                        std::to_string(controller->CurrentScore()) + " points");
    // Leaving needs journey mode unlocked earlier or by this round; otherwise play goes on in
    // classic.
    if (leaveForJourney && UserDataManager::IsExist() &&
        (UserDataManager::Instance()->IsUnlockedJourneyMode() || controller->IsSuccessUnlockJourneyMode())) {
        if (result)
            result->OnButtonReturnToMain();
        else
            controller->ChangeSceneToMain();
        return;
    }
    if (result)
        result->OnButtonClassicRetry();
    else
        controller->OnStartNewGame(false);
}

ClassicAutoplay ClassicAutoplay::Build(Platform::Node* classicRoot, uint64_t seed, ClassicBot::Kind kind)
{
    ClassicAutoplay autoplay;
    autoplay.Game = SceneAssembly::BuildClassicGame(classicRoot);
    autoplay.Bot = classicRoot->AddComponent<ClassicAutoPlayer>();
    autoplay.Bot->player = autoplay.Game.Player;
    autoplay.Bot->tray = autoplay.Game.Spawner;
    autoplay.Bot->kind = kind;
    // Derived from the caller's seed, so equal seeds give equal bot seeds; seed 0 gives 0xB07.
    autoplay.Bot->seed = seed ^ 0xB07ull;
    autoplay.Restarter = classicRoot->AddComponent<AutoplayRestarter>();
    autoplay.Restarter->controller = autoplay.Game.Controller;
    // When the restarter has no result panel, it drives the controller directly.
    if (autoplay.Game.Hud) autoplay.Restarter->result = autoplay.Game.Hud->resultPanel;
    return autoplay;
}

} // namespace DrennGames::FrameWork
