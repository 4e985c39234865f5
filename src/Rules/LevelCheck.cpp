/*
 * Compares what a level's mission asks for with what its board and spawned shapes can supply.
 * CheckLevelMission drives it: it stops at once without a mission, tests whether a first-tray
 * shape fits the starting board, then takes the score or the collect branch. For each collect row,
 * SupplyOf works out the count on the board and whether more can spawn, and the row's count is
 * judged against that. Findings carry both languages, so HasError and DescribeFinding can work
 * from the list alone.
 */
#include "Rules/LevelCheck.h"

#include <algorithm>
#include <set>

#include "Core/Extensions.h"
#include "Rules/BoardGrid.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/ShapeTemplate.h"

namespace DrennGames {

namespace {
using Defines::AchievementType;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;

// Lets the checks loop over an absent list as if it were empty. The result refers into the
// optional passed in, or to a shared empty vector, so the optional has to outlive it.
template <class T>
const std::vector<T>& Or(const std::optional<std::vector<T>>& list)
{
    static const std::vector<T> none;
    return list ? *list : none;
}

// The enum's number is the index into the table, so the names must stay in enum order from 0 to 8.
// Values outside that range get a fallback text instead of reading past the array.
const char* ColorEn(BlockColor color)
{
    static const char* const names[] = {"none",       "red",  "orange", "yellow", "green",
                                        "light blue", "blue", "purple", "wood"};
    const int i = static_cast<int>(color);
    return i >= 0 && i <= 8 ? names[i] : "unknown";
}

// Uses the same index order as ColorEn; a colour added to one table needs its place in the other.
const char* ColorKo(BlockColor color)
{
    static const char* const names[] = {"없음", "빨강", "주황", "노랑", "초록", "하늘", "파랑", "보라", "나무"};
    const int i = static_cast<int>(color);
    return i >= 0 && i <= 8 ? names[i] : "알 수 없음";
}

// Both ice kinds share one wording because BoardCollectTotal counts their layers together. The
// default covers the doll boxes.
const char* GearEn(GearType gear)
{
    switch (gear) {
    case GearType::Bubble: return "bubbles";
    case GearType::Ice1Layer:
    case GearType::Ice2Layer: return "ice layers";
    case GearType::BoxLemon: return "lemon box hits";
    case GearType::Rocket: return "rockets";
    default: return "boxes of this kind";
    }
}

const char* GearKo(GearType gear)
{
    switch (gear) {
    case GearType::Bubble: return "버블";
    case GearType::Ice1Layer:
    case GearType::Ice2Layer: return "얼음 층";
    case GearType::BoxLemon: return "레몬 박스 타격";
    case GearType::Rocket: return "로켓";
    default: return "이 종류의 박스";
    }
}

// What one collect target can ever get: cells and gears on the board, and
// whether spawned shapes bring more without end.
struct Supply {
    // Once spawns is true this number no longer limits the target; it matters only for a finite
    // supply.
    int onBoard = 0;
    bool spawns = false;
    std::string whatEn, whatKo;
};

// Counts gear records, not covered cells, so a box over four cells is one.
int GearsOf(const LevelData& level, GearType gear)
{
    const auto& gears = Or(level.ExistGearDataList);
    return static_cast<int>(
        std::count_if(gears.begin(), gears.end(), [gear](const auto& g) { return g.GearType == gear; }));
}

// Type and colour must both match: a red jewel adds nothing to a target of red normal blocks.
int BlocksOf(const LevelData& level, BlockType type, BlockColor color)
{
    const auto& blocks = Or(level.ExistBlockDataList);
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [type, color](const auto& b) {
        return b.BlockType == type && b.BlockColor == color;
    }));
}

