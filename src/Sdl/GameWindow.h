#pragma once
// GameWindow: the desktop home of the game. A resizable, high-DPI portrait
// window whose drawing is the 720x1280 canvas scaled to fit and letterboxed;
// it runs the Engine's frame loop with the measured frame time.
//   Input: the left mouse button is the first touch (MouseTouch); keys go
//   through KeyEvents (an Escape nothing takes is Application::PressBackKey),
//   game controllers through PadEvents onto the same keys (plugged in and
//   out while the game runs). The mouse's hover lights buttons up.
//   F11 and Alt+Enter switch desktop full screen on and off (the picture
//   stays letterboxed). The window's place, size and full-screen state are
//   kept in the preferences (WindowPlacement) when it closes and come back
//   at the next start, brought onto a connected display.
//   Lifecycle: minimise or focus loss -> OnApplicationFocus(false) and the
//   background notice (SetPaused(true)); restore/focus -> the return notices;
//   closing the window -> the background notice (as on a phone), then
//   Application::Quit, then the loop ends.
//   Pacing: Application::TargetFrameRate (the game asks for 120) caps the
//   loop; vsync is on where the driver has it, so a 60 Hz display gives 60.
// Drawing and showing a frame: WindowPresenter (our blitter without a GPU).
// Sound goes to a MixerAudio on the engine when a device opens.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Sdl/MouseTouch.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

class SdlSystem;
class Renderer;
class WindowPresenter;
class KeyEvents;
class PadEvents;
class MixerAudio;
struct Viewport;

class GameWindow {
public:
    // The sprite of the window icon, also the desktop icon (tools/art app_icon).
    static constexpr const char* IconSprite = "app_icon";
    // Sets that sprite of the game data at `assetsRoot` as `window`'s icon (the editor's too).
    static void SetIcon(SDL_Window* window, const std::string& assetsRoot);
    GameWindow(Engine& engine, std::string assetsRoot);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window (and sound), width x height when given, else a
    // phone shape that fits the desktop. False with *error when there is no
    // display; the caller should point to --screenshot. `virtualDisplay`
    // accepts SDL's dummy and offscreen video drivers (tests that drive the
    // window with events; nobody sees it).
    // fullscreen: this run's choice (--fullscreen / --windowed), not stored;
    // unset, the stored one.
    bool Open(const std::string& title, std::string* error, int width = 0, int height = 0, bool virtualDisplay = false,
              std::optional<bool> fullscreen = std::nullopt);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    SDL_Window* SdlWindow() const { return window_; }
    // Where the game's screen (Camera pixels, y up) lies in the window, in window points.
    void ScreenToWindow(float sx, float sy, int& x, int& y) const;
    // Runs until the window is closed (or Application::Quit). Returns 0.
    int Run();
    // One iteration: events, Step(dt), draw, present. False once quitting.
    bool Frame(float dt);
    // One line per frame into `path` (made anew): seconds since `start`, the
    // frame's work in ms (events, the engine's step, drawing, showing; not
    // the wait for the next frame) and the scene shown, as `scene` names it
    // (one word). False when the file cannot be made.
    bool SetFrameLog(const std::string& path, std::chrono::steady_clock::time_point start,
                     std::function<std::string()> scene);
    bool VsyncOn() const { return vsync_; }
    int DisplayHz() const { return displayHz_; }

private:
    // The windowed rectangle, followed while the window is not full screen.
    void RememberWindowed();
    void StorePlacement();
    void HandleEvent(const SDL_Event& e);
    void SetBackground(bool background);
    void UpdateViewport();
    // The drawable size in pixels (twice the window's points on a high-DPI screen).
    void OutputSize(int& width, int& height) const;

    Engine& engine_;
    std::string root_;
    std::unique_ptr<SdlSystem> sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<WindowPresenter> presenter_;
    std::unique_ptr<Viewport> viewport_;
    std::unique_ptr<KeyEvents> keys_;
    std::unique_ptr<PadEvents> pads_;
    // A mixer whose device did not open, kept to the end so that start-up
    // does not wait for SDL to let its audio go.
    std::unique_ptr<MixerAudio> silentAudio_;
    bool vsync_ = false;
    int displayHz_ = 60;
    bool background_ = false;
    MouseTouch mouse_;
    bool quit_ = false;
    void LogFrame(std::chrono::steady_clock::time_point began);
    std::FILE* frameLog_ = nullptr;
    std::chrono::steady_clock::time_point logStart_;
    std::function<std::string()> logScene_;
    bool fullscreen_ = false;
    bool storedFullscreen_ = false; // what the next start opens in
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

} // namespace Platform::Sdl
