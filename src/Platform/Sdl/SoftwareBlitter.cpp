/*
 * Composites 32-bit ARGB pixels directly in surface memory. BlitBlend clips the destination, then
 * picks a path for each row: a plain copy for opaque untinted 1:1 art, the run table built by
 * AlphaRuns::Of for other 1:1 rows, or a pixel loop when scaling or when there is no table.
 * FillBlend clips the same way and shares the Blend arithmetic. Callers must pass surfaces with 4
 * bytes per pixel, alpha in the top byte and pixels that can be accessed, since the format is not
 * checked here.
 */
#include "Platform/Sdl/SoftwareBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Platform::Sdl {

namespace {
// x*y/255 rounded, exact for 0..255.
inline Uint32 Mul255(Uint32 x, Uint32 y)
{
    // The shifts replace a division by 255. For x = 255 and y = 128, t is 32768, adding t >> 8
    // gives 32896, and the result is 128, so a factor of 255 changes nothing.
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// src over d in straight alpha, two channels per multiply (red with blue,
// then green with alpha); each sum is rounded once, as x/255.
inline Uint32 Blend(Uint32 d, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa)
{
    const Uint32 ia = 255 - sa;
    // Red uses the upper 16 bits and blue the lower. Because sa + ia is 255, a lane peaks at 255 *
    // 255 + 128 = 65153, below 65536, so blue never carries into red.
    Uint32 rb = ((sr << 16) | sb) * sa + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // Green in the low half, alpha in the high: alpha = sa + da*(1-sa).
    Uint32 ga = (sg * sa) + (((d >> 8) & 0x00FF0000u) | ((d >> 8) & 0xFFu)) * ia + 0x00800080u + (sa * 255u << 16);
    ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return (ga << 8) | rb;
}

// Cuts r down to what lies inside both clip and the surface. False means nothing is left to draw,
// and r is then unchanged.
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

std::shared_ptr<const AlphaRuns> AlphaRuns::Of(const SDL_Surface* surface)
{
    // Run starts and lengths are stored in 16 bits, so a wider surface gets no table and is
    // blended pixel by pixel.
    if (!surface || surface->w > 0xFFFF) return nullptr;
    auto out = std::make_shared<AlphaRuns>();
    out->rowStart.reserve(static_cast<size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        out->rowStart.push_back(static_cast<std::uint32_t>(out->runs.size()));
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w;) {
            auto kindOf = [](Uint32 px) {
                const Uint32 a = px >> 24;
                return a == 0 ? Clear : a == 255 ? Solid : Partial;
            };
            const Kind kind = kindOf(row[x]);
            // Extends the run while the kind stays the same. Alphas 0, 0, 255, 255, 128 become
            // Clear at 0 with length 2, Solid at 2 with length 2, and Partial at 4 with length 1.
            int end = x + 1;
            while (end < surface->w && kindOf(row[end]) == kind) ++end;
            out->runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), kind});
            x = end;
        }
    }
    // One closing entry after the last row lets row y be read as rowStart[y] up to rowStart[y + 1]
    // without a special case.
    out->rowStart.push_back(static_cast<std::uint32_t>(out->runs.size()));
    return out;
}

