/*
 * Gathers the faults of one level as text lines, going on after a fault so that one run can show
 * several. Check tests the numbers and the board size first, then hands the level to the helpers
 * for placed records, spawning and the mission, and ends with target classes and rockets. The
 * helpers share only the output list and append to it in that order; an empty list means the level
 * passed. The rules for single blocks, gears and bubbles come from RecordRepair, so levels and
 * saved rounds are judged alike.
 */
#include "Entities/LevelValidation.h"

#include <set>
#include <utility>

#include "Core/Enums.h"
#include "Entities/BoardSize.h"
#include "Entities/RecordLimits.h"
#include "Entities/RecordRepair.h"

namespace DrennGames::LevelValidation {

using namespace Defines;

namespace {

std::string N(int v) { return std::to_string(v); }
template <class E>
int I(E v)
{
    return static_cast<int>(v);
}

// Compares the numbers, because an enum filled from a file can hold a value that has no name. None
// passes too: a shape or a collect target may leave its colour open.
bool KnownColor(BlockColor c) { return I(c) >= I(BlockColor::None) && I(c) <= I(BlockColor::Wood); }

// In a fixed wave, shape id -1 deals a random shape.
void CheckShapes(std::vector<std::string>& out, const std::string& where,
                 const std::optional<std::vector<ShapeData>>& list, bool needsWeight)
{
    // A missing list and an empty one count as the same fault, and nothing further can be tested.
    if (!list || list->empty()) {
        out.push_back(where + ".ShapeList: empty (there is no shape to deal)");
        return;
    }
    // Wider than int, since two large Probability values could already overflow an int sum.
    long long weight = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        const ShapeData& shape = (*list)[i];
        const std::string at = where + ".ShapeList[" + std::to_string(i) + "]";
        // Only a fixed wave may use -1; the dynamic table has to name real shapes.
        const int lowest = needsWeight ? 0 : -1;
        if (shape.ShapeId < lowest)
            out.push_back(at + ".ShapeId: " + N(shape.ShapeId) +
                          (needsWeight ? " (shape ids are 0 or more)" : " (-1 for a random shape, else 0 or more)"));
        if (!KnownColor(shape.Color)) out.push_back(at + ".Color: " + N(I(shape.Color)) + " (0 to 8)");
        if (shape.Probability < 0) out.push_back(at + ".Probability: " + N(shape.Probability) + " (0 or more)");
        // A negative value counts as 0 here, so it cannot cancel a good one: 5 and -5 sum to 5,
        // and only the negative entry is reported.
        weight += std::max(shape.Probability, 0);
    }
    // Fixed waves skip this test, so their Probability values may all be 0.
    if (needsWeight && weight <= 0) out.push_back(where + ".ShapeList: every Probability is 0 (nothing can be drawn)");
}

// Blocks and gears claim cells in one shared set, so a gear on a block's cell is a fault. Bubbles
// have a set of their own and may lie on a cell that a piece holds. A record claims its cells only
// after it proved playable, so one bad record gives one line and blocks no cell for later ones.
void CheckRecords(std::vector<std::string>& out, const LevelData& level, int size)
{
    std::set<std::pair<int, int>> pieces;
    std::set<std::pair<int, int>> bubbles;
    const auto take = [&](std::set<std::pair<int, int>>& cells, const std::string& at, int row, int column) {
        if (!cells.insert({row, column}).second)
            out.push_back(at + ": the cell (" + N(row) + ", " + N(column) + ") is already taken");
    };
    if (level.ExistBlockDataList)
        for (size_t i = 0; i < level.ExistBlockDataList->size(); ++i) {
            const auto& block = (*level.ExistBlockDataList)[i];
            const std::string at = "ExistBlockDataList[" + std::to_string(i) + "]";
            std::string why;
            if (!RecordRepair::IsPlayableBlock(block, size, why))
                out.push_back(at + ": " + why);
            else
                take(pieces, at, block.RowId, block.ColumnId);
        }
    if (level.ExistGearDataList)
        for (size_t i = 0; i < level.ExistGearDataList->size(); ++i) {
            const auto& gear = (*level.ExistGearDataList)[i];
            const std::string at = "ExistGearDataList[" + std::to_string(i) + "]";
            std::string why;
            // This test has to come before the loop over Positions: it refuses a gear without
            // positions, which makes the dereference below valid.
            if (!RecordRepair::IsPlayableGear(gear, size, why))
                out.push_back(at + ": " + why);
            else
                for (const auto& p : *gear.Positions) take(pieces, at, p.x, p.y);
        }
    if (level.ExistBubbleDataList)
        for (size_t i = 0; i < level.ExistBubbleDataList->size(); ++i) {
            const auto& bubble = (*level.ExistBubbleDataList)[i];
            const std::string at = "ExistBubbleDataList[" + std::to_string(i) + "]";
            std::string why;
            if (!RecordRepair::IsPlayableBubble(bubble, size, why))
                out.push_back(at + ": " + why);
            else
                take(bubbles, at, bubble.Row, bubble.Column);
        }
}

// Of the dynamic tables only the first is tested. Fixed waves are optional, but a wave that is
// present needs at least one shape and at most three.
void CheckSpawning(std::vector<std::string>& out, const LevelData& level)
{
    const auto& tables = level.FailedCountSpecifiedShapeSpawnData;
    if (!tables || tables->empty()) {
        out.push_back("FailedCountSpecifiedShapeSpawnData: empty (the level has no table to deal shapes from)");
    } else {
        const ShapeSpawnData& table = tables->front();
        if (I(table.Difficulty) < I(ShapeSpawnDifficulty::Starter) ||
            I(table.Difficulty) > I(ShapeSpawnDifficulty::SuperHell3))
            out.push_back("FailedCountSpecifiedShapeSpawnData[0].Difficulty: " + N(I(table.Difficulty)) + " (1 to 8)");
        CheckShapes(out, "FailedCountSpecifiedShapeSpawnData[0]", table.ShapeList, true);
    }
    if (level.WaveCountSpecifiedShapeSpawnData)
        for (size_t i = 0; i < level.WaveCountSpecifiedShapeSpawnData->size(); ++i) {
            const ShapeSpawnData& wave = (*level.WaveCountSpecifiedShapeSpawnData)[i];
            const std::string at = "WaveCountSpecifiedShapeSpawnData[" + std::to_string(i) + "]";
            if (wave.Count < 0) out.push_back(at + ".Count: " + N(wave.Count) + " (waves are counted from 0)");
            if (wave.ShapeList && wave.ShapeList->size() > static_cast<size_t>(RecordLimits::TraySlotCount))
                out.push_back(at + ".ShapeList: " + std::to_string(wave.ShapeList->size()) +
                              " shapes (the tray has 3 slots)");
            CheckShapes(out, at, wave.ShapeList, false);
        }
}

// Count has two meanings: a target score for a score mission, a percentage for a collect mission.
// So 150 passes for the first and is refused for the second. The type is therefore settled before
// Count is judged, and an unknown type ends the check.
void CheckMission(std::vector<std::string>& out, const LevelData& level)
{
    if (!level.Achievement) {
        out.push_back("Achievement: missing (the level has no mission)");
        return;
    }
    const Achievement& mission = *level.Achievement;
    if (mission.AchievementType == AchievementType::ScoreReached) {
        if (mission.Count < 0)
            out.push_back("Achievement.Count: " + N(mission.Count) + " (a target score is 0 or more)");
        return;
    }
    if (mission.AchievementType != AchievementType::Collect) {
        out.push_back("Achievement.AchievementType: " + N(I(mission.AchievementType)) + " (0 score, 1 collect)");
        return;
    }
    if (mission.Count < 0 || mission.Count > 100)
        out.push_back("Achievement.Count: " + N(mission.Count) + " (a chance in percent, 0 to 100)");
    if (!mission.CollectDatas || mission.CollectDatas->empty()) {
        out.push_back("Achievement.CollectDatas: empty (a collect mission needs something to collect)");
        return;
    }
    for (size_t i = 0; i < mission.CollectDatas->size(); ++i) {
        const CollectData& c = (*mission.CollectDatas)[i];
        const std::string at = "Achievement.CollectDatas[" + std::to_string(i) + "]";
        if (I(c.BlockType) < I(BlockType::Empty) || I(c.BlockType) > I(BlockType::Gear))
            out.push_back(at + ".BlockType: " + N(I(c.BlockType)) + " (0 to 3)");
        if (!KnownColor(c.BlockColor)) out.push_back(at + ".BlockColor: " + N(I(c.BlockColor)) + " (0 to 8)");
        // Wider than the range for placed gears, which starts at 4: here None and the kinds below
        // 4 pass as well.
        if (I(c.GearType) < I(GearType::None) || I(c.GearType) > I(GearType::BoxChineseDoll1))
            out.push_back(at + ".GearType: " + N(I(c.GearType)) + " (0 to 17)");
        if (c.Count < 0) out.push_back(at + ".Count: " + N(c.Count) + " (0 or more)");
        if (c.Chance < 0) out.push_back(at + ".Chance: " + N(c.Chance) + " (0 or more)");
    }
}

} // namespace

