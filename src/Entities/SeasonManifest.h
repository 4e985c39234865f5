#pragma once
// SeasonManifest: the list of shipped season assets, kept as one JSON file
// next to them (assets/levels/manifest.json):
//
//   { "TextAssetsEntities":   [ { "Count": 1, "TextAssets":   ["Season1/Season1_Level1.txt", ...] }, ... ],
//     "SpriteAssetsEntities": [ { "Count": 1, "SpriteAssets": ["Season1_Jigsaw1", ...] }, ... ] }
//
// Count is the season number; entries keep their order, since the season
// loader's checks depend on it. TextAssets are file names relative to the
// manifest's folder; SpriteAssets are sprite keys of the resource store.
// Both must stay inside their folder: absolute names and ".." parts are
// refused, so a manifest cannot make the game read elsewhere.
//
// Reading is strict about the form (a wrong type is an error with a reason,
// not a silently empty season); "SpriteAssetsEntities" may be left out.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Entities/Scriptable/SpriteAssetsEntity.h"
#include "Entities/Scriptable/TextAssetsEntity.h"
#include "Platform/Resources.h"
#include "Utils/JsonParser.h"

namespace DrennGames {

class SeasonManifest {
public:
    struct Entry {
        int Count = 0;
        std::vector<std::string> Names{};
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* DefaultFileName = "manifest.json";

    std::vector<Entry> TextAssetsEntities{};
    std::vector<Entry> SpriteAssetsEntities{};

    // No manifest and a reason when the text is not a manifest.
    static std::optional<SeasonManifest> Parse(std::string_view text, std::string& error);
    std::string ToJsonIndented() const;

    // True when `name` is a relative name that stays in its folder; else `why` says what is wrong.
    static bool IsContainedName(std::string_view name, std::string& why);

    // Reads the manifest file and every level text it lists (relative to the
    // manifest's folder) into season containers; sprites are looked up in
    // `sprites` when one is given. On failure returns false with a reason
    // naming the file, and leaves both lists empty.
    static bool LoadFile(const std::filesystem::path& manifestFile, Platform::IResourceStore* sprites,
                         std::vector<Scriptable::TextAssetsEntity>& texts,
                         std::vector<Scriptable::SpriteAssetsEntity>& pictures, std::string& error);

    bool operator==(const SeasonManifest&) const = default;
};

// The longest shipped level asset: the Base64 text of a level file of the largest size.
inline constexpr size_t LevelAssetMaxBytes = (JsonParser::LevelFile.MaxBytes + 16) / 3 * 4 + 4;

} // namespace DrennGames
