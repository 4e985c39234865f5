#pragma once
// Renderer: draws the Engine's scene with an SDL_Renderer, exactly from the
// display data of the Platform layer.
//   - Roots in order, each subtree parent first, children in sibling order
//     (later siblings on top); inactive nodes and disabled components are
//     skipped.
//   - Image: sprite stretched over the node's rectangle (PreserveAspect
//     fits it), tinted by its colour; Filled images draw the horizontal,
//     vertical or radial part; no sprite = a plain tinted rectangle. The
//     block material's "_GreyscaleBlend" blends towards grey and
//     "_OutlineGlow" (with "_OutlineWidth" in canvas units and
//     "_OutlineColor") puts a soft glow around the picture.
//   - Text: SDL2_ttf, wrapped to the rectangle width, placed by alignment.
//   - ParticleEmitter: each particle a tinted sprite (or soft dot).
//   - CanvasGroup alpha multiplies down the tree.
//   - The button under the mouse (Input::HoveredButton) is drawn a little
//     larger; the button that has the key focus, while its ring shows
//     (KeyFocus), gets a ring drawn over everything.
// The game picture is the viewport (FitViewport) centred in the output; the
// camera's screen size must be the viewport size (the window and the
// offscreen target set it), so world units map to viewport pixels.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Color.h"
#include "Platform/Node.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Platform {
class Engine;
class Image;
class Text;
class ParticleEmitter;
} // namespace Platform

