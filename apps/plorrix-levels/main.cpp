// plorrix-levels: level files for shipping. encrypt / decrypt one file,
// pack the editor's level folder into season assets and their manifest, and
// check a manifest with the game's own season loader and the mission check
// (optionally playing every level with the casual bot).
#include <CLI/CLI.hpp>

#include "common/DataLocation.h"
#include "common/PlorrixCli.h"
#include "common/ProgramVersion.h"
#include <cstdio>
#include <iostream>
#include <string>

#include "Entities/LevelPack.h"
#include "Entities/SeasonDataLoader.h"
#include "LevelEditor/SystemIOUtility.h"
#include "Platform/Log.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/LevelCheck.h"
#include "Simulation/JourneySimulation.h"

namespace {
using namespace DrennGames;

// stdout, or the -o file.
int Emit(const std::string& text, const std::string& outFile)
{
    if (outFile.empty()) {
        std::cout << text;
        std::cout.flush();
        // The flush comes before the test so that a write error held back by buffering, such as a
        // full disk, shows in the stream's state and turns into exit code 1.
        return std::cout ? 0 : 1;
    }
    std::string error;
    if (!LevelPack::WriteFile(outFile, text, error)) {
        std::cerr << "plorrix-levels: " << error << "\n";
        return 1;
    }
    return 0;
}

// The mission check of every level, as lines: "Season1_Level3: error, collect row 1: ...".
LevelPack::LevelCheckHook MissionCheck(const GlobalShapeList& catalogue)
{
    // The hook holds the catalogue by reference, so the catalogue must outlive every call of the
    // hook. Run keeps it as a local and passes the hook straight into Pack or Check.
    return [&catalogue](const LevelData& level) {
        LevelPack::CheckLines lines;
        // Only findings of severity Error land in Errors; every other severity becomes a warning
        // line.
        for (const LevelFinding& finding : CheckLevelMission(level, &catalogue))
            (finding.severity == LevelFinding::Severity::Error ? lines.Errors : lines.Warnings)
                .push_back(DescribeFinding(level, finding));
        return lines;
    };
}

// Each level played by the casual bot until a clear or `attempts` failures;
// the levels no attempt cleared, with the reason the bot gave up. Exit 1 when any.
int PlayAll(const std::string& manifest, const std::string& assetsDir, int attempts)
{
    SeasonDataLoader loader;
    // The seasons are loaded only once the manifest has been read. A result below 1 counts as
    // failure too, and LastError supplies the reason for both.
    if (!loader.LoadManifest(manifest) || loader.LoadAllSeasonData() < 1) {
        std::cerr << "plorrix-levels check: " << loader.LastError() << "\n";
        return 1;
    }
    const Simulation::JourneySimulation simulation(assetsDir);
    int played = 0;
    int neverCleared = 0;
    // The entity's Count, not its position in the list, is the key handed to the lookup below.
    for (const auto& entity : loader.levelDataJsonTextEntities) {
        const auto* levels = loader.GetLoadedLevelDatas(entity.Count);
        // A null result is replaced by an empty list, so such a season adds nothing to the totals.
        // The conditional yields a temporary vector, copied when levels exist, which lives until
        // the loop ends, so the references to its elements stay valid.
        for (const LevelData& level : levels ? *levels : std::vector<LevelData>{}) {
            // The seed depends only on the season and level numbers, so a level gets the same one
            // in every run: season 2, level 15 gives 1 + 2015 = 2016. Seeds stay distinct while
            // level numbers are below 1000; season 1, level 1000 would share 2001 with season 2,
            // level 0.
            const uint64_t seed = 1 + static_cast<uint64_t>(level.SeasonNumber * 1000 + level.LevelNumber);
            const auto report = simulation.PlayLevel(level, attempts, seed, ClassicBot::Kind::Casual);
            ++played;
            if (report.Cleared) continue;
            ++neverCleared;
            std::cout << "Season" << level.SeasonNumber << "_Level" << level.LevelNumber << ": not cleared in "
                      << report.Attempts << " attempt" << (report.Attempts == 1 ? "" : "s") << " by the casual bot ("
                      << report.GaveUp << ")\n";
        }
    }
    std::cout << "played " << played << " levels " << attempts << " time" << (attempts == 1 ? "" : "s")
              << " at most: " << played - neverCleared << " cleared, " << neverCleared << " never cleared\n";
    return neverCleared == 0 ? 0 : 1;
}
} // namespace

