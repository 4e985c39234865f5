/*
 * Connects the editor's panels to the manager and the level being edited. Start binds the
 * controls, prepares the rows and locks the panels; the manager's completion event later fills the
 * lists that depend on templates and unlocks them. Input travels from a control's event to the
 * manager or straight into the level, while RefreshUI goes the other way and writes the path, size
 * and number controls without raising their events, so that showing a level is not taken for an
 * edit. Log messages arrive through a listener held for the object's lifetime, and Controls gives
 * access to the controls by name.
 */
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

// --- list mappings -----------------------------------------------------------------------------

BlockColor LevelEditUI::NormalColorValue(int index)
{
    // The seven normal colours have the values 1 to 7 in dropdown order, so index 0 gives colour
    // 1. GetDefaultBlockColor is the reverse.
    if (index < 0 || index > 6) throw std::runtime_error("Invalid Action");
    return static_cast<BlockColor>(index + 1);
}
BlockColor LevelEditUI::JewelColorValue(int index)
{
    // Jewel colours follow the order of kJewelList, not their enum values, so the index is looked
    // up in the table.
    if (index < 0 || index >= static_cast<int>(kJewelList.size())) throw std::runtime_error("Invalid Action");
    return kJewelList[static_cast<size_t>(index)];
}
GearType LevelEditUI::GearListValue(int index)
{
    if (index < 0 || index >= static_cast<int>(kGearList.size())) throw std::runtime_error("Invalid Action");
    return kGearList[static_cast<size_t>(index)];
}
int LevelEditUI::GetBlockTypeValue(BlockType type)
{
    // These numbers are the rows of a block type dropdown, so they have to keep the order of its
    // options.
    switch (type) {
    case BlockType::Normal: return 0;
    case BlockType::Jewel: return 1;
    case BlockType::Gear: return 2;
    default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(type)));
    }
}
int LevelEditUI::GetDefaultBlockColor(BlockColor color)
{
    const int v = static_cast<int>(color);
    // Colour 3 gives index 2, which NormalColorValue turns back into 3. A value outside 1 to 7
    // throws instead of selecting a wrong row.
    if (v < 1 || v > 7) throw ArgumentOutOfRangeException("blockColor", std::to_string(v));
    return v - 1;
}
int LevelEditUI::GetJewelBlockColorValue(BlockColor color)
{
    // The reverse of JewelColorValue: the position in the table is the dropdown index, and a
    // colour that is not in the table throws.
    for (size_t i = 0; i < kJewelList.size(); ++i)
        if (kJewelList[i] == color) return static_cast<int>(i);
    throw ArgumentOutOfRangeException("blockColor", std::to_string(static_cast<int>(color)));
}
int LevelEditUI::GetGearTypeValue(GearType type)
{
    // The reverse of GearListValue, over the same table, so a change in the table's order moves
    // both directions together.
    for (size_t i = 0; i < kGearList.size(); ++i)
        if (kGearList[i] == type) return static_cast<int>(i);
    throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(type)));
}

// --- the panels ------------------------------------------------------------------------------------

LevelEditUI::LevelEditUI(LevelEditManager& m) : manager(m)
{
    // The listener captures this object, so its handle is kept for the destructor to remove.
    logListener = LevelEditLog::LoggerAction().AddListener(
        [this](const std::string& text, bool isError, const std::string& english) {
            PrintErrorLog(text, isError, english);
        });
    palettes[0] = LevelEditBlockSelector::BlockPalette();
    for (const auto& s : LevelEditBlockSelector::GearPalette()) {
        // Panel 0 holds the blocks, panel 1 the gears, and panel 2 the bubble and the layer types
        // that lie over a cell. OpenSelectionPanel uses the same numbers.
        const bool coating = s.GearTypeEnum == GearType::Bubble || Extensions::IsLayerType(s.GearTypeEnum);
        palettes[coating ? 2 : 1].push_back(s);
    }
    // Option i is the tile size with value i, which lets the dropdown's listener cast its value
    // straight to TileSize.
    dropdownTileSize.options.clear();
    for (int i = 0; i < LevelEditorDefines::TileSizeCount; ++i)
        dropdownTileSize.options.push_back(
            LevelEditorDefines::TileSizeName(static_cast<LevelEditorDefines::TileSize>(i)));
}