namespace Platform::Sdl {

class SpriteTextures;
class FontLibrary;
struct SpriteTexture;
struct Picture;

struct Viewport {
    int x = 0, y = 0, width = 720, height = 1280;
};

struct RenderStats {
    int images = 0, texts = 0, particles = 0, placeholders = 0;
    int rasterized = 0;    // sprite rasters made while drawing (not prepared)
    bool prepared = false; // a scene came up and its art was prepared
};

class Renderer {
public:
    // assetsRoot holds sprites/; fonts may be shared between renderers.
    Renderer(SDL_Renderer* renderer, const std::string& assetsRoot, std::shared_ptr<FontLibrary> fonts = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The game's rectangle centred in an output of this size: the largest
    // 720:1280 one in a portrait output, the whole width of a landscape one
    // (Camera::IsLandscape), at most Camera::WidestAspect wide.
    static Viewport FitViewport(int outputWidth, int outputHeight);
    // The largest 720:1280 rectangle centred in the output, whatever its shape
    // (the editor's test play, whose panel sits beside it).
    static Viewport FitPortraitViewport(int outputWidth, int outputHeight);

    // Clears the output (letterbox colour) and draws every root.
    void Draw(Engine& engine, const Viewport& viewport);

    // When the SDL_Renderer is a software renderer drawing into `surface`
    // (OffscreenTarget), plain copies and fills are blended straight into
    // it, several times faster than SDL's generic blitters.
    // Pictures then keep their pixels only (one copy); call before drawing.
    void UseDirectSurface(SDL_Surface* surface);

    // The size a text is drawn at in a box of boxWidth x boxHeight pixels
    // (0 = no limit): its own, or smaller, down to MinTextShrink of it, when
    // its words would not fit (a longer translation shrinks, never clips).
    // `fits` tells whether they fit at that size.
    struct TextFit {
        int pixelSize = 0;
        int width = 0, height = 0;
        bool fits = true;
    };
    static constexpr float MinTextShrink = 0.55f;
    TextFit FitText(const Text& text, int pixelSize, int boxWidth, int boxHeight);
    // The text's size at its font size, one line per line break (TextMeasure).
    Vector2 MeasureText(const Text& text);

    SpriteTextures& Sprites() { return *sprites_; }
    FontLibrary& Fonts() { return *fonts_; }
    const RenderStats& LastStats() const { return stats_; }
    size_t TextBytes() const { return textBytes_; }
    Color LetterboxColor = Color::FromRgb(0x120f24);
    // The hovered button's size, and the focus ring (canvas units, outside the button).
    static constexpr float HoverScale = 1.06f;
    static constexpr float RingGap = 6.0f;
    static constexpr float RingWidth = 7.0f;
    static constexpr float RingEdge = 2.5f; // a dark line inside the ring, so it shows on light panels too
    Color RingColor = Color::FromRgb(0xffc21a);
    Color RingEdgeColor = Color::FromRgb(0x1d1440);

private:
    struct TextTexture {
        std::unique_ptr<Picture> picture;
        long long lastUsed = 0;
    };
    void DrawNode(const Node& node, const Matrix2D& m, float alpha);
    void DrawFocusRing(const Node& node, const Matrix2D& screen);
    void FrameRect(const Matrix2D& m, const Rect& outer, float width, Color color);
    void DrawImage(const Image& image, const Matrix2D& m, float alpha);
    void DrawText(const Text& text, const Matrix2D& m, float alpha);
    void DrawParticles(const ParticleEmitter& emitter, const Matrix2D& m, float alpha);
    // Draws uv (texture fractions, v down) of tex into the local rectangle.
    void DrawQuad(const Picture& picture, const Matrix2D& m, const Rect& local, const Rect& uv, Color color);
    void SdlDrew() { sdlPending_ = true; }
    void BeforeDirect();
    // The frame's clear, when no opaque full-surface picture made it needless.
    void ClearIfPending();
    void FillQuad(const Matrix2D& m, const Rect& local, Color color);
    void DrawRadial(SDL_Texture* tex, const Matrix2D& m, const Rect& local, const Image& image, Color color);
    const Picture* TextFor(const std::string& text, bool bold, int pixelSize, int wrapWidth, int align, int face);
    void EvictTexts();
    void DropText(TextTexture& t);
    // The art of every image of the shown roots (inactive parts too, and
    // the sprites of their families) rasterised at its size, ahead of play.
    void PrepareScene(Engine& engine, const Matrix2D& screen);
    // drawn: the node's part of the tree is drawn this frame (else its art is
    // made ahead); entryOnly: only its parts active now (a scene to come).
    void PrepareNode(Engine& engine, const Node& node, const Matrix2D& m, bool drawn, bool entryOnly);
    // The walk of every root: what is drawn now made now, the rest on the worker.
    void PrepareWalk(Engine& engine, const Matrix2D& screen);
    bool describedAll_ = false;
    bool aheadIncomplete_ = false; // pictures whose size needs their drawing were sent to be read
    static constexpr long long AheadRevisitFrames = 10;
    void FollowSwitches(const Image& image, int pw, int ph);
    // The raster size for an image that may be kept smaller than drawn (Image::RasterScale).
    static void ScaleRaster(const Image& image, int& pw, int& ph);

    SDL_Renderer* renderer_;
    Engine* engine_ = nullptr;      // the one being drawn
    const Node* hovered_ = nullptr; // this frame's hovered button
    std::unique_ptr<SpriteTextures> sprites_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unordered_map<std::string, TextTexture> texts_;
    size_t textBytes_ = 0;
    std::vector<const Node*> shownRoots_;
    struct PrepareRequest {
        std::string key;
        int width = 0, height = 0;
    };
    std::vector<PrepareRequest> prepares_;
    std::vector<PrepareRequest> aheads_;
    std::unordered_map<const Image*, std::string> switched_; // last sprite of images that switch
    int preparedWidth_ = 0, preparedHeight_ = 0;
    SDL_Surface* direct_ = nullptr;
    bool sdlPending_ = false;
    bool pendingClear_ = false;
    unsigned char clearRgb_[3] = {0, 0, 0};
    int clip_[4] = {0, 0, 0, 0};
    long long frame_ = 0;
    RenderStats stats_;
};

} // namespace Platform::Sdl
