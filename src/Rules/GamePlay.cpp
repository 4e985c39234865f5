/*
 * Turns the board cell under a held shape into a preview, finds the lines that preview would
 * complete, and then carries a release through filling, breaking, combo and feedback.
 * UpdatePreviewAtAnchor reads the board into one BoardGrid and leaves its findings in
 * placeableBlocksList and the two breakable line lists. PlaceCurrentShape works from those lists
 * alone, so a preview has to exist before it is called. TakePlacementResult has to come after it,
 * because taking the result empties them. The combo counters and lastPlacedBlockColor outlive the
 * placement and choose its sounds, effect tier and line tint.
 */
#include "Rules/GamePlay.h"

#include "Entities/RecordLimits.h"
#include <algorithm>

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Rules/ContentsServices.h"
#include "Rules/IGameSceneContext.h"

namespace DrennGames {

using namespace Defines;
using Platform::Vector2;

namespace {

// The tint of the line effect for the colour of the shape that was placed.
Platform::Color LineEffectColor(BlockColor color)
{
    // A colour without a case, such as None, gives white. None is what lastPlacedBlockColor holds
    // when no shape was current at the placement.
    switch (color) {
    case BlockColor::Red: return Platform::Color::FromRgb(0xFF5A5A);
    case BlockColor::Orange: return Platform::Color::FromRgb(0xFF9F40);
    case BlockColor::Yellow: return Platform::Color::FromRgb(0xFFD83D);
    case BlockColor::Green: return Platform::Color::FromRgb(0x5BD66B);
    case BlockColor::LightBlue: return Platform::Color::FromRgb(0x5CD6F5);
    case BlockColor::Blue: return Platform::Color::FromRgb(0x4C7DFF);
    case BlockColor::Purple: return Platform::Color::FromRgb(0xB06BFF);
    default: return Platform::Color::White();
    }
}

} // namespace

// --- anchor and preview ---------------------------------------------------------------

Block* GamePlay::FindAnchorBlock(Shape& shape) const
{
    // The shape's first cell stands for the whole shape, and the other cells are measured from it.
    // The result is null without a board, for a shape without cells, or when the first cell has no
    // transform to take a position from.
    if (!board || shape.ShapeBlocks.empty()) return nullptr;
    const ShapeBlock& first = shape.FirstBlock();
    if (!first.BlockTr) return nullptr;
    Block* anchor = nullptr;
    board->TryGetBlockAtWorldPoint(first.BlockTr->Position().XY(), anchor);
    return anchor;
}

BoardGrid GamePlay::ReadGrid(bool isPreviewTaken) const
{
    // A filled cell is taken in both modes. A highlighted one counts only on request, so the fit
    // tests are not blocked by the preview itself while the full-line tests can include it.
    const auto state = [isPreviewTaken](const Block* cell) {
        return cell->IsFilled || (isPreviewTaken && cell->IsHighlighted) ? CellState::Taken : CellState::Free;
    };
    int rows = 0;
    int columns = 0;
    if (board) {
        rows = board->TotalRows();
        columns = board->TotalColumns();
    } else {
        // No board: the cells handed in are the board.
        for (const Block* cell : spawnedCellBlocks) {
            // Ids count from zero, so the size is the largest id plus one: a highest RowId of 7
            // gives 8 rows. An empty list gives a grid of 0 by 0.
            rows = std::max(rows, cell->RowId + 1);
            columns = std::max(columns, cell->ColumnId + 1);
        }
    }
    BoardGrid grid(rows, columns);
    const std::vector<Block*>& cells = board ? board->SpawnedCellBlocks() : spawnedCellBlocks;
    // With a different number of cells the index r * columns + c no longer names the right cell,
    // so each position is looked up instead.
    if (board && static_cast<int>(cells.size()) != rows * columns) {
        // A board built only in part: each cell as the board finds it.
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Columns(); ++c) {
                const Block* cell = CellAt({r, c});
                grid.Set(r, c, cell ? state(cell) : CellState::Missing);
            }
        return grid;
    }
    if (board) {
        // The usual board: every cell once, row-major, where its index says: one pass of bits.
        bool inPlace = true;
        // The pass relies on the index but checks it against the cell's own ids: on a board 8
        // columns wide, row 2, column 3 must sit at index 19. One mismatch abandons the pass for
        // the slower fill below.
        for (int r = 0; r < grid.Rows() && inPlace; ++r) {
            uint32_t taken = 0;
            for (int c = 0; c < grid.Columns(); ++c) {
                const Block* cell = cells[static_cast<size_t>(r * columns + c)];
                if (cell->RowId != r || cell->ColumnId != c) {
                    inPlace = false;
                    break;
                }
                // Column c is bit c of the row, so a row with just columns 0 and 2 taken becomes
                // 5.
                if (state(cell) == CellState::Taken) taken |= 1u << c;
            }
            if (inPlace) grid.SetRow(r, taken);
        }
        if (inPlace) return grid;
    }
    // Starting from missing keeps positions that no cell claims from looking free.
    grid.SetAllMissing();
    // Walking backwards writes the earliest entry last, over its duplicates. CellAt agrees with
    // this when there is no board, as its search returns the earliest match too.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) // the first of a doubled cell wins
        grid.Set((*it)->RowId, (*it)->ColumnId, state(*it));
    return grid;
}

