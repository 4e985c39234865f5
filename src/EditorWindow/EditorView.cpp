/*
 * Turns SDL events into input for the editor session and draws the board with the ImGui panels
 * over it. HandleEvent mostly records keys, buttons and stroke points for the next frame; board
 * tools, zoom, resizing and close requests act at once. Frame then draws the panels, forwards the
 * recorded input, runs the session's frame and draws the picture, in that order. A requested test
 * play replaces this path from the next frame on: events and drawing go to its stage until it
 * finishes. The title, autosave and difficulty checks run on timers fed by the dt of Frame or
 * Idle, and stand still during a test play.
 */
#include "EditorWindow/EditorView.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "EditorWindow/EditorPanels.h"
#include "EditorWindow/ImGuiSdl.h"
#include "EditorWindow/TestPlayStage.h"
#include "Entities/LevelData.h"
#include "LevelEditor/EditorAutosave.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditorStrings.h"
#include "LevelEditor/LevelFileCheck.h"
#include "LevelEditor/WarnPanel.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Platform/Tween.h"
#include "Rules/Block.h"
#include "Sdl/FontLibrary.h"
#include "Sdl/Renderer.h"
#include "Sdl/SpriteTextures.h"

namespace DrennGames::LevelEditor::Window {

namespace {
// Converts the view's canvas units to the engine's world units when Frame places the camera; the
// board's own points, pan_ and BoardSpanUnits stay in canvas units.
constexpr float CanvasUnitsPerWorldUnit = 128.0f;

// Noto Sans CJK: the collection's Korean face (index 1) shapes Hangul as Korean designers expect.
std::pair<std::string, int> HangulFont()
{
    // The error_code overload makes an unreadable path count as no file instead of throwing, so
    // the search goes on to the next one. The first path that exists wins.
    std::error_code ec;
    for (const std::string& path : Platform::Sdl::FontLibrary::KnownPaths(false))
        if (std::filesystem::is_regular_file(path, ec)) return {path, path.ends_with(".ttc") ? 1 : 0};
    // Reached only when none of the known paths is a file. Face 0 is taken here, whatever file
    // comes back.
    Platform::Sdl::FontLibrary fonts; // fontconfig's pick
    return {fonts.RegularPath(), 0};
}
} // namespace

EditorView::EditorView(EditorSession& session, SDL_Renderer* renderer, const std::string& assetsRoot, int width,
                       int height)
    : session_(session), sdl_(renderer), assets_(assetsRoot), width_(width), height_(height)
{
    // Layout has to come first: it sets scale_, which the ImGui wrapper and the font size below
    // read. In a 1366x768 window scale_ is about 0.711, so the 18 px font is loaded at 13 px.
    Layout();
    renderer_ = std::make_unique<Platform::Sdl::Renderer>(renderer, assetsRoot);
    renderer_->LetterboxColor = Platform::Color::FromRgb(0x1b1d24);
    imgui_ = std::make_unique<ImGuiSdl>(renderer, scale_);
    const auto [path, index] = HangulFont();
    imgui_->LoadFont(path, std::round(18.0f * scale_), index);
    panels_ = std::make_unique<EditorPanels>(*this);
    DifficultyRun::Options run;
    run.SimProgram = DifficultyRun::FindSimProgram();
    run.AssetsFolder = assetsRoot;
    difficulty_ = std::make_unique<DifficultyRun>(run);
    // The copy is played here, in the window, from the next frame on.
    session_.SetTestPlayGame([this](const LevelData& copy, int failedCount, int waveCount) {
        // The level is used only after this call has returned, when the next Frame starts the
        // stage, so a deep copy is kept and not the reference.
        pendingTest_ = PendingTest{copy.DeepCopy(), failedCount, waveCount};
        return true;
    });
}

EditorView::~EditorView()
{
    // The stage goes first. Then the session drops the callback, which captures this: the session
    // is only referenced here and can outlive the view.
    testPlay_.reset();
    session_.SetTestPlayGame({});
}

void EditorView::UseDirectSurface(SDL_Surface* surface)
{
    // The surface is also remembered, because a TestPlayStage is made later and is handed it in
    // StartTestPlay.
    direct_ = surface;
    renderer_->UseDirectSurface(surface);
    imgui_->UseDirectSurface(surface);
}

const std::string& EditorView::FontPath() const { return imgui_->FontPath(); }

const PixelRect* EditorView::ControlRect(const void* control) const { return panels_->RectOf(control); }

// Empty cells show the game board's own empty-cell picture (the first theme).
void EditorView::DressCells()
{
    // Runs in every editor frame after the session's own frame, so cells and bubbles spawned in
    // that frame have their pictures before the board is drawn. The comparison below leaves cells
    // that already have the picture alone.
    const Platform::Sprite* empty = session_.Engine().Resources().GetSprite("theme1_0");
    for (Block* cell : session_.Board().spawnedCellBlocks)
        if (cell && cell->BackgroundImage() && cell->BackgroundImage()->Sprite != empty)
            cell->SetEmptyBlockImage(empty);
    // Bubbles: the game's bubble picture (the pool template carries none).
    const Platform::Sprite* bubble = session_.Engine().Resources().GetSprite(Block::BubblePoolKey);
    for (Platform::Node* node : session_.Board().BubbleParent()->Children())
        if (auto* image = node->GetComponent<Platform::Image>(); image && !image->Sprite) image->Sprite = bubble;
}

// Output pixels per canvas unit. A board square of 798 px shows 600 units, so this is 1.33 at zoom
// 1 and 2.66 at zoom 2.
float EditorView::PixelsPerUnit() const { return board_.w / BoardSpanUnits * zoom_; }

Platform::Vector2 EditorView::BoardPixel(Platform::Vector2 boardPoint) const
{
    // Board y grows upwards and pixel y downwards, hence the minus on y. With the square at (486,
    // 98), 798 px wide and no pan, the point (100, 100) lands on pixel (1018, 364). BoardPoint is
    // the inverse, but it refuses pixels outside the square while this does not.
    const float ppu = PixelsPerUnit();
    return {board_.x + board_.w * 0.5f + (boardPoint.x - pan_.x) * ppu,
            board_.y + board_.h * 0.5f - (boardPoint.y - pan_.y) * ppu};
}

void EditorView::ZoomAt(float px, float py, float factor)
{
    // Taken before zoom_ changes, since BoardPoint works with the current zoom. Outside the square
    // there is no point to hold, so the zoom changes about the present middle.
    const auto before = BoardPoint(px, py);
    zoom_ = std::clamp(zoom_ * factor, MinZoom, MaxZoom);
    if (before) {
        // The point under the mouse stays under it.
        const float ppu = PixelsPerUnit();
        // Solves BoardPoint for pan_ at the new scale. With no pan and the mouse 133 px right of
        // the middle (100 units at zoom 1), zooming to 2 gives a pan of 100 - 133 / 2.66 = 50, and
        // the point stays at that pixel.
        pan_ = {before->x - (px - (board_.x + board_.w * 0.5f)) / ppu,
                before->y - ((board_.y + board_.h * 0.5f) - py) / ppu};
    }
    // The view stays on the board's square.
    const float room = BoardSpanUnits * 0.5f * (1.0f - 1.0f / zoom_);
    // Half the span less the half that is visible: 0 at zoom 1, 150 units at zoom 2 and 225 at
    // zoom 4. Zooming fully out therefore always centres the board again.
    pan_ = {std::clamp(pan_.x, -room, room), std::clamp(pan_.y, -room, room)};
}

void EditorView::Resize(int width, int height)
{
    // A size of zero is raised to 1 so that the layout and the stage never work with an empty
    // output.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    Layout();
    if (testPlay_) testPlay_->Resize(width_, height_);
}

void EditorView::Layout()
{
    // The tighter of the two directions decides, so the panels keep their proportions in a window
    // of another shape. The limits stop them from becoming unreadably small or growing without
    // end.
    scale_ = std::clamp(std::min(width_ / static_cast<float>(DesignWidth), height_ / static_cast<float>(DesignHeight)),
                        0.4f, 3.0f);
    const int left = static_cast<int>(EditorPanels::LeftWidth * scale_);
    const int right = static_cast<int>(EditorPanels::RightWidth * scale_);
    const int bottom = static_cast<int>(EditorPanels::LogHeight * scale_);
    const int margin = static_cast<int>(16 * scale_);
    // At 1920x1080 the panels and margins leave 1920 - 470 - 620 - 32 = 798 by 1080 - 86 - 32 =
    // 962 px. The square takes the smaller side and is centred in the rest, at (486, 98). The
    // floor of 16 px keeps the square's width above zero, which BoardPoint needs because it
    // divides by a scale made from it.
    const int areaW = std::max(width_ - left - right - 2 * margin, 16);
    const int areaH = std::max(height_ - bottom - 2 * margin, 16);
    const int side = std::min(areaW, areaH);
    board_ = {left + margin + (areaW - side) / 2, margin + (areaH - side) / 2, side, side};
}

Platform::Vector2 EditorView::CellPixel(int row, int column) const
{
    return BoardPixel(session_.Board().CellCenter(row, column));
}

bool EditorView::PanelUnder(float x, float y)
{
    // Asked at the press itself: WantCaptureMouse is from the last frame,
    // when the mouse may still have been over a panel on its way to the board.
    const ImGuiContext* g = ImGui::GetCurrentContext();
    // Without an ImGui context there are no panels, so nothing can cover the board.
    if (!g) return false;
    // A modal popup owns the mouse everywhere, also outside its own rectangle.
    if (ImGui::GetTopMostPopupModal()) return true;
    for (const ImGuiWindow* w : g->Windows)
        if (w->WasActive && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoInputs) &&
            w->OuterRectClipped.Contains(ImVec2(x, y)))
            return true;
    return false;
}

