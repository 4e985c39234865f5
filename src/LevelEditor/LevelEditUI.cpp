#include "LevelEditor/LevelEditUI.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "Contents/LevelCheck.h"
#include "Frameworks/Exceptions.h"
#include "Frameworks/Extensions.h"
#include "LevelEditor/EditorText.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditManager.h"
#include "LevelEditor/LevelEditorDefines.h"
#include "LevelEditor/LevelEditorStrings.h"

namespace DrennGames::LevelEditor {

using Defines::AchievementType;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;
using Defines::TargetPriorityType;

namespace {
const char* const kInvalidSeasonLevel = "유효하지 않은 시즌/레벨이 입력되었습니다.";
const char* const kUnsavedQuestion = "저장되지 않은 데이터가 존재합니다. 저장하지않고 레벨을 불러오시겠습니까?";
const char* const kOn = "활성화";
const char* const kOff = "비활성화";

constexpr std::array<GearType, 16> kGearList{
    GearType::Bubble,       GearType::Ice1Layer,    GearType::BoxBunny,        GearType::BoxPengsu,
    GearType::BoxAlien1,    GearType::BoxAlien2,    GearType::BoxLemon,        GearType::Rocket,
    GearType::BoxCowboy,    GearType::BoxHorse,     GearType::BoxKoala,        GearType::BoxKangaroo,
    GearType::BoxElephant0, GearType::BoxElephant1, GearType::BoxChineseDoll0, GearType::BoxChineseDoll1};
constexpr std::array<BlockColor, 6> kJewelList{BlockColor::Red,   BlockColor::Orange, BlockColor::Yellow,
                                               BlockColor::Green, BlockColor::Blue,   BlockColor::Purple};
constexpr std::array<TargetPriorityType, 7> kPriorityList{
    TargetPriorityType::Bubble, TargetPriorityType::Ice,   TargetPriorityType::BoxLemon, TargetPriorityType::BoxDoll,
    TargetPriorityType::Rocket, TargetPriorityType::Jewel, TargetPriorityType::Normal};

bool Positive(const std::string& text, int& out)
{
    const auto v = TryParseInt(text);
    if (!v || *v <= 0) return false;
    out = *v;
    return true;
}

template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list)
{
    if (!list) list.emplace();
    return *list;
}
} // namespace

// --- list mappings -----------------------------------------------------------------------------

BlockColor LevelEditUI::NormalColorValue(int index)
{
    if (index < 0 || index > 6) throw std::runtime_error("Invalid Action");
    return static_cast<BlockColor>(index + 1);
}
BlockColor LevelEditUI::JewelColorValue(int index)
{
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
    if (v < 1 || v > 7) throw ArgumentOutOfRangeException("blockColor", std::to_string(v));
    return v - 1;
}
int LevelEditUI::GetJewelBlockColorValue(BlockColor color)
{
    for (size_t i = 0; i < kJewelList.size(); ++i)
        if (kJewelList[i] == color) return static_cast<int>(i);
    throw ArgumentOutOfRangeException("blockColor", std::to_string(static_cast<int>(color)));
}
int LevelEditUI::GetGearTypeValue(GearType type)
{
    for (size_t i = 0; i < kGearList.size(); ++i)
        if (kGearList[i] == type) return static_cast<int>(i);
    throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(type)));
}

// --- small panels ---------------------------------------------------------------------------------

void CollectAchieveUI::Initialize()
{
    TmpDropdownBlockType.options = {"Normal", "Jewel", "Gear"};
    TmpDropdownDefaultColorType.options = {"Red", "Orange", "Yellow", "Green", "LightBlue", "Blue", "Purple"};
    TmpDropdownJewelColorType.options = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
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
    tmpInputFieldSpawnChance.SetTextWithoutNotify(index == 1 ? "1" : "0");
    // A gear row shows what its gear needs (a count for a rocket).
    if (index == 2) OnGearTypeChanged(TmpDropdownGearType.value);
}

