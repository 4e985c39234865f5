/*
 * Turns the listed level texts into checked levels and keeps them in a map by season number.
 * LoadManifest fills the two asset lists, LoadAllSeasonData then takes each text through
 * decrypting, parsing and the playability check, and GetLoadedLevelDatas reads the resulting map.
 * The jigsaw lookup goes straight to its list, so it needs only the manifest and not the level
 * load. Failures go through one helper that keeps the reason for LastError.
 */
#include "Entities/SeasonDataLoader.h"

#include <algorithm>

#include "Entities/LevelValidation.h"
#include "Entities/SeasonManifest.h"
#include "Platform/Log.h"
#include "Utils/EncDec.h"

namespace DrennGames {

// Returns the -1 that LoadAllSeasonData passes on as its own result, so a check can record, log
// and leave in one statement.
int SeasonDataLoader::Fail(std::string reason)
{
    lastError = std::move(reason);
    Platform::Log::Error("Season data: " + lastError);
    return -1;
}

bool SeasonDataLoader::LoadManifest(const std::filesystem::path& manifestFile, Platform::IResourceStore* sprites)
{
    std::string error;
    if (SeasonManifest::LoadFile(manifestFile, sprites, levelDataJsonTextEntities, jigsawSpriteAssetsEntities, error))
        return true;
    Fail(std::move(error));
    return false;
}

int SeasonDataLoader::LoadAllSeasonData()
{
    // This return comes before lastError is cleared, so after a finished load a repeated call
    // changes nothing and keeps the last reason.
    if (isDataLoaded) return maxSeasonCount;
    lastError.clear();

    int highest = -1;
    for (std::size_t i = 0; i < levelDataJsonTextEntities.size(); ++i) {
        const auto& entity = levelDataJsonTextEntities[i];
        const int season = entity.Count;
        const std::string where = "season list " + std::to_string(i + 1) + " (season " + std::to_string(season) + ")";
        if (season <= 0) return Fail(where + ": the season number must be 1 or more");
        if (levelDatasDictionary.contains(season))
            return Fail(where + ": season " + std::to_string(season) + " is listed twice");

        std::vector<LevelData> levels;
        levels.reserve(entity.TextAssets.size());
        for (const auto& asset : entity.TextAssets) {
            const auto json = EncDec::Decrypt2(asset.Text);
            if (!json)
                return Fail(asset.Name + ": " +
                            (asset.Text.empty()
                                 ? std::string("the text is empty")
                                 : std::string("does not decrypt (not Base64 of this game's AES text)")));
            // Every asset either adds exactly one level or ends the load, so levels[i] always
            // comes from TextAssets[i]; the duplicate check below relies on this to name both
            // files.
            std::string error;
            auto level = LevelData::Read(*json, error);
            if (!level) return Fail(asset.Name + ": does not parse as a level (" + error + ")");
            if (level->SeasonNumber != season)
                return Fail(asset.Name + ": a level of season " + std::to_string(level->SeasonNumber) +
                            " listed in season " + std::to_string(season));
            // What the game could not play is refused here, before it ships or is played.
            if (const auto problems = LevelValidation::Check(*level); !problems.empty())
                return Fail(asset.Name + ": cannot be played: " + problems.front() +
                            (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
            levels.push_back(std::move(*level));
        }
        if (levels.empty()) return Fail(where + ": the season has no levels");
        for (std::size_t a = 0; a < levels.size(); ++a)
            for (std::size_t b = a + 1; b < levels.size(); ++b)
                if (levels[a].LevelNumber == levels[b].LevelNumber)
                    return Fail(entity.TextAssets[b].Name + ": level number " + std::to_string(levels[b].LevelNumber) +
                                " of season " + std::to_string(season) + " is already used by " +
                                entity.TextAssets[a].Name);

        // A season is stored only when all its levels have passed, so a bad one leaves no partial
        // entry. The highest number is tracked apart from the order: seasons listed as 1, 3, 2
        // give 3.
        levelDatasDictionary.emplace(season, std::move(levels));
        highest = std::max(highest, season);
    }

    // An empty list still counts as loaded: the result is -1 with a reason in lastError, but
    // nothing is logged.
    if (levelDataJsonTextEntities.empty()) lastError = "no seasons are listed";
    isDataLoaded = true;
    maxSeasonCount = highest;
    return maxSeasonCount;
}

const std::vector<LevelData>* SeasonDataLoader::GetLoadedLevelDatas(int season) const
{
    // The pointer leads into the map's own vector, so it must not outlive the loader.
    const auto it = levelDatasDictionary.find(season);
    return it == levelDatasDictionary.end() ? nullptr : &it->second;
}

const Scriptable::SpriteAssetsEntity* SeasonDataLoader::GetJigsawSpriteAssets(int season) const
{
    // The first entry with the number wins. The pointer leads into the public list, so refilling
    // or resizing that list makes it invalid.
    for (const auto& entity : jigsawSpriteAssetsEntities)
        if (entity.Count == season) return &entity;
    return nullptr;
}

} // namespace DrennGames
