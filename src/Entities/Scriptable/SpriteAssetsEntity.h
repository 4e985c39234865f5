#pragma once
// SpriteAssetsEntity: the jigsaw picture pieces of one season (Count is the
// season number), in piece order. SpriteKeys are the keys as listed;
// SpriteAssets the sprites found for them (nullptr where the resource store
// has none, so piece i stays piece i).
#include <string>
#include <vector>

#include "Platform/Sprite.h"

namespace DrennGames::Scriptable {

struct SpriteAssetsEntity {
    int Count = 0;
    std::vector<std::string> SpriteKeys{};
    std::vector<const Platform::Sprite*> SpriteAssets{};
};

} // namespace DrennGames::Scriptable