// Without this a message logged later would call into a destroyed object.
LevelEditUI::~LevelEditUI() { LevelEditLog::LoggerAction().RemoveListener(logListener); }

void LevelEditUI::PrintErrorLog(const std::string& message, bool isError, const std::string& english)
{
    // A caller that gives no English text gets one derived from the message itself.
    const std::string inEnglish = english.empty() ? LevelEditorStrings::English(message) : english;
    tmpLogger.text = LevelEditorStrings::Shown(message, inEnglish);
    tmpLoggerEnglish = inEnglish;
    lastLogIsError = isError;
    // The label shows the latest message, while the list keeps the earlier ones as well.
    logLines.push_back({tmpLogger.text, inEnglish, isError});
}

void LevelEditUI::Start()
{
    LevelEditLog::Log("플로릭스 에디터 초기화중...");
    // The panels stay locked until the manager reports that its delayed start-up is done;
    // OnInitializeCompleted unlocks them.
    Lock(true);
    // Meant to run once, since a second call would add every listener again.
    BindControls();
    InitializeMissions();
    rocketSpawnDataSetter.Initialize();
    priorityTargetSelector.Initialize();
    blockSetViewer.Initialize(&manager);
    InitializeLevelBlockSetSlot();
    InitializeWaveSpecifiedSlot();
    // The missions, slots and selectors are initialized above, because showing the level writes
    // into them.
    RefreshUI();
    inputFieldSeason.SetText("1");
    inputFieldLevel.SetText("0");
    inputFieldLoadSeason.SetText("1");
    inputFieldLoadLevel.SetText("0");
    shapeIdSelector.Initialize(manager.globalShapeList);
    for (auto& panel : Selections) panel.shown = false;
    // Comes last because the index stores the addresses of rows, which have to be in place by
    // then.
    BuildIndex();
}

