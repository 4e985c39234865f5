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
    // The season's levels in asset order, or nullptr.
    const std::vector<LevelData>* GetLoadedLevelDatas(int season) const;
    // The season's jigsaw pieces, or nullptr.
    const Scriptable::SpriteAssetsEntity* GetJigsawSpriteAssets(int season) const;

    bool IsDataLoaded() const { return isDataLoaded; }
    int MaxSeasonCount() const { return maxSeasonCount; }
    const std::string& LastError() const { return lastError; }

private:
    int Fail(std::string reason);

    std::map<int, std::vector<LevelData>> levelDatasDictionary;
    bool isDataLoaded = false;
    int maxSeasonCount = -1;
    std::string lastError;
};

} // namespace DrennGames
