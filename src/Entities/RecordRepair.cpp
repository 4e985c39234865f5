/*
 * Changes a stored record in place until the rules can play it, and returns a phrase for each kind
 * of change. The Repair overloads for the two play modes share RepairRound, which treats the
 * generator texts, the tray and the blocks; the journey one then filters gears and bubbles through
 * DropBad as well. The IsPlayable functions alter no record: they are the filters DropBad is
 * given, and level validation asks them the same questions. Dates are only compared with the clock
 * and logged, so they never add to the returned changes.
 */
#include "Entities/RecordRepair.h"

#include "Platform/Log.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Core/Enums.h"
#include "Core/Extensions.h"
#include "Entities/BoardSize.h"
#include "Entities/RecordLimits.h"
#include "Platform/Random.h"

namespace DrennGames::RecordRepair {

using namespace Defines;

namespace {

// The phrase is built before the field is overwritten, since it shows the old value and the new
// one. `low` must not be above `high`, or std::clamp is undefined.
void Clamp(Changes& changes, const char* name, int& field, int low, int high)
{
    const int kept = std::clamp(field, low, high);
    if (kept == field) return;
    changes.push_back(std::string(name) + " " + std::to_string(field) + " -> " + std::to_string(kept));
    field = kept;
}

// A size of 0 or less means the board is not known yet, and the largest one is used. Rows and
// columns count from 0, so on a board of 8 the cell (7, 7) is on it and (8, 0) is not.
bool OnBoard(int row, int column, int boardSize)
{
    const int size = boardSize > 0 ? boardSize : BoardSize::Max;
    return row >= 0 && row < size && column >= 0 && column < size;
}

// Narrower than the colours of a normal block: Wood is fine there but has no jewel.
bool HasJewelSprite(BlockColor color)
{
    switch (color) {
    case BlockColor::Red:
    case BlockColor::Orange:
    case BlockColor::Yellow:
    case BlockColor::Green:
    case BlockColor::Blue:
    case BlockColor::Purple: return true;
    default: return false;
    }
}

bool IsKnownLayer(LayerType layer)
{
    return static_cast<int>(layer) >= static_cast<int>(LayerType::None) &&
           static_cast<int>(layer) <= static_cast<int>(LayerType::Ice2Layer);
}

// Drops the entries `keep` refuses and those on a cell already taken; counts them.
template <class T, class Keep, class Cell>
void DropBad(Changes& changes, const char* name, std::optional<std::vector<T>>& list, Keep keep, Cell cellsOf)
{
    if (!list) return;
    // Lives for one call, so cells are compared within this list only, not with the record's other
    // lists.
    std::set<std::pair<int, int>> taken;
    int dropped = 0;
    std::string firstWhy;
    auto& items = *list;
    // The first record on a cell stays and later ones go. With records at (2, 3), (2, 3) and (4,
    // 4) the second is dropped and the other two keep their order.
    const auto end = std::remove_if(items.begin(), items.end(), [&](const T& item) {
        std::string why;
        bool bad = !keep(item, why);
        // A record that `keep` refused claims no cell, so it cannot push out a good one that comes
        // after it.
        if (!bad)
            for (const auto& cell : cellsOf(item))
                if (!taken.insert(cell).second) {
                    bad = true;
                    why = "shares a cell with an earlier record";
                }
        // Only the first reason is kept, so a list with hundreds of bad records still gives one
        // phrase.
        if (bad && firstWhy.empty()) firstWhy = why;
        dropped += bad ? 1 : 0;
        return bad;
    });
    // remove_if only moves the kept records to the front; the leftovers behind them have to be
    // erased here.
    items.erase(end, items.end());
    if (dropped > 0)
        changes.push_back(std::string(name) + ": " + std::to_string(dropped) + " record(s) dropped (the first " +
                          firstWhy + ")");
}

std::vector<std::pair<int, int>> CellsOf(const ExistBlockData& b) { return {{b.RowId, b.ColumnId}}; }
std::vector<std::pair<int, int>> CellsOf(const ExistBubbleData& b) { return {{b.Row, b.Column}}; }
// A position holds the row in x and the column in y. A gear without positions yields no cells.
std::vector<std::pair<int, int>> CellsOf(const ExistGearData& g)
{
    std::vector<std::pair<int, int>> cells;
    if (g.Positions)
        for (const auto& p : *g.Positions) cells.emplace_back(p.x, p.y);
    return cells;
}

// A bad slot is emptied, not erased, so the other slots keep their places in the tray. Surplus
// slots are cut from the end: five become the first three.
void RepairTray(Changes& changes, std::optional<std::vector<SpawnedShapesData>>& tray)
{
    if (!tray) return;
    if (tray->size() > static_cast<size_t>(RecordLimits::TraySlotCount)) {
        changes.push_back("SpawnedShapeDatas: " + std::to_string(tray->size()) + " slots -> 3");
        tray->resize(RecordLimits::TraySlotCount);
    }
    int emptied = 0;
    int plained = 0;
    for (SpawnedShapesData& slot : *tray) {
        // An empty slot is left as it is; whatever its other members hold is neither judged nor
        // counted.
        if (slot.ShapeId == -1) continue;
        // Judged as numbers, because stored values may lie outside the enums.
        const int color = static_cast<int>(slot.ShapeColor);
        const int collectType = static_cast<int>(slot.CollectBlockType);
        const int collectColor = static_cast<int>(slot.CollectBlockColor);
        const int collectGear = static_cast<int>(slot.CollectGearType);
        // A shape is dealt in one of the six shape colours (a repaired colour is none of them).
        const bool good = slot.ShapeId >= 0 && color >= static_cast<int>(BlockColor::Red) &&
                          color <= static_cast<int>(BlockColor::Purple) && slot.CollectBlockIndex >= -1 &&
                          slot.CollectBlockIndex < 64 && collectType >= 0 &&
                          collectType <= static_cast<int>(BlockType::Gear) && collectColor >= 0 &&
                          collectColor <= static_cast<int>(BlockColor::Wood) && collectGear >= 0 &&
                          collectGear <= static_cast<int>(GearType::BoxChineseDoll1);
        if (!good) {
            // The whole slot is replaced, so no part of the refused shape stays behind. The
            // `continue` then skips the jewel step, and a slot is counted as emptied or made
            // plain, not both.
            slot = SpawnedShapesData{};
            ++emptied;
            continue;
        }
        // A jewel cell of the shape needs a colour that has a jewel; without
        // one the shape stays and the cell is a plain one.
        if (slot.CollectBlockIndex != -1 && slot.CollectBlockType == BlockType::Jewel &&
            !HasJewelSprite(slot.CollectBlockColor)) {
            // The three members describe one collect cell and are reset together; the shape's id
            // and colour stay.
            slot.CollectBlockIndex = -1;
            slot.CollectBlockType = BlockType::Empty;
            slot.CollectBlockColor = BlockColor::None;
            ++plained;
        }
    }
    if (emptied > 0) changes.push_back("SpawnedShapeDatas: " + std::to_string(emptied) + " slot(s) emptied");
    if (plained > 0)
        changes.push_back("SpawnedShapeDatas: " + std::to_string(plained) +
                          " jewel cell(s) without a jewel colour made plain");
}

// The tray and the board both play records share (the counters' ranges are
// in the records' field tables).
template <class R>
void RepairRound(Changes& changes, R& r, int boardSize)
{
    // A generator state that cannot be read is dropped with its seed: the
    // round goes on with a fresh generator, as a save from before they were kept.
    const bool seedOk =
        !r.RandomSeed.empty() && r.RandomSeed.size() <= 20 &&
        std::all_of(r.RandomSeed.begin(), r.RandomSeed.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Both texts empty is a valid record without a stored generator, so it is not reported as a
    // change.
    const bool bothEmpty = r.RandomSeed.empty() && r.RandomState.empty();
    // Seed and state are of use only as a pair: if one is missing or unreadable, both are cleared.
    if (!bothEmpty && (!seedOk || !Platform::Random::IsStateText(r.RandomState))) {
        changes.push_back("RandomSeed/RandomState unreadable -> a fresh generator");
        r.RandomSeed.clear();
        r.RandomState.clear();
    }
    RepairTray(changes, r.SpawnedShapeDatas);
    DropBad(
        changes, "ExistBlocks", r.ExistBlocks,
        [boardSize](const ExistBlockData& b, std::string& why) { return IsPlayableBlock(b, boardSize, why); },
        [](const ExistBlockData& b) { return CellsOf(b); });
}

void DropBadSeasons(Changes& changes, const char* name, std::vector<int>& seasons)
{
    const size_t before = seasons.size();
    // Removes season numbers outside 1 to MaxSeason; the rest keep their order, and repeated
    // seasons are left in.
    std::erase_if(seasons, [](int s) { return s < 1 || s > RecordLimits::MaxSeason; });
    if (seasons.size() != before)
        changes.push_back(std::string(name) + ": " + std::to_string(before - seasons.size()) + " season(s) dropped");
}

// A stored date later than the clock (past a day of slack for time zones)
// says the clock is wrong, not the date: a clock set back or reset must not
// move the season's start or the first launch back with it. Kept, and said.
void WarnIfClockBehind(const char* name, const Platform::DateTime& date, const Platform::DateTime& now)
{
    // An unset date has nothing to compare. With the day of slack, a date 20 hours ahead of the
    // clock passes in silence and one 30 hours ahead is logged.
    if (date.IsUnset() || date <= now.AddDays(1)) return;
    Platform::Log::Warning("The clock reads " + now.ToIsoString() + ", before the save's " + name + " " +
                           date.ToIsoString() +
                           ": the clock looks wrong; the save keeps its dates and the game plays on");
}

} // namespace

// Stops at the first fault and writes `why` only then, so the caller has to pass it in empty. The
// colour is judged by type: a Wood block passes as normal and fails as a jewel.
bool IsPlayableBlock(const ExistBlockData& block, int boardSize, std::string& why)
{
    if (!OnBoard(block.RowId, block.ColumnId, boardSize)) {
        why = "lies off the board (row " + std::to_string(block.RowId) + ", column " + std::to_string(block.ColumnId) +
              ")";
        return false;
    }
    const int color = static_cast<int>(block.BlockColor);
    if (block.BlockType == BlockType::Normal) {
        if (color < static_cast<int>(BlockColor::Red) || color > static_cast<int>(BlockColor::Wood)) {
            why = "has block colour " + std::to_string(color) + ", which has no sprite";
            return false;
        }
    } else if (block.BlockType == BlockType::Jewel) {
        if (!HasJewelSprite(block.BlockColor)) {
            why = "has jewel colour " + std::to_string(color) + ", which has no sprite";
            return false;
        }
    } else {
        why = "has block type " + std::to_string(static_cast<int>(block.BlockType)) +
              " (only 1 normal and 2 jewel fill a cell)";
        return false;
    }
    if (!IsKnownLayer(block.LayerType)) {
        why = "has ice layer " + std::to_string(static_cast<int>(block.LayerType)) + " (0 to 2)";
        return false;
    }
    return true;
}

bool IsPlayableGear(const ExistGearData& gear, int boardSize, std::string& why)
{
    const int type = static_cast<int>(gear.GearType);
    if (type < static_cast<int>(GearType::BoxBunny) || type > static_cast<int>(GearType::BoxChineseDoll1)) {
        why = "has gear type " + std::to_string(type) + " (4 to 17)";
        return false;
    }
    if (!IsKnownLayer(gear.LayerType)) {
        why = "has ice layer " + std::to_string(static_cast<int>(gear.LayerType)) + " (0 to 2)";
        return false;
    }
    // A lemon box is 2x2; the other pieces take one cell, the long boxes two.
    const bool square = Extensions::IsSize2x2(gear.GearType);
    // Missing positions count as 0 cells, which both branches below refuse, so the loop further
    // down can dereference Positions.
    const size_t count = gear.Positions ? gear.Positions->size() : 0;
    // A 2x2 box with two cells fails, and so does any other gear with three.
    if (square ? count != 4 : (count < 1 || count > 2)) {
        why = "covers " + std::to_string(count) + " cell(s); this gear covers " + (square ? "4" : "1 or 2");
        return false;
    }
    // Finds a cell repeated within this gear only; overlaps between records are for the caller to
    // find.
    std::set<std::pair<int, int>> cells;
    for (const auto& p : *gear.Positions) {
        if (!OnBoard(p.x, p.y, boardSize)) {
            why = "lies off the board (row " + std::to_string(p.x) + ", column " + std::to_string(p.y) + ")";
            return false;
        }
        if (!cells.insert({p.x, p.y}).second) {
            why = "names one cell twice";
            return false;
        }
    }
    // Count is judged for lemon boxes alone; other gears pass with whatever it holds.
    if (gear.GearType == GearType::BoxLemon && (gear.Count < 0 || gear.Count > RecordLimits::MaxLemonCount)) {
        why = "holds " + std::to_string(gear.Count) + " lemons (0 to 4)";
        return false;
    }
    return true;
}

bool IsPlayableBubble(const ExistBubbleData& bubble, int boardSize, std::string& why)
{
    if (OnBoard(bubble.Row, bubble.Column, boardSize)) return true;
    why = "lies off the board (row " + std::to_string(bubble.Row) + ", column " + std::to_string(bubble.Column) + ")";
    return false;
}

Changes Repair(ClassicModeData& record)
{
    Changes changes;
    // Blocks are held to the classic board, the one size this mode uses.
    RepairRound(changes, record, BoardSize::Classic);
    // Taken before the erase, as the phrase reports the difference.
    const size_t tiers = record.SpawnTableTiers.size();
    std::erase_if(record.SpawnTableTiers,
                  [](int tier) { return tier < RecordLimits::MinSpawnTier || tier > RecordLimits::MaxSpawnTier; });
    if (record.SpawnTableTiers.size() != tiers)
        changes.push_back("SpawnTableTiers: " + std::to_string(tiers - record.SpawnTableTiers.size()) +
                          " tier(s) dropped");
    return changes;
}

Changes Repair(JourneyModeData& record)
{
    Changes changes;
    // The level's own size is known only when it is played; cells past it are skipped there.
    RepairRound(changes, record, BoardSize::Max);
    int clamped = 0;
    // Counts are clamped and not removed, so each keeps its index in the list. A count of -5
    // becomes 0.
    for (int& count : record.AchievementCollectData) {
        const int kept = std::clamp(count, 0, RecordLimits::MaxCounter);
        clamped += kept != count ? 1 : 0;
        count = kept;
    }
    if (clamped > 0) changes.push_back("AchievementCollectData: " + std::to_string(clamped) + " count(s) clamped");
    DropBad(
        changes, "ExistGears", record.ExistGears,
        [](const ExistGearData& g, std::string& why) { return IsPlayableGear(g, BoardSize::Max, why); },
        [](const ExistGearData& g) { return CellsOf(g); });
    DropBad(
        changes, "ExistBubbles", record.ExistBubbles,
        [](const ExistBubbleData& b, std::string& why) { return IsPlayableBubble(b, BoardSize::Max, why); },
        [](const ExistBubbleData& b) { return CellsOf(b); });
    return changes;
}

// Season is read but not changed here. With Season 3, Level 0 becomes 1 and is reported as "Level
// 0 -> 1"; with Season 0 it stays 0.
Changes Repair(UserData& record, const Platform::DateTime& now)
{
    Changes changes;
    // Level 0 means "none yet" only before the first season.
    Clamp(changes, "Level", record.Level, record.Season > 0 ? 1 : 0, RecordLimits::MaxLevel);
    DropBadSeasons(changes, "PlayedSeasons", record.PlayedSeasons);
    DropBadSeasons(changes, "ClearedSeasons", record.ClearedSeasons);
    WarnIfClockBehind("SeasonStartDate", record.SeasonStartDate, now);
    WarnIfClockBehind("GameStartDate", record.GameStartDate, now);
    return changes;
}

} // namespace DrennGames::RecordRepair
