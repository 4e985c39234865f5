#pragma once
// SvgRasterizer: one parsed SVG picture (librsvg) that can be drawn into a
// pixel surface of any size, stretched to fill it as a sprite fills its
// rectangle. Parsed once, rasterised per size on demand by SpriteTextures.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Vector.h"

struct SDL_Surface;

namespace Platform::Sdl {

class SvgRasterizer {
public:
    // Null with *error set when the file cannot be read or parsed.
    static std::unique_ptr<SvgRasterizer> Load(const std::string& path, std::string* error);
    // The picture's intrinsic size as Load would give it, read from the root
    // element's width and height when both are plain pixel numbers (every
    // sprite of ours), without parsing the document: the scenes ask it of
    // every sprite they lay out before their first frame. Anything else is
    // left to Load. No value when neither can tell.
    static std::optional<Vector2> IntrinsicSize(const std::string& path);
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    float Width() const { return width_; } // intrinsic size, CSS pixels
    float Height() const { return height_; }
    // A new ARGB8888 surface with straight alpha; the caller frees it.
    SDL_Surface* Rasterize(int width, int height) const;

private:
    SvgRasterizer() = default;
    void* handle_ = nullptr; // RsvgHandle
    float width_ = 0, height_ = 0;
};

} // namespace Platform::Sdl