Block* GamePlay::CellAt(GridCell at) const
{
    Block* cell = nullptr;
    if (board) {
        board->TryGetBlockByRowColumn(at.Row, at.Column, cell);
        return cell;
    }
    for (Block* candidate : spawnedCellBlocks)
        if (candidate->RowId == at.Row && candidate->ColumnId == at.Column) return candidate;
    return nullptr;
}

Block* GamePlay::GetTargetBlock(const Block& anchor, const Shape& shape, const ShapeBlock& shapeBlock) const
{
    return CellAt(BoardGrid::Target({anchor.RowId, anchor.ColumnId}, ShapeCellOffset(shape, shapeBlock)));
}

// Reads filled cells only, so marks left by an earlier preview do not stop the shape from fitting.
void GamePlay::UpdatePlaceableListFromBlock(Block* anchor) { UpdatePlaceableListFromBlock(anchor, ReadGrid(false)); }

void GamePlay::UpdatePlaceableListFromBlock(Block* anchor, const BoardGrid& grid)
{
    // Without an anchor or a held shape the present preview is left as it is, not emptied.
    if (!anchor || !currentShape) return;
    // This is the same scratch list that UpdateBreakableBlocks refills for its own use, so the
    // targets hold good only until that call.
    std::vector<GridCell>& targets = dragScratch.cells;
    ShapeFootprint(*currentShape, dragScratch.footprint);
    if (!grid.TryGetCells({anchor->RowId, anchor->ColumnId}, dragScratch.footprint, targets)) {
        // No partial previews: the shape does not fit here at all.
        for (Block* gathered : placeableBlocksList) gathered->ClearPlaceableCacheData();
        placeableBlocksList.clear();
        return;
    }
    // Target k belongs to ShapeBlocks[k]. The footprint and the targets must keep the shape's cell
    // order, or a board cell would cache the data of another shape cell.
    for (size_t k = 0; k < targets.size(); ++k) {
        Block* target = CellAt(targets[k]);
        // A second call without clearing would otherwise list a cell twice and raise PlacedCount,
        // which is the size of this list.
        if (std::find(placeableBlocksList.begin(), placeableBlocksList.end(), target) != placeableBlocksList.end())
            continue;
        placeableBlocksList.push_back(target);
        target->CachePlaceableData(currentShape->ShapeBlocks[k], currentShape->ShapeID, false);
    }
    EnablePlaceableListHighlight();
}

bool GamePlay::IsShapePlaceable(const Block* placingBlock, const Shape* placingBlockShape) const
{
    // This test comes before the one for the cell, so a missing or empty shape counts as placeable
    // even with no cell given.
    if (!placingBlockShape || placingBlockShape->ShapeBlocks.empty()) return true;
    if (!placingBlock) return false;
    return ReadGrid(false).Fits({placingBlock->RowId, placingBlock->ColumnId}, ShapeFootprint(*placingBlockShape));
}

