/*
 * Runs one EditorView in two ways: in a desktop window driven by SDL's event queue, and offscreen,
 * driven by method calls that build SDL events by hand. In the window, Open creates the renderers
 * and the view and Run then loops: IdleLoop::Step waits for input, passes it to the view and draws
 * when there is a reason to, and Run presents the result. With the software path on, the view
 * draws into a surface that Run copies to the window through a streaming texture. Run needs a
 * successful Open first. The offscreen methods that draw or send input need a constructor that got
 * as far as making the view, which Ok() tells.
 */
#include "EditorWindow/EditorWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

#include "Platform/Log.h"
#include "Sdl/GameWindow.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SpriteTextures.h"
#include "Sdl/WindowPresenter.h"

namespace DrennGames::LevelEditor::Window {

namespace {
// Written by the signal handler and read by the loop. A volatile sig_atomic_t is a type the
// language lets a handler store to.
volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousInt {
}, previousTerm{};
// True while previousInt and previousTerm hold the handlers to put back. A second Install would
// otherwise save OnStopSignal itself as the previous handler, and Restore could not undo it.
bool installed = false;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }
} // namespace

void StopSignals::Install()
{
    if (installed) return;
    // Zeroed, so sa_flags has no SA_RESTART: a system call that the signal interrupts may return
    // early instead of being resumed.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
    installed = true;
}

// Puts back the handlers saved by Install and does nothing without one, so it may be called twice.
// A signal already noted stays noted until Clear.
void StopSignals::Restore()
{
    if (!installed) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    installed = false;
}

bool StopSignals::Pending() { return stopSignal != 0; }

void StopSignals::Clear() { stopSignal = 0; }

EditorWindow::EditorWindow(EditorSession& session, std::string assetsRoot)
    : session_(session), assets_(std::move(assetsRoot))
{}

EditorWindow::~EditorWindow()
{
    // The order matters: the view draws through the renderers, so it goes first. The frame's
    // renderer goes before the surface it draws into, the texture before the renderer that made
    // it, and the window last. sdl_ is a member, so it ends after this body. Each pointer may be
    // null when Open failed halfway.
    view_.reset();
    if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
    if (frame_) SDL_FreeSurface(frame_);
    if (stream_) SDL_DestroyTexture(stream_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool EditorWindow::Open(std::string* error)
{
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    sdl_ = std::make_unique<Platform::Sdl::SdlSystem>(Platform::Sdl::SdlSystem::Mode::Window);
    if (!sdl_->Ok()) return fail(sdl_->Error());
    // SDL can start on a driver that shows nothing on a screen. A window would open there without
    // anybody seeing it, so this counts as a failure.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return fail(std::string("no display available (video driver '") + driver + "')");

    int w = EditorView::DesignWidth, h = EditorView::DesignHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Smaller screens get a smaller window of the same shape; the layout scales.
        const float fit = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.95f / h});
        // One factor for both sides keeps the shape. With 1366x728 usable, width allows 0.676 and
        // height 0.640; the smaller wins, and 1920x1080 becomes 1229x691.
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
    window_ = SDL_CreateWindow("Plorrix level editor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(window_, 960, 540);
    Platform::Sdl::GameWindow::SetIcon(window_, assets_);
    // Without a GPU, SDL's software renderer on the window: an accelerated one
    // would load a software rasteriser (Mesa's llvmpipe, some 60 MB that never
    // unload) only to copy our pixels.
    if (!Platform::Sdl::WindowPresenter::GpuLikely()) {
        // Set before the renderer is made, because SDL reads the hint when it sets up the window's
        // framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Second try for either branch: a GPU that looked likely may still refuse an accelerated
    // renderer.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(std::string("cannot create a renderer (") + SDL_GetError() + ")");
    // Preset to the window's size in case the query fails. The output is measured in pixels, which
    // can differ from the window's own units.
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    std::string why;
    if (Platform::Sdl::WindowPresenter::WantsSoftwarePath(renderer_, &why)) {
        // Pixels as large as the screen, so the window can grow without new ones.
        SDL_Rect screen{0, 0, ow, oh};
        SDL_GetDisplayBounds(0, &screen);
        const int fw = std::max(ow, screen.w), fh = std::max(oh, screen.h);
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
        // Each step is tried only if the one before worked, so a null stream_ stands for a failure
        // of any of the three.
        frameRenderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
        stream_ = frameRenderer_
                      ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fw, fh)
                      : nullptr;
        if (!stream_) {
            Platform::Log::Warning(std::string("editor window: drawing through SDL (") + SDL_GetError() + ")");
            // Undone completely, so that frame_, frameRenderer_ and stream_ are either all set or
            // all null. The code below and Run test frame_ alone to know which path is on.
            if (frameRenderer_) SDL_DestroyRenderer(frameRenderer_);
            if (frame_) SDL_FreeSurface(frame_);
            frameRenderer_ = nullptr;
            frame_ = nullptr;
        }
    }
    view_ = std::make_unique<EditorView>(session_, frameRenderer_ ? frameRenderer_ : renderer_, assets_, ow, oh);
    if (frame_) view_->UseDirectSurface(frame_);
    view_->EnableTestPlaySound(true);
    view_->EnableDifficulty(true);
    Platform::Log::Info(std::string("editor window: ") + (frame_ ? "our blitters (" : "SDL drawing (") + why + ")");
    // Typed characters arrive as SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    return true;
}

bool IdleLoop::Step(EditorView& view, const std::function<bool(int waitMs)>& events)
{
    // Drawn only on a change: input, or what the view says animates. In
    // between the loop sleeps in the event queue.
    const int wanted = settle_ > 0 ? 0 : view.NextFrameInMs();
    // A negative `wanted` means that the view needs no frame, so the wait is the full IdleWakeMs.
    // A view that wants one in 16 ms waits 16 ms, and while frames are still to settle the wait is
    // 0.
    const int wait = wanted < 0 ? IdleWakeMs : std::min(wanted, IdleWakeMs);
    const bool input = events(wait);
    const auto now = std::chrono::steady_clock::now();
    // The clock is read after the wait, so dt includes the sleep. The first pass gets 0, and a
    // sleep of 2 s counts as 0.1 s, which keeps animations from jumping.
    const float dt = started_ ? std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.1f) : 0.0f;
    started_ = true;
    last_ = now;
    // The frame drawn in this pass counts as one of the three: settle_ goes from 3 to 2 here, and
    // the next two passes draw without waiting. As settle_ also starts at 3, the first passes draw
    // without input.
    if (input) settle_ = SettleFrames;
    if (!input && wanted < 0) {
        view.Idle(dt);
        return false;
    }
    if (settle_ > 0) --settle_;
    view.Frame(dt);
    ++drawn_;
    return true;
}

