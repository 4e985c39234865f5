#pragma once
// DynamicShapeSpawner: chooses the three shape ids of a wave by looking at the
// board. It copies the board into a virtual board, decides which kind of set
// to deal (plain, one or two line set-ups, or at the top tiers a death set),
// then makes three picks, placing each pick on the virtual board so the next
// one sees it. Owned by the shape spawner and made anew for every game.
//
// The board comes in as row-major "filled" flags (non-zero = filled), one per
// cell; the board class adapts its cells to that. Every random draw goes
// through the generator it is given (the round's rules generator) in a fixed
// order, so a seed replays a wave.
//
// Speed: every pick tries every allowed shape at every anchor, so the virtual
// board is kept as one bit mask per row (a whole anchor row is tested at
// once; a board of at most 8 x 8 also as one word, every anchor at once),
// the plain pick places and scores each distinct shape once however many tier
// tables list it, sums the values of eight anchors of a row in one go and
// ranks only the placements that can be among its best 5 %, and all records
// and scratch lists are sized when shapes are added and only cleared and
// refilled afterwards: a wave allocates nothing. A candidate is its shape and anchor; its cells are the shape's
// cells moved to the anchor, in the shape's cell order.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ShapeData.h"
#include "Platform/Random.h"
#include "Rules/GlobalShapeList.h"

namespace DrennGames {

class DynamicShapeSpawner {
public:
    explicit DynamicShapeSpawner(Platform::Random& random) : random(&random) {}
    // Draws from another generator from now on (a new round of the same tray).
    void UseRandom(Platform::Random& generator) { random = &generator; }
    Platform::Random& Random() const { return *random; }

    // A higher value is the stronger set when two are compared.
    enum class DynamicBlockSetType : int32_t {
        None = 0,
        DefaultDynamicBlockSet = 1,
        MatchPredictionOneBlockSet = 2,
        MatchPredictionTwoBlockSet = 3,
        MatchOneDeathBlockSet = 4,
        MatchZeroDeathBlockSet = 5,
    };

    struct Position {
        int x = 0; // column within the shape
        int y = 0; // row within the shape
    };

    // One spawnable shape: a catalogue template with a table weight. The start
    // offsets are taken crosswise from the template (its column offset becomes
    // StartOffSetX and its row offset StartOffSetY), so cell (x, y) tried at an
    // anchor lands on row anchor + y - StartOffSetY, column anchor + x + StartOffSetX.
    struct ShapeInfo {
        int ShapeId = 0;
        int Probability = 1;
        std::vector<Position> Positions;
        int StartOffSetX = 0;
        int StartOffSetY = 0;

        int CellCount() const { return static_cast<int>(Positions.size()); }

        // Derived once from the above for the placement test and the scorers.
        struct Offset {
            int Row;
            int Column;
        };
        struct LineCells {
            int Offset;
            int Count;
        };                                            // cells of the shape in one row or column
        std::vector<Offset> cells;                    // per position, relative to the anchor
        std::vector<LineCells> rowLines, columnLines; // distinct rows / columns touched
        std::vector<uint32_t> rowMasks;               // from minRow, bits from minColumn
        std::vector<int> flatCells;                   // per position, step from the anchor in the padded weights
        int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
        int form = 0;           // entries of one ShapeId share their placements
        bool isTooWide = false; // wider than any board we keep in masks
        // On a board of at most 8 x 8 held as one word (bit 8 r + c): the
        // anchors from which the shape lies on the board, and each cell's bit
        // step from its anchor.
        uint64_t wordAnchors = 0;
        std::vector<int> wordSteps;
    };

    // One cell of the virtual board, as reported by GetBlockData.
    struct BlockData {
        int Row = 0;
        int Column = 0;
        bool IsFilled = false;
        bool IsMatchedBlock = false; // emptied by a virtual line clear during this wave
    };

    // One candidate: a shape placed at an anchor. Candidates of the
    // unplaceable list have no anchor and WeightValue 0.
    struct DynamicSpawnData {
        const ShapeInfo* Shape = nullptr;
        int AnchorRow = 0;
        int AnchorColumn = 0;
        bool HasCells = false;
        int ExpectedValue = 0;
        int WeightValue = 0; // number of cells placed
        int MatchedLinesCount = 0;
        bool IsValid = false;

