// plorrix-levels: level files for shipping. encrypt / decrypt one file,
// pack the editor's level folder into season assets and their manifest, and
// check a manifest with the game's own season loader.
#include <CLI/CLI.hpp>

#include "common/PlorrixCli.h"
#include "common/ProgramVersion.h"
#include <cstdio>
#include <iostream>
#include <string>

#include "Entities/LevelPack.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Platform/Log.h"

namespace {
using namespace DrennGames;

// stdout, or the -o file.
int Emit(const std::string& text, const std::string& outFile)
{
    if (outFile.empty()) {
        std::cout << text;
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    std::string error;
    if (!LevelPack::WriteFile(outFile, text, error)) {
        std::cerr << "plorrix-levels: " << error << "\n";
        return 1;
    }
    return 0;
}
} // namespace

static int Run(int argc, char** argv)
{
    CLI::App app{"Plorrix level files: encrypt, decrypt, pack season assets, check a season manifest",
                 "plorrix-levels"};

    std::string file;
    std::string outFile;
    auto* encrypt = app.add_subcommand("encrypt", "Encrypt FILE as a shipped level asset (Base64 of AES-128-CBC)");
    encrypt->add_option("FILE", file, "plain text file, usually a level's JSON")
        ->required()
        ->check(PlorrixCli::InputFileCheck());
    encrypt->add_option("-o,--output", outFile, "write here instead of stdout");
    bool raw = false;
    encrypt->add_flag("--raw", raw, "encrypt any JSON text, not only a level the game can play");

    auto* decrypt = app.add_subcommand("decrypt", "Decrypt a shipped level asset FILE back to its JSON text");
    decrypt->add_option("FILE", file, "encrypted level asset")->required()->check(PlorrixCli::InputFileCheck());
    decrypt->add_option("-o,--output", outFile, "write here instead of stdout");

    std::string levelDir;
    std::string outDir;
    std::string editorFolder;
    std::string editorDataDir;
    auto* pack = app.add_subcommand(
        "pack", "Pack the editor's SeasonN_LevelM.json files into encrypted season assets and manifest.json");
    pack->add_option("LEVEL_DIR", levelDir, "folder of editor level files (left out with --editor)");
    pack->add_option("OUT_DIR", outDir, "folder to write SeasonN/SeasonN_LevelM.txt and manifest.json into");
    pack->add_option("--editor", editorFolder,
                     "read the editor's own working folder, Debug or Release, instead of LEVEL_DIR")
        ->check(CLI::IsMember({"Debug", "Release"}));
    pack->add_option("--editor-data-dir", editorDataDir,
                     "the editor's data folder (default as plorrix-editor: $PLORRIX_EDITOR_DATA_DIR, else "
                     "$XDG_DATA_HOME/plorrix-editor, else ~/.local/share/plorrix-editor)");

    std::string manifest;
    auto* check = app.add_subcommand(
        "check", "Load every season listed in MANIFEST as the game does; print the highest season or why it is -1");
    check->add_option("MANIFEST", manifest, "season manifest (manifest.json)")
        ->required()
        ->check(PlorrixCli::InputFileCheck());

    PlorrixCli::AddVersionFlag(app, "plorrix-levels");
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;

    // The loader logs its reason too; the tool prints it once, itself.
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});

    if (*encrypt || *decrypt) {
        std::string text;
        std::string error;
        const bool ok =
            *encrypt ? LevelPack::EncryptFile(file, text, error,
                                              raw ? LevelPack::EncryptInput::AnyJson : LevelPack::EncryptInput::Level)
                     : LevelPack::DecryptFile(file, text, error);
        if (!ok) {
            std::cerr << "plorrix-levels: " << error << "\n";
            return 1;
        }
        return Emit(text, outFile);
    }
    if (*pack) {
        if (!editorFolder.empty()) {
            // One folder given: it is OUT_DIR; the levels come from the editor.
            if (!outDir.empty()) {
                std::cerr << "plorrix-levels pack: with --editor give only OUT_DIR\n";
                return PlorrixCli::Usage;
            }
            outDir = levelDir;
            if (!editorDataDir.empty()) DrennGames::LevelEditor::SetEditorDataFolderOverride(editorDataDir);
            levelDir = (DrennGames::LevelEditor::EditorDataFolder() / "LevelData" / editorFolder).string();
        }
        if (levelDir.empty() || outDir.empty()) {
            std::cerr << "plorrix-levels pack: give LEVEL_DIR and OUT_DIR, or --editor Debug|Release and OUT_DIR\n";
            return PlorrixCli::Usage;
        }
        if (!std::filesystem::is_directory(levelDir)) {
            std::cerr << "plorrix-levels pack: " << levelDir << ": not a folder\n";
            return PlorrixCli::Usage;
        }
        LevelPack::PackReport report;
        if (!LevelPack::Pack(levelDir, outDir, report)) {
            for (const auto& line : report.Errors) std::cerr << "plorrix-levels pack: " << line << "\n";
            std::cerr << "plorrix-levels pack: nothing written (" << report.Errors.size() << " error"
                      << (report.Errors.size() == 1 ? "" : "s") << ")\n";
            return 1;
        }
        std::cout << "packed " << report.LevelCount << " levels in " << report.SeasonCount << " seasons into " << outDir
                  << "\n";
        LevelPack::CheckReport checked;
        if (!LevelPack::Check(std::filesystem::path(outDir) / "manifest.json", checked)) {
            std::cerr << "plorrix-levels pack: the packed seasons do not load: " << checked.Reason << "\n";
            return 1;
        }
        std::cout << "highest season: " << checked.HighestSeason << "\n";
        return 0;
    }
    LevelPack::CheckReport report;
    if (!LevelPack::Check(manifest, report)) {
        std::cout << "highest season: -1\n";
        std::cerr << "plorrix-levels check: " << (report.Reason.empty() ? "no seasons loaded" : report.Reason) << "\n";
        return 1;
    }
    std::cout << "highest season: " << report.HighestSeason << " (" << report.SeasonCount << " seasons, "
              << report.LevelCount << " levels)\n";
    return 0;
}

// Any error that escapes ends the program with one line and exit 1, never an abort.
int main(int argc, char** argv)
{
    return PlorrixCli::Guarded("plorrix-levels", [&] { return Run(argc, argv); });
}
