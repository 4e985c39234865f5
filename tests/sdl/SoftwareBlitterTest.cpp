// The software blitter: the run-walking and copying fast paths must draw
// exactly what the plain per-pixel path draws, and the blend must be the
// usual "over".
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>

#include "Sdl/SoftwareBlitter.h"

using namespace Platform::Sdl;

namespace {

// Draws one source by two routes onto surfaces with identical contents and counts the pixels that
// differ, so no expected images are kept; the last test instead states its results as pixel
// values. The random generators have fixed seeds, and each background value is drawn once and
// written to both surfaces. Surfaces are raw pointers that the tests free themselves. All are
// 32-bit ARGB, which lets a pixel be read and written as one number with alpha in the top byte.
SDL_Surface* MakeSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels. The
// reference serves for reading and writing; x and y are not checked against the surface.
Uint32& At(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Art-like rows: clear margins, a solid middle and soft edges.
SDL_Surface* MakePicture(int w, int h, std::mt19937& rng)
{
    SDL_Surface* s = MakeSurface(w, h);
    std::uniform_int_distribution<int> any(0, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest border, 0 on the outermost pixels.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            // Distances 0 and 1 are clear, 2 to 4 get a random alpha, and the rest is solid except
            // on every 17th diagonal, whose alpha of 128 interrupts the solid stretches. In a
            // 40x30 picture, pixel (10,7) has distance 7 and sum 17, so it gets 128; (20,10) gets
            // 255.
            const Uint32 a = edge < 2 ? 0 : edge < 5 ? static_cast<Uint32>(any(rng)) : (x + y) % 17 == 0 ? 128 : 255;
            // Clear pixels get random colours too, so a path that let their colour through would
            // show up.
            At(s, x, y) = (a << 24) | static_cast<Uint32>(any(rng) << 16 | any(rng) << 8 | any(rng));
        }
    return s;
}

} // namespace

TEST(SoftwareBlitter, RunsGiveTheSamePixelsAsThePlainPath)
{
    std::mt19937 rng(7);
    struct Case {
        Tint tint;
        SDL_Rect src, dst, clip;
    };
    // In the fourth case the clip's columns 20 to 32, less the target's left edge of 10, are
    // source columns 10 to 22: drawing starts and stops inside the solid middle.
    const Case cases[] = {
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {5, 6, 40, 30}, {0, 0, 64, 64}},    // white, whole picture
        {{200, 120, 255, 180}, {0, 0, 40, 30}, {5, 6, 40, 30}, {0, 0, 64, 64}},    // tinted, translucent
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {-7, 50, 40, 30}, {0, 0, 64, 64}},  // off the left and bottom
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {10, 10, 40, 30}, {20, 15, 13, 9}}, // clipped inside the run
        {{90, 255, 40, 255}, {8, 4, 20, 20}, {30, 30, 20, 20}, {0, 0, 64, 64}},    // a part of the picture
        // Scaled: up by two, by an odd ratio, down, a part of the picture, clipped.
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {-3, 2, 80, 60}, {0, 0, 64, 64}},
        {{200, 120, 255, 180}, {0, 0, 40, 30}, {1, 1, 57, 43}, {0, 0, 64, 64}},
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {4, 4, 23, 17}, {0, 0, 64, 64}},
        {{255, 255, 255, 255}, {8, 4, 20, 20}, {10, 3, 47, 51}, {0, 0, 64, 64}},
        {{255, 255, 255, 255}, {0, 0, 40, 30}, {0, 0, 64, 48}, {13, 7, 29, 31}},
    };
    SDL_Surface* picture = MakePicture(40, 30, rng);
    const auto runs = AlphaRuns::Of(picture);
    // Without runs the second blit below would also get a null pointer, and the test would compare
    // the plain path with itself.
    ASSERT_NE(runs, nullptr);
    for (const Case& c : cases) {
        SDL_Surface* plain = MakeSurface(64, 64);
        SDL_Surface* fast = MakeSurface(64, 64);
        // The noise makes a skipped pixel, or one drawn outside the clip, count as a difference.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                At(plain, x, y) = At(fast, x, y) = 0xFF000000u | (static_cast<Uint32>(rng()) & 0xFFFFFF);
        // The two calls differ only in the last argument: null takes the plain path, the runs
        // allow the fast one.
        BlitBlend(picture, c.src, plain, c.dst, c.clip, c.tint, false, nullptr);
        BlitBlend(picture, c.src, fast, c.dst, c.clip, c.tint, false, runs.get());
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += At(plain, x, y) != At(fast, x, y);
        EXPECT_EQ(differing, 0) << "case dst " << c.dst.x << "," << c.dst.y;
        SDL_FreeSurface(plain);
        SDL_FreeSurface(fast);
    }
    SDL_FreeSurface(picture);
}