        void SetValid(const ShapeInfo* shape, int anchorRow, int anchorColumn);
        void SetValidWithoutCells(const ShapeInfo* shape);
        void Clear();
    };

    static constexpr int invalidId = -1;
    static constexpr int generateIdsCount = 3;
    static constexpr int revivedShapeId = 0;
    static constexpr int increaseExpectedValToCloserBounds = 1;
    static constexpr int increaseExpectedValToCloserNeighbours = 3;
    static constexpr int increaseExpectedValToPlacedMatchedBlocks = 5;
    static constexpr int maxColumns = 32;
    static constexpr std::array<int, 3> invalidIds{-1, -1, -1};
    static constexpr std::array<int, 8> neighbourNodeRowOffset{-1, -1, -1, 0, 0, 1, 1, 1};
    static constexpr std::array<int, 8> neighbourNodeColumnOffset{-1, 0, 1, -1, 1, -1, 0, 1};

    // New game. The catalogue must outlive the spawner (the shape spawner owns both).
    // Throws ArgumentOutOfRangeException for sizes below 1 or above maxColumns columns.
    void Initialize(int totalRows, int totalColumns, const GlobalShapeList& globalShapeList, Defines::GameMode mode);
    // Appends the entries whose id is in the catalogue; nothing is removed.
    void SetShapeDatas(std::span<const ShapeData> shapeDatas);

    // The ids of a new wave in pick order; [-1, -1, -1] when the board does not
    // match the virtual board's size.
    std::array<int, 3> GetDynamicShapeIds(std::span<const uint8_t> filled, Defines::ShapeSpawnDifficulty difficulty,
                                          bool isReachedMinAchieve);
    // The same from the board's bit rows (bit c of row r: cell (r, c) filled),
    // the form the rules engine keeps; [-1, -1, -1] when the row count differs.
    std::array<int, 3> GetDynamicShapeIdsFromRows(std::span<const uint32_t> filledRowBits,
                                                  Defines::ShapeSpawnDifficulty difficulty, bool isReachedMinAchieve);
    // The revive wave: the shape completing the most lines, then id 0 twice.
    std::array<int, 3> GetReviveShapeIds(std::span<const uint8_t> filled);
    std::array<int, 3> GetReviveShapeIdsFromRows(std::span<const uint32_t> filledRowBits);

    // ---- The steps of a wave, public for tests and balancing tools. ----
    // Copies the board into the virtual board and clears the cleared-cell marks.
    bool ReadBoard(std::span<const uint8_t> filled);
    bool ReadBoardRows(std::span<const uint32_t> filledRowBits);
    DynamicBlockSetType GetDynamicBlockSetType(Defines::ShapeSpawnDifficulty difficulty, bool isReachedMinAchievement);
    std::array<int, 3> GenerateDynamicShapeSpawnIds(DynamicBlockSetType type);

    // Indices into ShapeInfos() of the shapes still allowed in this wave.
    void GetFilteredShapeInfos(std::vector<int>& result) const;
    int GetShapeIdToDefault(bool isCalculateMatch);
    int GetShapeIdToMatchedCount(int targetMatchedCount);
    int GetShapeIdToUnPlaceable();
    bool IsFilledBlockAllEmpty(int& alternativeId);

    void UpdateDynamicSpawnList();                       // every filtered shape at every anchor
    void UpdateDynamicSpawnList(const ShapeInfo& shape); // one shape at every anchor
    void InverseUpdateDynamicSpawnList();                // filtered shapes that fit nowhere
    void CalculateExpectedWithMatchedLinesValue();
    void CalculateExpectedPlacedMatchedBlocks();
    void CalculateExpectedCloserToNeighbours();
    void CalculateExpectedCloserToBounds();
    // Weighted draw by the shapes' Probability; nullptr for an empty list (no draw made).
    static const DynamicSpawnData* Raffle(Platform::Random& random, std::span<const DynamicSpawnData* const> datas);

    bool IsPlaceable(const ShapeInfo& shape, int anchorRow, int anchorColumn) const;
    bool TryPlaceToVirtualBlocks(const DynamicSpawnData& candidate, bool isMatchProcessInVirtualBoard);
    int GetShapeIdWithPlacing(const DynamicSpawnData& candidate, bool isCalculateMatch);
    bool IsFilledMinimumRatio(double targetRatio) const;

