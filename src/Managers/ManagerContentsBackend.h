#pragma once
// ManagerContentsBackend: the game's side of the rules' door
// (ContentsServices). It forwards to the object pool, sound, resource,
// game and user-data managers while each exists and answers "not here"
// otherwise, so it can stay bound for the whole run. Every manager binds it
// when it is created; the rules never learn which managers there are.
#include "Rules/ContentsServices.h"

namespace DrennGames::FrameWork {

class ManagerContentsBackend final : public IContentsBackend {
public:
    // Binds the one backend to the rules' door (idempotent).
    static void Bind();

    bool HasPool() const override;
    bool AddToPool(const std::string& key, Platform::Node* prefab, int initialSpawnCount) override;
    bool IsExistInPool(const std::string& key) const override;
    Platform::Node* SpawnInactive(const std::string& key) override;
    void Despawn(Platform::Node* clone) override;
    void ClearPool() override;

    bool PlaySound(Defines::SoundKey key) override;
    bool PlaySoundDelayed(Defines::SoundKey key, float delaySeconds) override;
    const Platform::Sprite* GetSprite(const std::string& key) override;

    void LockUIClose() override;
    void UnLockUIClose() override;
    void ShowBannerAd() override;
    bool IsTutorialPlayedUser() const override;
    void UpdateUserTutorialEnded() override;
};

} // namespace DrennGames::FrameWork
