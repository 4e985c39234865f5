// Why our own glue rather than the package's ImGui_ImplSDL2 (in libimgui.a)
// and ImGui_ImplSDLRenderer (its example source), measured on the same panel
// frame at 1920x1080 on SDL's software renderer:
//  - input: the package's SDL2 half (1.86) takes the mouse position and
//    buttons from SDL's device state and the frame time from the clock, not
//    from the events it is given, so the offscreen editor (window tests,
//    scripted runs) could not move or hold the mouse, nor step fixed frames;
//  - drawing: the package's renderer sends every triangle through
//    SDL_RenderGeometry, and the same run of frames took about 1.4 times the
//    CPU it takes here, where the solid and text triangles are filled
//    straight into the pixels (idle and with the mouse moving alike).
#include "EditorWindow/ImGuiSdl.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace DrennGames::LevelEditor::Window {

// Creates a context of its own. ImGui's current context is a global, so the methods that can be
// entered from outside select this one again before they touch it. The renderer is borrowed.
ImGuiSdl::ImGuiSdl(SDL_Renderer* renderer, float uiScale) : renderer_(renderer)
{
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the layout is the editor's, not remembered per user
    io.LogFilename = nullptr;
    io.BackendPlatformName = "plorrix-editor-sdl";
    io.BackendRendererName = "plorrix-editor-sdlrenderer";
    // Tells ImGui that draw commands may carry a vertex offset, which lets 16-bit indices address
    // lists of more than 65536 vertices. Both drawing paths must therefore add cmd.VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    // KeyMap tells ImGui at which index of KeysDown to look for each of its keys. ProcessEvent
    // fills KeysDown by SDL scancode, so the values here must be scancodes too. The letters are
    // those that ImGui's text fields use for shortcuts such as copy, paste and undo.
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
    for (const auto& [key, code] : keys) io.KeyMap[key] = code;
    io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
    io.GetClipboardTextFn = [](void*) -> const char* {
        // ImGui copies the text before the next call; keep one copy alive.
        static std::string held;
        // SDL hands over a buffer that the caller must free with SDL_free. A null result becomes
        // an empty string, since a std::string cannot be built from null.
        char* text = SDL_GetClipboardText();
        held = text ? text : "";
        SDL_free(text);
        return held.c_str();
    };

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
    // Panels are opaque: they sit on the window's plain backdrop, where see-through shows nothing
    // and only costs a blend of every pixel on the software renderer.
    style.Colors[ImGuiCol_WindowBg].w = 1.0f;
    // Comes after the roundings are set, so they are scaled as well: at a uiScale of 2 they become
    // 8 and 6. The call multiplies what is there, so a second one would scale twice.
    style.ScaleAllSizes(uiScale);
}

ImGuiSdl::~ImGuiSdl()
{
    // The texture belongs to the renderer, so this must run while the renderer still exists.
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    ImGui::DestroyContext(context_);
}

// Replaces the atlas with one font. False means that the file could not be used and ImGui's
// built-in font took its place, so text can be drawn either way. ImGui locks the atlas during a
// frame: call this outside NewFrame and Render.
bool ImGuiSdl::LoadFont(const std::string& path, float pixelSize, int fontIndex)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Drops the fonts loaded before; ImFont pointers kept from then are no longer valid.
    io.Fonts->Clear();
    std::error_code ec;
    ImFont* font = nullptr;
    // Checked first because ImGui asserts on a file it cannot open. The error_code form returns
    // false for a bad path instead of throwing.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        ImFontConfig config;
        // Picks the face when the file is a collection that holds several.
        config.FontNo = fontIndex;
        config.OversampleH = 1; // Hangul has thousands of glyphs: keep the atlas small
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font = io.Fonts->AddFontFromFileTTF(path.c_str(), pixelSize, &config, io.Fonts->GetGlyphRangesKorean());
    }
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