TEST(SoftwareBlitter, OpaqueScaledCopyGivesTheSamePixelsAsTheBlend)
{
    std::mt19937 rng(5);
    SDL_Surface* picture = MakeSurface(30, 20);
    // Alpha is forced to 255 because a copy can equal a blend only where the source is solid.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) At(picture, x, y) = 0xFF000000u | (static_cast<Uint32>(rng()) & 0xFFFFFF);
    // Up by two (rows repeat; clipped to start between two source pixels),
    // an odd ratio, down, and clipped.
    const SDL_Rect targets[][2] = {{{0, 0, 60, 40}, {0, 0, 64, 64}}, {{-1, 0, 60, 40}, {0, 0, 64, 64}},
                                   {{4, 1, 60, 40}, {5, 0, 51, 64}}, {{-5, 3, 71, 47}, {0, 0, 64, 64}},
                                   {{2, 2, 17, 11}, {0, 0, 64, 64}}, {{0, 0, 60, 40}, {9, 5, 20, 30}}};
    // With the target at 4 and the clip from 5, the first column drawn is the second copy of
    // source column 0, and the next already belongs to source column 1.
    for (const auto& [dst, clip] : targets) {
        SDL_Surface* blended = MakeSurface(64, 64);
        SDL_Surface* copied = MakeSurface(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                At(blended, x, y) = At(copied, x, y) = 0xFF000000u | (static_cast<Uint32>(rng()) & 0xFFFFFF);
        BlitBlend(picture, {0, 0, 30, 20}, blended, dst, clip, {}, false, nullptr);
        // Only the flag that asks for the copy differs from the call above.
        BlitBlend(picture, {0, 0, 30, 20}, copied, dst, clip, {}, true, nullptr);
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += At(blended, x, y) != At(copied, x, y);
        EXPECT_EQ(differing, 0) << "dst " << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h;
        SDL_FreeSurface(blended);
        SDL_FreeSurface(copied);
    }
    SDL_FreeSurface(picture);
}

TEST(SoftwareBlitter, ScaledBlitEqualsTheSamePictureEnlargedByHand)
{
    std::mt19937 rng(11);
    // At 13x9 no pixel is more than 4 from a border, so this picture has clear and random alphas
    // but no solid middle.
    SDL_Surface* picture = MakePicture(13, 9, rng);
    SDL_Surface* doubled = MakeSurface(26, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 26; ++x) At(doubled, x, y) = At(picture, x / 2, y / 2);
    // The whole picture, and clipped to start between two source pixels.
    for (const SDL_Rect clip : {SDL_Rect{0, 0, 40, 30}, SDL_Rect{10, 6, 15, 20}})
        for (const Tint tint : {Tint{255, 255, 255, 255}, Tint{180, 90, 255, 200}}) {
            SDL_Surface* scaled = MakeSurface(40, 30);
            SDL_Surface* byHand = MakeSurface(40, 30);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    At(scaled, x, y) = At(byHand, x, y) = 0xFF000000u | (static_cast<Uint32>(rng()) & 0xFFFFFF);
            // The left blit scales while drawing; the next draws the enlarged picture at its own
            // size. With the clip at (10,6) both begin at enlarged pixel (7,1), the second half of
            // source column 3 and row 0.
            BlitBlend(picture, {0, 0, 13, 9}, scaled, {3, 5, 26, 18}, clip, tint, false, nullptr);
            BlitBlend(doubled, {0, 0, 26, 18}, byHand, {3, 5, 26, 18}, clip, tint, false, nullptr);
            int differing = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) differing += At(scaled, x, y) != At(byHand, x, y);
            EXPECT_EQ(differing, 0) << "tint alpha " << int{tint.a} << ", clip x " << clip.x;
            SDL_FreeSurface(scaled);
            SDL_FreeSurface(byHand);
        }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(doubled);
}

TEST(SoftwareBlitter, BlendIsSourceOverDestination)
{
    struct Case {
        Uint32 src, dst, expected;
    };
    // For half white over black, each colour is 255 * 128 / 255 = 128, or 0x80, and alpha is 128 +
    // 127 = 255.
    const Case cases[] = {
        {0x00FF0000u, 0xFF00FF00u, 0xFF00FF00u}, // clear source leaves the pixel
        {0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u}, // solid source replaces it
        {0x80FFFFFFu, 0xFF000000u, 0xFF808080u}, // half white over black is mid grey
        {0x80000000u, 0x00000000u, 0x80000000u}, // over a clear pixel the alpha is the source's
    };
    for (const Case& c : cases) {
        SDL_Surface* src = MakeSurface(1, 1);
        SDL_Surface* dst = MakeSurface(1, 1);
        At(src, 0, 0) = c.src;
        At(dst, 0, 0) = c.dst;
        // The source pixel must be set before its runs are taken. The temporary that owns them
        // lives until the end of this statement, long enough for the blit.
        BlitBlend(src, {0, 0, 1, 1}, dst, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, false, AlphaRuns::Of(src).get());
        EXPECT_EQ(At(dst, 0, 0), c.expected) << std::hex << c.src << " over " << c.dst;
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
}
