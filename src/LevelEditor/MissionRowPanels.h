#pragma once
// The small panels of the editor's mission and rocket rules: one collect row
// (what to collect, how many, its chance), the rocket rule, and the rocket
// target order (up to seven slots). Each reads and writes its part of the
// level; LevelEditUI holds them and applies them in its fixed order.
#include <array>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "LevelEditor/EditorControls.h"
#include "LevelEditor/LevelEditorDefines.h"

namespace DrennGames::LevelEditor {

struct CollectAchieveUI {
    Panel CollectAchieveBodyRectTr{{false}};
    Dropdown TmpDropdownBlockType;        // 0 Normal, 1 Jewel, 2 Gear
    Dropdown TmpDropdownDefaultColorType; // 0..6 -> Red..Purple
    Dropdown TmpDropdownJewelColorType;   // 0 Red, 1 Orange, 2 Yellow, 3 Green, 4 Blue, 5 Purple
    Dropdown TmpDropdownGearType;         // see GearListValue
    InputField tmpInputFieldCollectCount;
    InputField tmpInputFieldSpawnChance;

    void Initialize();
    void OnBlockTypeChanged(int index);
    void OnGearTypeChanged(int index);
    void Clear();
};

struct LevelEditRocketSpawn {
    Toggle toggleIsSpawnRocket;
    InputField tmpInputField;
    // The chance that play uses for a rocket collect mission: the rocket
    // row's own, shown here (empty without a rocket row).
    Label tmpMissionRocketChance;

    void Initialize();
    bool TryWriteData(LevelData& data);
    void ReadData(const LevelData& data);
};

struct PriorityTargetSlot {
    Label tmpOrder;
    Dropdown tmpDropdown; // 0 Bubble, 1 Ice, 2 BoxLemon, 3 BoxDoll, 4 Rocket, 5 Jewel, 6 Normal
    Button buttonRemove;
    Panel panel{{false}};

    Defines::TargetPriorityType GetData() const;
    void SetData(Defines::TargetPriorityType type);
    void SetOrderCountText(int index) { tmpOrder.text = std::to_string(index); }
    void Clear();
};

struct PriorityTargetSelector {
    static constexpr size_t SlotCount = 7;
    std::array<PriorityTargetSlot, SlotCount> slots;
    std::vector<size_t> drawOrder; // shown slots, last shown drawn last
    Button btnAddSlot;
    Button btnRemoveSlot;
    Button btnDefault;
    Label tmpDefault;

    void Initialize();
    void Clear();
    void Add();
    void Remove();
    void ButtonSlotRemove(size_t target);
    void ReIndexSlot();
    bool TryWriteData(LevelData& levelData);
    void ReadData(const LevelData& levelData);
};

} // namespace DrennGames::LevelEditor