// Turns the current fonts into two copies of the atlas: a texture for what SDL draws and a plain
// alpha array for the direct path. The array, its size and the white texel's position must come
// from the same atlas, so they are renewed together here.
void ImGuiSdl::BuildFontTexture()
{
    ImGuiIO& io = ImGui::GetIO();
    // The height need not be rounded up to a power of two, which keeps both copies smaller.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // The atlas is white with coverage in alpha: the fast path keeps the alpha.
    atlasWidth_ = width;
    atlasHeight_ = height;
    atlasAlpha_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Four bytes a pixel with alpha last, so texel i has its coverage at i * 4 + 3.
    for (size_t i = 0; i < atlasAlpha_.size(); ++i) atlasAlpha_[i] = pixels[i * 4 + 3];
    whiteU_ = io.Fonts->TexUvWhitePixel.x;
    whiteV_ = io.Fonts->TexUvWhitePixel.y;
    // A reload replaces the texture of the font before it.
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (fontTexture_) {
        SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fontTexture_, SDL_ScaleModeLinear);
    }
    // ImGui puts this id into the commands that use the atlas, and RenderDrawData recognises them
    // by it.
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
    // Frees the memory `pixels` points to, so it has to follow both copies.
    io.Fonts->ClearTexData(); // the texture holds it now
}

