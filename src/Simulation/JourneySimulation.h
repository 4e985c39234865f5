#pragma once
// JourneySimulation: journey levels for bots and tools, with no revive.
//   PlayLevel: a bot plays a level, retrying after each failure (so the
//     failures lower the tier as they do for a player) until it is cleared
//     or the attempts run out. By default on the rules engine (LevelEngine),
//     with no scene at all; with Path::Scene on the headless engine and its
//     virtual clock, with the game's own level scene (tray spawner, level
//     rules, mission keeper, level controller) and fresh managers per run.
//     Both give the same rounds for a seed; while replays are kept
//     (GameSceneBase::ReplayFolder set) attempts play in the scene, whose
//     recorder writes them.
//   RunScenario: a scripted attempt at a level in the scene; one JSON line per step.
//   ReplayRunner: a recorded attempt played again in the level scene
//     (ReplayCheck), dealt from its seed and its failures before, taking the
//     revives its player took.
// Attempt k of a PlayLevel run is dealt from RoundSeed::Derive(seed, k - 1),
// so a seed and the inputs replay exactly.
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/LevelData.h"
#include "Rules/ClassicBot.h"
#include "Rules/LevelEngine.h"
#include "Simulation/ReplayCheck.h"

namespace DrennGames::Simulation {

struct LevelReport {
    int Season = 0;
    int Level = 0;
    bool Cleared = false;
    int Attempts = 0; // attempts played, the clearing one included
    int Moves = 0;    // placements of the clearing attempt (of the last one when not cleared)
    int TotalMoves = 0;
    // Why the last attempt ended without a clear: "out of space" (no tray
    // shape fitted) or "out of moves" (the attempt hit MaxMovesPerAttempt).
    std::string GaveUp;
    // How the last attempt ended: its score, every collect slot's count (in
    // the mission's order) and the board as the scene saves it.
    int Score = 0;
    std::vector<int> Collected;
    std::vector<ExistBlockData> Blocks;
    std::vector<ExistGearData> Gears;
    std::vector<ExistBubbleData> Bubbles;
    nlohmann::ordered_json ToJson() const;
};

class JourneySimulation {
public:
    // An attempt that never ends (a fault) stops here and counts as failed.
    static constexpr int MaxMovesPerAttempt = 2000;

    enum class Path { Engine, Scene };

    explicit JourneySimulation(std::string assetsRoot, Path path = Path::Engine)
        : assetsRoot(std::move(assetsRoot)), path(path)
    {}

    LevelReport PlayLevel(const LevelData& level, int maxAttempts, uint64_t seed, ClassicBot::Kind kind) const;
    LevelReport PlayLevelInScene(const LevelData& level, int maxAttempts, uint64_t seed, ClassicBot::Kind kind) const;
    LevelReport PlayLevelOnEngine(const LevelData& level, int maxAttempts, uint64_t seed, ClassicBot::Kind kind) const;
    // What every attempt on the rules engine reads alike (the catalogue), read once.
    std::shared_ptr<const LevelEngine::Data> EngineData() const;

    // Exit code: 0 after the last step, at game over or at the clear; 1 with
    // `error` set for a malformed scenario (lines printed so far stay).
    int RunScenario(const nlohmann::json& scenario, std::ostream& out, std::string& error) const;

    // The level scene as the runner of replays of attempts at `level` (the caller checks it is theirs).
    std::unique_ptr<IReplayRunner> ReplayRunner(const LevelData& level) const;

private:
    std::string assetsRoot;
    Path path = Path::Engine;
    mutable std::once_flag engineDataRead;
    mutable std::shared_ptr<const LevelEngine::Data> engineData;
};

} // namespace DrennGames::Simulation
