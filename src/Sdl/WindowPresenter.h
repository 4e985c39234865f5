#pragma once
// WindowPresenter: how a window's frame gets drawn and shown.
//   Software path (a software renderer, or OpenGL on a software rasteriser
//   such as llvmpipe: no GPU to speak of): the scene is drawn by our blitter
//   into the pixels of one streaming texture the size of the output, which is
//   uploaded once per frame; SDL's own blitters are far slower there.
//   No GPU at all (no render node): no SDL_Renderer for the window either;
//   our blitter draws into the window's own framebuffer (the X server's shared
//   image), so the frame exists once and is copied once, by the display.
//   GPU path: the scene is drawn with the renderer's textures.
// The environment variable PLORRIX_RENDER_PATH=gpu or =software forces one
// (tests, comparisons).
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

class Renderer;
class FontLibrary;
struct Viewport;

class WindowPresenter {
public:
    WindowPresenter(SDL_Renderer* windowRenderer, std::string assetsRoot, bool softwarePath);
    // Straight into the window's framebuffer.
    WindowPresenter(SDL_Window* window, std::string assetsRoot);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Whether this renderer draws without a GPU (see above), after the override.
    static bool WantsSoftwarePath(SDL_Renderer* renderer, std::string* why = nullptr);
    // Whether the machine has a GPU to ask for (a render node; or forced by
    // PLORRIX_RENDER_PATH=gpu, or SDL_RENDER_DRIVER naming one).
    static bool GpuLikely();

    // Follows the output size (the window's drawable); false when the
    // software surface cannot be made.
    bool Resize(int outputWidth, int outputHeight);
    const Viewport& GetViewport() const { return *viewport_; }
    // Draws the engine's scene and presents it.
    void Present(Engine& engine);
    // Draws without presenting (the benchmark times the two apart).
    void Draw(Engine& engine);
    void Show();

    bool SoftwarePath() const { return software_; }
    Renderer& GetRenderer() { return *renderer_; }

private:
    SDL_Renderer* window_ = nullptr;
    SDL_Window* surfaceWindow_ = nullptr; // framebuffer mode
    bool BindWindowSurface();
    std::string root_;
    bool software_;
    std::shared_ptr<FontLibrary> fonts_;
    void Release();
    bool LockFrame();
    SDL_Texture* stream_ = nullptr;
    SDL_Surface* frame_ = nullptr;          // the stream's pixels while locked
    SDL_Renderer* frameRenderer_ = nullptr; // SDL's software drawing into them
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Viewport> viewport_;
    int width_ = 0, height_ = 0;
    long long frames_ = 0;
};

} // namespace Platform::Sdl
