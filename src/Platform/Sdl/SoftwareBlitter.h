#pragma once
// SoftwareBlitter: straight-alpha ARGB8888 blending written for the hot
// paths of the software renderer (offscreen screenshots, the render
// benchmark): unrotated copies of a picture, 1:1 or scaled nearest, tinted
// by a colour, and filled rectangles. Same blend as SDL_BLENDMODE_BLEND
// (dst = src*a + dst*(1-a)), but with fast lanes for fully transparent and
// fully opaque pixels, which is most of a game's art. Rotated, flipped and
// radial drawing stays with SDL_Renderer.
struct SDL_Surface;
struct SDL_Rect;

namespace Platform::Sdl {

struct Tint {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return (r & g & b & a) == 255; }
};

// Draws src (the srcRect part) into dst at dstRect, clipped to clip.
void BlitBlend(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
               const SDL_Rect& clip, Tint tint, bool opaqueSource);
// Blends a rectangle of one colour.
void FillBlend(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, Tint color);

} // namespace Platform::Sdl
