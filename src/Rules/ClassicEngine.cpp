/*
 * Plays a classic round as state changes on a bit-row grid and two parallel arrays of cell colours
 * and shape ids, which have to change together. StartRound resets it all, reseeds the generator
 * and deals; after that Place drives the round: it previews, fills, clears, scores, deals again
 * once the tray is empty, and rechecks for game over. The waves come from ClassicDeal as ids, and
 * Deal turns them into slots with the footprints that Data::Make worked out beforehand. StartRound
 * has to run before any move, since until then the tray is empty and the spawner has no board or
 * tables.
 */
#include "Rules/ClassicEngine.h"

#include "Entities/RecordLimits.h"

namespace DrennGames {

using Defines::BlockColor;

std::shared_ptr<const ClassicEngine::Data> ClassicEngine::Data::Make(std::shared_ptr<const GlobalShapeList> catalogue,
                                                                     ClassicShapeTables::TableMap tables)
{
    auto data = std::make_shared<Data>();
    // A null catalogue becomes an empty list, so the loop below adds no footprints and every slot
    // dealt later stays empty.
    data->Catalogue = catalogue ? std::move(catalogue) : std::make_shared<GlobalShapeList>();
    data->Tables = std::move(tables);
    std::vector<GridCell> offsets;
    for (const int id : data->Catalogue->Ids()) {
        const ShapeTemplate& shape = data->Catalogue->GetShapeFromId(id);
        // The vector is shared by all shapes to reuse its storage; without the clear a footprint
        // would also hold the cells of the shapes before it.
        offsets.clear();
        // The board's mapping of a shape cell, from the template the tray's copies are made of.
        for (const ShapeTemplate::Cell& cell : shape.ShapeBlocks)
            offsets.push_back(CellOffset(cell.RowId, cell.ColumnId, shape.StartOffsetX, shape.StartOffSetY));
        data->Footprints[id] = BoardGrid::Footprint::Of(offsets);
    }
    return data;
}

ClassicEngine::ClassicEngine(std::shared_ptr<const Data> data) : data(std::move(data)) {}

void ClassicEngine::StartRound(uint64_t seed)
{
    roundSeed = seed;
    // Seeding comes before the spawner is set up and the first wave is drawn, so that every draw
    // of the round follows from the seed.
    rulesRandom.SetSeed(seed);
    grid = BoardGrid(Side, Side);
    cellColors.fill(BlockColor::None);
    cellShapeIds.fill(0);
    tray = {};
    score = 0;
    moves = 0;
    combo = {};
    waveCount = 0;
    isGameOver = false;
    reviveCount = 0;
    difficulty = ClassicDeal::TierOfScore(score);
    spawner.Initialize(Side, Side, *data->Catalogue, Defines::GameMode::Classic);
    if (const auto it = data->Tables.find(difficulty); it != data->Tables.end()) spawner.SetShapeDatas(it->second);
    const auto bits = RowBits();
    Deal(ClassicDeal::FirstWave(spawner, rulesRandom, std::span<const uint32_t>(bits), difficulty));
    // A tray in which no id was found in the footprints fits nowhere, so such a round is over as
    // soon as it starts.
    isGameOver = !TrayFitsAnywhere();
}

ClassicEngine::Preview ClassicEngine::PreviewAt(int slot, GridCell anchor) const
{
    Preview preview;
    // The slot is range-checked before it indexes the tray. After game over no placement previews
    // as fitting, which also makes Place refuse it.
    if (slot < 0 || slot >= SlotCount || isGameOver) return preview;
    const TraySlot& held = tray[static_cast<size_t>(slot)];
    if (held.IsEmpty() || held.Shape.cells == 0 || !grid.Fits(held.Shape, anchor)) return preview;
    // Only the lines through the placed cells break, as the scene's preview marks them.
    grid.FullLinesThrough(held.Shape, anchor, preview.FullRows, preview.FullColumns);
    preview.Fits = true;
    return preview;
}

ClassicEngine::Outcome ClassicEngine::Place(int slot, GridCell anchor)
{
    Outcome outcome;
    // The preview is taken while the cells are still free. Its row and column masks are kept and
    // used for the clearing below, after the grid has changed.
    const Preview preview = PreviewAt(slot, anchor);
    if (!preview.Fits) return outcome;
    TraySlot& held = tray[static_cast<size_t>(slot)];
    for (int i = 0; i < held.Shape.height; ++i) {
        const int r = anchor.Row + held.Shape.top + i;
        // Each pass takes the lowest set bit and then drops it. With bits 101 in binary, left 2
        // and anchor column 3, the first pass fills column 3+2+0 = 5 and the second column 3+2+2 =
        // 7.
        for (uint32_t bits = held.Shape.rows[static_cast<size_t>(i)]; bits; bits &= bits - 1) {
            const GridCell cell{r, anchor.Column + held.Shape.left + __builtin_ctz(bits)};
            cellColors[CellIndex(cell)] = held.Color;
            cellShapeIds[CellIndex(cell)] = held.ShapeId;
        }
    }
    grid.Place(held.Shape, anchor);
    moves = RecordLimits::SaturatingAdd(moves, 1, RecordLimits::MaxCounter);
    outcome.Placed = true;
    outcome.PlacedCount = held.Shape.cells;
    // The slot is emptied only now, because the colour, id, footprint and cell count were all read
    // from it above.
    held = TraySlot{};

    // Classic breaks at once: every cell of a full line empties, a crossing cell once.
    grid.ClearLineBits(preview.FullRows, preview.FullColumns);
    // Colours and ids are wiped along with the grid bits, since ColorAt reads the colour array
    // without asking the grid and would still show the broken blocks.
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
            if (((preview.FullRows >> r) & 1u) || ((preview.FullColumns >> c) & 1u)) {
                cellColors[CellIndex({r, c})] = BlockColor::None;
                cellShapeIds[CellIndex({r, c})] = 0;
            }
    outcome.BrokenRows = preview.FullRows;
    outcome.BrokenColumns = preview.FullColumns;
    // Rows and columns count separately: one full row crossing one full column is 2 lines, though
    // only 15 cells empty.
    outcome.LineCount = BitCount(preview.FullRows) + BitCount(preview.FullColumns);

    // The combo steps before scoring because PlacementScore reads its count, so this placement is
    // scored with the combo it has just changed.
    combo.Step(outcome.LineCount > 0);
    outcome.ScoreGain = PlacementScore::Of(outcome.PlacedCount, outcome.LineCount, combo.Count).Total;
    // Only the total is capped; ScoreGain keeps the full value, so near the cap it can be more
    // than the score really rose.
    score = RecordLimits::SaturatingAdd(score, outcome.ScoreGain, RecordLimits::MaxScore);

    // Dealing waits until lines are cleared and the score is added, so the spawner sees the board
    // after the break and the tier follows the new score.
    if (IsTrayEmpty()) {
        NextWave();
        outcome.NewWave = true;
    }
    isGameOver = !TrayFitsAnywhere();
    outcome.GameOver = isGameOver;
    return outcome;
}

bool ClassicEngine::Revive()
{
    // Both conditions are checked before anything changes, so a refused revive draws nothing from
    // the generator and leaves the round as it was.
    if (!isGameOver || reviveCount >= RecordLimits::MaxReviveCount) return false;
    ++reviveCount;
    isGameOver = false;
    const auto bits = RowBits();
    Deal(ClassicDeal::ReviveWave(spawner, rulesRandom, std::span<const uint32_t>(bits)));
    return true;
}

// Adds to the blocks already there rather than replacing the board; of two records for one cell
// the later wins. Lines that these blocks complete are not broken here.
void ClassicEngine::SetBlocks(const std::vector<ExistBlockData>& blocks)
{
    for (const ExistBlockData& block : blocks) {
        const bool fillable =
            block.BlockType == Defines::BlockType::Normal || block.BlockType == Defines::BlockType::Jewel;
        if (!grid.InRange(block.RowId, block.ColumnId) || !fillable) continue;
        grid.SetFilled(block.RowId, block.ColumnId, true);
        cellColors[CellIndex({block.RowId, block.ColumnId})] = block.BlockColor;
        cellShapeIds[CellIndex({block.RowId, block.ColumnId})] = block.BlockId;
    }
    isGameOver = !TrayFitsAnywhere();
}

void ClassicEngine::ForceTray(const ClassicDeal::Ids& ids, const ClassicDeal::Colors& colors)
{
    Deal({ids, colors});
    isGameOver = !TrayFitsAnywhere();
}

BlockColor ClassicEngine::ColorAt(int row, int column) const
{
    if (!grid.InRange(row, column)) return BlockColor::None;
    return cellColors[CellIndex({row, column})];
}

bool ClassicEngine::IsTrayEmpty() const
{
    for (const TraySlot& slot : tray)
        if (!slot.IsEmpty()) return false;
    return true;
}

// The engine stores no block type, so a jewel put in by SetBlocks comes back through
// CreateNormalBlockData like every other cell.
std::vector<ExistBlockData> ClassicEngine::FilledBlocksData() const
{
    std::vector<ExistBlockData> records;
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
            if (grid.At(r, c) == CellState::Taken)
                records.push_back(ExistBlockData::CreateNormalBlockData(r, c, cellColors[CellIndex({r, c})],
                                                                        cellShapeIds[CellIndex({r, c})]));
    return records;
}

void ClassicEngine::Deal(const ClassicDeal::Wave& wave)
{
    for (size_t i = 0; i < tray.size(); ++i) {
        // The slot is reset first, so a skipped id cannot leave the previous wave's shape behind.
        tray[i] = TraySlot{};
        const int id = wave.ShapeIds[i];
        // An id the catalogue lacks leaves its slot empty, as the tray does.
        const auto it = id < 0 ? data->Footprints.end() : data->Footprints.find(id);
        if (it == data->Footprints.end()) continue;
        tray[i] = {id, wave.ShapeColors[i], it->second};
    }
}

void ClassicEngine::NextWave()
{
    waveCount = RecordLimits::SaturatingAdd(waveCount, 1, RecordLimits::MaxCounter);
    // StepTier changes difficulty through its reference, so it has to run before the deal that
    // reads it. A score going from 590 to 1510 in one move steps from Starter straight to Hard,
    // and only Hard's table is handed over.
    if (const auto* table = ClassicDeal::StepTier(difficulty, score, data->Tables)) spawner.SetShapeDatas(*table);
    const auto bits = RowBits();
    Deal(ClassicDeal::NextWave(spawner, rulesRandom, std::span<const uint32_t>(bits), difficulty));
}

// An empty tray gives false, which callers take as game over, so Place has to deal the next wave
// before it asks.
bool ClassicEngine::TrayFitsAnywhere() const
{
    for (const TraySlot& slot : tray)
        if (!slot.IsEmpty() && grid.FitsAnywhere(slot.Shape)) return true;
    return false;
}

// Returns a copy; callers keep it in a local because the span they pass on only points into it.
std::array<uint32_t, ClassicEngine::Side> ClassicEngine::RowBits() const
{
    std::array<uint32_t, Side> bits{};
    for (int r = 0; r < Side; ++r) bits[static_cast<size_t>(r)] = grid.FilledRow(r);
    return bits;
}

} // namespace DrennGames