void LevelEditUI::BindControls()
{
    manager.OnInitializeCompleted.AddListener([this] { OnInitializeCompleted(); });
    toggleReleasePath.onValueChanged.AddListener([this](bool on) {
        if (on) {
            // The manager's flag is set before the other toggle is turned off. That toggle's
            // listener reads the flag, and with the old value it would take itself for the active
            // path and switch itself back on.
            manager.SetIsReleasePath(true);
            toggleDebugPath.SetIsOn(false);
        } else if (manager.IsReleasePath) {
            // Clicking the active path off is undone without an event, so this listener is not
            // entered a second time.
            toggleReleasePath.SetIsOnWithoutNotify(true); // one of the two is always on
            return;
        }
        CheckLevelJsonExistAndUpdateText();
    });
    toggleDebugPath.onValueChanged.AddListener([this](bool on) {
        if (on) {
            manager.SetIsReleasePath(false);
            toggleReleasePath.SetIsOn(false);
        } else if (!manager.IsReleasePath) {
            toggleDebugPath.SetIsOnWithoutNotify(true);
            return;
        }
        // The two paths are different folders, so the same season and level may exist in one and
        // not in the other.
        CheckLevelJsonExistAndUpdateText();
    });
    toggleForcedBlockOverride.onValueChanged.AddListener([this](bool on) { manager.SetIsForcedBlockOverride(on); });
    // A size change ends in the same handler as start-up, which fills the template lists again and
    // unlocks the panels.
    dropdownTileSize.onValueChanged.AddListener([this](int value) {
        manager.ChangeTileSizeAsync(static_cast<LevelEditorDefines::TileSize>(value),
                                    [this] { OnInitializeCompleted(); });
    });
    buttonPlay.onClick.AddListener([this] { LevelTestModePlay(); });
    // The flag tells the shared handler which number was typed: true for the season, false for the
    // level.
    inputFieldSeason.onValueChanged.AddListener([this](const std::string& t) { OnLevelFieldChanged(true, t); });
    inputFieldLevel.onValueChanged.AddListener([this](const std::string& t) { OnLevelFieldChanged(false, t); });
    inputFieldLoadSeason.onValueChanged.AddListener(
        [this](const std::string& t) { OnLoadSeasonLevelInputFieldEvent(t); });
    inputFieldLoadLevel.onValueChanged.AddListener(
        [this](const std::string& t) { OnLoadSeasonLevelInputFieldEvent(t); });
    inputFieldFailedCount.onValueChanged.AddListener([this](const std::string& t) { OnFailedInputValueChanged(t); });
    inputFieldWaveCount.onValueChanged.AddListener([this](const std::string& t) { OnWaveInputValueChanged(t); });
    buttonSaveAsset.onClick.AddListener([this] { OnSaveButtonClick(); });
    // The function handed over is the cancel path; it just logs that loading was called off.
    buttonLoadAsset.onClick.AddListener(
        [this] { LoadAllDataAsync([] { LevelEditLog::Log("레벨 데이터 불러오기 취소"); }); });
    buttonClearPlacedBlocks.onClick.AddListener([this] { OnButtonClearPlacedBlocks(); });
    buttonClearLevelDatas.onClick.AddListener([this] { OnButtonClearLevelDatas(); });
    buttonUndo.onClick.AddListener([this] { manager.Undo(); });
    buttonRedo.onClick.AddListener([this] { manager.Redo(); });
    buttonBlockSelection.onClick.AddListener([this] { OpenSelectionPanel(0); });
    buttonGearSelection.onClick.AddListener([this] { OpenSelectionPanel(1); });
    buttonCoatingSelection.onClick.AddListener([this] { OpenSelectionPanel(2); });
    for (size_t i = 0; i < 3; ++i)
        buttonsSelectionClose[i].onClick.AddListener([this, i] { Selections[i].shown = false; });
    for (auto& palette : palettes)
        for (auto& selector : palette) {
            // The callback holds its own copy of the selector, so a click does not depend on the
            // palette entry staying where it is.
            const LevelEditBlockSelector copy = selector;
            selector.AddListenerToButton([this, copy] { manager.AddListenerToBlockSelectionButton(copy); });
        }
    toggleScoreAchieved.onValueChanged.AddListener([this](bool on) { MissionScoreAchieveEnabled(on); });
    toggleCollect.onValueChanged.AddListener([this](bool on) { MissionCollectEnabled(on); });
    btnAddCollectList.onClick.AddListener([this] { MissionCollectAddButton(); });
    btnRemoveCollectList.onClick.AddListener([this] { MissionCollectRemoveButton(); });
    buttonAddLevelBlockSet.onClick.AddListener([this] { ButtonAddLevelBlockSet(); });
    buttonRemoveLevelBlockSet.onClick.AddListener([this] { ButtonRemoveLevelBlockSet(); });
    buttonIncreaseWaveSpecifiedSlot.onClick.AddListener([this] { ButtonIncreaseWaveSpecifiedSpawnDataSlot(); });
    buttonDecreaseWaveSpecifiedSlot.onClick.AddListener([this] { ButtonDecreaseWaveSpecifiedSpawnDataSlot(); });
    buttonOpenCreateBlockSetPopup.onClick.AddListener([this] { ButtonOpenCreateBlockSetPopup(); });
    buttonCloseCreateBlockSetPopup.onClick.AddListener([this] { ButtonCloseCreateBlockSetPopup(); });
    buttonCreateBlockSet.onClick.AddListener([this] { ButtonCreateBlockSet(inputFieldCreateBlockSetName.text); });
}

