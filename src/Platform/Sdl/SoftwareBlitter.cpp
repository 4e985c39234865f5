#include "Platform/Sdl/SoftwareBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Platform::Sdl {

namespace {
// x*y/255 rounded, exact for 0..255.
inline Uint32 Mul255(Uint32 x, Uint32 y)
{
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline Uint32 Blend(Uint32 d, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa)
{
    const Uint32 ia = 255 - sa;
    const Uint32 r = Mul255(sr, sa) + Mul255((d >> 16) & 0xFF, ia);
    const Uint32 g = Mul255(sg, sa) + Mul255((d >> 8) & 0xFF, ia);
    const Uint32 b = Mul255(sb, sa) + Mul255(d & 0xFF, ia);
    const Uint32 a = sa + Mul255(d >> 24, ia);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

bool Clip(SDL_Rect& r, const SDL_Rect& clip, const SDL_Surface* dst)
{
    SDL_Rect bounds{0, 0, dst->w, dst->h}, limited;
    if (!SDL_IntersectRect(&bounds, &clip, &limited)) return false;
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &limited, &out)) return false;
    r = out;
    return true;
}
} // namespace

void BlitBlend(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
               const SDL_Rect& clip, Tint tint, bool opaqueSource)
{
    if (tint.a == 0 || dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
    SDL_Rect visible = dstRect;
    if (!Clip(visible, clip, dst)) return;
    const bool oneToOne = srcRect.w == dstRect.w && srcRect.h == dstRect.h;
    const bool white = tint.IsWhite();
    // 16.16 steps from destination to source pixels (nearest).
    const Uint32 stepX = (static_cast<Uint32>(srcRect.w) << 16) / static_cast<Uint32>(dstRect.w);
    const Uint32 stepY = (static_cast<Uint32>(srcRect.h) << 16) / static_cast<Uint32>(dstRect.h);
    const auto* srcBase = static_cast<const Uint8*>(src->pixels);
    auto* dstBase = static_cast<Uint8*>(dst->pixels);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int sy = oneToOne ? srcRect.y + (y - dstRect.y)
                                : srcRect.y + static_cast<int>((static_cast<Uint32>(y - dstRect.y) * stepY + (stepY >> 1)) >> 16);
        const auto* srow = reinterpret_cast<const Uint32*>(srcBase + sy * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(dstBase + y * dst->pitch);
        if (oneToOne && white && opaqueSource) {
            std::memcpy(drow + visible.x, srow + srcRect.x + (visible.x - dstRect.x), static_cast<size_t>(visible.w) * 4);
            continue;
        }
        for (int x = visible.x; x < visible.x + visible.w; ++x) {
            const int sx = oneToOne ? srcRect.x + (x - dstRect.x)
                                    : srcRect.x + static_cast<int>((static_cast<Uint32>(x - dstRect.x) * stepX + (stepX >> 1)) >> 16);
            const Uint32 s = srow[sx];
            Uint32 sa = s >> 24;
            if (sa == 0) continue;
            if (white) {
                if (sa == 255) { drow[x] = s; continue; }
                drow[x] = Blend(drow[x], (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, sa);
                continue;
            }
            sa = Mul255(sa, tint.a);
            if (sa == 0) continue;
            drow[x] = Blend(drow[x], Mul255((s >> 16) & 0xFF, tint.r), Mul255((s >> 8) & 0xFF, tint.g),
                            Mul255(s & 0xFF, tint.b), sa);
        }
    }
}

void FillBlend(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, Tint color)
{
    if (color.a == 0) return;
    SDL_Rect visible = rect;
    if (!Clip(visible, clip, dst)) return;
    auto* base = static_cast<Uint8*>(dst->pixels);
    const Uint32 solid = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(base + y * dst->pitch);
        if (color.a == 255) {
            std::fill(row + visible.x, row + visible.x + visible.w, solid);
            continue;
        }
        for (int x = visible.x; x < visible.x + visible.w; ++x) row[x] = Blend(row[x], color.r, color.g, color.b, color.a);
    }
}

} // namespace Platform::Sdl
