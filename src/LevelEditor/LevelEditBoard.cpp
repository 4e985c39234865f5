/*
 * Keeps the grid of cells and the level's records in step while a brush hovers, paints and erases.
 * RefreshBoard spawns the cells and fills them from a level, and HitTest turns a point into one of
 * them. UpdateShapePlaceable remembers the hovered cell and shape and collects the preview cells,
 * so it has to run before PlaceShape, which paints from that state. The paint helpers change
 * record and cell together and throw a LevelEditError when the two disagree. Painting and erasing
 * share the last cell acted on, so a held button does not repeat itself there.
 */
#include "LevelEditor/LevelEditBoard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Rules/ContentsServices.h"
#include "Rules/DollInBox.h"
#include "Rules/GameBoard.h"
#include "Rules/Gear.h"
#include "Rules/LemonInBox.h"
#include "Rules/Rocket.h"

namespace DrennGames::LevelEditor {

using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;
using Platform::Vector2Int;

namespace {
// The wording tells where a logged error came from: kInvalidData belongs to the gear removal,
// kDetectedInvalidDataDot to the block removal, kInvalidDataDetected to filling a cell that is
// already filled, and kInvalidDataBang to erasing ice. kDetectedInvalidDataBang is shared by
// several checks.
const char* const kInvalidData = "Invalid Data.";
const char* const kDetectedInvalidDataDot = "Detected Invalid Data.";
const char* const kDetectedInvalidDataBang = "Detected Invalid Data !";
const char* const kInvalidDataDetected = "Invalid Data Detected !";
const char* const kInvalidDataBang = "Invalid Data !";

bool Contains(const std::vector<Block*>& list, const Block* cell)
{
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// In a brush, ice is written as a gear whose type is a layer type. It coats what lies in the cell
// and must not be handled as a gear that fills it.
bool IsIceCell(const ShapeBlock& cell)
{
    return cell.BlockType == BlockType::Gear && Extensions::IsLayerType(cell.GearType);
}
bool IsBubbleCell(const ShapeBlock& cell)
{
    return cell.BlockType == BlockType::Gear && cell.GearType == GearType::Bubble;
}
bool IsBlockCell(const Block* cell)
{
    return cell->BlockType == BlockType::Normal || cell->BlockType == BlockType::Jewel;
}

// A level may have no list at all; it is created when the first record is about to be added.
template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list)
{
    if (!list) list.emplace();
    return *list;
}

// Removes every match, duplicates too. A list that becomes empty stays present as an empty list.
void RemoveBubbleRecordsAt(LevelData& level, int row, int column)
{
    if (!level.ExistBubbleDataList) return;
    std::erase_if(*level.ExistBubbleDataList,
                  [&](const ExistBubbleData& b) { return b.Row == row && b.Column == column; });
}

bool HasBubbleRecordAt(const LevelData& level, int row, int column)
{
    if (!level.ExistBubbleDataList) return false;
    return std::any_of(level.ExistBubbleDataList->begin(), level.ExistBubbleDataList->end(),
                       [&](const ExistBubbleData& b) { return b.Row == row && b.Column == column; });
}

// Gives indices in rising order, since callers write into the list or erase from it;
// RemoveExistGearBlockWithData relies on that order when it walks them backwards.
std::vector<size_t> GearRecordsAt(const LevelData& level, int row, int column)
{
    std::vector<size_t> found;
    if (!level.ExistGearDataList) return found;
    for (size_t i = 0; i < level.ExistGearDataList->size(); ++i)
        if ((*level.ExistGearDataList)[i].IsExistMatchingElement(row, column)) found.push_back(i);
    return found;
}

// Collects all matches instead of stopping at the first, so callers can notice a cell with two
// block records.
std::vector<size_t> BlockRecordsAt(const LevelData& level, int row, int column)
{
    std::vector<size_t> found;
    if (!level.ExistBlockDataList) return found;
    for (size_t i = 0; i < level.ExistBlockDataList->size(); ++i) {
        const auto& b = (*level.ExistBlockDataList)[i];
        if (b.RowId == row && b.ColumnId == column) found.push_back(i);
    }
    return found;
}

// Compares enumeration values: by the order in GearTypeName, BoxBunny to BoxHorse are 4 to 9 and
// BoxKoala to BoxChineseDoll1 are 12 to 17, with BoxLemon (10) and Rocket (11) between them.
// Bubble and the ice types end in the throw, as they are painted by other helpers. A new gear type
// has to be given a place here.
std::shared_ptr<Gear> MakeGear(GearType type)
{
    const int value = static_cast<int>(type);
    if ((value >= static_cast<int>(GearType::BoxBunny) && value <= static_cast<int>(GearType::BoxHorse)) ||
        (value >= static_cast<int>(GearType::BoxKoala) && value <= static_cast<int>(GearType::BoxChineseDoll1)))
        return std::make_shared<DollInBox>();
    if (type == GearType::BoxLemon) return std::make_shared<LemonInBox>();
    if (type == GearType::Rocket) return std::make_shared<Rocket>();
    throw ArgumentOutOfRangeException("gearType", std::to_string(value));
}
} // namespace

// Only square boards of 8 to 12 cells have a size. Cells shrink as the count grows, so the cells
// together stay about as wide: 8 * 68 = 544, 11 * 50 = 550, 12 * 44 = 528, before spacing.
int LevelEditBoard::GetBlockSize(int maxRow, int maxColumn)
{
    if (maxRow == maxColumn) {
        switch (maxRow) {
        case 8: return 68;
        case 9: return 61;
        case 10: return 54;
        case 11: return 50;
        case 12: return 44;
        default: break;
        }
    }
    throw LevelEditError("Not Implemented this Row/Column Count !");
}

bool LevelEditBoard::TryGetBlock(Block*& cell, int row, int column) const
{
    cell = nullptr;
    if (row < 0 || column < 0 || row >= Rows || column >= Columns) return false;
    // Cells are stored row after row: on a board 8 wide, row 2 column 3 is index 3 + 2 * 8 = 19.
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(Columns);
    // Rows and Columns are set before the cells are spawned, so the list can be shorter than they
    // promise when a refresh stops halfway.
    if (index >= spawnedCellBlocks.size()) return false;
    cell = spawnedCellBlocks[index];
    return cell != nullptr;
}

// --- hover -------------------------------------------------------------------------------

void LevelEditBoard::UpdateShapePlaceable(Block* hit, Shape* shapeInfo)
{
    if (hit) {
        // Staying on one cell does no work, so a different shapeInfo is taken up when the mouse
        // reaches another cell or after ClearInEditor has forgotten this one.
        if (hit == lastRayHitCellBlock) return;
        ClearInEditor();
        currentShape = shapeInfo;
        lastRayHitCellBlock = hit;
        lastRayHitCellBlockCollider = hit;
        // The check also fills the three preview lists, and needs currentShape set just before.
        isPlaceableCurrentShapeInfo = IsPlaceableBlockShapeInCell(hit);
        if (isPlaceableCurrentShapeInfo) EnableBlockPlaceableEffect(hit);
        return;
    }
    if (lastRayHitCellBlock) ClearInEditor();
}

// Sorts the brush's cells into preview lists: ice and bubbles into their own, everything else into
// placeableCellBlockList. A brush of ice or bubbles alone therefore leaves that last list empty,
// and the paint finds its cells through GetPlaceableCellBlockForced.
bool LevelEditBoard::IsPlaceableBlockShapeInCell(Block* target)
{
    if (!target || !currentShape) return false;
    for (const ShapeBlock& brushCell : currentShape->ShapeBlocks) {
        Block* cell = nullptr;
        // Brush cells are offsets from the target: a brush with cells (0,0) and (0,1) held over
        // column 7 of an 8 wide board asks for column 8 and fails.
        if (!TryGetBlock(cell, target->RowId + brushCell.RowId, target->ColumnId + brushCell.ColumnId)) {
            // A footprint that leaves the board keeps no part of itself: a
            // forced paint would otherwise write a lemon box of two cells.
            placeableCellBlockList.clear();
            return false;
        }
        if (IsIceCell(brushCell)) {
            // Ice over an empty cell shows no preview but does not make the brush unplaceable;
            // CreateLayerDataWithBlock skips such a cell as well.
            if (cell->IsFilled && !Contains(layerPlaceableBlockList, cell)) {
                cell->EnablePlaceableLayerEffectInEdit(brushCell.GearType);
                layerPlaceableBlockList.push_back(cell);
            }
            continue;
        }
        if (IsBubbleCell(brushCell)) {
            if (!Contains(bubblePlaceableBlockList, cell)) {
                cell->EnableBubblePlaceableEffectInEdit();
                bubblePlaceableBlockList.push_back(cell);
            }
            continue;
        }
        // One filled cell refuses the whole shape. The cells collected so far are dropped, so a
        // forced paint works out the full footprint anew.
        if (cell->IsFilled) {
            placeableCellBlockList.clear();
            return false;
        }
        if (!Contains(placeableCellBlockList, cell)) placeableCellBlockList.push_back(cell);
    }
    return true;
}

void LevelEditBoard::EnableBlockPlaceableEffect(Block* /*targetCell*/)
{
    if (!currentShape) return;
    const auto& images = currentShape->ShapeBlockImages();
    // The i-th picture belongs to the i-th collected cell; a missing picture passes a null sprite
    // on.
    for (size_t i = 0; i < placeableCellBlockList.size(); ++i) {
        const Platform::Sprite* sprite = i < images.size() && images[i] ? images[i]->Sprite : nullptr;
        placeableCellBlockList[i]->EnablePlaceableBlockEffectInEdit(sprite);
    }
}

void LevelEditBoard::RestorePlaceableBlockEffectWithClearList()
{
    // A cell painted since it was highlighted keeps its block: the records say
    // it is filled, so only an empty cell loses the preview picture.
    for (Block* cell : placeableCellBlockList) {
        if (!cell->IsFilled) cell->ClearPlaceableEffect();
        cell->IsHighlighted = false;
        cell->ClearPlaceableCacheData();
    }
    placeableCellBlockList.clear();
}

// Forgets the hover but keeps currentShape and lastClickedCellBlockCollider, so clearing a preview
// does not let a held button paint the same cell again.
void LevelEditBoard::ClearInEditor()
{
    RestorePlaceableBlockEffectWithClearList();
    for (Block* cell : layerPlaceableBlockList) cell->DisablePlaceableLayerEffectInEdit();
    layerPlaceableBlockList.clear();
    for (Block* cell : bubblePlaceableBlockList) cell->DisableBubblePlaceableEffectInEdit();
    bubblePlaceableBlockList.clear();
    lastRayHitCellBlock = nullptr;
    lastRayHitCellBlockCollider = nullptr;
    isPlaceableCurrentShapeInfo = false;
}

// --- paint -------------------------------------------------------------------------------

void LevelEditBoard::PlaceShape(LevelData& levelData, bool isForcedOverride)
{
    // Painting needs a hovered cell other than the last one acted on: a drag paints once for each
    // cell it enters.
    if (!lastRayHitCellBlockCollider || lastRayHitCellBlockCollider == lastClickedCellBlockCollider) return;
    if (!isPlaceableCurrentShapeInfo && !isForcedOverride) return;
    // The cell counts as acted on even when the paint stops with an error, so
    // a held button does not repeat a failing paint every frame.
    lastClickedCellBlockCollider = lastRayHitCellBlockCollider;
    SetCellWithLevelDataFromSelectedShape(levelData);
}

// The footprint under the hovered cell whether filled or not, in brush order, so that index i
// means the same cell in both lists. One cell outside the board or the level's size gives an empty
// result, and nothing is painted. The caller has to make sure that currentShape and
// lastRayHitCellBlock are set.
std::vector<Block*> LevelEditBoard::GetPlaceableCellBlockForced(const LevelData& levelData) const
{
    std::vector<Block*> targets;
    for (const ShapeBlock& brushCell : currentShape->ShapeBlocks) {
        Block* cell = nullptr;
        if (!TryGetBlock(cell, lastRayHitCellBlock->RowId + brushCell.RowId,
                         lastRayHitCellBlock->ColumnId + brushCell.ColumnId) ||
            cell->RowId >= levelData.RowCount || cell->ColumnId >= levelData.ColumnCount)
            return {};
        targets.push_back(cell);
    }
    return targets;
}

void LevelEditBoard::SetCellWithLevelDataFromSelectedShape(LevelData& levelData)
{
    if (!currentShape || !lastRayHitCellBlock) return;
    // Copied, because the next call empties placeableCellBlockList. The preview is taken down
    // while the cells still hold what they held before the paint.
    std::vector<Block*> targets =
        placeableCellBlockList.empty() ? GetPlaceableCellBlockForced(levelData) : placeableCellBlockList;
    RestorePlaceableBlockEffectWithClearList();
    if (targets.empty()) return;

    const auto& brush = currentShape->ShapeBlocks;
    // Plain means a brush that may inherit the ice and bubbles it covers. Ice and bubble brushes
    // bring their own, and a 2x2 gear starts without either.
    const bool plainBrush = std::none_of(brush.begin(), brush.end(), [](const ShapeBlock& b) {
        return IsIceCell(b) || IsBubbleCell(b) || (b.BlockType == BlockType::Gear && Extensions::IsSize2x2(b.GearType));
    });
    const bool onLargeGear = std::any_of(targets.begin(), targets.end(), [](Block* c) { return c->Is2x2GearCell(); });

    // Ice under a plain brush stays: every painted cell gets the strongest ice found.
    LayerType carried = LayerType::None;
    // Ice is not carried over when a target belongs to a 2x2 gear. Otherwise cells with Ice1Layer,
    // nothing and Ice2Layer all end up with Ice2Layer after the paint.
    if (plainBrush && !onLargeGear) {
        bool any = false, two = false;
        for (Block* cell : targets) {
            if (cell->LayerType == LayerType::Ice1Layer || cell->LayerType == LayerType::Ice2Layer) {
                any = true;
                two = two || cell->LayerType == LayerType::Ice2Layer;
                cell->ClearLayerInEdit();
            }
        }
        if (any) carried = two ? LayerType::Ice2Layer : LayerType::Ice1Layer;
    }

    // So do bubbles: every painted cell gets one.
    bool recreateBubbles = false;
    // A single bubble among the targets is enough. The records of all targets go now, because
    // CreateBubbleDataFromBlock does nothing for a cell that still has one.
    if (plainBrush &&
        std::any_of(targets.begin(), targets.end(), [](Block* c) { return c->HasBubble && !c->Is2x2GearCell(); })) {
        for (Block* cell : targets) {
            if (cell->HasBubble) cell->RemoveBubbleInEditMode();
            RemoveBubbleRecordsAt(levelData, cell->RowId, cell->ColumnId);
        }
        recreateBubbles = true;
    }

    bool gearMet = false;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Targets and brush cells are paired by index, so there may not be more targets than brush
        // cells.
        if (i >= brush.size()) throw LevelEditError("ShapeBlock is Null ! Index: " + std::to_string(i));
        const ShapeBlock& brushCell = brush[i];
        Block* cell = targets[i];
        const int row = cell->RowId, column = cell->ColumnId;
        switch (brushCell.BlockType) {
        case BlockType::Gear:
            if (Extensions::IsLayerType(brushCell.GearType)) {
                CreateLayerDataWithBlock(levelData, row, column, Extensions::ToLayerType(brushCell.GearType));
            } else if (brushCell.GearType == GearType::Bubble) {
                CreateBubbleDataFromBlock(levelData, row, column);
            } else {
                // A gear can span several cells, so the loop only empties them; the gear itself is
                // created after the loop, when none of them is filled any more.
                RemoveIceAndBubbleAt(levelData, cell);
                ClearCell(levelData, cell);
                gearMet = true;
            }
            break;
        case BlockType::Jewel:
        case BlockType::Normal:
            // The cell has to be emptied first, as CreateBlockDataWithBlock throws on an existing
            // record or a filled cell. Carried ice and bubbles follow the block, since ice needs a
            // filled cell with a record to sit on.
            RemoveIceAndBubbleAt(levelData, cell);
            ClearCell(levelData, cell);
            CreateBlockDataWithBlock(levelData, row, column, brushCell.BlockType, brushCell.BlockColor,
                                     currentShape->ShapeID);
            if (carried != LayerType::None) CreateLayerDataWithBlock(levelData, row, column, carried);
            if (recreateBubbles) CreateBubbleDataFromBlock(levelData, row, column);
            break;
        default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(brushCell.BlockType)));
        }
    }

    // All brush cells together become one gear record. Ice and bubbles are put back only once the
    // gear fills its cells.
    if (gearMet) {
        std::vector<const ShapeBlock*> brushCells;
        std::vector<Vector2Int> positions;
        for (size_t i = 0; i < targets.size(); ++i) {
            brushCells.push_back(&brush[i]);
            positions.push_back({targets[i]->RowId, targets[i]->ColumnId});
        }
        CreateGearDataWithBlock(levelData, brushCells, positions, currentShape->ShapeID);
        for (Block* cell : targets) {
            if (carried != LayerType::None) CreateLayerDataWithBlock(levelData, cell->RowId, cell->ColumnId, carried);
            if (recreateBubbles) CreateBubbleDataFromBlock(levelData, cell->RowId, cell->ColumnId);
        }
    }
}

