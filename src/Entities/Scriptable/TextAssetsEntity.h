#pragma once
// TextAssetsEntity: the shipped level texts of one season (Count is the
// season number). Each text asset keeps the name it was listed under, so a
// broken one can be named in the log.
#include <string>
#include <vector>

namespace DrennGames::Scriptable {

struct LevelTextAsset {
    std::string Name; // as listed in the season manifest
    std::string Text; // EncDec text of the level's JSON
};

struct TextAssetsEntity {
    int Count = 0;
    std::vector<LevelTextAsset> TextAssets{};
};

} // namespace DrennGames::Scriptable
