/*
 * Turns the dropdown choices, toggles and texts of the mission and rocket panels into level data
 * and back. In the rocket and target panels ReadData() fills the controls from a level, and
 * TryWriteData() checks them and stores the result; when it refuses a value it logs a message,
 * returns false and leaves the level as it was. A dropdown holds a plain index, so its option
 * texts must stand in the order of the list that the index is looked up in. Loading and clearing
 * use the WithoutNotify setters, so what a change handler would have done is done by hand.
 */
#include "LevelEditor/MissionRowPanels.h"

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

// --- small panels ---------------------------------------------------------------------------------

void CollectAchieveUI::Initialize()
{
    TmpDropdownBlockType.options = {"Normal", "Jewel", "Gear"};
    TmpDropdownDefaultColorType.options = {"Red", "Orange", "Yellow", "Green", "LightBlue", "Blue", "Purple"};
    TmpDropdownJewelColorType.options = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
    // The options are built from kGearList in its own order, so a dropdown index is also an index
    // into that list; OnGearTypeChanged() relies on this.
    TmpDropdownGearType.options.clear();
    for (GearType g : kGearList) TmpDropdownGearType.options.push_back(GearTypeName(g));
    TmpDropdownBlockType.onValueChanged.AddListener([this](int i) { OnBlockTypeChanged(i); });
    TmpDropdownGearType.onValueChanged.AddListener([this](int i) { OnGearTypeChanged(i); });
    // Jewel then Normal, so that the Normal layout applies.
    TmpDropdownBlockType.SetValue(1);
    TmpDropdownBlockType.SetValue(0);
}

void CollectAchieveUI::OnBlockTypeChanged(int index)
{
    TmpDropdownDefaultColorType.shown = index == 0;
    TmpDropdownJewelColorType.shown = index == 1;
    TmpDropdownGearType.shown = index == 2;
    tmpInputFieldCollectCount.shown = true;
    tmpInputFieldSpawnChance.shown = index == 1;
    // The chance is reset with the block type: a value typed for a jewel row is gone after a
    // switch to Normal and comes back as 1.
    tmpInputFieldSpawnChance.SetTextWithoutNotify(index == 1 ? "1" : "0");
    // A gear row shows what its gear needs (a count for a rocket).
    if (index == 2) OnGearTypeChanged(TmpDropdownGearType.value);
}

void CollectAchieveUI::OnGearTypeChanged(int index)
{
    // The gear dropdown can change while the row is Normal or Jewel, and must not alter the fields
    // of such a row.
    if (TmpDropdownBlockType.value != 2) return;
    // An index of 16 or more throws. A negative one passes and counts as no rocket, because the
    // test below checks the sign before it reads the list.
    if (index > 15) throw std::runtime_error("Invalid GearType Value.");
    // Every gear row takes a count (empty: all the board holds); a rocket row
    // also its spawn chance, the one play uses, as a jewel row does.
    const bool rocket = index >= 0 && kGearList[static_cast<size_t>(index)] == GearType::Rocket;
    tmpInputFieldSpawnChance.SetTextWithoutNotify(rocket ? "1" : "0");
    tmpInputFieldSpawnChance.shown = rocket;
    tmpInputFieldCollectCount.shown = true;
}

void CollectAchieveUI::Clear()
{
    tmpInputFieldCollectCount.SetTextWithoutNotify("");
    tmpInputFieldSpawnChance.SetTextWithoutNotify("");
    TmpDropdownBlockType.SetValueWithoutNotify(0);
    TmpDropdownDefaultColorType.SetValueWithoutNotify(0);
    TmpDropdownJewelColorType.SetValueWithoutNotify(0);
    TmpDropdownGearType.SetValueWithoutNotify(0);
    // The silent setters above run no handler, so the Normal layout is applied by hand. That call
    // writes "0" into the chance field, which is why the field is emptied again after it.
    OnBlockTypeChanged(0);
    tmpInputFieldSpawnChance.SetTextWithoutNotify("");
    CollectAchieveBodyRectTr.shown = false;
}

