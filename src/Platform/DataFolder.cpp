/*
 * Resolves the data and state folders afresh on each call, taking the first usable source and
 * creating nothing. The override is one process-wide string, so it must be set before the first
 * lookup that should obey it. StateFolder falls back on DataFolder.
 */
#include "Platform/DataFolder.h"

#include <cstdlib>

namespace Platform {

namespace {
std::string& Override()
{
    static std::string folder;
    return folder;
}

const char* Env(const char* name)
{
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so the lookup moves on to the next source.
    return v != nullptr && *v != '\0' ? v : nullptr;
}
} // namespace

void SetDataFolderOverride(const std::string& folder) { Override() = folder; }

std::filesystem::path DataFolder()
{
    if (!Override().empty()) return Override();
    if (const char* dir = Env("PLORRIX_DATA_DIR")) return dir;
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "plorrix";
    if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local" / "share" / "plorrix";
    // No home at all (a bare service account): the working folder is all we have.
    return std::filesystem::path(".plorrix");
}

std::filesystem::path StateFolder()
{
    if (!Override().empty() || Env("PLORRIX_DATA_DIR")) return DataFolder();
    if (const char* xdg = Env("XDG_STATE_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "plorrix";
    if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local" / "state" / "plorrix";
    // Without HOME, this still yields an absolute XDG_DATA_HOME's plorrix folder, or else
    // .plorrix.
    return DataFolder();
}

} // namespace Platform