    // ---- Read access. ----
    int Rows() const { return rows; }
    int Columns() const { return columns; }
    const std::vector<ShapeInfo>& ShapeInfos() const { return shapeDataList; }
    // The last list built; after a plain pick it holds only the kept best
    // candidates in rank order, after a line-count pick only the chosen one.
    const std::vector<DynamicSpawnData>& DynamicSpawnDataList() const
    {
        MaterializeKeptList();
        return dynamicSpawnDataList;
    }
    const std::vector<int>& ResultIdList() const { return resultIdList; }
    BlockData GetBlockData(int row, int column) const;
    DynamicBlockSetType ScheduledDynamicSetType() const { return scheduledDynamicSetType; }
    int CurrentPredictionSetSpawnCount() const { return currentPredictionSetSpawnCount; }
    // What the set-type choice remembers between waves, as a saved round
    // holds it (a type outside None..MatchZeroDeathBlockSet reads as None).
    void RestoreSetTypeMemory(int scheduledSetType, int predictionSetSpawnCount);
    DynamicBlockSetType LastSetType() const { return lastSetType; }

private:
    Platform::Random* random;
    struct SetTypeRow {
        int predictionOneProbability;
        int predictionTwoProbability;
        int deathSetSpawnRequiredPredictionSpawnCount;
        int deathOneMatchProbability;
        int deathZeroMatchProbability;
    };
    static const SetTypeRow& GetSetTypeRow(Defines::GameMode mode, Defines::ShapeSpawnDifficulty difficulty);
    static DynamicBlockSetType DrawPredictionSet(Platform::Random& random, const SetTypeRow& row,
                                                 bool isReachedMinAchievement);

    bool IsFilled(int row, int column) const { return (filledRows[static_cast<size_t>(row)] >> column) & 1u; }
    bool IsPlaceableAnywhere(const ShapeInfo& shape) const;
    // The default pick's phases: score every placement, keep the best 5 %,
    // draw one of them by weight.
    struct DefaultPick {
        size_t live = 0;         // candidates over all listings
        size_t keep = 0;         // the best 5 % of them, rounded up
        int mostValue = -1;      // the best value of any placement
        int threshold = 0;       // the lowest kept value
        size_t lastTieShape = 0; // the last kept tie's listing
        size_t lastTieTake = 0;  // and how many of its ties are kept
        double keptWeight = 0.0;
    };
    void ScoreDefaultPlacements(DefaultPick& pick);
    void KeepBestPlacements(DefaultPick& pick, size_t keep);
    DynamicSpawnData DrawKeptPlacement(const DefaultPick& pick);
    std::array<int, 3> ReviveIdsOnBoard(); // the revive wave on the board just read
    void MarkFilteredForms() const;        // formExcluded for this wave's filter
    int FormOfId(int id) const;            // -1 when the shape list does not hold it
    void CountFilledNeighbours();
    template <typename Store>
    void ForEachNeighbourCount(Store&& store) const; // store(row, column, count)
    template <typename Emit>
    void ForEachPlacement(const ShapeInfo& shape, Emit&& emit) const;
    // The same a row at a time: emit(row, bit c set where the anchor (row, c) fits).
    template <typename Emit>
    void ForEachPlacementRow(const ShapeInfo& shape, Emit&& emit) const;
    // Boards of at most 8 x 8 test every anchor at once on one word.
    static constexpr int wordSide = 8;
    bool IsWordBoard() const { return rows <= wordSide && columns <= wordSide; }
    uint64_t FreeWord() const; // bit 8 r + c: cell (r, c) is on the board and empty
    mutable uint64_t freeWord = 0;
    mutable bool isFreeWordStale = true; // set by every change of filledRows
    void AppendPlacements(const ShapeInfo& shape);
    int CellIndex(int row, int column) const { return row * columns + column; }
    void ReserveScratch();

