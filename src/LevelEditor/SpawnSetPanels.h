#pragma once
// The spawn-set panels: the level's block sets (LevelBlockSetSlot), the
// wave-specified triples (WaveSpecifiedSetSlot), the template rows
// (BlockSetSlot), the editor of one shape list (BlockSetViewer with its
// rows) and the shape picker (ShapeIdSelector). LevelEditUI drives them; see
// there for the order of an apply.
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Entities/ShapeData.h"
#include "Entities/ShapeSpawnData.h"
#include "LevelEditor/EditorControls.h"
#include "Platform/Event.h"
#include "Rules/GlobalShapeList.h"

namespace DrennGames::LevelEditor {

class LevelEditManager;

class IShapeIdReceiver {
public:
    virtual ~IShapeIdReceiver() = default;
    virtual void ReceiveShapeId(int shapeId, int receiverId) = 0;
};

class IShapeIdSender {
public:
    virtual ~IShapeIdSender() = default;
    virtual void RequestShapeId(IShapeIdReceiver* shapeIdReceiver, int receiverUniqueId) = 0;
};

// The shape picker: one button per catalogue shape; a receiver asks for a
// position, the chosen id goes back to it.
class ShapeIdSelector : public IShapeIdSender {
public:
    static Platform::Event<IShapeIdReceiver*, int>& OnRequestShapeIdWithIndex()
    {
        static Platform::Event<IShapeIdReceiver*, int> channel;
        return channel;
    }

    ShapeIdSelector() = default;
    ~ShapeIdSelector();
    ShapeIdSelector(const ShapeIdSelector&) = delete;
    ShapeIdSelector& operator=(const ShapeIdSelector&) = delete;

    Panel panel{{false}};
    std::vector<int> shapeIds; // one button per catalogue shape, in catalogue order
    Button buttonClose;
    IShapeIdReceiver* receiver = nullptr;
    int receiverId = -1;
    const GlobalShapeList* globalShapeList = nullptr;

    void Initialize(const GlobalShapeList* catalogue);
    void RequestShapeId(IShapeIdReceiver* shapeIdReceiver, int receiverUniqueId) override;
    void OnButtonShapeIdSelect(int shapeId);
    void ButtonEventCloseSelector();

private:
    int listenerId = 0;
};

struct LevelBlockSetSlot {
    static constexpr int DifficultyCount = 8; // Starter .. SuperHell3
    std::vector<ShapeData> ShapeDataList;
    Dropdown DropdownDynamicSystemDifficulty;
    InputField InputFieldFailedCount;
    bool IsRandomOrder = false; // kept from the loaded set (the panel has no control for it)
    Button ButtonOpenBlockSetViewer;
    Panel panel;

    void Initialize();
    void Clear();
};

struct WaveSpecifiedSetSlot : IShapeIdReceiver {
    static constexpr std::array<int, 3> defaultIds{-1, -1, -1};
    InputField WaveCountInputField;
    Toggle ToggleRandomOrder;
    Toggle ToggleRandomColor;
    std::array<Dropdown, 3> DropdownsBlockColor;
    std::array<int, 3> sockets{-1, -1, -1}; // shape shown in each socket (-1: none)
    std::array<Panel, 3> Images;            // placeholders shown while a position is empty
    std::array<Button, 3> ButtonsSetShapeId;
    Button ButtonRemoveSlot;
    std::array<int, 3> shapeIdList{-1, -1, -1};
    Panel panel{{false}};

    void Initialize();
    void ButtonSetShapeId(int receiverId);
    void ReceiveShapeId(int shapeId, int receiverId) override;
    void ToggleEnableRandomColor(bool isEnable);
    void ButtonRemove();
    void Clear();
    // False without a wave number; a wave text that is not an integer throws
    // (it ends the apply), as does a colour list index of 8 or more.
    bool TryGetWaveSpecifiedShapeSpawnData(ShapeSpawnData& data) const;
    void Show(const ShapeSpawnData& data);
};

struct BlockSetSlot {
    InputField InputFieldBlockSetName;
    std::string ShapeSpawnDataDictionaryKey;
    Button ButtonOnViewBlockSet;
    Panel panel;
};

struct BlockSetViewerSlot {
    InputField inputFieldId;
    InputField inputFieldProb;
    int socketShapeId = -1; // the catalogue picture shown
    Button ButtonRemove;
    Panel panel;
};

class BlockSetViewer : public IShapeIdReceiver {
public:
    static constexpr const char* CurrentLevelBlockKey = "Current Level Block";

    std::string Key;
    std::vector<ShapeData> TempShapeDataList;
    std::deque<BlockSetViewerSlot> spawnedViewerSlotList; // rows stay put as more are added
    LevelBlockSetSlot* requester = nullptr;
    Label fileNameText;
    Dropdown DropdownBlockSet;
    Button ButtonApplyBlockSetTemplate;
    Button ButtonApplyBlockSetLevel;
    Button ButtonClose;
    Button ButtonAdd;
    Panel panel{{false}};
    LevelEditManager* Manager = nullptr;

    void Initialize(LevelEditManager* manager);
    void OpenBlockSetView(const std::string& key, const std::vector<ShapeData>& list, bool isOpenBlockSetTemplate);
    void OpenBlockSetViewLevel(LevelBlockSetSlot* slot);
    void GenerateBlockSetDropdown();
    void OnDropdownBlockSet(int index);
    void ApplyBlockSet();
    void ApplyBlockSetLevel();
    void CloseBlockSet();
    void AddShapeData();
    void ReceiveShapeId(int shapeId, int receiverId) override;
    void RemoveRowsOf(int shapeId);

private:
    void ShowList();
    BlockSetViewerSlot& RowFor(size_t index);
    // The list of the shown rows' fields; throws when a field is not an integer.
    std::vector<ShapeData> RebuildFromRows() const;
};

} // namespace DrennGames::LevelEditor