bool GamePlay::IsExistShapePlaceableSpace(const std::vector<Shape*>& spawnedShapeInfosArray) const
{
    // The gate is the list of spawned cells, not the board: once OnDisable has emptied the list,
    // the answer is false even if a board is still set.
    if (spawnedCellBlocks.empty()) return false;
    // One read serves all the shapes. Each is tested alone against the board as it stands, so two
    // shapes that compete for the same gap both count as fitting.
    const BoardGrid grid = ReadGrid(false);
    for (const Shape* shape : spawnedShapeInfosArray)
        if (shape && grid.FitsAnywhere(ShapeFootprint(*shape))) return true; // an empty slot offers nothing
    return false;
}

void GamePlay::EnablePlaceableListHighlight()
{
    for (Block* cell : placeableBlocksList) cell->SetPlaceableEffectFromCachedData();
}

void GamePlay::DisablePlaceableListBlocksHighlight()
{
    // The effects come off before the list is emptied, because the list is what tells which cells
    // carry them.
    for (Block* cell : placeableBlocksList) cell->ClearPlaceableEffect();
    placeableBlocksList.clear();
}

bool GamePlay::UpdatePreviewAtAnchor(Block* anchor)
{
    // Leaving the board removes all marks. The first such call returns true and repeated ones
    // return false, since the remembered node is null by then.
    if (!anchor) {
        RestoreBreakableLineBlockColor();
        DisablePlaceableListBlocksHighlight();
        const bool changed = raycastHitBlockRectTr != nullptr;
        raycastHitBlockRectTr = nullptr;
        return changed;
    }
    // Staying over the same cell ends here, so the board is read once per cell crossed and not
    // once per frame. The marks are not rebuilt until the anchor changes or the remembered node is
    // reset.
    if (anchor->GetNode() == raycastHitBlockRectTr) return false;
    // The old marks have to go first: the steps below append to the preview and line lists, so
    // leftovers would be taken for part of the new placement.
    RestoreBreakableLineBlockColor();
    DisablePlaceableListBlocksHighlight();
    raycastHitBlockRectTr = anchor->GetNode();
    // One read of the board for the step: the fit, then the lines with the
    // preview's cells added (they are the only cells the preview marks).
    const BoardGrid grid = ReadGrid(false);
    UpdatePlaceableListFromBlock(anchor, grid);
    UpdateBreakableBlocks(grid);
    return true;
}

// --- full lines ------------------------------------------------------------------------------

void GamePlay::UpdateBreakableBlocks() { UpdateBreakableBlocks(ReadGrid(true)); }

void GamePlay::UpdateBreakableBlocks(const BoardGrid& grid)
{
    // An empty preview means the shape does not fit, so there is nothing to complete. The line
    // lists are appended to, not replaced; a caller that repeats this step clears them first with
    // RestoreBreakableLineBlockColor.
    if (placeableBlocksList.empty()) return;
    std::vector<GridCell>& preview = dragScratch.cells;
    preview.clear();
    for (const Block* cell : placeableBlocksList) preview.push_back({cell->RowId, cell->ColumnId});
    std::vector<int>& rows = dragScratch.rows;
    std::vector<int>& columns = dragScratch.columns;
    // Only a line that the preview touches can be completed by it. In a row of 8 with 6 filled
    // cells, a preview over the 2 gaps makes the row full.
    grid.FullLinesThrough(preview, rows, columns);
    for (int row : rows) breakableRowLinesBlocks.push_back(RowLine(row));
    for (int column : columns) breakableColumnLinesBlocks.push_back(ColumnLine(column));
    ChangeBreakableBlocksColor();
}

std::pair<std::vector<int>, std::vector<int>>
GamePlay::GetUpdatedRowColumnNumbersFromBlocks(const std::vector<Block*>& cells)
{
    // Gathers distinct ids in the order they are first met: cells (2,3), (2,4) and (3,3) give rows
    // 2, 3 and columns 3, 4.
    std::vector<int> rows;
    std::vector<int> columns;
    for (const Block* cell : cells) {
        if (std::find(rows.begin(), rows.end(), cell->RowId) == rows.end()) rows.push_back(cell->RowId);
        if (std::find(columns.begin(), columns.end(), cell->ColumnId) == columns.end())
            columns.push_back(cell->ColumnId);
    }
    return {rows, columns};
}

