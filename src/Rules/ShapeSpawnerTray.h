#pragma once
// ShapeSpawnerTray: the game's ShapeSpawner as the classic rules controller
// drives it (IClassicSpawner), the journey rules' tray (ILevelShapeSpawner), plus ForceTray for scripted rounds, which deals
// given ids and colours into the slots without counting a wave.
#include <array>

#include "Rules/IClassicSpawner.h"
#include "Rules/ILevelShapeSpawner.h"
#include "Rules/ShapeSpawner.h"

namespace DrennGames {

class ShapeSpawnerTray : public ShapeSpawner, public IClassicSpawner, public ILevelShapeSpawner {
public:
    std::unique_ptr<Platform::Component> Clone() const override { return std::make_unique<ShapeSpawnerTray>(*this); }

    void Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                    bool isTutorial) override
    {
        ShapeSpawner::Initialize(playData, spawnedBlockList, isTutorial);
    }
    void RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList, bool isForceDespawnAllShapes) override
    {
        ShapeSpawner::RespawnShapesInClassic(spawnedBlockList, isForceDespawnAllShapes);
    }
    void SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList) override
    {
        ShapeSpawner::SpawnRevivedShapes(spawnedBlockList);
    }
    // Keeps the spawner's pointer forms callable next to the tray's own.
    using ShapeSpawner::Initialize;
    void Initialize(const LevelData& levelData, const JourneyModeData& playData,
                    const std::vector<Block*>& spawnedBlockList) override
    {
        ShapeSpawner::Initialize(&levelData, &playData, spawnedBlockList);
    }
    void RespawnShapesInLevel(const std::vector<Block*>& spawnedBlockList, bool isForceRespawn) override
    {
        ShapeSpawner::RespawnShapesInLevel(spawnedBlockList, isForceRespawn);
    }
    int WaveCount() const override { return ShapeSpawner::WaveCount(); }
    bool CanDeal() const override { return GetGlobalShapeList() != nullptr; }
    void SetFirstLevelWave(int firstWave) override { ShapeSpawner::SetFirstLevelWave(firstWave); }
    std::vector<Shape*> GetActiveShapes() const override { return ShapeSpawner::GetSpawnedShapes(); }
    std::vector<Shape*> GetSpawnedShapes() const override { return ShapeSpawner::GetSpawnedShapes(); }
    std::vector<SpawnedShapesData> GetSpawnedShapesData() const override
    {
        return ShapeSpawner::GetSpawnedShapesData();
    }
    Shape* GetShapeInSlot(int slot) const override;
    int GetWaveCount() const override { return ShapeSpawner::WaveCount(); }
    void SetWaveCount(int targetCount) override { ShapeSpawner::SetWaveCount(targetCount); }
    void SetTutorialEnd() override { ShapeSpawner::SetTutorialEnd(); }
    void UseRulesRandom(Platform::Random& random) override { ShapeSpawner::UseRulesRandom(random); }
    void WriteSpawnMemory(ClassicModeData& playData) const override { ShapeSpawner::WriteSpawnMemory(playData); }
    void WriteSpawnMemory(JourneyModeData& playData) const override { ShapeSpawner::WriteSpawnMemory(playData); }
    void ResetSpawnMemory() override { ShapeSpawner::ResetClassicSpawnMemory(); }

    // Replaces the tray with these ids (-1 leaves a slot empty) and colours; shown at once.
    void ForceTray(const Ids& ids, const Colors& colors);
};

} // namespace DrennGames
