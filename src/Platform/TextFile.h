#pragma once
// The one way the game and its tools read a file whole: level files, season
// manifests, tier tables, the shape catalogue, text assets, scenarios. It
// says why a file could not be read (missing, a folder, too large for what
// it is, a read error part way) instead of handing back what it got so far.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Larger than any text the game reads; each caller passes the limit of its input.
inline constexpr size_t MaxTextFileBytes = 64u << 20;

// The file's bytes, or no text and `error` naming the file and the reason.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& error);
inline std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes = MaxTextFileBytes)
{
    std::string ignored;
    return ReadTextFile(path, maxBytes, ignored);
}

// Replaces `path` with `text` whole: written to a hidden temporary name in
// the same folder, flushed to disk, then renamed over it. A kill or a full
// disk leaves the old file or the new one, never a part; false and `error`
// naming the file when it cannot (the temporary name is removed).
// With waitForDisk false the flush is left to the system: a kill still
// leaves the old file or the new one, a power cut may leave the old one.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error,
                         bool waitForDisk = true);

// The temporary names WriteFileAtomically uses for `path`'s folder match
// this: ".<name>.<pid>.part". A killed writer leaves one; it is safe to remove.
bool IsAtomicWriteLeftover(const std::filesystem::path& path);

// Whether `path`, with every link and ".." resolved, lies inside `folder`
// (resolved the same way). A link pointing out of the folder does not.
bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path);

} // namespace Platform
