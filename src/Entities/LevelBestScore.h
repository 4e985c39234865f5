#pragma once
// The best score one journey level has been cleared with, as saved in the
// journey record (a season that comes round again plays its levels again).
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace DrennGames {

struct LevelBestScore {
    int Season = 0;
    int Level = 0;
    int Score = 0;

    bool operator==(const LevelBestScore&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const LevelBestScore& value);
void ReadJson(const nlohmann::json& in, LevelBestScore& value);

// The level's best in `bests`, 0 when it has none.
int BestOf(const std::vector<LevelBestScore>& bests, int season, int level);
// Keeps `score` when it beats the level's best; returns the best.
int RecordBest(std::vector<LevelBestScore>& bests, int season, int level, int score);

} // namespace DrennGames
