#pragma once
// SpriteTextures: the sprite pictures of one SDL_Renderer, by key and pixel
// size. Each picture file (<sprites>/<key>.svg, or .png) is read once; an SVG
// is rasterised at the size it takes on screen, so it stays crisp at any
// window size.
//   Rasters are slow (a full-screen SVG takes a good part of a second), so
//   the renderer prepares the art of a scene when the scene comes up
//   (Prepare) and it stays resident while that scene is shown. During play a
//   size that has no raster of its own is drawn from a raster nearby, scaled
//   by the blit: a larger one, or one up to 25 % smaller (a pop-up's
//   overshoot). A size far from any raster is made on a worker thread (a
//   quarter larger when an animation outgrew them, so it pays once) and the
//   nearest raster is scaled until it comes; only a picture with no raster
//   at all is made while drawing.
//   The greyscale and glow looks of the block material are made from the
//   same pixels on first use.
//   One copy of each raster: with the software path (our blitter into a
//   surface) the pixels, a texture only made for what SDL must draw
//   (rotated, flipped, radial); with a GPU renderer the texture, the pixels
//   kept only for small pictures (the looks are made from them).
// A key whose file is missing or broken is logged once and reported as
// missing; the renderer draws a magenta cell in its place.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
#include "Sdl/SoftwareBlitter.h"

struct SDL_Surface;

namespace Platform::Sdl {

class SvgRasterizer;

// A picture ready to draw: its pixels (the software fast path blends from
// them, the looks are made from them) and/or the renderer's texture.
struct Picture {
    mutable SDL_Texture* texture = nullptr; // made on first need on the software path
    SDL_Surface* pixels = nullptr;
    int width = 0, height = 0;
    bool opaque = false;                   // every pixel fully opaque
    std::shared_ptr<const AlphaRuns> runs; // for the software fast path
    bool Valid() const { return texture || pixels; }
    size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

struct SpriteTexture {
    Picture main;
    Picture grey; // luminance copy
    Picture glow; // soft white silhouette, glowPad larger per side
    int glowPad = -1;
    long long lastUsed = 0;
    bool claimed = false;  // prepared for, or drawn in, the scene shown
    bool released = false; // no longer expected: goes as soon as it is not drawn
};

// A picture from a surface it takes over; empty on failure. software: keep
// the pixels only; otherwise make the texture (and keep small pixels).
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
// The same with what was read of the pixels already (opaque, the blitter's runs).
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface, bool software, bool opaque,
                    std::shared_ptr<const AlphaRuns> runs);
// The picture's texture, made from its pixels when it has none yet.
SDL_Texture* TextureOf(SDL_Renderer* renderer, const Picture& picture);
void FreePicture(Picture& picture);

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::string spritesDir);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Pixels only, for our blitter (see above). Set before the first picture.
    void SetSoftware(bool software) { software_ = software; }
    // What is "made ahead" is made at once, on this thread, so that the same
    // frames give the same picture on every run (screenshots). Set before the
    // first picture.
    void SetInStep(bool inStep) { inStep_ = inStep; }
    bool InStep() const { return inStep_; }
    bool Software() const { return software_; }

    // The picture of key to draw at width x height pixels; null when missing
    // (or, past this frame's budget, not made yet). standIn: a picture to
    // show while key is being made on the worker (the image's last one).
    SpriteTexture* Get(const std::string& key, int width, int height, const std::string* standIn = nullptr);
    // Makes sure key has a raster of this size and keeps it for the scene.
    void Prepare(const std::string& key, int width, int height);
    // Prepare for several pictures at once, each at its size: with workers,
    // they and this thread make them side by side (the first frame's art,
    // which the frame waits for); in step, one after the other here.
    struct Wanted {
        std::string key;
        int width = 0, height = 0;
    };
    void PrepareNow(const std::vector<Wanted>& wanted);
    // Starts making key at this size on a worker thread (art expected soon);
    // it joins at a later BeginFrame and stays for the scene (keep) or while
    // it is drawn. apart: this exact size is wanted (a scene not shown yet
    // uses it), not merged into a larger one waiting for the same picture.
    void PrepareAhead(const std::string& key, int width, int height, bool keep = true, bool apart = false);
    // key is no longer expected in the scene shown: its rasters may go once
    // they are not drawn for a while.
    void Release(const std::string& key);
    // A new scene is shown: what it does not prepare or draw may go.
    void BeginScene();
    // Reads key's drawing (its size, whether it is one colour) on the worker,
    // not here; a PNG or a missing file is looked at here (no parsing).
    void Describe(const std::string& key);
    // Describe for every drawing in the sprites folder (its sub-folders too).
    void DescribeAll();
    // Whether key's file has been read (its size is known without parsing).
    bool Known(const std::string& key) const;
    // True once after the worker read drawings that were not known.
    bool TakeDescribed();
    // Waits for the worker to finish what it was given (tests, benchmarks).
    void FinishAhead();
    // The worker has work waiting, under way, or done and not yet taken.
    bool AheadPending() const;
    const Picture* Grey(SpriteTexture& sprite);
    const Picture* Glow(SpriteTexture& sprite, int pad);
    // A white disc with a soft edge: particles without a sprite.
    const Picture* SoftDot();
    bool IsMissing(const std::string& key);
    // The size the last Get sent to the worker (0 x 0 when it sent none).
    int QueuedWidth() const { return queuedWidth_; }
    int QueuedHeight() const { return queuedHeight_; }
    // Whether key has a raster of any size now.
    bool Has(const std::string& key) const;
    // Intrinsic size of the picture file (0,0 when missing).
    void NativeSize(const std::string& key, float& width, float& height);

    // Once per drawn frame: resets the budget, drops rasters that the scene
    // shown does not hold and that were not drawn for a while.
    void BeginFrame();
    double RasterBudgetMs = 6.0;
    // Rasters made while drawing (not prepared) this frame, and in all.
    int RasterizedThisFrame() const { return rasterizedThisFrame_; }
    long long RasterizedWhileDrawing() const { return rasterizedWhileDrawing_; }
    long long Prepared() const { return prepared_; }
    // Drawings parsed on this (the drawing) thread, to read or rasterise them.
    long long ParsedHere() const { return parsedHere_; }
    // Gets answered with a stand-in (while the worker makes the size) or with
    // nothing (this frame's budget spent), in all: a frame that adds none
    // drew every picture it named from a raster made for it or near it.
    long long NotReady() const { return notReady_; }
    size_t TextureCount() const;
    size_t Bytes() const;

