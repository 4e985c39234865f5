#pragma once
// Offscreen: the software renderer drawing into a plain pixel surface, no
// window and no display needed. Screenshots, tests and the render
// benchmark use it; RenderScreenshot runs an Engine for N frames through the
// same Renderer as the window and writes the last frame as a PNG.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

class Renderer;
class FontLibrary;

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    int Width() const;
    int Height() const;
    SDL_Renderer* GetRenderer() const { return renderer_; }
    // The pixels drawn into (for Renderer::UseDirectSurface).
    SDL_Surface* Surface() const { return surface_; }
    // Finishes queued drawing; the surface then holds the frame (ARGB8888).
    SDL_Surface* Pixels();
    // 0xAARRGGBB of one pixel.
    unsigned ReadPixel(int x, int y);
    bool SavePng(const std::string& path);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

struct ScreenshotOptions {
    int width = 720;
    int height = 1280;
    int frames = 30; // Engine steps, each drawn
    float frameSeconds = 1.0f / 60.0f;
    std::shared_ptr<FontLibrary> fonts; // null = the usual search
};

// Sets the camera to the target size, steps and draws `frames` frames and
// writes the last one. False with *error on failure.
bool RenderScreenshot(Engine& engine, const std::string& assetsRoot, const std::string& pngPath,
                      const ScreenshotOptions& options, std::string* error);

} // namespace Platform::Sdl
