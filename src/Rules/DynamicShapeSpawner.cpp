/*
 * Deals trays of three shape ids for a board, choosing shapes by how well they fit it and by their
 * weights. The board is read into one bit mask per row, a set type is chosen from the difficulty
 * and from what earlier calls left waiting, and three picks then run in order. A pick that settles
 * on a placement writes it to that private copy of the board, and its id goes into the result
 * list, so the next pick sees a changed board and a narrower choice of shapes. Initialize must run
 * before SetShapeDatas, and both before a deal. The scratch buffers are shared by the picks and
 * hold the data of the latest one, and the random draws are taken in a fixed order, so reordering
 * steps changes what a given seed deals.
 */
#include "Rules/DynamicShapeSpawner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Rules/BoardGrid.h"

namespace DrennGames {

using Defines::GameMode;
using Defines::ShapeSpawnDifficulty;
using SetType = DynamicShapeSpawner::DynamicBlockSetType;

// ---------------------------------------------------------------- records

void DynamicShapeSpawner::DynamicSpawnData::SetValid(const ShapeInfo* shape, int anchorRow, int anchorColumn)
{
    // The record keeps a bare pointer, so the shape has to stay where it is for as long as the
    // record is used. The remaining fields are all given fresh values, which lets a reused record
    // start without old scores.
    Shape = shape;
    AnchorRow = anchorRow;
    AnchorColumn = anchorColumn;
    HasCells = true;
    ExpectedValue = 0;
    WeightValue = shape->CellCount();
    MatchedLinesCount = 0;
    IsValid = true;
}

void DynamicShapeSpawner::DynamicSpawnData::SetValidWithoutCells(const ShapeInfo* shape)
{
    // Clearing first leaves HasCells false. The scorers skip such a record, and
    // TryPlaceToVirtualBlocks accepts it without touching the board.
    Clear();
    Shape = shape;
    IsValid = true;
}

void DynamicShapeSpawner::DynamicSpawnData::Clear() { *this = DynamicSpawnData{}; }

namespace {

// Turns a template into anchor-relative cells and the tables the picks need: the bounding box, the
// cells per row and column, and bit masks. The flat offsets, word steps and form are left to
// SetShapeDatas, because they depend on the board size and on the shapes already listed.
DynamicShapeSpawner::ShapeInfo MakeShapeInfo(const ShapeTemplate& shape, int probability)
{
    DynamicShapeSpawner::ShapeInfo info;
    info.ShapeId = shape.ShapeID;
    info.Probability = probability;
    // The two offsets change places here: the template's X offset is later subtracted from the row
    // and its Y offset added to the column. With RowId 2, ColumnId 1, X offset 1 and Y offset -1
    // the cell lands on row 1, column 0 relative to the anchor.
    info.StartOffSetX = shape.StartOffSetY;
    info.StartOffSetY = shape.StartOffsetX;
    info.Positions.reserve(shape.ShapeBlocks.size());
    for (const auto& cell : shape.ShapeBlocks) info.Positions.push_back({cell.ColumnId, cell.RowId});

    for (const auto& p : info.Positions) info.cells.push_back({p.y - info.StartOffSetY, p.x + info.StartOffSetX});
    // The bounding box below starts from cells[0], so an empty shape has to leave before that.
    if (info.cells.empty()) return info; // fits at every anchor with no cells
    info.minRow = info.maxRow = info.cells[0].Row;
    info.minColumn = info.maxColumn = info.cells[0].Column;
    for (const auto& c : info.cells) {
        info.minRow = std::min(info.minRow, c.Row);
        info.maxRow = std::max(info.maxRow, c.Row);
        info.minColumn = std::min(info.minColumn, c.Column);
        info.maxColumn = std::max(info.maxColumn, c.Column);
    }
    auto addLine = [](std::vector<DynamicShapeSpawner::ShapeInfo::LineCells>& lines, int offset) {
        for (auto& line : lines)
            if (line.Offset == offset) {
                ++line.Count;
                return;
            }
        lines.push_back({offset, 1});
    };
    for (const auto& c : info.cells) {
        addLine(info.rowLines, c.Row);
        addLine(info.columnLines, c.Column);
    }
    // A span of maxColumns or more means the shape is wider than the widest board Initialize
    // accepts. It gets no masks, and the placement code tests this flag before it would use them.
    info.isTooWide = info.maxColumn - info.minColumn >= DynamicShapeSpawner::maxColumns;
    if (!info.isTooWide) {
        // One mask per row of the bounding box, with bit 0 on the shape's leftmost column rather
        // than on the anchor. The L of cells (0,0), (1,0), (1,1) becomes 0b01 and 0b11. Shifting a
        // mask left by the board column of the left edge puts it in place.
        info.rowMasks.assign(static_cast<size_t>(info.maxRow - info.minRow + 1), 0u);
        for (const auto& c : info.cells)
            info.rowMasks[static_cast<size_t>(c.Row - info.minRow)] |= 1u << (c.Column - info.minColumn);
    }
    return info;
}

} // namespace

// ---------------------------------------------------------------- set-up

void DynamicShapeSpawner::Initialize(int totalRows, int totalColumns, const GlobalShapeList& globalShapeList,
                                     GameMode mode)
{
    // Both range checks come before the first change, so a rejected size leaves the previous
    // set-up as it was.
    if (totalRows < 1) throw ArgumentOutOfRangeException("totalRows", std::to_string(totalRows));
    if (totalColumns < 1 || totalColumns > maxColumns)
        throw ArgumentOutOfRangeException("totalColumns", std::to_string(totalColumns));
    // The shapes hold offsets computed for the old board size, so they are dropped with it.
    // SetShapeDatas has to be called again after this.
    shapeDataList.clear();
    formFirstShape.clear();
    formById.clear();
    rows = totalRows;
    columns = totalColumns;
    // Shifting a 32-bit value by 32 is undefined in C++, hence the separate case. For 9 columns
    // the mask is 0x1FF.
    fullRowMask = totalColumns == 32 ? 0xFFFFFFFFu : ((1u << totalColumns) - 1u);
    // Rounds up to whole runs of lanes: with eight lanes, 9 columns need 2 runs. The stride then
    // adds a pad on both sides, because reading a whole run at a shape cell's offset can reach
    // past the ends of a row.
    laneChunks = (totalColumns + laneCount - 1) / laneCount;
    weightStride = weightPad + laneChunks * laneCount + weightPad;
    // Only the address is kept, and SetShapeDatas reads through it later, so the list must outlive
    // that use.
    globalList = &globalShapeList;
    currentGameMode = mode;
    // The waiting set and the count of special sets start over here, so RestoreSetTypeMemory takes
    // effect only when it is called after Initialize.
    scheduledDynamicSetType = SetType::None;
    lastSetType = SetType::None;
    currentPredictionSetSpawnCount = 0;
    filledRows.assign(static_cast<size_t>(rows), 0u);
    isFreeWordStale = true;
    matchedRows.assign(static_cast<size_t>(rows), 0u);
    neighbourCount.assign(static_cast<size_t>(rows * columns), 0);

    // The bounds bonus depends on the position only: one point per neighbour
    // offset that reaches the first or last line or beyond, per axis.
    boundsBonus.assign(static_cast<size_t>(rows * columns), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int bonus = 0;
            for (size_t i = 0; i < neighbourNodeRowOffset.size(); ++i) {
                const int nr = r + neighbourNodeRowOffset[i];
                const int nc = c + neighbourNodeColumnOffset[i];
                if (nr <= 0 || nr >= rows) bonus += increaseExpectedValToCloserBounds;
                if (nc <= 0 || nc >= columns) bonus += increaseExpectedValToCloserBounds;
            }
            boundsBonus[static_cast<size_t>(CellIndex(r, c))] = bonus;
        }
    ClearSpawnList();
    resultIdList.clear();
    resultIdList.reserve(generateIdsCount);
    // Sizes the buffers for an empty shape list too, so a pick made before SetShapeDatas works on
    // buffers that match the board.
    ReserveScratch();
}

// Appends to the shapes already listed and does not replace them; Initialize is what empties the
// list. Ids that the global list does not know are skipped, and without a global list the call
// does nothing.
void DynamicShapeSpawner::SetShapeDatas(std::span<const ShapeData> shapeDatas)
{
    if (globalList == nullptr) return;
    // Candidates point into the shape list; a growing list may move it.
    ClearSpawnList();
    for (const ShapeData& data : shapeDatas) {
        const ShapeTemplate* shape = nullptr;
        if (!globalList->TryGetShapeFromId(data.ShapeId, shape)) continue;
        // A ShapeId given twice makes two entries, each with its own probability. Both are
        // candidates in the picks, so a repeated listing raises the chance of that shape as well
        // as closing its size sooner in the filter.
        shapeDataList.push_back(MakeShapeInfo(*shape, data.Probability));
        ShapeInfo& info = shapeDataList.back();
        // The distance from an anchor's weight to that of the cell, in the padded weight grid.
        // With a stride of 24, a cell at row 1, column 2 is 26 entries on. The value is tied to
        // the stride in force now.
        for (const auto& cell : info.cells) info.flatCells.push_back(cell.Row * weightStride + cell.Column);
        // Prepares the test that tries all anchors at once on a 64-bit board. wordAnchors marks
        // the anchors from which the whole shape stays on the board: for a flat bar of three cells
        // at columns 0 to 2 on an 8-column board, columns 0 to 5 of every row.
        if (IsWordBoard() && !info.isTooWide) {
            for (const auto& cell : info.cells) info.wordSteps.push_back(cell.Row * wordSide + cell.Column);
            for (int r = std::max(0, -info.minRow); r < rows - info.maxRow; ++r)
                for (int c = std::max(0, -info.minColumn); c < columns - info.maxColumn; ++c)
                    info.wordAnchors |= uint64_t{1} << (r * wordSide + c);
        }
        // A form is one distinct ShapeId, numbered in order of first appearance. Placement and
        // scoring depend on the cells alone, so they are done once per form and then counted for
        // each of its listings.
        info.form = -1;
        for (size_t f = 0; f < formFirstShape.size(); ++f)
            if (shapeDataList[static_cast<size_t>(formFirstShape[f])].ShapeId == info.ShapeId)
                info.form = static_cast<int>(f);
        if (info.form < 0) {
            info.form = static_cast<int>(formFirstShape.size());
            // This entry stands for the whole form from now on: its cells are used wherever a form
            // is placed, scored or measured.
            formFirstShape.push_back(static_cast<int>(shapeDataList.size() - 1));
            // The catalogue's ids are small: the filter finds a chosen id's form by index.
            if (info.ShapeId >= 0 && info.ShapeId < maxIndexedId) {
                // Gaps are filled with -1, which FormOfId hands back as unknown. Ids 3 and then 7
                // give a table of 8 entries with two of them set.
                if (formById.size() <= static_cast<size_t>(info.ShapeId))
                    formById.resize(static_cast<size_t>(info.ShapeId) + 1, -1);
                formById[static_cast<size_t>(info.ShapeId)] = info.form;
            }
        }
    }
    // A new shape can add a form and raise the largest cell count, and both decide buffer sizes,
    // so the buffers are sized again before the next pick.
    ReserveScratch();
}

// Sizes the buffers for the worst case and resets the per-form totals. The picks write into them
// by index without a bounds check, so this must run after every change to the board size or the
// shape list.
void DynamicShapeSpawner::ReserveScratch()
{
    // The full list is at most one candidate per shape and anchor.
    const size_t candidates =
        std::max<size_t>(shapeDataList.size(), 1) * static_cast<size_t>(std::max(rows * columns, 1));
    dynamicSpawnDataList.reserve(candidates);
    tempRankList.reserve(candidates);
    tempBlockDataList.reserve(candidates);
    tempShapeIndexList.reserve(shapeDataList.size());
    tempSizeList.reserve(shapeDataList.size());
    const size_t forms = formFirstShape.size();
    formStart.resize(forms);
    formCount.resize(forms);
    formStamp.assign(forms, 0);
    formTotalListings.assign(forms, 0);
    // How many listings each form has. A placement of a form counts as that many candidates.
    for (const auto& shape : shapeDataList) ++formTotalListings[static_cast<size_t>(shape.form)];
    formExcluded.assign(forms, 0);
    formListings.resize(forms);
    formBest.resize(forms);
    keptCount = 0;
    formProbability.assign(forms, 0.0);
    formTies.assign(forms, 0);
    isWeightNonNegative = true;
    for (const auto& shape : shapeDataList) {
        // The summed weight of a form's listings. KeepBestPlacements adds it once per placement in
        // place of one addition per listing.
        formProbability[static_cast<size_t>(shape.form)] += static_cast<double>(shape.Probability);
        // One negative weight is enough to clear this flag. DrawKeptPlacement then walks the
        // candidates one by one, since passing over a whole block at once relies on a draw that
        // does not grow.
        isWeightNonNegative = isWeightNonNegative && shape.Probability >= 0;
    }
    shapeForm.clear();
    for (const auto& shape : shapeDataList) shapeForm.push_back(shape.form);
    formTopStart.resize(forms);
    formTopCount.resize(forms);
    // A form has at most one placement per cell of the board, so forms times cells is the upper
    // limit.
    const size_t placements = std::max<size_t>(forms, 1) * static_cast<size_t>(std::max(rows * columns, 1));
    formTopPlacements.resize(placements);
    // Stamps start at 0 along with formStamp, and a matched-count pick raises the stamp before
    // using it. No form can therefore look already scored to the first such pick.
    stamp = 0;
    formPlacements.resize(placements);
    // The pads stay 0; only the board's own cells are written per pick.
    cellWeight.assign(static_cast<size_t>(rows * weightStride), 0);
    // Room for one entry per form, anchor row and run of lanes, the most the first scoring pass
    // can store.
    laneRows.resize(std::max<size_t>(forms, 1) * static_cast<size_t>(rows * laneChunks));
    formLaneStart.resize(forms);
    formLaneCount.resize(forms);
    // The highest plain-pick value: every cell of the largest shape next to
    // eight filled cells and on a cleared cell.
    int mostCells = 0;
    for (const auto& shape : shapeDataList) mostCells = std::max(mostCells, shape.CellCount());
    // Values are used directly as indexes, so the size is the highest value plus one. With 3 per
    // neighbour and 5 for a cleared cell, a cell is worth at most 8 * 3 + 5 = 29, and a largest
    // shape of 9 cells needs 9 * 29 + 1 = 262 entries. A new bonus in the default pick has to be
    // added here as well.
    valueHistogram.assign(
        static_cast<size_t>(
            mostCells * (8 * increaseExpectedValToCloserNeighbours + increaseExpectedValToPlacedMatchedBlocks) + 1),
        0);
    boundHistogram.assign(valueHistogram.size(), 0);
    keptSlot.assign(valueHistogram.size(), 0);
    levelWeight.assign(valueHistogram.size(), 0.0);
}

// ---------------------------------------------------------------- entry points

bool DynamicShapeSpawner::ReadBoard(std::span<const uint8_t> filled)
{
    // A wrong size is refused before anything is written, and the entry points then answer with
    // invalidIds.
    if (filled.size() != static_cast<size_t>(rows * columns)) return false;
    for (int r = 0; r < rows; ++r) {
        uint32_t bits = 0;
        for (int c = 0; c < columns; ++c)
            if (filled[static_cast<size_t>(CellIndex(r, c))] != 0) bits |= 1u << c;
        filledRows[static_cast<size_t>(r)] = bits;
        // Marks of lines cleared during the previous deal must not earn a bonus in this one.
        matchedRows[static_cast<size_t>(r)] = 0;
    }
    isFreeWordStale = true;
    return true;
}

bool DynamicShapeSpawner::ReadBoardRows(std::span<const uint32_t> filledRowBits)
{
    if (filledRowBits.size() != static_cast<size_t>(rows)) return false;
    for (int r = 0; r < rows; ++r) {
        // Bits past the last column are cut off. Left in, they would add to the filled counts, and
        // a complete row would no longer equal fullRowMask.
        filledRows[static_cast<size_t>(r)] = filledRowBits[static_cast<size_t>(r)] & fullRowMask;
        matchedRows[static_cast<size_t>(r)] = 0;
    }
    isFreeWordStale = true;
    return true;
}

std::array<int, 3> DynamicShapeSpawner::GetDynamicShapeIds(std::span<const uint8_t> filled,
                                                           ShapeSpawnDifficulty difficulty, bool isReachedMinAchieve)
{
    // The board has to be read before the set type is chosen, because that choice looks at how
    // full the board is. A refused board returns first, so it uses no random number and leaves the
    // waiting set alone.
    if (!ReadBoard(filled)) return invalidIds;
    const SetType type = GetDynamicBlockSetType(difficulty, isReachedMinAchieve);
    return GenerateDynamicShapeSpawnIds(type);
}

std::array<int, 3> DynamicShapeSpawner::GetDynamicShapeIdsFromRows(std::span<const uint32_t> filledRowBits,
                                                                   ShapeSpawnDifficulty difficulty,
                                                                   bool isReachedMinAchieve)
{
    if (!ReadBoardRows(filledRowBits)) return invalidIds;
    const SetType type = GetDynamicBlockSetType(difficulty, isReachedMinAchieve);
    return GenerateDynamicShapeSpawnIds(type);
}

std::array<int, 3> DynamicShapeSpawner::GetReviveShapeIds(std::span<const uint8_t> filled)
{
    if (!ReadBoard(filled)) return invalidIds;
    return ReviveIdsOnBoard();
}

std::array<int, 3> DynamicShapeSpawner::GetReviveShapeIdsFromRows(std::span<const uint32_t> filledRowBits)
{
    if (!ReadBoardRows(filledRowBits)) return invalidIds;
    return ReviveIdsOnBoard();
}

// With the result list emptied, the filter closes nothing for this pick. The first id is a shape
// that completes as many lines as possible on the board, or invalidId when nothing fits; the other
// two places are fixed.
std::array<int, 3> DynamicShapeSpawner::ReviveIdsOnBoard()
{
    resultIdList.clear();
    const int first = GetShapeIdToMatchedCount(-1);
    resultIdList.push_back(first);
    return {first, revivedShapeId, revivedShapeId};
}

// ---------------------------------------------------------------- set type

void DynamicShapeSpawner::RestoreSetTypeMemory(int scheduledSetType, int predictionSetSpawnCount)
{
    // A stored number outside the enum's range becomes None and a negative count becomes 0. The
    // check relies on None being the lowest value and MatchZeroDeathBlockSet the highest.
    const bool known = scheduledSetType >= static_cast<int>(SetType::None) &&
                       scheduledSetType <= static_cast<int>(SetType::MatchZeroDeathBlockSet);
    scheduledDynamicSetType = known ? static_cast<SetType>(scheduledSetType) : SetType::None;
    currentPredictionSetSpawnCount = std::max(0, predictionSetSpawnCount);
}

const DynamicShapeSpawner::SetTypeRow& DynamicShapeSpawner::GetSetTypeRow(GameMode mode,
                                                                          ShapeSpawnDifficulty difficulty)
{
    // Rows Starter..SuperHell3: prediction one, prediction two, special sets
    // needed before a death set, death with one line, death with none.
    static constexpr SetTypeRow classic[8] = {
        {5, 2, 0, 0, 0},   {13, 10, 0, 0, 0},  {10, 30, 0, 0, 0},   {10, 40, 0, 0, 0},
        {10, 60, 0, 0, 0}, {20, 40, 15, 5, 2}, {20, 50, 10, 10, 5}, {20, 60, 5, 15, 10},
    };
    // Read a row such as {10, 80, 15, 5, 2} like this: 10 in 100 for prediction one, 80 in 100 for
    // prediction two, and, once 15 special sets have been dealt, 5 in 100 and 2 in 100 for the two
    // death sets, drawn first.
    static constexpr SetTypeRow level[8] = {
        {10, 20, 0, 0, 0}, {20, 40, 0, 0, 0},  {10, 60, 0, 0, 0},  {10, 80, 0, 0, 0},
        {10, 90, 0, 0, 0}, {10, 80, 15, 5, 2}, {0, 90, 10, 10, 5}, {0, 100, 5, 15, 10},
    };
    // The range check guards the table index, since the tiers are used as 1 to 8. A mode other
    // than Classic or Level has no table and throws too.
    const int tier = static_cast<int>(difficulty);
    if (tier < static_cast<int>(ShapeSpawnDifficulty::Starter) ||
        tier > static_cast<int>(ShapeSpawnDifficulty::SuperHell3))
        throw ArgumentOutOfRangeException("difficulty", std::to_string(tier));
    if (mode == GameMode::Classic) return classic[tier - 1];
    if (mode == GameMode::Level) return level[tier - 1];
    throw ArgumentOutOfRangeException("currentGameMode", std::to_string(static_cast<int>(mode)));
}

SetType DynamicShapeSpawner::DrawPredictionSet(Platform::Random& random, const SetTypeRow& row,
                                               bool isReachedMinAchievement)
{
    // Returns without a draw, so the random sequence moves on only when the minimum has been
    // reached.
    if (!isReachedMinAchievement) return SetType::DefaultDynamicBlockSet;
    // One draw is split into bands. With the row {5, 2, 0, 0, 0}, 0 to 4 gives prediction one, 5
    // and 6 give prediction two, and 7 to 99 the default set.
    const int r = random.Range(0, 100);
    if (r < row.predictionOneProbability) return SetType::MatchPredictionOneBlockSet;
    if (r < row.predictionOneProbability + row.predictionTwoProbability) return SetType::MatchPredictionTwoBlockSet;
    return SetType::DefaultDynamicBlockSet;
}

// Chooses the set for this deal and records it in lastSetType. A special set is dealt only when
// the minimum is reached and the board is at least 60 % full; drawn at another time, it is stored
// and the default set is dealt instead. The comparisons depend on the order of the enum values,
// with the special sets from MatchPredictionOneBlockSet upward.
SetType DynamicShapeSpawner::GetDynamicBlockSetType(ShapeSpawnDifficulty difficulty, bool isReachedMinAchievement)
{
    const SetTypeRow& row = GetSetTypeRow(currentGameMode, difficulty);
    if (row.predictionOneProbability + row.predictionTwoProbability > 100)
        return lastSetType = SetType::DefaultDynamicBlockSet;
    // On a board of 64 cells, 39 filled cells (0.609) are enough and 38 (0.594) are not.
    const bool isFull = IsFilledMinimumRatio(0.6);
    const int required = row.deathSetSpawnRequiredPredictionSpawnCount;

    // A set drawn while it could not be dealt comes first, without a new draw.
    if (isReachedMinAchievement && isFull && scheduledDynamicSetType >= SetType::MatchPredictionOneBlockSet) {
        const SetType result = scheduledDynamicSetType;
        // Emptied before returning, so a waiting set is dealt once.
        scheduledDynamicSetType = SetType::None;
        // The count stops at the number this tier requires. Tiers differ in that number: a count
        // of 5 opens the death sets at SuperHell3 but is still short of the 15 for SuperHell1.
        if (currentPredictionSetSpawnCount < required) ++currentPredictionSetSpawnCount;
        return lastSetType = result;
    }

    SetType type;
    if (difficulty >= ShapeSpawnDifficulty::SuperHell1 && currentPredictionSetSpawnCount >= required) {
        // With the row {20, 60, 5, 15, 10}, 0 to 14 gives the death set with one line and 15 to 24
        // the one with none. From 25 on a second, separate draw decides between the prediction
        // sets and the default.
        const int r = random->Range(0, 100);
        if (r < row.deathOneMatchProbability)
            type = SetType::MatchOneDeathBlockSet;
        else if (r < row.deathOneMatchProbability + row.deathZeroMatchProbability)
            type = SetType::MatchZeroDeathBlockSet;
        else
            type = DrawPredictionSet(*random, row, isReachedMinAchievement);
    } else {
        type = DrawPredictionSet(*random, row, isReachedMinAchievement);
    }

    if (isReachedMinAchievement && isFull) {
        if (type >= SetType::MatchPredictionOneBlockSet && currentPredictionSetSpawnCount < required)
            ++currentPredictionSetSpawnCount;
        return lastSetType = type;
    }
    // The default set needs no conditions, so it is dealt at once and does not enter the waiting
    // place.
    if (type == SetType::DefaultDynamicBlockSet) return lastSetType = type;
    // Not dealt now: only the strongest waiting set is remembered.
    if (type > scheduledDynamicSetType) scheduledDynamicSetType = type;
    // The drawn set may now be waiting. It stays so until a later call finds both conditions met,
    // or a higher one takes its place.
    return lastSetType = SetType::DefaultDynamicBlockSet;
}

// Runs three picks in the order of the tray. Each id is added as soon as it is known, because the
// filter of the next pick reads the list, and that pick also sees the board as the earlier
// placements left it. Swapping two lines of a case changes the ids dealt.
std::array<int, 3> DynamicShapeSpawner::GenerateDynamicShapeSpawnIds(DynamicBlockSetType type)
{
    resultIdList.clear();
    auto add = [this](int id) { resultIdList.push_back(id); };
    switch (type) {
    case SetType::DefaultDynamicBlockSet:
        add(GetShapeIdToDefault(false));
        add(GetShapeIdToDefault(false));
        add(GetShapeIdToDefault(false));
        break;
    case SetType::MatchPredictionOneBlockSet:
        add(GetShapeIdToDefault(false));
        // With true, lines completed by this placement are cleared on the virtual board, so the
        // third pick has the freed cells to use and earns a bonus for filling them.
        add(GetShapeIdToDefault(true));
        add(GetShapeIdToDefault(false));
        break;
    case SetType::MatchPredictionTwoBlockSet:
        // A target of -1 asks for the highest number of lines that can be completed now.
        add(GetShapeIdToMatchedCount(-1));
        add(GetShapeIdToDefault(true));
        add(GetShapeIdToDefault(false));
        break;
    case SetType::MatchOneDeathBlockSet:
        // The first shape completes one line where that is possible. The next two are looked for
        // among shapes that fit nowhere on the board it leaves behind.
        add(GetShapeIdToMatchedCount(1));
        add(GetShapeIdToUnPlaceable());
        add(GetShapeIdToUnPlaceable());
        break;
    case SetType::MatchZeroDeathBlockSet:
        add(GetShapeIdToMatchedCount(0));
        add(GetShapeIdToUnPlaceable());
        add(GetShapeIdToUnPlaceable());
        break;
    // SetType::None ends up here as well: it means that nothing is waiting and is not a set to
    // deal.
    default: throw ArgumentOutOfRangeException("type", std::to_string(static_cast<int>(type)));
    }
    return {resultIdList[0], resultIdList[1], resultIdList[2]};
}

// ---------------------------------------------------------------- filter and lists

void DynamicShapeSpawner::GetFilteredShapeInfos(std::vector<int>& result) const
{
    // Gives indexes into the shape list in list order, which later decides ties and the walk of
    // the draw. The marks in formExcluded stay valid for the caller until the filter runs again.
    result.clear();
    MarkFilteredForms();
    for (size_t i = 0; i < shapeDataList.size(); ++i)
        if (!formExcluded[static_cast<size_t>(shapeForm[i])]) result.push_back(static_cast<int>(i));
}

// Marks in formExcluded the forms closed to the next pick, judging by the ids already in the tray.
// If two different ids of 4 cells were chosen, all shapes of 4 cells are closed; one chosen id
// that is listed twice does the same alone.
void DynamicShapeSpawner::MarkFilteredForms() const
{
    // Every entry of one ShapeId shares its form and cell count, so the filter
    // is decided once per form: chosen ids are closed, and so is every size
    // that the chosen entries hold twice (one chosen entry per listing).
    std::fill(formExcluded.begin(), formExcluded.end(), 0);
    auto& bigSizes = tempSizeList; // sizes of 64 cells and more, one per chosen entry
    bigSizes.clear();
    uint64_t seenOnce = 0, ignored = 0;
    for (const int id : resultIdList) {
        const int form = FormOfId(id);
        // An id without a form, such as invalidId, closes nothing. A form that is already marked
        // is passed over, so the same id twice in the tray counts its listings once.
        if (form < 0 || formExcluded[static_cast<size_t>(form)]) continue;
        formExcluded[static_cast<size_t>(form)] = 1;
        const int size = shapeDataList[static_cast<size_t>(formFirstShape[static_cast<size_t>(form)])].CellCount();
        const int listings = formTotalListings[static_cast<size_t>(form)];
        if (size >= 0 && size < 64) {
            const uint64_t bit = uint64_t{1} << size;
            if (listings >= 2) ignored |= bit;
            // The test comes before the bit is recorded. In the opposite order a size seen for the
            // first time would count as seen twice.
            ignored |= seenOnce & bit;
            seenOnce |= bit;
        } else {
            bigSizes.insert(bigSizes.end(), static_cast<size_t>(listings), size);
        }
    }
    // No size is closed, so the marks on the chosen forms are already the whole answer.
    if (ignored == 0 && bigSizes.empty()) return;
    const size_t forms = formFirstShape.size();
    for (size_t f = 0; f < forms; ++f) {
        if (formExcluded[f]) continue;
        const int size = shapeDataList[static_cast<size_t>(formFirstShape[f])].CellCount();
        const bool isIgnored = size >= 0 && size < 64 ? ((ignored >> size) & 1u) != 0
                                                      : std::count(bigSizes.begin(), bigSizes.end(), size) >= 2;
        if (isIgnored) formExcluded[f] = 1;
    }
}

// Gives the form of an id, or -1 when it has none. Ids the table does not reach, such as negative
// ones or those from maxIndexedId up, are found by searching the forms.
int DynamicShapeSpawner::FormOfId(int id) const
{
    if (id == invalidId) return -1;
    if (id >= 0 && static_cast<size_t>(id) < formById.size()) return formById[static_cast<size_t>(id)];
    for (size_t f = 0; f < formFirstShape.size(); ++f)
        if (shapeDataList[static_cast<size_t>(formFirstShape[f])].ShapeId == id) return static_cast<int>(f);
    return -1;
}

// Tests one anchor against the virtual board. The edges are checked before the masks, which keeps
// the row index in range and the shift non-negative, and no mask bit is moved past the last
// column.
bool DynamicShapeSpawner::IsPlaceable(const ShapeInfo& shape, int anchorRow, int anchorColumn) const
{
    if (shape.cells.empty()) return true;
    if (shape.isTooWide) return false;
    const int top = anchorRow + shape.minRow;
    const int left = anchorColumn + shape.minColumn;
    if (top < 0 || left < 0 || anchorRow + shape.maxRow >= rows || anchorColumn + shape.maxColumn >= columns)
        return false;
    // A mask 0b11 with the left edge on column 3 becomes 0b11000, and a common bit with the board
    // row means an occupied cell.
    for (size_t i = 0; i < shape.rowMasks.size(); ++i)
        if ((filledRows[static_cast<size_t>(top) + i] & (shape.rowMasks[i] << left)) != 0) return false;
    return true;
}

// Packs the free cells into one word, the cell at row r and column c on bit r * wordSide + c, and
// keeps it until the board changes. Code that writes filledRows must set isFreeWordStale, or the
// placement search goes on using the old board.
uint64_t DynamicShapeSpawner::FreeWord() const
{
    if (!isFreeWordStale) return freeWord;
    isFreeWordStale = false;
    freeWord = 0;
    for (int r = 0; r < rows; ++r)
        freeWord |= static_cast<uint64_t>(~filledRows[static_cast<size_t>(r)] & fullRowMask) << (r * wordSide);
    return freeWord;
}

// Calls emit once per anchor row that has a fitting anchor, top row first, with bit c set for an
// anchor on column c. Both branches keep this order, and the picks depend on it when they break
// ties.
template <typename Emit>
void DynamicShapeSpawner::ForEachPlacementRow(const ShapeInfo& shape, Emit&& emit) const
{
    if (shape.isTooWide) return;
    if (IsWordBoard()) {
        // Every anchor at once: an anchor fits where each cell's step from it lands on a free cell.
        uint64_t fits = shape.wordAnchors;
        const uint64_t free = FreeWord();
        // Shifting by a step brings the state of that cell onto the anchor's own bit. For steps 0
        // and 1, bit b survives when b and b + 1 are both free. A shift can also bring in a cell
        // of the neighbouring row, and starting from wordAnchors rules out the anchors where that
        // would matter.
        for (const int step : shape.wordSteps) fits &= step >= 0 ? free >> step : free << -step;
        while (fits != 0) {
            // The lowest set bit gives the next row. That row is emitted whole and then wiped, so
            // the loop goes round once per row with a fit.
            const int r = std::countr_zero(fits) / wordSide;
            emit(r, static_cast<uint32_t>((fits >> (r * wordSide)) & 0xFFu));
            fits &= ~(uint64_t{0xFF} << (r * wordSide));
        }
        return;
    }
    // Anchors whose placement leaves the board can never fit; the rest are tried
    // in board order, a whole anchor row at once: bit l of `blocked` is set when
    // the shape with its left edge on column l would cover a filled cell.
    const int rowFrom = std::max(0, -shape.minRow), rowTo = rows - 1 - shape.maxRow;
    const int columnFrom = std::max(0, -shape.minColumn), columnTo = columns - 1 - shape.maxColumn;
    // The shape is taller or wider than the board, so no anchor can hold it.
    if (rowFrom > rowTo || columnFrom > columnTo) return;
    const int leftFrom = columnFrom + shape.minColumn, leftTo = columnTo + shape.minColumn;
    // Sets the bits leftFrom to leftTo. With 10 columns and a shape 3 wide that starts on its
    // anchor, these are bits 0 to 7, or 0xFF. The sum is done in 64 bits because leftTo + 1 can be
    // 32.
    const uint32_t range = static_cast<uint32_t>((uint64_t{1} << (leftTo + 1)) - (uint64_t{1} << leftFrom));
    for (int r = rowFrom; r <= rowTo; ++r) {
        const size_t top = static_cast<size_t>(r + shape.minRow);
        uint32_t blocked = 0;
        for (size_t i = 0; i < shape.rowMasks.size(); ++i) {
            const uint32_t filled = filledRows[top + i];
            // Visits the set bits of the mask, lowest first. A shape cell b columns from the left
            // edge hits a filled column f when the edge is on f - b, which is what the shift
            // yields: for mask 0b101 and column 6 filled, edges 6 and 4 are blocked.
            for (uint32_t mask = shape.rowMasks[i]; mask != 0; mask &= mask - 1)
                blocked |= filled >> std::countr_zero(mask);
        }
        const uint32_t open = ~blocked & range; // by left edge; anchors lie minColumn to its left
        // Moves from left edges to anchors: with minColumn 1, an open left edge on column 3
        // belongs to the anchor on column 2.
        if (open != 0) emit(r, shape.minColumn >= 0 ? open >> shape.minColumn : open << -shape.minColumn);
    }
}

// Splits each row of anchors into single calls, lowest column first, so placements arrive row by
// row from the left.
template <typename Emit>
void DynamicShapeSpawner::ForEachPlacement(const ShapeInfo& shape, Emit&& emit) const
{
    ForEachPlacementRow(shape, [&emit](int r, uint32_t anchors) {
        for (; anchors != 0; anchors &= anchors - 1) emit(r, std::countr_zero(anchors));
    });
}

// Stores the address of the shape in the records, so it must be an entry of shapeDataList and not
// a temporary.
void DynamicShapeSpawner::AppendPlacements(const ShapeInfo& shape)
{
    ForEachPlacement(shape, [this, &shape](int r, int c) {
        dynamicSpawnDataList.emplace_back();
        dynamicSpawnDataList.back().SetValid(&shape, r, c);
    });
}

// Stops at the first fit. A shape too large for the board leaves a loop range empty and is
// reported as fitting nowhere, so it can be dealt as an unplaceable shape.
bool DynamicShapeSpawner::IsPlaceableAnywhere(const ShapeInfo& shape) const
{
    if (shape.isTooWide) return false;
    const int rowFrom = std::max(0, -shape.minRow), rowTo = rows - 1 - shape.maxRow;
    const int columnFrom = std::max(0, -shape.minColumn), columnTo = columns - 1 - shape.maxColumn;
    for (int r = rowFrom; r <= rowTo; ++r)
        for (int c = columnFrom; c <= columnTo; ++c)
            if (IsPlaceable(shape, r, c)) return true;
    return false;
}

void DynamicShapeSpawner::UpdateDynamicSpawnList()
{
    ClearSpawnList();
    GetFilteredShapeInfos(tempShapeIndexList);
    for (int index : tempShapeIndexList) AppendPlacements(shapeDataList[static_cast<size_t>(index)]);
}

// Lists the placements of one shape without asking the filter. The empty-board pick uses it,
// having chosen its shape beforehand.
void DynamicShapeSpawner::UpdateDynamicSpawnList(const ShapeInfo& shape)
{
    ClearSpawnList();
    AppendPlacements(shape);
}

// Lists the open shapes that fit nowhere, one record per listing and without an anchor. It also
// leaves all open shapes in tempShapeIndexList, which GetShapeIdToUnPlaceable reads when this list
// turns out empty.
void DynamicShapeSpawner::InverseUpdateDynamicSpawnList()
{
    ClearSpawnList();
    GetFilteredShapeInfos(tempShapeIndexList);
    for (int index : tempShapeIndexList) {
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(index)];
        if (IsPlaceableAnywhere(shape)) continue;
        dynamicSpawnDataList.emplace_back();
        dynamicSpawnDataList.back().SetValidWithoutCells(&shape);
    }
}

