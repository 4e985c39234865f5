#pragma once
// SeasonDataLoader: decrypts and parses every season's level texts once at
// start-up, checks them, and then hands out the levels of a season and its
// jigsaw pieces. The two entity lists are designer data (filled from the
// season manifest with LoadManifest, or set directly).
//
// LoadAllSeasonData gives the highest season number, or -1 when a season is
// malformed: a season number of 0 or less or seen before, a text that does not
// decrypt or parse, a level of another season, or a repeated level number.
// The reason (naming the asset) is logged and kept in LastError. After an
// error the loader is not marked loaded and the seasons stored before the
// error stay; calling again then stops at the first stored season with -1.
//
// The levels handed out are the loaded objects themselves; nothing that plays
// a level may change them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Entities/Scriptable/SpriteAssetsEntity.h"
#include "Entities/Scriptable/TextAssetsEntity.h"
#include "Platform/Resources.h"

namespace DrennGames {

class SeasonDataLoader {
public:
    std::vector<Scriptable::TextAssetsEntity> levelDataJsonTextEntities;
    std::vector<Scriptable::SpriteAssetsEntity> jigsawSpriteAssetsEntities;

    // Fills both lists from a season manifest (SeasonManifest). False, lists
    // empty and the reason logged and kept in LastError when it cannot be read.
    bool LoadManifest(const std::filesystem::path& manifestFile, Platform::IResourceStore* sprites = nullptr);

    int LoadAllSeasonData();
    // The same, `count` levels per call (at least one), in order (the
    // start-up spreads the reading over frames): true while levels remain
    // and none failed. Then
    // LoadAllSeasonData gives the result without reading them again (-1 once
    // after a failure, which this logged).
    bool LoadNextLevels(int count);
    // The season's levels in asset order, or nullptr.
    const std::vector<LevelData>* GetLoadedLevelDatas(int season) const;
    // The season's jigsaw pieces, or nullptr.
    const Scriptable::SpriteAssetsEntity* GetJigsawSpriteAssets(int season) const;

    bool IsDataLoaded() const { return isDataLoaded; }
    int MaxSeasonCount() const { return maxSeasonCount; }
    const std::string& LastError() const { return lastError; }

private:
    int Fail(std::string reason);
    bool FailList(std::string reason);
    // Reads the next level of the list being read (and, after its last, the
    // list's own checks); false (logged) when something is malformed.
    bool ReadNextLevel();

    std::map<int, std::vector<LevelData>> levelDatasDictionary;
    bool isDataLoaded = false;
    int maxSeasonCount = -1;
    std::string lastError;
    std::size_t nextList = 0;  // the list being read
    std::size_t nextAsset = 0; // its next level text
    std::vector<LevelData> pendingLevels;
    int highest = -1; // the highest season read so far
    bool stepFailed = false;
};

} // namespace DrennGames
