/*
 * Plays a level attempt on plain data: it loads the layout, deals the tray, places shapes, breaks
 * lines, launches rockets and decides between cleared and game over. StartAttempt must come first,
 * since it sets the level, board, mission and generator the other calls read. Place then drives
 * each move: it writes the cells, runs the break passes, scores, refills an empty tray and checks
 * the end of the attempt. The cell array and the bit grid describe the same board and have to
 * change together. Dealing and rocket targeting share one seeded generator, so the order of these
 * steps is part of the result.
 */
#include "Rules/LevelEngine.h"

#include <algorithm>
#include <string>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Entities/BoardSize.h"
#include "Entities/RecordLimits.h"
#include "Rules/CellHit.h"
#include "Rules/Gear.h"
#include "Rules/MissionRule.h"
#include "Rules/PlacementScore.h"

namespace DrennGames {

using namespace Defines;

// Prepares the shape geometry once, so that placing and fitting need no template lookup. A null
// catalogue becomes an empty one, which lets the rest of the engine use it without checking.
std::shared_ptr<const LevelEngine::Data> LevelEngine::Data::Make(std::shared_ptr<const GlobalShapeList> catalogue)
{
    auto data = std::make_shared<Data>();
    data->Catalogue = catalogue ? std::move(catalogue) : std::make_shared<GlobalShapeList>();
    for (const int id : data->Catalogue->Ids()) {
        const ShapeTemplate& shape = data->Catalogue->GetShapeFromId(id);
        ShapeCells& cells = data->Shapes[id];
        // The board's mapping of a shape cell, from the template the tray's copies are made of.
        for (const ShapeTemplate::Cell& cell : shape.ShapeBlocks)
            cells.Offsets.push_back(CellOffset(cell.RowId, cell.ColumnId, shape.StartOffsetX, shape.StartOffSetY));
        // Taken after the loop because the footprint is built from the complete list of offsets.
        cells.Footprint = BoardGrid::Footprint::Of(cells.Offsets);
    }
    return data;
}

LevelEngine::LevelEngine(std::shared_ptr<const Data> data) : data(std::move(data))
{
    // The work lists get their room here so that moves can reuse it instead of allocating.
    fullRows.reserve(MaxSide);
    fullColumns.reserve(MaxSide);
    placedCells.reserve(MaxCells);
    // Every cell can launch at most once per pass.
    rocketList.reserve(MaxCells);
    volley.reserve(MaxCells);
    targetScratch.candidates.reserve(MaxCells);
}

// --- an attempt -----------------------------------------------------------------------------------

void LevelEngine::StartAttempt(const LevelData& levelData, uint64_t roundSeed, int failed)
{
    // Checked before anything is assigned, so a level of a bad size leaves the previous attempt
    // untouched.
    if (!BoardSize::InRange(levelData.RowCount) || !BoardSize::InRange(levelData.ColumnCount))
        throw ArgumentOutOfRangeException("levelData", std::to_string(levelData.RowCount) + " x " +
                                                           std::to_string(levelData.ColumnCount));
    // Only the address is kept, and later deals and rocket launches read through it, so the level
    // data must outlive the attempt.
    level = &levelData;
    rulesRandom.SetSeed(roundSeed);
    rows = levelData.RowCount;
    columns = levelData.ColumnCount;
    grid = BoardGrid(rows, columns);
    cells.fill(Cell{});
    gears.fill(GearState{});
    tray = {};
    score = 0;
    moves = 0;
    combo = {};
    failedCount = failed;
    isGameOver = false;
    isCleared = false;
    reviveCount = 0;

    // The layout, as the board takes a level's records: a later block on a
    // cell replaces the earlier one, a gear or bubble on a taken cell stays out.
    if (levelData.ExistBlockDataList) {
        std::vector<bool> filledHere(static_cast<size_t>(rows * columns), false);
        for (const ExistBlockData& record : *levelData.ExistBlockDataList) {
            if (!grid.InRange(record.RowId, record.ColumnId)) continue;
            const size_t index = Index(record.RowId, record.ColumnId);
            Cell& cell = cells[index];
            if (cell.IsFilled) {
                if (!filledHere[index]) continue;
                // The record below sets a layer only when it has one, so without this reset a
                // plain block would inherit the ice of the block it replaces.
                cell.Layer = LayerType::None;
            }
            if (record.BlockType != BlockType::Jewel && record.BlockType != BlockType::Normal)
                throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(record.BlockType)));
            cell.Type = record.BlockType;
            cell.Color = record.BlockColor;
            cell.BlockId = record.BlockId;
            SetFilled(index, true);
            if (record.LayerType != LayerType::None) cell.Layer = record.LayerType;
            filledHere[index] = true;
        }
    }
    if (levelData.ExistGearDataList) {
        std::vector<size_t> gearCells;
        for (const ExistGearData& record : *levelData.ExistGearDataList) {
            // This relies on the enum's order: types numbered below BoxBunny are skipped here
            // without an error.
            if (static_cast<int>(record.GearType) < static_cast<int>(GearType::BoxBunny)) continue;
            const size_t positions = record.Positions ? record.Positions->size() : 0;
            if (positions == 0) continue;
            // The cells are gathered by scanning the board row by row, not in the record's order.
            // The first one found, lowest row and then lowest column, becomes the gear's owner,
            // and GearsData depends on that choice.
            gearCells.clear();
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    if (record.IsExistMatchingElement(r, c)) gearCells.push_back(Index(r, c));
            // A position off the board (or named twice) keeps the gear out.
            if (gearCells.size() != positions) continue;
            // One taken cell refuses the whole gear, so a gear is never laid down in part.
            if (std::any_of(gearCells.begin(), gearCells.end(), [&](size_t i) { return cells[i].IsFilled; })) continue;
            // Only a lemon box takes its number of hits from the record; doll boxes and rockets
            // start with one.
            int count = 1;
            if (record.GearType == GearType::BoxLemon)
                count = record.Count;
            else if (!Extensions::IsDollBoxType(record.GearType) && record.GearType != GearType::Rocket)
                throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(record.GearType)));
            // Allocated after all the checks, so a refused record uses up no gear entry.
            const int gear = NewGear(count, static_cast<int>(gearCells.front()));
            for (const size_t index : gearCells) {
                Cell& cell = cells[index];
                cell.GearIndex = gear;
                cell.Gear = record.GearType;
                cell.Type = BlockType::Gear;
                cell.Color = BlockColor::None;
                cell.BlockId = record.BlockId;
                SetFilled(index, true);
                if (record.LayerType == LayerType::None) continue;
                // A 2x2 gear wears one sheet of ice; its owner keeps the count.
                if (Extensions::IsSize2x2(record.GearType)) {
                    cell.Layer = LayerType::None;
                    // Written after the reset above because the owner is itself one of these cells
                    // and would otherwise lose the layer again.
                    cells[gearCells.front()].Layer = record.LayerType;
                } else {
                    cell.Layer = record.LayerType;
                }
            }
        }
    }
    if (levelData.ExistBubbleDataList)
        for (const ExistBubbleData& record : *levelData.ExistBubbleDataList)
            if (grid.InRange(record.Row, record.Column)) cells[Index(record.Row, record.Column)].HasBubble = true;

    // The mission, and whether waves may carry rockets.
    rocketsOn = levelData.IsSpawnRocket;
    rocketChance = levelData.RocketSpawnChance;
    missionType = AchievementType::ScoreReached;
    targetScore = 0;
    slots.clear();
    if (levelData.Achievement) {
        missionType = levelData.Achievement->AchievementType;
        if (missionType == AchievementType::ScoreReached) {
            targetScore = levelData.Achievement->Count;
        } else if (missionType == AchievementType::Collect) {
            // A collect mission can switch rockets on with its own chance, overriding the two
            // values just taken from the level. That is why it runs after them.
            const MissionRule::SetUp setUp = MissionRule::SetUpSlots(*levelData.Achievement, slots);
            if (setUp.SpawnRocket) {
                rocketsOn = true;
                rocketChance = setUp.RocketChance;
            }
        } else {
            throw NotImplementedException("Mission type " + std::to_string(static_cast<int>(missionType)) +
                                          " is not supported.");
        }
    }

    // The tray: the level's first table, its fixed waves and the board-aware pick.
    const auto& tables = levelData.FailedCountSpecifiedShapeSpawnData;
    // Without a table no wave is ever dealt: the tray stays empty, nothing fits, and the attempt
    // is over as soon as it starts.
    hasSpawnTable = tables && !tables->empty();
    waveCount = 0;
    if (hasSpawnTable) {
        const ShapeSpawnData& table = tables->front();
        spawner.Initialize(rows, columns, *data->Catalogue, GameMode::Level);
        if (table.ShapeList) spawner.SetShapeDatas(*table.ShapeList);
        // The base tier is kept apart from the current one. Each deal lowers the tier from this
        // base again, so the reduction for failures does not add up from wave to wave.
        levelDifficulty = difficulty = table.Difficulty;
    }
    // Comes last because the deal reads the grid, the mission slots, the rocket settings and the
    // spawner prepared above.
    DealNext();
    isGameOver = !TrayFitsAnywhere();
}

