#pragma once
// ClassicSimulation: whole classic rounds with no revive.
//   PlayGame: a bot plays one round to game over on the rules engine
//     (ClassicEngine), with no scene at all.
//   PlayGameInScene: the same round through the game's own scene (spawner,
//     rules, controller) on the headless engine and its virtual clock, with
//     a fresh data folder; both give the same round for a seed.
//   RunScenario: a scripted round in the scene; one JSON line per step.
// Round n of a seed S is dealt from RoundSeed::Derive(S, 0) on either path,
// so a seed and the inputs replay exactly.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/Enums.h"
#include "Entities/ExistBlockData.h"
#include "Rules/ClassicBot.h"
#include "Rules/ClassicEngine.h"
#include "Rules/DailyChallenge.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Simulation/ReplayCheck.h"

namespace DrennGames {
class GlobalShapeList;
}

namespace DrennGames::Simulation {

struct GameReport {
    uint64_t Seed = 0;
    int Score = 0;
    int Moves = 0;
    int Waves = 0;
    int MaxCombo = 0;
    std::map<Defines::ShapeSpawnDifficulty, int> Tiers; // waves dealt per difficulty tier
    nlohmann::ordered_json ToJson() const;
};

struct Summary {
    int Games = 0;
    double MeanScore = 0, MedianScore = 0, P90Score = 0;
    double MeanMoves = 0, MedianMoves = 0, P90Moves = 0;
    double GamesPerSecond = 0;
    // Placements per second of the process's CPU time (0 when none was measured).
    double MovesPerCpuSecond = 0;
    static Summary Of(const std::vector<GameReport>& games, double seconds, double cpuSeconds = 0);
    nlohmann::ordered_json ToJson() const;
};

class ClassicSimulation {
public:
    // A round that never ends (it cannot, but a fault might) stops here.
    static constexpr int MaxMoves = 100000;

    explicit ClassicSimulation(std::string assetsRoot) : assetsRoot(std::move(assetsRoot)) {}

    // What every round of one simulation reads alike: text assets and the catalogue.
    struct SharedData {
        std::shared_ptr<TextCache> Texts = std::make_shared<TextCache>();
        std::shared_ptr<const GlobalShapeList> Catalogue;
        std::shared_ptr<const ClassicEngine::Data> Engine;
    };

    GameReport PlayGame(uint64_t seed, ClassicBot::Kind kind) const;
    // The same round through the game's own scene; with a day, that day's daily
    // challenge (the bot still seeded with `seed`). Replays are recorded on this path.
    GameReport PlayGameInScene(uint64_t seed, ClassicBot::Kind kind,
                               const std::optional<DailyChallenge::Day>& daily = std::nullopt) const;
    // The engine a round runs on, ready for StartRound (its data read once per simulation).
    std::unique_ptr<ClassicEngine> MakeEngine() const;
    // The final board of the last round played, as the board saves it.
    const std::vector<ExistBlockData>& LastBoard() const { return lastBoard; }
    // The headless classic scene as a replay's runner (ReplayCheck).
    std::unique_ptr<IReplayRunner> ReplayRunner() const;
    // The rules engine as a replay's runner: the same rounds, far faster; it
    // plays only rounds dealt from their seed (not those resumed from a record).
    std::unique_ptr<IReplayRunner> EngineReplayRunner() const;
    // The first tray a round dealt from roundSeed offers: [shape id, colour] per slot.
    nlohmann::ordered_json FirstTray(uint64_t roundSeed) const;

    // Exit code: 0 after the last step or at game over; 1 with `error` set for
    // a malformed scenario or a step naming an empty slot (lines printed so far stay).
    int RunScenario(const nlohmann::json& scenario, std::ostream& out, std::string& error) const;

private:
    std::string assetsRoot;
    std::shared_ptr<SharedData> shared = std::make_shared<SharedData>();
    mutable std::vector<ExistBlockData> lastBoard;
};

} // namespace DrennGames::Simulation
