#pragma once
// ImGuiSdl: Dear ImGui on SDL2 for the editor window, written for the
// library version Debian ships (its SDL_Renderer backend is not built into
// the package). Two halves, both usable without a window so tests can drive
// the panels offscreen:
//   - input: SDL events -> ImGuiIO (mouse, wheel, keys, typed text);
//   - drawing: ImGui's draw lists -> SDL_RenderGeometryRaw on any
//     SDL_Renderer (the window's, or the software one of an offscreen target).
// An ImTextureID is an SDL_Texture*.
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct ImDrawData;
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

    void ProcessEvent(const SDL_Event& event);
    void NewFrame(int width, int height, float dt);
    void Render();

private:
    void BuildFontTexture();
    void RenderDrawData(ImDrawData* data);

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
