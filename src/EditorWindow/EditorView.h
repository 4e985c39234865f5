#pragma once
// EditorView: the level editor drawn into one SDL_Renderer: the board in the
// middle with the game's own renderer and sprites, the panels of the panel
// model around it with Dear ImGui, the log line under the board and the
// confirm panel over everything. It holds no rule: every click and key goes
// to the panel model or to the editor's input, the same calls a script makes.
//
// The window and the offscreen target use it alike: HandleEvent takes SDL
// events (from the window's queue, or made up by a test), Frame draws one
// frame and runs one editor frame. Layout scales with the output: 1920x1080
// is the design size.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "LevelEditor/DifficultyRun.h"
#include "LevelEditor/EditorInput.h"
#include "LevelEditor/LevelEditTools.h"
#include "Platform/Vector.h"

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Platform::Sdl {
class Renderer;
class FontLibrary;
} // namespace Platform::Sdl

namespace DrennGames::LevelEditor {
class EditorSession;
}

namespace DrennGames::LevelEditor::Window {

class ImGuiSdl;
class EditorPanels;
class TestPlayStage;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// What a left press on the board does: paint with the brush (a stroke), fill
// the dragged rectangle, flood-fill the clicked region, copy the dragged
// rectangle, or paste the copied cells with their top left at the click.
enum class BoardTool { Brush, Rectangle, Flood, Copy, Paste, Count };

class EditorView {
public:
    static constexpr int DesignWidth = 1920;
    static constexpr int DesignHeight = 1080;
    // Canvas units shown across the board square (the largest board is 558).
    static constexpr float BoardSpanUnits = 600.0f;

    EditorView(EditorSession& session, SDL_Renderer* renderer, const std::string& assetsRoot, int width, int height);
    ~EditorView();
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    void Resize(int width, int height);
    void HandleEvent(const SDL_Event& event);
    // One frame: the panels (their clicks go to the model), the editor's
    // frame with the input of this frame, then the picture.
    void Frame(float dt);
    // How soon the view wants a frame drawn with no input: 0 at once (a test
    // play, a log line popping in, the board's tweens or routines, pictures on
    // their way from the worker), NextFramePollMs while the difficulty run
    // reports, -1 not until something happens.
    int NextFrameInMs() const;
    static constexpr int NextFramePollMs = 100;
    // What a frame does besides drawing, for the time between drawn frames:
    // the title, the autosave and the difficulty watch.
    void Idle(float dt);

    // Closing the window: with unsaved changes the confirm panel asks first.
    void RequestClose();
    bool WantsQuit() const { return quit_; }
    // SIGINT / SIGTERM: the editor closes without asking; unsaved changes go to
    // the autosave file beside the level first.
    void StopForSignal();
    // The edited level differs from its file (or has none), as a load asks.
    bool HasUnsavedChanges();
    // The window's title: the level, and "*" while it has unsaved changes
    // (looked at twice a second, as it reads the level's file).
    const std::string& Title() const { return title_; }

    // --- difficulty while editing -------------------------------------------------
    // The casual bot's background run on the open level, restarted when the
    // level changes (not mid-stroke), idle when it has not.
    DifficultyRun& Difficulty() { return *difficulty_; }
    // Why the level is not measured now (empty while it is or has been).
    const std::string& DifficultyNote() const { return difficultyNote_; }
    void EnableDifficulty(bool on);
    bool DifficultyEnabled() const { return difficultyOn_; }

    // --- board tools ---------------------------------------------------------------
    BoardTool Tool() const { return tool_; }
    void SetTool(BoardTool tool);
    static const char* ToolName(BoardTool tool);
    // The address the tool's button is recorded under (for ControlRect).
    static const void* ToolControl(BoardTool tool);
    // The cell under an output pixel, if any.
    std::optional<std::pair<int, int>> CellAt(float px, float py) const;
    // The rectangle being dragged with a rectangle or copy tool (start and the cell under the mouse).
    std::optional<CellRect> DraggedRect() const;

