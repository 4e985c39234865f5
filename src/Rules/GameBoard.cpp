/*
 * Builds the grid of cells for a round and moves records on and off it. GenerateBoard has to run
 * first: it stores the geometry and fills the row-major cell list that the lookups, the shake and
 * the exports work from. A point on screen is turned back into a row and column by inverting the
 * layout formula. Imports go through SetExistDatasOnBoard in the order blocks, gears, bubbles, and
 * a gear is one object shared by its cells. The exports walk the same cells and rebuild records,
 * using that sharing to tell which cells belong together.
 */
#include "Rules/GameBoard.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Rules/ContentsServices.h"
#include "Rules/DollInBox.h"
#include "Rules/Gear.h"
#include "Rules/LemonInBox.h"
#include "Rules/Rocket.h"
#include "Utils/JsonParser.h"

namespace DrennGames {

using namespace Defines;
using Platform::Node;
using Platform::Vector2;

// --- geometry -------------------------------------------------------------------------

int GameBoard::RoundHalfToEven(double value)
{
    // The floor and the remainder decide the result, and only a remainder of exactly 0.5 looks at
    // parity: 57.6 gives 58, 2.5 gives 2 and 3.5 gives 4. It holds below zero too, since
    // floor(-2.5) is -3, which is odd, so the result is -2.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return static_cast<int>(floor) + 1;
    if (diff < 0.5) return static_cast<int>(floor);
    const int f = static_cast<int>(floor);
    return f % 2 == 0 ? f : f + 1;
}

GameBoard::Geometry GameBoard::ComputeGeometry(int rows, int columns, int spacing)
{
    Geometry g;
    g.Rows = rows;
    g.Columns = columns;
    g.Spacing = spacing;
    // Returning here avoids a division by zero; the cell sizes and start position stay 0 and the
    // ratio stays 1.
    if (rows <= 0 || columns <= 0) return g;
    // The cast keeps the fraction for the rounding. With 10 rows, 576 / 10 is 57.6 and the side
    // becomes 58, where integer division would give 57.
    g.BlockWidth = RoundHalfToEven(static_cast<double>(totalCellBlocksDiameter) / rows);
    g.BlockHeight = RoundHalfToEven(static_cast<double>(totalCellBlocksDiameter) / columns);
    // Integer arithmetic, truncating toward zero; the x start mixes in the
    // height and the y start the width, as the boards were always laid out.
    g.StartPosX = (spacing + g.BlockHeight) * (columns - 1) / -2;
    // For a 10 by 10 board with spacing 2, (2 + 58) * 9 / 2 is 270, and the x start above is -270,
    // so the first cell is at the top left and the grid is centred on the parent.
    g.StartPosY = (spacing + g.BlockWidth) * (rows - 1) / 2;
    // The cell width relative to ShapeCellSize, by which a shape's cell at scale 1 matches a board
    // cell: 72 units (8 rows) gives 1.25.
    g.BlockSizeIncreaseRatio = (static_cast<float>(g.BlockWidth) - ShapeCellSize) / ShapeCellSize + 1.0f;
    return g;
}

Vector2 GameBoard::Geometry::CellPosition(int row, int column) const
{
    // Columns step to the right and rows step down, so y shrinks as the row grows. On the 10 by 10
    // board, row 9 and column 9 land at 270, -270.
    return {static_cast<float>(StartPosX + column * (BlockWidth + Spacing)),
            static_cast<float>(StartPosY - row * (BlockHeight + Spacing))};
}

GameBoard::ShakeSetting GameBoard::GetShakeSetting(int totalBreakLines)
{
    // The zero duration of the default setting is what tells ShakeBoard to do nothing.
    if (totalBreakLines <= 0) return {};
    switch (totalBreakLines) {
    case 1: return {0.2f, 6.0f, 4};
    case 2: return {0.4f, 12.0f, 6};
    case 3: return {0.5f, 15.0f, 8};
    // Four lines or more share the strongest setting.
    default: return {0.6f, 18.0f, 10};
    }
}

Node* GameBoard::CellParent()
{
    // Created on first use and then kept, so a parent set beforehand is used as it is.
    if (!cellParentTr) cellParentTr = node().CreateChild("Cells");
    return cellParentTr;
}

Node* GameBoard::BubbleLayer()
{
    // The layer hangs under the cell parent, so it shares the cells' coordinates and moves along
    // when the board shakes.
    if (!bubbleLayerTr) bubbleLayerTr = CellParent()->CreateChild("Bubbles");
    return bubbleLayerTr;
}

void GameBoard::GenerateBoard(int targetRow, int targetColumn)
{
    // The lookups and effect positions read this stored geometry, so it has to change together
    // with the cell list.
    geometry = ComputeGeometry(targetRow, targetColumn, blockSpacing);
    // The old cells are despawned before the list is cleared, because the list is how this class
    // reaches them.
    for (Block* cell : spawnedCellBlocks) cell->Despawn();
    spawnedCellBlocks.clear();
    Node* parent = CellParent();
    Node* bubbles = BubbleLayer();
    const Vector2 size{static_cast<float>(geometry.BlockWidth), static_cast<float>(geometry.BlockHeight)};
    spawnedCellBlocks.reserve(static_cast<size_t>(std::max(0, targetRow * targetColumn)));
    bool poolGaveCell = true;
    for (int row = 0; row < targetRow && poolGaveCell; ++row) {
        for (int column = 0; column < targetColumn; ++column) {
            Node* cellTr = ContentsServices::Spawn(blockSpawnKey, parent, {});
            Block* cell = cellTr ? cellTr->GetComponent<Block>() : nullptr;
            if (!cell) {
                // The pool gave nothing: the board stops here.
                if (cellTr) ContentsServices::Despawn(cellTr);
                // The break leaves only the column loop; this flag stops the row loop as well.
                // What remains is an unbroken row-major prefix of the board.
                poolGaveCell = false;
                break;
            }
            cell->BubbleParent = bubbles;
            cell->SetupBlock(geometry.CellPosition(row, column), size, row, column);
            spawnedCellBlocks.push_back(cell);
        }
    }
    // New cells were spawned under the same parent, so the bubble layer is moved back to the end
    // of the sibling order.
    bubbles->SetAsLastSibling();
}

bool GameBoard::TryGetBlockByRowColumn(int row, int column, Block*& cell) const
{
    // The list is row-major, so the cell is normally where its index says;
    // the scan keeps "first match" true for a board built only in part.
    const int index = row * geometry.Columns + column;
    // With 10 columns, row 3 and column 4 give index 34. Without the column bound, column 12 of
    // row 3 would point at index 42, a cell of the next row.
    if (row >= 0 && column >= 0 && column < geometry.Columns && index < static_cast<int>(spawnedCellBlocks.size())) {
        Block* candidate = spawnedCellBlocks[static_cast<size_t>(index)];
        if (candidate->RowId == row && candidate->ColumnId == column) {
            cell = candidate;
            return true;
        }
    }
    for (Block* candidate : spawnedCellBlocks)
        if (candidate->RowId == row && candidate->ColumnId == column) {
            cell = candidate;
            return true;
        }
    // A miss also clears the output, so the caller never keeps a pointer from an earlier lookup.
    cell = nullptr;
    return false;
}

bool GameBoard::TryGetBlockAtWorldPoint(Vector2 world, Block*& cell)
{
    cell = nullptr;
    if (spawnedCellBlocks.empty()) return false;
    // Cells sit on a regular grid, so the cell under the point follows from
    // the point in the parent's space; its hit box then has the last word.
    Node* first = spawnedCellBlocks.front()->GetNode();
    // Local and anchored positions differ by a fixed offset, measured here on the first cell and
    // taken to hold for the others. Subtracting it brings the point into the coordinates
    // CellPosition uses.
    const Vector2 anchorOffset = first->LocalPosition().XY() - first->AnchoredPosition();
    const Vector2 local = CellParent()->InverseTransformPoint(world) - anchorOffset;
    const float stepX = static_cast<float>(geometry.BlockWidth + geometry.Spacing);
    const float stepY = static_cast<float>(geometry.BlockHeight + geometry.Spacing);
    if (stepX <= 0 || stepY <= 0) return false;
    // Inverse of CellPosition, rounded to the nearest cell centre. On the 10 by 10 board the step
    // is 60, so x = -200 gives 70 / 60, column 1, and y = 100 gives 170 / 60, row 3.
    const int column = static_cast<int>(std::lround((local.x - static_cast<float>(geometry.StartPosX)) / stepX));
    const int row = static_cast<int>(std::lround((static_cast<float>(geometry.StartPosY) - local.y) / stepY));
    // Rounding can land outside the grid: x = -310 gives column -1.
    if (row < 0 || column < 0 || row >= geometry.Rows || column >= geometry.Columns) return false;
    Block* candidate = nullptr;
    if (!TryGetBlockByRowColumn(row, column, candidate)) return false;
    auto* hit = candidate->GetComponent<Platform::HitBox>();
    // The nearest cell is also found for points in the spacing between cells, and the hit box
    // turns those down. A cell without a hit box is accepted as long as it is active.
    if (!candidate->node().ActiveInHierarchy() || (hit && !hit->Contains(world))) return false;
    cell = candidate;
    return true;
}

std::vector<Vector2> GameBoard::GetBakedColumnVfxPositions() const
{
    std::vector<Vector2> positions;
    positions.reserve(static_cast<size_t>(std::max(geometry.Columns, 0)));
    // One point per column at the column's centre x, with y at 0, the middle of the parent. The x
    // formula has to stay the same as in CellPosition.
    for (int c = 0; c < geometry.Columns; ++c)
        positions.push_back({static_cast<float>(geometry.StartPosX + c * (geometry.BlockWidth + geometry.Spacing)), 0});
    return positions;
}

std::vector<Vector2> GameBoard::GetBakedRowVfxPositions() const
{
    std::vector<Vector2> positions;
    positions.reserve(static_cast<size_t>(std::max(geometry.Rows, 0)));
    // The counterpart for rows: x is 0 and y runs from the top row downwards.
    for (int r = 0; r < geometry.Rows; ++r)
        positions.push_back(
            {0, static_cast<float>(geometry.StartPosY - r * (geometry.BlockHeight + geometry.Spacing))});
    return positions;
}

void GameBoard::ShakeBoard(int totalBreakLines)
{
    const ShakeSetting setting = GetShakeSetting(totalBreakLines);
    if (setting.Duration <= 0) return;
    // A shake still running ends at its rest position first, so shakes never
    // add up to a drifted board.
    shakeTween.Kill(true);
    shakeTween = Platform::Tween::ShakeAnchorPos(CellParent(), setting.Duration, {setting.Strength, setting.Strength},
                                                 setting.Vibrato, 90.0f, true);
}

void GameBoard::OnDisable()
{
    // The shake acts on the cell parent, so it is ended before the cells go.
    shakeTween.Kill(true);
    for (Block* cell : spawnedCellBlocks) Node::Destroy(cell->GetNode());
    // The destroyed cells must not stay reachable. With an empty list, lookups fail and exports
    // return nothing until GenerateBoard runs again.
    spawnedCellBlocks.clear();
}

// --- records ------------------------------------------------------------------------------

namespace {

// Finds cells by position in one pass over the board.
class CellIndex {
public:
    // Holds plain pointers into the board, so it is meant to live no longer than one import.
    explicit CellIndex(const std::vector<Block*>& board)
    {
        for (Block* cell : board) cells_.emplace(Key(cell->RowId, cell->ColumnId), cell);
    }
    Block* Find(int row, int column) const
    {
        auto it = cells_.find(Key(row, column));
        return it == cells_.end() ? nullptr : it->second;
    }

private:
    static long long Key(int row, int column)
    {
        // The row takes the upper 32 bits and the column the lower 32, so different positions get
        // different keys. The unsigned cast keeps a negative column from spreading its sign bits
        // over the row.
        return (static_cast<long long>(row) << 32) ^ static_cast<unsigned>(column);
    }
    std::map<long long, Block*> cells_; // emplace keeps the first cell of a position
};

// Records that name a cell already taken: counted, and told once per import.
struct Conflicts {
    int count = 0;
    int row = 0;
    int column = 0;
    const char* kind = "";
    void Add(const char* what, int r, int c)
    {
        // Only the first conflict keeps its details; later ones just raise the count.
        if (count++ == 0) {
            kind = what;
            row = r;
            column = c;
        }
    }
    void Report() const
    {
        if (count == 0) return;
        std::ostringstream text;
        text << "Board records: " << count << " record(s) on cells already taken (first: " << kind << " at row " << row
             << ", column " << column
             << "); a later block record replaces the earlier one, a gear or bubble record there is skipped";
        Platform::Log::Warning(text.str());
    }
};

std::shared_ptr<Gear> MakeGear(const ExistGearData& record)
{
    // Types without a class here end in the exception, which leaves the import with the records
    // handled so far already on the board.
    if (Extensions::IsDollBoxType(record.GearType)) return std::make_shared<DollInBox>(record);
    if (record.GearType == Defines::GearType::BoxLemon) return std::make_shared<LemonInBox>(record);
    if (record.GearType == Defines::GearType::Rocket) return std::make_shared<Rocket>(record);
    throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(record.GearType)));
}

} // namespace

