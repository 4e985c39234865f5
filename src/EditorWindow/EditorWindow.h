#pragma once
// EditorWindow: the editor on the desktop (a resizable 1920x1080 window,
// smaller when the screen is: the layout scales) and offscreen (the same
// view drawn by the software renderer into a picture, for screenshots and
// tests). Both own an EditorView over one EditorSession.
// Without a GPU (a software renderer, or OpenGL on a software rasteriser)
// the window draws as the offscreen target does, into pixels of its own
// with our blitters, and shows them as one streaming texture a frame.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "EditorWindow/EditorView.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform::Sdl {
class SdlSystem;
class OffscreenTarget;
} // namespace Platform::Sdl

namespace DrennGames::LevelEditor::Window {

// SIGINT and SIGTERM while the window runs: the handler only notes the
// signal; the frame loop closes the editor (see EditorView::StopForSignal).
class StopSignals {
public:
    static void Install();
    static void Restore();
    static bool Pending();
    static void Clear();
};

// The window's loop, one pass at a time: waits for input as long as the view
// lets it (EditorView::NextFrameInMs; at most IdleWakeMs, so a stop signal is
// seen at once), then draws a frame, or only does the view's idle work.
// `events(waitMs)` waits up to waitMs for input, hands it to the view and
// says whether there was any (the window: SDL's queue; the benchmark: none).
class IdleLoop {
public:
    static constexpr int IdleWakeMs = 100;
    // Frames drawn after the last input: Dear ImGui settles hover, focus and
    // sizes over the frames that follow one.
    static constexpr int SettleFrames = 3;
    // True when a frame was drawn (the window then shows it).
    bool Step(EditorView& view, const std::function<bool(int waitMs)>& events);
    long long FramesDrawn() const { return drawn_; }

private:
    int settle_ = SettleFrames;
    long long drawn_ = 0;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

class EditorWindow {
public:
    EditorWindow(EditorSession& session, std::string assetsRoot);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // False with *error when there is no display.
    bool Open(std::string* error);
    // Until the window is closed (with the unsaved-changes question first).
    // Frames are drawn on input and while something animates (EditorView::
    // NextFrameInMs); idle, the loop sleeps in the event queue. Returns 0.
    int Run();

private:
    EditorSession& session_;
    std::string assets_;
    std::unique_ptr<Platform::Sdl::SdlSystem> sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Software path: the frame's pixels, the renderer drawing into them, and their picture on screen.
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* frameRenderer_ = nullptr;
    SDL_Texture* stream_ = nullptr;
    std::unique_ptr<EditorView> view_;
};

// The editor drawn offscreen at width x height.
class OffscreenEditor {
public:
    OffscreenEditor(EditorSession& session, const std::string& assetsRoot, int width = EditorView::DesignWidth,
                    int height = EditorView::DesignHeight);
    ~OffscreenEditor();
    OffscreenEditor(const OffscreenEditor&) = delete;
    OffscreenEditor& operator=(const OffscreenEditor&) = delete;

    bool Ok() const { return view_ != nullptr; }
    const std::string& Error() const { return error_; }
    EditorView& View() { return *view_; }

    // Frames of 1/60 s drawn one after another.
    void Frames(int count);
    // Frames until one draws every picture of the board and the panels from
    // a raster of its own (none skipped for the frame's time budget, none
    // stood in for while the worker makes it), however slow the machine is;
    // false if that takes more than maxFrames.
    bool FramesUntilDrawn(int maxFrames = 600);
    // --- made-up input, through the view's own event path --------------------
    void MouseMove(float x, float y);
    void MouseButton(float x, float y, bool left, bool down);
    void Click(float x, float y); // press, a frame, release, a frame
    void Key(int scancode, bool down, bool leftControl = false, bool leftShift = false);
    void PressKey(int scancode, bool leftControl = false, bool leftShift = false);
    void TypeText(const std::string& utf8);

    unsigned ReadPixel(int x, int y); // 0xAARRGGBB
    bool SavePng(const std::string& path);

private:
    std::unique_ptr<Platform::Sdl::SdlSystem> sdl_;
    std::unique_ptr<Platform::Sdl::OffscreenTarget> target_;
    std::unique_ptr<EditorView> view_;
    std::string error_;
};

} // namespace DrennGames::LevelEditor::Window