bool LevelEngine::Fits(int slot, GridCell anchor) const
{
    if (IsOver() || slot < 0 || slot >= SlotCount) return false;
    const TraySlot& held = tray[static_cast<size_t>(slot)];
    return !held.IsEmpty() && held.Shape && grid.Fits(held.Shape->Footprint, anchor);
}

// Carries out one move. A placement that does not fit returns a default Outcome and changes
// nothing; otherwise the steps below run in a fixed order, as each reads what the one before it
// left behind.
LevelEngine::Outcome LevelEngine::Place(int slot, GridCell anchor)
{
    Outcome outcome;
    if (!Fits(slot, anchor)) return outcome;
    // Copied because the slot is emptied on the next line while the shape is still needed.
    const TraySlot held = tray[static_cast<size_t>(slot)];
    tray[static_cast<size_t>(slot)] = TraySlot{};

    placedCells.clear();
    for (const GridCell offset : held.Shape->Offsets) placedCells.push_back(BoardGrid::Target(anchor, offset));
    // The lines as the preview marked them, in the order the shape's cells reach them.
    grid.FullLinesThrough(placedCells, fullRows, fullColumns);
    // The full lines were worked out before this loop writes the cells, from the grid plus
    // placedCells. The list keeps the order of the shape's offsets, so k is also the number
    // Special.Index refers to; an index of -1 matches no cell.
    for (size_t k = 0; k < placedCells.size(); ++k) {
        const size_t index = Index(placedCells[k].Row, placedCells[k].Column);
        Cell& cell = cells[index];
        const bool special = static_cast<int>(k) == held.Special.Index;
        cell.BlockId = held.ShapeId;
        cell.Type = special ? held.Special.Type : BlockType::Normal;
        cell.Color = special ? held.Special.Color : held.Color;
        // A rocket becomes a one-cell gear that takes one hit and owns itself, so from here on it
        // is treated like a gear from the layout.
        if (special && held.Special.Type == BlockType::Gear) {
            cell.Gear = GearType::Rocket;
            cell.GearIndex = NewGear(1, static_cast<int>(index));
        }
        SetFilled(index, true);
    }
    moves = RecordLimits::SaturatingAdd(moves, 1, RecordLimits::MaxCounter);
    outcome.Placed = true;
    outcome.PlacedCount = static_cast<int>(placedCells.size());
    outcome.LineCount = static_cast<int>(fullRows.size() + fullColumns.size());

    // Stepped before scoring, because the score below uses the combo count that includes this
    // move.
    combo.Step(outcome.LineCount > 0);
    if (outcome.LineCount > 0) {
        BreakPass(fullRows, fullColumns);
        // The placement's lines still full take another pass; a line that emptied a cell is done.
        std::array<int, MaxSide> againRows{}, againColumns{};
        // A line is still full only if each of its cells survived its hit, for instance under a
        // bubble or ice, or as a lemon box with hits left. The first pass counts towards
        // MaxLinePasses, so this loop adds at most one fewer than that.
        for (int pass = 1; pass < MaxLinePasses; ++pass) {
            size_t nRows = 0, nColumns = 0;
            for (const int r : fullRows)
                if (IsLineFull(true, r)) againRows[nRows++] = r;
            for (const int c : fullColumns)
                if (IsLineFull(false, c)) againColumns[nColumns++] = c;
            if (nRows + nColumns == 0) break;
            BreakPass(std::span<const int>(againRows.data(), nRows),
                      std::span<const int>(againColumns.data(), nColumns));
        }
    }

    // LineCount holds the lines found at placement. Further passes over the same lines and cells
    // hit by rockets add nothing to it.
    outcome.ScoreGain = PlacementScore::Of(outcome.PlacedCount, outcome.LineCount, combo.Count).Total;
    score = RecordLimits::SaturatingAdd(score, outcome.ScoreGain, RecordLimits::MaxScore);

    // The refill follows the scoring and the breaking, so the new wave is chosen from the updated
    // score, mission slots and board. It also happens on the move that completes the mission.
    if (IsTrayEmpty()) {
        DealNext();
        outcome.NewWave = true;
    }
    // Tested before the fit check, so a move that completes the mission is a win even when no
    // shape in the tray fits any more.
    if (IsMissionComplete()) {
        isCleared = true;
        outcome.Cleared = true;
        return outcome;
    }
    // Has to follow the refill: a tray just emptied fits nowhere and would end the attempt.
    isGameOver = !TrayFitsAnywhere();
    outcome.GameOver = isGameOver;
    return outcome;
}

