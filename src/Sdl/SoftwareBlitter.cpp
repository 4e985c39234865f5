/*
 * Blends 32-bit pixels, alpha in the top byte, directly in surface memory. BlitBlend clips the
 * destination, turns the size ratio into fixed-point steps and picks a routine for each row: a
 * plain copy, a walk over the row's AlphaRuns, or a blend of the whole span. The SSE2 lanes and
 * the scalar Blend round alike, so the route a pixel takes does not change its value. Runs must
 * come from the same pixels that are drawn, since a solid run is copied without another look at
 * its alpha. FillBlend shares the clipping and the blend.
 */
#include "Sdl/SoftwareBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform::Sdl {

namespace {
// x*y/255 rounded, exact for 0..255.
inline Uint32 Mul255(Uint32 x, Uint32 y)
{
    // Adding t >> 8 before the last shift makes a division by 256 act as one by 255: 100 * 100
    // gives t = 10128, then (10128 + 39) >> 8 = 39, and 10000 / 255 is 39.2.
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// src over d in straight alpha, two channels per multiply (red with blue,
// then green with alpha); each sum is rounded once, as x/255.
inline Uint32 Blend(Uint32 d, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa)
{
    const Uint32 ia = 255 - sa;
    // Red and blue each have 16 bits to themselves. The two weights add up to 255, so a channel
    // reaches at most 255 * 255 + 128 = 65153 and cannot carry into its neighbour.
    Uint32 rb = ((sr << 16) | sb) * sa + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // Green in the low half, alpha in the high: alpha = sa + da*(1-sa).
    Uint32 ga = (sg * sa) + (((d >> 8) & 0x00FF0000u) | ((d >> 8) & 0xFFu)) * ia + 0x00800080u + (sa * 255u << 16);
    // Both results now lie in the low byte of their half, so one shift by 8 puts green and alpha
    // in place. An opaque destination stays opaque: with sa = 128 the alpha sum is 255 * 128 + 255
    // * 127, which gives 255.
    ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return (ga << 8) | rb;
}

// Cuts r down to what lies inside both the clip and the surface; false means nothing is left and r
// is unchanged. The drawing loops do no bounds checks on the destination and rely on this.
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
    // Run holds its start and length in 16 bits, so a wider row could not be described.
    if (!surface || surface->w > 0xFFFF) return nullptr;
    auto out = std::make_shared<AlphaRuns>();
    out->rowStart.reserve(static_cast<size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        out->rowStart.push_back(static_cast<std::uint32_t>(out->runs.size()));
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // The runs cover the row without gaps and neighbours differ in kind. Alphas 0, 0, 255,
        // 255, 90 give Clear at 0 for 2, Solid at 2 for 2 and Partial at 4 for 1.
        for (int x = 0; x < surface->w;) {
            auto kindOf = [](Uint32 px) {
                const Uint32 a = px >> 24;
                return a == 0 ? Clear : a == 255 ? Solid : Partial;
            };
            const Kind kind = kindOf(row[x]);
            int end = x + 1;
            while (end < surface->w && kindOf(row[end]) == kind) ++end;
            out->runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), kind});
            x = end;
        }
    }
    // The extra entry closes the last row, so the runs of row y are found between rowStart[y] and
    // rowStart[y + 1] for the bottom row too.
    out->rowStart.push_back(static_cast<std::uint32_t>(out->runs.size()));
    return out;
}

namespace {
#if defined(__SSE2__)
// Four pixels at once with exactly the sums of Blend: every channel as a
// 16-bit lane, tint applied as Mul255, then src over dst.
struct Lanes4 {
    __m128i zero = _mm_setzero_si128();
    __m128i half = _mm_set1_epi16(128);
    __m128i full = _mm_set1_epi16(255);
    // With 255 in place of the source's alpha lane, the colour formula also yields the right
    // alpha: 255 * a + da * (255 - a).
    __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    __m128i tint;
    // Lanes run blue, green, red, alpha from the lowest up, the order in which an ARGB pixel's
    // bytes unpack.
    explicit Lanes4(Tint t) : tint(_mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b)) {}