void CollectAchieveUI::OnGearTypeChanged(int index)
{
    if (TmpDropdownBlockType.value != 2) return;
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

void PriorityTargetSelector::Remove()
{
    for (size_t i = SlotCount; i-- > 0;) {
        if (!slots[i].panel.shown) continue;
        slots[i].panel.shown = false;
        std::erase(drawOrder, i);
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
    levelData.CustomTargetPriorityTypes = types;
    return true;
}

void PriorityTargetSelector::ReadData(const LevelData& levelData)
{
    Clear();
    if (levelData.CustomTargetPriorityTypes) {
        const auto& types = *levelData.CustomTargetPriorityTypes;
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

// --- the panels ------------------------------------------------------------------------------------

LevelEditUI::LevelEditUI(LevelEditManager& m) : manager(m)
{
    logListener = LevelEditLog::LoggerAction().AddListener(
        [this](const std::string& text, bool isError, const std::string& english) {
            PrintErrorLog(text, isError, english);
        });
    palettes[0] = LevelEditBlockSelector::BlockPalette();
    for (const auto& s : LevelEditBlockSelector::GearPalette()) {
        const bool coating = s.GearTypeEnum == GearType::Bubble || Extensions::IsLayerType(s.GearTypeEnum);
        palettes[coating ? 2 : 1].push_back(s);
    }
    dropdownTileSize.options.clear();
    for (int i = 0; i < LevelEditorDefines::TileSizeCount; ++i)
        dropdownTileSize.options.push_back(
            LevelEditorDefines::TileSizeName(static_cast<LevelEditorDefines::TileSize>(i)));
}

LevelEditUI::~LevelEditUI() { LevelEditLog::LoggerAction().RemoveListener(logListener); }

void LevelEditUI::PrintErrorLog(const std::string& message, bool isError, const std::string& english)
{
    const std::string inEnglish = english.empty() ? LevelEditorStrings::English(message) : english;
    tmpLogger.text = LevelEditorStrings::Shown(message, inEnglish);
    tmpLoggerEnglish = inEnglish;
    lastLogIsError = isError;
    logLines.push_back({tmpLogger.text, inEnglish, isError});
}

void LevelEditUI::Start()
{
    LevelEditLog::Log("플로릭스 에디터 초기화중...");
    Lock(true);
    BindControls();
    InitializeMissions();
    rocketSpawnDataSetter.Initialize();
    priorityTargetSelector.Initialize();
    blockSetViewer.Initialize(&manager);
    InitializeLevelBlockSetSlot();
    InitializeWaveSpecifiedSlot();
    RefreshUI();
    inputFieldSeason.SetText("1");
    inputFieldLevel.SetText("0");
    inputFieldLoadSeason.SetText("1");
    inputFieldLoadLevel.SetText("0");
    shapeIdSelector.Initialize(manager.globalShapeList);
    for (auto& panel : Selections) panel.shown = false;
    BuildIndex();
}

void LevelEditUI::BindControls()
{
    manager.OnInitializeCompleted.AddListener([this] { OnInitializeCompleted(); });
    toggleReleasePath.onValueChanged.AddListener([this](bool on) {
        if (on) {
            manager.SetIsReleasePath(true);
            toggleDebugPath.SetIsOn(false);
        } else if (manager.IsReleasePath) {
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
        CheckLevelJsonExistAndUpdateText();
    });
    toggleForcedBlockOverride.onValueChanged.AddListener([this](bool on) { manager.SetIsForcedBlockOverride(on); });
    dropdownTileSize.onValueChanged.AddListener([this](int value) {
        manager.ChangeTileSizeAsync(static_cast<LevelEditorDefines::TileSize>(value),
                                    [this] { OnInitializeCompleted(); });
    });
    buttonPlay.onClick.AddListener([this] { LevelTestModePlay(); });
    inputFieldSeason.onValueChanged.AddListener([this](const std::string& t) { OnLevelFieldChanged(true, t); });
    inputFieldLevel.onValueChanged.AddListener([this](const std::string& t) { OnLevelFieldChanged(false, t); });
    inputFieldLoadSeason.onValueChanged.AddListener(
        [this](const std::string& t) { OnLoadSeasonLevelInputFieldEvent(t); });
    inputFieldLoadLevel.onValueChanged.AddListener(
        [this](const std::string& t) { OnLoadSeasonLevelInputFieldEvent(t); });
    inputFieldFailedCount.onValueChanged.AddListener([this](const std::string& t) { OnFailedInputValueChanged(t); });
    inputFieldWaveCount.onValueChanged.AddListener([this](const std::string& t) { OnWaveInputValueChanged(t); });
    buttonSaveAsset.onClick.AddListener([this] { OnSaveButtonClick(); });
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
    for (size_t i = 0; i < 3; ++i) b["buttonsSelectionClose[" + std::to_string(i) + "]"] = &buttonsSelectionClose[i];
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
        for (size_t k = 0; k < 3; ++k) {
            l[p + "DropdownsBlockColor[" + std::to_string(k) + "]"] = &slot.DropdownsBlockColor[k];
            b[p + "ButtonSetShapeId[" + std::to_string(k) + "]"] = &slot.ButtonsSetShapeId[k];
        }
    }
}

ControlIndex& LevelEditUI::Controls()
{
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
        const std::string p = "blockSetViewer.rows[" + std::to_string(k) + "].";
        auto& row = blockSetViewer.spawnedViewerSlotList[k];
        index.fields[p + "inputFieldId"] = &row.inputFieldId;
        index.fields[p + "inputFieldProb"] = &row.inputFieldProb;
        index.buttons[p + "ButtonRemove"] = &row.ButtonRemove;
    }
}

void LevelEditUI::OpenSelectionPanel(int which)
{
    for (auto& panel : Selections) panel.shown = false;
    if (which >= 0 && which < 3) Selections[static_cast<size_t>(which)].shown = true;
}

void LevelEditUI::OnInitializeCompleted()
{
    RefreshBlockSetSlots(manager.ShapeSpawnDataDictionary);
    blockSetViewer.GenerateBlockSetDropdown();
    Lock(false);
}

void LevelEditUI::Lock(bool isLock)
{
    locked = isLock;
    dropdownTileSize.interactable = !isLock;
    inputFieldSeason.interactable = !isLock;
    inputFieldLevel.interactable = !isLock;
    buttonSaveAsset.interactable = !isLock;
    buttonLoadAsset.interactable = !isLock;
    manager.ReleaseCurrentShapeInfoBlock();
    if (!isLock && manager.Player) manager.Player->RestoreLastBrush();
    for (auto& overlay : SelectionDisables) overlay.shown = isLock;
}

// --- show a level -----------------------------------------------------------------------------------------

void LevelEditUI::RefreshPathToggle()
{
    toggleReleasePath.SetIsOnWithoutNotify(manager.IsReleasePath);
    toggleDebugPath.SetIsOnWithoutNotify(!manager.IsReleasePath);
}

void LevelEditUI::RefreshForcedBlockOverrideToggle()
{
    toggleForcedBlockOverride.SetIsOnWithoutNotify(manager.IsForcedOverrideBlock);
}

void LevelEditUI::RefreshTileSizeDropDown() { dropdownTileSize.SetValueWithoutNotify(manager.GetTileSizeEnumValues()); }

void LevelEditUI::RefreshUI()
{
    const LevelData& level = manager.EditingLevelData();
    RefreshPathToggle();
    RefreshTileSizeDropDown();
    // Shown as they are: showing a level is not typing a number.
    inputFieldSeason.SetTextWithoutNotify(std::to_string(level.SeasonNumber));
    inputFieldLevel.SetTextWithoutNotify(std::to_string(level.LevelNumber));
    inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(level.SeasonNumber));
    inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(level.LevelNumber));
    RefreshForcedBlockOverrideToggle();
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
    const auto season = TryParseInt(inputFieldLoadSeason.text);
    const auto level = TryParseInt(inputFieldLoadLevel.text);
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
    if (!value) {
        tmpLevelDataStatus.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        tmpSeasonLevelInfo.text = LevelEditorStrings::ShownRich(InvalidSeasonLevelText);
        return;
    }
    LevelData& level = manager.EditingLevelData();
    (isSeason ? level.SeasonNumber : level.LevelNumber) = *value;
    CheckLevelJsonExistAndUpdateText();
    RefreshSeasonLevelInfoText();
    if (level.SeasonNumber > 0 && level.LevelNumber > 0 && Exists(level.SeasonNumber, level.LevelNumber))
        SetDefaultBlockSet(manager.DefaultBlockSetDatas);
}

// --- missions ------------------------------------------------------------------------------------------------

void LevelEditUI::InitializeMissions()
{
    for (auto& row : collectAchieveUIs) row.Initialize();
    ClearMissions();
}

int LevelEditUI::ShownCollectRows() const
{
    return static_cast<int>(std::count_if(collectAchieveUIs.begin(), collectAchieveUIs.end(),
                                          [](const CollectAchieveUI& r) { return r.CollectAchieveBodyRectTr.shown; }));
}

void LevelEditUI::ClearMissions()
{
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
    LastCollectExpandCount = 0;
}

void LevelEditUI::MissionScoreAchieveEnabled(bool isEnable)
{
    tmpScoreEnabled.text = isEnable ? kOn : kOff;
    inputScoreCountBodyRectTr.shown = isEnable;
    if (isEnable) toggleCollect.SetIsOn(false);
}

void LevelEditUI::MissionCollectEnabled(bool isEnable)
{
    if (isEnable) {
        collectAchieveUIs[0].CollectAchieveBodyRectTr.shown = true;
        for (int i = 0; i < LastCollectExpandCount && i < collectRowCount; ++i)
            collectAchieveUIs[static_cast<size_t>(i)].CollectAchieveBodyRectTr.shown = true;
        btnAddCollectList.interactable = btnRemoveCollectList.interactable = true;
        tmpCollectEnabled.text = kOn;
        toggleScoreAchieved.SetIsOn(false);
    } else {
        LastCollectExpandCount = ShownCollectRows();
        for (auto& row : collectAchieveUIs) row.CollectAchieveBodyRectTr.shown = false;
        tmpCollectEnabled.text = kOff;
        btnAddCollectList.interactable = btnRemoveCollectList.interactable = false;
    }
    inputFieldSpawnChance.interactable = isEnable;
}

void LevelEditUI::MissionCollectAddButton()
{
    for (auto& row : collectAchieveUIs)
        if (!row.CollectAchieveBodyRectTr.shown) {
            row.CollectAchieveBodyRectTr.shown = true;
            break;
        }
    LastCollectExpandCount = ShownCollectRows();
}

void LevelEditUI::MissionCollectRemoveButton()
{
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
    const int total = BoardCollectTotal(level, gear);
    if (total < 0) throw std::runtime_error("Not Implemented Check Count This GearType");
    return total;
}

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
        achievement.CollectDatas.emplace();
        return true;
    }
    if (!toggleCollect.isOn) {
        LevelEditLog::Error("레벨 목표가 지정되지 않았습니다 !");
        return false;
    }
    const LevelData& level = manager.EditingLevelData();
    bool anyJewel = false;
    for (const auto& row : collectAchieveUIs)
        anyJewel = anyJewel || (row.CollectAchieveBodyRectTr.shown && row.TmpDropdownBlockType.value == 1);
    int sharedChance = 0;
    if (anyJewel && !Positive(inputFieldSpawnChance.text, sharedChance)) {
        LevelEditLog::Error("유효한 일반 생성확률 값이 아닙니다.");
        return false;
    }
    std::vector<CollectData> records;
    for (const auto& row : collectAchieveUIs) {
        if (!row.CollectAchieveBodyRectTr.shown) continue;
        const int kind = row.TmpDropdownBlockType.value;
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
        if (isRocket && chance + (anyJewel ? sharedChance : 0) > 100) {
            LevelEditLog::Error("로켓 모으기 행의 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다.");
            return false;
        }
        CollectData data;
        if (kind == 0) {
            // A typed count is kept; the panel never asked for one, so empty is 0.
            const std::string& typed = row.tmpInputFieldCollectCount.text;
            const auto normalCount = TryParseInt(typed);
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
                records.push_back({BlockType::Gear, BlockColor::None, gear, count, chance});
                continue;
            }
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
            if (typed > total) {
                LevelEditLog::Error("모으기 갯수(" + std::to_string(typed) + ")가 보드에 있는 수(" +
                                        std::to_string(total) + ")보다 많습니다.",
                                    "The collect count (" + std::to_string(typed) + ") is more than the board holds (" +
                                        std::to_string(total) + ").");
                return false;
            }
            data = {BlockType::Gear, BlockColor::None, gear, typed, 0};
        } else {
            throw std::runtime_error("Invalid Action");
        }
        records.push_back(data);
    }
    achievement.AchievementType = AchievementType::Collect;
    achievement.Count = anyJewel ? sharedChance : 0;
    achievement.CollectDatas = records;
    return true;
}