std::optional<Platform::Vector2> EditorView::BoardPoint(float px, float py) const
{
    // Callers take an empty result as "not on the board"; ForwardInput hands it on to the input as
    // no mouse position.
    if (!board_.Contains(px, py)) return std::nullopt;
    const float ppu = PixelsPerUnit();
    return Platform::Vector2{pan_.x + (px - (board_.x + board_.w * 0.5f)) / ppu,
                             pan_.y + ((board_.y + board_.h * 0.5f) - py) / ppu};
}

std::optional<EditorKey> EditorView::KeyOf(int scancode)
{
    // Scancodes name physical keys, so the shortcuts keep their places whatever keyboard layout or
    // input language is active. Both Return keys share one EditorKey, while of the modifiers only
    // the left ones are mapped.
    switch (scancode) {
    case SDL_SCANCODE_LCTRL: return EditorKey::LeftControl;
    case SDL_SCANCODE_LSHIFT: return EditorKey::LeftShift;
    case SDL_SCANCODE_S: return EditorKey::S;
    case SDL_SCANCODE_W: return EditorKey::W;
    case SDL_SCANCODE_Z: return EditorKey::Z;
    case SDL_SCANCODE_Y: return EditorKey::Y;
    case SDL_SCANCODE_UP: return EditorKey::UpArrow;
    case SDL_SCANCODE_DOWN: return EditorKey::DownArrow;
    case SDL_SCANCODE_KP_MINUS: return EditorKey::KeypadMinus;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return EditorKey::Return;
    case SDL_SCANCODE_ESCAPE: return EditorKey::Escape;
    case SDL_SCANCODE_TAB: return EditorKey::Tab;
    default: return std::nullopt;
    }
}