void GameBoard::SetClassicPlayData(const ClassicModeData* playData)
{
    // Without saved play data the board stays as it is. Classic data brings blocks only, hence the
    // null gear and bubble lists.
    if (!playData || !playData->IsExistPlayData) return;
    SetExistDatasOnBoard(spawnedCellBlocks, AsList(playData->ExistBlocks), nullptr, nullptr, false);
}

void GameBoard::SetExistDatasOnBoard(const std::vector<Block*>& board, const std::vector<ExistBlockData>* blocks,
                                     const std::vector<ExistGearData>* gears,
                                     const std::vector<ExistBubbleData>* bubbles, bool isEditor)
{
    const CellIndex index(board);
    Conflicts conflicts;

    if (blocks) {
        // Records fill their cells in order, so of two block records on one
        // cell the later is the one on the board; a cell taken before the
        // import is left alone.
        std::set<const Block*> filledHere;
        for (const auto& record : *blocks) {
            Block* cell = index.Find(record.RowId, record.ColumnId);
            if (!cell) continue;
            if (cell->IsFilled) {
                // Counted whether the record then replaces an earlier one or is dropped because
                // the cell was taken before the import.
                conflicts.Add("block", record.RowId, record.ColumnId);
                if (!filledHere.count(cell)) continue;
                cell->ClearLayer();
            }
            cell->FillBlock(record);
            filledHere.insert(cell);
        }
    }

    if (gears) {
        for (const auto& record : *gears) {
            // Relies on the numeric order of the enum: values below BoxBunny are passed over
            // before MakeGear could throw on them.
            if (static_cast<int>(record.GearType) < static_cast<int>(Defines::GearType::BoxBunny)) continue;
            const size_t positionCount = record.Positions ? record.Positions->size() : 0;
            if (positionCount == 0) continue;
            std::vector<Block*> cells;
            // Cells are collected and checked before any is changed, so a gear is placed whole or
            // not at all. A cell is collected once, so a position repeated in the record also
            // leaves the count short: four positions with one repeated match three cells.
            for (Block* cell : board)
                if (record.IsExistMatchingElement(cell->RowId, cell->ColumnId)) cells.push_back(cell);
            if (cells.size() != positionCount) continue; // a position off the board: the gear stays out
            const Block* taken = nullptr;
            // Blocks were filled above, so a gear loses to a block on the same cell. One taken
            // cell is enough to keep the whole gear out.
            for (const Block* cell : cells)
                if (cell->IsFilled) {
                    taken = cell;
                    break;
                }
            if (taken) {
                conflicts.Add("gear", taken->RowId, taken->ColumnId);
                continue;
            }
            // One object for all cells of the gear. GetExistGearsData groups cells by this
            // pointer, so a separate object per cell would export as several gears.
            const std::shared_ptr<Gear> gear = MakeGear(record);
            for (Block* cell : cells) cell->SetGear(record, gear);
        }
    }

    if (bubbles) {
        for (const auto& record : *bubbles) {
            Block* cell = index.Find(record.Row, record.Column);
            if (!cell || isEditor) continue;
            // Only another bubble counts as a conflict; a filled cell can still get a bubble.
            if (cell->HasBubble) {
                conflicts.Add("bubble", record.Row, record.Column);
                continue;
            }
            cell->SetBubble();
        }
    }

    conflicts.Report();
}

