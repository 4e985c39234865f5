#pragma once
// The journey level attempt in progress: counters, mission progress, board, tray,
// gears and bubbles; and the best score each level was cleared with.
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/LevelBestScore.h"
#include "Entities/SpawnedShapesData.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace DrennGames {

struct JourneyModeData {
    int ReviveCount = 0;
    int Score = 0;
    int MovesCount = 0;
    int WaveCount = 0;
    int ComboCount = 0;
    int ComboDurationWaveCount = 0;
    int FailedCount = 0;
    std::vector<int> AchievementCollectData{};
    bool IsExistPlayData = false;
    bool IsReadyCombo = false;
    std::optional<std::vector<SpawnedShapesData>> SpawnedShapeDatas{};
    std::optional<std::vector<ExistBlockData>> ExistBlocks{};
    std::optional<std::vector<ExistGearData>> ExistGears{};
    std::optional<std::vector<ExistBubbleData>> ExistBubbles{};
    // The round's rules generator: its seed (decimal digits) and its state
    // (Platform::Random::StateText, 64 hex digits). Empty in saves from before
    // rounds kept them; such a round goes on with a fresh generator.
    std::string RandomSeed{};
    std::string RandomState{};
    // What the spawner's set-type choice remembers between waves.
    int ScheduledDynamicSetType = 0;
    int CurrentPredictionSetSpawnCount = 0;
    // Absent in saves from before levels kept a best: none yet.
    std::vector<LevelBestScore> LevelBestScores{};

    bool operator==(const JourneyModeData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const JourneyModeData& value);
void ReadJson(const nlohmann::json& in, JourneyModeData& value);

} // namespace DrennGames
