#pragma once
// ObjectPoolManager: reusable display objects (cells, shapes, bubbles,
// effects) in pools keyed by the template's name, so play does not create
// and destroy objects all the time.
//   AddToPool: a key registers once; the first registration creates the root
//   "ObjectPool_RootParent"; copies go under info.RootParent or a group
//   "<key>_root" under the pool root; InitialSpawnCount inactive copies, each
//   named exactly the key.
//   Spawn(key): none for an unknown key; an empty pool makes one more copy;
//   the copy comes back inactive. The positioned forms reparent (when a
//   different parent is given), place at (x, y, 0) with the rotation, and
//   activate. Spawn<T> gives the copy's T component or none.
//   Despawn(clone, restoreParent): by name; unknown names and copies already
//   idle are ignored; otherwise deactivated, optionally put back under the
//   key's parent, and pushed.
//   ClearPool (every scene change): idle copies and the pool root with all
//   under it are destroyed and every registration is forgotten; copies in use
//   elsewhere stay with their owners.
#include <map>
#include <string>
#include <vector>

#include "Core/PoolInformation.h"
#include "Core/Singleton/DynamicSingleton.h"

namespace DrennGames::FrameWork {

class ObjectPoolManager : public DynamicSingleton<ObjectPoolManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    ObjectPoolManager();

    static constexpr const char* PoolRootName = "ObjectPool_RootParent";

    // Listens to the scene manager's "before" event (from here when it
    // exists already, else from the first frame) to clear the pools.
    void OnInitialize() override;
    void Start() override;
    void OnRelease() override;

    void AddToPool(PoolInformation info);
    Platform::Node* Spawn(const std::string& key);
    Platform::Node* Spawn(const std::string& key, Platform::Node* parent, Platform::Vector3 position, float rotation);
    Platform::Node* Spawn(const std::string& key, Platform::Vector3 position, float rotation);
    template <typename T>
    T* Spawn(const std::string& key, Platform::Node* parent, Platform::Vector3 position, float rotation)
    {
        Platform::Node* n = Spawn(key, parent, position, rotation);
        return n ? n->GetComponent<T>() : nullptr;
    }
    template <typename T>
    T* Spawn(const std::string& key, Platform::Vector3 position, float rotation)
    {
        Platform::Node* n = Spawn(key, position, rotation);
        return n ? n->GetComponent<T>() : nullptr;
    }
    void Despawn(Platform::Node* clone, bool restoreParent);
    bool IsExistInPool(const std::string& key) const;
    void ClearPool();

    // For tests and diagnostics: idle copies of a key.
    int IdleCount(const std::string& key) const;
    Platform::Node* PoolRoot() const { return poolRoot.Get(); }

private:
    Platform::Node* MakeCopy(const std::string& key);
    Platform::Node* Place(Platform::Node* copy, Platform::Node* parent, Platform::Vector3 position, float rotation);

    std::map<std::string, std::vector<Platform::NodeRef>> poolDictionary;
    std::map<std::string, PoolInformation> originDictionary;
    std::map<std::string, Platform::NodeRef> parentDictionary;
    Platform::NodeRef poolRoot;
    int sceneChangeListener = 0;
    void ListenToSceneChanges();
};

} // namespace DrennGames::FrameWork