// Only notes the input in ImGui's IO; the next NewFrame acts on it. Several events may arrive
// between two frames.
void ImGuiSdl::ProcessEvent(const SDL_Event& e)
{
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION: io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // ImGui counts left, right, middle, while SDL counts left, middle, right. Other buttons
        // get -1 and only move the pointer.
        const int index = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
        // Taken from the button event as well, so a click lands in the right place without a
        // motion event before it.
        io.MousePos = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (index >= 0) {
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // A press and its release can both arrive before the next frame, and ImGui would
                // then never see the button down. The release is held back in that case and
                // NewFrame applies it after the press has been seen. A new press before that frame
                // cancels the held release, so down, up, down leaves the button held.
                io.MouseDown[index] = true;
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
        // Added up, because a frame may follow several wheel events; ImGui zeroes the sums at the
        // end of a frame.
        io.MouseWheel += static_cast<float>(e.wheel.y);
        io.MouseWheelH += static_cast<float>(e.wheel.x);
        break;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(e.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = e.key.keysym.scancode;
        // The range check keeps an unexpected scancode from writing past the array.
        if (code >= 0 && code < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[code] = e.type == SDL_KEYDOWN;
        const Uint16 mod = e.key.keysym.mod;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        io.KeySuper = (mod & KMOD_GUI) != 0;
        break;
    }
    case SDL_WINDOWEVENT:
        // This position is ImGui's sign for no mouse, so nothing stays hovered after the pointer
        // has left.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The releases of keys held now go to another window; left alone, those keys would
            // stay down for good.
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
    // ImGui does not accept a step of zero, and IdleLoop::Step gives out 0 on its first pass. A
    // sixtieth of a second stands in.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    for (int i = 0; i < 3; ++i) {
        // Must follow ImGui::NewFrame, which has just read the press: the frame being built sees
        // the button down and the next one sees it up.
        if (releaseLater_[i]) io.MouseDown[i] = false;
        releaseLater_[i] = pressedSinceFrame_[i] = false;
    }
}

// Closes the frame that NewFrame began and draws it at once, over whatever the renderer has drawn
// so far.
void ImGuiSdl::Render()
{
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    RenderDrawData(ImGui::GetDrawData());
}

void ImGuiSdl::UseDirectSurface(SDL_Surface* surface)
{
    // The blitters write pixels as 0xAARRGGBB words, so only this format will do. Another format
    // or null turns the direct path off and everything goes through SDL. The surface is borrowed
    // and has to be the one that renderer_ draws into, since both write to it in turn.
    direct_ = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

namespace {

// Full ints, so that a channel times an alpha does not overflow.
struct Rgba {
    int r, g, b, a;
};

Rgba Unpack(ImU32 c)
{
    // ImGui keeps red in the lowest byte, while the surface has blue there. 0x80ff0000 is
    // therefore blue 255 with alpha 128.
    return {static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff),
            static_cast<int>((c >> 24) & 0xff)};
}

// Source over destination, coverage in 0..255 (SDL_BLENDMODE_BLEND).
inline void Blend(std::uint32_t& dst, int r, int g, int b, int a)
{
    if (a <= 0) return;
    if (a >= 255) {
        dst = 0xff000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
              static_cast<std::uint32_t>(b);
        return;
    }
    // The 127 rounds the division to the nearest value. Red 255 at alpha 128 over black gives
    // (32640 + 127) / 255 = 128. Over an opaque pixel the new alpha is 128 + 127 = 255, so opaque
    // stays opaque.
    const int ia = 255 - a;
    const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    const int orr = (r * a + dr * ia + 127) / 255, og = (g * a + dg * ia + 127) / 255,
              ob = (b * a + db * ia + 127) / 255;
    const int oa = a + (da * ia + 127) / 255;
    dst = (static_cast<std::uint32_t>(oa) << 24) | (static_cast<std::uint32_t>(orr) << 16) |
          (static_cast<std::uint32_t>(og) << 8) | static_cast<std::uint32_t>(ob);
}

// One colour over a run of pixels: the colour's share is worked out once.
void BlendSpan(std::uint32_t* dst, int count, const Rgba& c)
{
    // Callers pass the difference of two clipped edges, which is negative when the shape lies
    // outside the clip.
    if (count <= 0 || c.a <= 0) return;
    if (c.a >= 255) {
        std::fill(dst, dst + count,
                  0xff000000u | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) |
                      static_cast<std::uint32_t>(c.b));
        return;
    }
    const std::uint32_t a = static_cast<std::uint32_t>(c.a), ia = 255 - a;
    // The colour's part with the rounding already in it; the loop adds the pixel's part. The
    // largest sum is 255 * 255 + 127 = 65152, within the range of the division below. The results
    // equal those of Blend, so fills and single pixels of one colour match.
    const std::uint32_t r = static_cast<std::uint32_t>(c.r) * a + 127, g = static_cast<std::uint32_t>(c.g) * a + 127,
                        b = static_cast<std::uint32_t>(c.b) * a + 127, al = a * 255 + 127;
    // x / 255 for x < 65536, exactly: (x + 1 + (x >> 8)) >> 8.
    const auto div = [](std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    for (int i = 0; i < count; ++i) {
        const std::uint32_t d = dst[i];
        const std::uint32_t orr = div(r + ((d >> 16) & 0xff) * ia), og = div(g + ((d >> 8) & 0xff) * ia),
                            ob = div(b + (d & 0xff) * ia), oa = div(al + (d >> 24) * ia);
        dst[i] = (oa << 24) | (orr << 16) | (og << 8) | ob;
    }
}

} // namespace

bool ImGuiSdl::IsWhite(float u, float v) const
{
    // Solid fills sample the atlas's white texel.
    const float du = (u - whiteU_) * static_cast<float>(atlasWidth_),
                dv = (v - whiteV_) * static_cast<float>(atlasHeight_);
    // The distance is measured in texels, not in texture units: in an atlas 512 wide, 0.001 is
    // 0.51 texel and counts as white, while 0.002 is 1.02 and does not.
    return du > -0.6f && du < 0.6f && dv > -0.6f && dv < 0.6f;
}

// Draws the triangles that DrawCommand has gathered, under the clip that RenderDrawData set on the
// renderer. Nothing happens for an empty list.
void ImGuiSdl::FlushSdl(const ImDrawList& list, const ImDrawCmd& cmd, const std::vector<int>& indices)
{
    if (indices.empty()) return;
    // The indices count from the command's own first vertex, so the base moves by VtxOffset and
    // the vertex count passed below shrinks by the same amount.
    const ImDrawVert* v = list.VtxBuffer.Data + cmd.VtxOffset;
    const int stride = static_cast<int>(sizeof(ImDrawVert));
    SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), reinterpret_cast<const float*>(&v->pos),
                          stride, reinterpret_cast<const SDL_Color*>(&v->col), stride,
                          reinterpret_cast<const float*>(&v->uv), stride,
                          list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices.data(),
                          static_cast<int>(indices.size()), static_cast<int>(sizeof(int)));
    // What SDL queued is drawn before anything that comes after it here.
    SDL_RenderFlush(renderer_);
}