// ---------------------------------------------------------------- scorers

void DynamicShapeSpawner::CalculateExpectedWithMatchedLinesValue()
{
    // A default pick may have left its candidates in compact form. They are written out first, so
    // that the scorer works on that list and not on an outdated one.
    MaterializeKeptList();
    std::array<int, maxColumns> columnFilled{};
    for (uint32_t bits : filledRows)
        for (int c = 0; c < columns; ++c) columnFilled[static_cast<size_t>(c)] += static_cast<int>((bits >> c) & 1u);
    for (auto& candidate : dynamicSpawnDataList) {
        if (!candidate.IsValid || !candidate.HasCells) continue;
        int value = 0, matched = 0;
        for (const auto& line : candidate.Shape->columnLines) {
            const int filled = columnFilled[static_cast<size_t>(candidate.AnchorColumn + line.Offset)];
            value += filled;
            // The counts are taken before the shape is placed, and its cells go on free cells, so
            // the sum is the line's state afterwards: 6 filled cells in an 8-wide row and 2 from
            // the shape complete it.
            if (filled + line.Count >= rows) ++matched;
        }
        for (const auto& line : candidate.Shape->rowLines) {
            const int filled = std::popcount(filledRows[static_cast<size_t>(candidate.AnchorRow + line.Offset)]);
            value += filled;
            if (filled + line.Count >= columns) ++matched;
        }
        // This value replaces the old one, while the other scorers add to it. Run after them, this
        // scorer would wipe out their bonuses.
        candidate.ExpectedValue = value;
        candidate.MatchedLinesCount = matched;
    }
}

