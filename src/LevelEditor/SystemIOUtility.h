#pragma once
// SystemIOUtility: the editor's file access. Writes go to a temporary file
// next to the target that is then renamed over it, so a crash or a full disk
// never leaves a half-written level or template: the old file stays whole
// until the new one is complete. Reads stop at MaxFileBytes, so a stray huge
// file cannot take the editor's memory (it reads as unreadable).
#include <filesystem>
#include <string>

namespace DrennGames::LevelEditor {

class SystemIOUtility {
public:
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{8} * 1024 * 1024;

    static bool IsExistFile(const std::filesystem::path& path);
    // Deletes when present; whether it was present.
    static bool DeleteFile(const std::filesystem::path& path);
    // The whole text; empty when the file is missing, unreadable or too large.
    static std::string ReadAllText(const std::filesystem::path& path);
    // Replaces the file's text atomically; false (target untouched) on failure.
    static bool WriteAllText(const std::filesystem::path& path, const std::string& content);
    // The temporary files of writes that never finished (a crash between the
    // write and the rename), removed from `folder`; how many. Only names of
    // WriteAllText's own pattern are touched.
    static int RemoveStaleTempFiles(const std::filesystem::path& folder);
    static bool IsOwnTempFileName(const std::string& name);
    // Whether `folder` exists (made when missing) and takes a new file; the
    // reason when not.
    static bool EnsureWritableFolder(const std::filesystem::path& folder, std::string& reason);
};

// The editor's data folder: --data-dir (SetEditorDataFolderOverride), else
// $PLORRIX_EDITOR_DATA_DIR, else $XDG_DATA_HOME/plorrix-editor (absolute
// XDG paths only), else ~/.local/share/plorrix-editor.
void SetEditorDataFolderOverride(const std::string& folder);
std::filesystem::path EditorDataFolder();

} // namespace DrennGames::LevelEditor
