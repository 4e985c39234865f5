/*
 * Reads, replaces and deletes whole files for the editor and works out its data folder. File
 * status calls take an error_code, so a path that cannot be examined gives false or an empty
 * string, not an exception. The override folder is one static string that EditorDataFolder reads
 * afresh on each call, so setting it affects only later calls. Nothing here creates a folder, so
 * WriteAllText needs the target's folder to exist.
 */
#include "LevelEditor/SystemIOUtility.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

bool SystemIOUtility::IsExistFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool SystemIOUtility::DeleteFile(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec);
}

std::string SystemIOUtility::ReadAllText(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    const auto size = fs::file_size(path, ec);
    if (ec || size > MaxFileBytes) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after file_size was read gives fewer bytes; the unused end of the buffer
    // is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

bool SystemIOUtility::WriteAllText(const fs::path& path, const std::string& content)
{
    const fs::path folder = path.parent_path();
    std::random_device seed;
    // The temporary file sits in the target's own folder because rename cannot cross filesystems;
    // O_EXCL makes open fail if the random name is taken.
    const fs::path temp = folder / ("." + path.filename().string() + "." + std::to_string(seed()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    bool ok = true;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // On disk before the rename, so the new name never points at missing data.
    ok = ok && ::fsync(fd) == 0;
    // close runs even after a failed write, and its own failure counts too.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

namespace {
std::string& Override()
{
    static std::string folder;
    return folder;
}
} // namespace

void SetEditorDataFolderOverride(const std::string& folder) { Override() = folder; }

fs::path EditorDataFolder()
{
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("PLORRIX_EDITOR_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "plorrix-editor";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "plorrix-editor";
}

} // namespace DrennGames::LevelEditor
