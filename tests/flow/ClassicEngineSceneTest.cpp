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

} // namespace

TEST(ClassicEngineScene, AThousandSeededRoundsEndAlikeOnBothPaths)
{
    // Greedy rounds run long (hundreds of moves, up to the top tier), random
    // ones end within a few waves; together they reach every tier and the
    // early game many times over.
    struct Share {
        ClassicBot::Kind kind;
        int games;
    };
    const Share shares[] = {
        {ClassicBot::Kind::Greedy, 100}, {ClassicBot::Kind::Casual, 300}, {ClassicBot::Kind::Random, 600}};
    uint64_t seed = 1;
    for (const Share& share : shares)
        for (int i = 0; i < share.games; ++i, ++seed) {
            const GameReport engine = Sim().PlayGame(seed, share.kind);
            const std::vector<ExistBlockData> engineBoard = Sim().LastBoard();
            const GameReport scene = Sim().PlayGameInScene(seed, share.kind);
            const std::vector<ExistBlockData> sceneBoard = Sim().LastBoard();
            ASSERT_EQ(engine.ToJson(), scene.ToJson()) << "seed " << seed;
            ASSERT_EQ(engineBoard, sceneBoard) << "seed " << seed;
        }
}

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
        {ClassicBot::Kind::Greedy, 3, 45307, 1001, 334, 31}, {ClassicBot::Kind::Casual, 1, 7096, 206, 69, 19},
        {ClassicBot::Kind::Casual, 2, 652, 56, 19, 3},       {ClassicBot::Kind::Casual, 3, 6739, 212, 71, 21},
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
