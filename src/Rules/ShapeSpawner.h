#pragma once
// ShapeSpawner: the tray of three slots below the board. It deals one wave at
// a time (a new wave only once every shape of the last one was placed), in
// classic mode from the tier table of the current score and in journey mode
// from the level's table or its fixed waves, both through the board-aware
// DynamicShapeSpawner. It colours a wave with three different colours, lets
// the shapes appear after a short delay, deals the revive wave and restores a
// saved tray. Journey waves may give a shape one jewel or rocket cell.
//
// Slot i always receives id i of a wave (-1 leaves it empty). Shape copies
// come from the pool under the template's name; the spawner makes the
// template's prefab the first time a name is asked for.
//
// The catalogue and tier tables are text assets of the resource store under
// resourceFolder ("resources/GlobalShapeList", "resources/Classic_8x8_0", ...).
// Scores, failures and mission progress come from IShapeSpawnerContext::Inst.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Core/Enums.h"
#include "Entities/Achievement.h"
#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/LevelData.h"
#include "Entities/ShapeData.h"
#include "Entities/ShapeSpawnData.h"
#include "Entities/SpawnedShapesData.h"
#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "Platform/Vector.h"
#include "Rules/Block.h"
#include "Rules/ClassicDeal.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/IShapeSpawner.h"
#include "Rules/Shape.h"

namespace DrennGames {

class ShapeSpawner : public Platform::Cloneable<ShapeSpawner>, public IShapeSpawner {
public:
    using Ids = std::array<int, 3>;
    using Colors = std::array<Defines::BlockColor, 3>;

    static constexpr int InvalidShapeId = -1;
    static constexpr int initializeScore = 0;
    static constexpr int initializeWaveCount = 0;
    static constexpr float defualtShapeAppearingSeconds = 0.3f;
    static constexpr float tutorialFirstAppearingSeconds = 0.5f;
    static constexpr float tutorialAppearingSeconds = 1.0f;
    static constexpr int difficultyDecreaseCount = 6;
    static constexpr double achievementReachedMinRatio = 0.3;
    static constexpr const char* SpawnVfxKey = "vfx_block_spawned";
    static constexpr Platform::Vector3 shapeSpawnPosition{1000.0f, 1000.0f, 0.0f};
    static constexpr std::array<Defines::BlockColor, 7> availableBlockColors = ClassicDeal::ShapeColors;
    static constexpr Ids tutorialPhase1ShapeIds{-1, 1, -1};
    static constexpr Ids tutorialPhase2ShapeIds{-1, 9, -1};
    static constexpr Ids tutorialPhase3ShapeIds{-1, 7, -1};

    ShapeSpawner() = default;
    // A copy takes the designer settings only; its slots are made anew.
    ShapeSpawner(const ShapeSpawner& other)
        : Cloneable(other), IShapeSpawner(other), slotSpacing(other.slotSpacing), resourceFolder(other.resourceFolder)
    {}

    // --- designer settings ---------------------------------------------------------
    // Tray slots left to right; made as children "ShapeContainer_0..2" when unset.
    std::array<Platform::Node*, 3> shapeContainerTrs{};
    float slotSpacing = 220.0f; // canvas units between slot centres while the layout is on
    std::string resourceFolder = "resources/";

    // --- the round's rules generator ---------------------------------------------------
    // Every draw of the tray (ids, shuffles, colours, special cells) comes from
    // the generator of the round being played, bound by the rules controller
    // before the first wave; a draw without one is a wiring fault (logic_error).
    void UseRulesRandom(Platform::Random& random);
    // What the spawner remembers between waves, into a saved round (the
    // initialise operations read it back when they resume one).
    void WriteSpawnMemory(ClassicModeData& playData) const;
    void WriteSpawnMemory(JourneyModeData& playData) const;
    // A new classic round in the same scene starts from the first tier's table
    // and forgets what the round before remembered.
    void ResetClassicSpawnMemory();

