#pragma once
// ILevelShapeSpawner: what the journey rules ask of the tray in a level. The
// shape spawner's level mode implements it; tests and tools may plug in a
// fixed tray.
#include <vector>

#include "Entities/JourneyModeData.h"
#include "Entities/LevelData.h"
#include "Entities/SpawnedShapesData.h"
#include "Platform/Random.h"

namespace DrennGames {

class Block;
class Shape;

class ILevelShapeSpawner {
public:
    virtual ~ILevelShapeSpawner() = default;

    // The attempt's rules generator, bound before the attempt's first wave.
    virtual void UseRulesRandom(Platform::Random& random) = 0;
    // What the spawner remembers between waves, into the saved attempt.
    virtual void WriteSpawnMemory(JourneyModeData& /*playData*/) const {}

    // Journey set-up: restores the saved tray of an attempt in progress or offers the first wave.
    virtual void Initialize(const LevelData& levelData, const JourneyModeData& playData,
                            const std::vector<Block*>& spawnedBlockList) = 0;
    // Next wave when the tray is empty (always with force).
    virtual void RespawnShapesInLevel(const std::vector<Block*>& spawnedBlockList, bool isForceRespawn) = 0;
    // The three tray slots as saved, special cells included.
    virtual std::vector<SpawnedShapesData> GetSpawnedShapesData() const = 0;
    // Replaces the whole tray with the revive wave.
    virtual void SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList) = 0;
    virtual int WaveCount() const = 0;
    // The wave number a fresh attempt starts at (0 unless set).
    virtual void SetFirstLevelWave(int /*firstWave*/) {}
    // The shapes still in the tray (no entry for an empty slot).
    virtual std::vector<Shape*> GetActiveShapes() const = 0;
    // Whether it has the shapes to deal (the catalogue loaded); an attempt
    // without them is no attempt at all.
    virtual bool CanDeal() const { return true; }
    // The shape still waiting in a tray slot (0..2, left to right), or null.
    virtual Shape* GetShapeInSlot(int /*slot*/) const { return nullptr; }
};

} // namespace DrennGames