void LevelEditUI::RefreshMissionData()
{
    LevelData& level = manager.EditingLevelData();
    if (!level.Achievement) {
        LevelEditLog::Error("유효하지 않은 목표가 설정되어있는 데이터입니다. 새로운 데이터가 할당됩니다.");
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
        if (anyJewel && (mission.Count < 1 || mission.Count > 100)) {
            mission.Count = 1;
            LevelEditLog::Error("유효하지 않은 총 생성확률 값을 수정했습니다.");
        }
        inputFieldSpawnChance.SetTextWithoutNotify(std::to_string(mission.Count));
        if (records.size() > collectAchieveUIs.size())
            throw std::out_of_range("Index was outside the bounds of the array.");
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
            row.OnBlockTypeChanged(row.TmpDropdownBlockType.value);
            if (record.BlockType == BlockType::Jewel && record.Chance <= 0) {
                record.Chance = 1;
                LevelEditLog::Error("유효하지 않은 생성확률 값을 수정했습니다.");
            }
            // Earlier builds saved the rocket row with chance 0, which play takes as
            // "no rockets"; the level's own rocket chance is what was meant.
            const bool rocketRow = record.BlockType == BlockType::Gear && record.GearType == GearType::Rocket;
            if (rocketRow && record.Chance <= 0 && level.IsSpawnRocket && level.RocketSpawnChance > 0.0f) {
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
        throw NotImplementedException();
    }
    LastCollectExpandCount = ShownCollectRows();
}

// --- apply, save, load --------------------------------------------------------------------------------------------

void LevelEditUI::SaveAllDataAsync(bool isWriteJsonFile, std::function<void(bool)> onCompleted)
{
    auto fail = [&onCompleted] {
        if (onCompleted) onCompleted(false);
    };
    LevelEditLog::Log("Processing...");
    LevelData& level = manager.EditingLevelData();
    int season = 0, number = 0;
    if (!Positive(inputFieldSeason.text, season) || !Positive(inputFieldLevel.text, number)) {
        LevelEditLog::Error(kInvalidSeasonLevel);
        return fail();
    }
    level.SeasonNumber = season;
    level.LevelNumber = number;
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
    if (!isWriteJsonFile) {
        if (onCompleted) onCompleted(true);
        return;
    }
    if (!CheckBeforeSave(level)) return fail();
    LevelEditLog::Log("레벨 데이터 저장중...");
    manager.WriteLevelAssetWithPathTargeting(onCompleted);
}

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
    if (!buttonSaveAsset.interactable) return;
    SaveAllDataAsync(true, [this](bool ok) {
        if (ok) RefreshUI();
    });
}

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
    auto load = [this, season, level] {
        if (LoadTarget(season, level, false)) LevelEditLog::Log("레벨 데이터 불러오기 성공");
    };
    const LevelData& edited = manager.EditingLevelData();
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

