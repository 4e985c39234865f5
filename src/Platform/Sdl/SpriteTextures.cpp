/*
 * Turns sprite files into textures at the sizes asked for and keeps them while they are in use.
 * Load reads a key's file once, Get finds or makes a size through Make and MakePicture, and Grey
 * and Glow derive variants from that size's pixels on first request. BeginFrame should run once
 * per frame: it advances the clock used for eviction and renews the time budget that Get spends.
 * Each Picture owns both its texture and its surface, so the pixels stay readable after upload.
 */
#include "Platform/Sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Platform/Log.h"
#include "Platform/Sdl/SvgRasterizer.h"

namespace Platform::Sdl {

namespace {
constexpr long long EvictAfterFrames = 240;
constexpr int MaxSide = 4096;

double NowMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Two passes of a box blur over one channel (rows then columns).
void BoxBlur(std::vector<int>& a, int w, int h, int radius)
{
    // The sum slides along the line instead of being rebuilt, so the cost does not grow with the
    // radius. Edge pixels are repeated beyond the border: with radius 1, the row 0, 0, 255 becomes
    // 0, 85, 170.
    if (radius <= 0) return;
    std::vector<int> tmp(a.size());
    const int span = radius * 2 + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        for (int x = -radius; x <= radius; ++x) sum += a[static_cast<size_t>(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<size_t>(y * w + x)] = sum / span;
            sum += a[static_cast<size_t>(y * w + std::min(x + radius + 1, w - 1))];
            // The column leaving the window is clamped just as it was when added, otherwise the
            // sum would drift near the edges.
            sum -= a[static_cast<size_t>(y * w + std::max(x - radius, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y) sum += tmp[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            a[static_cast<size_t>(y * w + x)] = sum / span;
            sum += tmp[static_cast<size_t>(std::min(y + radius + 1, h - 1) * w + x)];
            sum -= tmp[static_cast<size_t>(std::max(y - radius, 0) * w + x)];
        }
    }
}
} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::string spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir))
{
}

// Must run while the renderer still exists, because destroying an SDL renderer also destroys its
// textures.
SpriteTextures::~SpriteTextures()
{
    for (auto& [key, picture] : pictures_) {
        for (auto& t : picture.sizes) Free(*t);
        if (picture.png) SDL_FreeSurface(picture.png);
    }
    FreePicture(softDot_);
}

// Takes ownership of surface: it is kept in the result or, if the texture cannot be created, freed
// here. A null surface gives an empty Picture, so callers need only test texture.
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    Picture p;
    if (!surface) return p;
    p.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!p.texture) {
        SDL_FreeSurface(surface);
        return p;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.pixels = surface;
    p.width = surface->w;
    p.height = surface->h;
    p.opaque = true;
    for (int y = 0; y < surface->h && p.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 255) { p.opaque = false; break; }
    }
    // An opaque picture can be copied in whole rows and needs no run table.
    if (!p.opaque) p.runs = AlphaRuns::Of(surface);
    return p;
}

void FreePicture(Picture& p)
{
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
    // Clearing the pointers makes a second call harmless; assigning a Picture copies the pointers,
    // so only one copy may be freed.
    p = Picture{};
}

void SpriteTextures::Free(SpriteTexture& t)
{
    FreePicture(t.main);
    FreePicture(t.grey);
    FreePicture(t.glow);
    t = SpriteTexture{};
}

