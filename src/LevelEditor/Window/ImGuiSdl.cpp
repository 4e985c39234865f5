/*
 * Feeds SDL events into one ImGui context and draws that context's output through an SDL_Renderer.
 * A frame runs in a fixed order: ProcessEvent for the waiting events, then NewFrame, then the
 * caller's widgets, then Render, which hands the draw lists to RenderDrawData. LoadFont builds the
 * glyph atlas and uploads it as a texture, which the text's draw commands later carry back as
 * their ImTextureID. The public methods make context_ current before they touch ImGui, so several
 * instances can take turns. The private helpers rely on their caller having done so.
 */
#include "LevelEditor/Window/ImGuiSdl.h"

#include <SDL.h>
#include <imgui.h>

#include <filesystem>

namespace DrennGames::LevelEditor::Window {

// The renderer is borrowed and has to outlive this object: SDL frees a renderer's textures along
// with it, and the destructor still destroys fontTexture_.
ImGuiSdl::ImGuiSdl(SDL_Renderer* renderer, float uiScale) : renderer_(renderer)
{
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so without this call a second
    // instance would set up the first one's io and style.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the layout is the editor's, not remembered per user
    io.LogFilename = nullptr;
    io.BackendPlatformName = "plorrix-editor-sdl";
    io.BackendRendererName = "plorrix-editor-sdlrenderer";
    // Tells ImGui that draw commands may carry a VtxOffset, which lets one list pass 65536
    // vertices with 16-bit indices. RenderDrawData has to honour the offset as long as this is
    // set.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},
        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
        {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
        {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},
        {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    // KeyMap tells ImGui which KeysDown slot stands for which of its keys. The slots are SDL
    // scancodes because ProcessEvent writes KeysDown by scancode; both sides must use the same
    // numbering.
    for (const auto& [key, code] : keys) io.KeyMap[key] = code;
    io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
    // ImGui takes a plain function pointer here, so the lambda cannot capture and the held text is
    // a static shared by all instances.
    io.GetClipboardTextFn = [](void*) -> const char* {
        // ImGui copies the text before the next call; keep one copy alive.
        static std::string held;
        char* text = SDL_GetClipboardText();
        held = text ? text : "";
        // SDL allocated this text and wants it back through SDL_free; held already has its own
        // copy, and a null result became an empty string.
        SDL_free(text);
        return held.c_str();
    };

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
    // Scales the sizes set so far, so the roundings have to come first: at uiScale 2 the window
    // rounding of 4 becomes 8. Calling it again would scale the scaled values.
    style.ScaleAllSizes(uiScale);
}

ImGuiSdl::~ImGuiSdl()
{
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    ImGui::DestroyContext(context_);
}

// Replaces the whole atlas, so it can be called again for another font or size, but not between
// NewFrame and Render: ImGui locks the atlas there, and commands already recorded would point at
// the destroyed texture.
bool ImGuiSdl::LoadFont(const std::string& path, float pixelSize, int fontIndex)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::error_code ec;
    ImFont* font = nullptr;
    // The error_code overload reports a bad path as false instead of throwing. A missing file is
    // caught here because ImGui's loader may assert on a file it cannot open.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        ImFontConfig config;
        config.FontNo = fontIndex;
        config.OversampleH = 1; // Hangul has thousands of glyphs: keep the atlas small
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font = io.Fonts->AddFontFromFileTTF(path.c_str(), pixelSize, &config, io.Fonts->GetGlyphRangesKorean());
    }
    // Covers an empty path, a missing file and a file ImGui rejected. The atlas was cleared above,
    // so some font has to be added before the texture is built.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixelSize;
        io.Fonts->AddFontDefault(&config);
    } else {
        fontPath_ = path;
    }
    BuildFontTexture();
    return font != nullptr;
}

