/*
 * Reads, replaces and cleans up the editor's files and finds the folder they live in. Failures
 * come back as false, an empty string or a reason text, so callers have to check the result.
 * WriteAllText() goes through a temporary file whose name IsOwnTempFileName() recognises, which
 * lets RemoveStaleTempFiles() clear what an interrupted write left behind; the two name patterns
 * must change together.
 */
#include "LevelEditor/SystemIOUtility.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// An empty result can mean a missing file, one above MaxFileBytes, a failed open or a file that is
// really empty.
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
    // Cuts the text to the bytes read, in case the file shrank after its size was taken; otherwise
    // zero bytes would trail it.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

bool SystemIOUtility::IsOwnTempFileName(const std::string& name)
{
    // "." + target name + "." + digits + ".tmp"
    if (name.size() < 8 || name[0] != '.' || !name.ends_with(".tmp")) return false;
    // Drops the leading dot and ".tmp", five characters: ".a.1.tmp", the shortest name accepted,
    // leaves "a.1", with the digits after the last dot.
    const std::string stem = name.substr(1, name.size() - 5);
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == stem.size()) return false;
    for (size_t i = dot + 1; i < stem.size(); ++i)
        if (stem[i] < '0' || stem[i] > '9') return false;
    return true;
}

// Must not run while a write to the same folder is under way, since the temporary file in use
// matches the pattern too.
int SystemIOUtility::RemoveStaleTempFiles(const fs::path& folder)
{
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !IsOwnTempFileName(entry.path().filename().string())) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

bool SystemIOUtility::EnsureWritableFolder(const fs::path& folder, std::string& reason)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        reason = folder.string() + ": cannot create the folder" + (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    std::random_device seed;
    // Creating a real file also detects a read-only file system, which permission bits do not
    // show. If the probe is left behind, its name fits the stale-file pattern.
    const fs::path probe = folder / ("." + std::string("write-test") + "." + std::to_string(seed()) + ".tmp");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = folder.string() + ": cannot write in the folder (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

bool SystemIOUtility::WriteAllText(const fs::path& path, const std::string& content)
{
    const fs::path folder = path.parent_path();
    std::random_device seed;
    // In the target's own folder, because a rename replaces the old file in one step only within
    // one file system.
    const fs::path temp = folder / ("." + path.filename().string() + "." + std::to_string(seed()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    bool ok = true;
    while (written < content.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // On disk before the rename, so the new name never points at missing data.
    ok = ok && ::fsync(fd) == 0;
    // close() stands before the && so that the descriptor is released even after a failed write.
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

// The first match wins: the override, PLORRIX_EDITOR_DATA_DIR, an absolute XDG_DATA_HOME, then
// HOME. Empty variables count as unset. With HOME=/home/me alone the result is
// /home/me/.local/share/plorrix-editor; without HOME the path starts at the current directory.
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
