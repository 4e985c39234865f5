/*
 * Reads the season lists one level at a time, so the work can be done in one call or spread over
 * many. ReadNextLevel is the single step behind both LoadNextLevels and LoadAllSeasonData, and
 * nextList and nextAsset hold the place between calls. Levels gather in pendingLevels and enter
 * the dictionary only once their whole list has passed its checks. The manifest has to be loaded,
 * or the lists filled, before the first step.
 */
#include "Entities/SeasonDataLoader.h"

#include <algorithm>

#include "Entities/LevelValidation.h"
#include "Entities/SeasonManifest.h"
#include "Platform/Log.h"
#include "Utils/EncDec.h"

namespace DrennGames {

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

// Drops the half-read list along with logging the reason, so none of its levels reach the
// dictionary. nextList stays on the failed list; resetting it is left to LoadAllSeasonData.
bool SeasonDataLoader::FailList(std::string reason)
{
    Fail(std::move(reason));
    pendingLevels.clear();
    nextAsset = 0;
    return false;
}

// The caller must make sure nextList is within the lists, since it is used as an index unchecked.
bool SeasonDataLoader::ReadNextLevel()
{
    const auto& entity = levelDataJsonTextEntities[nextList];
    const int season = entity.Count;
    // Season checks run once per list, before its first text is decrypted.
    if (nextAsset == 0) {
        const std::string where =
            "season list " + std::to_string(nextList + 1) + " (season " + std::to_string(season) + ")";
        if (season <= 0) return FailList(where + ": the season number must be 1 or more");
        if (levelDatasDictionary.contains(season))
            return FailList(where + ": season " + std::to_string(season) + " is listed twice");
        pendingLevels.clear();
        pendingLevels.reserve(entity.TextAssets.size());
    }
    // An empty list skips this block and is refused below for having no levels.
    if (nextAsset < entity.TextAssets.size()) {
        const auto& asset = entity.TextAssets[nextAsset];
        const auto json = EncDec::Decrypt2(asset.Text);
        if (!json)
            return FailList(asset.Name + ": " +
                            (asset.Text.empty()
                                 ? std::string("the text is empty")
                                 : std::string("does not decrypt (not Base64 of this game's AES text)")));
        std::string error;
        auto level = LevelData::Read(*json, error);
        if (!level) return FailList(asset.Name + ": does not parse as a level (" + error + ")");
        if (level->SeasonNumber != season)
            return FailList(asset.Name + ": a level of season " + std::to_string(level->SeasonNumber) +
                            " listed in season " + std::to_string(season));
        // What the game could not play is refused here, before it ships or is played.
        if (const auto problems = LevelValidation::Check(*level); !problems.empty())
            return FailList(asset.Name + ": cannot be played: " + problems.front() +
                            (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
        pendingLevels.push_back(std::move(*level));
        ++nextAsset;
        // The last text does not return here but goes on to the list's checks in the same call. A
        // list of three levels thus takes three calls, and the third also stores the season.
        if (nextAsset < entity.TextAssets.size()) return true;
    }
    // The list is read: its own checks, then it joins the seasons.
    const std::string where =
        "season list " + std::to_string(nextList + 1) + " (season " + std::to_string(season) + ")";
    if (pendingLevels.empty()) return FailList(where + ": the season has no levels");
    // Compares each pair once; b always comes later in the list, so the message blames the later
    // asset and names the earlier one as the holder of the number.
    for (std::size_t a = 0; a < pendingLevels.size(); ++a)
        for (std::size_t b = a + 1; b < pendingLevels.size(); ++b)
            if (pendingLevels[a].LevelNumber == pendingLevels[b].LevelNumber)
                return FailList(entity.TextAssets[b].Name + ": level number " +
                                std::to_string(pendingLevels[b].LevelNumber) + " of season " + std::to_string(season) +
                                " is already used by " + entity.TextAssets[a].Name);
    levelDatasDictionary.emplace(season, std::move(pendingLevels));
    // A moved-from vector has unspecified contents, so it is cleared before the next list uses it.
    pendingLevels.clear();
    highest = std::max(highest, season);
    nextAsset = 0;
    ++nextList;
    return true;
}

bool SeasonDataLoader::LoadNextLevels(int count)
{
    if (isDataLoaded || stepFailed) return false;
    if (nextList == 0 && nextAsset == 0) lastError.clear();
    // A count of 0 or less still reads one level, so a caller looping on the result makes
    // progress.
    for (int i = 0; i < std::max(1, count) && nextList < levelDataJsonTextEntities.size(); ++i)
        if (!ReadNextLevel()) {
            stepFailed = true;
            return false;
        }
    return nextList < levelDataJsonTextEntities.size();
}

int SeasonDataLoader::LoadAllSeasonData()
{
    // Picks up wherever LoadNextLevels stopped, even in the middle of a list. If the steps have
    // read everything, the loop below does nothing and only the result is set.
    if (isDataLoaded) return maxSeasonCount;
    if (stepFailed) {
        // The failure was logged by the step that met it; a later call starts over.
        stepFailed = false;
        nextList = 0;
        highest = -1;
        return -1;
    }
    if (nextList == 0 && nextAsset == 0) lastError.clear();
    while (nextList < levelDataJsonTextEntities.size())
        if (!ReadNextLevel()) {
            nextList = 0;
            highest = -1;
            return -1;
        }

    // With no lists nothing fails: the loader counts as loaded, the result is -1, and only
    // LastError tells why.
    if (levelDataJsonTextEntities.empty()) lastError = "no seasons are listed";
    isDataLoaded = true;
    maxSeasonCount = highest;
    return maxSeasonCount;
}

const std::vector<LevelData>* SeasonDataLoader::GetLoadedLevelDatas(int season) const
{
    const auto it = levelDatasDictionary.find(season);
    return it == levelDatasDictionary.end() ? nullptr : &it->second;
}

const Scriptable::SpriteAssetsEntity* SeasonDataLoader::GetJigsawSpriteAssets(int season) const
{
    for (const auto& entity : jigsawSpriteAssetsEntities)
        if (entity.Count == season) return &entity;
    return nullptr;
}

} // namespace DrennGames
