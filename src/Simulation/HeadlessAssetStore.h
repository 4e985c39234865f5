#pragma once
// HeadlessAssetStore: the game's text assets from a data folder; every sprite
// key answers, since nothing is drawn. Given a TextCache, each text is read
// from disk once for all the stores sharing it (a tool run plays many rounds).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Resources.h"

namespace DrennGames::Simulation {

using TextCache = std::map<std::string, std::optional<std::string>>;

class HeadlessAssetStore : public Platform::FileResourceStore {
public:
    explicit HeadlessAssetStore(std::string root, std::shared_ptr<TextCache> cache = nullptr)
        : FileResourceStore(std::move(root)), cache_(std::move(cache))
    {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
    std::optional<std::string> LoadText(const std::string& name) override
    {
        if (!cache_) return FileResourceStore::LoadText(name);
        auto [it, fresh] = cache_->try_emplace(name);
        if (fresh) it->second = FileResourceStore::LoadText(name);
        return it->second;
    }

private:
    std::shared_ptr<TextCache> cache_;
};

} // namespace DrennGames::Simulation