SpriteTextures::Source& SpriteTextures::Load(const std::string& key)
{
    Source& p = pictures_[key];
    if (p.loaded) return p;
    // Set before the file is tried, so a failure is remembered too: a bad key is logged once and
    // not looked up again.
    p.loaded = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path svgPath = fs::path(dir_) / (key + ".svg");
    const fs::path pngPath = fs::path(dir_) / (key + ".png");
    std::string error;
    // Keys are names inside the sprites folder; sub-folders (the word
    // pictures of each language) are allowed, leaving it is not.
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos || key.find("..") != std::string::npos) {
        error = "not a sprite key";
    } else if (fs::is_regular_file(svgPath, ec)) {
        // An SVG wins over a PNG of the same name, and one that fails to load does not fall back
        // to the PNG.
        p.svg = SvgRasterizer::Load(svgPath.string(), &error);
        if (!p.svg) error = svgPath.string() + ": " + error;
    } else if (fs::is_regular_file(pngPath, ec)) {
        p.png = IMG_Load(pngPath.string().c_str());
        if (p.png) {
            // The pixel loops read rows as 32-bit values with alpha on top, so other PNG layouts
            // are converted first. If conversion fails, png becomes null and the sprite counts as
            // missing.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(p.png, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(p.png);
            p.png = converted;
        }
        if (!p.png) error = pngPath.string() + ": " + IMG_GetError();
    } else {
        error = "no file " + svgPath.string() + " or .png";
    }
    if (!p.svg && !p.png) {
        p.missing = true;
        Log::Warning("sprite '" + key + "' missing (" + error + "); drawing a magenta placeholder");
    }
    return p;
}

bool SpriteTextures::IsMissing(const std::string& key) { return Load(key).missing; }

void SpriteTextures::NativeSize(const std::string& key, float& width, float& height)
{
    Source& p = Load(key);
    // A missing sprite reports 0 by 0.
    width = height = 0;
    if (p.svg) { width = p.svg->Width(); height = p.svg->Height(); }
    else if (p.png) { width = static_cast<float>(p.png->w); height = static_cast<float>(p.png->h); }
}

// Adds a size to the source and returns it, or null with nothing added. The source must have an
// svg or a png, which Get ensures by returning early for missing sprites.
SpriteTexture* SpriteTextures::Make(Source& source, int width, int height)
{
    SDL_Surface* surface = nullptr;
    if (source.svg) {
        surface = source.svg->Rasterize(width, height);
    } else {
        // PNG art has one size: keep it and let the blit scale.
        if (!source.sizes.empty()) return source.sizes.front().get();
        // MakePicture takes over the surface it is given, so it gets a copy; source.png remains
        // for rebuilding the texture after eviction.
        surface = SDL_DuplicateSurface(source.png);
    }
    Picture picture = MakePicture(renderer_, surface);
    if (!picture.texture) return nullptr;
    auto t = std::make_unique<SpriteTexture>();
    t->main = picture;
    source.sizes.push_back(std::move(t));
    return source.sizes.back().get();
}

SpriteTexture* SpriteTextures::Get(const std::string& key, int width, int height)
{
    Source& p = Load(key);
    if (p.missing) return nullptr;
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    SpriteTexture* best = nullptr;
    long bestScore = 0;
    for (auto& t : p.sizes) {
        // For a PNG the first entry matches any request, as it has a single size.
        if ((t->main.width == width && t->main.height == height) || p.png) {
            t->lastUsed = frame_;
            return t.get();
        }
        const long score = std::labs(t->main.width - width) + std::labs(t->main.height - height);
        if (!best || score < bestScore) { best = t.get(); bestScore = score; }
    }
    // Once the frame's budget is spent, a near size is drawn and the exact one waits for a later
    // frame. A sprite with no size yet is still made, so the budget can be exceeded.
    if (best && rasterMsThisFrame_ > RasterBudgetMs) {
        best->lastUsed = frame_;
        return best;
    }
    const double start = NowMs();
    SpriteTexture* made = Make(p, width, height);
    rasterMsThisFrame_ += NowMs() - start;
    ++rasterizedThisFrame_;
    if (made) made->lastUsed = frame_;
    // best is still valid after Make grows the vector, because the vector holds pointers to the
    // entries.
    return made ? made : best;
}

