/*
 * Renders the game without a window, into a surface in memory. OffscreenTarget owns the surface
 * and the software renderer bound to it, and flushes queued drawing before pixels are read or
 * saved. RenderScreenshot steps and draws an Engine on such a target, then saves what the last
 * frame left there.
 */
#include "Sdl/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SpriteTextures.h"

namespace Platform::Sdl {

OffscreenTarget::OffscreenTarget(int width, int height)
{
    // Sizes below 1 become 1. ReadPixel relies on the 32-bit format.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget()
{
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::Width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::Height() const { return surface_ ? surface_->h : 0; }

SDL_Surface* OffscreenTarget::Pixels()
{
    if (renderer_) SDL_RenderFlush(renderer_);
    return surface_;
}

unsigned OffscreenTarget::ReadPixel(int x, int y)
{
    SDL_Surface* s = Pixels();
    // Outside the surface the answer is 0, the same as a fully transparent black pixel.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // Pitch counts bytes, so the row is found on a byte pointer; x then counts whole pixels.
    return reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch)[x];
}

bool OffscreenTarget::SavePng(const std::string& path)
{
    SDL_Surface* s = Pixels();
    return s && IMG_SavePNG(s, path.c_str()) == 0;
}

bool RenderScreenshot(Engine& engine, const std::string& assetsRoot, const std::string& pngPath,
                      const ScreenshotOptions& options, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    SdlSystem sdl(SdlSystem::Mode::Offscreen);
    if (!sdl.Ok()) return fail(sdl.Error());
    OffscreenTarget target(options.width, options.height);
    if (!target.Ok()) return fail(std::string("software renderer failed: ") + SDL_GetError());
    {
        // This block destroys the Renderer while the SDL renderer it draws with still exists.
        Renderer renderer(target.GetRenderer(), assetsRoot, options.fonts);
        renderer.UseDirectSurface(target.Surface());
        const Viewport vp = Renderer::FitViewport(target.Width(), target.Height());
        // The engine gets the viewport's size, which can be smaller than the target's, before its
        // first step.
        engine.App().SetScreenSize(vp.width, vp.height);
        const int frames = std::max(1, options.frames);
        // The picture written is the same on every run, however busy the machine.
        renderer.Sprites().SetInStep(true);
        for (int i = 0; i < frames; ++i) {
            engine.Step(options.frameSeconds);
            renderer.Draw(engine, vp);
        }
    }
    if (!target.SavePng(pngPath)) return fail("cannot write " + pngPath + ": " + IMG_GetError());
    return true;
}

} // namespace Platform::Sdl
