#pragma once
// SdlResourceStore: the file resource store of the windowed game. Sprites
// get their native size from the picture file (an SVG's width and height
// are canvas units). A key with no picture file still gets a Sprite, so the
// renderer draws its magenta placeholder (and logs the key once) instead
// of the image silently vanishing.
#include <set>
#include <string>

#include "Platform/Resources.h"

namespace Platform::Sdl {

class SdlResourceStore : public FileResourceStore {
public:
    explicit SdlResourceStore(std::string root) : FileResourceStore(std::move(root)) {}
    const Sprite* GetSprite(const std::string& key) override;

private:
    std::set<std::string> sized_;
};

} // namespace Platform::Sdl
