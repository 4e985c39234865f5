#pragma once
// The two paths of a journey attempt, the rules engine and the level scene,
// and the comparison of how an attempt ended on each (the scene is the reference).
#include <gtest/gtest.h>

#include "Simulation/JourneySimulation.h"

namespace LevelPaths {

inline const DrennGames::Simulation::JourneySimulation& Engine()
{
    static const DrennGames::Simulation::JourneySimulation simulation(
        PLORRIX_SOURCE_DIR "/assets", DrennGames::Simulation::JourneySimulation::Path::Engine);
    return simulation;
}

inline const DrennGames::Simulation::JourneySimulation& Scene()
{
    static const DrennGames::Simulation::JourneySimulation simulation(
        PLORRIX_SOURCE_DIR "/assets", DrennGames::Simulation::JourneySimulation::Path::Scene);
    return simulation;
}

// Cleared or failed and why, attempts, moves, score, the mission's counts and the final board.
inline void ExpectSameEnd(const DrennGames::Simulation::LevelReport& engine,
                          const DrennGames::Simulation::LevelReport& scene)
{
    EXPECT_EQ(engine.ToJson(), scene.ToJson());
    EXPECT_EQ(engine.GaveUp, scene.GaveUp);
    EXPECT_EQ(engine.Score, scene.Score);
    EXPECT_EQ(engine.Collected, scene.Collected);
    EXPECT_EQ(engine.Blocks, scene.Blocks);
    EXPECT_EQ(engine.Gears, scene.Gears);
    EXPECT_EQ(engine.Bubbles, scene.Bubbles);
}

} // namespace LevelPaths