void LevelEditRocketSpawn::Initialize()
{
    toggleIsSpawnRocket.onValueChanged.AddListener([this](bool on) {
        tmpInputField.interactable = on;
        if (!on) tmpInputField.SetTextWithoutNotify("");
    });
    // The listener runs on a change, so the starting state of the field has to be set here.
    tmpInputField.interactable = toggleIsSpawnRocket.isOn;
}

bool LevelEditRocketSpawn::TryWriteData(LevelData& data)
{
    if (!toggleIsSpawnRocket.isOn) {
        data.IsSpawnRocket = false;
        data.RocketSpawnChance = 0;
        return true;
    }
    const auto value = TryParseFloat(tmpInputField.text);
    if (!value) {
        LevelEditLog::Error("유효하지 않은 로켓 생성 확률이 입력되었습니다.");
        return false;
    }
    // Accepted are values above 0 up to and including 100: 0.5 and 100 pass, 0 and 100.5 do not.
    // The negated comparison also refuses NaN, which a plain test for 0 or less would let through.
    if (*value > 100.0f || !(*value > 0.0f)) {
        LevelEditLog::Error("로켓 생성확률의 범위는 0이상인 수 100까지 지정될 수 있습니다.");
        return false;
    }
    if (data.Achievement && data.Achievement->AchievementType == AchievementType::Collect &&
        *value + static_cast<float>(data.Achievement->Count) > 100.0f) {
        LevelEditLog::Error("로켓블럭 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다.");
        return false;
    }
    data.IsSpawnRocket = true;
    data.RocketSpawnChance = *value;
    return true;
}

void LevelEditRocketSpawn::ReadData(const LevelData& data)
{
    toggleIsSpawnRocket.SetIsOnWithoutNotify(data.IsSpawnRocket);
    tmpInputField.interactable = data.IsSpawnRocket;
    tmpInputField.SetTextWithoutNotify(data.RocketSpawnChance == 0.0f ? "" : FormatFloat(data.RocketSpawnChance));
    // Emptied first, so the chance of the level shown before does not stay when this one has no
    // rocket row. With several rocket rows the last one is shown.
    tmpMissionRocketChance.text.clear();
    if (data.Achievement && data.Achievement->AchievementType == AchievementType::Collect &&
        data.Achievement->CollectDatas)
        for (const CollectData& c : *data.Achievement->CollectDatas)
            if (c.BlockType == BlockType::Gear && c.GearType == GearType::Rocket)
                tmpMissionRocketChance.text = std::to_string(c.Chance);
}

TargetPriorityType PriorityTargetSlot::GetData() const
{
    if (tmpDropdown.value < 0 || tmpDropdown.value >= static_cast<int>(kPriorityList.size()))
        throw std::runtime_error("Invalid Target Priority Type !");
    return kPriorityList[static_cast<size_t>(tmpDropdown.value)];
}

// Reverses GetData(): a type found at position 3 of kPriorityList selects option 3. A type that is
// not in the list throws and leaves the dropdown as it was.
void PriorityTargetSlot::SetData(TargetPriorityType type)
{
    for (size_t i = 0; i < kPriorityList.size(); ++i)
        if (kPriorityList[i] == type) {
            tmpDropdown.SetValueWithoutNotify(static_cast<int>(i));
            return;
        }
    throw std::runtime_error("Invalid Target Priority Type !");
}

void PriorityTargetSlot::Clear()
{
    tmpDropdown.SetValueWithoutNotify(0);
    panel.shown = false;
}

