#pragma once
// EditorSession: one running level editor: its own engine (headless unless a
// window installs renderers), the cell and brush pools, the board and brush
// on a canvas, the manager and the panel model, the input and the catalogue.
// A window and a script both drive it through Frame(): the window feeds the
// input from its events, a script from its steps.
//
// Frame order: the confirm panel's keys, the manager (its routines, the
// shortcuts and undo steps), the mouse on the board, the engine's frame, the
// brush following the mouse; then the frame's presses are forgotten. An
// error raised by the editor's rules ends only its part of the frame and is
// written to the log, as the frame loop does in the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Entities/LevelData.h"
#include "LevelEditor/EditorInput.h"
#include "LevelEditor/LevelBrowser.h"
#include "LevelEditor/LevelEditBoard.h"
#include "LevelEditor/LevelEditManager.h"
#include "LevelEditor/LevelEditPlayer.h"
#include "LevelEditor/LevelEditTools.h"
#include "LevelEditor/LevelEditUI.h"
#include "Platform/Engine.h"
#include "Rules/GlobalShapeList.h"

namespace DrennGames::LevelEditor {

class EditorSession {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    struct Options {
        std::filesystem::path DataFolder;   // the editor's data folder (BasePath)
        std::filesystem::path AssetsFolder; // the game's assets (catalogue, built-in templates, sprites)
    };

    explicit EditorSession(const Options& options);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Runs frames until start-up has finished (about one second of frames).
    void Start();
    void Frame(float deltaSeconds = FrameSeconds);
    // The brush alone for the mouse as the input says now, between frames: a
    // window passes each point of a quick stroke, so no cell it crossed is skipped.
    void BrushStep();
    void RunFor(float seconds);

    // Mouse over the centre of a cell; off the board area.
    void PointAtCell(int row, int column);
    void PointOffBoard();

    Platform::Engine& Engine() { return *engine; }
    EditorInput& Input() { return input; }
    LevelEditManager& Manager() { return manager; }
    LevelEditUI& UI() { return *ui; }
    LevelEditBoard& Board() { return *board; }
    LevelEditPlayer& Player() { return *player; }
    // Fills, copy and paste; the clipboard lives as long as the session, across levels.
    LevelEditTools& Tools() { return tools; }
    LevelBrowser& Browser() { return browser; }
    const GlobalShapeList& Catalogue() const { return catalogue; }
    // The copies handed to test play.
    const std::optional<LevelData>& LastTestPlay() const { return lastTestPlay; }

    // --- test play ----------------------------------------------------------------
    // Without a game (scripts, tests) the editor is restored at once. A host
    // that plays the copy (the window) installs a game: true when it plays,
    // and then it calls EndTestPlay when the test is over. While a game runs
    // in an engine of its own the host does not call Frame.
    using TestPlayGame = std::function<bool(const LevelData& copy, int failedCount, int waveCount)>;
    void SetTestPlayGame(TestPlayGame game) { testPlayGame = std::move(game); }
    // The board's pools again (the game's engine took the pool's door while
    // it ran), then the restore routine: the panels unlock after its delay.
    void EndTestPlay(float restoreDelaySeconds = LevelEditManager::TestPlayDelaySeconds);

private:
    template <class F>
    void Guarded(F&& f);

    std::unique_ptr<Platform::Engine> engine;
    GlobalShapeList catalogue;
    EditorInput input;
    LevelEditManager manager;
    LevelEditTools tools{manager};
    LevelBrowser browser;
    std::unique_ptr<LevelEditUI> ui;
    LevelEditBoard* board = nullptr;
    LevelEditPlayer* player = nullptr;
    std::optional<LevelData> lastTestPlay;
    TestPlayGame testPlayGame;
    Platform::Node* prefabs = nullptr;
};

} // namespace DrennGames::LevelEditor
