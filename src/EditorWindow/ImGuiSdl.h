#pragma once
// ImGuiSdl: Dear ImGui on SDL2 for the editor window, written for the
// library version Debian ships (its SDL_Renderer backend is not built into
// the package). Two halves, both usable without a window so tests can drive
// the panels offscreen:
//   - input: SDL events -> ImGuiIO (mouse, wheel, keys, typed text);
//   - drawing: ImGui's draw lists -> SDL_RenderGeometryRaw on any
//     SDL_Renderer (the window's, or the software one of an offscreen target).
// An ImTextureID is an SDL_Texture*.
//
// With a direct surface (the software renderer's own ARGB pixels), the
// solid and text triangles, which are nearly all of them, are filled here:
// SDL's software triangle path costs tens of milliseconds a frame at
// 1920x1080. Pictures and anything unusual still go through SDL, in order.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;
struct ImDrawData;
struct ImDrawList;
struct ImDrawCmd;
struct ImFont;
struct ImGuiContext;

namespace DrennGames::LevelEditor::Window {

class ImGuiSdl {
public:
    // Makes and owns an ImGui context (made current).
    ImGuiSdl(SDL_Renderer* renderer, float uiScale);
    ~ImGuiSdl();
    ImGuiSdl(const ImGuiSdl&) = delete;
    ImGuiSdl& operator=(const ImGuiSdl&) = delete;

    // The text font: a Hangul-covering file (regular weight), at pixelSize.
    // False when the file could not be read (ImGui's own Latin font is used).
    bool LoadFont(const std::string& path, float pixelSize, int fontIndex);
    const std::string& FontPath() const { return fontPath_; }

    // The pixels the renderer draws into (ARGB8888), for the fast path; null: none.
    void UseDirectSurface(SDL_Surface* surface);

    void ProcessEvent(const SDL_Event& event);
    void NewFrame(int width, int height, float dt);
    void Render();

private:
    void BuildFontTexture();
    void RenderDrawData(ImDrawData* data);
    struct Clip {
        int x0, y0, x1, y1;
    };
    // The triangles of one command: here when they can be, else through SDL.
    void DrawCommand(const ImDrawList& list, const ImDrawCmd& cmd, const Clip& clip);
    void FlushSdl(const ImDrawList& list, const ImDrawCmd& cmd, const std::vector<int>& indices);
    bool IsWhite(float u, float v) const;

    SDL_Surface* direct_ = nullptr;
    std::vector<std::uint8_t> atlasAlpha_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    float whiteU_ = 0, whiteV_ = 0;

    SDL_Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    std::string fontPath_;
    // A press and its release between two frames still make one click: the
    // release waits for the frame after the press.
    bool pressedSinceFrame_[3] = {false, false, false};
    bool releaseLater_[3] = {false, false, false};
};

} // namespace DrennGames::LevelEditor::Window