// Replaces the tray of a lost attempt, up to MaxReviveCount times. The return value says that the
// revive was used, not that play can go on: if the new tray fits nowhere either, isGameOver is set
// again.
bool LevelEngine::Revive()
{
    if (!isGameOver || isCleared || reviveCount >= RecordLimits::MaxReviveCount) return false;
    ++reviveCount;
    isGameOver = false;
    // The revive wave gets no jewels or rockets and does not advance waveCount, so the next
    // regular wave is the one that was due anyway.
    if (hasSpawnTable)
        Deal(ClassicDeal::ReviveWave(spawner, rulesRandom, RowBits()), false);
    else
        tray = {};
    isGameOver = !TrayFitsAnywhere();
    return true;
}

// --- cells and hits ---------------------------------------------------------------------------------

void LevelEngine::SetFilled(size_t index, bool filled)
{
    // Each change of a cell's filled state goes through here, because line and fit tests read the
    // grid while hits and records read the cells. The index is row-major: on 8 columns, 19 is row
    // 2, column 3.
    cells[index].IsFilled = filled;
    grid.SetFilled(static_cast<int>(index) / columns, static_cast<int>(index) % columns, filled);
}

void LevelEngine::ResetData(Cell& cell)
{
    cell.Type = BlockType::Empty;
    cell.Color = BlockColor::None;
    cell.BlockId = -1;
    // The index comes from the cell's address, so the argument must be an element of cells and
    // never a copy.
    SetFilled(static_cast<size_t>(&cell - cells.data()), false);
}

