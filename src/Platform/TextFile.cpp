/*
 * Reads a whole file under a size limit and tests whether a path lies in a folder. Reading opens
 * first and then checks the open descriptor, so type, size and bytes all come from the same file.
 * Failures give no partial text, just a reason that starts with the path.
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return fail(err == ENOENT ? "cannot read the file (it does not exist)"
                                  : std::string("cannot read the file (") + std::strerror(err) + ")");
    }
    // Closes the descriptor on every way out below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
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
            // A signal interrupted the read before any data came, so it is simply repeated.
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

// Compares whole path parts, so /data/levels2 is not inside /data/levels as a plain prefix test
// would say. The folder itself counts as inside. The end of a path need not exist, but a path that
// cannot be resolved gives false.
bool IsInsideFolder(const fs::path& folder, const fs::path& path)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = root.begin();
    auto t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        // A trailing empty part ("folder/") matches anything.
        if (r->empty()) continue;
        if (t == target.end() || *r != *t) return false;
    }
    return true;
}

} // namespace Platform
