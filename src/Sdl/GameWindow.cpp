#include "Sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Sdl/KeyEvents.h"
#include "Sdl/MixerAudio.h"
#include "Sdl/PadEvents.h"
#include "Sdl/Renderer.h"
#include "Sdl/RendererProbe.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SvgRasterizer.h"
#include "Sdl/WindowPlacement.h"
#include "Sdl/WindowPresenter.h"

namespace Platform::Sdl {

GameWindow::GameWindow(Engine& engine, std::string assetsRoot)
    : engine_(engine), root_(std::move(assetsRoot)), viewport_(std::make_unique<Viewport>()),
      keys_(std::make_unique<KeyEvents>(engine))
{}

GameWindow::~GameWindow()
{
    if (frameLog_) std::fclose(frameLog_);
    silentAudio_.reset();
    pads_.reset();
    presenter_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::SetIcon(SDL_Window* window, const std::string& assetsRoot)
{
    // The desktop icon's own picture (the installed hicolor icons are made from it).
    constexpr int Side = 64;
    std::string why;
    const auto picture = SvgRasterizer::Load(assetsRoot + "/sprites/" + IconSprite + ".svg", &why);
    if (!picture) {
        Log::Warning("window: no icon (" + why + ")");
        return;
    }
    SDL_Surface* icon = picture->Rasterize(Side, Side);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool GameWindow::Open(const std::string& title, std::string* error, int width, int height, bool virtualDisplay,
                      std::optional<bool> fullscreen)
{
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    sdl_ = std::make_unique<SdlSystem>(SdlSystem::Mode::Window);
    if (!sdl_->Ok()) return fail(sdl_->Error());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!virtualDisplay && driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen"))
        return fail(std::string("no display available (video driver '") + driver + "')");

    // A phone-shaped window that fits the desktop: 9:16, at most 90 % high.
    int w = 540, h = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(1280, usable.h * 9 / 10);
        w = h * 9 / 16;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool full = false;
    if (width > 0 && height > 0) {
        w = width;
        h = height;
    } else if (const auto stored =
                   WindowPlacement::Parse(engine_.Preferences().GetString(WindowPlacement::PreferenceKey))) {
        std::vector<DisplayRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b{};
            if (SDL_GetDisplayUsableBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
        }
        const WindowPlacement placed = stored->ClampedTo(displays);
        x = placed.x;
        y = placed.y;
        w = placed.w;
        h = placed.h;
        full = placed.fullscreen;
    }
    storedFullscreen_ = full;
    // The run's choice is for this run: the stored state changes only when the player switches.
    if (fullscreen) full = *fullscreen;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) displayHz_ = mode.refresh_rate;

    window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(window_, WindowPlacement::MinWidth, WindowPlacement::MinHeight);
    SetIcon(window_, root_);
    RememberWindowed();
    pads_ = std::make_unique<PadEvents>(*keys_);
    // Without a GPU there is nothing to hand the picture to: our blitter
    // draws straight into the window's framebuffer, no renderer at all.
    // Where a GPU may be there, a child process asks the driver first, so a
    // software rasteriser behind it never loads into the game.
    bool gpu = WindowPresenter::GpuLikely();
    std::string noGpu = "no GPU";
    if (gpu && !std::getenv("PLORRIX_RENDER_PATH")) {
        if (const auto answer = RendererProbe::Ask(); answer && answer->software) {
            gpu = false;
            noGpu = answer->why;
        }
    }
    if (!gpu) {
        // Else SDL would put an OpenGL renderer (a software rasteriser here) behind the framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        presenter_ = std::make_unique<WindowPresenter>(window_, root_);
        Log::Info("window: " + noGpu + ", our blitter into the window framebuffer, display " +
                  std::to_string(displayHz_) + " Hz");
    } else {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) return fail(std::string("cannot create a renderer (") + SDL_GetError() + ")");
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlRenderer_, &info);
        // SDL's software renderer reports the vsync it was asked for without waiting for the display.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
        std::string why;
        const bool software = WindowPresenter::WantsSoftwarePath(sdlRenderer_, &why);
        Log::Info(std::string("window: renderer ") + info.name + (vsync_ ? ", vsync" : ", no vsync") + ", display " +
                  std::to_string(displayHz_) + " Hz, " + (software ? "our blitter (" : "textures (") + why + ")");
        presenter_ = std::make_unique<WindowPresenter>(sdlRenderer_, root_, software);
    }
    if (full) SetFullscreen(true);
    UpdateViewport();

    auto audio = std::make_unique<MixerAudio>(root_);
    if (audio->Open())
        engine_.SetAudio(std::move(audio));
    else
        silentAudio_ = std::move(audio);
    return true;
}