// Needs the right context to be current and at least one font in the atlas. Asking for the RGBA
// pixels is what makes ImGui rasterise the glyphs; they belong to the atlas and stay valid until
// ClearTexData.
void ImGuiSdl::BuildFontTexture()
{
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (fontTexture_) {
        // The pitch is in bytes, four for a pixel: a 512 wide atlas has rows of 2048 bytes.
        SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
        // The glyphs are white with their shape in the alpha channel, so without blending each
        // letter would show as a solid box.
        SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fontTexture_, SDL_ScaleModeLinear);
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
    io.Fonts->ClearTexData(); // the texture holds it now
}

void ImGuiSdl::ProcessEvent(const SDL_Event& e)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION: io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int index = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
        // Taken from the button event too, so the click lands where it happened even when no
        // motion event came before it.
        io.MousePos = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (index >= 0) {
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                io.MouseDown[index] = true;
                // Press and release in the same gap: the press sets MouseDown and this flag, the
                // release sees the flag and sets releaseLater_, NewFrame shows ImGui the button
                // down and then clears it, and the following frame sees it up. A new press in the
                // same gap cancels the waiting release.
                pressedSinceFrame_[index] = true;
                releaseLater_[index] = false;
            } else if (pressedSinceFrame_[index]) {
                releaseLater_[index] = true;
            } else {
                io.MouseDown[index] = false;
            }
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        // Added up, not assigned, as several wheel events can arrive between two frames; ImGui
        // clears the sum once a frame has used it.
        io.MouseWheel += static_cast<float>(e.wheel.y);
        io.MouseWheelH += static_cast<float>(e.wheel.x);
        break;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(e.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = e.key.keysym.scancode;
        // The scancode indexes a fixed array, so codes beyond its end are dropped.
        if (code >= 0 && code < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[code] = e.type == SDL_KEYDOWN;
        const Uint16 mod = e.key.keysym.mod;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        io.KeySuper = (mod & KMOD_GUI) != 0;
        break;
    }
    case SDL_WINDOWEVENT:
        // ImGui reads this position as no mouse at all, which ends any hover when the pointer
        // leaves the window.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The key-up events of keys held now go to another window, so without this they would
            // stay down after the focus returns.
            for (bool& down : io.KeysDown) down = false;
            io.KeyShift = io.KeyCtrl = io.KeyAlt = io.KeySuper = false;
        }
        break;
    default: break;
    }
}

void ImGuiSdl::NewFrame(int width, int height, float dt)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui needs a positive time step, so a zero or negative dt counts as a sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    // Has to follow ImGui::NewFrame, which has just read MouseDown: clearing it earlier would hide
    // a quick press altogether.
    for (int i = 0; i < 3; ++i) {
        if (releaseLater_[i]) io.MouseDown[i] = false;
        releaseLater_[i] = pressedSinceFrame_[i] = false;
    }
}

void ImGuiSdl::Render()
{
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    RenderDrawData(ImGui::GetDrawData());
}

void ImGuiSdl::RenderDrawData(ImDrawData* data)
{
    if (!data || data->CmdListsCount == 0) return;
    // The caller's clip rectangle is put back at the end; the blend mode set below is not.
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(renderer_, &oldClip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, so it must
                // not be called. The clip and texture are given anew for each drawn command, so it
                // needs no work here.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
            // An empty clip area shows nothing, so the command is skipped.
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // The command's indices count from VtxOffset: with an offset of 100, index 5 means
            // vertex 105. Moving the base pointer keeps the indices as they are, and the vertex
            // count passed below shrinks by the same offset.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // ImDrawVert colours are R,G,B,A bytes in memory, as SDL_Color.
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), reinterpret_cast<const float*>(&v->pos), stride,
                reinterpret_cast<const SDL_Color*>(&v->col), stride, reinterpret_cast<const float*>(&v->uv), stride,
                list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // SDL gives an empty rectangle when clipping was off; passing null turns it off again, where
    // an empty rectangle would not say so clearly.
    if (oldClip.w > 0 && oldClip.h > 0)
        SDL_RenderSetClipRect(renderer_, &oldClip);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

} // namespace DrennGames::LevelEditor::Window
