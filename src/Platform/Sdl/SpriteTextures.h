#pragma once
// SpriteTextures: the sprite pictures of one SDL_Renderer, by key and pixel
// size. Each picture file (<sprites>/<key>.svg, or .png) is read once; an SVG
// is rasterised at the size it takes on screen, so it stays crisp at any
// window size, and that texture is kept while it is used. Sizes that change
// every frame (a scale tween) would rasterise every frame, so each frame
// has a rasterising budget; past it the nearest size already made is
// scaled instead. The greyscale and glow looks of the block material are
// made from the same pixels on first use.
// A key whose file is missing or broken is logged once and reported as
// missing; the renderer draws a magenta cell in its place.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
#include "Platform/Sdl/SoftwareBlitter.h"

struct SDL_Surface;

namespace Platform::Sdl {

class SvgRasterizer;

// A picture ready to draw: the renderer's texture and the same pixels in a
// surface (the software fast path blends from it, the looks are made from it).
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int width = 0, height = 0;
    bool opaque = false; // every pixel fully opaque
    std::shared_ptr<const AlphaRuns> runs; // for the software fast path
};

struct SpriteTexture {
    Picture main;
    Picture grey;       // luminance copy
    Picture glow;       // soft white silhouette, glowPad larger per side
    int glowPad = -1;
    long long lastUsed = 0;
};

// Texture + surface from a surface it takes over; empty on failure.
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface);
void FreePicture(Picture& picture);

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::string spritesDir);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture of key near width x height pixels; null when missing.
    SpriteTexture* Get(const std::string& key, int width, int height);
    const Picture* Grey(SpriteTexture& sprite);
    const Picture* Glow(SpriteTexture& sprite, int pad);
    // A white disc with a soft edge: particles without a sprite.
    const Picture* SoftDot();
    bool IsMissing(const std::string& key);
    // Intrinsic size of the picture file (0,0 when missing).
    void NativeSize(const std::string& key, float& width, float& height);

    // Once per drawn frame: resets the budget, drops textures unused for a while.
    void BeginFrame();
    double RasterBudgetMs = 6.0;
    int RasterizedThisFrame() const { return rasterizedThisFrame_; }
    size_t TextureCount() const;

private:
    struct Source {
        bool loaded = false;
        bool missing = false;
        std::unique_ptr<SvgRasterizer> svg;
        SDL_Surface* png = nullptr;
        std::vector<std::unique_ptr<SpriteTexture>> sizes;
    };
    Source& Load(const std::string& key);
    SpriteTexture* Make(Source& source, int width, int height);
    void Free(SpriteTexture& t);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::unordered_map<std::string, Source> pictures_;
    Picture softDot_;
    long long frame_ = 0;
    double rasterMsThisFrame_ = 0;
    int rasterizedThisFrame_ = 0;
};

} // namespace Platform::Sdl
