#pragma once
// GameBoard: the live board of a round. It builds the square grid of cells
// for a board size, lays the cells out, finds cells by row and column (or
// under a world point), shakes the board when lines break, and fills the
// board from records or exports it to records.
//
// Geometry (canvas units, relative to the centre of the cell parent, x right
// and y up): the cell side is 576 / N rounded to the nearest integer with
// ties to even; the start position uses integer arithmetic with division
// truncating toward zero, exactly as the saved layouts were drawn with.
// Cells live in one list in row-major order; every scan runs in that order.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/JourneyModeData.h"
#include "Platform/Component.h"
#include "Platform/Tween.h"
#include "Platform/Vector.h"
#include "Rules/Block.h"

namespace DrennGames {

class GameBoard : public Platform::Cloneable<GameBoard> {
public:
    struct Geometry {
        int Rows = 0;
        int Columns = 0;
        int BlockWidth = 0;
        int BlockHeight = 0;
        int Spacing = 0;
        int StartPosX = 0;
        int StartPosY = 0;
        float BlockSizeIncreaseRatio = 1.0f;
        Platform::Vector2 CellPosition(int row, int column) const;
    };
    struct ShakeSetting {
        float Duration = 0;
        float Strength = 0;
        int Vibrato = 0;
    };

    static constexpr int totalCellBlocksDiameter = 576;
    static constexpr float ShapeCellSize = 57.6f; // a shape's cell at scale 1

    // --- designer settings ----------------------------------------------------------
    int blockSpacing = 2;
    std::string blockSpawnKey = "CellBlock";
    Platform::Node* cellParentTr = nullptr;  // created as child "Cells" when not set
    Platform::Node* bubbleLayerTr = nullptr; // created as child "Bubbles" when not set
    // The three tutorial layouts (level records), phase 1 to 3.
    std::array<std::string, 3> tutorialPhaseAssets{"resources/tutorials/tutorial_phase_1",
                                                   "resources/tutorials/tutorial_phase_2",
                                                   "resources/tutorials/tutorial_phase_3"};

    // --- geometry ---------------------------------------------------------------------
    static int RoundHalfToEven(double value);
    static Geometry ComputeGeometry(int rows, int columns, int spacing = 2);
    static ShakeSetting GetShakeSetting(int totalBreakLines);

    int TotalRows() const { return geometry.Rows; }
    int TotalColumns() const { return geometry.Columns; }
    float BlockSizeIncreaseRatio() const { return geometry.BlockSizeIncreaseRatio; }
    const Geometry& GetGeometry() const { return geometry; }
    Platform::Node* CellParent();
    Platform::Node* BubbleLayer();

    void GenerateBoard(int targetRow, int targetColumn);
    std::vector<Block*> GetSpawnedCellBlocks() const { return spawnedCellBlocks; }
    const std::vector<Block*>& SpawnedCellBlocks() const { return spawnedCellBlocks; }
    bool TryGetBlockByRowColumn(int row, int column, Block*& cell) const;
    // The cell whose hit box contains the world point.
    bool TryGetBlockAtWorldPoint(Platform::Vector2 world, Block*& cell);
    std::vector<Platform::Vector2> GetBakedColumnVfxPositions() const;
    std::vector<Platform::Vector2> GetBakedRowVfxPositions() const;
    void ShakeBoard(int totalBreakLines);

    // --- records ------------------------------------------------------------------------
    void SetClassicPlayData(const ClassicModeData* playData);
    // Takes the saved lists when the journey record holds a game, the level's
    // lists otherwise (ExistBlockDataList, ExistGearDataList, ExistBubbleDataList).
    template <typename TLevelData>
    void GenerateExistBlocks(const TLevelData* levelData, const JourneyModeData* playData);
    // Null lists are empty. Off-board records are skipped silently; records
    // naming a cell already taken are told with one warning per call: a later
    // block record replaces the earlier one, a gear or bubble record is skipped.
    static void SetExistDatasOnBoard(const std::vector<Block*>& board, const std::vector<ExistBlockData>* blocks,
                                     const std::vector<ExistGearData>* gears,
                                     const std::vector<ExistBubbleData>* bubbles, bool isEditor);
    std::vector<ExistBlockData> GetFilledBlocksData() const;
    std::vector<ExistGearData> GetExistGearsData() const;
    std::vector<ExistBubbleData> GetExistBubbleData() const;

    // --- tutorial -------------------------------------------------------------------------
    void SetTutorialBlocks(int currentWaveCount);
    void ExposeTutorialBlocks();

    void OnDisable() override;

private:
    template <typename T>
    static const std::vector<T>* AsList(const std::optional<std::vector<T>>& list)
    {
        return list ? &*list : nullptr;
    }
    template <typename T>
    static const std::vector<T>* AsList(const std::vector<T>& list)
    {
        return &list;
    }

    Geometry geometry{0, 0, 0, 0, 2, 0, 0, 1.0f};
    std::vector<Block*> spawnedCellBlocks;
    Platform::TweenRef shakeTween;
};

template <typename TLevelData>
void GameBoard::GenerateExistBlocks(const TLevelData* levelData, const JourneyModeData* playData)
{
    if (playData && playData->IsExistPlayData) {
        SetExistDatasOnBoard(spawnedCellBlocks, AsList(playData->ExistBlocks), AsList(playData->ExistGears),
                             AsList(playData->ExistBubbles), false);
    } else if (levelData) {
        SetExistDatasOnBoard(spawnedCellBlocks, AsList(levelData->ExistBlockDataList),
                             AsList(levelData->ExistGearDataList), AsList(levelData->ExistBubbleDataList), false);
    }
}

} // namespace DrennGames