GamePlay::Line GamePlay::RowLine(int rowID) const
{
    Line line;
    // The loop condition tests the board too, so without one the line is empty.
    for (int column = 0; board && column < board->TotalColumns(); ++column) line.push_back(CellAt({rowID, column}));
    return line;
}

GamePlay::Line GamePlay::ColumnLine(int columnID) const
{
    Line line;
    for (int row = 0; board && row < board->TotalRows(); ++row) line.push_back(CellAt({row, columnID}));
    return line;
}

GamePlay::Line GamePlay::GetAllFilledOrHighlightedRowBlocks(int rowID) const
{
    // The answer is the whole row or an empty line, never the part that is filled. Cells showing
    // the preview count as filled.
    if (!board || !ReadGrid(true).IsRowFull(rowID)) return {};
    return RowLine(rowID);
}

GamePlay::Line GamePlay::GetAllFilledOrHighlightedColumnBlocks(int columnID) const
{
    if (!board || !ReadGrid(true).IsColumnFull(columnID)) return {};
    return ColumnLine(columnID);
}

std::vector<GamePlay::Line> GamePlay::GetBreakableRowLinesAndBlocks(const std::vector<int>& rows) const
{
    std::vector<Line> lines;
    if (!board) return lines;
    // One read of the board covers all the rows asked about. The lines come back in the order of
    // the ids given, and an id given twice yields its line twice.
    const auto grid = ReadGrid(true);
    for (int row : rows)
        if (grid.IsRowFull(row)) lines.push_back(RowLine(row));
    return lines;
}

std::vector<GamePlay::Line> GamePlay::GetBreakableColumnLinesAndBlocks(const std::vector<int>& columns) const
{
    std::vector<Line> lines;
    if (!board) return lines;
    const auto grid = ReadGrid(true);
    for (int column : columns)
        if (grid.IsColumnFull(column)) lines.push_back(ColumnLine(column));
    return lines;
}

void GamePlay::ChangeBreakableBlocksColor()
{
    // The tint is the held shape's colour, so with nothing held the lines stay listed but
    // untinted. A cell where a full row meets a full column is visited twice.
    if (!currentShape) return;
    const BlockColor color = currentShape->DefaultColor;
    Block::NormalSprites sprites;
    for (const Line& line : breakableRowLinesBlocks)
        for (Block* cell : line) cell->EnableBreakableEffect(color, sprites);
    for (const Line& line : breakableColumnLinesBlocks)
        for (Block* cell : line) cell->EnableBreakableEffect(color, sprites);
}

void GamePlay::RestoreBreakableLineBlockColor()
{
    // Needs no held shape, unlike the tinting, so it can still undo the marks after the shape is
    // gone. The lists are emptied last because the loops find the marked cells through them.
    Block::NormalSprites sprites;
    for (const Line& line : breakableRowLinesBlocks)
        for (Block* cell : line) cell->DisableBreakableEffect(sprites);
    for (const Line& line : breakableColumnLinesBlocks)
        for (Block* cell : line) cell->DisableBreakableEffect(sprites);
    breakableRowLinesBlocks.clear();
    breakableColumnLinesBlocks.clear();
}

// --- placing and breaking --------------------------------------------------------------------------

void GamePlay::FillPlaceableListBlocks()
{
    // The cells fill from what the preview cached in them, not from currentShape. The list is
    // kept, as TakePlacementResult still has to count it.
    for (Block* cell : placeableBlocksList) cell->FillBlockFromCacheData();
    // The choice between the two sounds draws from the effects generator, not from rulesRandom, so
    // a sound never shifts the sequence that a saved round continues.
    ContentsServices::PlaySound(Extensions::EffectsRandom().Range(0, 2) == 0 ? SoundKey::ShapeBlockPlaced0
                                                                             : SoundKey::ShapeBlockPlaced1);
}