namespace {
// One pixel of src over d, tinted unless white (the same sums as the loops below).
inline void BlendPixel(Uint32& d, Uint32 s, Tint tint, bool white)
{
    Uint32 sa = s >> 24;
    if (sa == 0) return;
    if (white) {
        d = sa == 255 ? s : Blend(d, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, sa);
        return;
    }
    sa = Mul255(sa, tint.a);
    if (sa == 0) return;
    d = Blend(d, Mul255((s >> 16) & 0xFF, tint.r), Mul255((s >> 8) & 0xFF, tint.g), Mul255(s & 0xFF, tint.b), sa);
}

// A 1:1 row walked run by run: columns [sx0, sx0 + count) of srow onto drow.
void BlitRowByRuns(const Uint32* srow, Uint32* drow, int sx0, int count, const AlphaRuns& runs, int sy, Tint tint,
                   bool white)
{
    const AlphaRuns::Run* run = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy)];
    const AlphaRuns::Run* last = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy) + 1];
    const int sx1 = sx0 + count;
    for (; run != last; ++run) {
        // Cuts the run to the visible columns. A run at 10 with length 20, drawn with sx0 = 15 and
        // count = 10, gives a = 15 and b = 25, written from drow[0] because drow already points at
        // the first visible column.
        const int a = std::max<int>(run->x, sx0);
        const int b = std::min<int>(run->x + run->length, sx1);
        // Runs are stored left to right, so no later one can be visible either.
        if (run->x >= sx1) break;
        if (a >= b || run->kind == AlphaRuns::Clear) continue;
        Uint32* d = drow + (a - sx0);
        if (run->kind == AlphaRuns::Solid && white) {
            std::memcpy(d, srow + a, static_cast<size_t>(b - a) * 4);
            continue;
        }
        for (int x = a; x < b; ++x, ++d) BlendPixel(*d, srow[x], tint, white);
    }
}
} // namespace

void BlitBlend(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
               const SDL_Rect& clip, Tint tint, bool opaqueSource, const AlphaRuns* runs)
{
    // The size tests also keep the step divisions below from dividing by zero. srcRect is not
    // clipped, so it must lie inside src.
    if (tint.a == 0 || dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
    SDL_Rect visible = dstRect;
    if (!Clip(visible, clip, dst)) return;
    const bool oneToOne = srcRect.w == dstRect.w && srcRect.h == dstRect.h;
    const bool white = tint.IsWhite();
    // 16.16 steps from destination to source pixels (nearest).
    const Uint32 stepX = (static_cast<Uint32>(srcRect.w) << 16) / static_cast<Uint32>(dstRect.w);
    // The added half step samples at pixel centres. Going from 4 to 8 pixels the step is 0.5, so
    // destination pixels 0, 1 and 2 sample 0.25, 0.75 and 1.25, which are source pixels 0, 0 and
    // 1.
    const Uint32 stepY = (static_cast<Uint32>(srcRect.h) << 16) / static_cast<Uint32>(dstRect.h);
    const auto* srcBase = static_cast<const Uint8*>(src->pixels);
    auto* dstBase = static_cast<Uint8*>(dst->pixels);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        // Offsets count from the unclipped dstRect, so clipping the left or top edge does not
        // shift the picture.
        const int sy = oneToOne ? srcRect.y + (y - dstRect.y)
                                : srcRect.y + static_cast<int>((static_cast<Uint32>(y - dstRect.y) * stepY + (stepY >> 1)) >> 16);
        const auto* srow = reinterpret_cast<const Uint32*>(srcBase + sy * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(dstBase + y * dst->pitch);
        if (oneToOne && white && opaqueSource) {
            // Alpha is not looked at here: opaqueSource is the caller's promise that each copied
            // pixel has alpha 255.
            std::memcpy(drow + visible.x, srow + srcRect.x + (visible.x - dstRect.x), static_cast<size_t>(visible.w) * 4);
            continue;
        }
        // The closing entry is not a row, hence the minus one.
        if (oneToOne && runs && sy < static_cast<int>(runs->rowStart.size()) - 1) {
            BlitRowByRuns(srow, drow + visible.x, srcRect.x + (visible.x - dstRect.x), visible.w, *runs, sy, tint, white);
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
            // A faint pixel under a faint tint can round to alpha 0, which leaves the destination
            // as it is.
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
            // Full alpha replaces the old pixels, so they need not be read.
            std::fill(row + visible.x, row + visible.x + visible.w, solid);
            continue;
        }
        for (int x = visible.x; x < visible.x + visible.w; ++x) row[x] = Blend(row[x], color.r, color.g, color.b, color.a);
    }
}

} // namespace Platform::Sdl
