/*
 * Forwards single calls from the screens to the sound and game managers, each after checking that
 * the manager exists. Nothing is queued: a push, a lock or an ad request made without a manager is
 * dropped and not repeated once one appears.
 */
#include "UI/UISupport.h"

#include "Managers/GameManager.h"
#include "Managers/SoundManager.h"
#include "Platform/Node.h"

namespace DrennGames::UI::Support {

using FrameWork::GameManager;
using FrameWork::SoundManager;

void PlaySound(Defines::SoundKey key)
{
    if (SoundManager::IsExist()) SoundManager::Instance()->PlaySound(key);
}

void SetActive(Platform::Node* node, bool active)
{
    // Depends on no manager; only the node may be missing.
    if (node) node->SetActive(active);
}

void PushClosable(Platform::Node* panel)
{
    if (GameManager::IsExist()) GameManager::Instance()->PushClosableUIStack(panel);
}

void PopClosable()
{
    if (GameManager::IsExist()) GameManager::Instance()->PopClosableUIStack();
}

void LockBackButton()
{
    if (GameManager::IsExist()) GameManager::Instance()->LockUIClose();
}

void UnlockBackButton()
{
    if (GameManager::IsExist()) GameManager::Instance()->UnLockUIClose();
}

Platform::Node* TopClosable() { return GameManager::IsExist() ? GameManager::Instance()->TopClosableUI() : nullptr; }

void ShowInterstitialAdWithDelay()
{
    if (GameManager::IsExist()) GameManager::Instance()->ShowInterstitialAdWithDelay();
}

} // namespace DrennGames::UI::Support