void LevelEditUI::BuildIndex()
{
    // Starts from an empty index so that no address from an earlier build remains. Names follow
    // the members, with a dot for a nested control and [i] for a row, and the map chosen tells the
    // kind of control.
    index = {};
    auto& f = index.fields;
    auto& t = index.toggles;
    auto& l = index.lists;
    auto& b = index.buttons;
    f["inputFieldSeason"] = &inputFieldSeason;
    f["inputFieldLevel"] = &inputFieldLevel;
    f["inputFieldLoadSeason"] = &inputFieldLoadSeason;
    f["inputFieldLoadLevel"] = &inputFieldLoadLevel;
    f["tmpInputAchieveScoreCount"] = &tmpInputAchieveScoreCount;
    f["inputFieldSpawnChance"] = &inputFieldSpawnChance;
    f["rocketSpawnDataSetter.tmpInputField"] = &rocketSpawnDataSetter.tmpInputField;
    f["inputFieldFailedCount"] = &inputFieldFailedCount;
    f["inputFieldWaveCount"] = &inputFieldWaveCount;
    f["inputFieldCreateBlockSetName"] = &inputFieldCreateBlockSetName;
    t["toggleReleasePath"] = &toggleReleasePath;
    t["toggleDebugPath"] = &toggleDebugPath;
    t["toggleForcedBlockOverride"] = &toggleForcedBlockOverride;
    t["toggleScoreAchieved"] = &toggleScoreAchieved;
    t["toggleCollect"] = &toggleCollect;
    t["rocketSpawnDataSetter.toggleIsSpawnRocket"] = &rocketSpawnDataSetter.toggleIsSpawnRocket;
    l["dropdownTileSize"] = &dropdownTileSize;
    l["blockSetViewer.DropdownBlockSet"] = &blockSetViewer.DropdownBlockSet;
    b["buttonSaveAsset"] = &buttonSaveAsset;
    b["buttonLoadAsset"] = &buttonLoadAsset;
    b["buttonPlay"] = &buttonPlay;
    b["buttonClearPlacedBlocks"] = &buttonClearPlacedBlocks;
    b["buttonClearLevelDatas"] = &buttonClearLevelDatas;
    b["buttonUndo"] = &buttonUndo;
    b["buttonRedo"] = &buttonRedo;
    b["buttonBlockSelection"] = &buttonBlockSelection;
    b["buttonGearSelection"] = &buttonGearSelection;
    b["buttonCoatingSelection"] = &buttonCoatingSelection;
    b["btnAddCollectList"] = &btnAddCollectList;
    b["btnRemoveCollectList"] = &btnRemoveCollectList;
    b["priorityTargetSelector.btnAddSlot"] = &priorityTargetSelector.btnAddSlot;
    b["priorityTargetSelector.btnRemoveSlot"] = &priorityTargetSelector.btnRemoveSlot;
    b["priorityTargetSelector.btnDefault"] = &priorityTargetSelector.btnDefault;
    b["buttonAddLevelBlockSet"] = &buttonAddLevelBlockSet;
    b["buttonRemoveLevelBlockSet"] = &buttonRemoveLevelBlockSet;
    b["buttonIncreaseWaveSpecifiedSlot"] = &buttonIncreaseWaveSpecifiedSlot;
    b["buttonDecreaseWaveSpecifiedSlot"] = &buttonDecreaseWaveSpecifiedSlot;
    b["buttonOpenCreateBlockSetPopup"] = &buttonOpenCreateBlockSetPopup;
    b["buttonCloseCreateBlockSetPopup"] = &buttonCloseCreateBlockSetPopup;
    b["buttonCreateBlockSet"] = &buttonCreateBlockSet;
    b["blockSetViewer.ButtonApplyBlockSetTemplate"] = &blockSetViewer.ButtonApplyBlockSetTemplate;
    b["blockSetViewer.ButtonApplyBlockSetLevel"] = &blockSetViewer.ButtonApplyBlockSetLevel;
    b["blockSetViewer.ButtonClose"] = &blockSetViewer.ButtonClose;
    b["blockSetViewer.ButtonAdd"] = &blockSetViewer.ButtonAdd;
    b["shapeIdSelector.buttonClose"] = &shapeIdSelector.buttonClose;
    b["warnPanel.buttonConfirm"] = &warnPanel.buttonConfirm;
    b["warnPanel.buttonCancel"] = &warnPanel.buttonCancel;
    // Gives the names buttonsSelectionClose[0] to buttonsSelectionClose[2].
    for (size_t i = 0; i < 3; ++i) b["buttonsSelectionClose[" + std::to_string(i) + "]"] = &buttonsSelectionClose[i];
    // Each mission row has one dropdown for the block type and one for each kind of value, all
    // indexed whether or not they are in use.
    for (size_t i = 0; i < collectAchieveUIs.size(); ++i) {
        const std::string p = "collectAchieveUIs[" + std::to_string(i) + "].";
        auto& row = collectAchieveUIs[i];
        l[p + "TmpDropdownBlockType"] = &row.TmpDropdownBlockType;
        l[p + "TmpDropdownDefaultColorType"] = &row.TmpDropdownDefaultColorType;
        l[p + "TmpDropdownJewelColorType"] = &row.TmpDropdownJewelColorType;
        l[p + "TmpDropdownGearType"] = &row.TmpDropdownGearType;
        f[p + "tmpInputFieldCollectCount"] = &row.tmpInputFieldCollectCount;
        f[p + "tmpInputFieldSpawnChance"] = &row.tmpInputFieldSpawnChance;
    }
    for (size_t i = 0; i < priorityTargetSelector.slots.size(); ++i) {
        const std::string p = "priorityTargetSelector.slots[" + std::to_string(i) + "].";
        l[p + "tmpDropdown"] = &priorityTargetSelector.slots[i].tmpDropdown;
        b[p + "buttonRemove"] = &priorityTargetSelector.slots[i].buttonRemove;
    }
    // The row's prefix is joined to the control's name, as in
    // levelBlockSetSlotList[2].InputFieldFailedCount.
    for (size_t i = 0; i < levelBlockSetSlotList.size(); ++i) {
        const std::string p = "levelBlockSetSlotList[" + std::to_string(i) + "].";
        auto& slot = levelBlockSetSlotList[i];
        l[p + "DropdownDynamicSystemDifficulty"] = &slot.DropdownDynamicSystemDifficulty;
        f[p + "InputFieldFailedCount"] = &slot.InputFieldFailedCount;
        b[p + "ButtonOpenBlockSetViewer"] = &slot.ButtonOpenBlockSetViewer;
    }
    for (size_t i = 0; i < waveSpecifiedSetSlotsList.size(); ++i) {
        const std::string p = "waveSpecifiedSetSlotsList[" + std::to_string(i) + "].";
        auto& slot = waveSpecifiedSetSlotsList[i];
        f[p + "WaveCountInputField"] = &slot.WaveCountInputField;
        t[p + "ToggleRandomOrder"] = &slot.ToggleRandomOrder;
        t[p + "ToggleRandomColor"] = &slot.ToggleRandomColor;
        b[p + "ButtonRemove"] = &slot.ButtonRemoveSlot;
        // A wave slot has three colour dropdowns and three shape buttons, so these names carry two
        // indices, as in waveSpecifiedSetSlotsList[0].DropdownsBlockColor[2].
        for (size_t k = 0; k < 3; ++k) {
            l[p + "DropdownsBlockColor[" + std::to_string(k) + "]"] = &slot.DropdownsBlockColor[k];
            b[p + "ButtonSetShapeId[" + std::to_string(k) + "]"] = &slot.ButtonsSetShapeId[k];
        }
    }
}

