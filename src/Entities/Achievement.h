#pragma once
// Achievement: a level's mission. ScoreReached: reach Count points. Collect:
// gather every CollectDatas entry; Count is then the chance in percent that a
// spawned shape carries a collect cell.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "Core/Enums.h"
#include "Entities/CollectData.h"

namespace DrennGames {

struct Achievement {
    Defines::AchievementType AchievementType = Defines::AchievementType::ScoreReached;
    std::optional<std::vector<CollectData>> CollectDatas{};
    int Count = 0;

    bool operator==(const Achievement&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const Achievement& value);
void ReadJson(const nlohmann::json& in, Achievement& value);

} // namespace DrennGames
