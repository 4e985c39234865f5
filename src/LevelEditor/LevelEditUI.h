#pragma once
// LevelEditUI: the editor's control surface as a model. It holds every field,
// toggle, list and button a designer sees around the board, the one-line log
// and the confirm panel, and the rules behind them: the level and load
// fields, the folder toggles, the size list, the palette, the mission (score
// or collect rows), the rocket rule, the rocket target order, the spawn-set
// panels, save and load with their questions, and the test-play fields.
//
// Applying (save, test play, quick load) validates and copies the panels into
// the edited level in a fixed order; the first failure stops with its
// message in the log, keeping what the steps before it wrote.
//
// Controls() names every control by the name a person (or a script) uses:
// "inputFieldSeason", "toggleCollect", "collectAchieveUIs[0].TmpDropdownBlockType",
// "waveSpecifiedSetSlotsList[1].WaveCountInputField", ...
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "LevelEditor/EditorControls.h"
#include "LevelEditor/LevelEditBlockSelector.h"
#include "LevelEditor/MissionRowPanels.h"
#include "LevelEditor/SpawnSetPanels.h"
#include "LevelEditor/WarnPanel.h"

namespace DrennGames::LevelEditor {

class LevelEditManager;

struct LogEntry {
    std::string Text;    // as shown, in the editor's language
    std::string English; // beside it, when the table has one
    bool IsError = false;
};

// Every named control, for a window to draw and a script to drive.
struct ControlIndex {
    std::map<std::string, InputField*> fields;
    std::map<std::string, Toggle*> toggles;
    std::map<std::string, Dropdown*> lists;
    std::map<std::string, Button*> buttons;
};

class LevelEditUI {
public:
    static constexpr int collectRowCount = 6;
    static constexpr size_t maxLevelBlockSetCount = 5;
    static constexpr size_t waveSpecifiedSlotCount = 5;
    static constexpr const char* InvalidSeasonLevelText =
        "<color=red>유효하지 않은 시즌/레벨이 입력되었습니다.</color>";

    // List index <-> value of the mission lists and the priority list.
    static Defines::BlockColor NormalColorValue(int index);
    static Defines::BlockColor JewelColorValue(int index);
    static Defines::GearType GearListValue(int index);
    static int GetBlockTypeValue(Defines::BlockType type);
    static int GetDefaultBlockColor(Defines::BlockColor color);
    static int GetJewelBlockColorValue(Defines::BlockColor color);
    static int GetGearTypeValue(Defines::GearType type);

    explicit LevelEditUI(LevelEditManager& manager);
    ~LevelEditUI();
    LevelEditUI(const LevelEditUI&) = delete;
    LevelEditUI& operator=(const LevelEditUI&) = delete;

    // --- controls -----------------------------------------------------------------------
    Toggle toggleReleasePath;
    Toggle toggleDebugPath;
    Toggle toggleForcedBlockOverride;
    Dropdown dropdownTileSize;
    InputField inputFieldSeason;
    InputField inputFieldLevel;
    InputField inputFieldLoadSeason;
    InputField inputFieldLoadLevel;
    Label tmpLevelDataStatus;
    Label tmpLoadDataStatus;
    Label tmpSeasonLevelInfo;
    Button buttonSaveAsset;
    Button buttonLoadAsset;
    Button buttonPlay;
    Button buttonClearPlacedBlocks;
    Button buttonClearLevelDatas;
    Button buttonUndo;
    Button buttonRedo;
    Button buttonBlockSelection;
    Button buttonGearSelection;
    Button buttonCoatingSelection;
    std::array<Panel, 3> Selections{{{{false}}, {{false}}, {{false}}}};
    std::array<Button, 3> buttonsSelectionClose;
    std::array<Panel, 3> SelectionDisables;
    // The palette areas: blocks (panel 0), gears (panel 1), coatings (panel 2).
    std::array<std::vector<LevelEditBlockSelector>, 3> palettes;
    Label tmpLogger;                // in the editor's language
    std::string tmpLoggerEnglish;   // the same line in English (empty when it has none)
    std::vector<LogEntry> logLines; // everything logged, oldest first
    bool lastLogIsError = false;

    Toggle toggleScoreAchieved;
    Label tmpScoreEnabled;
    Panel inputScoreCountBodyRectTr{{false}};
    InputField tmpInputAchieveScoreCount;
    Toggle toggleCollect;
    Label tmpCollectEnabled;
    Button btnAddCollectList;
    Button btnRemoveCollectList;
    std::array<CollectAchieveUI, collectRowCount> collectAchieveUIs;
    InputField inputFieldSpawnChance;
    int LastCollectExpandCount = 0;

