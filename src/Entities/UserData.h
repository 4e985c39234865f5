#pragma once
// The player's progress: tutorial and unlock flags, the current season and
// level, the seasons played and cleared, and the season and first-start dates.
#include "Platform/DateTime.h"
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace DrennGames {

struct UserData {
    bool IsPlayedLevel1Tutorial = false;
    bool IsPlayedLevel2Tutorial = false;
    bool IsPlayedTutorial = false;
    bool IsUnLockedJourneyMode = false;
    bool IsAllLevelCleared = false;
    bool IsAllLevelClearFxPlayed = false;
    bool IsRatedUser = false;
    int Season = 0;
    int Level = 0;
    std::vector<int> PlayedSeasons{};
    std::vector<int> ClearedSeasons{};
    Platform::DateTime SeasonStartDate{};
    Platform::DateTime GameStartDate{};

    bool operator==(const UserData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const UserData& value);
void ReadJson(const nlohmann::json& in, UserData& value);

} // namespace DrennGames