    // x*y/255 rounded, per 16-bit lane (x, y <= 255)
    __m128i Mul(__m128i x, __m128i y) const
    {
        // The sum reaches 65153, which fits only an unsigned lane, so the shifts must be logical
        // ones; an arithmetic shift would take large values for negative.
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }
    // Two pixels (as 8 lanes) of src over dst.
    __m128i Over(__m128i s, __m128i d) const
    {
        const __m128i tinted = Mul(s, tint);
        // Spreads each pixel's tinted alpha, lane 3 of its four, over all four of its lanes.
        const __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i src = _mm_or_si128(_mm_and_si128(tinted, colourLanes), alphaLane);
        const __m128i t =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }
    __m128i Over4(__m128i s4, __m128i d4) const
    {
        const __m128i lo = Over(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(d4, zero));
        const __m128i hi = Over(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(d4, zero));
        // Every lane is at most 255 here, so the saturating pack changes no value.
        return _mm_packus_epi16(lo, hi);
    }
};
#endif

inline Uint32 BlendTinted(Uint32 d, Uint32 s, Tint tint)
{
    // The tint is rounded first and the blend after it, as in Lanes4::Over, so pixels left over
    // from a group of four match those inside one.
    return Blend(d, Mul255((s >> 16) & 0xFF, tint.r), Mul255((s >> 8) & 0xFF, tint.g), Mul255(s & 0xFF, tint.b),
                 Mul255(s >> 24, tint.a));
}

// n pixels of src over dst, contiguous, tinted (white leaves them as they are).
void BlendSpan(const Uint32* src, Uint32* dst, int n, Tint tint)
{
    int i = 0;
#if defined(__SSE2__)
    const Lanes4 lanes(tint);
    for (; i + 4 <= n; i += 4) {
        const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), lanes.Over4(s4, d4));
    }
#endif
    // With SSE2 this does the last 0 to 3 pixels (10 are two groups and 2 here), without it the
    // whole span.
    for (; i < n; ++i) dst[i] = BlendTinted(dst[i], src[i], tint);
}

// n pixels scaled from srow (16.16 column steps from fx) over dst.
void BlendSpanScaled(const Uint32* srow, Uint32 fx, Uint32 stepX, Uint32* dst, int n, Tint tint)
{
    int i = 0;
#if defined(__SSE2__)
    const Lanes4 lanes(tint);
    if (stepX == 0x8000) {
        // Twice as large: two source pixels give four, after one alone when
        // the span starts between two.
        if (n > 0 && ((fx + stepX) >> 16) != (fx >> 16)) {
            // At fx = 0xC000 the next sample is 0x14000, already column 1, so this pixel has no
            // twin. At fx = 0x4000 the next is 0xC000, still column 0, and the pairs can start at
            // once.
            dst[i] = BlendTinted(dst[i], srow[fx >> 16], tint);
            ++i;
            fx += stepX;
        }
        for (; i + 4 <= n; i += 4, fx += 4 * stepX) {
            // Loads exactly the two source pixels that the four destination pixels sample, so
            // nothing past the span's last source column is read.
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(srow + (fx >> 16)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(two, 24), _mm_setzero_si128())) == 0xFFFF)
                continue; // all clear: nothing changes
            const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), lanes.Over4(_mm_unpacklo_epi32(two, two), d4));
        }
    }
    for (; i + 4 <= n; i += 4) {
        const Uint32 p0 = srow[fx >> 16], p1 = srow[(fx + stepX) >> 16], p2 = srow[(fx + 2 * stepX) >> 16],
                     p3 = srow[(fx + 3 * stepX) >> 16];
        // Advanced before the test below, because its continue would otherwise leave fx behind i.
        fx += 4 * stepX;
        if ((p0 | p1 | p2 | p3) >> 24 == 0) continue; // all clear: nothing changes
        const __m128i s4 =
            _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1), static_cast<int>(p0));
        const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), lanes.Over4(s4, d4));
    }
#endif
    for (; i < n; ++i, fx += stepX) dst[i] = BlendTinted(dst[i], srow[fx >> 16], tint);
}

