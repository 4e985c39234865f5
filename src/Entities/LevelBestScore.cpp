/*
 * Keeps the best score for each pair of season and level in a plain unsorted list, which BestOf
 * and RecordBest search from the front, and saves an entry through one field table.
 */
#include "Entities/LevelBestScore.h"

#include <algorithm>

#include "Entities/RecordLimits.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

const std::array LevelBestScoreFields{
    Json::Ranged<&LevelBestScore::Season>("Season", 0, RecordLimits::MaxSeason),
    Json::Ranged<&LevelBestScore::Level>("Level", 0, RecordLimits::MaxLevel),
    Json::Ranged<&LevelBestScore::Score>("Score", 0, RecordLimits::MaxScore),
};

} // namespace

void WriteJson(Json::Writer& out, const LevelBestScore& value) { Json::WriteFields(out, LevelBestScoreFields, value); }

void ReadJson(const Json::Reader& in, LevelBestScore& value) { Json::ReadFields(in, LevelBestScoreFields, value); }

int BestOf(const std::vector<LevelBestScore>& bests, int season, int level)
{
    int best = 0;
    // Goes through the whole list, so if a loaded save holds the same level twice, with 200 and
    // 350, the answer is 350.
    for (const LevelBestScore& b : bests)
        if (b.Season == season && b.Level == level) best = std::max(best, b.Score);
    return best;
}

int RecordBest(std::vector<LevelBestScore>& bests, int season, int level, int score)
{
    // Clamped to the same range as the Score field in the table above: -5 is kept as 0.
    score = std::clamp(score, 0, RecordLimits::MaxScore);
    const auto at = std::find_if(bests.begin(), bests.end(),
                                 [&](const LevelBestScore& b) { return b.Season == season && b.Level == level; });
    if (at == bests.end()) {
        bests.push_back({season, level, score});
        return score;
    }
    // A lower score changes nothing: 250 against a stored 300 leaves and returns 300.
    at->Score = std::max(at->Score, score);
    return at->Score;
}

} // namespace DrennGames
