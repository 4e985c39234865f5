#pragma once
// LevelEditBoard: the editor's grid of cells for the level's size, the hover
// test of the brush and its three highlight lists, and every paint and erase,
// each of which writes the level's block, gear and bubble records at once and
// shows what they say on the cells. The records are the truth; a paint or an
// erase that finds the cells and records disagreeing stops with an error
// naming the fault (LevelEditError), keeping what it wrote before.
//
// Invariants kept: one block record per cell, a cell under at most one gear
// record and never both, one bubble record per cell (on the lemon box at its
// owner, the first cell), ice on the block record of a cell or on the gear
// record of a gear.
//
// Cells are laid out in the node's own units: cell (row, column) centred at
// CellCenter(row, column); HitTest finds the cell under a point.
#include <stdexcept>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Platform/Component.h"
#include "Platform/Vector.h"
#include "Rules/Block.h"
#include "Rules/Shape.h"

namespace DrennGames::LevelEditor {

// The cells and records disagree (or the level holds data it cannot hold).
class LevelEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelEditBoard : public Platform::Cloneable<LevelEditBoard> {
public:
    int Rows = 0;
    int Columns = 0;
    int blockSpacing = 2;
    std::string cellBlockPoolKey = "CellBlock";
    Platform::Node* cellBlockParentRectTr = nullptr;   // made as child "Cells" when unset
    Platform::Node* bubbleBlockParentRectTr = nullptr; // made as child "Bubbles" when unset

    std::vector<Block*> spawnedCellBlocks;
    // Hover state.
    Shape* currentShape = nullptr;
    Block* lastRayHitCellBlock = nullptr;
    Block* lastRayHitCellBlockCollider = nullptr;
    bool isPlaceableCurrentShapeInfo = false;
    // The cell last painted or erased during the current press.
    Block* lastClickedCellBlockCollider = nullptr;
    std::vector<Block*> placeableCellBlockList;
    std::vector<Block*> layerPlaceableBlockList;
    std::vector<Block*> bubblePlaceableBlockList;

    // Cell edge by board size; other sizes throw "Not Implemented this Row/Column Count !".
    static int GetBlockSize(int maxRow, int maxColumn);

    void UpdateShapePlaceable(Block* hit, Shape* shapeInfo);
    bool IsPlaceableBlockShapeInCell(Block* targetCellBlock);
    void PlaceShape(LevelData& levelData, bool isForcedOverride);
    void SetCellWithLevelDataFromSelectedShape(LevelData& levelData);
    void EraseInEditor(Block* hit, LevelData& levelData, bool isForceEraseMode);
    void ClearInEditor();
    void ClearLastClickedCellBlockCollider() { lastClickedCellBlockCollider = nullptr; }
    void RefreshBoard(const LevelData& levelData);
    bool TryGetBlock(Block*& cell, int row, int column) const;

    void EnableBlockPlaceableEffect(Block* targetCell);
    void RestorePlaceableBlockEffectWithClearList();
    void ClearCurrentShapeInfo() { currentShape = nullptr; }

    // --- layout ------------------------------------------------------------------
    Platform::Node* CellParent();
    Platform::Node* BubbleParent();
    int CellSize() const { return cellSize; }
    Platform::Vector2 CellCenter(int row, int column) const;
    // The cell whose square holds the point (in the cell parent's units), or null.
    Block* HitTest(Platform::Vector2 point) const;
    Platform::Vector2 BoardSize() const;

private:
    std::vector<Block*> GetPlaceableCellBlockForced(const LevelData& levelData) const;
    void RemoveExistGearBlockWithData(LevelData& levelData, int row, int column);
    void RemoveExistNormalJewelAndBlockWithData(LevelData& levelData, int row, int column);
    void ClearCell(LevelData& levelData, Block* cell);
    void RemoveIceAndBubbleAt(LevelData& levelData, Block* cell);
    void CreateBlockDataWithBlock(LevelData& levelData, int row, int column, Defines::BlockType type,
                                  Defines::BlockColor color, int shapeId);
    void CreateLayerDataWithBlock(LevelData& levelData, int row, int column, Defines::LayerType layer);
    void CreateBubbleDataFromBlock(LevelData& levelData, int row, int column);
    void CreateGearDataWithBlock(LevelData& levelData, const std::vector<const ShapeBlock*>& brushCells,
                                 const std::vector<Platform::Vector2Int>& positions, int shapeId);
    void DespawnCells();

    int cellSize = 0;
    float startX = 0;
    float startY = 0;
};

} // namespace DrennGames::LevelEditor
