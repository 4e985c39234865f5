// plorrix-editor: the level editor.
//   plorrix-editor                         the editor in a desktop window
//   plorrix-editor --script FILE.json      editor actions without a window: one
//                                          JSON line per action, then the level
//                                          (a malformed script exits with 2 and
//                                          runs nothing; a step that fails ends
//                                          the script with 1)
//   plorrix-editor --screenshot FILE.png [--script FILE.json] [--test-play MOVES]
//                                          the window drawn offscreen after the
//                                          script has run (no display needed);
//                                          with --test-play, during a test play
//                                          of the level after MOVES placements,
//                                          the next shape held over its cell
#include <CLI/CLI.hpp>

#include "common/InputFile.h"
#include "common/PlorrixCli.h"
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <string>

#include "common/DataLocation.h"
#include "common/ProgramVersion.h"

#include "LevelEditor/EditorScript.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditorStrings.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Platform/Log.h"
#ifdef PLORRIX_EDITOR_WINDOW
#include "EditorWindow/EditorWindow.h"
#include "EditorWindow/TestPlayStage.h"
#include "Rules/Block.h"
#include "Rules/ClassicBot.h"
#include "Rules/Shape.h"
#endif

namespace {
namespace fs = std::filesystem;

using DrennGames::LevelEditor::LevelEditorStrings;

// The language of the editor's messages: --lang, else the "Language" of the
// data folder's editor-settings.json, else Korean.
LevelEditorStrings::Language ChooseLanguage(const std::string& option, const fs::path& dataFolder)
{
    if (const auto chosen = LevelEditorStrings::ParseLanguage(option)) return *chosen;
    const fs::path file = dataFolder / "editor-settings.json";
    const std::string text = DrennGames::LevelEditor::SystemIOUtility::ReadAllText(file);
    if (text.empty()) return LevelEditorStrings::Language::Korean;
    const auto settings = nlohmann::json::parse(text, nullptr, false);
    const auto it = settings.is_object() ? settings.find("Language") : settings.end();
    if (it != settings.end() && it->is_string())
        if (const auto chosen = LevelEditorStrings::ParseLanguage(it->get<std::string>())) return *chosen;
    std::cerr << "plorrix-editor: " << file.string() << ": \"Language\" should be \"en\" or \"ko\"; Korean it is\n";
    return LevelEditorStrings::Language::Korean;
}

#ifdef PLORRIX_EDITOR_WINDOW
// The play button, then the game's bot places `moves` shapes and the next one
// is dragged by the mouse (the window's own path) and held over its cell.
bool ShowTestPlay(DrennGames::LevelEditor::Window::OffscreenEditor& editor, int moves, std::string* error)
{
    using DrennGames::ClassicBot;
    editor.View().Session().UI().LevelTestModePlay();
    editor.Frames(2);
    auto* play = editor.View().TestPlay();
    if (!play) {
        const auto& log = editor.View().Session().UI().logLines;
        *error =
            "the level cannot be test played: " + (log.empty() ? std::string("no reason logged") : log.back().Text);
        return false;
    }
    auto& game = play->Scene();
    editor.Frames(210); // the mission intro
    ClassicBot bot(ClassicBot::Kind::Greedy, 7);
    for (int placed = 0, frame = 0; placed <= moves && frame < 60 * 60; ++frame) {
        if (game.Player->IsLockedInput() || game.Player->IsResolving() || game.Controller->IsGameStateEnded) {
            editor.Frames(1);
            continue;
        }
        const auto move = bot.ChooseMove(*game.Player, *game.Tray);
        if (!move) break;
        if (placed < moves) {
            if (ClassicBot::Perform(*game.Player, *game.Tray, *move)) ++placed;
            editor.Frames(45);
            continue;
        }
        DrennGames::Shape* shape = game.Tray->GetShapeInSlot(move->Slot);
        DrennGames::Block* target = nullptr;
        if (!shape || !game.Board->TryGetBlockByRowColumn(move->Row, move->Column, target)) break;
        const auto from = play->WindowPixel(shape->ShapeBlockImages().front()->GetNode()->Position());
        editor.MouseMove(from.x, from.y);
        editor.MouseButton(from.x, from.y, true, true);
        editor.Frames(2);
        // Where the pointer goes for the cell depends on the shape as it is held.
        const auto to = play->WindowPixel(game.Player->PointerWorldForCell(*target));
        for (int step = 1; step <= 12; ++step) {
            editor.MouseMove(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12);
            editor.Frames(1);
        }
        break;
    }
    return editor.View().TestPlay() != nullptr;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plorrix level editor", "plorrix-editor"};
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    app.add_option("--script", script,
                   "Run the editor actions of FILE.json without a window (one JSON line per action)");
    app.add_option("--data-dir", dataDir,
                   "The editor's data folder (LevelData/Debug, LevelData/Release, ShapeSpawnData); default "
                   "$PLORRIX_EDITOR_DATA_DIR, else $XDG_DATA_HOME/plorrix-editor, else ~/.local/share/plorrix-editor");
    app.add_option("--assets-dir", assetsDir,
                   "Game data folder (shape catalogue, built-in templates, sprites); default "
                   "$PLORRIX_ASSETS_DIR, else share/plorrix beside the program's bin/ folder")
        ->check(CLI::ExistingDirectory);
    std::string language;
    app.add_option("--lang", language,
                   "Language of the editor's messages: ko or en (default: \"Language\" of editor-settings.json in "
                   "the data folder, else ko)")
        ->check(CLI::IsMember({"ko", "en"}));
    std::string screenshot;
    int frames = 2;
    std::string size = "1920x1080";
    auto* shot = app.add_option("--screenshot", screenshot,
                                "Draw the editor window offscreen (after --script, if given) and write this PNG");
    app.add_option("--frames", frames, "Frames drawn before the screenshot")->check(CLI::Range(1, 10000))->needs(shot);
    app.add_option("--size", size, "Screenshot size WIDTHxHEIGHT")->needs(shot)->capture_default_str();
    int testPlayMoves = -1;
    app.add_option("--test-play", testPlayMoves,
                   "Screenshot of a test play of the level (as the play button starts it) after MOVES placements "
                   "by the bot, the next shape held over its cell")
        ->check(CLI::Range(0, 200))
        ->needs(shot);
    PlorrixCli::AddVersionFlag(app, "plorrix-editor");
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;

    PlorrixCli::InputFile text;
    if (!script.empty()) {
        // A regular file of bounded size only: a FIFO, a device or a folder is refused unread.
        text = PlorrixCli::ReadInputFile(script);
        if (!text.ok) {
            std::cerr << "plorrix-editor: cannot read the script " << text.error << "\n";
            return text.exitCode;
        }
    }
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 8192 ||
        height > 8192) {
        std::cerr << "plorrix-editor: --size wants WIDTHxHEIGHT (at least 320x240)\n";
        return PlorrixCli::Usage;
    }