ControlIndex& LevelEditUI::Controls()
{
    // The rows are indexed again on each call, because adding rows can move the ones already
    // there. Ask for the index anew after a change instead of keeping addresses from it.
    IndexRows();
    return index;
}

// Rows made after start-up (template rows, viewer rows) are found by name too.
void LevelEditUI::IndexRows()
{
    for (size_t k = 0; k < spawnedBlockSetSlotList.size(); ++k)
        index.buttons["spawnedBlockSetSlotList[" + std::to_string(k) + "].ButtonOnViewBlockSet"] =
            &spawnedBlockSetSlotList[k].ButtonOnViewBlockSet;
    for (size_t k = 0; k < blockSetViewer.spawnedViewerSlotList.size(); ++k) {
        // The prefix says rows, although the member is spawnedViewerSlotList, so a lookup has to
        // use the shorter name.
        const std::string p = "blockSetViewer.rows[" + std::to_string(k) + "].";
        auto& row = blockSetViewer.spawnedViewerSlotList[k];
        index.fields[p + "inputFieldId"] = &row.inputFieldId;
        index.fields[p + "inputFieldProb"] = &row.inputFieldProb;
        index.buttons[p + "ButtonRemove"] = &row.ButtonRemove;
    }
}

void LevelEditUI::OpenSelectionPanel(int which)
{
    // Closing the panels first leaves at most one open; a number outside 0 to 2 simply closes
    // them.
    for (auto& panel : Selections) panel.shown = false;
    if (which >= 0 && which < 3) Selections[static_cast<size_t>(which)].shown = true;
}