// n pixels scaled from srow (16.16 column steps from fx), copied: an opaque
// source drawn untinted covers what is under it.
void CopySpanScaled(const Uint32* srow, Uint32 fx, Uint32 stepX, Uint32* dst, int n)
{
    int i = 0;
#if defined(__SSE2__)
    if (stepX == 0x8000) {
        // Twice as large (art kept at half size): each source pixel twice,
        // after one alone when the span starts between two.
        if (n > 0 && ((fx + stepX) >> 16) != (fx >> 16)) {
            dst[i++] = srow[fx >> 16];
            fx += stepX;
        }
        for (; i + 8 <= n; i += 8, fx += 8 * stepX) {
            // Four source pixels fill eight destination ones: the low unpack writes p0 p0 p1 p1,
            // the high one p2 p2 p3 p3.
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srow + (fx >> 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi32(p, p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi32(p, p));
        }
    }
#endif
    for (; i < n; ++i, fx += stepX) dst[i] = srow[fx >> 16];
}

// A scaled row walked run by run of its source row: destination pixel i
// samples column (fx + i * stepX) >> 16 of srow; clear runs are skipped,
// solid ones untinted are copied, the rest blended.
void BlitRowScaledByRuns(const Uint32* srow, Uint32 fx, Uint32 stepX, Uint32* dst, int n, const AlphaRuns& runs, int sy,
                         Tint tint, bool white)
{
    const AlphaRuns::Run* run = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy)];
    const AlphaRuns::Run* last = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy) + 1];
    // In 64 bits, so that the sums with a run's end near column 65535 cannot wrap around.
    const std::uint64_t from = fx, step = stepX;
    int i = 0;
    while (i < n) {
        const std::uint64_t at = from + static_cast<std::uint64_t>(i) * step;
        const int sx = static_cast<int>(at >> 16);
        while (run != last && run->x + run->length <= sx) ++run;
        // Past the last run there is no source column left to sample.
        if (run == last) break;
        // The first destination pixel past this run.
        const std::uint64_t end = static_cast<std::uint64_t>(run->x + run->length) << 16;
        // Rounds up to the first pixel whose sample lies at or after the run's end. With from =
        // 0x4000, step = 0x8000 and a run ending at column 3 this gives 6: pixel 5 samples column
        // 2, pixel 6 column 3. As the run ends after the current sample, next is greater than i
        // and the loop moves on.
        const int next =
            static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(n), (end - from + step - 1) / step));
        // A tint changes even solid pixels, so only white may take the copy.
        if (run->kind == AlphaRuns::Solid && white)
            CopySpanScaled(srow, static_cast<Uint32>(at), stepX, dst + i, next - i);
        else if (run->kind != AlphaRuns::Clear)
            BlendSpanScaled(srow, static_cast<Uint32>(at), stepX, dst + i, next - i, tint);
        i = next;
    }
}

// A 1:1 row walked run by run: columns [sx0, sx0 + count) of srow onto drow.
void BlitRowByRuns(const Uint32* srow, Uint32* drow, int sx0, int count, const AlphaRuns& runs, int sy, Tint tint,
                   bool white)
{
    const AlphaRuns::Run* run = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy)];
    const AlphaRuns::Run* last = runs.runs.data() + runs.rowStart[static_cast<size_t>(sy) + 1];
    const int sx1 = sx0 + count;
    for (; run != last; ++run) {
        // The part of the run inside the wanted columns: for sx0 = 10, count = 20 and a run of 10
        // from column 5, a = 10 and b = 15.
        const int a = std::max<int>(run->x, sx0);
        const int b = std::min<int>(run->x + run->length, sx1);
        // Runs are in column order, so none after this one can be visible.
        if (run->x >= sx1) break;
        if (a >= b || run->kind == AlphaRuns::Clear) continue;
        // drow already points at the first visible pixel, which belongs to column sx0.
        Uint32* d = drow + (a - sx0);
        if (run->kind == AlphaRuns::Solid && white) {
            std::memcpy(d, srow + a, static_cast<size_t>(b - a) * 4);
            continue;
        }
        BlendSpan(srow + a, d, b - a, tint);
    }
}
} // namespace