// --- board tools ---------------------------------------------------------------------------

const char* EditorView::ToolName(BoardTool tool)
{
    switch (tool) {
    case BoardTool::Brush: return "브러시 Brush";
    case BoardTool::Rectangle: return "사각 채우기 Rectangle";
    case BoardTool::Flood: return "영역 채우기 Flood";
    case BoardTool::Copy: return "복사 Copy";
    case BoardTool::Paste: return "붙여넣기 Paste";
    default: return "";
    }
}

const void* EditorView::ToolControl(BoardTool tool)
{
    // Only the addresses matter: each tool has its own byte, which serves as a unique key for the
    // recorded rectangle. Count itself is not a valid argument, as it would point past the array.
    static const char ids[static_cast<int>(BoardTool::Count)] = {};
    return &ids[static_cast<int>(tool)];
}

void EditorView::SetTool(BoardTool tool)
{
    tool_ = tool;
    // Forgets a drag begun with the former tool, so its release is not carried out by the new one.
    toolStart_.reset();
}

std::optional<std::pair<int, int>> EditorView::CellAt(float px, float py) const
{
    const auto point = BoardPoint(px, py);
    if (!point) return std::nullopt;
    // A point inside the square can still miss every cell, so this is empty more often than
    // BoardPoint is.
    const Block* cell = session_.Board().HitTest(*point);
    if (!cell) return std::nullopt;
    return std::pair{cell->RowId, cell->ColumnId};
}

std::optional<CellRect> EditorView::DraggedRect() const
{
    if (!toolStart_ || (tool_ != BoardTool::Rectangle && tool_ != BoardTool::Copy)) return std::nullopt;
    const auto at = CellAt(mouseX_, mouseY_);
    // With the mouse off the cells the rectangle falls back to the start cell alone, the same rule
    // ToolMouse applies at the release, so the outline shows what will be filled or copied.
    const auto end = at.value_or(*toolStart_);
    return CellRect{toolStart_->first, toolStart_->second, end.first, end.second};
}

