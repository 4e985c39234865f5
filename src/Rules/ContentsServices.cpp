/*
 * Passes the board rules' requests to the bound backend first and serves them from the engine when
 * the backend has no answer. Pool calls go through Manager, which yields the backend only while an
 * engine runs and its pool exists; otherwise they use the keyed pools held by State. A copy's node
 * name is its key, and Despawn finds the owning pool by that name, so a spawned copy must not be
 * renamed before it is given back.
 */
#include "Rules/ContentsServices.h"

#include <map>
#include <vector>

#include "Core/Extensions.h"
#include "Platform/Audio.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Resources.h"
#include "Platform/Tween.h"

namespace DrennGames {

namespace {

IContentsBackend* backendInUse = nullptr;

// The game's pool, when it runs; the rules never create it.
IContentsBackend* Manager()
{
    // Asked anew on each call, since the backend may be unbound or its pool may come and go
    // between calls.
    return Platform::Engine::HasCurrent() && backendInUse && backendInUse->HasPool() ? backendInUse : nullptr;
}

struct Pool {
    Platform::Node* prefab = nullptr;
    Platform::Node* parent = nullptr;
    std::vector<Platform::Node*> idle;
};

struct PoolState {
    int generation = -1;
    Platform::Node* root = nullptr;
    std::map<std::string, Pool> pools;
};

// Reach the local pools only through here: the generation check drops node pointers that belong to
// an earlier engine. The nodes themselves are not touched. Without an engine the generation is -1,
// which empties the state too.
PoolState& State()
{
    static PoolState state;
    const int generation = Platform::Engine::HasCurrent() ? Platform::Engine::Generation() : -1;
    if (state.generation != generation) {
        state = PoolState{};
        state.generation = generation;
    }
    return state;
}

// The copy stays inactive until Spawn has placed it.
Platform::Node* MakeCopy(const std::string& key, Pool& pool)
{
    Platform::Node* copy = Platform::Node::Instantiate(*pool.prefab, pool.parent);
    copy->SetName(key);
    copy->SetActive(false);
    return copy;
}

} // namespace

void ContentsServices::SetBackend(IContentsBackend* backend) { backendInUse = backend; }

IContentsBackend* ContentsServices::Backend() { return backendInUse; }

void ContentsServices::RegisterPool(const std::string& key, Platform::Node* prefab, int initialSpawnCount)
{
    if (!prefab) return;
    if (IContentsBackend* manager = Manager()) {
        prefab->SetName(key); // the game's pool knows a template by its name
        // When the backend refuses the template, the key is registered in the local pool instead.
        if (manager->AddToPool(key, prefab, initialSpawnCount)) return;
    }
    auto& state = State();
    // A second registration of a key changes nothing: the first template stays and no further
    // copies are made.
    if (state.pools.count(key)) return;
    if (!state.root) {
        state.root = Platform::Engine::Current().CreateRoot("ObjectPool_RootParent");
    }
    Pool pool;
    pool.prefab = prefab;
    // The parent must be set before the loop below, because MakeCopy puts the copies under it.
    pool.parent = state.root->CreateChild(key + "_root");
    for (int i = 0; i < initialSpawnCount; ++i) pool.idle.push_back(MakeCopy(key, pool));
    state.pools.emplace(key, std::move(pool));
}

bool ContentsServices::IsPoolExist()
{
    return Platform::Engine::HasCurrent() && (Manager() || State().root != nullptr);
}

bool ContentsServices::IsExistInPool(const std::string& key)
{
    if (IContentsBackend* manager = Manager(); manager && manager->IsExistInPool(key)) return true;
    return State().pools.count(key) != 0;
}

Platform::Node* ContentsServices::Spawn(const std::string& key, Platform::Node* parent, Platform::Vector3 localPosition)
{
    if (IContentsBackend* manager = Manager(); manager && manager->IsExistInPool(key)) {
        // Moved under the parent keeping its local transform, as with the
        // local pool: idle copies wait under the pool's plain root, whose
        // world scale is not a canvas's, so keeping the world scale would
        // blow a cell up to 128 times its size.
        Platform::Node* copy = manager->SpawnInactive(key);
        // A key the backend's pool knows is not retried in the local pool, even if no copy comes
        // back.
        if (!copy) return nullptr;
        if (parent && copy->Parent() != parent) copy->SetParent(parent, false);
        copy->SetLocalPosition(localPosition);
        copy->SetActive(true);
        return copy;
    }
    auto& state = State();
    auto it = state.pools.find(key);
    if (it == state.pools.end()) return nullptr;
    Pool& pool = it->second;
    Platform::Node* copy = nullptr;
    // An idle copy waits under its last parent and may have been destroyed there, so dead entries
    // are thrown away until a live one turns up. If none is left, a new copy is made, so a pool
    // grows with demand.
    while (!pool.idle.empty() && !copy) {
        copy = pool.idle.back();
        pool.idle.pop_back();
        if (copy->IsDestroyed()) copy = nullptr;
    }
    if (!copy) copy = MakeCopy(key, pool);
    if (parent && copy->Parent() != parent) copy->SetParent(parent, false);
    // Position comes after the parent, because it is local to it, and before activation, so that
    // the copy is not active at its old place.
    copy->SetLocalPosition(localPosition);
    copy->SetActive(true);
    return copy;
}

Platform::Node* ContentsServices::SpawnAtWorld(const std::string& key, Platform::Node* parent, Platform::Vector3 world)
{
    Platform::Node* copy = Spawn(key, parent, {});
    // Spawn has already set the parent by now. Setting it later would move the copy, as
    // reparenting here keeps the local transform and not the world position.
    if (copy) copy->SetPosition(world);
    return copy;
}

void ContentsServices::Despawn(Platform::Node* clone)
{
    if (!clone || clone->IsDestroyed()) return;
    if (IContentsBackend* manager = Manager(); manager && manager->IsExistInPool(clone->Name())) {
        // Idle copies stay where they are, as with the local pool.
        manager->Despawn(clone);
        return;
    }
    auto& state = State();
    auto it = state.pools.find(clone->Name());
    if (it == state.pools.end()) return;
    Pool& pool = it->second;
    // A copy given back twice must be listed once, or two later Spawn calls would hand out the
    // same node.
    for (auto* idle : pool.idle)
        if (idle == clone) return;
    clone->SetActive(false);
    pool.idle.push_back(clone);
}

void ContentsServices::ClearPool()
{
    // Both pools are emptied. The local one forgets its templates as well, so its keys must be
    // registered again before they can spawn.
    if (IContentsBackend* manager = Manager()) manager->ClearPool();
    auto& state = State();
    if (state.root) Platform::Node::Destroy(state.root);
    state.root = nullptr;
    state.pools.clear();
}

// The tween scales the effect to the scale it already has, so it serves only as a timer. After
// lifeSeconds the node is back in its pool and may be reused, so a caller should not hold on to
// it.
Platform::Node* ContentsServices::PlayEffect(const std::string& key, Platform::Node* parent, Platform::Vector3 world,
                                             float lifeSeconds)
{
    Platform::Node* effect = SpawnAtWorld(key, parent, world);
    if (!effect) return nullptr;
    // A tween bound to the effect node dies with the node, so the hand-back
    // never touches a destroyed object.
    Platform::Tween::Scale(effect, effect->LocalScale(), lifeSeconds).OnComplete([effect] { Despawn(effect); });
    return effect;
}

bool ContentsServices::IsSoundExist() { return Platform::Engine::HasCurrent(); }

void ContentsServices::PlaySound(Defines::SoundKey key)
{
    if (!IsSoundExist()) return;
    // The game's sound manager honours the player's switches.
    if (backendInUse && backendInUse->PlaySound(key)) return;
    const std::string clip = Extensions::ToStringEx(key);
    if (clip.empty()) return;
    Platform::Engine::Current().Audio().PlayOneShot(0, clip, 1.0f);
}

void ContentsServices::PlaySoundDelayed(Defines::SoundKey key, float delaySeconds)
{
    if (!IsSoundExist()) return;
    if (backendInUse && backendInUse->PlaySoundDelayed(key, delaySeconds)) return;
    // The call comes back through PlaySound, so the engine and the backend are checked again when
    // the delay is over.
    Platform::Tween::DelayedCall(delaySeconds, [key] { PlaySound(key); });
}

void ContentsServices::PlayHaptic()
{
    if (!Platform::Engine::HasCurrent()) return;
    auto& haptics = Platform::Engine::Current().Haptics();
    // Haptics skip the backend; the engine's own switch decides.
    if (haptics.IsEnabled()) haptics.Pulse(30, 1.0f);
}

const Platform::Sprite* ContentsServices::GetSprite(const std::string& key)
{
    if (!Platform::Engine::HasCurrent() || key.empty()) return nullptr;
    if (backendInUse)
        if (const Platform::Sprite* sprite = backendInUse->GetSprite(key)) return sprite;
    return Platform::Engine::Current().Resources().GetSprite(key);
}

void ContentsServices::LockUIClose()
{
    // No lock count is kept here, so pairing this with UnLockUIClose is up to the callers.
    if (backendInUse) backendInUse->LockUIClose();
}

void ContentsServices::UnLockUIClose()
{
    if (backendInUse) backendInUse->UnLockUIClose();
}

void ContentsServices::ShowBannerAd()
{
    if (backendInUse) backendInUse->ShowBannerAd();
}

bool ContentsServices::IsTutorialPlayedUser() { return backendInUse && backendInUse->IsTutorialPlayedUser(); }

void ContentsServices::UpdateUserTutorialEnded()
{
    if (backendInUse) backendInUse->UpdateUserTutorialEnded();
}

} // namespace DrennGames