    int rows = 0;
    int columns = 0;
    uint32_t fullRowMask = 0;
    std::vector<ShapeInfo> shapeDataList;
    std::vector<uint32_t> filledRows;    // the virtual board, one bit per column
    std::vector<uint32_t> matchedRows;   // IsMatchedBlock, same layout
    std::vector<int> boundsBonus;        // per cell, for the bounds scorer
    std::vector<uint8_t> neighbourCount; // per cell, filled neighbours, for the neighbour scorer
    const GlobalShapeList* globalList = nullptr;
    Defines::GameMode currentGameMode = Defines::GameMode::Classic;
    DynamicBlockSetType scheduledDynamicSetType = DynamicBlockSetType::None;
    DynamicBlockSetType lastSetType = DynamicBlockSetType::None;
    int currentPredictionSetSpawnCount = 0;
    std::vector<int> resultIdList;
    // The plain pick draws straight from its ranked kept candidates and
    // writes them out as candidate records only when someone reads the list.
    mutable std::vector<DynamicSpawnData> dynamicSpawnDataList;
    mutable bool isKeptListPending = false;
    void MaterializeKeptList() const;
    void ClearSpawnList()
    {
        isKeptListPending = false;
        dynamicSpawnDataList.clear();
    }
    std::vector<int> tempShapeIndexList;                    // filtered shapes
    mutable std::vector<int> tempSizeList;                  // sizes of the wave's chosen entries
    std::vector<uint64_t> tempRankList;                     // ranking keys of the plain pick
    std::vector<const DynamicSpawnData*> tempBlockDataList; // the candidates a draw walks

    // The plain pick scores each distinct shape once: placements of one ShapeId
    // are the same for every listing of it, only the listing's weight and place
    // in the list differ.
    struct FormPlacement {
        int anchor;
        int value;
        int lines = 0; // lines completed (line-count pick only)
    };
    std::vector<int> formFirstShape; // per form, its first entry
    static constexpr int maxIndexedId = 4096;
    std::vector<int> formById;                 // per ShapeId below maxIndexedId, its form or -1
    std::vector<int> formTotalListings;        // per form, its entries in the shape list
    mutable std::vector<uint8_t> formExcluded; // per form, closed by the shape filter
    std::vector<int> formStart, formCount, formStamp, formListings, formBest;
    std::vector<int> formTopStart, formTopCount;
    std::vector<FormPlacement> formPlacements, formTopPlacements; // sized for every form at every anchor
    // The plain pick sums the cell weights of a whole run of `laneCount`
    // anchors of one row at once: the weights sit in rows padded on both
    // sides, so every lane reads inside the array whatever the shape's
    // offsets, and lanes of anchors that do not fit are masked off.
    static constexpr int laneCount = 8;
    static constexpr int weightPad = maxColumns;
    using Lanes = int16_t __attribute__((vector_size(2 * laneCount)));
    struct LaneRow {
        Lanes value;   // the placements' values, lane j for anchor column chunk * laneCount + j
        int row;       // the anchor row
        int chunk;     // which run of columns
        uint32_t open; // bit j: anchor of lane j fits
    };
    std::vector<int16_t> cellWeight; // neighbour and cleared-cell bonus per cell, padded rows
    int weightStride = 0;            // one padded row of cellWeight
    int laneChunks = 0;              // runs of laneCount columns per row
    std::vector<LaneRow> laneRows;   // per form, its rows of fitting anchors
    std::vector<int> formLaneStart, formLaneCount;
    std::vector<int> valueHistogram;
    std::vector<int> boundHistogram; // the plain pick's lower bound on the kept values
    // The plain pick keeps its candidates as per-shape runs of the best
    // placements (formTop*), the histogram holding each value's first rank;
    // the list is written out from these only when read.
    size_t keptCount = 0;
    int keptThreshold = 0;               // the lowest kept value
    size_t keptTies = 0;                 // candidates of that value kept, the first in list order
    mutable std::vector<int> keptSlot;   // per value, the next rank to write
    std::vector<double> levelWeight;     // per value, the kept candidates' summed weight
    std::vector<double> formProbability; // per form, the summed weight of its listings
    std::vector<int> formTies;           // per form, its kept-able placements of the lowest value
    bool isWeightNonNegative = true;     // blocks of candidates may be skipped whole in a draw
    std::vector<int> shapeForm;          // per entry, its form (kept apart: walked once per pick)
    int stamp = 0;
};

} // namespace DrennGames
