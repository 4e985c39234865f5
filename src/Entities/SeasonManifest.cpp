/*
 * Reads a season manifest from JSON, writes it back, and loads the level texts and sprites it
 * lists. Parse checks the structure and passes every listed name through IsContainedName, so
 * LoadFile only joins names that stay relative to the manifest's folder. LoadFile then checks on
 * disk where each level path really leads before reading it. Each step stops at the first problem
 * and reports it through the error string, and LoadFile hands over its lists only when everything
 * has been read.
 */
#include "Entities/SeasonManifest.h"

#include "Platform/TextFile.h"

#include <fstream>
#include <sstream>

#include "Utils/JsonParser.h"

namespace DrennGames {

namespace fs = std::filesystem;

namespace {
// Serves both lists, which differ only in their member names and in whether they may be absent.
// Entries are appended to `out` as they pass, so after a failure it may hold the earlier ones;
// Parse then discards the whole manifest.
bool ReadEntries(const Json::Reader& root, const char* listName, const char* namesName, bool required,
                 std::vector<SeasonManifest::Entry>& out, std::string& error)
{
    const auto list = root.find(listName);
    if (list == root.end()) {
        if (!required) return true;
        error = std::string("no \"") + listName + "\" list";
        return false;
    }
    if (!list->is_array()) {
        error = std::string("\"") + listName + "\" is not a list";
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        // The index counts from 0, so the second entry is reported as, for instance,
        // TextAssetsEntities[1].
        const std::string where = std::string(listName) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            error = where + " is not an object";
            return false;
        }
        SeasonManifest::Entry entry;
        const auto count = item.find("Count");
        if (count == item.end() || !Json::Decode(*count, entry.Count)) {
            error = where + " has no integer \"Count\" (the season number)";
            return false;
        }
        const auto names = item.find(namesName);
        if (names == item.end() || !Json::Decode(*names, entry.Names)) {
            error = where + " has no \"" + namesName + "\" list of names";
            return false;
        }
        // Sprite keys go through the same check as level file names, although they are looked up
        // in the resource store and not opened as paths here.
        for (const auto& name : entry.Names) {
            std::string why;
            if (!SeasonManifest::IsContainedName(name, why)) {
                error = where + ": \"" + name + "\" " + why;
                return false;
            }
        }
        out.push_back(std::move(entry));
    }
    return true;
}

Json::Writer WriteEntries(const std::vector<SeasonManifest::Entry>& entries, const char* namesName)
{
    Json::Writer list = Json::Writer::array();
    for (const auto& entry : entries) {
        Json::Writer item = Json::Writer::object();
        Json::Put(item, "Count", entry.Count);
        Json::Put(item, namesName, entry.Names);
        list.push_back(std::move(item));
    }
    return list;
}
} // namespace