    // --- classic -------------------------------------------------------------------
    // Set-up and first wave; nothing without play data or board cells.
    virtual void Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                            bool isTutorial);
    // The next wave once the tray is empty (force: empty it first).
    virtual void RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList, bool isForceDespawnAllShapes);

    // --- journey -------------------------------------------------------------------
    virtual void Initialize(const LevelData* levelData, const JourneyModeData* playData,
                            const std::vector<Block*>& spawnedBlockList);
    virtual void RespawnShapesInLevel(const std::vector<Block*>& spawnedBlockList, bool isForceRespawn);

    // --- both ----------------------------------------------------------------------
    // Replaces the tray with the shape of most line completions and id 0 twice.
    virtual void SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList);
    // One record per slot in slot order; empty slots have ShapeId -1.
    std::vector<SpawnedShapesData> GetSpawnedShapesData() const;
    // The still-active shapes of the wave, in slot order.
    std::vector<Shape*> GetSpawnedShapes() const;
    void OnShapeSelected(Shape* selectedShape, Platform::Node* selectedShapeContainerTr) override;

    int WaveCount() const { return waveCount; }
    void SetWaveCount(int targetCount) { waveCount = targetCount; }
    // The wave number a fresh journey attempt starts at (0; a test play of
    // the editor may start at a later one to try its fixed waves).
    void SetFirstLevelWave(int firstWave) { firstLevelWave = std::max(0, firstWave); }
    bool IsTutorialMode() const { return isTutorialMode; }
    void SetTutorialEnd() { isTutorialMode = false; }
    void AllSpawnedShapesColorToGray();
    void AllSpawnedShapesRestoreToContainer();

    // --- read access (scene, tools, tests) ------------------------------------------
    Defines::ShapeSpawnDifficulty Difficulty() const { return difficulty; }
    Defines::ShapeSpawnDifficulty LevelDataDifficulty() const { return levelDataDifficulty; }
    const DynamicShapeSpawner* GetDynamicShapeSpawner() const { return dynamicShapeSpawner.get(); }
    const GlobalShapeList* GetGlobalShapeList() const { return globalShapeList.get(); }
    const std::vector<ShapeData>& ClassicActiveSpawnData() const { return classicActiveSpawnData; }
    const ClassicShapeTables::TableMap& ClassicShapeDataDictionary() const { return classicShapeDataDictionary; }
    // The ids and colours of the last wave spawned (colour i also for an empty slot).
    const Ids& LastWaveIds() const { return lastWaveIds; }
    const Colors& LastWaveColors() const { return lastWaveColors; }
    Platform::Node* Slot(int index);
    bool IsHorizontalLayoutEnabled() const { return horizontalLayoutEnabled; }
    Platform::RoutineHandle AppearRoutine() const { return appearRoutine; }

    // --- rules, public for tests and tools --------------------------------------------
    // The classic tier of a score; every bound is inclusive (600 Starter, 601 Normal).
    static Defines::ShapeSpawnDifficulty GetClassicDifficulty(int currentScore);
    // The lowest score dealt at a classic tier (Starter..SuperHell3).
    static int GetClassicMinimumScore(Defines::ShapeSpawnDifficulty tier);
    // The level's base tier one step lower per six failures, never below Starter.
    static Defines::ShapeSpawnDifficulty GetLevelDifficulty(Defines::ShapeSpawnDifficulty levelDifficulty,
                                                            int failedCount);
    // Throws ArgumentOutOfRangeException("movesCount") past the third wave.
    static Ids GetTutorialShapeIds(int movesCount);
    // Whether the mission is at least 30 % done (false without a mission).
    static bool IsReachedAchievement(const std::optional<Achievement>& achievement, int currentScore,
                                     int collectedCount);
    // Weighted draws over the jewel (and for RaffleData rocket) entries.
    static Defines::BlockColor RaffleColor(Platform::Random& random, std::span<const CollectData> datas);
    static const CollectData* RaffleData(Platform::Random& random, std::span<const CollectData> datas);
    // Shuffles the seven colours and returns the first three.
    Colors GetRandomBlockColors();
    Defines::BlockColor GetRandomBlockColor();

    void OnDisable() override;

