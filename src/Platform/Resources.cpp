/*
 * Finds text and sprites by name, first among what was registered in code and then in files under
 * the root. Names are checked by IsSafeName before a path is built from them. Sprites found on
 * disk are registered on first use, so later lookups skip the disk, while texts are read again
 * each time.
 */
#include "Platform/Resources.h"

#include "Platform/Log.h"
#include "Platform/TextFile.h"
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform {

namespace fs = std::filesystem;

namespace {
// Only names that stay inside the root: no absolute paths, no "..".
bool IsSafeName(const std::string& name)
{
    if (name.empty()) return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Absent is normal here (several extensions are tried); a file that is there
// but cannot be read is worth a line.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::string error;
    auto text = ReadTextFile(path, MaxTextFileBytes, error);
    if (!text && fs::is_regular_file(path, ec)) Log::Error("Resource " + error);
    return text;
}
} // namespace

std::optional<std::string> FileResourceStore::LoadText(const std::string& name)
{
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (!IsSafeName(name)) return std::nullopt;
    const fs::path base = fs::path(root_) / name;
    // A name without an extension is never tried bare. One with an extension still falls through
    // to the list below, so "a.b" may load "a.b.json".
    if (fs::path(name).has_extension())
        if (auto text = ReadFile(base)) return text;
    for (const char* ext : {".json", ".txt", ".bytes"})
        if (auto text = ReadFile(fs::path(base.string() + ext))) return text;
    return std::nullopt;
}

const Sprite* FileResourceStore::RegisterSprite(const std::string& key, Vector2 size)
{
    auto& slot = sprites_[key];
    // An existing sprite is updated in place, so pointers already handed out stay valid and see
    // the new size.
    if (!slot) slot = std::make_unique<Sprite>();
    slot->Key = key;
    slot->Size = size;
    return slot.get();
}

const Sprite* FileResourceStore::GetSprite(const std::string& key)
{
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    if (!IsSafeName(key)) return nullptr;
    std::error_code ec;
    for (const char* ext : {".svg", ".png"}) {
        if (fs::is_regular_file(fs::path(root_) / "sprites" / (key + ext), ec)) return RegisterSprite(key);
    }
    // Misses are not remembered, so a picture added later is found.
    return nullptr;
}

} // namespace Platform