// Adds the bonus once per cell that lands where an earlier pick of the same deal cleared a line.
// It favours shapes that go into the space just opened.
void DynamicShapeSpawner::CalculateExpectedPlacedMatchedBlocks()
{
    MaterializeKeptList();
    for (auto& candidate : dynamicSpawnDataList) {
        if (!candidate.IsValid || !candidate.HasCells) continue;
        for (const auto& cell : candidate.Shape->cells) {
            const int r = candidate.AnchorRow + cell.Row, c = candidate.AnchorColumn + cell.Column;
            if ((matchedRows[static_cast<size_t>(r)] >> c) & 1u)
                candidate.ExpectedValue += increaseExpectedValToPlacedMatchedBlocks;
        }
    }
}

namespace {
// Bits set in each byte: the fitting anchors of one run of lanes.
constexpr std::array<uint8_t, 256> laneBitCount = [] {
    std::array<uint8_t, 256> counts{};
    // Built from the smaller entries: for 6 it is the count of 3 plus a low bit of 0, which makes
    // 2.
    for (size_t i = 1; i < counts.size(); ++i) counts[i] = static_cast<uint8_t>(counts[i / 2] + (i & 1u));
    return counts;
}();
// Filled cells in three neighbouring columns, by their three bits.
constexpr std::array<uint8_t, 8> threeBitCount{0, 1, 1, 2, 1, 2, 2, 3};
} // namespace

