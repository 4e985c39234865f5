/*
 * Draws the engine's scene by one of three routes and puts it on the screen: into the window's own
 * framebuffer, into a locked streaming texture, or directly with the window's renderer. Resize
 * must succeed first, since it sets the viewport and builds renderer_; after that each frame is
 * Draw followed by Show. In the two software routes renderer_ is tied to the pixels wrapped by
 * frame_, so it is rebuilt whenever those are replaced.
 */
#include "Sdl/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Sdl/FontLibrary.h"
#include "Sdl/Renderer.h"
#include "Sdl/SpriteTextures.h"

namespace Platform::Sdl {

namespace {
// The OpenGL renderer's own name for what draws, when it is OpenGL.
std::string GlRendererName(const SDL_RendererInfo& info)
{
    // Compares only the first six letters, so the OpenGL ES drivers of SDL pass too.
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here links against OpenGL. The query answers for the
    // context that is current on this thread.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return {};
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = get(GlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}
} // namespace

bool WindowPresenter::WantsSoftwarePath(SDL_Renderer* renderer, std::string* why)
{
    auto say = [why](std::string text) {
        if (why) *why = std::move(text);
    };
    if (const char* forced = std::getenv("PLORRIX_RENDER_PATH")) {
        // The lambda returns void; the comma makes the value after it the result. Any other value
        // of the variable falls through to detection.
        if (std::strcmp(forced, "gpu") == 0) return say("forced by PLORRIX_RENDER_PATH"), false;
        if (std::strcmp(forced, "software") == 0) return say("forced by PLORRIX_RENDER_PATH"), true;
    }
    SDL_RendererInfo info{};
    // A renderer that can't be described is treated as software.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return say("renderer unknown"), true;
    if ((info.flags & SDL_RENDERER_SOFTWARE) || std::strcmp(info.name, "software") == 0)
        return say("software renderer"), true;
    const std::string gl = GlRendererName(info);
    // OpenGL can itself run on the processor, which SDL's flags don't reveal; the driver's own
    // name does.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (gl.find(soft) != std::string::npos) return say("OpenGL on " + gl), true;
    say(std::string("GPU renderer ") + info.name + (gl.empty() ? "" : " (" + gl + ")"));
    return false;
}

// Needs no window or renderer, so it can be asked before either exists. The override wins, then a
// driver named for SDL, then the look at the machine.
bool WindowPresenter::GpuLikely()
{
    if (const char* forced = std::getenv("PLORRIX_RENDER_PATH")) {
        if (std::strcmp(forced, "gpu") == 0) return true;
        if (std::strcmp(forced, "software") == 0) return false;
    }
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && *driver)
        return std::strcmp(driver, "software") != 0;
#ifdef __linux__
    std::error_code ec;
    // With the error code given, a missing /dev/dri yields an empty range instead of an exception,
    // and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

WindowPresenter::WindowPresenter(SDL_Renderer* windowRenderer, std::string assetsRoot, bool softwarePath)
    : window_(windowRenderer), root_(std::move(assetsRoot)), software_(softwarePath),
      fonts_(std::make_shared<FontLibrary>()), viewport_(std::make_unique<Viewport>())
{}

// window_ stays null here although software_ is true, so Resize, Draw and Show must test
// surfaceWindow_ before software_.
WindowPresenter::WindowPresenter(SDL_Window* window, std::string assetsRoot)
    : surfaceWindow_(window), root_(std::move(assetsRoot)), software_(true), fonts_(std::make_shared<FontLibrary>()),
      viewport_(std::make_unique<Viewport>())
{}

WindowPresenter::~WindowPresenter() { Release(); }

bool WindowPresenter::BindWindowSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(surfaceWindow_);
    if (!surface) return false;
    // The usual case on each frame: same surface, nothing to rebuild.
    if (surface == frame_ && renderer_) return true;
    // Our blitter writes 32-bit ARGB; an XRGB framebuffer has the same layout.
    const Uint32 f = surface->format->format;
    if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) {
        SDL_SetError("window framebuffer format %s", SDL_GetPixelFormatName(f));
        return false;
    }
    // The Renderer goes before the SDL renderer it draws with. The same order holds in LockFrame
    // and Release.
    renderer_.reset();
    if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
    frame_ = surface; // the window's, not ours
    frameRenderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!frameRenderer_) return false;
    renderer_ = std::make_unique<Renderer>(frameRenderer_, root_, fonts_);
    renderer_->UseDirectSurface(surface);
    return true;
}