bool GamePlay::PlaceCurrentShape(Vector2 placedPosition)
{
    // Without a preview nothing is changed and no move is counted.
    if (placeableBlocksList.empty()) return false;
    placedPointerPosition = placedPosition;
    // Remembered before currentShape is dropped, because PlayLineEffect tints with this colour
    // later, when the shape is no longer at hand.
    lastPlacedBlockColor = currentShape ? currentShape->DefaultColor : BlockColor::None;
    FillPlaceableListBlocks();
    currentShape = nullptr;
    // Forgetting the node lets the next shape build a preview even when it comes over the very
    // same cell.
    raycastHitBlockRectTr = nullptr;
    // The counter stops at MaxCounter, the same ceiling that SetRuleState applies to a resumed
    // round.
    movesCount = RecordLimits::SaturatingAdd(movesCount, 1, RecordLimits::MaxCounter);
    return true;
}

GamePlay::PlacementResult GamePlay::TakePlacementResult()
{
    PlacementResult result;
    // Counted before the list is emptied. A second call without a new preview returns a count of 0
    // and no lines.
    result.PlacedCount = static_cast<int>(placeableBlocksList.size());
    result.Rows = std::move(breakableRowLinesBlocks);
    result.Columns = std::move(breakableColumnLinesBlocks);
    placeableBlocksList.clear();
    // A moved-from vector is valid but its contents are unspecified, so the lists are emptied
    // explicitly before the next preview appends to them.
    breakableRowLinesBlocks.clear();
    breakableColumnLinesBlocks.clear();
    return result;
}

void GamePlay::PlayLineEffect(const Line& line, bool isRow)
{
    if (!board || line.empty()) return;
    const auto positions = isRow ? board->GetBakedRowVfxPositions() : board->GetBakedColumnVfxPositions();
    // All cells of a row share its RowId, so the first one names the row; for a column it is the
    // ColumnId. That id is the index into the baked positions, and one outside them plays nothing.
    const int index = isRow ? line.front()->RowId : line.front()->ColumnId;
    if (index < 0 || index >= static_cast<int>(positions.size())) return;
    Platform::Node* parent = board->CellParent();
    // The baked positions are local to the parent of the cells, while PlayEffect is given a world
    // point.
    const Vector2 world = parent->TransformPoint(positions[static_cast<size_t>(index)]);
    Platform::Node* effect = ContentsServices::PlayEffect(LineBreakVfxKey, parent, world);
    if (!effect) return;
    // One effect serves both directions: it lies along a row as it is, and a quarter turn lays it
    // along a column.
    effect->SetLocalRotation(isRow ? 0.0f : 90.0f);
    for (auto* image : effect->GetComponentsInChildren<Platform::Image>()) {
        // The colour is set before the fade starts, since a pooled copy may still hold the tint
        // and the faded alpha of its last use. The fade takes 0.6 seconds after a delay of 0.1, so
        // the flash is gone after about 0.7.
        image->SetColor(LineEffectColor(lastPlacedBlockColor));
        // A flash that dies away well before the copy goes back to its pool.
        Platform::Tween::Fade(image, 0.0f, LineVfxFadeSeconds).SetDelay(0.1f).SetEase(Platform::Ease::OutQuint);
    }
}

Platform::Routine GamePlay::BreakAllMatchedLinesAsync(std::vector<Line> rowLines, std::vector<Line> columnLines)
{
    // Rows and columns count alike: 2 rows and 1 column make 3, which picks the voice and is
    // passed to the shake. The lines are taken by value, so they live in the coroutine and not in
    // the controller's lists.
    const int totalLines = static_cast<int>(rowLines.size() + columnLines.size());
    // Without lines the routine ends at once, with no feedback and no wait.
    if (totalLines == 0) co_return;
    if (const SoundKey voice = GetVoiceSoundKey(totalLines); voice != SoundKey::None)
        ContentsServices::PlaySoundDelayed(voice, VoiceDelaySeconds);
    ContentsServices::PlayHaptic();
    for (const Line& line : rowLines) PlayLineEffect(line, true);
    for (const Line& line : columnLines) PlayLineEffect(line, false);
    if (board) board->ShakeBoard(totalLines);
    BreakLines(rowLines, columnLines);
    // Everything above runs without a pause. The wait holds back whoever awaits this routine, not
    // the breaking itself.
    co_await DrennDefines::WAIT_SECONDS_10;
}

