#pragma once
// ContentsServices: the one door through which the board rules reach the
// object pool, the sound effects, haptics, sprites and the few things they
// ask of the application (the back-button lock, the banner, the tutorial
// record). The rules never name a manager, so the board, shapes and
// placement run the same in the game, the editor and headless tests.
//
// Behind the door: a backend (IContentsBackend) that the game binds when
// its managers are created; it answers "not here" for a manager that does
// not exist (the rules never create one). Without an answer a small keyed
// pool lives here, sounds go straight to the engine's audio and sprites come
// from the engine's resources. Either way RegisterPool(key, template) makes a key spawnable; Spawn
// takes (or makes) a copy named exactly the key; Despawn deactivates it and
// keeps it, under its current parent, for the next Spawn. Local pools belong
// to the current Engine and are forgotten when a new Engine starts.
#include <string>

#include "Core/Enums.h"
#include "Platform/Node.h"
#include "Platform/Sprite.h"
#include "Platform/Vector.h"

namespace DrennGames {

// What the game behind the door offers. Every call may find its manager
// absent: then the pool calls answer false / null and the rules fall back.
class IContentsBackend {
public:
    virtual ~IContentsBackend() = default;

    // --- pool: false / null when the game's pool is not there ----------------------
    virtual bool HasPool() const = 0;
    virtual bool AddToPool(const std::string& key, Platform::Node* prefab, int initialSpawnCount) = 0;
    virtual bool IsExistInPool(const std::string& key) const = 0;
    // An inactive copy of a pooled key.
    virtual Platform::Node* SpawnInactive(const std::string& key) = 0;
    virtual void Despawn(Platform::Node* clone) = 0;
    virtual void ClearPool() = 0;

    // --- sound and sprites: false / null when there is no manager for them ---------
    virtual bool PlaySound(Defines::SoundKey key) = 0;
    virtual bool PlaySoundDelayed(Defines::SoundKey key, float delaySeconds) = 0;
    virtual const Platform::Sprite* GetSprite(const std::string& key) = 0;

    // --- the application ----------------------------------------------------------
    virtual void LockUIClose() = 0;
    virtual void UnLockUIClose() = 0;
    virtual void ShowBannerAd() = 0;
    // False when there is no user record to ask.
    virtual bool IsTutorialPlayedUser() const = 0;
    virtual void UpdateUserTutorialEnded() = 0;
};

class ContentsServices {
public:
    // The game's backend; null unbinds (the rules then run on their own).
    static void SetBackend(IContentsBackend* backend);
    static IContentsBackend* Backend();

    // --- pool ---------------------------------------------------------------
    static void RegisterPool(const std::string& key, Platform::Node* prefab, int initialSpawnCount = 0);
    static bool IsPoolExist();
    static bool IsExistInPool(const std::string& key);
    // An active copy under parent at the local position, or null.
    static Platform::Node* Spawn(const std::string& key, Platform::Node* parent, Platform::Vector3 localPosition);
    // An active copy at a world position under parent, or null.
    static Platform::Node* SpawnAtWorld(const std::string& key, Platform::Node* parent, Platform::Vector3 world);
    static void Despawn(Platform::Node* clone);
    static void ClearPool();

    // A fire-and-forget effect: spawned at the world position and given back
    // to its pool after lifeSeconds. Nothing happens for an unknown key.
    static Platform::Node* PlayEffect(const std::string& key, Platform::Node* parent, Platform::Vector3 world,
                                      float lifeSeconds = 1.5f);

    // --- sound and haptics ----------------------------------------------------
    static bool IsSoundExist();
    static void PlaySound(Defines::SoundKey key);
    static void PlaySoundDelayed(Defines::SoundKey key, float delaySeconds);
    static void PlayHaptic();

    // --- sprites --------------------------------------------------------------
    static const Platform::Sprite* GetSprite(const std::string& key);

    // --- the application (nothing happens without a backend) --------------------------
    // The back button is ignored while locked (a shape is held, a placement resolves).
    static void LockUIClose();
    static void UnLockUIClose();
    static void ShowBannerAd();
    // Without a user record the player counts as new: the tutorial runs.
    static bool IsTutorialPlayedUser();
    static void UpdateUserTutorialEnded();
};

} // namespace DrennGames