// Empties a cell along with its gear link and covers, without crediting the mission or freeing the
// gear entry. Hit uses it for the remaining cells of a gear it has already counted.
void LevelEngine::ClearOnlyData(size_t index)
{
    Cell& cell = cells[index];
    ResetData(cell);
    cell.Gear = GearType::None;
    cell.GearIndex = -1;
    cell.Layer = LayerType::None;
    cell.HasBubble = false;
}

// Takes the lowest free entry and returns its index, which cells store as GearIndex. Entries are
// freed when Hit clears the gear and can then be used again, so an index means nothing once its
// gear is gone.
int LevelEngine::NewGear(int count, int owner)
{
    // A cell holds at most one gear, so there is always a free one.
    for (size_t g = 0; g < gears.size(); ++g)
        if (!gears[g].Alive) {
            gears[g] = GearState{true, count, owner};
            return static_cast<int>(g);
        }
    throw std::logic_error("LevelEngine: more gears than cells");
}

// Asked before a hit to learn whether a rocket will really go off. Only a lemon box passes its
// count; for other content the number is 0.
bool LevelEngine::IsBreakable(const Cell& cell) const
{
    const bool isLemonBox = cell.GearIndex >= 0 && cell.Gear == GearType::BoxLemon;
    return CellHit::IsBreakable(cell.HasBubble, cell.Layer, isLemonBox, isLemonBox ? GearOf(cell).Count : 0);
}

