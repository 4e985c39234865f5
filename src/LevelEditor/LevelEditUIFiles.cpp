// LevelEditUI: applying the panels to the level, save and load with their questions, test play.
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

// --- apply, save, load --------------------------------------------------------------------------------------------

void LevelEditUI::SaveAllDataAsync(bool isWriteJsonFile, std::function<void(bool)> onCompleted)
{
    // Captures onCompleted by reference, which is valid because fail is only used while this call
    // is still running.
    auto fail = [&onCompleted] {
        if (onCompleted) onCompleted(false);
    };
    LevelEditLog::Log("Processing...");
    LevelData& level = manager.EditingLevelData();
    int season = 0, number = 0;
    // Both fields are read before either number is stored, so a bad level number leaves the season
    // of the edited level unchanged as well.
    if (!Positive(inputFieldSeason.text, season) || !Positive(inputFieldLevel.text, number)) {
        LevelEditLog::Error(kInvalidSeasonLevel);
        return fail();
    }
    level.SeasonNumber = season;
    level.LevelNumber = number;
    // SetAchievementData needs an object to write into. From here on the steps write straight into
    // the edited level and nothing is rolled back, so a failure further down leaves the earlier
    // parts applied.
    if (!level.Achievement) level.Achievement.emplace();
    if (!SetAchievementData(*level.Achievement)) return fail();
    if (!rocketSpawnDataSetter.TryWriteData(level)) return fail();
    if (!TryDataSetLevelBlockSpawnData()) {
        LevelEditLog::Error("블럭 세트 적용 실패");
        return fail();
    }
    LevelEditLog::Log("Level Block Set Completed.");
    if (!TrySetWaveSpecifiedShapeSpawnList(Ensure(level.WaveCountSpecifiedShapeSpawnData))) {
        LevelEditLog::Error(
            "웨이브 지정 블럭 세트 적용 실패. 웨이브가 지정되지 않았거나 중복된 웨이브 숫자가 존재합니다.");
        return fail();
    }
    if (!priorityTargetSelector.TryWriteData(level)) return fail();
    LevelEditLog::Log("웨이브 지정 블록 세트 적용 성공");
    LevelEditLog::Log("레벨 데이터 적용 완료");
    // The apply-only path ends here, having called onCompleted before the function returns.
    // QuickLoad depends on that: its callback writes to a local variable.
    if (!isWriteJsonFile) {
        if (onCompleted) onCompleted(true);
        return;
    }
    // The check runs after all panels are applied, so it judges the level exactly as it would be
    // written. Apply-only calls, such as test play, do not reach it.
    if (!CheckBeforeSave(level)) return fail();
    LevelEditLog::Log("레벨 데이터 저장중...");
    manager.WriteLevelAssetWithPathTargeting(onCompleted);
}

// Logs every finding, not just the errors, so warnings are shown even when the save goes ahead.
// Only a finding of error severity makes it return false. Each finding is described twice because
// the log takes two texts for it.
bool LevelEditUI::CheckBeforeSave(const LevelData& level)
{
    const auto findings = CheckLevelMission(level, manager.globalShapeList);
    for (const LevelFinding& finding : findings)
        LevelEditLog::Log(DescribeFinding(level, finding, true), finding.severity == LevelFinding::Severity::Error,
                          DescribeFinding(level, finding, false));
    if (!HasError(findings)) return true;
    LevelEditLog::Error("레벨 검사에서 오류가 발견되어 저장하지 않았습니다.");
    return false;
}

void LevelEditUI::OnSaveButtonClick()
{
    // The handler tests the button state itself, so a call that arrives by another route while
    // saving is disabled does nothing.
    if (!buttonSaveAsset.interactable) return;
    SaveAllDataAsync(true, [this](bool ok) {
        if (ok) RefreshUI();
    });
}

