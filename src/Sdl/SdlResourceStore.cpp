/*
 * Looks a sprite up in the base store first and, the first time a key is found under its own name,
 * registers it again with the size of its picture file. An SVG is preferred to a PNG, and a file
 * that cannot be measured leaves the size as it was. Keys the base store does not know are
 * registered without a size, apart from empty and word-picture ones.
 */
#include "Sdl/SdlResourceStore.h"

#include <SDL_image.h>

#include <filesystem>

#include "Sdl/SvgRasterizer.h"

namespace Platform::Sdl {

const Sprite* SdlResourceStore::GetSprite(const std::string& key)
{
    if (const Sprite* known = FileResourceStore::GetSprite(key)) {
        // The insert succeeds once per key, so the file is measured once and not at each lookup.
        if (known->Key == key && sized_.insert(key).second) {
            namespace fs = std::filesystem;
            std::error_code ec;
            const fs::path svg = fs::path(Root()) / "sprites" / (key + ".svg");
            const fs::path png = fs::path(Root()) / "sprites" / (key + ".png");
            Vector2 size = known->Size;
            if (fs::is_regular_file(svg, ec)) {
                if (const auto intrinsic = SvgRasterizer::IntrinsicSize(svg.string())) size = *intrinsic;
            } else if (fs::is_regular_file(png, ec)) {
                if (SDL_Surface* s = IMG_Load(png.string().c_str())) {
                    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
                    SDL_FreeSurface(s);
                }
            }
            return RegisterSprite(key, size);
        }
        return known;
    }
    // A word picture a language lacks must read as missing, so the
    // picture already shown stays (no placeholder for those).
    if (key.empty() || key.rfind("LocalizedImages/", 0) == 0) return nullptr;
    // Marked as sized too, so a later lookup that finds this entry does not look for a file again.
    sized_.insert(key);
    return RegisterSprite(key);
}

} // namespace Platform::Sdl
