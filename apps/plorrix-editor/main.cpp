// plorrix-editor: the level editor. This build runs it without a window:
// --script FILE.json plays a list of editor actions and prints one JSON line
// per action, then the edited level. A malformed script exits with 2.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "LevelEditor/EditorScript.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Platform/Log.h"

namespace {
namespace fs = std::filesystem;

// Next to the program (installed), else the source tree's assets/ (developer builds).
fs::path DefaultAssetsDir(const char* argv0)
{
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/plorrix"})
        if (fs::is_directory(candidate / "resources", ec)) return candidate;
    return PLORRIX_SOURCE_ASSETS;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plorrix level editor"};
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    app.add_option("--script", script, "Run the editor actions of FILE.json without a window (one JSON line per action)");
    app.add_option("--data-dir", dataDir,
                   "The editor's data folder (LevelData/Debug, LevelData/Release, ShapeSpawnData); default "
                   "$PLORRIX_EDITOR_DATA_DIR, else $XDG_DATA_HOME/plorrix-editor, else ~/.local/share/plorrix-editor");
    app.add_option("--assets-dir", assetsDir, "Game data folder (shape catalogue, built-in templates, sprites)");
    CLI11_PARSE(app, argc, argv);

    if (script.empty()) {
        std::cerr << "plorrix-editor: this build has no window yet; run the editor with --script FILE.json\n";
        return 1;
    }
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "plorrix-editor: cannot read the script " << script << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    if (!dataDir.empty()) DrennGames::LevelEditor::SetEditorDataFolderOverride(dataDir);
    // The engine's own log lines stay off the JSON lines.
    Platform::Log::SetSink([](Platform::Log::Level level, std::string_view line) {
        if (level != Platform::Log::Level::Info) std::cerr << line << "\n";
    });
    DrennGames::LevelEditor::EditorSession::Options options;
    options.DataFolder = DrennGames::LevelEditor::EditorDataFolder();
    options.AssetsFolder = assetsDir.empty() ? DefaultAssetsDir(argv[0]) : fs::path(assetsDir);
    try {
        DrennGames::LevelEditor::EditorSession session(options);
        session.Start();
        DrennGames::LevelEditor::EditorScript::Run(text.str(), session, std::cout);
    } catch (const DrennGames::LevelEditor::ScriptError& e) {
        std::cout.flush();
        std::cerr << "plorrix-editor: " << script << ": " << e.what() << "\n";
        return 2;
    }
    return std::cout ? 0 : 1;
}