void LevelEngine::Collect(BlockType type, BlockColor color, GearType gearType)
{
    // The callback is empty because nothing has to react at this point; the slots are read later
    // for the end of the move and for the next deal.
    MissionRule::Collect(slots, type, color, gearType, [](const CollectSlot&) {});
}

// Applies one hit to a cell. For a gear the caller must pass its owner, since the ice of a 2x2
// gear is kept there.
void LevelEngine::Hit(size_t index)
{
    Cell& cell = cells[index];
    // The outermost cover takes the hit: bubble, then ice, then the block.
    switch (CellHit::Take(cell.HasBubble, cell.Layer)) {
    // Removing a cover is credited to the mission as a gear of its own, and the content beneath
    // stays for a later hit.
    case CellHit::Part::Bubble: Collect(BlockType::Gear, BlockColor::None, GearType::Bubble); return;
    case CellHit::Part::Ice: Collect(BlockType::Gear, BlockColor::None, GearType::Ice1Layer); return;
    case CellHit::Part::Content: break;
    }
    // Runs before the reset wipes type and colour. It also runs for a lemon box that survives, so
    // each hit that reaches the box is reported.
    Collect(cell.Type, cell.Color, cell.Gear);
    const int gear = cell.GearIndex;
    if (cell.Gear != GearType::None && gear >= 0) {
        if (!Gear::TakeHit(gears[static_cast<size_t>(gear)].Count)) {
            if (cell.Gear != GearType::BoxLemon)
                throw NotImplementedException("A gear that is not a lemon box always clears at its first hit.");
            return;
        }
        // The gear's other cells are emptied without a Collect, so a 2x2 gear counts once and not
        // four times.
        for (size_t other = 0; other < static_cast<size_t>(rows * columns); ++other)
            if (other != index && cells[other].GearIndex == gear) ClearOnlyData(other);
    }
    ResetData(cell);
    cell.Gear = GearType::None;
    if (gear >= 0) {
        // Frees the entry for NewGear. This has to wait until the loop above has found the gear's
        // cells by their index.
        gears[static_cast<size_t>(gear)] = GearState{};
        cell.GearIndex = -1;
    }
}

bool LevelEngine::IsLineFull(bool isRow, int line) const
{
    return isRow ? grid.IsRowFull(line) : grid.IsColumnFull(line);
}

// Hits the cells of one line. A gear is hit through its owner even when the owner lies in another
// line, as when a row crosses the lower half of a 2x2 box.
void LevelEngine::HitLine(bool isRow, int line)
{
    // Counts the valid entries of lineGears, so old owners left in the array from earlier lines
    // are ignored.
    size_t gearsHit = 0;
    const int length = isRow ? columns : rows;
    for (int k = 0; k < length; ++k) {
        const size_t index = isRow ? Index(line, k) : Index(k, line);
        const Cell& cell = cells[index];
        if (cell.GearIndex < 0) {
            Hit(index);
            continue;
        }
        // A gear takes one hit per line, through its owner, however many of its cells the line crosses.
        const int owner = GearOf(cell).Owner;
        // Matters for a gear that survives its first hit: an iced 2x2 box spans two cells of the
        // line, and without this check it would lose two hits to it.
        if (std::find(lineGears.begin(), lineGears.begin() + static_cast<std::ptrdiff_t>(gearsHit), owner) !=
            lineGears.begin() + static_cast<std::ptrdiff_t>(gearsHit))
            continue;
        lineGears[gearsHit++] = owner;
        const Cell& ownerCell = cells[static_cast<size_t>(owner)];
        // Asked before the hit, which may erase the gear type and uncover the content. A rocket
        // that only loses its bubble or ice now does not launch.
        if (ownerCell.Gear == GearType::Rocket && IsBreakable(ownerCell)) rocketList.push_back(owner);
        Hit(static_cast<size_t>(owner));
    }
}

