/*
 * Keeps idle copies of template nodes in one stack per key and hands them out again. AddToPool
 * fills three maps under the same key (template, parent, idle stack); MakeCopy reads the first
 * two, while Spawn pops from the third and Despawn pushes to it. A copy carries its key as its
 * node name, which is how Despawn finds the stack it belongs to. A copy in use is in no stack.
 */
#include "Managers/ObjectPoolManager.h"
#include "Managers/ManagerContentsBackend.h"

#include <algorithm>

#include "Managers/SceneManager.h"

namespace DrennGames::FrameWork {

ObjectPoolManager::ObjectPoolManager() { ManagerContentsBackend::Bind(); }

using Platform::Node;

void ObjectPoolManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    ListenToSceneChanges();
}

void ObjectPoolManager::Start() { ListenToSceneChanges(); }

void ObjectPoolManager::ListenToSceneChanges()
{
    // OnInitialize and Start both come here; whichever first finds a scene manager registers, and
    // the non-zero id keeps the other from registering a second time.
    if (sceneChangeListener != 0 || !SceneManager::IsExist()) return;
    sceneChangeListener =
        SceneManager::Instance()->AddListenerToOnBeforeChangeSceneEvent([this](Defines::SceneType) { ClearPool(); });
}

void ObjectPoolManager::OnRelease()
{
    // The listener holds a bare this, so it has to be removed before this object goes away.
    if (sceneChangeListener != 0 && SceneManager::IsExist())
        SceneManager::Instance()->RemoveListenerToOnBeforeChangeSceneEvent(sceneChangeListener);
    sceneChangeListener = 0;
}

void ObjectPoolManager::AddToPool(PoolInformation info)
{
    const std::string key = info.Key();
    if (originDictionary.count(key)) return;
    originDictionary[key] = info;
    if (!poolRoot) poolRoot = node().GetEngine().CreateRoot(PoolRootName)->Ref();

    Node* parent = info.RootParent;
    if (!parent) {
        parent = poolRoot.Get()->CreateChild(key + "_root");
        parent->SetLocalPosition({0, 0, 0});
        parent->SetLocalRotation(0);
        parent->SetLocalScale(1.0f);
    }
    parentDictionary[key] = parent->Ref();
    auto& stack = poolDictionary[key];
    // When the template is missing MakeCopy gives null and nothing is pushed, yet the key stays
    // registered.
    for (int i = 0; i < info.InitialSpawnCount; ++i)
        if (Node* copy = MakeCopy(key)) stack.push_back(copy->Ref());
}

Node* ObjectPoolManager::MakeCopy(const std::string& key)
{
    const auto origin = originDictionary.find(key);
    if (origin == originDictionary.end() || !origin->second.Template || origin->second.Template->IsDestroyed())
        return nullptr;
    Node* parent = nullptr;
    if (auto p = parentDictionary.find(key); p != parentDictionary.end()) parent = p->second.Get();
    if (parent && parent->IsDestroyed()) parent = nullptr;
    Node* copy = Node::Instantiate(*origin->second.Template, parent);
    copy->SetActive(false);
    // Despawn looks the stack up by this name, so a copy renamed while in use no longer finds its
    // way back.
    copy->SetName(key);
    return copy;
}

Node* ObjectPoolManager::Spawn(const std::string& key)
{
    auto it = poolDictionary.find(key);
    if (it == poolDictionary.end() || !originDictionary.count(key)) return nullptr;
    auto& stack = it->second;
    // Copies someone else destroyed (a scene parent going away) are dropped.
    while (!stack.empty() && !stack.back().IsAlive()) stack.pop_back();
    if (stack.empty()) {
        Node* copy = MakeCopy(key);
        if (!copy) return nullptr;
        // The new copy is not pushed here; it enters the stack at its first Despawn. With two
        // initial copies, a third Spawn in a row makes one more, and the stack holds three once
        // they are all returned.
        return copy;
    }
    Node* copy = stack.back().Get();
    stack.pop_back();
    return copy;
}

Node* ObjectPoolManager::Place(Node* copy, Node* parent, Platform::Vector3 position, float rotation)
{
    if (!copy) return nullptr;
    // A null parent leaves the copy where it already hangs.
    if (parent && copy->Parent() != parent) copy->SetParent(parent);
    copy->SetPosition({position.x, position.y, 0.0f});
    copy->SetRotation(rotation);
    // Activated last, so the copy is already in place when it appears.
    copy->SetActive(true);
    return copy;
}

Node* ObjectPoolManager::Spawn(const std::string& key, Node* parent, Platform::Vector3 position, float rotation)
{
    return Place(Spawn(key), parent, position, rotation);
}

Node* ObjectPoolManager::Spawn(const std::string& key, Platform::Vector3 position, float rotation)
{
    return Place(Spawn(key), nullptr, position, rotation);
}

void ObjectPoolManager::Despawn(Node* clone, bool restoreParent)
{
    if (!clone || clone->IsDestroyed()) return;
    const std::string& key = clone->Name();
    auto it = poolDictionary.find(key);
    if (it == poolDictionary.end()) return;
    auto& stack = it->second;
    // A copy pushed twice would be handed out by two Spawn calls at once.
    if (std::any_of(stack.begin(), stack.end(), [clone](const Platform::NodeRef& r) { return r.Get() == clone; }))
        return;
    clone->SetActive(false);
    if (restoreParent)
        if (auto p = parentDictionary.find(key); p != parentDictionary.end() && p->second.IsAlive())
            clone->SetParent(p->second.Get());
    stack.push_back(clone->Ref());
}

bool ObjectPoolManager::IsExistInPool(const std::string& key) const { return originDictionary.count(key) != 0; }

int ObjectPoolManager::IdleCount(const std::string& key) const
{
    auto it = poolDictionary.find(key);
    if (it == poolDictionary.end()) return 0;
    // Destroyed copies stay in the stack until Spawn reaches them, so the stack's size can be
    // larger than this count.
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const Platform::NodeRef& r) { return r.IsAlive(); }));
}

void ObjectPoolManager::ClearPool()
{
    // Idle copies may hang under a RootParent outside the pool root, so destroying the root alone
    // would miss them.
    for (auto& [key, stack] : poolDictionary)
        for (auto& ref : stack)
            if (ref.IsAlive()) Node::Destroy(ref.Get());
    if (poolRoot.IsAlive()) Node::Destroy(poolRoot.Get());
    poolRoot = {};
    poolDictionary.clear();
    originDictionary.clear();
    parentDictionary.clear();
}

} // namespace DrennGames::FrameWork