int EditorWindow::Run()
{
    StopSignals::Install();
    IdleLoop loop;
    const auto events = [this](int waitMs) {
        bool input = false;
        SDL_Event e;
        const auto take = [&](SDL_Event& event) {
            input = true;
            // A close request goes to the view instead of ending the loop: the loop runs on,
            // drawing the view's question if it has one, until WantsQuit says yes.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
                view_->RequestClose();
                return;
            }
            // The frame's pixels are the screen's size: a larger window shows them at their size.
            if (frame_ && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // With a 1920x1080 frame, a window grown to 2560x1440 is reported to the view as
                // 1920x1080, so its layout stays within the pixels there are.
                event.window.data1 = std::min(event.window.data1, frame_->w);
                event.window.data2 = std::min(event.window.data2, frame_->h);
            }
            view_->HandleEvent(event);
        };
        // Sleeps until the first event or the timeout; the poll below then empties the queue, so
        // one frame answers all the input waiting.
        if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) take(e);
        while (SDL_PollEvent(&e)) take(e);
        return input;
    };
    while (!view_->WantsQuit()) {
        // Looked at before each pass. Step sleeps for IdleWakeMs at most, which bounds how long a
        // noted signal waits for its turn.
        if (StopSignals::Pending()) {
            StopSignals::Clear();
            view_->StopForSignal();
            break;
        }
        const bool drawn = loop.Step(*view_, events);
        // Checked after undrawn passes too, since idle work may change the title. SDL is only
        // called when the text differs.
        if (view_->Title() != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, view_->Title().c_str());
        if (!drawn) continue;
        if (frame_) {
            SDL_RenderFlush(frameRenderer_); // what SDL still holds goes into the pixels first
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            // The part that both the window and the frame cover. It starts at 0,0, so the
            // surface's first pixel is also the first of the upload. Source and target are the
            // same rectangle, so nothing is scaled, and the clear leaves the rest of a larger
            // window black.
            const SDL_Rect shown{0, 0, std::min(ow, frame_->w), std::min(oh, frame_->h)};
            SDL_UpdateTexture(stream_, &shown, frame_->pixels, frame_->pitch);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, stream_, &shown, &shown);
        }
        SDL_RenderPresent(renderer_);
        // Presenting may not wait for the screen while the window is minimised; the pause keeps an
        // animating view from spinning.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_Delay(30);
    }
    StopSignals::Restore();
    return 0;
}

// --- offscreen ---------------------------------------------------------------------------

