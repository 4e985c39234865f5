#pragma once
// HeadlessAssetStore: the game's text assets from a data folder; every sprite
// key answers, since nothing is drawn.
#include <string>

#include "Platform/Resources.h"

namespace DrennGames::Simulation {

class HeadlessAssetStore : public Platform::FileResourceStore {
public:
    explicit HeadlessAssetStore(std::string root) : FileResourceStore(std::move(root)) {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};

} // namespace DrennGames::Simulation
