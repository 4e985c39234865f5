// The rules engine and the game's level scene play the same journey
// attempts: every shipped level, a few seeded attempts of each bot, end
// alike on both paths (cleared or failed, score, moves, the mission's
// counts, the final board with its gears and bubbles). The scene is the
// reference; a difference names the level, the bot and the seed.
#include <gtest/gtest.h>

#include <string>

#include "LevelPathsSupport.h"
#include "Simulation/LevelBalance.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;
using namespace LevelPaths;

namespace {

const SeasonsRead& Shipped()
{
    static const SeasonsRead read = ReadSeasons(PLORRIX_SOURCE_DIR "/assets/levels/manifest.json");
    return read;
}

const char* Name(ClassicBot::Kind kind)
{
    switch (kind) {
    case ClassicBot::Kind::Greedy: return "greedy";
    case ClassicBot::Kind::Random: return "random";
    case ClassicBot::Kind::Casual: return "casual";
    case ClassicBot::Kind::Careful: return "careful";
    }
    return "?";
}

class LevelEngineScene : public ::testing::TestWithParam<int> {};

} // namespace

// Two first attempts per bot at every level of the season (the seeds the
// balance report uses), then one run of three attempts per level, whose
// failures lower the tier between attempts.
TEST_P(LevelEngineScene, EveryLevelOfTheSeasonEndsAlikeOnBothPaths)
{
    const SeasonsRead& read = Shipped();
    ASSERT_TRUE(read.ManifestRead);
    ASSERT_EQ(read.Seasons.size(), 6u);
    const SeasonLevels& season = read.Seasons.at(static_cast<size_t>(GetParam()));
    ASSERT_EQ(season.Levels.size(), 20u);
    const ClassicBot::Kind kinds[] = {ClassicBot::Kind::Casual, ClassicBot::Kind::Careful, ClassicBot::Kind::Greedy};
    for (const ShippedLevel& shipped : season.Levels) {
        for (const ClassicBot::Kind kind : kinds)
            for (int attempt = 0; attempt < 2; ++attempt) {
                const uint64_t seed = AttemptSeed(1, shipped.Level, attempt);
                SCOPED_TRACE(shipped.Name + ", " + Name(kind) + ", seed " + std::to_string(seed));
                ExpectSameEnd(Engine().PlayLevel(shipped.Level, 1, seed, kind),
                              Scene().PlayLevel(shipped.Level, 1, seed, kind));
            }
        const uint64_t seed = AttemptSeed(7, shipped.Level, 0);
        SCOPED_TRACE(shipped.Name + ", casual, three attempts, seed " + std::to_string(seed));
        ExpectSameEnd(Engine().PlayLevel(shipped.Level, 3, seed, ClassicBot::Kind::Casual),
                      Scene().PlayLevel(shipped.Level, 3, seed, ClassicBot::Kind::Casual));
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, LevelEngineScene, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Season" + std::to_string(info.param + 1);
                         });
