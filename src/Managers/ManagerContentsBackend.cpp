/*
 * Passes the rules' requests on to whichever managers exist at the moment of the call. No manager
 * pointer is kept between calls, so managers may come and go in any order. Without their manager,
 * queries answer false or null and plain commands do nothing.
 */
#include "Managers/ManagerContentsBackend.h"

#include "Managers/GameManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/ResourceManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"

namespace DrennGames::FrameWork {

void ManagerContentsBackend::Bind()
{
    // Made on the first call and kept until the program ends, so the pointer handed over stays
    // valid and repeated calls pass the same one.
    static ManagerContentsBackend backend;
    ContentsServices::SetBackend(&backend);
}

bool ManagerContentsBackend::HasPool() const { return ObjectPoolManager::IsExist(); }

bool ManagerContentsBackend::AddToPool(const std::string& /*key*/, Platform::Node* prefab, int initialSpawnCount)
{
    if (!ObjectPoolManager::IsExist()) return false;
    // The key is not passed on; the pool gets only the prefab and the count. True means that a
    // pool was there to take the request.
    ObjectPoolManager::Instance()->AddToPool(PoolInformation(prefab, nullptr, initialSpawnCount));
    return true;
}

bool ManagerContentsBackend::IsExistInPool(const std::string& key) const
{
    return ObjectPoolManager::IsExist() && ObjectPoolManager::Instance()->IsExistInPool(key);
}

Platform::Node* ManagerContentsBackend::SpawnInactive(const std::string& key)
{
    return ObjectPoolManager::IsExist() ? ObjectPoolManager::Instance()->Spawn(key) : nullptr;
}

void ManagerContentsBackend::Despawn(Platform::Node* clone)
{
    if (ObjectPoolManager::IsExist()) ObjectPoolManager::Instance()->Despawn(clone, false);
}

void ManagerContentsBackend::ClearPool()
{
    if (ObjectPoolManager::IsExist()) ObjectPoolManager::Instance()->ClearPool();
}

bool ManagerContentsBackend::PlaySound(Defines::SoundKey key)
{
    if (!SoundManager::IsExist()) return false;
    SoundManager::Instance()->PlaySound(key);
    return true;
}

bool ManagerContentsBackend::PlaySoundDelayed(Defines::SoundKey key, float delaySeconds)
{
    if (!SoundManager::IsExist()) return false;
    // True says the sound was handed to the manager, not that it has been played.
    SoundManager::Instance()->PlaySoundAsyncRoutine(key, delaySeconds);
    return true;
}

const Platform::Sprite* ManagerContentsBackend::GetSprite(const std::string& key)
{
    return ResourceManager::IsExist() ? ResourceManager::Instance()->GetSprite(key) : nullptr;
}

void ManagerContentsBackend::LockUIClose()
{
    if (GameManager::IsExist()) GameManager::Instance()->LockUIClose();
}

void ManagerContentsBackend::UnLockUIClose()
{
    if (GameManager::IsExist()) GameManager::Instance()->UnLockUIClose();
}

void ManagerContentsBackend::ShowBannerAd()
{
    if (GameManager::IsExist()) GameManager::Instance()->ShowBannerAd();
}

bool ManagerContentsBackend::IsTutorialPlayedUser() const
{
    return UserDataManager::IsExist() && UserDataManager::Instance()->IsTutorialPlayedUser();
}

void ManagerContentsBackend::UpdateUserTutorialEnded()
{
    // Sent only while the user is not yet marked as having played the tutorial, so repeated calls
    // do not update the data again.
    if (UserDataManager::IsExist() && !UserDataManager::Instance()->IsTutorialPlayedUser())
        UserDataManager::Instance()->UpdateUserTutorialEnded();
}

} // namespace DrennGames::FrameWork