// Judges the text of the name alone and never touches the disk, so it cannot see where a link
// leads; LoadFile checks that separately for level files.
bool SeasonManifest::IsContainedName(std::string_view name, std::string& why)
{
    if (name.empty()) {
        why = "is empty";
        return false;
    }
    const fs::path p{std::string(name)};
    // Both separators count, whatever system the manifest was written on.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || name.front() == '/' || name.front() == '\\') {
        why = "is an absolute path; names must be relative to the manifest's folder";
        return false;
    }
    // Compares whole parts, not substrings: "a..b/c" gives "a..b" and "c" and passes, while
    // "a\../b" gives "a" and then "..", which is refused. A trailing separator leaves nothing
    // behind it and ends the loop.
    std::string_view rest = name;
    while (!rest.empty()) {
        const auto cut = rest.find_first_of("/\\");
        const std::string_view part = rest.substr(0, cut);
        if (part == "..") {
            why = "has a \"..\" part; names must stay inside the manifest's folder";
            return false;
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // Outside Windows a name such as "C:x" has no root name and passes the path checks above, so
    // the colon is looked for directly.
    if (name.find(':') != std::string_view::npos) {
        why = "has a drive or stream part (\":\"); names must be plain relative paths";
        return false;
    }
    return true;
}

std::optional<SeasonManifest> SeasonManifest::Parse(std::string_view text, std::string& error)
{
    std::string why;
    const auto root = JsonParser::Parse(text, JsonParser::ToolInput, why);
    if (!root) {
        // Only the parser's general message is shortened; its other reasons are passed on as they
        // are.
        error = why == "the text is not valid JSON" ? "not valid JSON" : why;
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SeasonManifest manifest;
    // The level list must be present, but a manifest without pictures is accepted and gives an
    // empty sprite list.
    if (!ReadEntries(*root, "TextAssetsEntities", "TextAssets", true, manifest.TextAssetsEntities, error) ||
        !ReadEntries(*root, "SpriteAssetsEntities", "SpriteAssets", false, manifest.SpriteAssetsEntities, error))
        return std::nullopt;
    return manifest;
}

std::string SeasonManifest::ToJsonIndented() const
{
    Json::Writer root = Json::Writer::object();
    root.emplace("TextAssetsEntities", WriteEntries(TextAssetsEntities, "TextAssets"));
    root.emplace("SpriteAssetsEntities", WriteEntries(SpriteAssetsEntities, "SpriteAssets"));
    return JsonParser::Dump(root, 2) + "\n";
}

bool SeasonManifest::LoadFile(const fs::path& manifestFile, Platform::IResourceStore* sprites,
                              std::vector<Scriptable::TextAssetsEntity>& texts,
                              std::vector<Scriptable::SpriteAssetsEntity>& pictures, std::string& error)
{
    // The caller's lists are emptied first, so a failure at any later point leaves them empty and
    // not filled with an earlier manifest's seasons.
    texts.clear();
    pictures.clear();
    const auto text = Platform::ReadTextFile(manifestFile, JsonParser::ToolInput.MaxBytes, error);
    if (!text) return false;
    std::string why;
    const auto manifest = Parse(*text, why);
    if (!manifest) {
        error = manifestFile.string() + ": " + why;
        return false;
    }
    // Empty when the manifest is given as a bare file name. Joining names to it still works, but
    // the containment check needs a real folder and is given "." instead.
    const fs::path folder = manifestFile.parent_path();
    std::vector<Scriptable::TextAssetsEntity> loadedTexts;
    for (const auto& entry : manifest->TextAssetsEntities) {
        Scriptable::TextAssetsEntity season;
        season.Count = entry.Count;
        for (const auto& name : entry.Names) {
            // A missing file (or season folder) is missing, whatever its path would resolve to.
            std::error_code missing;
            // The overload with an error code does not throw; a path that cannot be examined gives
            // false and is reported as missing.
            if (!fs::exists(folder / name, missing)) {
                error = (folder / name).string() + ": cannot read the level file listed in " + manifestFile.string() +
                        " (it does not exist)";
                return false;
            }
            // Links are followed only as far as the manifest's own folder.
            if (!Platform::IsInsideFolder(folder.empty() ? fs::path(".") : folder, folder / name)) {
                error = (folder / name).string() + ": listed in " + manifestFile.string() +
                        ", but it leads outside the manifest's folder";
                return false;
            }
            std::string why;
            auto level = Platform::ReadTextFile(folder / name, LevelAssetMaxBytes, why);
            if (!level) {
                error = (folder / name).string() + ": cannot read the level file listed in " + manifestFile.string() +
                        " (" + why + ")";
                return false;
            }
            season.TextAssets.push_back({name, std::move(*level)});
        }
        loadedTexts.push_back(std::move(season));
    }
    std::vector<Scriptable::SpriteAssetsEntity> loadedPictures;
    for (const auto& entry : manifest->SpriteAssetsEntities) {
        Scriptable::SpriteAssetsEntity season;
        season.Count = entry.Count;
        season.SpriteKeys = entry.Names;
        // Without a resource store every sprite is nullptr, yet the list keeps the length of
        // SpriteKeys. A missing sprite is no error, unlike a missing level file.
        for (const auto& key : entry.Names)
            season.SpriteAssets.push_back(sprites != nullptr ? sprites->GetSprite(key) : nullptr);
        loadedPictures.push_back(std::move(season));
    }
    // Nothing can fail from here on, so both lists are handed over together.
    texts = std::move(loadedTexts);
    pictures = std::move(loadedPictures);
    return true;
}

} // namespace DrennGames