void LevelEditUI::QuickLoad(int loadTargetSeason, int loadTargetLevel)
{
    if (!Exists(loadTargetSeason, loadTargetLevel)) {
        tmpLevelDataStatus.text = LevelEditorStrings::ShownRich("저장된 시즌/레벨 데이터가 없습니다.");
        LevelEditLog::Error("불러올 시즌/레벨 파일이 존재하지 않습니다.");
        inputFieldLoadSeason.SetTextWithoutNotify(std::to_string(loadTargetSeason));
        inputFieldLoadLevel.SetTextWithoutNotify(std::to_string(loadTargetLevel));
        return;
    }
    LevelData target;
    std::string reason;
    if (!manager.ReadLevelData(loadTargetSeason, loadTargetLevel, target, &reason)) {
        LevelEditLog::Error(LevelEditManager::LevelFileName(loadTargetSeason, loadTargetLevel) + ": " + reason);
        LevelEditLog::Error("저장 데이터에 문제가 있습니다.");
        return;
    }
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
    QuickLoad(*season + amount, *level);
}

void LevelEditUI::SwitchPathToggle()
{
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
        inputFieldWaveCount.SetTextWithoutNotify("0");
    }
    manager.TempWaveCount = value;
}

// --- spawn-set panels ---------------------------------------------------------------------------------------------------