    if (!dataDir.empty()) DrennGames::LevelEditor::SetEditorDataFolderOverride(dataDir);
    const fs::path dataFolder = DrennGames::LevelEditor::EditorDataFolder();
    // The folders the editor saves into, made when missing; one it cannot make or write in ends here.
    for (const char* working : {"Debug", "Release"}) {
        std::string why;
        if (!DrennGames::LevelEditor::SystemIOUtility::EnsureWritableFolder(dataFolder / "LevelData" / working, why)) {
            std::cerr << "plorrix-editor: the data folder " << dataFolder.string() << " cannot be used: " << why
                      << "\n";
            return PlorrixCli::Failed;
        }
    }
    LevelEditorStrings::SetLanguage(ChooseLanguage(language, dataFolder));
    // The engine's own log lines stay off the JSON lines.
    Platform::Log::SetSink([](Platform::Log::Level level, std::string_view line) {
        if (level != Platform::Log::Level::Info) std::cerr << line << "\n";
    });
    DrennGames::LevelEditor::EditorSession::Options options;
    options.DataFolder = dataFolder;
    const auto data = PlorrixData::LocateForProgram(assetsDir);
    if (!data.folder) {
        std::cerr << PlorrixData::NotFoundMessage("plorrix-editor", data) << "\n";
        return 1;
    }
    options.AssetsFolder = *data.folder;
    try {
        DrennGames::LevelEditor::EditorSession session(options);
        session.Start();
        if (!script.empty()) {
            // With a screenshot the script's lines go to stderr, so stdout stays quiet for pipes.
            const auto outcome = DrennGames::LevelEditor::EditorScript::Run(
                text.text, session, screenshot.empty() ? std::cout : std::cerr, true);
            if (outcome.Failed()) {
                std::cout.flush();
                std::cerr << "plorrix-editor: " << script << ": step " << outcome.FailedStep << " (" << outcome.Do
                          << ") failed: " << outcome.Reason << "\n";
                return PlorrixCli::Failed;
            }
            if (screenshot.empty()) return std::cout ? 0 : 1;
        }
#ifdef PLORRIX_EDITOR_WINDOW
        namespace W = DrennGames::LevelEditor::Window;
        if (!screenshot.empty()) {
            W::OffscreenEditor editor(session, options.AssetsFolder.string(), width, height);
            if (!editor.Ok()) {
                std::cerr << "plorrix-editor: " << editor.Error() << "\n";
                return 1;
            }
            // The pointer stays where the script left it, so the brush shows there.
            if (const auto at = session.Input().MousePosition()) {
                const auto pixel = editor.View().BoardPixel(*at);
                editor.MouseMove(pixel.x, pixel.y);
            }
            editor.Frames(frames);
            std::string why;
            if (testPlayMoves >= 0 && !ShowTestPlay(editor, testPlayMoves, &why)) {
                std::cerr << "plorrix-editor: " << why << "\n";
                return 1;
            }
            if (testPlayMoves >= 0) editor.Frames(20); // the held shape catches up with the pointer
            if (!editor.SavePng(screenshot)) {
                std::cerr << "plorrix-editor: cannot write " << screenshot << "\n";
                return 1;
            }
            return 0;
        }
        W::EditorWindow window(session, options.AssetsFolder.string());
        std::string why;
        if (!window.Open(&why)) {
            std::cerr << "plorrix-editor: cannot open the editor window: " << why
                      << "\n  without a display, use --screenshot FILE.png (the window as a picture) or --script "
                         "FILE.json (editor actions without a window)\n";
            return 1;
        }
        return window.Run();
#else
        std::cerr << "plorrix-editor: this build has no window; run the editor with --script FILE.json\n";
        return 1;
#endif
    } catch (const DrennGames::LevelEditor::ScriptError& e) {
        std::cout.flush();
        std::cerr << "plorrix-editor: " << script << ": " << e.what() << "\n";
        return PlorrixCli::Usage;
    }
    return std::cout ? 0 : 1;
}
