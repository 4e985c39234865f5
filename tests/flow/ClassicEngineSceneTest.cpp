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