    // --- layout (for the window, tests and screenshots) ----------------------
    float UiScale() const { return scale_; }
    const PixelRect& BoardRect() const { return board_; }
    // Board zoom: 1 fits the whole board square in BoardRect (a 12x12 board
    // fits a 1366x768 window); Ctrl+wheel zooms about the mouse.
    static constexpr float MinZoom = 1.0f;
    static constexpr float MaxZoom = 4.0f;
    float Zoom() const { return zoom_; }
    void ZoomAt(float px, float py, float factor);
    float PixelsPerUnit() const;
    // The output pixel at the centre of a board cell.
    Platform::Vector2 CellPixel(int row, int column) const;
    Platform::Vector2 BoardPixel(Platform::Vector2 boardPoint) const;
    // Output pixel -> the board's units; none outside the board square.
    std::optional<Platform::Vector2> BoardPoint(float px, float py) const;
    static bool PanelUnder(float x, float y);
    // The level browser's window, as its button opens it.
    void OpenLevelBrowser(bool open);
    const std::string& FontPath() const;
    Platform::Sdl::Renderer& BoardRenderer() { return *renderer_; }
    SDL_Renderer* SdlRenderer() const { return sdl_; }
    // Where a control of the panel model was drawn last frame (null: not drawn).
    const PixelRect* ControlRect(const void* control) const;
    EditorSession& Session() { return session_; }

    // --- test play ---------------------------------------------------------------
    // The offscreen target's pixels, for the software fast path of every renderer the view makes.
    void UseDirectSurface(SDL_Surface* surface);
    // The game of a test play under way (its first frame comes with the
    // frame after the play button or Ctrl+W), else null.
    TestPlayStage* TestPlay() { return testPlay_.get(); }
    bool IsTestPlaying() const { return testPlay_ != nullptr || pendingTest_.has_value(); }
    // Test plays with the game's sounds (the desktop window; offscreen pictures stay silent).
    void EnableTestPlaySound(bool on) { testPlaySound_ = on; }

private:
    struct PendingTest {
        LevelData Level;
        int FailedCount = 0;
        int WaveCount = 0;
    };
    void StartTestPlay();
    void EndTestPlay();
    void TestPlayFrame(float dt);
    void ForgetDevices();

    void Layout();
    void ForwardInput();
    void DressCells();
    static std::optional<EditorKey> KeyOf(int scancode);
    // A press or release of the left button that a board tool takes (true: taken).
    bool ToolMouse(bool down, float x, float y);
    void ToolKey(int scancode, unsigned modifiers);
    void DrawToolOverlay();

    EditorSession& session_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Platform::Sdl::Renderer> renderer_;
    std::unique_ptr<ImGuiSdl> imgui_;
    std::unique_ptr<EditorPanels> panels_;
    std::string assets_;
    SDL_Surface* direct_ = nullptr;
    std::optional<PendingTest> pendingTest_;
    std::unique_ptr<TestPlayStage> testPlay_;
    bool testPlaySound_ = false;
    int width_, height_;
    float scale_ = 1.0f;
    PixelRect board_;
    // What the devices say; forwarded each frame after ImGui has taken its share.
    float mouseX_ = -1, mouseY_ = -1;
    bool buttons_[2] = {false, false};
    bool buttonOnBoard_[2] = {false, false};
    // Where the mouse went since the last frame while a button held on the
    // board (the press included): the brush goes through every point.
    std::vector<Platform::Vector2> stroke_;
    bool keys_[static_cast<int>(EditorKey::Count)] = {};
    // Pressed since the last frame (modifiers: or held at it): held for at least
    // that frame, even when released again before it (a quick click or key tap).
    bool buttonTapped_[2] = {false, false};
    bool keyTapped_[static_cast<int>(EditorKey::Count)] = {};
    bool quit_ = false;
    float zoom_ = 1.0f;
    Platform::Vector2 pan_{}; // board point at the middle of BoardRect
    void RefreshTitle(float dt);
    void WatchDifficulty(float dt);
    std::unique_ptr<DifficultyRun> difficulty_;
    std::string difficultyLevel_; // the JSON of the level last measured
    std::string difficultyNote_;
    float difficultyAge_ = 1.0f;
    bool difficultyOn_ = false; // the desktop window turns it on; offscreen pictures stay still
    std::string title_ = "Plorrix level editor";
    std::optional<LevelData> fresh_; // the level as start-up left it
    float titleAge_ = 1.0f;
    float autosaveAge_ = 0;
    bool restoreOffered_ = false;
    std::string shownLevel_; // working folder, season and level the title last showed
    BoardTool tool_ = BoardTool::Brush;
    std::optional<std::pair<int, int>> toolStart_;
};

} // namespace DrennGames::LevelEditor::Window