// Only the destination is clipped, so srcRect must lie inside src. Set opaqueSource only when each
// source pixel has alpha 255: untinted rows are then copied whole, whatever their alpha bytes say.
void BlitBlend(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
               const SDL_Rect& clip, Tint tint, bool opaqueSource, const AlphaRuns* runs)
{
    // Besides having nothing to draw, an empty dstRect would make the step divisions below divide
    // by zero.
    if (tint.a == 0 || dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
    // dstRect itself stays whole: steps and offsets are taken from it, so clipping hides pixels
    // without shifting the samples of the rest.
    SDL_Rect visible = dstRect;
    if (!Clip(visible, clip, dst)) return;
    const bool oneToOne = srcRect.w == dstRect.w && srcRect.h == dstRect.h;
    const bool white = tint.IsWhite();
    // 16.16 steps from destination to source pixels (nearest).
    const Uint32 stepX = (static_cast<Uint32>(srcRect.w) << 16) / static_cast<Uint32>(dstRect.w);
    const Uint32 stepY = (static_cast<Uint32>(srcRect.h) << 16) / static_cast<Uint32>(dstRect.h);
    const auto* srcBase = static_cast<const Uint8*>(src->pixels);
    auto* dstBase = static_cast<Uint8*>(dst->pixels);
    // Scaled up, an opaque untinted source gives the same row for every
    // destination row that samples the same source row: copied once made.
    const bool copyScaled = !oneToOne && white && opaqueSource;
    // No source row is negative, so the first visible row is made afresh.
    int madeFrom = -1;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int sy =
            oneToOne ? srcRect.y + (y - dstRect.y)
                     : srcRect.y + static_cast<int>((static_cast<Uint32>(y - dstRect.y) * stepY + (stepY >> 1)) >> 16);
        const auto* srow = reinterpret_cast<const Uint32*>(srcBase + sy * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(dstBase + y * dst->pitch);
        if (oneToOne && white && opaqueSource) {
            std::memcpy(drow + visible.x, srow + srcRect.x + (visible.x - dstRect.x),
                        static_cast<size_t>(visible.w) * 4);
            continue;
        }
        // Rows beyond those the runs describe are blended without them.
        if (oneToOne && runs && sy < static_cast<int>(runs->rowStart.size()) - 1) {
            BlitRowByRuns(srow, drow + visible.x, srcRect.x + (visible.x - dstRect.x), visible.w, *runs, sy, tint,
                          white);
            continue;
        }
        if (!oneToOne) {
            // Half a step more samples at the middle of each destination pixel: 4 columns drawn as
            // 2 have a step of 0x20000 and take columns 1 and 3, not 0 and 2.
            const Uint32 fx = static_cast<Uint32>(visible.x - dstRect.x) * stepX + (stepX >> 1);
            if (copyScaled) {
                // The row above was written by this same call. At three times the height, rows 0
                // to 2 all sample source row 0, so rows 1 and 2 are copies of row 0.
                if (sy == madeFrom)
                    std::memcpy(drow + visible.x,
                                reinterpret_cast<const Uint32*>(dstBase + (y - 1) * dst->pitch) + visible.x,
                                static_cast<size_t>(visible.w) * 4);
                else
                    CopySpanScaled(srow + srcRect.x, fx, stepX, drow + visible.x, visible.w);
                madeFrom = sy;
            } else if (runs && sy < static_cast<int>(runs->rowStart.size()) - 1) {
                // The source offset goes into fx here, not into the pointer, because runs count
                // columns from the picture's left edge.
                BlitRowScaledByRuns(srow, (static_cast<Uint32>(srcRect.x) << 16) + fx, stepX, drow + visible.x,
                                    visible.w, *runs, sy, tint, white);
            } else {
                BlendSpanScaled(srow + srcRect.x, fx, stepX, drow + visible.x, visible.w, tint);
            }
            continue;
        }
        // A 1:1 row without usable runs is sorted pixel by pixel: clear ones are skipped, and
        // solid ones stored as they are when untinted.
        for (int x = visible.x; x < visible.x + visible.w; ++x) {
            const int sx =
                oneToOne
                    ? srcRect.x + (x - dstRect.x)
                    : srcRect.x + static_cast<int>((static_cast<Uint32>(x - dstRect.x) * stepX + (stepX >> 1)) >> 16);
            const Uint32 s = srow[sx];
            Uint32 sa = s >> 24;
            if (sa == 0) continue;
            if (white) {
                if (sa == 255) {
                    drow[x] = s;
                    continue;
                }
                drow[x] = Blend(drow[x], (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, sa);
                continue;
            }
            sa = Mul255(sa, tint.a);
            // A faint pixel can vanish under the tint: alpha 1 with a tint alpha of 100 rounds to
            // 0.
            if (sa == 0) continue;
            drow[x] = Blend(drow[x], Mul255((s >> 16) & 0xFF, tint.r), Mul255((s >> 8) & 0xFF, tint.g),
                            Mul255(s & 0xFF, tint.b), sa);
        }
    }
}

// An empty rect, or one wholly outside the clip, draws nothing, as Clip then finds no overlap.
void FillBlend(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, Tint color)
{
    if (color.a == 0) return;
    SDL_Rect visible = rect;
    if (!Clip(visible, clip, dst)) return;
    auto* base = static_cast<Uint8*>(dst->pixels);
    const Uint32 solid = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(base + y * dst->pitch);
        // An opaque colour hides what is under it, so the row is filled without reading the
        // destination.
        if (color.a == 255) {
            std::fill(row + visible.x, row + visible.x + visible.w, solid);
            continue;
        }
        for (int x = visible.x; x < visible.x + visible.w; ++x)
            row[x] = Blend(row[x], color.r, color.g, color.b, color.a);
    }
}

} // namespace Platform::Sdl