std::vector<ExistBlockData> GameBoard::GetFilledBlocksData() const
{
    std::vector<ExistBlockData> records;
    // Gear cells are left out because GetExistGearsData exports them.
    for (const Block* cell : spawnedCellBlocks)
        if (cell->IsFilled && cell->BlockType != Defines::BlockType::Gear) records.emplace_back(*cell);
    return records;
}

std::vector<ExistGearData> GameBoard::GetExistGearsData() const
{
    // Runs parallel to records: the gear at a slot here belongs to the record at the same slot.
    std::vector<const Gear*> order;
    std::vector<ExistGearData> records;
    for (const Block* cell : spawnedCellBlocks) {
        if (!cell->GearData) continue;
        // Gears are told apart by address, so two gears with equal contents stay two records. For
        // a gear on four cells, the first cell met creates the record and the other three only add
        // their positions, in row-major order.
        const Gear* gear = cell->GearData.get();
        size_t slot = 0;
        while (slot < order.size() && order[slot] != gear) ++slot;
        if (slot == order.size()) {
            order.push_back(gear);
            ExistGearData record;
            record.GearType = cell->GearType;
            record.BlockId = cell->BlockId;
            record.LayerType = cell->LayerType;
            record.Count = gear->Count();
            // Positions is optional and has to hold a list before the push below dereferences it.
            record.Positions.emplace();
            records.push_back(std::move(record));
        }
        records[slot].Positions->push_back({cell->RowId, cell->ColumnId});
    }
    return records;
}