// Passes row, column and a count from 0 to 8 to the callback for each cell of the board, row by
// row.
template <typename Store>
void DynamicShapeSpawner::ForEachNeighbourCount(Store&& store) const
{
    // Filled cells of the 3x3 block around each cell, less the cell itself.
    // Rows are shifted up one bit so that bits c-1..c+1 are one 3-bit window
    // (column -1 and column `columns` read as empty).
    for (int r = 0; r < rows; ++r) {
        // The shift by one needs 64 bits, since on a board of 32 columns the last column would
        // drop out of a 32-bit value.
        const uint64_t above = r > 0 ? uint64_t{filledRows[static_cast<size_t>(r - 1)]} << 1 : 0;
        const uint64_t here = uint64_t{filledRows[static_cast<size_t>(r)]} << 1;
        const uint64_t below = r + 1 < rows ? uint64_t{filledRows[static_cast<size_t>(r + 1)]} << 1 : 0;
        for (int c = 0; c < columns; ++c) {
            // After the shift, column c itself is on bit c + 1. The three windows include the cell
            // in the middle, so its own bit is taken off again.
            const int count = threeBitCount[(above >> c) & 7u] + threeBitCount[(here >> c) & 7u] +
                              threeBitCount[(below >> c) & 7u] - static_cast<int>((here >> (c + 1)) & 1u);
            store(r, c, count);
        }
    }
}