// Hits the given lines, then launches the rockets this set off until none are left. A cell where a
// row and a column cross is hit by both: with a bubble over a block, the row takes the bubble and
// the column reaches the block.
void LevelEngine::BreakPass(std::span<const int> rowLines, std::span<const int> columnLines)
{
    rocketList.clear();
    for (const int r : rowLines) HitLine(true, r);
    for (const int c : columnLines) HitLine(false, c);
    // Volleys: every rocket of one takes off before any it hits does.
    while (!rocketList.empty()) {
        // The swap leaves the launching rockets in volley and empties rocketList for those they
        // set off, so the list being walked never grows. The clear is needed because the swap
        // hands back the previous volley.
        volley.swap(rocketList);
        rocketList.clear();
        for (size_t k = 0; k < volley.size(); ++k) LaunchRocket();
    }
}

// Sends one rocket at a chosen cell. Where it started plays no part in the choice, so it takes no
// argument.
void LevelEngine::LaunchRocket()
{
    const size_t count = static_cast<size_t>(rows * columns);
    // Rebuilt for every rocket, because the one before it may have changed the board.
    for (size_t i = 0; i < count; ++i) {
        const Cell& cell = cells[i];
        facts[i] = {cell.Type, cell.Color, cell.Gear, cell.Layer, cell.HasBubble};
    }
    // A lasting empty list lets order be a plain reference in both cases, without copying the
    // level's list.
    static const std::vector<TargetPriorityType> noOrder;
    const auto& order = level && level->CustomTargetPriorityTypes ? *level->CustomTargetPriorityTypes : noOrder;
    int target =
        RocketTargeting::Choose(std::span<const RocketTargeting::CellFacts>(facts.data(), count),
                                missionType == AchievementType::Collect, slots, order, rulesRandom, targetScratch);
    // A negative result means there is no target, and the rocket is spent without effect.
    if (target < 0) return;
    // Redirected to the owner, as in HitLine, so that the hit meets the gear's ice.
    if (cells[static_cast<size_t>(target)].GearIndex >= 0) target = GearOf(cells[static_cast<size_t>(target)]).Owner;
    const Cell& hit = cells[static_cast<size_t>(target)];
    // A rocket hit by a rocket flies in the next volley.
    if (hit.Gear == GearType::Rocket && IsBreakable(hit)) rocketList.push_back(target);
    Hit(static_cast<size_t>(target));
}

// --- the tray -------------------------------------------------------------------------------------------

void LevelEngine::DealNext()
{
    // Deals the wave numbered waveCount and then advances the count. The first wave is number 0,
    // so a fixed set meant for it has Count 0.
    if (!hasSpawnTable) return;
    difficulty = LevelDeal::LevelDifficulty(levelDifficulty, failedCount);
    // A fixed set takes precedence; the spawner is consulted only for wave numbers the level
    // leaves open.
    if (const ShapeSpawnData* fixed = LevelDeal::FixedSet(level->WaveCountSpecifiedShapeSpawnData, waveCount)) {
        Deal(LevelDeal::FixedWave(*fixed, waveCount, data->Catalogue.get(), rulesRandom), true);
    } else {
        const bool reached = LevelDeal::IsReachedAchievement(level->Achievement, score, CollectedCount());
        Deal(LevelDeal::DynamicWave(spawner, rulesRandom, RowBits(), difficulty, reached), true);
    }
    waveCount = RecordLimits::SaturatingAdd(waveCount, 1, RecordLimits::MaxCounter);
}