// Reads into a local level first, so a failed read leaves the edited level and the fields as they
// were. On success the season and level fields take the numbers stored inside the file, while the
// load fields, if requested, take the numbers that were asked for.
bool LevelEditUI::LoadTarget(int season, int level, bool setLoadFieldsToTarget)
{
    LevelData loaded;
    std::string reason;
    if (!manager.ReadLevelData(season, level, loaded, &reason)) {
        LevelEditLog::Error(LevelEditManager::LevelFileName(season, level) + ": " + reason);
        LevelEditLog::Error("레벨 데이터 불러오기 실패");
        return false;
    }
    manager.SetLevelDataWithRefresh(loaded);
    inputFieldSeason.SetTextWithoutNotify(std::to_string(loaded.SeasonNumber));
    inputFieldLevel.SetTextWithoutNotify(std::to_string(loaded.LevelNumber));
    if (setLoadFieldsToTarget) {
        inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(season));
        inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(level));
    }
    CheckLevelJsonExistAndUpdateText();
    RefreshSeasonLevelInfoText();
    return true;
}

void LevelEditUI::LoadAllDataAsync(const std::function<void()>& onCancelled)
{
    int season = 0, level = 0;
    if (!Positive(inputFieldLoadSeason.text, season) || !Positive(inputFieldLoadLevel.text, level)) {
        LevelEditLog::Error(kInvalidSeasonLevel);
        return;
    }
    if (!Exists(season, level)) {
        LevelEditLog::Error("해당 시즌/레벨에 저장된 레벨 파일이 없습니다.");
        return;
    }
    // Season and level are captured by value because WarnPanel gets a copy of this closure and may
    // run it after the function has returned.
    auto load = [this, season, level] {
        if (LoadTarget(season, level, false)) LevelEditLog::Log("레벨 데이터 불러오기 성공");
    };
    const LevelData& edited = manager.EditingLevelData();
    // Without a file for the edited level there is nothing to compare it with, so it counts as
    // unsaved and the question is asked.
    if (!Exists(edited.SeasonNumber, edited.LevelNumber)) {
        WarnPanel::Ask(load, onCancelled, kUnsavedQuestion);
        return;
    }
    LevelData saved;
    if (!manager.ReadLevelData(edited.SeasonNumber, edited.LevelNumber, saved)) {
        LevelEditLog::Error("레벨 데이터 불러오기 실패");
        return;
    }
    if (!LevelData::IsCompare(saved, edited)) {
        WarnPanel::Ask(load, onCancelled, kUnsavedQuestion);
        return;
    }
    load();
}

// Loads a level by number after checking for unsaved work. It applies the panels first, so values
// typed but not yet applied take part in the comparison with the saved file.
void LevelEditUI::QuickLoad(int loadTargetSeason, int loadTargetLevel)
{
    if (!Exists(loadTargetSeason, loadTargetLevel)) {
        tmpLevelDataStatus.text = LevelEditorStrings::ShownRich("저장된 시즌/레벨 데이터가 없습니다.");
        LevelEditLog::Error("불러올 시즌/레벨 파일이 존재하지 않습니다.");
        // The load fields move to the requested numbers even though the file is missing, so the
        // step buttons can walk across a gap. From 3/7 a step of +1 to a missing 3/8 leaves 3/8 in
        // the fields, and the next press tries 3/9.
        inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(loadTargetSeason));
        inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(loadTargetLevel));
        return;
    }
    LevelData target;
    std::string reason;
    // A trial read whose result is dropped; LoadTarget reads the file again. It makes an
    // unreadable target fail before the panels are applied or a question is asked.
    if (!manager.ReadLevelData(loadTargetSeason, loadTargetLevel, target, &reason)) {
        LevelEditLog::Error(LevelEditManager::LevelFileName(loadTargetSeason, loadTargetLevel) + ": " + reason);
        LevelEditLog::Error("저장 데이터에 문제가 있습니다.");
        return;
    }
    // Copied before SaveAllDataAsync, which overwrites both numbers with the contents of the
    // fields. The comparison below must use the file the level had before that.
    const int ownSeason = manager.EditingLevelData().SeasonNumber;
    const int ownLevel = manager.EditingLevelData().LevelNumber;
    auto load = [this, loadTargetSeason, loadTargetLevel] {
        if (LoadTarget(loadTargetSeason, loadTargetLevel, true)) LevelEditLog::Log("빠른 데이터 불러오기 성공 !");
    };
    if (!Exists(ownSeason, ownLevel)) {
        WarnPanel::Ask(load, {}, kUnsavedQuestion);
        return;
    }
    bool applied = false;
    // The reference to applied is valid because an apply-only call runs the callback before it
    // returns. If a panel is refused, applied stays false and the quick load stops.
    SaveAllDataAsync(false, [&applied](bool ok) { applied = ok; });
    if (!applied) return;
    LevelData saved;
    if (!manager.ReadLevelData(ownSeason, ownLevel, saved)) {
        LevelEditLog::Error("저장 데이터에 문제가 있습니다.");
        return;
    }
    if (!LevelData::IsCompare(saved, manager.EditingLevelData())) {
        WarnPanel::Ask(load, {}, kUnsavedQuestion);
        return;
    }
    load();
}

