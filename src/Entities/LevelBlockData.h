#pragma once
// LevelBlockData: the level-select pictures of one season, by key. Data only,
// like LevelSelectBlockData.
#include <map>

#include "Entities/LevelSelectBlockData.h"

namespace DrennGames {

struct LevelBlockData {
    int Season = 0;
    std::map<int, LevelSelectBlockData> LevelDatasDictionary{};

    bool operator==(const LevelBlockData&) const = default;
};

} // namespace DrennGames