bool EditorView::ToolMouse(bool down, float x, float y)
{
    // False leaves the event to the ordinary button handling in HandleEvent, which is how the
    // brush gets its strokes.
    if (tool_ == BoardTool::Brush) return false;
    if (down) {
        // Checked at the press only. Once a drag has begun, its release is taken wherever the
        // mouse is, even over a panel.
        if (!board_.Contains(x, y) || PanelUnder(x, y) || WarnPanel::IsEnableWarnPanel) return false;
        toolStart_ = CellAt(x, y);
        return toolStart_.has_value();
    }
    // A release with no press taken by a tool is not the tool's.
    if (!toolStart_) return false;
    const auto start = *toolStart_;
    const auto end = CellAt(x, y).value_or(start);
    // Cleared before the tool runs, so the drag is over whatever the tool returns or throws.
    toolStart_.reset();
    LevelEditTools& tools = session_.Tools();
    const CellRect rect{start.first, start.second, end.first, end.second};
    std::string why;
    // The tools report a refusal as text, empty meaning done. An exception is turned into the same
    // text, so it ends up in the log line and does not leave the event handling.
    try {
        switch (tool_) {
        case BoardTool::Rectangle: why = tools.FillRect(rect); break;
        case BoardTool::Flood: why = tools.FloodFill(end.first, end.second); break;
        case BoardTool::Copy:
            why = tools.Copy(rect);
            // Both ends count, hence the + 1: rows 2 to 4 and columns 1 to 5 are logged as 3x5.
            if (why.empty())
                LevelEditLog::Log("복사 Copied " + std::to_string(rect.Bottom() - rect.Top() + 1) + "x" +
                                  std::to_string(rect.Right() - rect.Left() + 1));
            break;
        case BoardTool::Paste: why = tools.Paste(end.first, end.second); break;
        default: break;
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) LevelEditLog::Error(why);
    return true;
}

void EditorView::ToolKey(int scancode, unsigned modifiers)
{
    // Ctrl+V pastes at the cell under the mouse, whatever the tool; Ctrl+C copies the dragged rectangle.
    if (!(modifiers & KMOD_CTRL) || ImGui::GetIO().WantTextInput || WarnPanel::IsEnableWarnPanel) return;
    // Tests the physical V key; the modifier check above accepts either Ctrl. With the mouse off
    // the cells nothing is pasted and nothing is logged.
    if (scancode == SDL_SCANCODE_V)
        if (const auto cell = CellAt(mouseX_, mouseY_)) {
            if (const std::string why = session_.Tools().Paste(cell->first, cell->second); !why.empty())
                LevelEditLog::Error(why);
        }
}

void EditorView::DrawToolOverlay()
{
    const auto rect = DraggedRect();
    if (!rect) return;
    // CellPixel gives centres, so half a cell is added on each side to make the outline enclose
    // the corner cells. It follows the zoom through PixelsPerUnit.
    const float half = session_.Board().CellSize() * 0.5f * PixelsPerUnit();
    const auto a = CellPixel(rect->Top(), rect->Left());
    const auto b = CellPixel(rect->Bottom(), rect->Right());
    // The foreground list is drawn after ImGui's windows, and the board lies under them all, so
    // the outline shows over both.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImU32 colour = tool_ == BoardTool::Copy ? IM_COL32(90, 200, 255, 255) : IM_COL32(255, 210, 70, 255);
    draw->AddRect(ImVec2(a.x - half, a.y - half), ImVec2(b.x + half, b.y + half), colour, 0, 0, 3.0f * scale_);
}

void EditorView::HandleEvent(const SDL_Event& e)
{
    // ImGui sees every event first, in a test play too; otherwise the button back to the editor
    // could not be clicked.
    imgui_->ProcessEvent(e);
    if (testPlay_) {
        // The game has the mouse and Escape; the editor's keys wait.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Resize(e.window.data1, e.window.data2);
        else if (e.type == SDL_QUIT)
            RequestClose();
        else
            testPlay_->HandleEvent(e);
        return;
    }
    switch (e.type) {
    case SDL_MOUSEMOTION:
        mouseX_ = static_cast<float>(e.motion.x);
        mouseY_ = static_cast<float>(e.motion.y);
        // Only a button pressed on the board adds points. Several motions can arrive between two
        // frames, and keeping them all lets ForwardInput paint without gaps.
        if ((buttons_[0] && buttonOnBoard_[0]) || (buttons_[1] && buttonOnBoard_[1]))
            stroke_.push_back({mouseX_, mouseY_});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
        mouseX_ = static_cast<float>(e.button.x);
        mouseY_ = static_cast<float>(e.button.y);
        // Other buttons, such as the middle one, update the mouse position and nothing else.
        if (b < 0) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The check on buttons_[0] keeps a tool from taking the release of a press the ordinary
        // path already has, which would leave that button held.
        if (b == 0 && !buttons_[0] && ToolMouse(down, mouseX_, mouseY_)) break;
        // The place of the release is the stroke's last point. It must be added before buttons_
        // changes, as the test needs the state from before the release.
        if (!down && buttons_[b] && buttonOnBoard_[b]) stroke_.push_back({mouseX_, mouseY_});
        buttons_[b] = down;
        if (down) buttonTapped_[b] = true;
        // A press that starts over a panel belongs to the panel for its whole drag.
        if (down) {
            buttonOnBoard_[b] = board_.Contains(mouseX_, mouseY_) && !PanelUnder(mouseX_, mouseY_);
            if (buttonOnBoard_[b]) stroke_.push_back({mouseX_, mouseY_});
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = KeyOf(e.key.keysym.scancode)) {
            keys_[static_cast<int>(*key)] = e.type == SDL_KEYDOWN;
            // The tap outlives a release before the next frame, so a key pressed and let go
            // between two frames still counts once in ForwardInput.
            if (e.type == SDL_KEYDOWN) keyTapped_[static_cast<int>(*key)] = true;
        }
        // Auto-repeat is left out, so holding Ctrl+V pastes once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) ToolKey(e.key.keysym.scancode, e.key.keysym.mod);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(e.window.data1, e.window.data2);
        // -1 lies outside the board square, so no cell counts as under the mouse until it comes
        // back.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseX_ = mouseY_ = -1;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases that happen while another window has the focus do not arrive here; without
            // this a key or button would stay held.
            std::fill(std::begin(keys_), std::end(keys_), false);
            buttons_[0] = buttons_[1] = false;
        }
        break;
    case SDL_MOUSEWHEEL:
        // Ctrl+wheel zooms the board about the mouse; the wheel alone is the panels'.
        if ((SDL_GetModState() & KMOD_CTRL) || keys_[static_cast<int>(EditorKey::LeftControl)]) {
            if (board_.Contains(mouseX_, mouseY_) && !PanelUnder(mouseX_, mouseY_) && e.wheel.y != 0)
                ZoomAt(mouseX_, mouseY_, std::pow(1.15f, static_cast<float>(e.wheel.y)));
        }
        break;
    case SDL_QUIT: RequestClose(); break;
    default: break;
    }
}