// Fills what it can straight into the surface and leaves the rest to SDL, in the order ImGui gave.
// Needs direct_ set, the font atlas as the command's texture and a display origin of 0,0.
void ImGuiSdl::DrawCommand(const ImDrawList& list, const ImDrawCmd& cmd, const Clip& clip)
{
    const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
    const int count = static_cast<int>(cmd.ElemCount);
    auto* pixels = static_cast<std::uint32_t*>(direct_->pixels);
    // The surface's pitch is in bytes, while the rows here are stepped in 32-bit pixels.
    const int pitch = direct_->pitch / 4;
    // Cut to the surface as well as to the clip. The fills below limit themselves to c and do no
    // other check before they write.
    const Clip c{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, direct_->w),
                 std::min(clip.y1, direct_->h)};
    // Triangles waiting for SDL. They are flushed before each direct fill, because a later shape
    // must cover an earlier one.
    std::vector<int> sdl;
    for (int k = 0; k + 2 < count;) {
        const ImDrawVert &a = vtx[idx[k]], &b = vtx[idx[k + 1]], &d = vtx[idx[k + 2]];
        // An axis-aligned quad of one colour (rectangles, glyphs): two triangles a b c, a c d.
        if (k + 5 < count && idx[k + 3] == idx[k] && idx[k + 4] == idx[k + 2]) {
            const ImDrawVert& e = vtx[idx[k + 5]];
            // Going round a, b, d, e, the sides must run level, upright, level, upright. The
            // comparison is exact, so a quad that is even slightly turned is treated as two
            // triangles.
            const bool aligned = a.pos.y == b.pos.y && b.pos.x == d.pos.x && d.pos.y == e.pos.y && e.pos.x == a.pos.x;
            const bool oneColour = a.col == b.col && a.col == d.col && a.col == e.col;
            if (aligned && oneColour) {
                if (!sdl.empty()) {
                    FlushSdl(list, cmd, sdl);
                    sdl.clear();
                }
                const Rgba col = Unpack(a.col);
                // The corners may come in any direction, so the smaller and larger of each pair
                // are taken.
                const float x0 = std::min(a.pos.x, d.pos.x), x1 = std::max(a.pos.x, d.pos.x);
                const float y0 = std::min(a.pos.y, d.pos.y), y1 = std::max(a.pos.y, d.pos.y);
                // Left and right edges are rounded the same way and the right one is left out, so
                // rectangles sharing an edge neither overlap nor leave a gap. From 10.4 to 20.6,
                // pixels 10 to 20 are filled.
                const int px0 = std::max(c.x0, static_cast<int>(std::lround(x0)));
                const int px1 = std::min(c.x1, static_cast<int>(std::lround(x1)));
                const int py0 = std::max(c.y0, static_cast<int>(std::lround(y0)));
                const int py1 = std::min(c.y1, static_cast<int>(std::lround(y1)));
                // Two opposite corners on the white texel mean that the whole quad samples it, so
                // no texture lookup is needed.
                if (IsWhite(a.uv.x, a.uv.y) && IsWhite(d.uv.x, d.uv.y)) {
                    for (int y = py0; y < py1; ++y)
                        BlendSpan(pixels + static_cast<ptrdiff_t>(y) * pitch + px0, px1 - px0, col);
                } else {
                    // A glyph: nearest texel of the atlas's coverage.
                    const float du = (d.uv.x - a.uv.x) / (d.pos.x - a.pos.x);
                    // Texture units per pixel. A quad without width or height divides by zero
                    // here, but its rounded edges coincide, so no pixel uses the result.
                    const float dv = (d.uv.y - a.uv.y) / (d.pos.y - a.pos.y);
                    for (int y = py0; y < py1; ++y) {
                        // Sampled at the pixel's centre. For a glyph 8 pixels high that spans 8
                        // texels, the first row falls half a texel in and so picks the first
                        // texel; the clamp holds rounding at the border inside the atlas.
                        const float v = a.uv.y + (static_cast<float>(y) + 0.5f - a.pos.y) * dv;
                        const int ty =
                            std::clamp(static_cast<int>(v * static_cast<float>(atlasHeight_)), 0, atlasHeight_ - 1);
                        const std::uint8_t* texels = atlasAlpha_.data() + static_cast<ptrdiff_t>(ty) * atlasWidth_;
                        std::uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
                        for (int x = px0; x < px1; ++x) {
                            const float u = a.uv.x + (static_cast<float>(x) + 0.5f - a.pos.x) * du;
                            const int tx =
                                std::clamp(static_cast<int>(u * static_cast<float>(atlasWidth_)), 0, atlasWidth_ - 1);
                            // The text's alpha times the texel's coverage: 128 with 128 gives
                            // (16384 + 127) / 255 = 64.
                            Blend(row[x], col.r, col.g, col.b, (col.a * texels[tx] + 127) / 255);
                        }
                    }
                }
                // Both triangles of the quad are done.
                k += 6;
                continue;
            }
        }
        // A solid triangle (window corners, anti-aliased edges, fans): colours interpolated.
        if (IsWhite(a.uv.x, a.uv.y) && IsWhite(b.uv.x, b.uv.y) && IsWhite(d.uv.x, d.uv.y)) {
            if (!sdl.empty()) {
                FlushSdl(list, cmd, sdl);
                sdl.clear();
            }
            // Twice the signed area; its sign depends on the winding. Dividing by it makes the
            // weights positive inside the triangle for either direction. A triangle with almost no
            // area is skipped, as the division would blow up.
            const float area = (b.pos.x - a.pos.x) * (d.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (d.pos.x - a.pos.x);
            if (std::fabs(area) > 1e-6f) {
                const Rgba ca = Unpack(a.col), cb = Unpack(b.col), cd = Unpack(d.col);
                const int x0 = std::max(c.x0, static_cast<int>(std::floor(std::min({a.pos.x, b.pos.x, d.pos.x}))));
                const int x1 = std::min(c.x1, static_cast<int>(std::ceil(std::max({a.pos.x, b.pos.x, d.pos.x}))));
                const int y0 = std::max(c.y0, static_cast<int>(std::floor(std::min({a.pos.y, b.pos.y, d.pos.y}))));
                const int y1 = std::min(c.y1, static_cast<int>(std::ceil(std::max({a.pos.y, b.pos.y, d.pos.y}))));
                const float inv = 1.0f / area;
                // With one colour the weights only decide where the span lies, and the row can go
                // to BlendSpan.
                const bool flat = a.col == b.col && a.col == d.col;
                // The weights are linear in x along a row: each gives a half-line, the span is where all meet.
                const float dwa = -(d.pos.y - b.pos.y) * inv, dwb = -(a.pos.y - d.pos.y) * inv;
                for (int y = y0; y < y1; ++y) {
                    std::uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
                    const float py = static_cast<float>(y) + 0.5f;
                    // Weights at x = 0 of this row.
                    const float wa0 = ((b.pos.x) * (d.pos.y - py) - (b.pos.y - py) * (d.pos.x)) * inv;
                    const float wb0 = ((d.pos.x) * (a.pos.y - py) - (d.pos.y - py) * (a.pos.x)) * inv;
                    float lo = static_cast<float>(x0) + 0.5f, hi = static_cast<float>(x1) - 0.5f;
                    // Narrows the row to where the weight w0 + dw * x is not negative. With w0 =
                    // -2 and dw = 0.5 it starts at x = 4; a negative dw gives an end instead. A
                    // weight that does not change along the row and is negative empties it.
                    const auto limit = [&](float w0, float dw) {
                        if (dw > 0)
                            lo = std::max(lo, -w0 / dw);
                        else if (dw < 0)
                            hi = std::min(hi, -w0 / dw);
                        else if (w0 < 0)
                            hi = lo - 1;
                    };
                    limit(wa0, dwa);
                    limit(wb0, dwb);
                    limit(1.0f - wa0 - wb0, -dwa - dwb);
                    if (hi < lo) continue;
                    // Centres with lo <= x + 0.5 < hi: a pixel on an edge two triangles share goes to one.
                    const int sx0 = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
                    const int sx1 = std::min(x1, static_cast<int>(std::ceil(hi - 0.5f)));
                    if (flat) {
                        BlendSpan(row + sx0, sx1 - sx0, ca);
                        continue;
                    }
                    for (int x = sx0; x < sx1; ++x) {
                        const float px = static_cast<float>(x) + 0.5f;
                        // Rounding can push a weight just outside 0 to 1 at an edge. Limiting wb
                        // to what wa leaves keeps the third weight from going negative.
                        const float wa = std::clamp(wa0 + dwa * px, 0.0f, 1.0f);
                        const float wb = std::clamp(wb0 + dwb * px, 0.0f, 1.0f - wa);
                        // Weights in 1/65536ths: the colours mix in integers, rounded.
                        const int ia = static_cast<int>(wa * 65536.0f), ib = static_cast<int>(wb * 65536.0f);
                        // The remainder, so the three always add up to 65536 and equal corners
                        // keep their value: 200 at all three gives (200 * 65536 + 32768) >> 16 =
                        // 200.
                        const int id = 65536 - ia - ib;
                        const auto mix = [&](int pa, int pb, int pd) {
                            return (pa * ia + pb * ib + pd * id + 32768) >> 16;
                        };
                        Blend(row[x], mix(ca.r, cb.r, cd.r), mix(ca.g, cb.g, cd.g), mix(ca.b, cb.b, cd.b),
                              mix(ca.a, cb.a, cd.a));
                    }
                }
            }
            k += 3;
            continue;
        }
        // What is left samples the atlas without being a plain quad, such as a glyph whose corners
        // differ in colour. It is gathered so that neighbours go to SDL in one call.
        for (int t = 0; t < 3; ++t) sdl.push_back(static_cast<int>(idx[k + t]));
        k += 3;
    }
    // Triangles still waiting at the end of the command; the next command may have another clip or
    // texture.
    FlushSdl(list, cmd, sdl);
}