void DynamicShapeSpawner::CountFilledNeighbours()
{
    ForEachNeighbourCount([this](int r, int c, int count) {
        neighbourCount[static_cast<size_t>(CellIndex(r, c))] = static_cast<uint8_t>(count);
    });
}

// Adds, for each cell of a candidate, the bonus times the filled cells around it. The counts are
// for the board before the candidate is placed, so the shape's cells do not count as neighbours of
// one another.
void DynamicShapeSpawner::CalculateExpectedCloserToNeighbours()
{
    MaterializeKeptList();
    // Count each cell's filled neighbours once per board, then sum them per candidate cell.
    CountFilledNeighbours();
    for (auto& candidate : dynamicSpawnDataList) {
        if (!candidate.IsValid || !candidate.HasCells) continue;
        int sum = 0;
        for (const auto& cell : candidate.Shape->cells)
            sum += neighbourCount[static_cast<size_t>(
                CellIndex(candidate.AnchorRow + cell.Row, candidate.AnchorColumn + cell.Column))];
        candidate.ExpectedValue += sum * increaseExpectedValToCloserNeighbours;
    }
}

// Looks up the bonus prepared by Initialize. It depends on the board size alone, so earlier
// placements make no difference.
void DynamicShapeSpawner::CalculateExpectedCloserToBounds()
{
    MaterializeKeptList();
    for (auto& candidate : dynamicSpawnDataList) {
        if (!candidate.IsValid || !candidate.HasCells) continue;
        for (const auto& cell : candidate.Shape->cells)
            candidate.ExpectedValue += boundsBonus[static_cast<size_t>(
                CellIndex(candidate.AnchorRow + cell.Row, candidate.AnchorColumn + cell.Column))];
    }
}

// A weighted draw over the given records, or null for an empty list. With weights 2, 3 and 5 and a
// random value of 0.4, the draw is 4; it passes the first, leaving 2, and stops at the second
// because 2 is below 3.
const DynamicShapeSpawner::DynamicSpawnData* DynamicShapeSpawner::Raffle(Platform::Random& random,
                                                                         std::span<const DynamicSpawnData* const> datas)
{
    if (datas.empty()) return nullptr;
    double total = 0.0;
    for (const auto* data : datas) total += static_cast<double>(data->Shape->Probability);
    double value = static_cast<double>(random.Value()) * total;
    for (const auto* data : datas) {
        const double weight = static_cast<double>(data->Shape->Probability);
        if (value < weight) return data;
        value -= weight;
    }
    // Reached when no weight was above the remaining draw, as when all weights are 0.
    return datas.back();
}

// ---------------------------------------------------------------- picks

bool DynamicShapeSpawner::IsFilledBlockAllEmpty(int& alternativeId)
{
    // Answers whether the board is empty; if so, it also makes the pick and places it. The id
    // stays invalidId when there are no shapes or the chosen one does not fit, and the caller
    // returns it as it is.
    alternativeId = invalidId;
    for (uint32_t bits : filledRows)
        if (bits != 0) return false;
    if (shapeDataList.empty()) return true;

    // The heaviest shape of the whole list (no filter), one of them at random.
    int best = std::numeric_limits<int>::min(), bestCount = 0;
    for (const auto& shape : shapeDataList) {
        if (shape.Probability > best) {
            best = shape.Probability;
            bestCount = 0;
        }
        if (shape.Probability == best) ++bestCount;
    }
    // Draws a position among the equally heavy entries, which the next loop counts down in list
    // order. The counter falls only at entries with the best weight, because the comparison before
    // it fails for the others.
    int nth = random->Range(0, bestCount);
    const ShapeInfo* chosen = nullptr;
    for (const auto& shape : shapeDataList)
        if (shape.Probability == best && nth-- == 0) {
            chosen = &shape;
            break;
        }

    UpdateDynamicSpawnList(*chosen);
    // With no filled cells there are no neighbours to score, so the distance to the edges decides
    // where the shape goes.
    CalculateExpectedCloserToBounds();
    int top = std::numeric_limits<int>::min(), topCount = 0;
    for (const auto& candidate : dynamicSpawnDataList) {
        if (!candidate.IsValid) continue;
        if (candidate.ExpectedValue > top) {
            top = candidate.ExpectedValue;
            topCount = 0;
        }
        if (candidate.ExpectedValue == top) ++topCount;
    }
    if (topCount == 0) return true;
    nth = random->Range(0, topCount);
    for (const auto& candidate : dynamicSpawnDataList)
        if (candidate.IsValid && candidate.ExpectedValue == top && nth-- == 0) {
            // The placement goes onto the virtual board, so the next pick no longer finds it
            // empty.
            alternativeId = GetShapeIdWithPlacing(candidate, false);
            break;
        }
    return true;
}

// Writes the kept candidates of the latest default pick into the list in rank order, and only when
// someone needs them. It reads the per-form buffers of that pick, so it has to run before another
// default pick overwrites them.
void DynamicShapeSpawner::MaterializeKeptList() const
{
    if (!isKeptListPending) return;
    isKeptListPending = false;
    // The kept candidates walked in list order go straight to their rank.
    dynamicSpawnDataList.clear();
    dynamicSpawnDataList.resize(keptCount);
    // Candidates at the threshold value are taken in list order until this count is used up; later
    // ones are left out.
    size_t tiesLeft = keptTies;
    for (size_t shapeIndex = 0; shapeIndex < shapeDataList.size(); ++shapeIndex) {
        const size_t form = static_cast<size_t>(shapeForm[shapeIndex]);
        const FormPlacement* placement = formTopPlacements.data() + formTopStart[form];
        for (int i = 0; i < formTopCount[form]; ++i) {
            const int value = placement[i].value;
            if (value == keptThreshold) {
                if (tiesLeft == 0) continue;
                --tiesLeft;
            }
            // keptSlot holds the next free rank for each value and moves on with every use. This
            // is why the pending flag is dropped first: a second walk would start from the wrong
            // ranks.
            DynamicSpawnData& kept = dynamicSpawnDataList[static_cast<size_t>(keptSlot[static_cast<size_t>(value)]++)];
            kept.SetValid(&shapeDataList[shapeIndex], placement[i].anchor / columns, placement[i].anchor % columns);
            kept.ExpectedValue = value;
        }
    }
}