void LevelEditUI::OnInitializeCompleted()
{
    // Uses the template dictionary, which the manager has to have read before it raises its event.
    RefreshBlockSetSlots(manager.ShapeSpawnDataDictionary);
    blockSetViewer.GenerateBlockSetDropdown();
    // Unlocking comes last, so the designer cannot use the lists while they are being filled.
    Lock(false);
}

void LevelEditUI::Lock(bool isLock)
{
    // LevelEditTools asks for this state and refuses fills and pastes while the editor is locked.
    locked = isLock;
    dropdownTileSize.interactable = !isLock;
    inputFieldSeason.interactable = !isLock;
    inputFieldLevel.interactable = !isLock;
    buttonSaveAsset.interactable = !isLock;
    buttonLoadAsset.interactable = !isLock;
    // The brush is dropped on unlocking as well as on locking, so RestoreLastBrush below finds
    // none and makes a new one, scaled for the board's present row count.
    manager.ReleaseCurrentShapeInfoBlock();
    if (!isLock && manager.Player) manager.Player->RestoreLastBrush();
    // The overlays cover the selection panels, whose own buttons are not disabled here.
    for (auto& overlay : SelectionDisables) overlay.shown = isLock;
}

// --- show a level -----------------------------------------------------------------------------------------

void LevelEditUI::RefreshPathToggle()
{
    // Set without events, since the listeners would write the path back to the manager and check
    // the file again.
    toggleReleasePath.SetIsOnWithoutNotify(manager.IsReleasePath);
    toggleDebugPath.SetIsOnWithoutNotify(!manager.IsReleasePath);
}

void LevelEditUI::RefreshForcedBlockOverrideToggle()
{
    toggleForcedBlockOverride.SetIsOnWithoutNotify(manager.IsForcedOverrideBlock);
}

// An event here would run the dropdown's listener and start a size change just from showing the
// level.
void LevelEditUI::RefreshTileSizeDropDown() { dropdownTileSize.SetValueWithoutNotify(manager.GetTileSizeEnumValues()); }