// Fills in the supply and its wording for one target. False means the target is of no countable
// kind, and the caller then reports it without reading the supply.
bool SupplyOf(const LevelData& level, const Achievement& mission, const CollectData& target, Supply& out)
{
    const auto& targets = Or(mission.CollectDatas);
    if (target.BlockType == BlockType::Normal) {
        // Every shape is of some colour; a normal block of any colour keeps coming.
        out = {BlocksOf(level, BlockType::Normal, target.BlockColor), true,
               std::string(ColorEn(target.BlockColor)) + " blocks", std::string(ColorKo(target.BlockColor)) + " 블럭"};
        return true;
    }
    if (target.BlockType == BlockType::Jewel) {
        // The count includes the target itself, so 1 means it is the only jewel row. With two
        // jewel rows of chance 0 and 5, only the second can spawn; the first is left with the
        // jewels already on the board.
        const auto jewelTargets = std::count_if(targets.begin(), targets.end(),
                                                [](const CollectData& c) { return c.BlockType == BlockType::Jewel; });
        // A lone jewel target is drawn whatever its weight; beside others a weight of 0 never is.
        const bool drawn = jewelTargets == 1 || target.Chance > 0;
        // Jewels spawn only if the mission's own Count is above 0 as well, whatever the row's
        // chance.
        out = {BlocksOf(level, BlockType::Jewel, target.BlockColor), mission.Count > 0 && drawn,
               std::string(ColorEn(target.BlockColor)) + " jewels", std::string(ColorKo(target.BlockColor)) + " 보석"};
        return true;
    }
    if (target.BlockType != BlockType::Gear) return false;
    out.whatEn = GearEn(target.GearType);
    out.whatKo = GearKo(target.GearType);
    // Rockets have to be handled before the general gear path, because BoardCollectTotal answers
    // -1 for them and they would be reported as unknown.
    if (target.GearType == GearType::Rocket) {
        // Play switches rocket spawning on with this target's chance.
        out.onBoard = GearsOf(level, GearType::Rocket);
        out.spawns = target.Chance > 0;
        return true;
    }
    // A total of 0 is still a known kind and goes on to the no-source test; only -1 turns into a
    // false result.
    out.onBoard = BoardCollectTotal(level, target.GearType);
    return out.onBoard >= 0;
}
} // namespace

int BoardCollectTotal(const LevelData& level, GearType gear)
{
    const int kind = static_cast<int>(gear);
    // The range test comes first, so a number outside the enum ends here with -1.
    if (kind < 0 || kind >= Defines::GearTypeCount) return -1;
    if (gear == GearType::Bubble) return static_cast<int>(Or(level.ExistBubbleDataList).size());
    if (gear == GearType::Ice1Layer || gear == GearType::Ice2Layer) {
        int layers = 0;
        // Blocks and gears can both carry ice. One block with a single layer and one gear with a
        // double layer give 3, and a target of either ice kind is measured against that same 3.
        auto add = [&layers](LayerType layer) {
            layers += layer == LayerType::Ice1Layer ? 1 : layer == LayerType::Ice2Layer ? 2 : 0;
        };
        for (const auto& b : Or(level.ExistBlockDataList)) add(b.LayerType);
        for (const auto& g : Or(level.ExistGearDataList)) add(g.LayerType);
        return layers;
    }
    if (gear == GearType::BoxLemon) return 4 * GearsOf(level, GearType::BoxLemon);
    if (Extensions::IsDollBoxType(gear)) return GearsOf(level, gear);
    return -1;
}