// Declares the options, parses them, then carries out the one command chosen and returns the
// program's exit code. Exceptions are not caught here; main's Guarded turns them into a line and
// exit 1.
static int Run(int argc, char** argv)
{
    CLI::App app{"Plorrix level files: encrypt, decrypt, pack season assets, check a season manifest",
                 "plorrix-levels"};

    // Shared by encrypt and decrypt, which is possible because Parse accepts at most one command
    // per run.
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
    // Neither folder is marked required or checked for existence here: with --editor the first one
    // given is really OUT_DIR. The combinations are judged after parsing, in the pack branch.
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
    // 0 means --play was not given, since the range check refuses 0 as a value.
    int playAttempts = 0;
    check
        ->add_option("--play", playAttempts,
                     "also play each level up to N times with the casual bot; exit 1 when one is never cleared")
        ->check(PlorrixCli::Between(1, 1000));
    // Belongs to the program, not to a command, so it is written before the command's name.
    std::string assetsDir;
    app.add_option("--assets-dir", assetsDir, "game data folder (the shape catalogue for the mission check)")
        ->check(CLI::ExistingDirectory);

    PlorrixCli::AddVersionFlag(app, "plorrix-levels");
    // Past this line exactly one command has been parsed, which is why the code after the pack
    // branch can take it to be check.
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;

    // The loader logs its reason too; the tool prints it once, itself.
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    // Declared outside the block because the mission hooks refer to it later. It stays unloaded
    // for encrypt and decrypt, which therefore run without any game data.
    GlobalShapeList catalogue;
    if (*pack || *check) {
        const auto data = PlorrixData::LocateForProgram(assetsDir);
        if (!data.folder) {
            std::cerr << PlorrixData::NotFoundMessage("plorrix-levels", data) << "\n";
            return 1;
        }
        // Keeps the folder actually found, so PlayAll gets a usable one even when --assets-dir was
        // left out.
        assetsDir = data.folder->string();
        const auto file =
            std::filesystem::path(assetsDir) / "resources" / (std::string(GlobalShapeList::AssetName) + ".json");
        if (!catalogue.LoadFromFile(file)) {
            std::cerr << "plorrix-levels: cannot read the shape catalogue " << file.string() << "\n";
            return 1;
        }
    }

    if (*encrypt || *decrypt) {
        std::string text;
        std::string error;
        const bool ok =
            *encrypt ? LevelPack::EncryptFile(file, text, error,
                                              raw ? LevelPack::EncryptInput::AnyJson : LevelPack::EncryptInput::Level)
                     : LevelPack::DecryptFile(file, text, error);
        // Leaving here before Emit means a failed conversion does not touch the output file.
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
            // The move must come before levelDir is overwritten. For "pack --editor Debug out",
            // parsing puts "out" in levelDir; it becomes outDir, and levelDir then becomes
            // LevelData/Debug in the editor's data folder.
            outDir = levelDir;
            // Set before EditorDataFolder is asked, or the override would come too late for the
            // path built next. Without --editor this option has no effect.
            if (!editorDataDir.empty()) DrennGames::LevelEditor::SetEditorDataFolderOverride(editorDataDir);
            levelDir = (DrennGames::LevelEditor::EditorDataFolder() / "LevelData" / editorFolder).string();
        }
        if (levelDir.empty() || outDir.empty()) {
            std::cerr << "plorrix-levels pack: give LEVEL_DIR and OUT_DIR, or --editor Debug|Release and OUT_DIR\n";
            return PlorrixCli::Usage;
        }
        // A missing path gives false and ends as a usage error. Other file system errors throw and
        // end in Guarded with exit 1.
        if (!std::filesystem::is_directory(levelDir)) {
            std::cerr << "plorrix-levels pack: " << levelDir << ": not a folder\n";
            return PlorrixCli::Usage;
        }
        LevelPack::PackReport report;
        const bool packed = LevelPack::Pack(levelDir, outDir, report, MissionCheck(catalogue));
        // Warnings are printed whether or not packing succeeded.
        for (const auto& line : report.Warnings) std::cerr << "plorrix-levels pack: " << line << "\n";
        if (!packed) {
            for (const auto& line : report.Errors) std::cerr << "plorrix-levels pack: " << line << "\n";
            std::cerr << "plorrix-levels pack: nothing written (" << report.Errors.size() << " error"
                      << (report.Errors.size() == 1 ? "" : "s") << ")\n";
            return 1;
        }
        std::cout << "packed " << report.LevelCount << " levels in " << report.SeasonCount << " seasons into " << outDir
                  << "\n";
        LevelPack::CheckReport checked;
        // Reads the result back from OUT_DIR as a final test. No mission hook is passed, as Pack
        // was already given one.
        if (!LevelPack::Check(std::filesystem::path(outDir) / "manifest.json", checked)) {
            std::cerr << "plorrix-levels pack: the packed seasons do not load: " << checked.Reason << "\n";
            return 1;
        }
        std::cout << "highest season: " << checked.HighestSeason << "\n";
        return 0;
    }
    LevelPack::CheckReport report;
    const bool loaded = LevelPack::Check(manifest, report, MissionCheck(catalogue));
    // Here the findings are the command's result and go to stdout, unlike those of pack; only the
    // closing reason goes to stderr.
    for (const auto& line : report.Warnings) std::cout << line << "\n";
    for (const auto& line : report.Errors) std::cout << line << "\n";
    if (!loaded) {
        // A failed check may still report a highest season of 1 or more; the -1 line is then left
        // out.
        if (report.HighestSeason < 1) std::cout << "highest season: -1\n";
        std::cerr << "plorrix-levels check: " << (report.Reason.empty() ? "no seasons loaded" : report.Reason) << "\n";
        return 1;
    }
    std::cout << "highest season: " << report.HighestSeason << " (" << report.SeasonCount << " seasons, "
              << report.LevelCount << " levels";
    if (!report.Warnings.empty())
        std::cout << ", " << report.Warnings.size() << " warning" << (report.Warnings.size() == 1 ? "" : "s");
    std::cout << ")\n";
    // Reached only when the check passed. The manifest is loaded again for playing, and a level
    // never cleared makes the exit code 1.
    if (playAttempts > 0) return PlayAll(manifest, assetsDir, playAttempts);
    return 0;
}

// Any error that escapes ends the program with one line and exit 1, never an abort.
int main(int argc, char** argv)
{
    return PlorrixCli::Guarded("plorrix-levels", [&] { return Run(argc, argv); });
}