void EditorView::ForwardInput()
{
    EditorInput& input = session_.Input();
    const ImGuiIO& io = ImGui::GetIO();
    // A stroke begun on the board keeps its position even when ImGui wants the mouse.
    const bool overPanel = io.WantCaptureMouse && !(buttonOnBoard_[0] || buttonOnBoard_[1]);
    bool strokeHeld[2];
    for (int b = 0; b < 2; ++b) strokeHeld[b] = (buttons_[b] || buttonTapped_[b]) && buttonOnBoard_[b];
    // The points a quick stroke passed between two frames go to the brush one
    // by one; while the button is still down the frame itself takes the last.
    const bool stillHeld = (buttons_[0] && buttonOnBoard_[0]) || (buttons_[1] && buttonOnBoard_[1]);
    const bool strokeEnded = !stroke_.empty() && !stillHeld;
    // With the button still down, a press and two moves make three points: two are stepped here
    // and session_.Frame takes the third. A press, two moves and a release between two frames make
    // four, all stepped here, and the frame that follows sees the button up.
    const size_t between = strokeEnded ? stroke_.size() : (stroke_.empty() ? 0 : stroke_.size() - 1);
    for (size_t i = 0; i < between; ++i) {
        input.SetMousePosition(BoardPoint(stroke_[i].x, stroke_[i].y));
        for (int b = 0; b < 2; ++b) input.SetMouseButton(b, strokeHeld[b]);
        session_.BrushStep();
    }
    stroke_.clear();
    // Set again after the loop, which left the input at an older point of the stroke.
    input.SetMousePosition(overPanel ? std::nullopt : BoardPoint(mouseX_, mouseY_));
    for (int b = 0; b < 2; ++b) {
        input.SetMouseButton(b, strokeHeld[b] && !strokeEnded);
        buttonTapped_[b] = false;
    }

    // While a field takes typing, letters and arrows are text, not shortcuts;
    // Control+S and Control+W still save and test, and the confirm panel
    // still hears Return and Escape.
    const bool typing = io.WantTextInput;
    bool held[static_cast<int>(EditorKey::Count)];
    for (int k = 0; k < static_cast<int>(EditorKey::Count); ++k) {
        held[k] = keys_[k] || keyTapped_[k];
        // A modifier held at this frame still counts at the next one when it is
        // let go before it: Ctrl released in the same instant as the Z it modified.
        const bool modifier =
            k == static_cast<int>(EditorKey::LeftControl) || k == static_cast<int>(EditorKey::LeftShift);
        keyTapped_[k] = modifier && keys_[k];
    }
    const bool control = held[static_cast<int>(EditorKey::LeftControl)];
    for (int k = 0; k < static_cast<int>(EditorKey::Count); ++k) {
        const auto key = static_cast<EditorKey>(k);
        bool pass = !typing || key == EditorKey::LeftControl || key == EditorKey::LeftShift;
        if (typing && control && (key == EditorKey::S || key == EditorKey::W)) pass = true;
        if (WarnPanel::IsEnableWarnPanel && (key == EditorKey::Return || key == EditorKey::Escape)) pass = true;
        // Every key is written in every frame, the blocked ones as not held, so a shortcut key
        // still down when a field takes the keyboard does not stay held in the input.
        input.SetKey(key, pass && held[k]);
    }
}

