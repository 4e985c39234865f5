/*
 * Looks up sprites by key and loads texts into a dictionary. GetSprite prefers an entry of
 * spritesDictionary to the engine's resources, and GetIconSprite turns a block into a key and goes
 * through it.
 */
#include "Managers/ResourceManager.h"
#include "Managers/ManagerContentsBackend.h"

#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"

namespace DrennGames::FrameWork {

ResourceManager::ResourceManager() { ManagerContentsBackend::Bind(); }

using namespace DrennGames::Defines;

const Platform::Sprite* ResourceManager::GetSprite(const std::string& key) const
{
    if (auto it = spritesDictionary.find(key); it != spritesDictionary.end()) return it->second;
    // Without a node there is no engine to ask.
    if (!GetNode()) return nullptr;
    return node().GetEngine().Resources().GetSprite(key);
}

const Platform::Sprite* ResourceManager::GetIconSprite(BlockType blockType, BlockColor blockColor,
                                                       GearType gearType) const
{
    // Gears are chosen by gear type alone, jewels and normal blocks by color alone.
    switch (blockType) {
    case BlockType::Gear: return GetSprite(Extensions::ToIconKey(gearType));
    case BlockType::Jewel: return GetSprite(Extensions::ToKeyJewel(blockColor));
    case BlockType::Normal: return GetSprite(Extensions::ToKeyNormalBlock(blockColor));
    default: return nullptr;
    }
}

bool ResourceManager::LoadTextAsset(const std::string& key, const std::string& name)
{
    auto text = node().GetEngine().Resources().LoadText(name);
    if (!text) return false;
    // Loading again under the same key replaces the text; a failed load leaves the earlier one.
    resourcesDictionary[key] = TextAsset{name, std::move(*text)};
    return true;
}

} // namespace DrennGames::FrameWork