// Walks ImGui's lists in order, since later commands lie over earlier ones. Each command goes to
// DrawCommand or to SDL, and the renderer's clip is put back at the end.
void ImGuiSdl::RenderDrawData(ImDrawData* data)
{
    if (!data || data->CmdListsCount == 0) return;
    SDL_Rect oldClip;
    // The renderer is shared with the rest of the view, whose clip must survive the panels.
    SDL_RenderGetClipRect(renderer_, &oldClip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The board drawn before is in the pixels before the panels go over it.
    if (direct_) SDL_RenderFlush(renderer_);
    // Clip rectangles are in ImGui's display coordinates and are shifted to start at 0,0.
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            // Needed for the direct path too: DrawCommand clips its own fills, but what it passes
            // to FlushSdl is clipped by the renderer.
            SDL_RenderSetClipRect(renderer_, &clip);
            // The alpha copy exists for the font atlas alone, so commands with other textures go
            // through SDL. The origin must be zero because DrawCommand uses vertex positions as
            // pixel positions.
            if (direct_ && cmd.GetTexID() == static_cast<ImTextureID>(fontTexture_) && origin.x == 0 && origin.y == 0) {
                DrawCommand(*list, cmd, Clip{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
                continue;
            }
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // ImDrawVert colours are R,G,B,A bytes in memory, as SDL_Color.
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), reinterpret_cast<const float*>(&v->pos), stride,
                reinterpret_cast<const SDL_Color*>(&v->col), stride, reinterpret_cast<const float*>(&v->uv), stride,
                list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
            // SDL queues geometry. Without the flush, a later command filled directly would reach
            // the pixels first and end up underneath.
            if (direct_) SDL_RenderFlush(renderer_);
        }
    }
    // SDL reports an empty rectangle when no clip was set; passing null turns clipping off again.
    if (oldClip.w > 0 && oldClip.h > 0)
        SDL_RenderSetClipRect(renderer_, &oldClip);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

} // namespace DrennGames::LevelEditor::Window
