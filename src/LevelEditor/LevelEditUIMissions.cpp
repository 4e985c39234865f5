// LevelEditUI: the mission panel (score or collect rows) and its checks.
#include "LevelEditor/LevelEditUI.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "LevelEditor/EditorText.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditManager.h"
#include "LevelEditor/LevelEditorDefines.h"
#include "LevelEditor/LevelEditorStrings.h"
#include "Rules/LevelCheck.h"

#include "LevelEditor/EditUiLists.h"

namespace DrennGames::LevelEditor {

// The editor's enumerations and panel tables, as EditUiLists.h names them.
using namespace EditUi;

// --- missions ------------------------------------------------------------------------------------------------

void LevelEditUI::InitializeMissions()
{
    // Each row is initialized before ClearMissions calls Clear on it.
    for (auto& row : collectAchieveUIs) row.Initialize();
    ClearMissions();
}

// The result also serves as a prefix length when rows are shown again. That works because adding
// shows the first hidden row and removing hides the last shown one, which keeps the shown rows
// together at the top.
int LevelEditUI::ShownCollectRows() const
{
    return static_cast<int>(std::count_if(collectAchieveUIs.begin(), collectAchieveUIs.end(),
                                          [](const CollectAchieveUI& r) { return r.CollectAchieveBodyRectTr.shown; }));
}

void LevelEditUI::ClearMissions()
{
    // The toggles are changed silently, so the labels, the score body and the buttons have to be
    // reset by hand below. Leaving one out would show a state that disagrees with the toggles.
    toggleScoreAchieved.SetIsOnWithoutNotify(false);
    toggleCollect.SetIsOnWithoutNotify(false);
    tmpScoreEnabled.text = kOff;
    tmpCollectEnabled.text = kOff;
    inputScoreCountBodyRectTr.shown = false;
    tmpInputAchieveScoreCount.SetTextWithoutNotify("");
    inputFieldSpawnChance.SetTextWithoutNotify("");
    inputFieldSpawnChance.interactable = false;
    btnAddCollectList.interactable = false;
    btnRemoveCollectList.interactable = false;
    for (auto& row : collectAchieveUIs) row.Clear();
    // With the count at 0, the next switch to collect opens only the first row.
    LastCollectExpandCount = 0;
}

// Switching score on turns collect off, but switching it off leaves the other toggle alone.
// MissionCollectEnabled follows the same rule, so the two cannot keep flipping each other, and
// both missions can be off at once.
void LevelEditUI::MissionScoreAchieveEnabled(bool isEnable)
{
    tmpScoreEnabled.text = isEnable ? kOn : kOff;
    inputScoreCountBodyRectTr.shown = isEnable;
    if (isEnable) toggleCollect.SetIsOn(false);
}

void LevelEditUI::MissionCollectEnabled(bool isEnable)
{
    if (isEnable) {
        // The first row is shown even when the remembered count is 0, so a collect mission starts
        // with something to fill in. With a count of 3 the loop then shows rows 0, 1 and 2.
        collectAchieveUIs[0].CollectAchieveBodyRectTr.shown = true;
        for (int i = 0; i < LastCollectExpandCount && i < collectRowCount; ++i)
            collectAchieveUIs[static_cast<size_t>(i)].CollectAchieveBodyRectTr.shown = true;
        btnAddCollectList.interactable = btnRemoveCollectList.interactable = true;
        tmpCollectEnabled.text = kOn;
        toggleScoreAchieved.SetIsOn(false);
    } else {
        // Has to be counted before the rows are hidden. Taken afterwards it would be 0, and
        // switching collect back on would bring back one row instead of, say, three.
        LastCollectExpandCount = ShownCollectRows();
        for (auto& row : collectAchieveUIs) row.CollectAchieveBodyRectTr.shown = false;
        tmpCollectEnabled.text = kOff;
        btnAddCollectList.interactable = btnRemoveCollectList.interactable = false;
    }
    inputFieldSpawnChance.interactable = isEnable;
}

void LevelEditUI::MissionCollectAddButton()
{
    // Shows the first hidden row only. When all rows are already shown the loop finds nothing and
    // the call changes nothing.
    for (auto& row : collectAchieveUIs)
        if (!row.CollectAchieveBodyRectTr.shown) {
            row.CollectAchieveBodyRectTr.shown = true;
            break;
        }
    LastCollectExpandCount = ShownCollectRows();
}

void LevelEditUI::MissionCollectRemoveButton()
{
    // Walks from the last row to the first. The index is unsigned, so it is tested before being
    // decremented; a test for i >= 0 would never end the loop. The hidden row keeps its contents,
    // which reappear when it is added again.
    for (size_t i = collectAchieveUIs.size(); i-- > 0;)
        if (collectAchieveUIs[i].CollectAchieveBodyRectTr.shown) {
            collectAchieveUIs[i].CollectAchieveBodyRectTr.shown = false;
            break;
        }
    LastCollectExpandCount = ShownCollectRows();
}

// What a gear collect row can count on the board (the mission check's count).
int LevelEditUI::BoardTotal(const LevelData& level, GearType gear)
{
    // A negative total marks a gear kind the count does not support and becomes an exception. Zero
    // is an ordinary answer, which SetAchievementData refuses with a message.
    const int total = BoardCollectTotal(level, gear);
    if (total < 0) throw std::runtime_error("Not Implemented Check Count This GearType");
    return total;
}

// Turns the panel into a mission, or logs the reason and returns false. Values are gathered in
// locals and the achievement is written only once all checks have passed, so a refusal leaves it
// unchanged. If both toggles were on, score would win because it is tested first.
bool LevelEditUI::SetAchievementData(Achievement& achievement)
{
    if (toggleScoreAchieved.isOn) {
        int score = 0;
        if (!Positive(tmpInputAchieveScoreCount.text, score)) {
            LevelEditLog::Error("유효한 목표 점수가 입력되지 않았습니다.");
            return false;
        }
        achievement.AchievementType = AchievementType::ScoreReached;
        achievement.Count = score;
        // Leaves a present but empty list and drops any collect records from an earlier mission.
        achievement.CollectDatas.emplace();
        return true;
    }
    if (!toggleCollect.isOn) {
        LevelEditLog::Error("레벨 목표가 지정되지 않았습니다 !");
        return false;
    }
    const LevelData& level = manager.EditingLevelData();
    bool anyJewel = false;
    // The block type dropdown is read by position: 0 is normal, 1 jewel and 2 gear, as the
    // branches below show. Hidden rows are ignored because they may still hold old choices.
    for (const auto& row : collectAchieveUIs)
        anyJewel = anyJewel || (row.CollectAchieveBodyRectTr.shown && row.TmpDropdownBlockType.value == 1);
    int sharedChance = 0;
    // The shared chance is needed only when a jewel row is shown. Otherwise its field is not even
    // read, and the value stays 0.
    if (anyJewel && !Positive(inputFieldSpawnChance.text, sharedChance)) {
        LevelEditLog::Error("유효한 일반 생성확률 값이 아닙니다.");
        return false;
    }
    std::vector<CollectData> records;
    for (const auto& row : collectAchieveUIs) {
        if (!row.CollectAchieveBodyRectTr.shown) continue;
        const int kind = row.TmpDropdownBlockType.value;
        // Rocket is the one gear whose count must be typed and which has a chance of its own.
        // Other gears take their count from the board.
        const bool isRocket = kind == 2 && GearListValue(row.TmpDropdownGearType.value) == GearType::Rocket;
        int count = 0, chance = 0;
        if ((kind == 1 || isRocket) && !Positive(row.tmpInputFieldCollectCount.text, count)) {
            LevelEditLog::Error("유효한 모으기 갯수가 지정되지 않았습니다.");
            return false;
        }
        if (kind == 1 && !Positive(row.tmpInputFieldSpawnChance.text, chance)) {
            LevelEditLog::Error("유효한 모으기 블럭 생성확률 값이 아닙니다.");
            return false;
        }
        // A rocket row may have chance 0 when its rockets are placed; the level check says when they are not.
        if (isRocket) {
            const auto rocketChance = TryParseInt(row.tmpInputFieldSpawnChance.text);
            if (!rocketChance || *rocketChance < 0 || *rocketChance > 100) {
                LevelEditLog::Error("유효한 모으기 블럭 생성확률 값이 아닙니다.");
                return false;
            }
            chance = *rocketChance;
        }
        // The limit is inclusive: with a shared chance of 60, a rocket chance of 40 passes and 41
        // is refused. Without a jewel row only the rocket's own chance counts. Each rocket row is
        // tested separately against the shared chance.
        if (isRocket && chance + (anyJewel ? sharedChance : 0) > 100) {
            LevelEditLog::Error("로켓 모으기 행의 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다.");
            return false;
        }
        CollectData data;
        if (kind == 0) {
            // A typed count is kept; the panel never asked for one, so empty is 0.
            const std::string& typed = row.tmpInputFieldCollectCount.text;
            const auto normalCount = TryParseInt(typed);
            // An empty field has to be let through explicitly. Text that does not parse is refused
            // here instead of silently turning into 0 through value_or below.
            if (!typed.empty() && (!normalCount || *normalCount < 0)) {
                LevelEditLog::Error("유효한 모으기 갯수가 지정되지 않았습니다.");
                return false;
            }
            data = {BlockType::Normal, NormalColorValue(row.TmpDropdownDefaultColorType.value), GearType::None,
                    normalCount.value_or(0), 0};
        } else if (kind == 1) {
            data = {BlockType::Jewel, JewelColorValue(row.TmpDropdownJewelColorType.value), GearType::None, count,
                    chance};
        } else if (kind == 2) {
            const GearType gear = GearListValue(row.TmpDropdownGearType.value);
            if (gear == GearType::Rocket) {
                // Stored directly, because the board count that limits the other gears does not
                // apply to rockets.
                records.push_back({BlockType::Gear, BlockColor::None, gear, count, chance});
                continue;
            }
            // The count comes from the edited level, not from the panel. A total of 0 is refused,
            // since such a row could not be completed from the board.
            const int total = BoardTotal(level, gear);
            if (total <= 0) {
                LevelEditLog::Error("유효한 모으기 갯수가 설정되지 않았습니다.");
                return false;
            }
            // Empty: everything the board holds. A typed count the board cannot meet is refused, not lowered.
            int typed = total;
            if (!row.tmpInputFieldCollectCount.text.empty() && !Positive(row.tmpInputFieldCollectCount.text, typed)) {
                LevelEditLog::Error("유효한 모으기 갯수가 지정되지 않았습니다.");
                return false;
            }
            // If the board holds 12, an empty field gives 12, a typed 5 gives 5 and a typed 15 is
            // refused here.
            if (typed > total) {
                LevelEditLog::Error("모으기 갯수(" + std::to_string(typed) + ")가 보드에 있는 수(" +
                                        std::to_string(total) + ")보다 많습니다.",
                                    "The collect count (" + std::to_string(typed) + ") is more than the board holds (" +
                                        std::to_string(total) + ").");
                return false;
            }
            data = {BlockType::Gear, BlockColor::None, gear, typed, 0};
        } else {
            // Reached only if the dropdown holds a position outside 0 to 2.
            throw std::runtime_error("Invalid Action");
        }
        records.push_back(data);
    }
    achievement.AchievementType = AchievementType::Collect;
    // Count has two meanings: for a score mission it is the target score, for a collect mission
    // the shared spawn chance of the jewel rows. It is 0 when there are none, and
    // RefreshMissionData reads it back the same way.
    achievement.Count = anyJewel ? sharedChance : 0;
    achievement.CollectDatas = records;
    return true;
}

// The reverse of SetAchievementData: fills the panel from the edited level. It also repairs some
// invalid values in the level itself, so after loading, the edited level can differ from its file.
// Widgets are set silently, so labels, visibility and buttons are set here by hand.
void LevelEditUI::RefreshMissionData()
{
    LevelData& level = manager.EditingLevelData();
    if (!level.Achievement) {
        LevelEditLog::Error("유효하지 않은 목표가 설정되어있는 데이터입니다. 새로운 데이터가 할당됩니다.");
        // The replacement is a score mission with target 0, so the score branch below fills the
        // panel from it.
        level.Achievement = Achievement{AchievementType::ScoreReached, std::vector<CollectData>{}, 0};
    }
    Achievement& mission = *level.Achievement;
    if (mission.AchievementType == AchievementType::Collect) {
        toggleCollect.SetIsOnWithoutNotify(true);
        toggleScoreAchieved.SetIsOnWithoutNotify(false);
        tmpCollectEnabled.text = kOn;
        tmpScoreEnabled.text = kOff;
        inputScoreCountBodyRectTr.shown = false;
        btnAddCollectList.interactable = btnRemoveCollectList.interactable = true;
        inputFieldSpawnChance.interactable = true;
        auto& records = Ensure(mission.CollectDatas);
        const bool anyJewel = std::any_of(records.begin(), records.end(),
                                          [](const CollectData& c) { return c.BlockType == BlockType::Jewel; });
        // Checked only with a jewel record, because a collect mission without jewels is stored
        // with Count 0 on purpose. With a jewel, both 0 and 150 become 1.
        if (anyJewel && (mission.Count < 1 || mission.Count > 100)) {
            mission.Count = 1;
            LevelEditLog::Error("유효하지 않은 총 생성확률 값을 수정했습니다.");
        }
        inputFieldSpawnChance.SetTextWithoutNotify(std::to_string(mission.Count));
        // Checked before any row is filled, since each record needs a row at the same index.
        if (records.size() > collectAchieveUIs.size())
            throw std::out_of_range("Index was outside the bounds of the array.");
        // Rows beyond the last record keep their state, so the panel has to be cleared before a
        // level with fewer records is shown. The record is a reference, so the corrections below
        // change the edited level.
        for (size_t i = 0; i < records.size(); ++i) {
            CollectData& record = records[i];
            CollectAchieveUI& row = collectAchieveUIs[i];
            row.TmpDropdownBlockType.SetValueWithoutNotify(GetBlockTypeValue(record.BlockType));
            if (record.BlockType == BlockType::Normal)
                row.TmpDropdownDefaultColorType.SetValueWithoutNotify(GetDefaultBlockColor(record.BlockColor));
            else if (record.BlockType == BlockType::Jewel)
                row.TmpDropdownJewelColorType.SetValueWithoutNotify(GetJewelBlockColorValue(record.BlockColor));
            else
                row.TmpDropdownGearType.SetValueWithoutNotify(GetGearTypeValue(record.GearType));
            // Called by hand because the dropdown was set silently. The count and chance texts are
            // written after it, so the row ends up with the record's numbers.
            row.OnBlockTypeChanged(row.TmpDropdownBlockType.value);
            // Only the lower bound is corrected here: 0 or less becomes 1.
            if (record.BlockType == BlockType::Jewel && record.Chance <= 0) {
                record.Chance = 1;
                LevelEditLog::Error("유효하지 않은 생성확률 값을 수정했습니다.");
            }
            // Earlier builds saved the rocket row with chance 0, which play takes as
            // "no rockets"; the level's own rocket chance is what was meant.
            const bool rocketRow = record.BlockType == BlockType::Gear && record.GearType == GearType::Rocket;
            if (rocketRow && record.Chance <= 0 && level.IsSpawnRocket && level.RocketSpawnChance > 0.0f) {
                // The level's chance is a float and the row's an integer. 12.5 rounds to 13, while
                // 0.3 rounds to 0 and is raised to 1, so that a small chance does not turn back
                // into none.
                record.Chance = std::max(1, static_cast<int>(std::lround(level.RocketSpawnChance)));
                LevelEditLog::Log("로켓 모으기 행의 생성확률이 0이어서 레벨의 로켓 생성확률을 가져왔습니다.");
            }
            row.tmpInputFieldCollectCount.SetTextWithoutNotify(std::to_string(record.Count));
            row.tmpInputFieldSpawnChance.SetTextWithoutNotify(std::to_string(record.Chance));
            row.CollectAchieveBodyRectTr.shown = true;
        }
    } else if (mission.AchievementType == AchievementType::ScoreReached) {
        toggleScoreAchieved.SetIsOnWithoutNotify(true);
        tmpScoreEnabled.text = kOn;
        inputScoreCountBodyRectTr.shown = true;
        tmpInputAchieveScoreCount.SetTextWithoutNotify(std::to_string(mission.Count));
        toggleCollect.SetIsOnWithoutNotify(false);
        tmpCollectEnabled.text = kOff;
    } else {
        // An unknown mission type is not replaced by a default; it stops the refresh.
        throw NotImplementedException();
    }
    // Remembers the rows just shown, so switching collect off and on again brings back the same
    // number.
    LastCollectExpandCount = ShownCollectRows();
}

} // namespace DrennGames::LevelEditor