void LevelEditUI::InitializeLevelBlockSetSlot()
{
    // One set to start with; the level's own sets show as many slots as it has.
    for (auto& slot : levelBlockSetSlotList) {
        slot.Initialize();
        slot.panel.shown = &slot == &levelBlockSetSlotList.front();
        slot.ButtonOpenBlockSetViewer.onClick.AddListener(
            [this, &slot] { blockSetViewer.OpenBlockSetViewLevel(&slot); });
    }
}

void LevelEditUI::InitializeWaveSpecifiedSlot()
{
    for (auto& slot : waveSpecifiedSetSlotsList) {
        slot.Initialize();
        slot.panel.shown = false;
    }
}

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

void LevelEditUI::SetDefaultBlockSet(const std::vector<ShapeData>& datas)
{
    levelBlockSetSlotList[0].ShapeDataList = datas;
}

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
        set.Difficulty = static_cast<Defines::ShapeSpawnDifficulty>(slot.DropdownDynamicSystemDifficulty.value + 1);
        sets.push_back(std::move(set));
    }
    if (sets.empty()) return false;
    manager.EditingLevelData().FailedCountSpecifiedShapeSpawnData = std::move(sets);
    return true;
}

bool LevelEditUI::TrySetWaveSpecifiedShapeSpawnList(std::vector<ShapeSpawnData>& list)
{
    list.clear();
    for (const auto& slot : waveSpecifiedSetSlotsList) {
        if (!slot.panel.shown) continue;
        ShapeSpawnData set;
        if (!slot.TryGetWaveSpecifiedShapeSpawnData(set)) return false;
        list.push_back(std::move(set));
    }
    std::set<int> waves;
    for (const auto& set : list)
        if (!waves.insert(set.Count).second) return false;
    return true;
}