// Picks among the best twentieth of the placements by weight, so a good fit matters more than
// probability but does not decide alone. The chosen placement is then made on the virtual board,
// with completed lines cleared if asked for.
int DynamicShapeSpawner::GetShapeIdToDefault(bool isCalculateMatch)
{
    int alternativeId = invalidId;
    if (IsFilledBlockAllEmpty(alternativeId)) return alternativeId;

    // The full list with the neighbour and cleared-cell bonuses, keeping the
    // best 5 % (rounded up) in value order, ties in list order (shape-list
    // order, then anchor order). Each distinct shape is placed and scored once.
    DefaultPick pick;
    ScoreDefaultPlacements(pick);
    ClearSpawnList();
    keptCount = 0;
    // Nothing open fits the board. The first id of the tray is repeated, or invalidId given if
    // this is the first pick, and the virtual board stays as it is.
    if (pick.keep == 0) return resultIdList.empty() ? invalidId : resultIdList.front();
    KeepBestPlacements(pick, pick.keep);
    return GetShapeIdWithPlacing(DrawKeptPlacement(pick), isCalculateMatch);
}

// Places and scores each distinct shape the filter keeps, once: its
// placements and their values, and the histogram of values over listings,
// for the values that can be among the kept ones.
void DynamicShapeSpawner::ScoreDefaultPlacements(DefaultPick& pick)
{
    MarkFilteredForms();
    // Each cell's weight: 3 per filled neighbour, 5 when a virtual clear
    // emptied it; a run of cells at once. Lane c of Of(bits) is bit c of the run.
    const Lanes laneBit = {1, 2, 4, 8, 16, 32, 64, 128};
    // Points at column 0 of the first row, past its left pad, so a slightly negative offset still
    // lands inside the buffer.
    int16_t* const weights = cellWeight.data() + weightPad;
    for (int chunk = 0; chunk < laneChunks; ++chunk) {
        const int shift = chunk * laneCount;
        auto lanesOf = [&](uint64_t bits) {
            // Copies the eight bits into every lane, tests a different bit in each, and turns the
            // result into 1 or 0. Bits 0b101 give lanes 1, 0, 1 and then zeros.
            return (((Lanes{} + static_cast<int16_t>((bits >> shift) & 0xFFu)) & laneBit) != 0) & 1;
        };
        // Filled cells among a cell's row neighbours and itself (columns -1 and `columns` read empty).
        auto across = [&](int r) {
            // Held in 64 bits so that the shift to the left keeps the last of 32 columns. Rows
            // above and below the board read as empty.
            const uint64_t bits = r >= 0 && r < rows ? filledRows[static_cast<size_t>(r)] : 0u;
            return lanesOf(bits) + lanesOf(bits << 1) + lanesOf(bits >> 1);
        };
        // Three row sums move down the board together, so each row is summed once although it
        // serves its neighbours above and below too.
        Lanes above{}, here = across(0);
        for (int r = 0; r < rows; ++r) {
            const Lanes below = across(r + 1);
            const Lanes neighbours = above + here + below - lanesOf(filledRows[static_cast<size_t>(r)]);
            const Lanes weight =
                neighbours * increaseExpectedValToCloserNeighbours +
                lanesOf(matchedRows[static_cast<size_t>(r)]) * increaseExpectedValToPlacedMatchedBlocks;
            // Writes a whole run, including lanes past the last column. The stride has room for
            // them, and no fitting anchor reads them.
            std::memcpy(weights + r * weightStride + shift, &weight, sizeof weight);
            above = here;
            here = below;
        }
    }
    // First pass: per distinct shape and anchor row, the values of a run of
    // anchors at once, and per lane the best fitting one. The filter keeps or
    // drops all listings of a shape together.
    const size_t forms = formFirstShape.size();
    const int16_t* const cellWeights = weights;
    std::fill(boundHistogram.begin(), boundHistogram.end(), 0);
    int* const bounds = boundHistogram.data();
    LaneRow* const laneRow = laneRows.data();
    size_t lanesUsed = 0;
    for (size_t form = 0; form < forms; ++form) {
        if (formExcluded[form]) continue;
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(formFirstShape[form])];
        formLaneStart[form] = static_cast<int>(lanesUsed);
        const int listings = formTotalListings[form];
        const int* const steps = shape.flatCells.data();
        const size_t stepCount = shape.flatCells.size();
        // Values are sums of non-negative weights, so -1 is below each of them and marks a lane in
        // which nothing has fitted yet.
        Lanes most = Lanes{} - 1; // per lane, the best fitting placement so far
        size_t placed = 0;
        ForEachPlacementRow(shape, [&](int r, uint32_t anchors) {
            for (int chunk = 0; chunk < laneChunks; ++chunk) {
                const uint32_t open = (anchors >> (chunk * laneCount)) & 0xFFu;
                if (open == 0) continue;
                const int16_t* const at = cellWeights + r * weightStride + chunk * laneCount;
                Lanes value{};
                for (size_t i = 0; i < stepCount; ++i) {
                    Lanes w;
                    // The load starts at the cell's offset from the first anchor, so lane l
                    // receives the weight of that cell for anchor l. One load per shape cell thus
                    // scores eight anchors. The address need not be aligned, which is why the
                    // bytes are copied.
                    std::memcpy(&w, at + steps[i], sizeof w);
                    value += w;
                }
                const Lanes fits = ((Lanes{} + static_cast<int16_t>(open)) & laneBit) != 0;
                // Lanes without a fit hold sums of unrelated cells. Setting them to -1 keeps them
                // out of the maximum.
                const Lanes masked = (value & fits) | ~fits; // -1 where the anchor does not fit
                const Lanes higher = masked > most;
                most = (masked & higher) | (most & ~higher);
                // The values are stored together with the fit bits, so the second pass can read
                // them without adding up the cells again.
                laneRow[lanesUsed++] = {value, r, chunk, open};
                placed += laneBitCount[open];
            }
        });
        formLaneCount[form] = static_cast<int>(lanesUsed) - formLaneStart[form];
        int formMost = -1;
        for (int lane = 0; lane < laneCount; ++lane) formMost = std::max(formMost, static_cast<int>(most[lane]));
        // Each form is entered once, at its best value, with its number of listings. That is a
        // lower estimate of how many candidates reach a value, and enough to find a bound.
        if (formMost >= 0) bounds[formMost] += listings;
        formBest[form] = formMost;
        pick.mostValue = std::max(pick.mostValue, formMost);
        pick.live += placed * static_cast<size_t>(listings);
    }
    // A twentieth, rounded up: 41 candidates keep 3, and a single candidate keeps 1.
    pick.keep = (pick.live + 19) / 20;
    if (pick.keep == 0) return;

    // The best placement of each shape is a candidate per listing, so at
    // least as many candidates as they add up to have a value of `bound` or
    // more: the kept ones all lie at or above it, and only those are counted.
    int bound = 0;
    // Say 3 are to be kept and the best values are 20 for a shape listed once and 17 for one
    // listed twice. The sum is 1 at 20 and 3 at 17, so the bound is 17. If the sum does not get
    // that far, the bound stays 0 and all placements are counted.
    size_t reached = 0;
    for (int value = pick.mostValue; value >= 0; --value) {
        reached += static_cast<size_t>(bounds[value]);
        if (reached >= pick.keep) {
            bound = value;
            break;
        }
    }
    // Second pass: the placements of `bound` or more, for the histogram and
    // the ranking; a shape whose best is below it has none.
    std::fill(valueHistogram.begin(), valueHistogram.end(), 0);
    int* const histogram = valueHistogram.data();
    FormPlacement* const placements = formPlacements.data();
    size_t placed = 0;
    for (size_t form = 0; form < forms; ++form) {
        // Start and count are set for skipped forms too, so no numbers of an earlier pick remain.
        formStart[form] = static_cast<int>(placed);
        formCount[form] = 0;
        if (formExcluded[form] || formBest[form] < bound) continue;
        const int listings = formTotalListings[form];
        const LaneRow* const rowsOfForm = laneRow + formLaneStart[form];
        for (int i = 0; i < formLaneCount[form]; ++i) {
            const LaneRow& lanes = rowsOfForm[i];
            const int anchorRow = CellIndex(lanes.row, lanes.chunk * laneCount);
            // Lanes are taken lowest first and the stored runs are in board order, so a form's
            // placements end up in anchor order. The choice among ties relies on that.
            for (uint32_t open = lanes.open; open != 0; open &= open - 1) {
                const int lane = std::countr_zero(open);
                const int value = lanes.value[lane];
                if (value < bound) continue;
                placements[placed++] = {anchorRow + lane, value};
                // Counts candidates and not placements: a shape listed three times adds 3.
                histogram[value] += listings;
            }
        }
        formCount[form] = static_cast<int>(placed) - formStart[form];
    }
}

