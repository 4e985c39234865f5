#include "Entities/ClassicModeData.h"

#include "Utils/JsonFields.h"

namespace DrennGames {

void WriteJson(Json::Writer& out, const ClassicModeData& value)
{
    Json::Put(out, "ReviveCount", value.ReviveCount);
    Json::Put(out, "Score", value.Score);
    Json::Put(out, "BestScore", value.BestScore);
    Json::Put(out, "MovesCount", value.MovesCount);
    Json::Put(out, "WaveCount", value.WaveCount);
    Json::Put(out, "ComboCount", value.ComboCount);
    Json::Put(out, "ComboDurationWaveCount", value.ComboDurationWaveCount);
    Json::Put(out, "IsExistPlayData", value.IsExistPlayData);
    Json::Put(out, "IsReadyCombo", value.IsReadyCombo);
    Json::Put(out, "SpawnedShapeDatas", value.SpawnedShapeDatas);
    Json::Put(out, "ExistBlocks", value.ExistBlocks);
    Json::Put(out, "RandomSeed", value.RandomSeed);
    Json::Put(out, "RandomState", value.RandomState);
    Json::Put(out, "ScheduledDynamicSetType", value.ScheduledDynamicSetType);
    Json::Put(out, "CurrentPredictionSetSpawnCount", value.CurrentPredictionSetSpawnCount);
    Json::Put(out, "SpawnTableTiers", value.SpawnTableTiers);
}

void ReadJson(const Json::Reader& in, ClassicModeData& value)
{
    Json::Get(in, "ReviveCount", value.ReviveCount);
    Json::Get(in, "Score", value.Score);
    Json::Get(in, "BestScore", value.BestScore);
    Json::Get(in, "MovesCount", value.MovesCount);
    Json::Get(in, "WaveCount", value.WaveCount);
    Json::Get(in, "ComboCount", value.ComboCount);
    Json::Get(in, "ComboDurationWaveCount", value.ComboDurationWaveCount);
    Json::Get(in, "IsExistPlayData", value.IsExistPlayData);
    Json::Get(in, "IsReadyCombo", value.IsReadyCombo);
    Json::Get(in, "SpawnedShapeDatas", value.SpawnedShapeDatas);
    Json::Get(in, "ExistBlocks", value.ExistBlocks);
    Json::Get(in, "RandomSeed", value.RandomSeed);
    Json::Get(in, "RandomState", value.RandomState);
    Json::Get(in, "ScheduledDynamicSetType", value.ScheduledDynamicSetType);
    Json::Get(in, "CurrentPredictionSetSpawnCount", value.CurrentPredictionSetSpawnCount);
    Json::Get(in, "SpawnTableTiers", value.SpawnTableTiers);
}

} // namespace DrennGames