    LevelEditRocketSpawn rocketSpawnDataSetter;
    PriorityTargetSelector priorityTargetSelector;
    ShapeIdSelector shapeIdSelector;
    InputField inputFieldFailedCount;
    InputField inputFieldWaveCount;

    std::array<LevelBlockSetSlot, maxLevelBlockSetCount> levelBlockSetSlotList;
    Button buttonAddLevelBlockSet;
    Button buttonRemoveLevelBlockSet;
    std::array<WaveSpecifiedSetSlot, waveSpecifiedSlotCount> waveSpecifiedSetSlotsList;
    Button buttonIncreaseWaveSpecifiedSlot;
    Button buttonDecreaseWaveSpecifiedSlot;
    std::deque<BlockSetSlot> spawnedBlockSetSlotList;
    Panel createBlockSetJsonRectTr{{false}};
    InputField inputFieldCreateBlockSetName;
    Button buttonOpenCreateBlockSetPopup;
    Button buttonCloseCreateBlockSetPopup;
    Button buttonCreateBlockSet;
    BlockSetViewer blockSetViewer;
    WarnPanel warnPanel;

    // Every control by name, rows made since start-up included.
    ControlIndex& Controls();
    // The field that takes typing (a window sets it on a click; a script on "type").
    InputField* focusedField = nullptr;
    // Tab moves the focus from the season field to the level field.
    void OnTabKey();
    bool IsLocked() const { return locked; }

    // --- operations ------------------------------------------------------------------------
    void Start();
    void RefreshUI();
    // Validate and apply every panel; with isWriteJsonFile also save the file.
    void SaveAllDataAsync(bool isWriteJsonFile, std::function<void(bool)> onCompleted);
    void LoadAllDataAsync(const std::function<void()>& onCancelled);
    void QuickLoad(int loadTargetSeason, int loadTargetLevel);
    void OnButtonLoadLevelCount(int amount);
    void OnButtonLoadSeasonCount(int amount);
    void OnSaveButtonClick();
    void SwitchPathToggle();
    void RefreshTileSizeDropDown();
    void SetDefaultBlockSet(const std::vector<ShapeData>& datas);
    void OnInitializeCompleted();
    void Lock(bool isLock);
    void LevelTestModePlay();
    void OnFailedInputValueChanged(const std::string& failedCountText);
    void OnWaveInputValueChanged(const std::string& waveCountText);

    void OnButtonClearPlacedBlocks();
    void OnButtonClearLevelDatas();
    void MissionScoreAchieveEnabled(bool isEnable);
    void MissionCollectEnabled(bool isEnable);
    void MissionCollectAddButton();
    void MissionCollectRemoveButton();
    void OnLoadSeasonLevelInputFieldEvent(const std::string& inputText);
    void OpenSelectionPanel(int index);

    // Spawn-set panels.
    void InitializeLevelBlockSetSlot();
    void InitializeWaveSpecifiedSlot();
    bool TryDataSetLevelBlockSpawnData();
    bool TrySetWaveSpecifiedShapeSpawnList(std::vector<ShapeSpawnData>& list);
    void RefreshDefaultBlockSetSlot();
    void RefreshWaveSpecifiedShapeSpawnList();
    void ClearAllDefaultBlockSetSlot();
    void ClearSpecifiedWaveSpawnDataSlots();
    void RefreshBlockSetSlots(const std::map<std::string, std::vector<ShapeData>>& dictionary);
    void ButtonAddLevelBlockSet();
    void ButtonRemoveLevelBlockSet();
    void ButtonIncreaseWaveSpecifiedSpawnDataSlot();
    void ButtonDecreaseWaveSpecifiedSpawnDataSlot();
    void ButtonOpenCreateBlockSetPopup();
    void ButtonCloseCreateBlockSetPopup();
    void ButtonCreateBlockSet(const std::string& createJsonFileName);

private:
    // The mission check of the applied level: every finding to the log; false on an error.
    bool CheckBeforeSave(const LevelData& level);
    static int BoardTotal(const LevelData& level, Defines::GearType gear);
    void PrintErrorLog(const std::string& message, bool isError, const std::string& english = {});
    void BindControls();
    void BuildIndex();
    void IndexRows();
    void RefreshPathToggle();
    void RefreshForcedBlockOverrideToggle();
    void CheckLevelJsonExistAndUpdateText();
    void RefreshSeasonLevelInfoText();
    void OnLevelFieldChanged(bool isSeason, const std::string& text);
    bool SetAchievementData(Achievement& achievement);
    void RefreshMissionData();
    void ClearMissions();
    void InitializeMissions();
    int ShownCollectRows() const;
    bool LoadTarget(int season, int level, bool setLoadFieldsToTarget);
    bool Exists(int season, int level);

    LevelEditManager& manager;
    ControlIndex index;
    int logListener = 0;
    bool locked = false;
};

} // namespace DrennGames::LevelEditor
