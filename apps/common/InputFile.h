#pragma once
// How every Plorrix program reads a file named on its command line (a board,
// a level, a scenario, a manifest, an editor script): only a regular file of
// a bounded size. A FIFO, a device or a folder is refused before anything
// reads from it, so `/dev/zero` cannot fill memory and a FIFO with no writer
// cannot hang the program. Header only, POSIX only, no other project code.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace PlorrixCli {

// Far above any board, level, scenario or script we write by hand or tool.
inline constexpr std::size_t MaxInputFileBytes = std::size_t{16} << 20;

// Exit codes of a file that could not be read, the same in every program:
// a file that cannot be an input at all is a mistake of the command line (2);
// a file whose reading fails part way is a failure of the work (1).
inline constexpr int InputFileUnusable = 2;
inline constexpr int InputFileReadFailed = 1;

struct InputFile {
    bool ok = false;
    std::string text;  // the file's bytes, when ok
    std::string error; // one line naming the file and the reason, when not ok
    int exitCode = 0;  // 0 when ok, else InputFileUnusable or InputFileReadFailed
};

namespace InputFileDetail {

inline const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// "" when a file of this kind and size may be read, else the reason.
inline std::string Judge(const struct stat& info, std::size_t maxBytes)
{
    if (!S_ISREG(info.st_mode)) return std::string("not a regular file (") + KindOf(info.st_mode) + ")";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return "the file is " + std::to_string(static_cast<long long>(info.st_size)) + " bytes, more than the " +
               std::to_string(maxBytes) + " an input file may have";
    return {};
}

inline std::string Unreadable(int err)
{
    if (err == ENOENT || err == ENOTDIR) return "the file does not exist";
    return std::string("cannot read the file (") + std::strerror(err) + ")";
}

} // namespace InputFileDetail

// Why `path` cannot be read as an input file, or "" when it can. Looks with
// stat only and opens nothing, so it suits a command-line check.
inline std::string InputFileProblem(const std::string& path, std::size_t maxBytes = MaxInputFileBytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return path + ": " + InputFileDetail::Unreadable(errno);
    const std::string why = InputFileDetail::Judge(info, maxBytes);
    return why.empty() ? why : path + ": " + why;
}

// The whole file, or a one-line error and the exit code to end with.
inline InputFile ReadInputFile(const std::string& path, std::size_t maxBytes = MaxInputFileBytes)
{
    InputFile result;
    const auto fail = [&](const std::string& why, int code) {
        result.ok = false;
        result.text.clear();
        result.error = path + ": " + why;
        result.exitCode = code;
        return result;
    };
    // Judged before opening: opening a device can have effects of its own.
    std::string why = InputFileProblem(path, maxBytes);
    if (!why.empty()) {
        result.error = why;
        result.exitCode = InputFileUnusable;
        return result;
    }
    // O_NONBLOCK: should the path have become a FIFO since, open() still returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(InputFileDetail::Unreadable(errno), InputFileUnusable);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(InputFileDetail::Unreadable(errno), InputFileUnusable);
    why = InputFileDetail::Judge(info, maxBytes);
    if (!why.empty()) return fail(why, InputFileUnusable);
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(InputFileDetail::Unreadable(errno), InputFileReadFailed);
        }
        // The file may grow while it is read; the limit holds all the same.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes)
            return fail("the file grew past the " + std::to_string(maxBytes) + " bytes an input file may have",
                        InputFileUnusable);
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    result.ok = true;
    result.exitCode = 0;
    return result;
}

} // namespace PlorrixCli