OffscreenEditor::OffscreenEditor(EditorSession& session, const std::string& assetsRoot, int width, int height)
{
    // Each failure returns with error_ set and view_ still null, which is what Ok() tests.
    sdl_ = std::make_unique<Platform::Sdl::SdlSystem>(Platform::Sdl::SdlSystem::Mode::Offscreen);
    if (!sdl_->Ok()) {
        error_ = sdl_->Error();
        return;
    }
    target_ = std::make_unique<Platform::Sdl::OffscreenTarget>(width, height);
    if (!target_->Ok()) {
        error_ = std::string("cannot make an offscreen picture (") + SDL_GetError() + ")";
        return;
    }
    view_ = std::make_unique<EditorView>(session, target_->GetRenderer(), assetsRoot, width, height);
    // The board's plain copies go straight into the pixels (the software fast path).
    view_->UseDirectSurface(target_->Surface());
}

OffscreenEditor::~OffscreenEditor()
{
    // The view draws into the target, so it goes first. sdl_ is declared before both and is
    // destroyed after them.
    view_.reset();
    target_.reset();
}

void OffscreenEditor::Frames(int count)
{
    // A fixed step makes runs repeatable: 60 frames are one second for the view, however long they
    // take.
    for (int i = 0; i < count; ++i) view_->Frame(1.0f / 60.0f);
}

bool OffscreenEditor::FramesUntilDrawn(int maxFrames)
{
    Platform::Sdl::SpriteTextures& sprites = view_->BoardRenderer().Sprites();
    for (int i = 0; i < maxFrames; ++i) {
        sprites.FinishAhead(); // what the worker was given joins at the next frame
        // The count is compared across a single frame: if it did not move, nothing was missing
        // from that frame.
        const long long before = sprites.NotReady();
        Frames(1);
        if (sprites.NotReady() == before) return true;
    }
    return false;
}

void OffscreenEditor::MouseMove(float x, float y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Event coordinates are whole pixels; the cast drops the fraction, so 10.9 becomes 10.
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    view_->HandleEvent(e);
}

void OffscreenEditor::MouseButton(float x, float y, bool left, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    view_->HandleEvent(e);
}

void OffscreenEditor::Click(float x, float y)
{
    // A frame follows each step, so the view can see the pointer arrive, the button held and the
    // button released as three separate states.
    MouseMove(x, y);
    Frames(1);
    MouseButton(x, y, true, true);
    Frames(1);
    MouseButton(x, y, true, false);
    Frames(1);
}

void OffscreenEditor::Key(int scancode, bool down, bool leftControl, bool leftShift)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    // The modifiers travel with every key event, and ImGuiSdl::ProcessEvent takes Ctrl and Shift
    // from here, not from the presses of those keys.
    e.key.keysym.mod = static_cast<Uint16>((leftControl ? KMOD_LCTRL : 0) | (leftShift ? KMOD_LSHIFT : 0));
    view_->HandleEvent(e);
}

void OffscreenEditor::PressKey(int scancode, bool leftControl, bool leftShift)
{
    // Pressed in the order a hand would: for Ctrl+Shift+Z, Ctrl, Shift and Z go down, a frame is
    // drawn, then Z, Shift and Ctrl come up. Each release event already leaves out the modifier
    // being released.
    if (leftControl) Key(SDL_SCANCODE_LCTRL, true, true, leftShift);
    if (leftShift) Key(SDL_SCANCODE_LSHIFT, true, leftControl, true);
    Key(scancode, true, leftControl, leftShift);
    Frames(1);
    Key(scancode, false, leftControl, leftShift);
    if (leftShift) Key(SDL_SCANCODE_LSHIFT, false, leftControl, false);
    if (leftControl) Key(SDL_SCANCODE_LCTRL, false, false, false);
    Frames(1);
}

void OffscreenEditor::TypeText(const std::string& utf8)
{
    // SDL sends typed text in pieces of at most 31 bytes.
    for (size_t at = 0; at < utf8.size();) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The cut then moves back until the next piece starts on a whole UTF-8 character. Eleven
        // Hangul syllables are 33 bytes: 31 would split the last one, so n drops to 30 and the
        // second piece carries the other 3. The zeroed event supplies the closing null.
        size_t n = std::min<size_t>(utf8.size() - at, sizeof(e.text.text) - 1);
        while (n > 0 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
        std::memcpy(e.text.text, utf8.data() + at, n);
        view_->HandleEvent(e);
        at += n;
        Frames(1);
    }
}

unsigned OffscreenEditor::ReadPixel(int x, int y) { return target_->ReadPixel(x, y); }

bool OffscreenEditor::SavePng(const std::string& path) { return target_->SavePng(path); }

} // namespace DrennGames::LevelEditor::Window