// The best `keep` candidates: every value above the threshold, then the
// first ties in list order; their summed weights per value.
void DynamicShapeSpawner::KeepBestPlacements(DefaultPick& pick, size_t keep)
{
    FormPlacement* const placements = formPlacements.data();
    const int* const histogram = valueHistogram.data();
    const size_t forms = formFirstShape.size();
    // The lowest kept value t: everything above it is kept, and the first
    // ones of value t in list order fill up to `keep`.
    size_t above = 0;
    int threshold = pick.mostValue;
    // With 5 to keep and counts of 2 at value 30, 1 at 29 and 4 at 27, the loop passes 30, 29 and
    // the empty 28 and stops at 27 with 3 above. Two of the four ties are kept. The loop ends
    // because the histogram holds at least `keep` candidates.
    while (above + static_cast<size_t>(histogram[threshold]) < keep) {
        above += static_cast<size_t>(histogram[threshold]);
        --threshold;
    }
    // Per distinct shape, the placements that can be kept, in anchor order,
    // and the summed weight of each kept value.
    FormPlacement* const tops = formTopPlacements.data();
    double* const levels = levelWeight.data();
    // Only this range is cleared, and only this range is read afterwards. Entries outside it may
    // still hold sums of earlier picks.
    std::fill(levels + threshold, levels + pick.mostValue + 1, 0.0);
    size_t topPlaced = 0;
    for (size_t form = 0; form < forms; ++form) {
        formTopStart[form] = static_cast<int>(topPlaced);
        int ties = 0;
        if (!formExcluded[form] && formBest[form] >= threshold) {
            const FormPlacement* placement = placements + formStart[form];
            const double weight = formProbability[form];
            for (int i = 0; i < formCount[form]; ++i) {
                const int value = placement[i].value;
                if (value < threshold) continue;
                tops[topPlaced++] = placement[i];
                // Ties are just counted here. Which of them are kept depends on the list order
                // across all forms, so their weight is added further down.
                if (value == threshold)
                    ++ties;
                else
                    levels[value] += weight;
            }
        }
        formTopCount[form] = static_cast<int>(topPlaced) - formTopStart[form];
        formTies[form] = ties;
    }
    // Only the first ties in list order are kept: their weight is summed per
    // listing, and the last of them is the last candidate in rank order.
    keptTies = keep - above;
    size_t tiesLeft = keptTies;
    const size_t shapeCount = shapeDataList.size();
    for (size_t shapeIndex = 0; shapeIndex < shapeCount && tiesLeft > 0; ++shapeIndex) {
        const size_t ties = static_cast<size_t>(formTies[static_cast<size_t>(shapeForm[shapeIndex])]);
        if (ties == 0) continue;
        // With 4 ties to keep and listings that have 3 and 2, the first gives 3 and the second 1.
        const size_t take = std::min(ties, tiesLeft);
        levels[threshold] += static_cast<double>(shapeDataList[shapeIndex].Probability) * static_cast<double>(take);
        tiesLeft -= take;
        // Overwritten at each step, so in the end it names the listing with the last kept
        // candidate. DrawKeptPlacement falls back on it.
        pick.lastTieShape = shapeIndex, pick.lastTieTake = take;
    }
    // Rank order is value first (higher first), list order among equals:
    // each value's first rank follows from the histogram.
    int position = 0;
    // With counts of 2 at 30, 1 at 29 and none at 28, the ranks begin at 0 for 30, at 2 for 29 and
    // at 3 for 27.
    for (int value = pick.mostValue; value >= threshold; --value) {
        keptSlot[static_cast<size_t>(value)] = position;
        position += histogram[value];
    }
    keptCount = keep;
    keptThreshold = threshold;
    pick.threshold = threshold;
    // The list itself is not written yet: the usual draw works from the compact buffers, and the
    // flag tells later readers to build it first.
    isKeptListPending = true;
    // Whole weights: every sum is exact in any order.
    pick.keptWeight = 0.0;
    for (int value = pick.mostValue; value >= threshold; --value) pick.keptWeight += levels[value];
}

// The raffle over the kept candidates by their weights.
DynamicShapeSpawner::DynamicSpawnData DynamicShapeSpawner::DrawKeptPlacement(const DefaultPick& pick)
{
    const int threshold = pick.threshold;
    const FormPlacement* const tops = formTopPlacements.data();
    const double* const levels = levelWeight.data();
    const size_t shapeCount = shapeDataList.size();
    size_t tiesLeft = keptTies;
    // The raffle over the kept candidates in rank order. Subtracting whole
    // weights from the draw is exact, so a value, and then a listing, is
    // skipped whole exactly when the walk one by one would pass all of it.
    double draw = static_cast<double>(random->Value()) * pick.keptWeight;
    const ShapeInfo* drawnShape = nullptr;
    FormPlacement drawn{};
    // Subtracting a negative weight makes the draw larger, so a block could not be passed over by
    // its total. The plain walk over the written-out list is used in that case.
    if (!isWeightNonNegative) {
        MaterializeKeptList();
        const DynamicSpawnData* last = &dynamicSpawnDataList.back();
        for (const auto& kept : dynamicSpawnDataList) {
            const double weight = static_cast<double>(kept.Shape->Probability);
            if (draw < weight) {
                last = &kept;
                break;
            }
            draw -= weight;
        }
        drawnShape = last->Shape;
        drawn = {CellIndex(last->AnchorRow, last->AnchorColumn), last->ExpectedValue};
    } else {
        // One below the threshold stands for no level found.
        int level = threshold - 1;
        for (int value = pick.mostValue; value >= threshold; --value) {
            // With level weights of 4, 1 and 5 and a draw of 4.5, the first level is passed,
            // leaving 0.5, and the second is taken.
            if (draw < levels[value]) {
                level = value;
                break;
            }
            draw -= levels[value];
        }
        if (level >= threshold) {
            for (size_t shapeIndex = 0; shapeIndex < shapeCount && drawnShape == nullptr; ++shapeIndex) {
                const size_t form = static_cast<size_t>(shapeForm[shapeIndex]);
                const int count = formTopCount[form];
                if (count == 0) continue;
                const FormPlacement* placement = tops + formTopStart[form];
                size_t inLevel = 0;
                if (level == threshold) {
                    // At the threshold a listing may have more ties than were kept, so it is
                    // limited to what is left, in the same order as when the weights were summed.
                    inLevel = std::min(static_cast<size_t>(formTies[form]), tiesLeft);
                    tiesLeft -= inLevel;
                } else {
                    for (int i = 0; i < count; ++i) inLevel += placement[i].value == level ? 1u : 0u;
                }
                if (inLevel == 0) continue;
                const double weight = static_cast<double>(shapeDataList[shapeIndex].Probability);
                // Moves on while the draw is not inside this listing. The second condition holds
                // the walk at the listing with the last kept tie, since nothing kept comes after
                // it.
                if (!(draw < weight * static_cast<double>(inLevel)) && !(level == threshold && tiesLeft == 0)) {
                    draw -= weight * static_cast<double>(inLevel);
                    continue;
                }
                // The draw lands in this listing (or it holds the last kept tie).
                size_t seen = 0;
                // Steps through the equal weights inside the listing: with weight 2 and a draw of
                // 5, the rest goes 5, 3, 1 and the third placement is taken. `drawn` is set before
                // the test, so the last one stands if the draw runs out.
                for (int i = 0; i < count && seen < inLevel; ++i) {
                    if (placement[i].value != level) continue;
                    ++seen;
                    drawn = placement[i];
                    if (draw < weight) break;
                    draw -= weight;
                }
                drawnShape = &shapeDataList[shapeIndex];
            }
        }
        // Happens, for example, when all kept weights are 0: the draw is then 0, and 0 is not
        // below 0 at any level.
        if (drawnShape == nullptr) {
            // The draw ran out: the last candidate, the last kept tie.
            const ShapeInfo& shape = shapeDataList[pick.lastTieShape];
            const FormPlacement* placement = tops + formTopStart[static_cast<size_t>(shape.form)];
            size_t seen = 0;
            // No limit on i is needed, because this listing was recorded as holding at least
            // lastTieTake ties, and lastTieTake is at least 1.
            for (int i = 0; seen < pick.lastTieTake; ++i)
                if (placement[i].value == threshold && ++seen == pick.lastTieTake) drawn = placement[i];
            drawnShape = &shape;
        }
    }
    // Built as a separate record and returned by value, since the candidate list may still be
    // unwritten at this point.
    DynamicSpawnData candidate;
    candidate.SetValid(drawnShape, drawn.anchor / columns, drawn.anchor % columns);
    candidate.ExpectedValue = drawn.value;
    return candidate;
}