void EditorView::ForgetDevices()
{
    // Called on entering and on leaving a test play. The editor records no device events in
    // between, so a key let go during the game would otherwise seem held afterwards.
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(keyTapped_), std::end(keyTapped_), false);
    for (int b = 0; b < 2; ++b) buttons_[b] = buttonTapped_[b] = buttonOnBoard_[b] = false;
    stroke_.clear();
}

void EditorView::StartTestPlay()
{
    // Needs a pending test, which Frame checks. It is moved out and cleared first, so the same
    // request cannot start a second stage.
    PendingTest test = std::move(*pendingTest_);
    pendingTest_.reset();
    // Keys held for the shortcut (Ctrl+W) are not the game's.
    ForgetDevices();
    testPlay_ = std::make_unique<TestPlayStage>(sdl_, direct_, assets_, width_, height_);
    testPlay_->Start(test.Level, test.FailedCount, test.WaveCount, testPlaySound_);
}

void EditorView::EndTestPlay()
{
    // The stage is destroyed before the session is told, so the session's code never runs beside a
    // live game. Frame calls this after the stage's frame has returned, not from inside it.
    testPlay_.reset();
    ForgetDevices();
    session_.EndTestPlay();
}

void EditorView::TestPlayFrame(float dt)
{
    imgui_->NewFrame(width_, height_, dt);
    const float s = scale_;
    const Platform::Sdl::Viewport& game = testPlay_->GameViewport();
    // The game's left offset is the width of the free band beside it. Under 160 scaled px the help
    // panel is left out; with 300 px at scale 1 the panel is min(268, 420) = 268 px wide.
    const float side = static_cast<float>(game.x);
    if (side >= 160 * s) {
        ImGui::SetNextWindowPos(ImVec2(16 * s, 16 * s));
        ImGui::SetNextWindowSize(ImVec2(std::min(side - 32 * s, 420 * s), 0));
        ImGui::Begin("테스트 플레이 / Test play", nullptr,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings);
        const LevelData& level = session_.Manager().EditingLevelData();
        ImGui::Text("시즌 Season %d  레벨 Level %d  (%dx%d)", level.SeasonNumber, level.LevelNumber, level.RowCount,
                    level.ColumnCount);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped(
            "저장되지 않음: 에디터의 레벨은 그대로입니다. / Not saved: the level in the editor stays as it is.");
        ImGui::PopStyleColor();
        ImGui::Spacing();
        ImGui::TextWrapped(
            "도형을 보드로 끌어다 놓으세요. Esc를 누르거나 레벨이 끝나면 에디터로 돌아갑니다. / Drag the "
            "shapes onto the board. Esc, or the level's end, returns to the editor.");
        // Finish only asks for the end: the stage still draws this frame, and Frame sees
        // Finished() afterwards and takes the stage down.
        if (ImGui::Button("에디터로 돌아가기 / Back to the editor (Esc)")) testPlay_->Finish();
        ImGui::End();
    }
    // Drawn between NewFrame and Render so that the help panel and its button lie over the game's
    // picture.
    testPlay_->Frame(dt);
    imgui_->Render();
}