std::vector<std::string> Check(const LevelData& level)
{
    std::vector<std::string> out;
    if (level.SeasonNumber < 1) out.push_back("SeasonNumber: " + N(level.SeasonNumber) + " (seasons are 1 or more)");
    if (level.LevelNumber < 1) out.push_back("LevelNumber: " + N(level.LevelNumber) + " (levels are 1 or more)");
    const bool sizeOk = BoardSize::InRange(level.RowCount);
    if (!sizeOk) out.push_back("RowCount: " + N(level.RowCount) + " (a board is 8 to 12 cells wide)");
    // Measured against RowCount even when that is out of range: 13 by 13 gives the RowCount line
    // alone, 9 by 10 gives this one.
    if (level.ColumnCount != level.RowCount)
        out.push_back("ColumnCount: " + N(level.ColumnCount) + " (the board is square: equal to RowCount " +
                      N(level.RowCount) + ")");
    // The records are tested against the board's edge, so with a bad size they are skipped rather
    // than reported by the dozen for one wrong number.
    if (sizeOk) CheckRecords(out, level, level.RowCount);
    CheckSpawning(out, level);
    CheckMission(out, level);
    if (level.CustomTargetPriorityTypes)
        for (size_t i = 0; i < level.CustomTargetPriorityTypes->size(); ++i) {
            const int t = I((*level.CustomTargetPriorityTypes)[i]);
            if (t < I(TargetPriorityType::Normal) || t > I(TargetPriorityType::BoxLemon))
                out.push_back("CustomTargetPriorityTypes[" + std::to_string(i) + "]: " + N(t) + " (0 to 6)");
        }
    // Written as "not inside the range" so that a NaN chance is refused too, as both comparisons
    // are false for it. With rockets off the chance is ignored.
    if (level.IsSpawnRocket && !(level.RocketSpawnChance > 0.0f && level.RocketSpawnChance <= 100.0f))
        out.push_back("RocketSpawnChance: " + std::to_string(level.RocketSpawnChance) +
                      " (above 0 and at most 100 with rockets on)");
    return out;
}

} // namespace DrennGames::LevelValidation
