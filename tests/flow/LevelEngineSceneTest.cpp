// The rules engine and the game's level scene play the same journey
// attempts: every shipped level, a few seeded attempts of each bot, end
// alike on both paths (cleared or failed, score, moves, the mission's
// counts, the final board with its gears and bubbles). The scene is the
// reference; a difference names the level, the bot and the seed.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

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

// One part of the work: a season, a way of playing and one half of its levels
// (parts stay short enough for the sanitizer builds).
struct Part {
    int Season = 0; // index into the manifest's seasons
    int Bot = 0;    // index into Plays
    int Half = 0;   // levels 1-10 or 11-20
};

// First attempts of each bot at every level (the seeds the balance report
// uses; one for the careful bot, the slowest), and one run of three casual
// attempts per level whose failures lower the tier between attempts.
struct Play {
    const char* Name;
    ClassicBot::Kind Kind;
    int Attempts;  // per run
    int Runs;      // runs per level, seeds AttemptSeed(base, level, run)
    uint64_t Base; // seed base
};
constexpr Play Plays[] = {{"Casual", ClassicBot::Kind::Casual, 1, 2, 1},
                          {"Careful", ClassicBot::Kind::Careful, 1, 1, 1},
                          {"Greedy", ClassicBot::Kind::Greedy, 1, 2, 1},
                          {"CasualThreeAttempts", ClassicBot::Kind::Casual, 3, 1, 7}};

class LevelEngineScene : public ::testing::TestWithParam<Part> {};

std::vector<Part> Parts()
{
    std::vector<Part> parts;
    for (int season = 0; season < 6; ++season)
        for (int bot = 0; bot < static_cast<int>(std::size(Plays)); ++bot)
            for (int half = 0; half < 2; ++half) parts.push_back({season, bot, half});
    return parts;
}

} // namespace

TEST_P(LevelEngineScene, EveryLevelEndsAlikeOnBothPaths)
{
    const SeasonsRead& read = Shipped();
    ASSERT_TRUE(read.ManifestRead);
    ASSERT_EQ(read.Seasons.size(), 6u);
    const Part part = GetParam();
    const SeasonLevels& season = read.Seasons.at(static_cast<size_t>(part.Season));
    ASSERT_EQ(season.Levels.size(), 20u);
    const Play& play = Plays[part.Bot];
    for (size_t k = static_cast<size_t>(part.Half) * 10; k < static_cast<size_t>(part.Half + 1) * 10; ++k) {
        const ShippedLevel& shipped = season.Levels[k];
        for (int run = 0; run < play.Runs; ++run) {
            const uint64_t seed = AttemptSeed(play.Base, shipped.Level, run);
            SCOPED_TRACE(shipped.Name + ", " + play.Name + ", seed " + std::to_string(seed));
            ExpectSameEnd(Engine().PlayLevel(shipped.Level, play.Attempts, seed, play.Kind),
                          Scene().PlayLevel(shipped.Level, play.Attempts, seed, play.Kind));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelEngineScene, ::testing::ValuesIn(Parts()),
                         [](const ::testing::TestParamInfo<Part>& info) {
                             return "Season" + std::to_string(info.param.Season + 1) + Plays[info.param.Bot].Name +
                                    (info.param.Half == 0 ? "Levels1To10" : "Levels11To20");
                         });
