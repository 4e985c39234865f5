// LevelEditUI: the spawn-set panels (block sets and wave-specified sets).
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

// --- spawn-set panels ---------------------------------------------------------------------------------------------------

void LevelEditUI::InitializeLevelBlockSetSlot()
{
    // One set to start with; the level's own sets show as many slots as it has.
    for (auto& slot : levelBlockSetSlotList) {
        // The listener below holds this slot by reference. That stays valid because the slots sit
        // in a std::array member and LevelEditUI can't be copied.
        slot.Initialize();
        // Comparing addresses picks out the first slot without needing an index.
        slot.panel.shown = &slot == &levelBlockSetSlotList.front();
        slot.ButtonOpenBlockSetViewer.onClick.AddListener(
            [this, &slot] { blockSetViewer.OpenBlockSetViewLevel(&slot); });
    }
}

// Unlike the block sets, this list may start with no slot shown, since
// TrySetWaveSpecifiedShapeSpawnList accepts an empty result.
void LevelEditUI::InitializeWaveSpecifiedSlot()
{
    for (auto& slot : waveSpecifiedSetSlotsList) {
        slot.Initialize();
        slot.panel.shown = false;
    }
}

// Shows the first hidden slot and leaves its contents as they were, so a slot hidden by
// ButtonRemoveLevelBlockSet comes back with its old data. With all slots shown the call does
// nothing.
void LevelEditUI::ButtonAddLevelBlockSet()
{
    for (auto& slot : levelBlockSetSlotList)
        if (!slot.panel.shown) {
            slot.panel.shown = true;
            return;
        }
}

void LevelEditUI::ButtonRemoveLevelBlockSet()
{
    // The test runs before the decrement, so with 5 slots i goes from 4 down to 0 and the unsigned
    // index never wraps inside the body. The first slot can be hidden too, and
    // TryDataSetLevelBlockSpawnData then returns false.
    for (size_t i = levelBlockSetSlotList.size(); i-- > 0;)
        if (levelBlockSetSlotList[i].panel.shown) {
            levelBlockSetSlotList[i].panel.shown = false;
            return;
        }
}

void LevelEditUI::ButtonIncreaseWaveSpecifiedSpawnDataSlot()
{
    for (auto& slot : waveSpecifiedSetSlotsList)
        if (!slot.panel.shown) {
            slot.panel.shown = true;
            return;
        }
}

void LevelEditUI::ButtonDecreaseWaveSpecifiedSpawnDataSlot()
{
    for (size_t i = waveSpecifiedSetSlotsList.size(); i-- > 0;)
        if (waveSpecifiedSetSlotsList[i].panel.shown) {
            waveSpecifiedSetSlotsList[i].panel.shown = false;
            return;
        }
}

// Replaces the shapes of the first slot only. The edited level gets them when
// TryDataSetLevelBlockSpawnData runs while that slot is shown.
void LevelEditUI::SetDefaultBlockSet(const std::vector<ShapeData>& datas)
{
    levelBlockSetSlotList[0].ShapeDataList = datas;
}

// Builds the sets in a local list and moves it into the level at the end, so a false return leaves
// the level's own sets untouched. Hidden slots are skipped even when they hold data.
bool LevelEditUI::TryDataSetLevelBlockSpawnData()
{
    std::vector<ShapeSpawnData> sets;
    for (const auto& slot : levelBlockSetSlotList) {
        if (!slot.panel.shown) continue;
        ShapeSpawnData set;
        // The failed-count field and the order flag of a loaded set go back as they came.
        set.Count = TryParseInt(slot.InputFieldFailedCount.text).value_or(0);
        set.IsRandomOrder = slot.IsRandomOrder;
        set.ShapeList = slot.ShapeDataList;
        // List entries count from 0 and stored difficulties from 1, so entry 2 is stored as 3.
        // RefreshDefaultBlockSetSlot takes the 1 off again.
        set.Difficulty = static_cast<Defines::ShapeSpawnDifficulty>(slot.DropdownDynamicSystemDifficulty.value + 1);
        sets.push_back(std::move(set));
    }
    if (sets.empty()) return false;
    manager.EditingLevelData().FailedCountSpecifiedShapeSpawnData = std::move(sets);
    return true;
}

// The output list is cleared first and may be partly filled when this returns false, so use it
// only after true. No shown slot gives an empty list and true.
bool LevelEditUI::TrySetWaveSpecifiedShapeSpawnList(std::vector<ShapeSpawnData>& list)
{
    list.clear();
    for (const auto& slot : waveSpecifiedSetSlotsList) {
        if (!slot.panel.shown) continue;
        ShapeSpawnData set;
        if (!slot.TryGetWaveSpecifiedShapeSpawnData(set)) return false;
        list.push_back(std::move(set));
    }
    // Two sets may not share a wave: with counts 5, 8, 5 the third insert reports a duplicate and
    // the whole list is refused.
    std::set<int> waves;
    for (const auto& set : list)
        if (!waves.insert(set.Count).second) return false;
    return true;
}