void LevelEditUI::RefreshDefaultBlockSetSlot()
{
    for (auto& slot : levelBlockSetSlotList) {
        slot.Clear();
        slot.panel.shown = false;
    }
    const auto& sets = manager.EditingLevelData().FailedCountSpecifiedShapeSpawnData;
    // As many slots as the level has sets, and one for a level without any.
    levelBlockSetSlotList.front().panel.shown = true;
    if (!sets) return;
    if (sets->size() > levelBlockSetSlotList.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    for (size_t i = 0; i < sets->size(); ++i) {
        const ShapeSpawnData& set = (*sets)[i];
        auto& slot = levelBlockSetSlotList[i];
        slot.InputFieldFailedCount.SetTextWithoutNotify(std::to_string(set.Count));
        slot.ShapeDataList = set.ShapeList ? *set.ShapeList : std::vector<ShapeData>{};
        slot.IsRandomOrder = set.IsRandomOrder;
        const int difficulty = static_cast<int>(set.Difficulty) - 1;
        slot.DropdownDynamicSystemDifficulty.SetValueWithoutNotify(
            difficulty >= 0 && difficulty < LevelBlockSetSlot::DifficultyCount ? difficulty : 0);
        slot.panel.shown = true;
    }
}

void LevelEditUI::RefreshWaveSpecifiedShapeSpawnList()
{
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
    for (auto& row : spawnedBlockSetSlotList) {
        row.ShapeSpawnDataDictionaryKey.clear();
        row.InputFieldBlockSetName.SetTextWithoutNotify("");
        row.panel.shown = false;
    }
    while (spawnedBlockSetSlotList.size() < dictionary.size()) {
        const size_t k = spawnedBlockSetSlotList.size();
        auto& row = spawnedBlockSetSlotList.emplace_back();
        row.ButtonOnViewBlockSet.onClick.AddListener([this, k] {
            const auto& key = spawnedBlockSetSlotList[k].ShapeSpawnDataDictionaryKey;
            const auto it = manager.ShapeSpawnDataDictionary.find(key);
            if (it != manager.ShapeSpawnDataDictionary.end()) blockSetViewer.OpenBlockSetView(key, it->second, true);
        });
    }
    size_t i = 0;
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
    const std::string key = createJsonFileName + ".json";
    if (manager.ShapeSpawnDataDictionary.contains(key))
        throw std::runtime_error("This key isAlready Exist ! Key: " + createJsonFileName);
    manager.ShapeSpawnDataDictionary[key] = {};
    manager.WriteToJsonShapeSpawnDictionary();
    createBlockSetJsonRectTr.shown = false;
    blockSetViewer.GenerateBlockSetDropdown();
}

} // namespace DrennGames::LevelEditor
