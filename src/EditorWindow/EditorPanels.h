#pragma once
// EditorPanels: the ImGui drawing of the panel model (LevelEditUI): one call
// per frame draws every shown control and forwards each click, choice and
// keystroke to the control's own setter (SetText, SetIsOn, SetValue, Click),
// the same calls a script makes. No rule lives here; what is shown, usable
// and what a click does all come from the model.
#include <string>
#include <unordered_map>

#include "EditorWindow/EditorView.h"
#include "LevelEditor/LevelBrowser.h"

struct SDL_Texture;

namespace DrennGames {
struct ShapeTemplate;
}

namespace DrennGames::LevelEditor::Window {

class EditorView;

class EditorPanels {
public:
    // Design sizes at 1920x1080; the view scales them.
    static constexpr float LeftWidth = 470.0f;
    static constexpr float RightWidth = 620.0f;
    static constexpr float LogHeight = 86.0f;
    static constexpr const char* QuitQuestion =
        "저장되지 않은 데이터가 존재합니다. 저장하지않고 에디터를 종료하시겠습니까?";

    explicit EditorPanels(EditorView& view) : view_(view) {}
    void Draw(float dt);
    // The log line's new text is still popping in (drawn frames it needs).
    bool LogSettling() const { return logAge_ < LogPopSeconds; }
    static constexpr float LogPopSeconds = 0.35f;
    // Where each control of the model was drawn in the last frame (by the
    // control's address; palette entries by their button, shape-picker
    // entries by their id's slot in shapeIds), for tests and scripted clicks.
    const PixelRect* RectOf(const void* control) const;

    // The level browser: opened by its button in the load row (recorded under BrowseControl()).
    bool BrowserOpen() const { return browserOpen_; }
    void OpenBrowser(bool open);
    static const void* BrowseControl();
    // The difficulty panel's on/off box.
    static const void* DifficultyControl();

private:
    void DrawLevelPanel();
    void DrawPalette();
    void DrawMissionPanel();
    void DrawSpawnSetPanels();
    void DrawLog(float dt);
    void DrawPopups();
    void DrawConfirm();
    void DrawBoardFrame();
    void DrawBrowser();
    void DrawDifficulty();
    void BrowserEntry(const LevelBrowser::Entry& entry, const void* id, float thumb);
    // The picture of a catalogue shape (its cells in its colour), size px square.
    void ShapePicture(int shapeId, float size);
    SDL_Texture* Sprite(const std::string& key, int pixels);

    EditorView& view_;
    std::unordered_map<const void*, PixelRect> rects_;
    size_t seenLogLines_ = 0;
    float logAge_ = 10.0f;
    bool browserOpen_ = false;
};

} // namespace DrennGames::LevelEditor::Window