// Only the bubble has records of its own. The ice value is part of the block or gear record and
// disappears with it in the ClearCell that follows.
void LevelEditBoard::RemoveIceAndBubbleAt(LevelData& levelData, Block* cell)
{
    if (cell->LayerType != LayerType::None) cell->ClearLayerInEdit();
    cell->RemoveBubbleInEditMode();
    RemoveBubbleRecordsAt(levelData, cell->RowId, cell->ColumnId);
}

// The gear goes first: the second call throws on a filled cell without a block record, which is
// how a gear's cell looks until the gear is removed.
void LevelEditBoard::ClearCell(LevelData& levelData, Block* cell)
{
    RemoveExistGearBlockWithData(levelData, cell->RowId, cell->ColumnId);
    RemoveExistNormalJewelAndBlockWithData(levelData, cell->RowId, cell->ColumnId);
}

// Removes the whole gear, whichever of its cells is named: clearing (3,3) of a 2x2 gear at (2,2)
// to (3,3) visits all four positions. No record is fine unless the cell itself says it holds a
// gear.
void LevelEditBoard::RemoveExistGearBlockWithData(LevelData& levelData, int row, int column)
{
    const std::vector<size_t> found = GearRecordsAt(levelData, row, column);
    if (found.empty()) {
        Block* cell = nullptr;
        if (TryGetBlock(cell, row, column) && cell->BlockType == BlockType::Gear) throw LevelEditError(kInvalidData);
        return;
    }
    auto& gears = *levelData.ExistGearDataList;
    // From the back, so erasing a record does not shift the indices still to come.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const ExistGearData record = gears[*it];
        if (record.Positions) {
            for (const Vector2Int& p : *record.Positions) {
                Block* cell = nullptr;
                // Positions keep the row in x and the column in y. A cell that holds another gear
                // type is left alone, though its bubble record is still removed.
                if (TryGetBlock(cell, p.x, p.y) && cell->GearType == record.GearType) {
                    cell->BreakWithNonEvent();
                    cell->ClearLayerInEdit();
                    cell->RemoveBubbleInEditMode();
                }
                RemoveBubbleRecordsAt(levelData, p.x, p.y);
            }
        }
        gears.erase(gears.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

// Expects at most one block record. No record and an empty cell is the normal case after a gear
// was removed; a filled cell without a record, two records, or a record without a cell stop the
// paint.
void LevelEditBoard::RemoveExistNormalJewelAndBlockWithData(LevelData& levelData, int row, int column)
{
    const std::vector<size_t> found = BlockRecordsAt(levelData, row, column);
    Block* cell = nullptr;
    const bool hasCell = TryGetBlock(cell, row, column);
    if (found.empty()) {
        if (hasCell && cell->IsFilled) throw LevelEditError(kDetectedInvalidDataDot);
        return;
    }
    if (found.size() > 1) throw LevelEditError(kDetectedInvalidDataDot);
    if (!hasCell) throw LevelEditError(kDetectedInvalidDataBang);
    cell->BreakWithNonEvent();
    auto& blocks = *levelData.ExistBlockDataList;
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(found.front()));
}

void LevelEditBoard::CreateBlockDataWithBlock(LevelData& levelData, int row, int column, BlockType type,
                                              Defines::BlockColor color, int shapeId)
{
    // A cell has one block record at most; callers run ClearCell first.
    if (!BlockRecordsAt(levelData, row, column).empty()) throw LevelEditError(kDetectedInvalidDataBang);
    // Jewels and normal blocks share one list, and every type other than Jewel is written as a
    // normal block.
    const ExistBlockData record = type == BlockType::Jewel
                                      ? ExistBlockData::CreateJewelBlockData(row, column, color, shapeId)
                                      : ExistBlockData::CreateNormalBlockData(row, column, color, shapeId);
    Ensure(levelData.ExistBlockDataList).push_back(record);
    Block* cell = nullptr;
    if (!TryGetBlock(cell, row, column)) throw LevelEditError(kDetectedInvalidDataBang);
    if (cell->IsFilled) throw LevelEditError(kInvalidDataDetected);
    cell->FillBlock(record);
}

void LevelEditBoard::CreateLayerDataWithBlock(LevelData& levelData, int row, int column, LayerType layer)
{
    const std::vector<size_t> gears = GearRecordsAt(levelData, row, column);
    const std::vector<size_t> blocks = BlockRecordsAt(levelData, row, column);
    Block* cell = nullptr;
    const bool hasCell = TryGetBlock(cell, row, column);
    // A cell is covered by a gear or by a block, so finding both kinds of record means the level
    // contradicts itself.
    if (!gears.empty() && !blocks.empty()) throw LevelEditError(kDetectedInvalidDataBang);
    if (!gears.empty()) {
        // A gear's record has one LayerType for all its cells, while SetLayer below is called for
        // the given cell; the gear paint therefore calls this method once per cell.
        for (size_t i : gears) (*levelData.ExistGearDataList)[i].LayerType = layer;
    } else if (!blocks.empty()) {
        for (size_t i : blocks) (*levelData.ExistBlockDataList)[i].LayerType = layer;
    } else {
        if (hasCell && cell->IsFilled) throw LevelEditError(kDetectedInvalidDataBang);
        return; // ice needs a block or a gear under it
    }
    if (!hasCell || !cell->IsFilled) throw LevelEditError(kDetectedInvalidDataBang);
    cell->SetLayer(layer);
    // The ice is real now. Left in the preview list, the cell would have its layer effect switched
    // off by the next ClearInEditor.
    std::erase(layerPlaceableBlockList, cell);
}

void LevelEditBoard::CreateBubbleDataFromBlock(LevelData& levelData, int row, int column)
{
    Block* cell = nullptr;
    if (!TryGetBlock(cell, row, column)) throw LevelEditError(kDetectedInvalidDataBang);
    // A 2x2 gear has one bubble, kept at its owner cell. Four brush cells over it all lead there:
    // the first adds the record, the other three find it and return.
    if (cell->Is2x2GearCell() && cell->GearData->GetOwner()) cell = cell->GearData->GetOwner();
    int count = 0;
    if (levelData.ExistBubbleDataList)
        for (const auto& b : *levelData.ExistBubbleDataList)
            if (b.Row == cell->RowId && b.Column == cell->ColumnId) ++count;
    if (count > 1) throw LevelEditError(kDetectedInvalidDataBang);
    // Nothing is done for an existing record, not even on the cell, so code that took the bubble
    // off has to remove the record before calling.
    if (count == 1) return;
    cell->SetBubbleInEditMode();
    cell->DisableBubblePlaceableEffectInEdit();
    // As with ice, the next ClearInEditor must not undo what is no longer a preview.
    std::erase(bubblePlaceableBlockList, cell);
    Ensure(levelData.ExistBubbleDataList).push_back(ExistBubbleData::CreateBubbleData(cell->RowId, cell->ColumnId));
}

void LevelEditBoard::CreateGearDataWithBlock(LevelData& levelData, const std::vector<const ShapeBlock*>& brushCells,
                                             const std::vector<Vector2Int>& positions, int shapeId)
{
    // The type is read from the first brush cell, so there has to be one; the loop below then
    // insists that all cells agree on it.
    if (brushCells.empty()) throw NotImplementedException();
    const GearType type = brushCells.front()->GearType;
    for (const ShapeBlock* b : brushCells)
        if (b->GearType == GearType::None || b->GearType != type) throw NotImplementedException();
    ExistGearData record = ExistGearData::CreateGearBlockData(positions, type, shapeId);
    // One gear object is shared by all its cells, which is how erasing any of them can reach the
    // rest. The record's Count is taken from this new gear before the record is stored and handed
    // to the cells.
    const std::shared_ptr<Gear> gear = MakeGear(type);
    record.Count = gear->Count();
    Ensure(levelData.ExistGearDataList).push_back(record);
    for (const Vector2Int& p : positions) {
        Block* cell = nullptr;
        // Each position has to be on the board and already emptied by the caller.
        if (!TryGetBlock(cell, p.x, p.y) || cell->IsFilled) throw LevelEditError(kDetectedInvalidDataBang);
        if (cell->LayerType != LayerType::None) cell->ClearLayerInEdit();
        cell->SetGear(record, gear);
        cell->RemoveBubbleInEditMode();
        RemoveBubbleRecordsAt(levelData, p.x, p.y);
    }
}

// --- erase -------------------------------------------------------------------------------

void LevelEditBoard::EraseInEditor(Block* hit, LevelData& levelData, bool isForceEraseMode)
{
    // Peels one thing per call in a fixed order: bubble, ice, then the block or gear. A block
    // under ice and a bubble takes three calls, with lastClickedCellBlockCollider changed in
    // between; the force mode goes through all steps in one.
    if (!hit) return;
    Block* cell = hit;
    // The owner stands for a 2x2 gear, as its bubble is recorded there. Comparing the owner with
    // the last cell below also makes a drag across the gear's four cells count once.
    if (cell->Is2x2GearCell()) {
        cell = cell->GearData->GetOwner();
        if (!cell) return;
    }
    if (cell == lastClickedCellBlockCollider) return;
    lastClickedCellBlockCollider = cell;
    const int row = cell->RowId, column = cell->ColumnId;

    // Either sign is enough, so a bubble known only to the cell or only to the records is removed
    // too.
    if (cell->HasBubble || HasBubbleRecordAt(levelData, row, column)) {
        cell->RemoveBubbleInEditMode();
        RemoveBubbleRecordsAt(levelData, row, column);
        if (!isForceEraseMode) return;
    }

    if (cell->LayerType != LayerType::None) {
        // The ice has to be taken from the record as well as from the cell, and exactly one record
        // must match; otherwise it is unclear which one holds it.
        if (IsBlockCell(cell)) {
            const auto found = BlockRecordsAt(levelData, row, column);
            if (found.size() != 1) throw LevelEditError(kInvalidDataBang);
            (*levelData.ExistBlockDataList)[found.front()].LayerType = LayerType::None;
            cell->ClearLayerInEdit();
        } else if (cell->GearData) {
            const auto found = GearRecordsAt(levelData, row, column);
            if (found.size() != 1) throw LevelEditError(kInvalidDataBang);
            (*levelData.ExistGearDataList)[found.front()].LayerType = LayerType::None;
            // The ice belongs to the whole gear, so every part loses it. The local pointer and the
            // copied list keep the loop steady whatever a part does to the gear meanwhile.
            const std::shared_ptr<Gear> gear = cell->GearData;
            for (Block* part : std::vector<Block*>(gear->RefBlockList())) part->ClearLayerInEdit();
        }
        if (!isForceEraseMode) return;
    }

    // Unlike the paint helpers, this removes all matching records without counting them, so a cell
    // with duplicates can still be erased.
    if (IsBlockCell(cell)) {
        if (levelData.ExistBlockDataList)
            std::erase_if(*levelData.ExistBlockDataList,
                          [&](const ExistBlockData& b) { return b.RowId == row && b.ColumnId == column; });
        cell->ClearForcedInEditor();
        if (!isForceEraseMode) return;
    }

    // A forced erase arrives here after the block step too and leaves if that emptied the cell.
    if (!cell->IsFilled) return;
    if (levelData.ExistGearDataList)
        std::erase_if(*levelData.ExistGearDataList,
                      [&](const ExistGearData& g) { return g.IsExistMatchingElement(row, column); });
    // The gear is held and its list copied before the parts are cleared, since clearing a part may
    // let go of the gear.
    if (const std::shared_ptr<Gear> gear = cell->GearData) {
        for (Block* part : std::vector<Block*>(gear->RefBlockList())) part->ClearForcedInEditor();
    } else {
        cell->ClearForcedInEditor();
    }
}

// --- board -------------------------------------------------------------------------------

Platform::Node* LevelEditBoard::CellParent()
{
    if (!cellBlockParentRectTr) cellBlockParentRectTr = node().CreateChild("Cells");
    return cellBlockParentRectTr;
}

Platform::Node* LevelEditBoard::BubbleParent()
{
    if (!bubbleBlockParentRectTr) bubbleBlockParentRectTr = node().CreateChild("Bubbles");
    return bubbleBlockParentRectTr;
}

// Leaves the hover pointers untouched, so they have to be cleared before this is called, as
// RefreshBoard does.
void LevelEditBoard::DespawnCells()
{
    for (Block* cell : spawnedCellBlocks) cell->Despawn();
    spawnedCellBlocks.clear();
}

// Row 0 is at the top and y falls with each row; x grows with the column.
Platform::Vector2 LevelEditBoard::CellCenter(int row, int column) const
{
    const float step = static_cast<float>(cellSize + blockSpacing);
    return {startX + column * step, startY - row * step};
}

Platform::Vector2 LevelEditBoard::BoardSize() const
{
    // There is one gap fewer than there are cells in each direction.
    return {static_cast<float>(Columns * cellSize + (Columns - 1) * blockSpacing),
            static_cast<float>(Rows * cellSize + (Rows - 1) * blockSpacing)};
}

Block* LevelEditBoard::HitTest(Platform::Vector2 point) const
{
    // Without a cell size no board has been laid out, and the step could be zero.
    if (cellSize <= 0) return nullptr;
    const float step = static_cast<float>(cellSize + blockSpacing);
    const float half = cellSize * 0.5f;
    // Measured from the first cell's left edge. Rounding down sends a point just left of the board
    // to -1, which TryGetBlock refuses; a plain cast would turn -0.2 into column 0.
    const int column = static_cast<int>(std::floor((point.x - (startX - half)) / step));
    const int row = static_cast<int>(std::floor(((startY + half) - point.y) / step));
    Block* cell = nullptr;
    if (!TryGetBlock(cell, row, column)) return nullptr;
    const Platform::Vector2 centre = CellCenter(row, column);
    // The step includes the gap, so a point in it still finds a row and column. With cells of 68
    // and a spacing of 2, a point 35 right of the centre is past the half of 34 and hits nothing.
    if (std::fabs(point.x - centre.x) > half || std::fabs(point.y - centre.y) > half) return nullptr;
    return cell;
}

void LevelEditBoard::RefreshBoard(const LevelData& levelData)
{
    // The hover state points at cells that are about to be despawned, so it is cleared while they
    // still exist.
    ClearInEditor();
    // A pool may hand the same cell out again; a remembered pointer would then block the first
    // click on the new board.
    lastClickedCellBlockCollider = nullptr;
    DespawnCells();
    Rows = levelData.RowCount;
    Columns = levelData.ColumnCount;
    cellSize = GetBlockSize(Rows, Columns);
    const Platform::Vector2 size = BoardSize();
    // Centres the board on the origin. For 8 columns of 68 and a spacing of 2 the width is 558, so
    // startX is -279 + 34 = -245 and column 7 lies at -245 + 7 * 70 = 245.
    startX = -size.x * 0.5f + cellSize * 0.5f;
    startY = size.y * 0.5f - cellSize * 0.5f;

    Platform::Node* parent = CellParent();
    // Keeps the bubble node after the cell node among the board's children, whichever was created
    // first.
    BubbleParent()->SetAsLastSibling();
    spawnedCellBlocks.reserve(static_cast<size_t>(Rows) * static_cast<size_t>(Columns));
    // The spawn order is what TryGetBlock's index counts on: all columns of a row, then the next
    // row.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // The pools have to be registered before the first refresh; a missing template ends it
            // with the error below.
            Platform::Node* n = ContentsServices::Spawn(cellBlockPoolKey, parent, {});
            Block* cell = n ? n->GetComponent<Block>() : nullptr;
            if (!cell) throw LevelEditError("No cell template \"" + cellBlockPoolKey + "\" in the pool.");
            cell->BubbleParent = BubbleParent();
            cell->SetupBlock(CellCenter(row, column), {static_cast<float>(cellSize), static_cast<float>(cellSize)}, row,
                             column);
            spawnedCellBlocks.push_back(cell);
        }
    }
    // A list the level does not have is passed as null.
    GameBoard::SetExistDatasOnBoard(spawnedCellBlocks,
                                    levelData.ExistBlockDataList ? &*levelData.ExistBlockDataList : nullptr,
                                    levelData.ExistGearDataList ? &*levelData.ExistGearDataList : nullptr,
                                    levelData.ExistBubbleDataList ? &*levelData.ExistBubbleDataList : nullptr, true);
    // Bubbles come after the gears are on the board, because a record on a 2x2 gear is shown at
    // its owner cell. Records outside the board are skipped.
    if (levelData.ExistBubbleDataList) {
        for (const auto& b : *levelData.ExistBubbleDataList) {
            Block* cell = nullptr;
            if (!TryGetBlock(cell, b.Row, b.Column)) continue;
            if (cell->Is2x2GearCell() && cell->GearData->GetOwner()) cell = cell->GearData->GetOwner();
            cell->SetBubbleInEditMode();
        }
    }
}

} // namespace DrennGames::LevelEditor