namespace {
LevelFinding Make(LevelFinding::Severity severity, int row, std::string code, std::string en, std::string ko)
{
    return {severity, row, std::move(code), std::move(en), std::move(ko)};
}

// The board as the first tray meets it: blocks and gears take their cells.
BoardGrid StartGrid(const LevelData& level)
{
    BoardGrid grid(level.RowCount, level.ColumnCount);
    for (const auto& b : Or(level.ExistBlockDataList)) grid.SetFilled(b.RowId, b.ColumnId, true);
    // Each position has its row in x and its column in y, and a gear fills all the cells it lists.
    for (const auto& g : Or(level.ExistGearDataList))
        for (const auto& p : g.Positions.value_or(std::vector<Platform::Vector2Int>{})) grid.SetFilled(p.x, p.y, true);
    return grid;
}

// The shapes the first tray can hold: the fixed wave 0 when there is one
// (an id of -1 is any catalogue shape), else the dynamic table.
std::set<int> FirstTrayShapes(const LevelData& level, const GlobalShapeList& catalogue)
{
    // A set, so a shape named in several entries is tried on the board once.
    std::set<int> ids;
    auto addAll = [&ids, &catalogue] { ids.insert(catalogue.Ids().begin(), catalogue.Ids().end()); };
    for (const auto& wave : Or(level.WaveCountSpecifiedShapeSpawnData)) {
        // Only a wave numbered 0 describes the first tray; later fixed waves have no bearing on
        // the starting board.
        if (wave.Count != 0) continue;
        for (const auto& entry : Or(wave.ShapeList)) {
            if (entry.ShapeId == -1)
                addAll();
            else
                ids.insert(entry.ShapeId);
        }
        // The first wave 0 found settles the answer, even with an empty list, so the dynamic table
        // is not mixed in.
        return ids;
    }
    const auto& table = Or(level.FailedCountSpecifiedShapeSpawnData);
    // Only the first row of the table is used for the first tray; the rows after it are ignored
    // here.
    if (!table.empty())
        for (const auto& entry : Or(table.front().ShapeList)) ids.insert(entry.ShapeId);
    return ids;
}

// One placeable shape is enough, so the search ends at the first fit. Ids the catalogue does not
// know, and shapes without cells, are passed over.
bool AnyFits(const BoardGrid& grid, const std::set<int>& ids, const GlobalShapeList& catalogue)
{
    std::vector<GridCell> offsets;
    for (const int id : ids) {
        const ShapeTemplate* shape = nullptr;
        if (!catalogue.TryGetShapeFromId(id, shape) || !shape || shape->ShapeBlocks.empty()) continue;
        // The buffer is shared between shapes, so it must be emptied before each one or cells of
        // the previous shape would be tested too.
        offsets.clear();
        // Cells are shifted so that an anchored shape starts at (0, 0). With offsets (-1, 2), cell
        // (1, 2) becomes (0, 0) and cell (1, 3) becomes (0, 1). The signs differ because the row
        // offset is added and the column offset subtracted.
        for (const auto& cell : shape->ShapeBlocks)
            offsets.push_back({cell.RowId + shape->StartOffsetX, cell.ColumnId - shape->StartOffSetY});
        if (grid.FitsAnywhere(offsets)) return true;
    }
    return false;
}
} // namespace