void EditorView::Frame(float dt)
{
    // A request made during the previous frame starts here, before anything is drawn, so a stage
    // never appears halfway through an editor frame.
    if (pendingTest_ && !testPlay_) StartTestPlay();
    if (testPlay_) {
        TestPlayFrame(dt);
        if (testPlay_->Finished()) EndTestPlay();
        return;
    }
    imgui_->NewFrame(width_, height_, dt);
    panels_->Draw(dt);
    DrawToolOverlay();
    // After NewFrame, so that ImGui's wishes for mouse and keyboard are up to date, and before
    // session_.Frame, which reads the input set here.
    ForwardInput();
    session_.Frame(dt);
    RefreshTitle(dt);
    WatchDifficulty(dt);
    DressCells();

    Platform::Engine& engine = session_.Engine();
    // The camera takes half the visible height in world units: 300 / 128 = 2.34 at zoom 1 and half
    // that at zoom 2. It must match PixelsPerUnit, or the mouse would hit other cells than those
    // drawn under it.
    engine.MainCamera().OrthographicSize = BoardSpanUnits * 0.5f / zoom_ / CanvasUnitsPerWorldUnit;
    engine.MainCamera().Position = {pan_.x / CanvasUnitsPerWorldUnit, pan_.y / CanvasUnitsPerWorldUnit};
    renderer_->Draw(engine, Platform::Sdl::Viewport{board_.x, board_.y, board_.w, board_.h});
    imgui_->Render();
}

void EditorView::OpenLevelBrowser(bool open) { panels_->OpenBrowser(open); }

int EditorView::NextFrameInMs() const
{
    // The needs for an immediate frame are tested first, so the slower polling for the difficulty
    // run cannot delay an animation.
    if (testPlay_ || pendingTest_) return 0;
    if (panels_->LogSettling()) return 0;
    Platform::Engine& engine = session_.Engine();
    if (engine.Tweens().ActiveCount() > 0 || engine.Routines().RunningCount() > 0) return 0;
    if (renderer_->Sprites().AheadPending()) return 0;
    if (difficultyOn_ && difficulty_->IsRunning()) return NextFramePollMs;
    return -1;
}

void EditorView::Idle(float dt)
{
    // Frame skips the same two checks during a test play, so their timers pause whichever of the
    // two is called.
    if (testPlay_) return;
    RefreshTitle(dt);
    WatchDifficulty(dt);
}

bool EditorView::HasUnsavedChanges()
{
    LevelEditManager& manager = session_.Manager();
    const LevelData& edited = manager.EditingLevelData();
    // With no file to compare with, the level is measured against fresh_, the level as start-up
    // left it. Before the manager is initialised fresh_ may be missing, and the answer is then
    // true.
    if (!manager.IsExistLevelJson(edited.SeasonNumber, edited.LevelNumber)) {
        // A level never saved: changed once it is not the empty level the editor started with.
        if (!fresh_ && manager.IsInitialized()) fresh_ = edited.DeepCopy();
        // Season and level number are compared on their own, so choosing another number counts as
        // a change even if IsCompare finds the rest equal.
        return !fresh_ || !LevelData::IsCompare(*fresh_, edited) || fresh_->SeasonNumber != edited.SeasonNumber ||
               fresh_->LevelNumber != edited.LevelNumber;
    }
    LevelData saved;
    // A file that exists but cannot be read counts as unsaved, so closing asks first and does not
    // drop the work unseen.
    if (!manager.ReadLevelData(edited.SeasonNumber, edited.LevelNumber, saved)) return true;
    return !LevelData::IsCompare(saved, edited);
}