protected:
    Platform::Random& Rng() const;
    // Hands the active classic table to the dynamic spawner and notes its tier.
    void TakeClassicTable();
    void CommonSetUp();
    void LoadClassicShapeDatas();
    void UpdateDifficultyClassic(int currentScore);
    // False (active table kept) when the tier has no table.
    bool UpdateActiveShapeSpawnDataClassic();
    void UpdateDifficultyLevelMode();
    Ids GetShapeIdsInLevel(const std::vector<Block*>& blockList, int movesCount, Colors& colors);
    bool IsReachedAchievement() const;
    // Fills the slots; returns the ids actually spawned (unknown ids become -1).
    Ids SpawnShapeFromIds(const Ids& ids, const Colors* colors, bool isJourneyMode);
    // Spawns a saved tray (ids and colours; the special cells too when asked).
    Ids SpawnFromPlayData(const std::vector<SpawnedShapesData>& datas, bool withSpecialCells = true);
    void DecorateLevelShapes();
    void StartAppear(const Ids& ids, float delaySeconds);
    Platform::Routine AppearShapesAsync(Ids ids, float delaySeconds);
    void DespawnAllShapes();
    std::span<const uint8_t> ReadBoard(const std::vector<Block*>& blocks);
    Shape* TakeShape(const ShapeTemplate& shapeTemplate, int slotIndex);
    void EnsureSlots();
    void LayoutSlots();
    int CurrentScore() const;
    static bool IsShapeColor(Defines::BlockColor color);
    static bool HasAnyShape(const Ids& ids);

    Platform::Random* rulesRandom = nullptr;
    std::unique_ptr<DynamicShapeSpawner> dynamicShapeSpawner;
    std::vector<int> spawnTableTiers; // classic: the tiers whose tables the dynamic spawner holds
    std::unique_ptr<GlobalShapeList> globalShapeList;
    Defines::ShapeSpawnDifficulty difficulty = Defines::ShapeSpawnDifficulty::Starter;
    ClassicShapeTables::TableMap classicShapeDataDictionary;
    std::vector<ShapeData> classicActiveSpawnData;
    // The wave's shapes in slot order, empty slots left out; the weak node
    // reference guards against copies torn down by a scene change.
    struct SpawnedShape {
        Platform::NodeRef node;
        Shape* shape = nullptr;
        int slot = 0;
        Shape* Get() const { return node.Get() ? shape : nullptr; }
        bool IsActive() const { return node.Get() && node.Get()->ActiveSelf() && !node.Get()->IsDestroyed(); }
    };
    std::vector<SpawnedShape> spawnedShapeList;
    std::vector<Defines::BlockColor> randomBlockColorList;
    int waveCount = initializeWaveCount;
    int firstLevelWave = initializeWaveCount;
    bool isTutorialMode = false;
    bool horizontalLayoutEnabled = true;
    int resumedScore = initializeScore; // the score a game started with, when no scene reports one

    // Journey.
    std::optional<std::vector<ShapeSpawnData>> waveSpawnDatas;
    std::optional<ShapeSpawnData> activeShapeSpawnData;
    std::optional<Achievement> achievement;
    Defines::ShapeSpawnDifficulty levelDataDifficulty = Defines::ShapeSpawnDifficulty::None;

    Ids lastWaveIds{-1, -1, -1};
    Colors lastWaveColors{};
    std::vector<uint8_t> filledScratch;
    std::map<std::string, Platform::NodeRef> shapePrefabs; // template name -> inactive prefab
    Platform::NodeRef prefabRoot;
    Platform::RoutineHandle appearRoutine;
};

} // namespace DrennGames