std::vector<LevelFinding> CheckLevelMission(const LevelData& level, const GlobalShapeList* catalogue)
{
    using S = LevelFinding::Severity;
    std::vector<LevelFinding> out;
    // Everything below reads the mission, so its absence is the single finding returned.
    if (!level.Achievement) {
        out.push_back(Make(S::Error, -1, "no-mission", "the level has no mission: choose a score or collect mission",
                           "레벨 목표가 없습니다: 점수 또는 모으기 목표를 지정하세요"));
        return out;
    }
    const Achievement& mission = *level.Achievement;

    // Runs before the mission type is looked at, so score and collect levels both get it. An empty
    // id set means nothing is known about the first tray, and no finding is made.
    if (catalogue) {
        const std::set<int> ids = FirstTrayShapes(level, *catalogue);
        if (!ids.empty() && !AnyFits(StartGrid(level), ids, *catalogue))
            out.push_back(
                Make(S::Error, -1, "full-board",
                     "no shape of the first tray fits on the board: clear some cells or deal smaller shapes",
                     "첫 웨이브의 어떤 블럭도 보드에 놓을 수 없습니다: 칸을 비우거나 더 작은 블럭을 지정하세요"));
    }

    if (mission.AchievementType == AchievementType::ScoreReached) {
        // When a level has both placed gears and rocket spawning, one warning is given and its
        // text names the gears.
        const bool gears = !Or(level.ExistGearDataList).empty();
        if (gears || level.IsSpawnRocket)
            out.push_back(Make(S::Warning, -1, "dead-weight",
                               std::string(gears ? "gears placed" : "rockets spawned") +
                                   " on a score level count for nothing: make it a collect mission or remove them",
                               std::string(gears ? "배치된 기어는" : "생성되는 로켓은") +
                                   " 점수 목표 레벨에서 아무 역할도 없습니다: 모으기 목표로 바꾸거나 제거하세요"));
        return out;
    }
    if (mission.AchievementType != AchievementType::Collect) return out; // LevelValidation names it

    const auto& targets = Or(mission.CollectDatas);
    for (size_t i = 0; i < targets.size(); ++i) {
        const CollectData& target = targets[i];
        // Rows are stored from 0, as they lie in the list; DescribeFinding adds 1 for display.
        const int row = static_cast<int>(i);
        Supply supply;
        // The tests run from kind to count to supply, and each one that fails ends the row, so a
        // row yields at most one finding.
        if (!SupplyOf(level, mission, target, supply)) {
            out.push_back(Make(S::Error, row, "unknown-target",
                               "a target of no known kind: choose a jewel, block or gear",
                               "알 수 없는 모으기 대상입니다: 보석, 블럭 또는 기어를 지정하세요"));
            continue;
        }
        // Handled before the supply, since a count of 0 or less could not be compared with it in
        // any useful way.
        if (target.Count <= 0) {
            out.push_back(
                Make(S::Warning, row, "count-not-positive",
                     "a collect count of " + std::to_string(target.Count) +
                         " is never shown and shifts the saved progress: give a count or remove the row",
                     "모으기 갯수 " + std::to_string(target.Count) +
                         "개는 표시되지 않고 저장된 진행을 어긋나게 합니다: 갯수를 지정하거나 행을 제거하세요"));
            continue;
        }
        // An endless supply meets any count: 10 red jewels are accepted with 2 on the board as
        // long as red jewels can spawn.
        if (supply.spawns) continue;
        // A rocket target that gets this far has a chance of 0 or less, which is why its message
        // can speak of the chance as well as of placing rockets.
        const bool rocket = target.BlockType == BlockType::Gear && target.GearType == GearType::Rocket;
        if (supply.onBoard == 0) {
            if (rocket)
                out.push_back(
                    Make(S::Error, row, "rocket-no-source",
                         "rockets to collect, but the rocket chance is 0 and no rocket is placed: give the "
                         "row a chance above 0 or place rockets",
                         "로켓을 모아야 하지만 로켓 생성확률이 0이고 배치된 로켓이 없습니다: 생성확률을 0보다 "
                         "크게 하거나 로켓을 배치하세요"));
            else
                out.push_back(Make(S::Error, row, "no-source",
                                   supply.whatEn + " to collect, but none is on the board and none can spawn: place "
                                                   "them or give them a spawn chance",
                                   supply.whatKo + "을(를) 모아야 하지만 보드에 없고 생성되지도 않습니다: 배치하거나 "
                                                   "생성확률을 지정하세요"));
            continue;
        }
        // Reached only with a finite supply above 0. With 3 doll boxes on the board, a count of 3
        // passes and a count of 5 is an error that suggests lowering it to 3.
        if (target.Count > supply.onBoard)
            out.push_back(Make(S::Error, row, "count-above-total",
                               std::to_string(target.Count) + " " + supply.whatEn +
                                   " to collect, but the board holds " + std::to_string(supply.onBoard) +
                                   ": lower the count to " + std::to_string(supply.onBoard) + " or place more",
                               supply.whatKo + " " + std::to_string(target.Count) + "개를 모아야 하지만 보드에는 " +
                                   std::to_string(supply.onBoard) + "개뿐입니다: 갯수를 " +
                                   std::to_string(supply.onBoard) + "개 이하로 낮추거나 더 배치하세요"));
    }
    return out;
}

// Warnings alone do not count, and an empty list gives false.
bool HasError(const std::vector<LevelFinding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const LevelFinding& f) { return f.severity == LevelFinding::Severity::Error; });
}

// Builds one line from level, severity, row, message and code. A no-source error on the first
// target of season 1, level 13 begins "Season1_Level13: error, collect row 1: " and ends with
// "[no-source]".
std::string DescribeFinding(const LevelData& level, const LevelFinding& finding, bool korean)
{
    const bool error = finding.severity == LevelFinding::Severity::Error;
    std::string text = "Season" + std::to_string(level.SeasonNumber) + "_Level" + std::to_string(level.LevelNumber) +
                       ": " + (korean ? (error ? "오류" : "경고") : (error ? "error" : "warning"));
    // Findings about the whole level have row -1 and leave the row part out.
    if (finding.row >= 0)
        text += korean ? ", 모으기 " + std::to_string(finding.row + 1) + "번째 행"
                       : ", collect row " + std::to_string(finding.row + 1);
    return text + ": " + (korean ? finding.messageKo : finding.messageEn) + " [" + finding.code + "]";
}

} // namespace DrennGames
