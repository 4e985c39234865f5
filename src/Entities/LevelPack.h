#pragma once
// LevelPack: the level-file tool's work, kept here so the tool and the tests
// run the same code. Turns the editor's plain files SeasonN_LevelM.json into
// shipped assets (the EncDec text of each level's compact JSON) plus the
// season manifest, checks a manifest with the real season loader, and
// encrypts or decrypts single files.
//
// Pack layout under OUT_DIR:
//   manifest.json                      (SeasonManifest)
//   SeasonN/SeasonN_LevelM.txt         (one per level)
// Seasons and levels are listed in ascending order; each season's jigsaw
// pieces are listed as the keys "SeasonN_JigsawM", one per level.
// Pack writes nothing unless every file is good. Each file is written whole
// under a temporary name and renamed into place, the manifest last: a pack
// killed part way leaves every file old or new, never cut short, and the
// next pack removes the temporary files it left.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames::LevelPack {

// What encrypt takes: a level the game can play (as pack checks it), or any
// JSON within the level file's limits.
enum class EncryptInput { Level, AnyJson };

// The file's text encrypted (Base64, no line breaks) or decrypted; false and a
// reason naming the file when it cannot be read, is not what encrypt takes, or
// does not decrypt.
bool EncryptFile(const std::filesystem::path& file, std::string& out, std::string& error,
                 EncryptInput input = EncryptInput::Level);
bool DecryptFile(const std::filesystem::path& file, std::string& out, std::string& error);

// Replaces `file` with `text` whole (temporary name, then rename); false and a
// reason when it cannot.
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error);

// A check beyond the record rules, run on every level (the tool passes the
// rules library's mission check): errors refuse the level, warnings are
// reported and let it through.
struct CheckLines {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};
using LevelCheckHook = std::function<CheckLines(const LevelData&)>;

struct PackReport {
    std::vector<std::string> Errors;   // one line per rejected file or failed write
    std::vector<std::string> Warnings; // from the hook, one line per finding
    std::vector<std::string> Written;  // files written, manifest last
    int SeasonCount = 0;
    int LevelCount = 0;
};
bool Pack(const std::filesystem::path& levelDir, const std::filesystem::path& outDir, PackReport& report,
          const LevelCheckHook& check = {});

struct CheckReport {
    int HighestSeason = -1;
    int SeasonCount = 0;
    int LevelCount = 0;
    std::string Reason;                // why the result is -1, or why the hook refused
    std::vector<std::string> Errors;   // from the hook
    std::vector<std::string> Warnings; // from the hook
};
// Reads the manifest and its level files and runs SeasonDataLoader::LoadAllSeasonData.
// True when it gives a season number of 1 or more and the hook, run on every
// loaded level, finds no error.
bool Check(const std::filesystem::path& manifestFile, CheckReport& report, const LevelCheckHook& check = {});

} // namespace DrennGames::LevelPack
