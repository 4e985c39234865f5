#pragma once
// IClassicSpawner: the tray as the classic rules controller drives it. The
// game's ShapeSpawner serves it in play; tests and the simulator may put a
// scripted tray in its place. Slots are 0..2, left to right; the cell list
// is the board's cells in row-major order.
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/SpawnedShapesData.h"
#include "Platform/Random.h"
#include "Rules/Block.h"

namespace DrennGames {

class Shape;

class IClassicSpawner {
public:
    static constexpr int SlotCount = 3;
    static constexpr int InvalidShapeId = -1;

    virtual ~IClassicSpawner() = default;

    // The round's rules generator, bound before the round's first wave.
    virtual void UseRulesRandom(Platform::Random& random) = 0;
    // What the spawner remembers between waves, into the saved round.
    virtual void WriteSpawnMemory(ClassicModeData& /*playData*/) const {}
    // A new round in the same scene: nothing of the round before carries over.
    virtual void ResetSpawnMemory() {}

    // Start of a game: restores the saved tray or offers the first wave.
    virtual void Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                            bool isTutorial) = 0;
    // The next wave when the tray is empty (emptied first when forced; a forced call counts a wave).
    virtual void RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList, bool isForceDespawnAllShapes) = 0;
    // Replaces the whole tray with the revive wave.
    virtual void SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList) = 0;
    // The shapes still in the tray, in slot order.
    virtual std::vector<Shape*> GetSpawnedShapes() const = 0;
    // One record per slot; an empty slot has ShapeId -1.
    virtual std::vector<SpawnedShapesData> GetSpawnedShapesData() const = 0;
    // The shape still waiting in a slot, or null.
    virtual Shape* GetShapeInSlot(int slot) const = 0;

    virtual int GetWaveCount() const = 0;
    virtual void SetWaveCount(int targetCount) = 0;
    virtual void SetTutorialEnd() = 0;
};

} // namespace DrennGames