void EditorView::RefreshTitle(float dt)
{
    LevelEditManager& manager = session_.Manager();
    if (!manager.IsInitialized()) return;
    // Must come before the restore offer below, as a restored level would otherwise be taken for
    // the untouched one.
    if (!fresh_) fresh_ = manager.EditingLevelData().DeepCopy();
    if (!restoreOffered_) {
        restoreOffered_ = true;
        EditorAutosave::OfferRestore(session_);
    }
    // Counted before the half-second return; after it, only the dt of the calls that get through
    // would add up.
    autosaveAge_ += dt;
    // titleAge_ starts at 1, so the first call gets through at once. Later ones read the level's
    // file at most twice a second.
    if ((titleAge_ += dt) < 0.5f) return;
    titleAge_ = 0;
    const bool unsaved = HasUnsavedChanges();
    const LevelData& level = manager.EditingLevelData();
    title_ = "Plorrix level editor - Season " + std::to_string(level.SeasonNumber) + " Level " +
             std::to_string(level.LevelNumber) + (unsaved ? " *" : "");
    // A level just loaded (it is as its file says) that has an autosave: offer it.
    const std::string shown = manager.WorkingFolder().string() + "|" + std::to_string(level.SeasonNumber) + "|" +
                              std::to_string(level.LevelNumber);
    // The folder is part of the key, so the same season and level in another folder counts as
    // newly loaded. The key is stored even when the level has changes, so each switch is looked at
    // once.
    if (shown != shownLevel_) {
        shownLevel_ = shown;
        if (!unsaved) EditorAutosave::OfferRestore(session_, EditorAutosave::PathFor(manager));
    }
    // Kept every minute while unsaved; dropped once saved. Not while a question is open.
    if (WarnPanel::IsEnableWarnPanel) return;
    // Reached only with no question open. While a restore is being offered, the level still equals
    // its file, and the last branch would delete the autosave in question.
    std::error_code ec;
    // The age also grows while the level is saved, and only a write resets it. A first change
    // after five saved minutes is therefore kept at the next look, and further changes at least a
    // minute later.
    if (unsaved && autosaveAge_ >= 60.0f) {
        autosaveAge_ = 0;
        EditorAutosave::Write(manager);
    } else if (!unsaved && std::filesystem::exists(EditorAutosave::PathFor(manager), ec)) {
        EditorAutosave::Remove(manager);
    }
}

void EditorView::EnableDifficulty(bool on)
{
    difficultyOn_ = on;
    // An empty text matches no level, so switching on makes the next WatchDifficulty look at the
    // level even if it has not changed. Nothing starts here.
    difficultyLevel_.clear();
    difficultyNote_.clear();
    if (!on) difficulty_->Cancel();
}

void EditorView::WatchDifficulty(float dt)
{
    if (!difficultyOn_ || !session_.Manager().IsInitialized()) return;
    // Looked at twice a second, and not while a stroke is under way.
    if ((difficultyAge_ += dt) < 0.5f || session_.Manager().History().InStep()) return;
    // The age grows during a stroke as well, so a long stroke is followed by a check as soon as it
    // ends. Levels are compared as JSON, so a change undone before the check starts no new run.
    difficultyAge_ = 0;
    const LevelData& level = session_.Manager().EditingLevelData();
    std::string json = level.ToJson();
    if (json == difficultyLevel_) return;
    // Stored before the level is judged, so an unplayable level is not checked again until it
    // changes.
    difficultyLevel_ = std::move(json);
    std::string reason;
    if (!level.Achievement)
        reason = "미션이 없습니다 / The level has no mission yet";
    else if (!LevelFileCheck::CheckLevel(level, reason))
        reason = "플레이할 수 없습니다 / Not playable: " + reason;
    // An empty reason means playable and decides below. A level that cannot be played also cancels
    // the run for the level before it.
    difficultyNote_ = reason;
    if (reason.empty())
        difficulty_->Start(level);
    else
        difficulty_->Cancel();
}

void EditorView::StopForSignal()
{
    // Writes files and builds strings, so it belongs in the main loop and not inside a signal
    // handler. The caller learns of the end through WantsQuit.
    if (testPlay_) EndTestPlay();
    if (session_.Manager().IsInitialized() && HasUnsavedChanges()) {
        const bool written = EditorAutosave::Write(session_.Manager());
        Platform::Log::Info(std::string("editor: stopped by a signal; ") +
                            (written ? "unsaved changes kept in " : "could not keep unsaved changes in ") +
                            EditorAutosave::PathFor(session_.Manager()).string());
    }
    quit_ = true;
}

void EditorView::RequestClose()
{
    // Closing during a test play ends the test first; the question follows.
    if (testPlay_) EndTestPlay();
    // A second close request while a question is open is ignored and does not replace that
    // question.
    if (quit_ || WarnPanel::IsEnableWarnPanel) return;
    if (!HasUnsavedChanges()) {
        quit_ = true;
        return;
    }
    // The answer comes later and captures this, so the view has to exist until then. On yes the
    // autosave is removed first, or the dropped changes would be offered again at the next start;
    // on no nothing changes and the editor goes on.
    WarnPanel::Ask(
        [this] {
            // Closing without saving: the designer chose to drop the changes.
            EditorAutosave::Remove(session_.Manager());
            quit_ = true;
        },
        [] {}, EditorPanels::QuitQuestion);
}

} // namespace DrennGames::LevelEditor::Window