// Puts a wave into the tray, replacing whatever it held, and adds the specials when asked.
void LevelEngine::Deal(const LevelDeal::Wave& wave, bool decorate)
{
    std::array<int, SlotCount> dealt{};
    std::array<int, SlotCount> cellCounts{};
    size_t shapes = 0;
    for (size_t i = 0; i < tray.size(); ++i) {
        tray[i] = TraySlot{};
        const int id = wave.ShapeIds[i];
        // An id the catalogue lacks leaves its slot empty, as the tray does.
        const auto it = id < 0 ? data->Shapes.end() : data->Shapes.find(id);
        if (it == data->Shapes.end()) continue;
        // The slot points into the shared shape data, which the engine keeps alive through its own
        // pointer.
        tray[i] = {id, wave.ShapeColors[i], &it->second, {}};
        // Decorate sees only the shapes really dealt, packed together. If slot 1 stays empty,
        // dealt holds 0 and 2, and the second special is written back to slot 2.
        dealt[shapes] = static_cast<int>(i);
        cellCounts[shapes++] = static_cast<int>(it->second.Offsets.size());
    }
    if (!decorate || !level) return;
    // Refreshed for each decorated wave, so a colour finished during the last moves is no longer
    // offered.
    MissionRule::CompletedJewelColors(slots, completedJewels);
    std::array<LevelDeal::Special, SlotCount> specials{};
    LevelDeal::Decorate(level->Achievement, rocketsOn, rocketChance, completedJewels,
                        std::span<const int>(cellCounts.data(), shapes), rulesRandom,
                        std::span<LevelDeal::Special>(specials.data(), shapes), jewelScratch);
    for (size_t k = 0; k < shapes; ++k) tray[static_cast<size_t>(dealt[k])].Special = specials[k];
}

bool LevelEngine::IsTrayEmpty() const
{
    return std::all_of(tray.begin(), tray.end(), [](const TraySlot& slot) { return slot.IsEmpty(); });
}

// Gives false for an empty tray, so callers deal first and ask afterwards.
bool LevelEngine::TrayFitsAnywhere() const
{
    for (const TraySlot& slot : tray)
        if (!slot.IsEmpty() && slot.Shape && grid.FitsAnywhere(slot.Shape->Footprint)) return true;
    return false;
}

// Copies the filled rows into a member buffer and returns a view of it. The next call overwrites
// the contents, so the view is meant for immediate use.
std::span<const uint32_t> LevelEngine::RowBits()
{
    for (int r = 0; r < rows; ++r) rowBits[static_cast<size_t>(r)] = grid.FilledRow(r);
    return {rowBits.data(), static_cast<size_t>(rows)};
}

// --- the mission and the records ------------------------------------------------------------------------

int LevelEngine::CollectedCount() const { return MissionRule::CollectedCount(missionType, slots); }

bool LevelEngine::IsMissionComplete() const { return MissionRule::IsCompleted(missionType, score, targetScore, slots); }

// Records plain blocks and jewels with their ice, row by row. Gears and bubbles are left to the
// two functions below, so all three are needed to describe the board.
std::vector<ExistBlockData> LevelEngine::FilledBlocksData() const
{
    std::vector<ExistBlockData> records;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Cell& cell = cells[Index(r, c)];
            if (cell.IsFilled && cell.Type != BlockType::Gear)
                records.emplace_back(r, c, cell.Type, cell.Color, cell.BlockId, cell.Layer);
        }
    return records;
}

// Groups cells by gear: order and records grow in step, so a gear's place in one is its place in
// the other.
std::vector<ExistGearData> LevelEngine::GearsData() const
{
    std::vector<int> order;
    std::vector<ExistGearData> records;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Cell& cell = cells[Index(r, c)];
            if (cell.GearIndex < 0) continue;
            const auto at = std::find(order.begin(), order.end(), cell.GearIndex);
            const size_t slot = static_cast<size_t>(at - order.begin());
            // The first cell met is the owner, because StartAttempt chose it by the same scan. Its
            // layer is therefore the one that counts for a 2x2 gear, and Count is the number of
            // hits left.
            if (at == order.end()) {
                order.push_back(cell.GearIndex);
                ExistGearData record;
                record.GearType = cell.Gear;
                record.BlockId = cell.BlockId;
                record.LayerType = cell.Layer;
                record.Count = GearOf(cell).Count;
                record.Positions.emplace();
                records.push_back(std::move(record));
            }
            records[slot].Positions->push_back({r, c});
        }
    return records;
}

// A bubble is recorded whether or not its cell is filled, as the layout may also put one on an
// empty cell.
std::vector<ExistBubbleData> LevelEngine::BubblesData() const
{
    std::vector<ExistBubbleData> records;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (cells[Index(r, c)].HasBubble) records.push_back(ExistBubbleData::CreateBubbleData(r, c));
    return records;
}

} // namespace DrennGames