private:
    struct Source {
        bool loaded = false;
        bool missing = false;
        bool flat = false; // one colour all over: one small raster serves every size
        bool isSvg = false;
        float width = 0, height = 0; // the drawing's own size
        std::string path;
        std::unique_ptr<SvgRasterizer> svg;
        SDL_Surface* png = nullptr;
        std::vector<std::unique_ptr<SpriteTexture>> sizes;
    };
    Source& Load(const std::string& key);
    void KeepFlat(Source& source, SDL_Surface* flat);
    static std::string PathProblem(const std::string& key);
    std::string SvgPathOf(const std::string& key) const;
    SpriteTexture* Make(Source& source, int width, int height);
    SpriteTexture* Made(Source& source, int width, int height, bool drawing);
    void Free(SpriteTexture& t);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::unordered_map<std::string, Source> pictures_;
    Picture softDot_;
    long long frame_ = 0;
    double rasterMsThisFrame_ = 0;
    int rasterizedThisFrame_ = 0;
    long long rasterizedWhileDrawing_ = 0;
    long long prepared_ = 0;
    long long parsedHere_ = 0;
    long long notReady_ = 0;
    bool software_ = false;
    bool inStep_ = false;
    int queuedWidth_ = 0, queuedHeight_ = 0;
    struct Worker;
    void TakeFinished(bool all = false);
    Worker& StartWorker();
    std::unique_ptr<Worker> worker_;
    bool described_ = false;
};

} // namespace Platform::Sdl