void LevelEditUI::RefreshDefaultBlockSetSlot()
{
    // All slots are reset first, so a level with fewer sets than the previous one shows no
    // leftovers.
    for (auto& slot : levelBlockSetSlotList) {
        slot.Clear();
        slot.panel.shown = false;
    }
    const auto& sets = manager.EditingLevelData().FailedCountSpecifiedShapeSpawnData;
    // As many slots as the level has sets, and one for a level without any.
    levelBlockSetSlotList.front().panel.shown = true;
    if (!sets) return;
    // Checked before the fill loop, which indexes the fixed array by set number. A sixth set would
    // run past the 5 slots.
    if (sets->size() > levelBlockSetSlotList.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    for (size_t i = 0; i < sets->size(); ++i) {
        const ShapeSpawnData& set = (*sets)[i];
        auto& slot = levelBlockSetSlotList[i];
        slot.InputFieldFailedCount.SetTextWithoutNotify(std::to_string(set.Count));
        // A set without a shape list is shown as an empty one, and applying the panel then stores
        // an empty list instead of none.
        slot.ShapeDataList = set.ShapeList ? *set.ShapeList : std::vector<ShapeData>{};
        slot.IsRandomOrder = set.IsRandomOrder;
        const int difficulty = static_cast<int>(set.Difficulty) - 1;
        // A stored 3 selects entry 2. A value outside the list, such as 0 which gives -1, falls
        // back to entry 0.
        slot.DropdownDynamicSystemDifficulty.SetValueWithoutNotify(
            difficulty >= 0 && difficulty < LevelBlockSetSlot::DifficultyCount ? difficulty : 0);
        slot.panel.shown = true;
    }
}

void LevelEditUI::RefreshWaveSpecifiedShapeSpawnList()
{
    // Runs before the check for missing sets, so slots filled from an earlier level are reset even
    // when this level has none.
    for (auto& slot : waveSpecifiedSetSlotsList) slot.ButtonRemove();
    const auto& sets = manager.EditingLevelData().WaveCountSpecifiedShapeSpawnData;
    if (!sets) return;
    if (sets->size() > waveSpecifiedSetSlotsList.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    for (size_t i = 0; i < sets->size(); ++i) waveSpecifiedSetSlotsList[i].Show((*sets)[i]);
}

void LevelEditUI::ClearAllDefaultBlockSetSlot()
{
    for (auto& slot : levelBlockSetSlotList) slot.Clear();
}

void LevelEditUI::ClearSpecifiedWaveSpawnDataSlots()
{
    for (auto& slot : waveSpecifiedSetSlotsList) slot.ButtonRemove();
}

void LevelEditUI::RefreshBlockSetSlots(const std::map<std::string, std::vector<ShapeData>>& dictionary)
{
    // Rows are blanked and reused, never erased, so the pool only grows and surplus rows stay
    // hidden.
    for (auto& row : spawnedBlockSetSlotList) {
        row.ShapeSpawnDataDictionaryKey.clear();
        row.InputFieldBlockSetName.SetTextWithoutNotify("");
        row.panel.shown = false;
    }
    while (spawnedBlockSetSlotList.size() < dictionary.size()) {
        const size_t k = spawnedBlockSetSlotList.size();
        // Growing a deque at its end leaves existing rows at their addresses, so pointers to their
        // controls remain valid.
        auto& row = spawnedBlockSetSlotList.emplace_back();
        // The listener keeps the row number, not the key, because a later refresh can give the
        // same row another key. The key is looked up at click time, and one no longer in the
        // dictionary opens nothing.
        row.ButtonOnViewBlockSet.onClick.AddListener([this, k] {
            const auto& key = spawnedBlockSetSlotList[k].ShapeSpawnDataDictionaryKey;
            const auto it = manager.ShapeSpawnDataDictionary.find(key);
            if (it != manager.ShapeSpawnDataDictionary.end()) blockSetViewer.OpenBlockSetView(key, it->second, true);
        });
    }
    size_t i = 0;
    // The map iterates in key order, so the rows appear sorted by name.
    for (const auto& [key, list] : dictionary) {
        auto& row = spawnedBlockSetSlotList[i++];
        row.ShapeSpawnDataDictionaryKey = key;
        row.InputFieldBlockSetName.SetTextWithoutNotify(key);
        row.panel.shown = true;
    }
}

void LevelEditUI::ButtonOpenCreateBlockSetPopup() { createBlockSetJsonRectTr.shown = true; }
void LevelEditUI::ButtonCloseCreateBlockSetPopup() { createBlockSetJsonRectTr.shown = false; }

void LevelEditUI::ButtonCreateBlockSet(const std::string& createJsonFileName)
{
    if (createJsonFileName.empty()) return;
    if (!LevelEditManager::IsValidTemplateName(createJsonFileName)) {
        LevelEditLog::Error("템플릿 이름에는 영문, 숫자, '_', '-', '.'만 쓸 수 있습니다.");
        return;
    }
    // Dictionary keys carry the extension: "setA" becomes "setA.json", and the duplicate check
    // compares that full key.
    const std::string key = createJsonFileName + ".json";
    if (manager.ShapeSpawnDataDictionary.contains(key))
        throw std::runtime_error("This key isAlready Exist ! Key: " + createJsonFileName);
    // The new template starts with no shapes. It must be in the dictionary before the write and
    // the dropdown rebuild that follow.
    manager.ShapeSpawnDataDictionary[key] = {};
    manager.WriteToJsonShapeSpawnDictionary();
    createBlockSetJsonRectTr.shown = false;
    blockSetViewer.GenerateBlockSetDropdown();
}

} // namespace DrennGames::LevelEditor
