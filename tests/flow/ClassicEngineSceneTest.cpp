// The rules engine and the game's scene play the same classic rounds: the
// same seed and bot give the same score, moves, waves, tiers, best combo and
// final board on either path.
#include <gtest/gtest.h>

#include "Simulation/ClassicSimulation.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;

namespace {

const ClassicSimulation& Sim()
{
    static const ClassicSimulation simulation(PLORRIX_SOURCE_DIR "/assets");
    return simulation;
}

// Rounds of seeds first .. first + count - 1 end alike on the engine and in the scene.
void ExpectSameRounds(ClassicBot::Kind kind, uint64_t first, int count)
{
    for (uint64_t seed = first; seed < first + static_cast<uint64_t>(count); ++seed) {
        const GameReport engine = Sim().PlayGame(seed, kind);
        const std::vector<ExistBlockData> engineBoard = Sim().LastBoard();
        const GameReport scene = Sim().PlayGameInScene(seed, kind);
        const std::vector<ExistBlockData> sceneBoard = Sim().LastBoard();
        ASSERT_EQ(engine.ToJson(), scene.ToJson()) << "seed " << seed;
        ASSERT_EQ(engineBoard, sceneBoard) << "seed " << seed;
    }
}

} // namespace

// A thousand seeded rounds in three parts (so that each stays short in the
// sanitizer builds): greedy rounds run long, hundreds of moves up to the top
// tier; casual ones reach the middle tiers; random ones end within a few
// waves and cover the early game many times over.
TEST(ClassicEngineScene, GreedyRoundsEndAlikeOnBothPaths) { ExpectSameRounds(ClassicBot::Kind::Greedy, 1, 50); }

TEST(ClassicEngineScene, CasualRoundsEndAlikeOnBothPaths) { ExpectSameRounds(ClassicBot::Kind::Casual, 51, 250); }

TEST(ClassicEngineScene, RandomRoundsEndAlikeOnBothPaths) { ExpectSameRounds(ClassicBot::Kind::Random, 301, 700); }

// The careful bot weighs its own copy of the board: read from the view on the
// engine, from the rules controller in the scene. Two rounds of over a
// thousand moves each reach the top tier.
TEST(ClassicEngineScene, CarefulRoundsEndAlikeOnBothPaths) { ExpectSameRounds(ClassicBot::Kind::Careful, 1, 2); }

TEST(ClassicEngineScene, SeedsPlayTheRoundsTheSimulatorHasAlwaysPlayed)
{
    // Rounds as `plorrix-sim play --seed 1` printed them when it still played
    // every round in the scene: the bots' choices, the deal and the scores are
    // the same on the engine.
    struct Round {
        ClassicBot::Kind kind;
        uint64_t seed;
        int score, moves, waves, maxCombo;
    };
    const Round rounds[] = {
        {ClassicBot::Kind::Greedy, 1, 22475, 758, 253, 18},  {ClassicBot::Kind::Greedy, 2, 18824, 494, 165, 25},
        {ClassicBot::Kind::Greedy, 3, 45307, 1001, 334, 31}, {ClassicBot::Kind::Casual, 1, 1094, 56, 19, 9},
        {ClassicBot::Kind::Casual, 2, 5973, 185, 62, 21},    {ClassicBot::Kind::Casual, 3, 2465, 128, 43, 8},
        {ClassicBot::Kind::Random, 1, 104, 23, 8, 0},        {ClassicBot::Kind::Random, 2, 117, 20, 7, 1},
        {ClassicBot::Kind::Random, 3, 467, 41, 14, 2},
    };
    for (const Round& round : rounds) {
        const GameReport report = Sim().PlayGame(round.seed, round.kind);
        EXPECT_EQ(report.Score, round.score) << round.seed;
        EXPECT_EQ(report.Moves, round.moves) << round.seed;
        EXPECT_EQ(report.Waves, round.waves) << round.seed;
        EXPECT_EQ(report.MaxCombo, round.maxCombo) << round.seed;
    }
}
