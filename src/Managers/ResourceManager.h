#pragma once
// ResourceManager: designer-provided sprites and assets by key. GetSprite
// looks in spritesDictionary and then in the engine's resource store (the
// sprites shipped in assets/), none when neither has it. GetIconSprite picks
// the mission icon of a collect entry: gear -> ToIconKey(gear), jewel ->
// ToKeyJewel(colour), normal block -> ToKeyNormalBlock(colour), none for any
// other block type. GetResources<T> gives the asset under the key when it is
// a T (held as T or as T*), otherwise none. Assets are keyed by the
// ResourcesKey names (Extensions::ToKey).
#include <any>
#include <map>
#include <string>

#include "Core/Enums.h"
#include "Core/Singleton/StaticSceneSingleton.h"
#include "Platform/Sprite.h"

namespace DrennGames::FrameWork {

// A text asset (JSON tables, the shape catalogue, the string table).
struct TextAsset {
    std::string name;
    std::string text;
};

class ResourceManager : public StaticSceneSingleton<ResourceManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    ResourceManager();

    std::map<std::string, std::any> resourcesDictionary;
    std::map<std::string, const Platform::Sprite*> spritesDictionary;

    const Platform::Sprite* GetSprite(const std::string& key) const;
    const Platform::Sprite* GetIconSprite(Defines::BlockType blockType, Defines::BlockColor blockColor,
                                          Defines::GearType gearType) const;
    // Any collect entry with BlockType, BlockColor and GearType fields.
    template <typename CollectLike>
    const Platform::Sprite* GetIconSprite(const CollectLike& data) const
    {
        return GetIconSprite(static_cast<Defines::BlockType>(data.BlockType),
                             static_cast<Defines::BlockColor>(data.BlockColor),
                             static_cast<Defines::GearType>(data.GearType));
    }

    template <typename T>
    T* GetResources(const std::string& key)
    {
        auto it = resourcesDictionary.find(key);
        if (it == resourcesDictionary.end()) return nullptr;
        if (auto* value = std::any_cast<T>(&it->second)) return value;
        if (auto* pointer = std::any_cast<T*>(&it->second)) return *pointer;
        return nullptr;
    }

    // Registers the text asset `name` from the resource store; false when absent.
    bool LoadTextAsset(const std::string& key, const std::string& name);
};

} // namespace DrennGames::FrameWork
