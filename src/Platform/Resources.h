#pragma once
// The resource store: text assets and sprites by name or path, relative to
// the assets folder (SetRoot). A text asset "strings" is the file
// <root>/strings.json or <root>/strings.txt (or the name as given when it has
// an extension). Sprites are keys: headless, a sprite exists when it was
// registered or a picture file <root>/sprites/<key>.svg|.png exists; the
// store owns the Sprite objects, so pointers stay valid.
// Names are resolved inside the root only: ".." and absolute paths are
// refused, so data cannot make the store read elsewhere.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Sprite.h"

namespace Platform {

class IResourceStore {
public:
    virtual ~IResourceStore() = default;
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
    virtual const Sprite* GetSprite(const std::string& key) = 0;

    // Sprites that take each other's place on one image during play (colour
    // themes): a renderer prepares the whole family with the one shown.
    void AddSpriteFamily(const std::vector<std::string>& keys)
    {
        auto family = std::make_shared<const std::vector<std::string>>(keys);
        for (const std::string& key : keys) families_[key] = family;
    }
    const std::vector<std::string>* SpriteFamily(const std::string& key) const
    {
        const auto it = families_.find(key);
        return it == families_.end() ? nullptr : it->second.get();
    }

private:
    std::map<std::string, std::shared_ptr<const std::vector<std::string>>> families_;
};

class FileResourceStore : public IResourceStore {
public:
    explicit FileResourceStore(std::string root) : root_(std::move(root)) {}
    void SetRoot(std::string root) { root_ = std::move(root); }
    const std::string& Root() const { return root_; }

    std::optional<std::string> LoadText(const std::string& name) override;
    const Sprite* GetSprite(const std::string& key) override;

    // Designer data registered in code (tests, headless runs).
    const Sprite* RegisterSprite(const std::string& key, Vector2 size = {100, 100});
    void RegisterText(const std::string& name, std::string text) { texts_[name] = std::move(text); }

private:
    std::string root_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::string> texts_;
};

} // namespace Platform