std::vector<ExistBubbleData> GameBoard::GetExistBubbleData() const
{
    std::vector<ExistBubbleData> records;
    for (const Block* cell : spawnedCellBlocks)
        if (cell->HasBubble) records.push_back(ExistBubbleData::CreateBubbleData(cell->RowId, cell->ColumnId));
    return records;
}

// --- tutorial ------------------------------------------------------------------------------------

void GameBoard::SetTutorialBlocks(int currentWaveCount)
{
    // The count starts at 0, so 0 loads the phase 1 layout and 2 the phase 3 layout. The check
    // also guards the array index below.
    if (currentWaveCount < 0 || currentWaveCount > 2)
        throw ArgumentOutOfRangeException("currentWaveCount", std::to_string(currentWaveCount));
    const auto text =
        Platform::Engine::Current().Resources().LoadText(tutorialPhaseAssets[static_cast<size_t>(currentWaveCount)]);
    if (!text) {
        Platform::Log::Warning("Tutorial layout missing: " +
                               tutorialPhaseAssets[static_cast<size_t>(currentWaveCount)]);
        return;
    }
    const auto document = JsonParser::Parse(*text);
    // A missing layout is logged, but text that does not parse to an object, or has no block list,
    // leaves the board unchanged without a message.
    if (!document || !document->is_object()) return;
    std::optional<std::vector<ExistBlockData>> records;
    Json::Get(*document, "ExistBlockDataList", records);
    if (!records) return;
    for (const auto& record : *records) {
        Block* cell = nullptr;
        // Records for positions that are not on the board are skipped.
        if (TryGetBlockByRowColumn(record.RowId, record.ColumnId, cell)) cell->FillTutorialGuideBlock(record);
    }
}

void GameBoard::ExposeTutorialBlocks()
{
    for (Block* cell : spawnedCellBlocks)
        if (cell->IsFilled) cell->ExposeTutorialGuideBlock();
}

} // namespace DrennGames