// Picks a shape that completes the wanted number of lines and places it with those lines cleared.
// If no placement has that number, the ones next to the most filled cells in their lines are used,
// whatever they complete.
int DynamicShapeSpawner::GetShapeIdToMatchedCount(int targetMatchedCount)
{
    // The full list with the lines scorer, each distinct shape placed and
    // scored once; its listings then stand for blocks of equal candidates.
    GetFilteredShapeInfos(tempShapeIndexList);
    std::array<int, maxColumns> columnFilled{};
    for (uint32_t bits : filledRows)
        for (int c = 0; c < columns; ++c) columnFilled[static_cast<size_t>(c)] += static_cast<int>((bits >> c) & 1u);
    // Raising the stamp makes the forms of earlier picks count as not yet scored, without clearing
    // the array.
    ++stamp;
    size_t placed = 0;
    int mostLines = -1, mostValue = std::numeric_limits<int>::min();
    size_t live = 0;
    for (int shapeIndex : tempShapeIndexList) {
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(shapeIndex)];
        const size_t form = static_cast<size_t>(shape.form);
        // The first open listing of a form does the work, and the later ones reuse its placements.
        if (formStamp[form] != stamp) {
            formStamp[form] = stamp;
            formStart[form] = static_cast<int>(placed);
            ForEachPlacement(shape, [&](int r, int c) {
                // The same rules as in CalculateExpectedWithMatchedLinesValue. A change to one of
                // them has to be made in the other to keep the two in step.
                int value = 0, matched = 0;
                for (const auto& line : shape.columnLines) {
                    const int filled = columnFilled[static_cast<size_t>(c + line.Offset)];
                    value += filled;
                    if (filled + line.Count >= rows) ++matched;
                }
                for (const auto& line : shape.rowLines) {
                    const int filled = std::popcount(filledRows[static_cast<size_t>(r + line.Offset)]);
                    value += filled;
                    if (filled + line.Count >= columns) ++matched;
                }
                mostLines = std::max(mostLines, matched);
                mostValue = std::max(mostValue, value);
                formPlacements[placed++] = {CellIndex(r, c), value, matched};
            });
            formCount[form] = static_cast<int>(placed) - formStart[form];
        }
        live += static_cast<size_t>(formCount[form]);
    }
    // Leaves before the random draw and before the candidate list is touched. Past this point
    // there is at least one placement, so the values found above are real ones.
    if (live == 0) return invalidId;
    if (targetMatchedCount < 0) targetMatchedCount = mostLines;

    // The candidates drawn from: those completing the target number of lines,
    // else those of the highest lines value.
    bool byLines = false;
    for (size_t i = 0; i < placed && !byLines; ++i) byLines = formPlacements[i].lines == targetMatchedCount;
    auto isDrawn = [&](const FormPlacement& p) {
        return byLines ? p.lines == targetMatchedCount : p.value == mostValue;
    };
    size_t drawnCount = 0;
    double total = 0.0;
    for (size_t form = 0; form < formStamp.size(); ++form) {
        // Forms the filter closed have an older stamp, and their start and count come from another
        // pick.
        if (formStamp[form] != stamp) continue;
        int matching = 0;
        const FormPlacement* placement = formPlacements.data() + formStart[form];
        for (int i = 0; i < formCount[form]; ++i) matching += isDrawn(placement[i]) ? 1 : 0;
        formListings[form] = matching; // reused: matching placements per listing
    }
    for (int shapeIndex : tempShapeIndexList) {
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(shapeIndex)];
        const int matching = formListings[static_cast<size_t>(shape.form)];
        drawnCount += static_cast<size_t>(matching);
        total += static_cast<double>(shape.Probability) * matching;
    }

    // One candidate is taken as it is; otherwise the weighted draw walks the
    // candidates in list order. A listing's block of equal weights is skipped
    // whole: subtracting whole numbers from the draw is exact, so this lands
    // where the walk one by one would.
    const bool single = drawnCount == 1;
    double value = single ? 0.0 : static_cast<double>(random->Value()) * total;
    int chosenShape = -1;
    const FormPlacement* chosenPlacement = nullptr;
    for (int shapeIndex : tempShapeIndexList) {
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(shapeIndex)];
        const size_t form = static_cast<size_t>(shape.form);
        const int matching = formListings[form];
        if (matching == 0) continue;
        const double weight = static_cast<double>(shape.Probability);
        const FormPlacement* placement = formPlacements.data() + formStart[form];
        // With weight 2 and 3 matching placements, then weight 5 with 1, a draw of 7 passes the
        // first listing whole, leaving 1, and stops at the second.
        if (!single && !(value < weight * matching)) {
            value -= weight * matching;
            // Remember the last candidate in case the walk runs out.
            for (int i = formCount[form] - 1; i >= 0; --i)
                if (isDrawn(placement[i])) {
                    chosenShape = shapeIndex, chosenPlacement = &placement[i];
                    break;
                }
            continue;
        }
        for (int i = 0; i < formCount[form]; ++i) {
            if (!isDrawn(placement[i])) continue;
            chosenShape = shapeIndex, chosenPlacement = &placement[i];
            if (single || value < weight) break;
            value -= weight;
        }
        break;
    }

    // chosenPlacement points into formPlacements and not into this list, so it is still good after
    // the clearing. The list is left holding the chosen record alone.
    ClearSpawnList();
    dynamicSpawnDataList.emplace_back();
    DynamicSpawnData& chosen = dynamicSpawnDataList.back();
    chosen.SetValid(&shapeDataList[static_cast<size_t>(chosenShape)], chosenPlacement->anchor / columns,
                    chosenPlacement->anchor % columns);
    chosen.ExpectedValue = chosenPlacement->value;
    chosen.MatchedLinesCount = chosenPlacement->lines;
    return GetShapeIdWithPlacing(chosen, true);
}

// Chooses a shape that has no place on the virtual board, taking the highest probability first and
// drawing among equals. Nothing is placed, so two calls in a row see the same board and differ
// through the tray's ids in the filter.
int DynamicShapeSpawner::GetShapeIdToUnPlaceable()
{
    InverseUpdateDynamicSpawnList();
    int heaviest = std::numeric_limits<int>::min();
    for (const auto& candidate : dynamicSpawnDataList)
        if (candidate.IsValid) heaviest = std::max(heaviest, candidate.Shape->Probability);
    if (heaviest != std::numeric_limits<int>::min()) {
        int lightest = std::numeric_limits<int>::max();
        for (const auto& candidate : dynamicSpawnDataList)
            if (candidate.IsValid && candidate.Shape->Probability == heaviest)
                lightest = std::min(lightest, candidate.WeightValue);
        int count = 0;
        for (const auto& candidate : dynamicSpawnDataList)
            if (candidate.IsValid && candidate.Shape->Probability == heaviest && candidate.WeightValue == lightest)
                ++count;
        int nth = random->Range(0, count);
        for (const auto& candidate : dynamicSpawnDataList)
            if (candidate.IsValid && candidate.Shape->Probability == heaviest && candidate.WeightValue == lightest &&
                nth-- == 0)
                return candidate.Shape->ShapeId;
    }

    // Everything fits somewhere: the heaviest shape, the largest among equally heavy ones.
    const ShapeInfo* best = nullptr;
    // The list was filled by the call at the top. The comparisons are strict, so the first of
    // fully equal shapes wins, and this branch uses no random number. If the filter closed
    // everything, the result is invalidId.
    for (int index : tempShapeIndexList) {
        const ShapeInfo& shape = shapeDataList[static_cast<size_t>(index)];
        if (best == nullptr || shape.Probability > best->Probability ||
            (shape.Probability == best->Probability && shape.CellCount() > best->CellCount()))
            best = &shape;
    }
    return best == nullptr ? invalidId : best->ShapeId;
}

// ---------------------------------------------------------------- virtual board

bool DynamicShapeSpawner::TryPlaceToVirtualBlocks(const DynamicSpawnData& candidate, bool isMatchProcessInVirtualBoard)
{
    if (candidate.Shape == nullptr) return false;
    if (!candidate.HasCells) return true; // an unplaceable-list record places nothing
    // Set before the first cell is written, so the packed free cells are rebuilt whichever way the
    // function returns.
    isFreeWordStale = true;
    for (const auto& cell : candidate.Shape->cells) {
        const int r = candidate.AnchorRow + cell.Row, c = candidate.AnchorColumn + cell.Column;
        if (r < 0 || r >= rows || c < 0 || c >= columns || IsFilled(r, c)) return false;
        filledRows[static_cast<size_t>(r)] |= 1u << c;
    }
    // Without this step a completed line stays filled on the virtual board, and the next pick has
    // to fit around it.
    if (!isMatchProcessInVirtualBoard) return true;

    // Columns first; rows are then tested on the board as the columns left it.
    for (const auto& line : candidate.Shape->columnLines) {
        const int c = candidate.AnchorColumn + line.Offset;
        const uint32_t bit = 1u << c;
        bool full = true;
        // Only the columns the shape touches are tested, as no other column can have gained a
        // cell. The loop stops at the first gap.
        for (int r = 0; r < rows && full; ++r) full = (filledRows[static_cast<size_t>(r)] & bit) != 0;
        if (!full) continue;
        for (int r = 0; r < rows; ++r) {
            filledRows[static_cast<size_t>(r)] &= ~bit;
            // Cleared cells are remembered apart from the board, since they earn the next default
            // pick a bonus for being filled again.
            matchedRows[static_cast<size_t>(r)] |= bit;
        }
    }
    for (const auto& line : candidate.Shape->rowLines) {
        const size_t r = static_cast<size_t>(candidate.AnchorRow + line.Offset);
        // If a shape completes a row and a column together, clearing the column has already opened
        // a gap in the row, so the row stays. Testing rows first would leave a different board for
        // the next pick.
        if (filledRows[r] != fullRowMask) continue;
        filledRows[r] = 0;
        matchedRows[r] |= fullRowMask;
    }
    return true;
}

// Turns a chosen record into its id and carries out the placement, which the following picks count
// on. A record without a shape or a placement that is refused gives invalidId.
int DynamicShapeSpawner::GetShapeIdWithPlacing(const DynamicSpawnData& candidate, bool isCalculateMatch)
{
    if (candidate.Shape == nullptr) return invalidId;
    return TryPlaceToVirtualBlocks(candidate, isCalculateMatch) ? candidate.Shape->ShapeId : invalidId;
}

bool DynamicShapeSpawner::IsFilledMinimumRatio(double targetRatio) const
{
    const int total = rows * columns;
    // Before Initialize there may be no cells at all, and this keeps the division below from
    // dividing by zero.
    if (total == 0) return false;
    int filled = 0;
    for (uint32_t bits : filledRows) filled += std::popcount(bits);
    return static_cast<double>(filled) / static_cast<double>(total) >= targetRatio;
}

// Reads one cell of the virtual board as the latest deal left it. Positions off the board come
// back with both flags false, and a cell in a cleared line is marked as matched until the next
// board is read.
DynamicShapeSpawner::BlockData DynamicShapeSpawner::GetBlockData(int row, int column) const
{
    BlockData data{row, column, false, false};
    if (row < 0 || row >= rows || column < 0 || column >= columns) return data;
    data.IsFilled = IsFilled(row, column);
    data.IsMatchedBlock = (matchedRows[static_cast<size_t>(row)] >> column) & 1u;
    return data;
}

} // namespace DrennGames