void GameWindow::OutputSize(int& width, int& height) const
{
    if (sdlRenderer_)
        SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    else
        SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void GameWindow::UpdateViewport()
{
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    if (!presenter_->Resize(ow, oh))
        Log::Error(std::string("window: cannot make the frame surface (") + SDL_GetError() + ")");
    *viewport_ = presenter_->GetViewport();
    engine_.App().SetScreenSize(viewport_->width, viewport_->height);
}

void GameWindow::ScreenToWindow(float sx, float sy, int& x, int& y) const
{
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(ow, oh);
    const float px = sx + static_cast<float>(viewport_->x);
    const float py = static_cast<float>(viewport_->height) - sy + static_cast<float>(viewport_->y);
    x = static_cast<int>(std::lround(px * static_cast<float>(ww) / static_cast<float>(std::max(1, ow))));
    y = static_cast<int>(std::lround(py * static_cast<float>(wh) / static_cast<float>(std::max(1, oh))));
}

bool GameWindow::IsFullscreen() const { return fullscreen_; }

void GameWindow::RememberWindowed()
{
    if (!window_ || IsFullscreen()) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
}

void GameWindow::SetFullscreen(bool fullscreen)
{
    if (!window_ || fullscreen == fullscreen_) return;
    if (fullscreen) {
        RememberWindowed();
        // Desktop full screen as a borderless window over the whole display
        // it is on: it needs no window manager to honour a request, and the
        // desktop keeps its resolution.
        int display = SDL_GetWindowDisplayIndex(window_);
        SDL_Rect bounds{};
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            Log::Warning(std::string("window: cannot go full screen (") + SDL_GetError() + ")");
            return;
        }
        fullscreen_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowResizable(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        fullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        // Back to the size and place it had before.
        if (windowedW_ > 0) {
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
    }
    UpdateViewport();
}

void GameWindow::StorePlacement()
{
    if (!window_) return;
    RememberWindowed();
    if (windowedW_ <= 0) return;
    const WindowPlacement placed{windowedX_, windowedY_, windowedW_, windowedH_, storedFullscreen_};
    engine_.Preferences().SetString(WindowPlacement::PreferenceKey, placed.ToText());
    engine_.Preferences().Flush();
}

void GameWindow::SetBackground(bool background)
{
    if (background_ == background) return;
    background_ = background;
    Application& app = engine_.App();
    // The order a phone uses: focus goes before the pause, and comes back after.
    if (background) {
        app.SetFocused(false);
        app.SetPaused(true);
    } else {
        app.SetPaused(false);
        app.SetFocused(true);
    }
}

void GameWindow::HandleEvent(const SDL_Event& e)
{
    if (pads_ && pads_->HandleEvent(e)) return;
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN: SetBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN: SetBackground(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateViewport();
            RememberWindowed();
            break;
        case SDL_WINDOWEVENT_MOVED: RememberWindowed(); break;
        case SDL_WINDOWEVENT_LEAVE: engine_.GetInput().PointerLeft(); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: SetBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
    case SDL_KEYDOWN:
        if (!e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.mod & KMOD_ALT) && (e.key.keysym.sym == SDLK_RETURN ||
                                                                                e.key.keysym.sym == SDLK_KP_ENTER)))) {
            SetFullscreen(!IsFullscreen());
            storedFullscreen_ = IsFullscreen();
            break;
        }
        if (e.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive()) engine_.GetInput().PressErase();
        // While a text field takes typing, only Escape and the back key keep their meaning.
        if (SDL_IsTextInputActive() && e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) break;
        keys_->Deliver(e);
        break;
    case SDL_TEXTINPUT: engine_.GetInput().TypeText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP: {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        OutputSize(ow, oh);
        mouse_.HandleEvent(e, *viewport_, {static_cast<float>(ww), static_cast<float>(wh)},
                           {static_cast<float>(ow), static_cast<float>(oh)}, engine_.GetInput());
        break;
    }
    default: break;
    }
}

bool GameWindow::SetFrameLog(const std::string& path, std::chrono::steady_clock::time_point start,
                             std::function<std::string()> scene)
{
    if (frameLog_) std::fclose(frameLog_);
    frameLog_ = std::fopen(path.c_str(), "w");
    logStart_ = start;
    logScene_ = std::move(scene);
    if (frameLog_) std::fputs("# seconds work_ms scene\n", frameLog_);
    return frameLog_ != nullptr;
}

void GameWindow::LogFrame(std::chrono::steady_clock::time_point began)
{
    if (!frameLog_) return;
    const auto now = std::chrono::steady_clock::now();
    std::string scene = logScene_ ? logScene_() : std::string();
    if (scene.empty()) scene = "-";
    std::fprintf(frameLog_, "%.4f %.3f %s\n", std::chrono::duration<double>(now - logStart_).count(),
                 std::chrono::duration<double, std::milli>(now - began).count(), scene.c_str());
    // Line by line, so a run that is killed still leaves every frame it drew.
    std::fflush(frameLog_);
}

bool GameWindow::Frame(float dt)
{
    const auto began = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quit_) {
        StorePlacement();
        // A phone closes a game from the background: the pause notice (which
        // saves) comes first, then the quit.
        SetBackground(true);
        engine_.App().Quit();
        return false;
    }
    engine_.Step(dt);
    // Text input (and an input method's window) only while a text field listens.
    if (engine_.GetInput().TextEntryWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (engine_.GetInput().TextEntryWanted())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    if (engine_.App().QuitRequested()) {
        StorePlacement();
        return false;
    }
    presenter_->Present(engine_);
    LogFrame(began);
    return true;
}

int GameWindow::Run()
{
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.0f / 60.0f;
    while (Frame(dt)) {
        // Cap to the requested rate; vsync (if on) already waits for the display.
        int target = engine_.App().TargetFrameRate;
        // Without vsync a frame drawn by the processor is not shown faster than the display.
        if (!vsync_ && presenter_->SoftwarePath() && displayHz_ > 0)
            target = target > 0 ? std::min(target, displayHz_) : displayHz_;
        if (target > 0 && !(vsync_ && displayHz_ <= target)) {
            const double budget = 1.0 / target;
            for (;;) {
                const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
                if (elapsed >= budget) break;
                const double left = budget - elapsed;
                if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            }
        }
        if (background_) SDL_Delay(50); // nothing to show; do not spin
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / freq);
        // A stall (window dragged, debugger) must not jump the game ahead.
        dt = std::clamp(dt, 0.0f, 0.1f);
        last = now;
    }
    return 0;
}

} // namespace Platform::Sdl