void LevelEditUI::OnButtonLoadLevelCount(int amount)
{
    const auto season = TryParseInt(inputFieldLoadSeason.text);
    const auto level = TryParseInt(inputFieldLoadLevel.text);
    if (!season || !level || *season == 0) {
        LevelEditLog::Error("유효하지 않은 불러오기 시즌/레벨이 입력되었습니다");
        return;
    }
    // The sum is not range checked here. Stepping -1 from 2/1 asks for level 0 of season 2, and
    // QuickLoad stops unless such a file exists.
    QuickLoad(*season, *level + amount);
}

void LevelEditUI::OnButtonLoadSeasonCount(int amount)
{
    const auto season = TryParseInt(inputFieldLoadSeason.text);
    const auto level = TryParseInt(inputFieldLoadLevel.text);
    if (!season || !level || *season == 0) {
        LevelEditLog::Error("유효하지 않은 불러오기 시즌/레벨이 입력되었습니다");
        return;
    }
    // Only the season moves: +1 from 1/12 asks for 2/12.
    QuickLoad(*season + amount, *level);
}

void LevelEditUI::SwitchPathToggle()
{
    // Only ever turns a toggle on; switching the other one off is not done here.
    if (toggleReleasePath.isOn)
        toggleDebugPath.SetIsOn(true);
    else
        toggleReleasePath.SetIsOn(true);
}

void LevelEditUI::OnTabKey()
{
    if (focusedField == &inputFieldSeason) focusedField = &inputFieldLevel;
}

void LevelEditUI::OnButtonClearPlacedBlocks() { manager.ClearPlacedBlockData(); }

void LevelEditUI::OnButtonClearLevelDatas()
{
    // Nothing is cleared until the question is confirmed, and the empty second callback means that
    // cancelling has no further effect.
    WarnPanel::Ask(
        [this] {
            ClearMissions();
            ClearAllDefaultBlockSetSlot();
            ClearSpecifiedWaveSpawnDataSlots();
        },
        {}, "모든 레벨 데이터가 삭제됩니다. 진행하시겠습니까?");
}

// --- test play --------------------------------------------------------------------------------------------------------

void LevelEditUI::LevelTestModePlay()
{
    // Prevents a second start while the editor is locked. The lock is taken only after the panels
    // were applied, so a refused value leaves the editor usable for correcting it.
    if (locked) return;
    SaveAllDataAsync(false, [this](bool ok) {
        if (!ok) return;
        LevelEditLog::Log("테스트 플레이 모드 준비...");
        Lock(true);
        manager.DebugPlay();
    });
}

void LevelEditUI::OnFailedInputValueChanged(const std::string& text)
{
    // An emptied field keeps the previous count, so clearing it to type a new number does not
    // reset the value. Text that is not a number becomes 0, and -3 is raised to 0 while the field
    // still shows -3.
    if (text.empty()) return;
    const int value = TryParseInt(text).value_or(0);
    manager.TempFailedCount = std::max(0, value);
}

void LevelEditUI::OnWaveInputValueChanged(const std::string& text)
{
    if (text.empty()) return;
    int value = TryParseInt(text).value_or(0);
    if (value < 0) {
        value = 0;
        // Unlike the failed count, a negative wave is also corrected in the field, silently so
        // that this handler is not entered again.
        inputFieldWaveCount.SetTextWithoutNotify("0");
    }
    manager.TempWaveCount = value;
}

} // namespace DrennGames::LevelEditor