void GamePlay::BreakLines(const std::vector<Line>& rowLines, const std::vector<Line>& columnLines)
{
    // A crossing cell breaks with its row; its column only takes the outline off.
    for (const Line& line : rowLines)
        for (Block* cell : line) cell->BreakInClassic();
    for (const Line& line : columnLines)
        for (Block* cell : line) cell->BreakInClassic();
}

// --- combo, feedback, score -------------------------------------------------------------------------------

void GamePlay::UpdateComboCount(bool isMatchedBlock)
{
    // Kept from before the step, because isComboBegan is overwritten below and the Ended case must
    // know whether a streak had been running.
    const bool wasBegan = isComboBegan;
    ComboRule combo{currentComboCount, comboDurationCount, isComboBegan};
    const ComboRule::Change change = combo.Step(isMatchedBlock);
    // The rule steps a copy, and the result is written back before the switch because
    // OnUpdateCombo reports the members.
    currentComboCount = combo.Count;
    comboDurationCount = combo.Duration;
    isComboBegan = combo.Began;
    switch (change) {
    case ComboRule::Change::Raised:
        if (effectController) effectController->PlayComboUpdatedEffect();
        OnUpdateCombo(true);
        break;
    case ComboRule::Change::Armed:
        // An armed streak has no raised count to show, so the effect plays and the scene is not
        // called.
        if (effectController) effectController->PlayComboBeganEffect();
        break;
    case ComboRule::Change::Ended:
        if (wasBegan && IGameSceneContext::Inst) IGameSceneContext::Inst->RestoreThemeUI(true);
        if (effectController) effectController->PlayComboEndedEffect();
        OnUpdateCombo(false);
        break;
    case ComboRule::Change::Waning:
        // While the count is still 0, a waning streak changes nothing the scene has been shown, so
        // it is not told.
        if (currentComboCount > 0) OnUpdateCombo(false);
        break;
    }
}

void GamePlay::UpdateComboCount()
{
    // Shows the combo from the stored counters without stepping the rule. A duration of 2 with
    // count 0 plays the began effect, the same duration with count 4 the updated one, and a
    // duration of 0 the ended one.
    if (comboDurationCount != 0 && currentComboCount <= 0) {
        if (effectController) effectController->PlayComboBeganEffect();
        // An armed streak without a count yet shows an empty gauge.
        if (IGameSceneContext::Inst) IGameSceneContext::Inst->OnUpdateCombo(0, maxComboDurationCount, 0, false);
    } else if (comboDurationCount != 0) {
        if (effectController) effectController->PlayComboUpdatedEffect();
        OnUpdateCombo(false);
    } else {
        if (effectController) effectController->PlayComboEndedEffect();
        // Cleared before OnUpdateCombo, which would otherwise report a leftover count for a streak
        // with no duration left.
        currentComboCount = 0;
        OnUpdateCombo(false);
    }
}

void GamePlay::OnUpdateCombo(bool isChangeThemeUI)
{
    if (IGameSceneContext::Inst)
        IGameSceneContext::Inst->OnUpdateCombo(comboDurationCount, maxComboDurationCount, currentComboCount,
                                               isChangeThemeUI);
}

void GamePlay::PlayMatchFx(bool isMatchOccurs)
{
    if (!isMatchOccurs) return;
    // Sound and tier both follow the count at the time of the call, so stepping the combo before
    // or after this changes what is played.
    ContentsServices::PlaySound(GetLineBreakSoundKey(currentComboCount));
    if (effectController) effectController->PlayMatchEffect(GetMatchFxTier(currentComboCount));
}

SoundKey GamePlay::GetLineBreakSoundKey(int comboCount)
{
    // Count 0 gives LineBreak1, count 4 the fifth sound, and 9 or more the tenth. The ten sounds
    // must therefore stay consecutive in SoundKey.
    const int c = std::clamp(comboCount, 0, 9);
    return static_cast<SoundKey>(static_cast<int>(SoundKey::LineBreak1) + c);
}

SoundKey GamePlay::GetVoiceSoundKey(int totalLines)
{
    if (totalLines <= 1) return SoundKey::None;
    // Two lines give Voice01, five the value 3 after it, and seven or more the value 5 after it.
    // The six voices must stay consecutive in SoundKey.
    const int step = std::min(totalLines, 7) - 2;
    return static_cast<SoundKey>(static_cast<int>(SoundKey::Voice01) + step);
}

