/*
 * Reads a file whole under a size limit, replaces one by way of a temporary neighbour and a
 * rename, and judges paths. Reading and writing go through POSIX descriptors, and a failed step
 * returns at once with the path and the reason in error. The name the writer builds and the
 * pattern the leftover check accepts must change together.
 */
#include "Platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

std::optional<std::string> ReadTextFile(const fs::path& path, size_t maxBytes, std::string& error)
{
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        error = path.string() + ": " + why;
        return std::nullopt;
    };
    // Judged before opening, and opened without blocking: a FIFO with no
    // writer would hang the open, and opening a device can act on it.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return fail("cannot read the file (not a file)");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is saved first, because building the message may change it.
        const int err = errno;
        return fail(err == ENOENT ? "cannot read the file (it does not exist)"
                                  : std::string("cannot read the file (") + std::strerror(err) + ")");
    }
    // Closes the descriptor on every way out below, the failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asked again of the open descriptor: the path may have been replaced since the first look.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fail("cannot read the file (not a file)");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail("the file is " + std::to_string(info.st_size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " this file may have");
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
        }
        // The file may grow while it is read; the limit holds all the same.
        if (text.size() + static_cast<size_t>(n) > maxBytes)
            return fail("the file is more than the " + std::to_string(maxBytes) + " bytes this file may have");
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

bool WriteFileAtomically(const fs::path& path, const std::string& text, std::string& error, bool waitForDisk)
{
    // For save.txt in process 42 this is .save.txt.42.part. Being in the same folder keeps the
    // rename inside one file system, where it replaces the name in one step.
    const fs::path temp =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + ".part");
    const auto fail = [&](const std::string& why) {
        error = path.string() + ": cannot write the file (" + why + ")";
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    };
    // O_TRUNC clears what an earlier writer with the same process id left, and O_NOFOLLOW refuses
    // a symbolic link at the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as EIO instead of looping for
            // ever.
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(std::strerror(err));
        }
        written += static_cast<size_t>(n);
    }
    // On disk before the rename, so the name never points at missing data.
    if (waitForDisk && ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(std::strerror(err));
    }
    // Some file systems report a failed write only at close, so this is checked before the old
    // file is replaced.
    if (::close(fd) != 0) return fail(std::strerror(errno));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
    return true;
}

bool IsAtomicWriteLeftover(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::string suffix = ".part";
    if (name.size() < 3 + suffix.size() || name[0] != '.' || !name.ends_with(suffix)) return false;
    // ".<name>.<digits>.part"
    const std::string stem = name.substr(0, name.size() - suffix.size());
    // In .save.txt.42.part the stem is .save.txt.42 and its last dot, at 9, splits off the digits;
    // a dot at 0 or 1 would leave no name.
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot <= 1 || dot + 1 == stem.size()) return false;
    for (size_t i = dot + 1; i < stem.size(); ++i)
        if (stem[i] < '0' || stem[i] > '9') return false;
    return true;
}

bool IsInsideFolder(const fs::path& folder, const fs::path& path)
{
    std::error_code ec;
    // weakly_canonical also resolves a path whose last parts do not exist yet; an error counts as
    // outside.
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = root.begin();
    auto t = target.begin();
    // Compared part by part, not as text, so levels2 is not taken to lie in levels. The folder
    // itself counts as inside.
    for (; r != root.end(); ++r, ++t) {
        // A trailing empty part ("folder/") matches anything.
        if (r->empty()) continue;
        if (t == target.end() || *r != *t) return false;
    }
    return true;
}

} // namespace Platform
