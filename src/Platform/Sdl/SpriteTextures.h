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
struct SDL_Surface;

namespace Platform::Sdl {

class SvgRasterizer;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    SDL_Surface* pixels = nullptr;      // kept to make the looks below
    SDL_Texture* grey = nullptr;        // luminance copy
    SDL_Texture* glow = nullptr;        // soft white silhouette, glowPad larger per side
    int glowPad = -1;
    long long lastUsed = 0;
};

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::string spritesDir);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture of key near width x height pixels; null when missing.
    SpriteTexture* Get(const std::string& key, int width, int height);
    SDL_Texture* Grey(SpriteTexture& sprite);
    SDL_Texture* Glow(SpriteTexture& sprite, int pad);
    // A white disc with a soft edge: particles without a sprite.
    SDL_Texture* SoftDot();
    bool IsMissing(const std::string& key);
    // Intrinsic size of the picture file (0,0 when missing).
    void NativeSize(const std::string& key, float& width, float& height);

    // Once per drawn frame: resets the budget, drops textures unused for a while.
    void BeginFrame();
    double RasterBudgetMs = 6.0;
    int RasterizedThisFrame() const { return rasterizedThisFrame_; }
    size_t TextureCount() const;

private:
    struct Picture {
        bool loaded = false;
        bool missing = false;
        std::unique_ptr<SvgRasterizer> svg;
        SDL_Surface* png = nullptr;
        std::vector<std::unique_ptr<SpriteTexture>> sizes;
    };
    Picture& Load(const std::string& key);
    SpriteTexture* Make(Picture& picture, int width, int height);
    void Free(SpriteTexture& t);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::unordered_map<std::string, Picture> pictures_;
    SDL_Texture* softDot_ = nullptr;
    long long frame_ = 0;
    double rasterMsThisFrame_ = 0;
    int rasterizedThisFrame_ = 0;
};

} // namespace Platform::Sdl
