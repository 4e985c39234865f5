#pragma once
// ContentsServices: the one door through which the board rules reach the
// object pool, the sound effects, haptics and sprites. The rules never talk
// to those managers directly, so the board, shapes and placement run the
// same in the game, the editor and headless tests.
//
// Behind the door: the game's ObjectPoolManager, SoundManager and
// ResourceManager when they exist (the rules never create them); without
// them a small keyed pool lives here and sounds go straight to the engine's
// audio. Either way RegisterPool(key, template) makes a key spawnable; Spawn
// takes (or makes) a copy named exactly the key; Despawn deactivates it and
// keeps it, under its current parent, for the next Spawn. Local pools belong
// to the current Engine and are forgotten when a new Engine starts.
#include <string>

#include "Frameworks/Enums.h"
#include "Platform/Node.h"
#include "Platform/Sprite.h"
#include "Platform/Vector.h"

namespace DrennGames {

class ContentsServices {
public:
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
};

} // namespace DrennGames
