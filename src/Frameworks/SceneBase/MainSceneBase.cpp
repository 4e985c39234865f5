/*
 * Handles showing, backing out of and quitting the main menu. The quit popup goes on the game
 * manager's closable stack when shown, and the back step closes whatever is on top of that stack.
 * Each step checks that the manager it needs exists.
 */
#include "Frameworks/SceneBase/MainSceneBase.h"

#include "Frameworks/Managers/GameManager.h"
#include "Frameworks/Managers/UserDataManager.h"
#include "Platform/Application.h"

namespace DrennGames::FrameWork {

void MainSceneBase::OnEnable()
{
    if (GameManager::IsExist()) GameManager::Instance()->UnLockUIClose();
}

void MainSceneBase::OnBackButton()
{
    if (!GameManager::IsExist()) return;
    GameManager* game = GameManager::Instance();
    // The top is fetched and hidden before the pop, which takes it off the stack.
    if (Platform::Node* top = game->TopClosableUI()) top->SetActive(false);
    game->PopClosableUIStack();
}

void MainSceneBase::ActiveQuitGamePopup()
{
    if (!quitPopup || quitPopup->ActiveSelf()) return; // one popup, pushed once
    quitPopup->SetActive(true);
    if (GameManager::IsExist()) GameManager::Instance()->PushClosableUIStack(quitPopup);
}

void MainSceneBase::QuitGame()
{
    // Written before Quit is asked for; without the manager the application quits with nothing
    // written.
    if (UserDataManager::IsExist()) {
        UserDataManager* data = UserDataManager::Instance();
        data->WriteClassicModeData();
        data->WriteUserData();
        data->WriteJourneyModeData();
    }
    node().GetEngine().App().Quit();
}

} // namespace DrennGames::FrameWork
