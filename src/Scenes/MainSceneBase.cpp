#include "Scenes/MainSceneBase.h"

#include "Managers/GameManager.h"
#include "Managers/SceneManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Scenes/GameSceneBase.h"
#include "UI/MainSceneUI.h"

namespace DrennGames::FrameWork {

using Defines::SceneType;

void MainSceneBase::Initialize()
{
    // Bound at wake, so a press in the very first frame of the menu counts.
    if (view) {
        if (!quitPopup) quitPopup = view->quitPopup;
        view->OnClassicPressed = [] {
            GameSceneBase::RequestedMode = "classic";
            if (SceneManager::IsExist()) SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
        };
        // The daily challenge is a classic round of its own in the classic scene.
        view->OnDailyPressed = [] {
            GameSceneBase::RequestedMode = "daily";
            if (SceneManager::IsExist()) SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
        };
        if (isJourneySceneAvailable) BindJourney();
        if (view->quitConfirmButton) view->quitConfirmButton->OnClick.AddListener([this] { QuitGame(); });
    }
}

void MainSceneBase::Start()
{
    if (SoundManager::IsExist() && UserDataManager::IsExist()) {
        SoundManager* sound = SoundManager::Instance();
        const UserDataManager* data = UserDataManager::Instance();
        sound->SetSoundSettings(data->IsEnableSound());
        sound->SetMusicSettings(data->IsEnableMusic());
        sound->PlayMusic();
    }
}

void MainSceneBase::OnEnable()
{
    SetLive(this); // the back button asks the menu while it shows
    if (GameManager::IsExist()) GameManager::Instance()->UnLockUIClose();
    // Save data repaired at start-up (or since) is told here, once.
    if (UserDataManager::IsExist()) UserDataManager::Instance()->TellRepairsOnce();
    SetUpJourneyOnEnable();
}

void MainSceneBase::OnDisable() { ClearLive(this); }

void MainSceneBase::OnBackButton()
{
    if (view && view->journeyPanel) {
        DisableSeasonPanel(false);
        return;
    }
    if (!GameManager::IsExist()) return;
    GameManager* game = GameManager::Instance();
    if (Platform::Node* top = game->TopClosableUI()) top->SetActive(false);
    game->PopClosableUIStack();
}

void MainSceneBase::ActiveQuitGamePopup()
{
    if (view) {
        view->ActiveQuitGamePopup();
        return;
    }
    if (!quitPopup || quitPopup->ActiveSelf()) return; // one popup, pushed once
    quitPopup->SetActive(true);
    if (GameManager::IsExist()) GameManager::Instance()->PushClosableUIStack(quitPopup);
}

void MainSceneBase::QuitGame()
{
    if (UserDataManager::IsExist()) UserDataManager::Instance()->SaveAll();
    node().GetEngine().App().Quit();
}

} // namespace DrennGames::FrameWork
