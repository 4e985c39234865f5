#pragma once
// SoftwareBlitter: straight-alpha ARGB8888 blending written for the hot
// paths of the software renderer (offscreen screenshots, the render
// benchmark): unrotated copies of a picture, 1:1 or scaled nearest, tinted
// by a colour, and filled rectangles. Same blend as SDL_BLENDMODE_BLEND
// (dst = src*a + dst*(1-a)), but with fast lanes for fully transparent and
// fully opaque pixels, which is most of a game's art. Rotated, flipped and
// radial drawing stays with SDL_Renderer.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace Platform::Sdl {

// The rows of a picture cut into runs of clear, solid and partly clear
// pixels, found once when the picture is made. A 1:1 blit then skips the
// clear runs, copies the solid ones and blends only the edges.
struct AlphaRuns {
    enum Kind : std::uint8_t { Clear, Solid, Partial };
    struct Run {
        std::uint16_t x = 0, length = 0;
        Kind kind = Clear;
    };
    std::vector<std::uint32_t> rowStart; // height + 1 offsets into runs
    std::vector<Run> runs;

    // Null for pictures wider than a run can say.
    static std::shared_ptr<const AlphaRuns> Of(const SDL_Surface* surface);
};

struct Tint {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return (r & g & b & a) == 255; }
};

// Draws src (the srcRect part) into dst at dstRect, clipped to clip. The
// runs of src, when given, speed up 1:1 copies; the result is the same.
void BlitBlend(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
               const SDL_Rect& clip, Tint tint, bool opaqueSource, const AlphaRuns* runs = nullptr);
// Blends a rectangle of one colour.
void FillBlend(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, Tint color);

} // namespace Platform::Sdl