// Clamping before the division bounds the tier at both ends: 4 gives 0, 5 gives 1, 19 gives 3, and
// 20 or 37 give 4. A negative count gives 0.
int GamePlay::GetMatchFxTier(int comboCount) { return std::clamp(comboCount, 0, 20) / 5; }

GamePlay::PlacementScore GamePlay::CalculatePlacementScore(int placedCount, int lineCount, int comboCount)
{
    return PlacementScore::Of(placedCount, lineCount, comboCount);
}

void GamePlay::SetRuleState(int moves, int comboCount, int comboDuration, bool comboBegan)
{
    // Stops the build if the record's limit and the rule's limit drift apart, as a duration
    // accepted by one could then be cut by the other.
    static_assert(RecordLimits::MaxComboDuration == maxComboDurationCount);
    // Whatever a record says, the rules resume from a state they can draw.
    movesCount = std::clamp(moves, 0, RecordLimits::MaxCounter);
    currentComboCount = std::clamp(comboCount, 0, RecordLimits::MaxCounter);
    comboDurationCount = std::clamp(comboDuration, 0, maxComboDurationCount);
    isComboBegan = comboBegan;
}

// --- game over ---------------------------------------------------------------------------------------------

void GamePlay::PlayGameOverEffect()
{
    // Without a spawner the tray counts as empty and the board still turns grey.
    GreyOutBoardAndTray(spawner ? spawner->GetSpawnedShapes() : std::vector<Shape*>{});
    if (effectController) effectController->StopComboEffects();
}

void GamePlay::GreyOutBoardAndTray(const std::vector<Shape*>& trayShapes)
{
    // Cells and shapes come from pools shared with other scenes: they take this game's material here.
    for (Shape* shape : trayShapes) {
        if (!shape) continue;
        // The tray shapes turn grey by this call, which does not depend on blockMaterial; the
        // board cells below do.
        shape->SetShapeBlocksColorToGray();
        if (blockMaterial)
            for (Platform::Image* image : shape->ShapeBlockImages()) image->Material = blockMaterial;
    }
    if (!blockMaterial) return;
    for (Block* cell : spawnedCellBlocks)
        if (Platform::Image* image = cell ? cell->BlockImage() : nullptr) image->Material = blockMaterial;
    // The tween of an earlier grey-out is stopped first, or two tweens would drive the same value.
    greyOutTween.Kill();
    // All the images share this one material, so a single value running from 0 to 1 greys them
    // together.
    blockMaterial->SetFloat(Platform::Material::GreyscaleBlend, 0.0f);
    greyOutTween =
        Platform::Tween::MaterialFloat(blockMaterial, Platform::Material::GreyscaleBlend, 1.0f, GreyOutSeconds);
}

void GamePlay::ClearAllBlocksMaterial()
{
    // The tween goes before the reset; left running, it would raise the blend again. The images
    // keep the material and show their colours at blend 0.
    greyOutTween.Kill();
    if (blockMaterial) blockMaterial->SetFloat(Platform::Material::GreyscaleBlend, 0.0f);
}

void GamePlay::OnDisable()
{
    // The handler is registered by its address, so it is withdrawn while the controller is
    // disabled.
    node().GetEngine().GetInput().RemoveKeyHandler(this);
    pendingKeys.clear();
    isHeldByKey = false;
    // Lets TryInitialize do its set-up again the next time the controller is enabled.
    isInitialized = false;
    isLockedInput = true;
    DisableTutorialAnimation();
    // The blend belongs to the shared material and not to this controller, so a grey left here
    // would show on other images that use it.
    ClearAllBlocksMaterial();
    isPlaceableShape = true;
    // These lists only point at cells, so emptying them leaves the cells as they are. The moves
    // and combo counters are not reset here; SetRuleState overwrites them.
    spawnedCellBlocks.clear();
    placeableBlocksList.clear();
    breakableRowLinesBlocks.clear();
    breakableColumnLinesBlocks.clear();
    placedPointerPosition = {};
    currentShape = nullptr;
    raycastHitBlockRectTr = nullptr;
    lastPlacedBlockColor = BlockColor::None;
}

} // namespace DrennGames
