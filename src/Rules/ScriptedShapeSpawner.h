#pragma once
// ScriptedShapeSpawner: a tray whose waves are chosen by its owner instead of
// the board-aware spawner: scripted rounds, flow tests and tools. Waves come
// from a queue of forced trays, then from NextWave (the tutorial's fixed
// waves in tutorial mode; three catalogue shapes drawn uniformly otherwise).
// Shapes are pooled copies of catalogue templates, coloured with three
// different colours, and appear in their slots at once.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Component.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/IClassicSpawner.h"
#include "Rules/IShapeSpawner.h"
#include "Rules/Shape.h"

namespace DrennGames {

class ScriptedShapeSpawner : public Platform::Cloneable<ScriptedShapeSpawner>,
                             public IClassicSpawner,
                             public IShapeSpawner {
public:
    using Ids = std::array<int, 3>;
    using Colors = std::array<Defines::BlockColor, 3>;
    struct Wave {
        Ids ShapeIds{InvalidShapeId, InvalidShapeId, InvalidShapeId};
        std::optional<Colors> ShapeColors; // unset: three different random colours
    };

    static constexpr Ids tutorialPhase1ShapeIds{-1, 1, -1};
    static constexpr Ids tutorialPhase2ShapeIds{-1, 9, -1};
    static constexpr Ids tutorialPhase3ShapeIds{-1, 7, -1};
    static constexpr float slotSpacing = 220.0f;

    std::shared_ptr<const GlobalShapeList> globalShapeList;
    // Made as children "ShapeContainer_0..2" when unset.
    std::array<Platform::Node*, 3> shapeContainerTrs{};
    // The next wave when no forced one is queued (board cells, wave counter after counting).
    std::function<Ids(const std::vector<Block*>&, int waveCount)> NextWave;
    std::function<Ids(const std::vector<Block*>&)> ReviveWave;

    // Queued trays are dealt before NextWave is asked.
    void QueueWave(const Wave& wave) { queuedWaves.push_back(wave); }
    // Replaces the tray now; the wave counter is unchanged.
    void ForceTray(const Wave& wave);

    // --- IClassicSpawner ---
    void Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                    bool isTutorial) override;
    void RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList, bool isForceDespawnAllShapes) override;
    void SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList) override;
    std::vector<Shape*> GetSpawnedShapes() const override;
    std::vector<SpawnedShapesData> GetSpawnedShapesData() const override;
    Shape* GetShapeInSlot(int slot) const override;
    int GetWaveCount() const override { return waveCount; }
    void SetWaveCount(int targetCount) override { waveCount = targetCount; }
    void SetTutorialEnd() override { isTutorialMode = false; }
    void UseRulesRandom(Platform::Random& random) override { rulesRandom = &random; }
    bool IsTutorialMode() const { return isTutorialMode; }

    // --- IShapeSpawner ---
    void OnShapeSelected(Shape* selectedShape, Platform::Node* selectedShapeContainerTr) override;

    static Ids GetTutorialShapeIds(int waveCount);
    Platform::Node* Slot(int index);
    void OnDisable() override;

private:
    Wave TakeWave(const std::vector<Block*>& cells);
    void Spawn(const Wave& wave);
    void DespawnAllShapes();
    Colors RandomColors();
    Platform::Random& Rng() const;

    std::array<Platform::NodeRef, 3> slotShapes; // the shape node waiting in each slot
    std::deque<Wave> queuedWaves;
    int waveCount = 0;
    bool isTutorialMode = false;
    Platform::Random* rulesRandom = nullptr;
};

} // namespace DrennGames