void LevelEditUI::RefreshUI()
{
    const LevelData& level = manager.EditingLevelData();
    // The level's state is copied to the controls first; the status texts further down read the
    // number fields and depend on that order.
    RefreshPathToggle();
    RefreshTileSizeDropDown();
    // Shown as they are: showing a level is not typing a number.
    inputFieldSeason.SetTextWithoutNotify(std::to_string(level.SeasonNumber));
    inputFieldLevel.SetTextWithoutNotify(std::to_string(level.LevelNumber));
    inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(level.SeasonNumber));
    inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(level.LevelNumber));
    RefreshForcedBlockOverrideToggle();
    // The mission rows are emptied before they are filled, so nothing of the level shown before
    // remains.
    ClearMissions();
    RefreshMissionData();
    rocketSpawnDataSetter.ReadData(level);
    RefreshWaveSpecifiedShapeSpawnList();
    RefreshDefaultBlockSetSlot();
    RefreshSeasonLevelInfoText();
    CheckLevelJsonExistAndUpdateText();
    OnLoadSeasonLevelInputFieldEvent(inputFieldLoadLevel.text); // a save may have made the file
    priorityTargetSelector.ReadData(level);
}

bool LevelEditUI::Exists(int season, int level) { return manager.IsExistLevelJson(season, level); }

void LevelEditUI::CheckLevelJsonExistAndUpdateText()
{
    int season = 0, level = 0;
    // Both numbers must parse and be above zero. The text is checked rather than the level, so the
    // status follows what is typed.
    if (!Positive(inputFieldSeason.text, season) || !Positive(inputFieldLevel.text, level)) {
        tmpLevelDataStatus.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        return;
    }
    tmpLevelDataStatus.text =
        LevelEditorStrings::ShownRich(Exists(season, level) ? "<color=green>저장된 데이터가 존재합니다.</color>"
                                                            : "<color=red>저장 데이터가 존재하지 않습니다.</color>");
}

void LevelEditUI::OnLoadSeasonLevelInputFieldEvent(const std::string& /*inputText*/)
{
    // The argument is unused because both load fields share this handler, and each change needs
    // the two texts together.
    const auto season = TryParseInt(inputFieldLoadSeason.text);
    const auto level = TryParseInt(inputFieldLoadLevel.text);
    // Only the season has to be above zero here; level 0, which Start puts in the field, is looked
    // up like any other number.
    if (!season || !level || *season <= 0) {
        tmpLoadDataStatus.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        return;
    }
    tmpLoadDataStatus.text = LevelEditorStrings::ShownRich(
        Exists(*season, *level) ? "<color=green>저장된 데이터가 존재합니다.</color>"
                                : "<color=red>저장된 데이터가 존재하지 않습니다.</color>");
}

void LevelEditUI::RefreshSeasonLevelInfoText()
{
    const LevelData& level = manager.EditingLevelData();
    // Reads the level itself and not the input fields, so it names what is being edited.
    if (level.SeasonNumber <= 0 || level.LevelNumber <= 0) {
        tmpSeasonLevelInfo.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        return;
    }
    tmpSeasonLevelInfo.text =
        LevelEditorStrings::ShownRich("<color=green>" + std::to_string(level.SeasonNumber) + " 시즌 " +
                                      std::to_string(level.LevelNumber) + " 레벨</color>");
}

void LevelEditUI::OnLevelFieldChanged(bool isSeason, const std::string& text)
{
    const auto value = TryParseInt(text);
    // Text that is not a number, such as a field emptied while typing, leaves the level's number
    // as it was and marks both texts invalid.
    if (!value) {
        tmpLevelDataStatus.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        tmpSeasonLevelInfo.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        return;
    }
    LevelData& level = manager.EditingLevelData();
    (isSeason ? level.SeasonNumber : level.LevelNumber) = *value;
    CheckLevelJsonExistAndUpdateText();
    RefreshSeasonLevelInfoText();
    // RefreshUI fills these fields without events, so showing a saved level does not bring in the
    // default block set through this line.
    if (level.SeasonNumber > 0 && level.LevelNumber > 0 && Exists(level.SeasonNumber, level.LevelNumber))
        SetDefaultBlockSet(manager.DefaultBlockSetDatas);
}

} // namespace DrennGames::LevelEditor
