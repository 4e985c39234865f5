/*
 * Two per-frame drivers act in the player's place, one on level results and one in the main menu,
 * and two helpers attach them to their scene roots. Each driver adds up frame time only while its
 * screen is ready, acts once its wait has passed and then counts from zero again. They keep no
 * other state than that timer and a count of what they pressed.
 */
#include "Scenes/JourneyAutoplay.h"

#include <string>

#include "Managers/FadeCanvas.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Log.h"
#include "Scenes/JourneySeasonFlow.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"

namespace DrennGames::FrameWork {

void LevelAutoplayDriver::Update()
{
    if (!result || !result->GetNode()->ActiveSelf() || !result->AreButtonsShown()) {
        // A frame without a shown result and its buttons restarts the wait, so the full
        // resultSeconds runs from the moment the buttons appear.
        waited = 0.0f;
        return;
    }
    waited += Platform::Time::deltaTime();
    if (waited < resultSeconds) return;
    waited = 0.0f;
    ++resultsPressed;
    const UserDataManager* data = UserDataManager::IsExist() ? UserDataManager::Instance() : nullptr;
    if (data)
        Platform::Log::Info(std::string("autoplay: level ") + (result->IsCleared() ? "cleared" : "failed") +
                            ", season " + std::to_string(data->UserData.Season) + " level " +
                            std::to_string(data->UserData.Level) + " next");
    result->OnButtonLevelNext();
}

void MenuAutoplayDriver::Update()
{
    if (!main || !main->view || !SceneManager::IsExist()) return;
    if (SceneManager::Instance()->CurrentSceneType() != Defines::SceneType::MainScene ||
        SceneManager::Instance()->GetFadeCanvas()->IsProcessing())
        return;
    if (JourneySeasonFlow::Check() != JourneySeasonFlow::Availability::Ready) return;
    UI::JourneyPanel* panel = main->view->journeyPanel;
    if (panel && panel->IsCelebrating()) {
        waited = 0.0f;
        return;
    }
    waited += Platform::Time::deltaTime();
    if (waited < stepSeconds) return;
    waited = 0.0f;
    // One step for each wait: with 1.5 s, the panel opens after the first and the level starts
    // after the second. If the journey button did not open the panel, the next wait presses it
    // again.
    if (!main->view->IsSeasonPanelOpen()) {
        main->OnJourneyButton();
        return;
    }
    main->OnLevelPlayButton();
    ++levelsStarted;
}

void JourneyAutoplay::AddToLevel(const LevelScene& scene, uint64_t seed)
{
    if (!scene.Root || !scene.Player || !scene.Tray) return;
    auto* bot = scene.Root->AddComponent<ClassicAutoPlayer>();
    bot->player = scene.Player;
    bot->tray = scene.Tray;
    bot->seed = seed ^ 0x70C7ull;
    auto* driver = scene.Root->AddComponent<LevelAutoplayDriver>();
    // Without a level HUD the result stays null and the driver's Update does nothing.
    driver->result = scene.LevelHud ? scene.LevelHud->resultPanel : nullptr;
}

void JourneyAutoplay::AddToMenu(Platform::Node* mainRoot)
{
    auto* driver = mainRoot->AddComponent<MenuAutoplayDriver>();
    driver->main = mainRoot->GetComponent<MainSceneBase>();
}

} // namespace DrennGames::FrameWork
