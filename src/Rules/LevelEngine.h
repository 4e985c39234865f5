#pragma once
// LevelEngine: a journey level attempt as plain state changed by moves, with
// no node, component, tween or routine: the level's board (8 to 12 a side) as
// plain cells (block, jewel or one cell of a shared gear, ice, bubble) kept in
// step with a BoardGrid of bit rows, the tray of three with its special cells,
// score, combo, moves, waves, the mission's slots, rockets, game over, the
// one revive and the clear. The simulator and the bots drive it directly; the
// level scene plays the same rules with its animations around them and is
// the reference this follows step for step (the tests play every shipped
// level both ways).
//
// One move, in the scene's order:
//   1. the shape's cells fill (a jewel or rocket cell as dealt), one move counts;
//   2. the combo steps (ComboRule) on whether the placement completes lines;
//   3. each full row, then each full column, in the order the shape's cells
//      reach them, takes one pass of hits: every cell once, a gear once per
//      line through its owner (the first of its cells in board order); a hit
//      takes the bubble, else one layer of ice, else the content; a rocket
//      hit while uncovered launches after the pass, in volleys, each aiming
//      at the cell RocketTargeting chooses (a rocket hit that way flies in
//      the next volley); the placement's lines still full are hit again;
//   4. the score adds PlacementScore::Of(cells, lines, combo), capped;
//   5. once the tray is empty the next wave is dealt (LevelDeal), with the
//      mission's progress as it stands;
//   6. a complete mission clears the level; otherwise, when no shape left in
//      the tray fits anywhere, the attempt is over (Revive once, if wanted).
//
// Speed: after StartAttempt a move allocates nothing; cells and gears live in
// fixed arrays. Not thread-safe; one engine per thread.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/LevelData.h"
#include "Platform/Random.h"
#include "Rules/BoardGrid.h"
#include "Rules/CollectSlot.h"
#include "Rules/ComboRule.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/LevelDeal.h"
#include "Rules/RocketTargeting.h"

namespace DrennGames {

class LevelEngine {
public:
    static constexpr int SlotCount = 3;
    static constexpr int MaxSide = 12;
    static constexpr int MaxCells = MaxSide * MaxSide;
    // As many line passes as the scene allows a placement.
    static constexpr int MaxLinePasses = 64;

    // What every attempt reads alike: the catalogue and each shape's cells. Made once per run.
    struct Data {
        struct ShapeCells {
            BoardGrid::Footprint Footprint;
            std::vector<GridCell> Offsets; // from the anchor, in the shape's cell order
        };
        std::shared_ptr<const GlobalShapeList> Catalogue;
        std::unordered_map<int, ShapeCells> Shapes; // by shape id
        static std::shared_ptr<const Data> Make(std::shared_ptr<const GlobalShapeList> catalogue);
    };

    // One board cell, as the scene's cell holds it.
    struct Cell {
        bool IsFilled = false;
        Defines::BlockType Type = Defines::BlockType::Empty;
        Defines::BlockColor Color = Defines::BlockColor::None;
        int BlockId = -1;
        Defines::GearType Gear = Defines::GearType::None;
        int GearIndex = -1; // into the gears; -1: none
        Defines::LayerType Layer = Defines::LayerType::None;
        bool HasBubble = false;
    };
    // A gear shared by its cells (those whose GearIndex names it).
    struct GearState {
        bool Alive = false;
        int Count = 0;  // hits still needed (a lemon box counts its lemons)
        int Owner = -1; // its first cell in board order
    };

    struct TraySlot {
        int ShapeId = -1; // -1: the slot is empty
        Defines::BlockColor Color = Defines::BlockColor::None;
        const Data::ShapeCells* Shape = nullptr;
        LevelDeal::Special Special; // a jewel or rocket cell, or none
        bool IsEmpty() const { return ShapeId < 0; }
    };

    struct Outcome {
        bool Placed = false; // false: the slot is empty, the shape does not fit there, or the attempt is over
        int PlacedCount = 0;
        int LineCount = 0;
        int ScoreGain = 0;
        int RocketsLaunched = 0;
        bool NewWave = false;
        bool Cleared = false;
        bool GameOver = false;
    };

    explicit LevelEngine(std::shared_ptr<const Data> data);
    LevelEngine(const LevelEngine&) = delete;
    LevelEngine& operator=(const LevelEngine&) = delete;

    // A fresh attempt at the level from the round's seed, after failedCount
    // failures of it (they lower the tier), with the first wave dealt. A
    // board size outside 8 to 12 is a data error (ArgumentOutOfRangeException).
    void StartAttempt(const LevelData& level, uint64_t roundSeed, int failedCount = 0);