void PriorityTargetSelector::Initialize()
{
    for (size_t i = 0; i < SlotCount; ++i) {
        slots[i].tmpDropdown.options = {"Bubble", "Ice", "BoxLemon", "BoxDoll", "Rocket", "Jewel", "Normal"};
        // The listeners hold this and the slot number, so the selector must stay at the same
        // address once Initialize() has run.
        slots[i].buttonRemove.onClick.AddListener([this, i] { ButtonSlotRemove(i); });
    }
    btnAddSlot.onClick.AddListener([this] { Add(); });
    btnRemoveSlot.onClick.AddListener([this] { Remove(); });
    btnDefault.onClick.AddListener([this] { Clear(); });
    Clear();
}

void PriorityTargetSelector::Clear()
{
    for (auto& slot : slots) slot.Clear();
    drawOrder.clear();
    tmpDefault.shown = true;
}

// Opens the first hidden slot, which may lie between shown ones: with slots 0 and 2 shown, slot 1
// opens and takes number 2, and slot 2 becomes number 3. When the seven slots are in use, nothing
// happens.
void PriorityTargetSelector::Add()
{
    for (size_t i = 0; i < SlotCount; ++i) {
        if (slots[i].panel.shown) continue;
        slots[i].panel.shown = true;
        std::erase(drawOrder, i);
        drawOrder.push_back(i);
        ReIndexSlot();
        tmpDefault.shown = false;
        return;
    }
}

// Hides the shown slot with the highest position, not the one added last. Its dropdown keeps its
// choice, so Add() brings that choice back; ButtonSlotRemove() resets it instead.
void PriorityTargetSelector::Remove()
{
    for (size_t i = SlotCount; i-- > 0;) {
        if (!slots[i].panel.shown) continue;
        slots[i].panel.shown = false;
        std::erase(drawOrder, i);
        // The search runs from the last slot down, so reaching slot 0 means the others are hidden
        // already and the list is now empty.
        if (i == 0) tmpDefault.shown = true;
        ReIndexSlot();
        return;
    }
}

void PriorityTargetSelector::ButtonSlotRemove(size_t target)
{
    if (target >= SlotCount) return;
    slots[target].Clear();
    std::erase(drawOrder, target);
    ReIndexSlot();
    tmpDefault.shown = std::none_of(slots.begin(), slots.end(), [](const auto& s) { return s.panel.shown; });
}

void PriorityTargetSelector::ReIndexSlot()
{
    // Numbers follow the slot position and skip hidden slots: slots 0, 3 and 5 show 1, 2 and 3.
    // TryWriteData() stores the types in this same order, not in drawOrder.
    int order = 1;
    for (auto& slot : slots)
        if (slot.panel.shown) slot.SetOrderCountText(order++);
}

bool PriorityTargetSelector::TryWriteData(LevelData& levelData)
{
    std::vector<TargetPriorityType> types;
    for (const auto& slot : slots) {
        if (!slot.panel.shown) continue;
        const TargetPriorityType type = slot.GetData();
        if (std::find(types.begin(), types.end(), type) != types.end()) {
            LevelEditLog::Error("타겟 우선순위 리스트에 중복된 요소가 존재합니다.");
            return false;
        }
        types.push_back(type);
    }
    // Reached once the duplicate check has passed for the shown slots. With no slot shown an empty
    // list is stored, which ReadData() shows like a missing one, with the default label.
    levelData.CustomTargetPriorityTypes = types;
    return true;
}

void PriorityTargetSelector::ReadData(const LevelData& levelData)
{
    Clear();
    if (levelData.CustomTargetPriorityTypes) {
        const auto& types = *levelData.CustomTargetPriorityTypes;
        // Thrown after Clear(), so the panel is left empty. An unknown type makes SetData() throw
        // further down, with the slots before it already shown.
        if (types.size() > SlotCount) throw std::out_of_range("Index was outside the bounds of the array.");
        for (size_t i = 0; i < types.size(); ++i) {
            slots[i].SetData(types[i]);
            slots[i].panel.shown = true;
            drawOrder.push_back(i);
        }
    }
    ReIndexSlot();
    tmpDefault.shown = std::none_of(slots.begin(), slots.end(), [](const auto& s) { return s.panel.shown; });
}

} // namespace DrennGames::LevelEditor
