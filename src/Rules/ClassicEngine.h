#pragma once
// ClassicEngine: a classic round as plain state changed by moves, with no
// node, component, tween or routine: the 8x8 board as bit rows (and each
// cell's colour and shape id), the tray of three, score, combo, moves,
// waves, the spawner's memory, game over and the one revive. The simulator
// and the bots drive it directly; the game scene plays the same rules with
// its animations around them. Both deal and score through the same rule
// code (ClassicDeal, ComboRule, PlacementScore, BoardGrid), so one round
// seed and the same placements give the same round on either.
//
// One move, as the scene resolves a release over a valid preview:
//   1. the shape's cells fill (colour and id of the shape), one move counts;
//   2. the rows and columns through them that are full break at once;
//   3. the combo steps (ComboRule), the score adds PlacementScore::Of(cells,
//      lines, combo) up to its cap;
//   4. once the tray is empty the next wave is dealt at the new score's tier
//      (a new tier's table joins the spawner's, they pile up as in the scene);
//   5. when no shape left in the tray fits anywhere the round is over.
// Revive (once per round, after game over) replaces the tray with the
// revive wave and goes on.
//
// Speed: after StartRound nothing allocates; a move is a few dozen word
// operations and a wave one pick of the dynamic spawner on the bit rows.
// Not thread-safe; one engine per thread. The tutorial is not played here
// (the simulator plays as a player who has done it).
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ExistBlockData.h"
#include "Platform/Random.h"
#include "Rules/BoardGrid.h"
#include "Rules/ClassicDeal.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/ComboRule.h"
#include "Rules/DynamicShapeSpawner.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/PlacementScore.h"

namespace DrennGames {

class ClassicEngine {
public:
    static constexpr int SlotCount = 3;
    static constexpr int Side = 8;

    // What every round reads alike: the catalogue, the tier tables and each
    // shape's footprint. Made once and shared by every engine of a run.
    struct Data {
        std::shared_ptr<const GlobalShapeList> Catalogue;
        ClassicShapeTables::TableMap Tables;
        std::unordered_map<int, BoardGrid::Footprint> Footprints; // by shape id
        static std::shared_ptr<const Data> Make(std::shared_ptr<const GlobalShapeList> catalogue,
                                                ClassicShapeTables::TableMap tables);
    };

    struct TraySlot {
        int ShapeId = -1; // -1: the slot is empty
        Defines::BlockColor Color = Defines::BlockColor::None;
        BoardGrid::Footprint Shape; // its cells from the anchor (the cell under its first cell)
        bool IsEmpty() const { return ShapeId < 0; }
    };

    // The lines a placement would complete (bit r: row r, bit c: column c).
    struct Preview {
        bool Fits = false;
        uint32_t FullRows = 0;
        uint32_t FullColumns = 0;
    };

    // What one placement did.
    struct Outcome {
        bool Placed = false; // false: the slot is empty, the shape does not fit there, or the round is over
        int PlacedCount = 0;
        uint32_t BrokenRows = 0;
        uint32_t BrokenColumns = 0;
        int LineCount = 0;
        int ScoreGain = 0;
        bool NewWave = false;
        bool GameOver = false;
    };

    explicit ClassicEngine(std::shared_ptr<const Data> data);
    ClassicEngine(const ClassicEngine&) = delete;
    ClassicEngine& operator=(const ClassicEngine&) = delete;

    // A new round on an empty board from the round's seed (RoundSeed gives
    // the scene's), with the first wave dealt.
    void StartRound(uint64_t roundSeed);

    // Whether the slot's shape fits with its first cell over the anchor, and what it would complete.
    Preview PreviewAt(int slot, GridCell anchor) const;
    Outcome Place(int slot, GridCell anchor);
    // After game over, once per round: the revive wave. False otherwise.
    bool Revive();

    // --- scripted rounds (scenarios, replays, tests) --------------------------------------------
    // Puts normal blocks on the board (records off the board or not normal
    // or jewel are skipped); the tray is checked for space again.
    void SetBlocks(const std::vector<ExistBlockData>& blocks);
    // Replaces the tray with these ids (-1 or an unknown id leaves a slot
    // empty) and colours without counting a wave; checked for space again.
    void ForceTray(const ClassicDeal::Ids& ids, const ClassicDeal::Colors& colors);

    // --- the state ------------------------------------------------------------------------
    const BoardGrid& Grid() const { return grid; }
    Defines::BlockColor ColorAt(int row, int column) const;
    const TraySlot& Slot(int slot) const { return tray[static_cast<size_t>(slot)]; }
    bool IsTrayEmpty() const;
    int Score() const { return score; }
    int Moves() const { return moves; }
    const ComboRule& Combo() const { return combo; }
    // Waves dealt after the first (the scene's wave count).
    int WaveCount() const { return waveCount; }
    Defines::ShapeSpawnDifficulty Difficulty() const { return difficulty; }
    bool IsGameOver() const { return isGameOver; }
    int ReviveCount() const { return reviveCount; }
    uint64_t RoundSeedValue() const { return roundSeed; }
    Platform::Random& RulesRandom() { return rulesRandom; }
    // The filled cells as the board saves them, row-major.
    std::vector<ExistBlockData> FilledBlocksData() const;
    const DynamicShapeSpawner& Spawner() const { return spawner; }

private:
    void Deal(const ClassicDeal::Wave& wave);
    void NextWave();
    bool TrayFitsAnywhere() const;
    std::array<uint32_t, Side> RowBits() const;
    static size_t CellIndex(GridCell cell) { return static_cast<size_t>(cell.Row * Side + cell.Column); }

    std::shared_ptr<const Data> data;
    Platform::Random rulesRandom;
    DynamicShapeSpawner spawner{rulesRandom};
    uint64_t roundSeed = 0;
    BoardGrid grid{Side, Side};
    std::array<Defines::BlockColor, Side * Side> cellColors{};
    std::array<int, Side * Side> cellShapeIds{};
    std::array<TraySlot, SlotCount> tray{};
    int score = 0;
    int moves = 0;
    ComboRule combo;
    int waveCount = 0;
    Defines::ShapeSpawnDifficulty difficulty = Defines::ShapeSpawnDifficulty::Starter;
    bool isGameOver = false;
    int reviveCount = 0;
};

} // namespace DrennGames