    bool Fits(int slot, GridCell anchor) const;
    Outcome Place(int slot, GridCell anchor);
    // After game over, once per attempt: the revive wave. False otherwise.
    bool Revive();

    // --- the state --------------------------------------------------------------------------
    const BoardGrid& Grid() const { return grid; }
    int Rows() const { return rows; }
    int Columns() const { return columns; }
    const Cell& CellAt(int row, int column) const { return cells[Index(row, column)]; }
    const GearState& GearOf(const Cell& cell) const { return gears[static_cast<size_t>(cell.GearIndex)]; }
    const TraySlot& Slot(int slot) const { return tray[static_cast<size_t>(slot)]; }
    bool IsTrayEmpty() const;
    int Score() const { return score; }
    int Moves() const { return moves; }
    const ComboRule& Combo() const { return combo; }
    // Waves dealt so far, the first included (the tray's wave counter).
    int WaveCount() const { return waveCount; }
    Defines::ShapeSpawnDifficulty Difficulty() const { return difficulty; }
    bool IsGameOver() const { return isGameOver; }
    bool IsCleared() const { return isCleared; }
    bool IsOver() const { return isGameOver || isCleared; }
    int ReviveCount() const { return reviveCount; }
    Platform::Random& RulesRandom() { return rulesRandom; }

    // The mission.
    Defines::AchievementType MissionType() const { return missionType; }
    const std::vector<CollectSlot>& CollectSlots() const { return slots; }
    int CollectedCount() const;
    bool IsMissionComplete() const;

    // The board as the scene saves it: filled non-gear cells, gears (their
    // cells in board order), bubbles; each in row-major order.
    std::vector<ExistBlockData> FilledBlocksData() const;
    std::vector<ExistGearData> GearsData() const;
    std::vector<ExistBubbleData> BubblesData() const;

private:
    size_t Index(int row, int column) const { return static_cast<size_t>(row * columns + column); }
    void SetFilled(size_t index, bool filled);
    void ResetData(Cell& cell);
    void ClearOnlyData(size_t index);
    int NewGear(int count, int owner);
    bool IsBreakable(const Cell& cell) const;
    // One hit on the cell: the bubble, else a layer of ice, else its content.
    void Hit(size_t index);
    void Collect(Defines::BlockType type, Defines::BlockColor color, Defines::GearType gearType);
    void HitLine(bool isRow, int line);
    // One pass over the lines, then the rocket volleys it set off.
    void BreakPass(std::span<const int> rowLines, std::span<const int> columnLines);
    bool IsLineFull(bool isRow, int line) const;
    void LaunchRocket();
    void DealNext();
    void Deal(const LevelDeal::Wave& wave, bool decorate);
    bool TrayFitsAnywhere() const;
    std::span<const uint32_t> RowBits();

    std::shared_ptr<const Data> data;
    Platform::Random rulesRandom;
    DynamicShapeSpawner spawner{rulesRandom};
    const LevelData* level = nullptr;
    int rows = 0;
    int columns = 0;
    BoardGrid grid;
    std::array<Cell, MaxCells> cells{};
    std::array<GearState, MaxCells> gears{};
    std::array<TraySlot, SlotCount> tray{};
    int score = 0;
    int moves = 0;
    ComboRule combo;
    int waveCount = 0;
    int failedCount = 0;
    bool hasSpawnTable = false;
    Defines::ShapeSpawnDifficulty levelDifficulty = Defines::ShapeSpawnDifficulty::Starter;
    Defines::ShapeSpawnDifficulty difficulty = Defines::ShapeSpawnDifficulty::Starter;
    bool isGameOver = false;
    bool isCleared = false;
    int reviveCount = 0;

    Defines::AchievementType missionType = Defines::AchievementType::ScoreReached;
    int targetScore = 0;
    std::vector<CollectSlot> slots;
    bool rocketsOn = false;
    float rocketChance = 0.0f;

    // Scratch of a move, sized once.
    std::vector<int> fullRows, fullColumns;
    std::vector<GridCell> placedCells;
    std::array<int, MaxSide> lineGears{};
    std::vector<int> rocketList, volley;
    std::array<RocketTargeting::CellFacts, MaxCells> facts{};
    RocketTargeting::Scratch targetScratch;
    std::array<uint32_t, MaxSide> rowBits{};
    std::vector<Defines::BlockColor> completedJewels;
    std::vector<CollectData> jewelScratch;
};

} // namespace DrennGames
