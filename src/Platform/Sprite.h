#pragma once
// A sprite: a picture known by its key (the name designers registered it
// under). Headless runs know only the key and a nominal size; the SDL
// backend maps keys to textures. Owned by the resource store, handed out as
// stable pointers; nullptr is "no sprite".
#include <string>

#include "Platform/Vector.h"

namespace Platform {

struct Sprite {
    std::string Key;
    Vector2 Size{100, 100}; // native size in canvas units
};

} // namespace Platform