const Picture* SpriteTextures::Grey(SpriteTexture& sprite)
{
    if (sprite.grey.texture) return &sprite.grey;
    if (!sprite.main.pixels) return nullptr;
    SDL_Surface* g = SDL_DuplicateSurface(sprite.main.pixels);
    if (!g) return nullptr;
    for (int y = 0; y < g->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(g->pixels) + y * g->pitch);
        for (int x = 0; x < g->w; ++x) {
            const Uint32 p = row[x];
            // The weights 77, 150 and 29 add up to 256, so white stays 255 after the shift; pure
            // red becomes 255 * 77 >> 8 = 76. Alpha is kept.
            const Uint32 lum = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (lum << 16) | (lum << 8) | lum;
        }
    }
    sprite.grey = MakePicture(renderer_, g);
    return sprite.grey.texture ? &sprite.grey : nullptr;
}

// Builds a white halo larger than the sprite by pad on each side, so it must be drawn offset by
// that margin. One pad is cached per size; asking for another replaces the picture that earlier
// pointers refer to.
const Picture* SpriteTextures::Glow(SpriteTexture& sprite, int pad)
{
    pad = std::clamp(pad, 1, 64);
    if (sprite.glow.texture && sprite.glowPad == pad) return &sprite.glow;
    if (!sprite.main.pixels) return nullptr;
    FreePicture(sprite.glow);
    const int w = sprite.main.width + 2 * pad, h = sprite.main.height + 2 * pad;
    std::vector<int> alpha(static_cast<size_t>(w * h), 0);
    const SDL_Surface* s = sprite.main.pixels;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) alpha[static_cast<size_t>((y + pad) * w + x + pad)] = static_cast<int>(row[x] >> 24);
    }
    // A blur of the silhouette, lifted so the rim is bright right at the edge.
    BoxBlur(alpha, w, h, std::max(1, pad / 2));
    // Two blurs give a softer falloff than one. With pad 8 each has radius 4, so together they
    // reach 8 pixels, just filling the margin.
    BoxBlur(alpha, w, h, std::max(1, pad / 2));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            // Along a straight edge the blur leaves about half the alpha, so doubling brings it
            // near 255 there and the cap holds the inside at full.
            const Uint32 a = static_cast<Uint32>(std::min(255, alpha[static_cast<size_t>(y * w + x)] * 2));
            row[x] = (a << 24) | 0xFFFFFFu;
        }
    }
    sprite.glow = MakePicture(renderer_, out);
    sprite.glowPad = pad;
    return sprite.glow.texture ? &sprite.glow : nullptr;
}

const Picture* SpriteTextures::SoftDot()
{
    if (softDot_.texture) return &softDot_;
    constexpr int N = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < N; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < N; ++x) {
            const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Without the lower clamp, corners beyond distance 1 would go negative and the square
            // below would make them visible again.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // The factor 1.6 with the cap gives a solid core out to about a fifth of the radius;
            // at distance 0.5 the alpha is 255 * 0.25 * 1.6 = 102.
            const Uint32 av = static_cast<Uint32>(std::lround(255 * std::min(1.0f, a * a * 1.6f)));
            row[x] = (av << 24) | 0xFFFFFFu;
        }
    }
    softDot_ = MakePicture(renderer_, s);
    return softDot_.texture ? &softDot_ : nullptr;
}

void SpriteTextures::BeginFrame()
{
    ++frame_;
    rasterMsThisFrame_ = 0;
    rasterizedThisFrame_ = 0;
    for (auto& [key, picture] : pictures_) {
        auto& sizes = picture.sizes;
        for (auto& t : sizes)
            if (frame_ - t->lastUsed > EvictAfterFrames) Free(*t);
        // Free leaves the texture null, which marks the entry for removal. The loaded source
        // stays, so a later Get need not read the file again.
        sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [](const auto& t) { return !t->main.texture; }), sizes.end());
    }
}

// Counts cached sizes; grey, glow and soft dot textures are not included.
size_t SpriteTextures::TextureCount() const
{
    size_t n = 0;
    for (const auto& [key, picture] : pictures_) n += picture.sizes.size();
    return n;
}

} // namespace Platform::Sdl