void WindowPresenter::Release()
{
    renderer_.reset();
    if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
    // A framebuffer surface belongs to the window and must not be freed here; only the wrapper
    // made by LockFrame is ours.
    if (frame_ && !surfaceWindow_) SDL_FreeSurface(frame_);
    // The texture was made by window_, and SDL destroys a renderer's textures along with it, so
    // window_ has to outlive this object.
    if (stream_) SDL_DestroyTexture(stream_);
    frameRenderer_ = nullptr;
    frame_ = nullptr;
    stream_ = nullptr;
}

// On true the texture is left locked and the caller must unlock it; on false it is not locked.
bool WindowPresenter::LockFrame()
{
    // The scene is drawn straight into the streaming texture's pixels, so the
    // frame exists once (the surface wrapping them is rebuilt if they move).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(stream_, nullptr, &pixels, &pitch) != 0) return false;
    if (frame_ && frame_->pixels == pixels && frame_->pitch == pitch) return true;
    renderer_.reset();
    if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
    // Frees only the wrapper; the pixels belong to the texture.
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width_, height_, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    frameRenderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!frameRenderer_) {
        SDL_UnlockTexture(stream_);
        return false;
    }
    renderer_ = std::make_unique<Renderer>(frameRenderer_, root_, fonts_);
    renderer_->UseDirectSurface(frame_);
    return true;
}

bool WindowPresenter::Resize(int outputWidth, int outputHeight)
{
    outputWidth = std::max(1, outputWidth);
    outputHeight = std::max(1, outputHeight);
    *viewport_ = Renderer::FitViewport(outputWidth, outputHeight);
    // Skips the rebuild but not the viewport above. Where an earlier attempt left renderer_ null,
    // the same size is tried again.
    if (renderer_ && outputWidth == width_ && outputHeight == height_) return true;
    width_ = outputWidth;
    height_ = outputHeight;
    if (surfaceWindow_) return BindWindowSurface();
    if (!software_) {
        // The window's renderer copes with a size change, so its Renderer and the pictures in it
        // are kept.
        if (!renderer_) renderer_ = std::make_unique<Renderer>(window_, root_, fonts_);
        return true;
    }
    // Pictures belong to the frame's renderer: a new size starts afresh
    // (the scene's art is prepared again for the new size anyway).
    Release();
    stream_ =
        SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, outputWidth, outputHeight);
    if (!stream_) return false;
    // The frame replaces what is in the window, whatever alpha its pixels carry.
    SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
    // Locked once just to build renderer_, so GetRenderer is usable before the first Draw.
    if (!LockFrame()) return false;
    SDL_UnlockTexture(stream_);
    return true;
}

void WindowPresenter::Draw(Engine& engine)
{
    if (surfaceWindow_) {
        // The framebuffer is made anew when the window changes size.
        if (!BindWindowSurface()) return;
        renderer_->Draw(engine, *viewport_);
        SDL_RenderFlush(frameRenderer_);
        return;
    }
    if (!software_) {
        if (!renderer_) return;
        renderer_->Draw(engine, *viewport_);
        return;
    }
    if (!stream_ || !LockFrame()) return;
    renderer_->Draw(engine, *viewport_);
    // SDL may queue drawing commands; they must run while the pixels are still locked, before the
    // unlock uploads them.
    SDL_RenderFlush(frameRenderer_);
    SDL_UnlockTexture(stream_);
}

void WindowPresenter::Show()
{
    if (surfaceWindow_) {
        SDL_UpdateWindowSurface(surfaceWindow_);
        return;
    }
    if (software_ && stream_) {
        // A clip rectangle left on the window's renderer would cut the copy, which has to fill the
        // whole output.
        SDL_RenderSetClipRect(window_, nullptr);
        SDL_RenderCopy(window_, stream_, nullptr, nullptr);
    }
    SDL_RenderPresent(window_);
}

void WindowPresenter::Present(Engine& engine)
{
    // PLORRIX_RENDER_STATS=1: what the pictures hold, every 5 s at 60 fps.
    if (++frames_ % 300 == 0 && std::getenv("PLORRIX_RENDER_STATS") && renderer_)
        Log::Info("render: sprites " + std::to_string(renderer_->Sprites().Bytes() >> 20) + " MB in " +
                  std::to_string(renderer_->Sprites().TextureCount()) + " rasters (" +
                  std::to_string(renderer_->Sprites().RasterizedWhileDrawing()) + " made while drawing), texts " +
                  std::to_string(renderer_->TextBytes() >> 20) + " MB");
    Draw(engine);
    Show();
}

} // namespace Platform::Sdl
