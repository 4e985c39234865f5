#pragma once
// JourneySimulation: journey levels on the headless engine and its virtual
// clock, with the game's own level scene (tray spawner, level rules, mission
// keeper, level controller), fresh managers per run and no revive.
//   PlayLevel: a bot plays a level, retrying after each failure (so the
//     failures lower the tier as they do for a player) until it is cleared
//     or the attempts run out.
//   RunScenario: a scripted attempt at a level; one JSON line per step.
//   ReplayRunner: a recorded attempt played again (ReplayCheck), dealt from
//     its seed and its failures before, taking the revives its player took.
// Both reseed the shared generator, so a seed and the inputs replay exactly.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entities/LevelData.h"
#include "Rules/ClassicBot.h"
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
    nlohmann::ordered_json ToJson() const;
};

class JourneySimulation {
public:
    // An attempt that never ends (a fault) stops here and counts as failed.
    static constexpr int MaxMovesPerAttempt = 2000;

    explicit JourneySimulation(std::string assetsRoot) : assetsRoot(std::move(assetsRoot)) {}

    LevelReport PlayLevel(const LevelData& level, int maxAttempts, uint64_t seed, ClassicBot::Kind kind) const;

    // Exit code: 0 after the last step, at game over or at the clear; 1 with
    // `error` set for a malformed scenario (lines printed so far stay).
    int RunScenario(const nlohmann::json& scenario, std::ostream& out, std::string& error) const;

    // The level scene as the runner of replays of attempts at `level` (the caller checks it is theirs).
    std::unique_ptr<IReplayRunner> ReplayRunner(const LevelData& level) const;

private:
    std::string assetsRoot;
};

} // namespace DrennGames::Simulation
