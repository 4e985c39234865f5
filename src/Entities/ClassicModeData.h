#pragma once
// The classic game in progress (board, tray, counters) and the best classic score.
#include "Entities/ExistBlockData.h"
#include "Entities/SpawnedShapesData.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace DrennGames {

struct ClassicModeData {
    int ReviveCount = 0;
    int Score = 0;
    int BestScore = 0;
    int MovesCount = 0;
    int WaveCount = 0;
    int ComboCount = 0;
    int ComboDurationWaveCount = 0;
    bool IsExistPlayData = false;
    bool IsReadyCombo = false;
    std::optional<std::vector<SpawnedShapesData>> SpawnedShapeDatas{};
    std::optional<std::vector<ExistBlockData>> ExistBlocks{};
    // The round's rules generator: its seed (decimal digits) and its state
    // (Platform::Random::StateText, 64 hex digits). Empty in saves from before
    // rounds kept them; such a round goes on with a fresh generator.
    std::string RandomSeed{};
    std::string RandomState{};
    // What the spawner's set-type choice remembers between waves.
    int ScheduledDynamicSetType = 0;
    int CurrentPredictionSetSpawnCount = 0;
    // The tiers whose tables the spawner has taken this round, in order.
    std::vector<int> SpawnTableTiers{};

    bool operator==(const ClassicModeData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const ClassicModeData& value);
void ReadJson(const nlohmann::json& in, ClassicModeData& value);

} // namespace DrennGames
