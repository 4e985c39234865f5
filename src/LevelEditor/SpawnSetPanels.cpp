/*
 * Runs the panels that edit which shapes a level spawns. A panel that needs a shape sends itself
 * and a position over the static channel of ShapeIdSelector; the picker opens, and the chosen id
 * returns through ReceiveShapeId() with that position. BlockSetViewer edits a copy of a shape list
 * and writes it back on apply, either to the manager's dictionary under Key or to the level slot
 * that opened it. Its rows are reused and hidden rather than destroyed, and an apply reads their
 * texts, not the copy. Pointers to receivers, slots and the manager are not owned, so those
 * objects must outlive their use here.
 */
#include "LevelEditor/SpawnSetPanels.h"

#include <algorithm>
#include <stdexcept>

#include "Core/Exceptions.h"
#include "LevelEditor/EditorText.h"
#include "LevelEditor/LevelEditManager.h"

namespace DrennGames::LevelEditor {

using Defines::BlockColor;

namespace {
// What a text field that must hold an integer raises when it does not.
[[noreturn]] void FormatError() { throw std::invalid_argument("Input string was not in a correct format."); }

// The position in this list is cast to BlockColor when a wave set is read and compared with the
// colour's number when one is shown, so the order must follow the enumeration; position 0 means a
// random colour.
std::vector<std::string> ColorOptions()
{
    return {"Random", "Red", "Orange", "Yellow", "Green", "LightBlue", "Blue", "Purple"};
}
} // namespace

// --- shape picker ----------------------------------------------------------------------------

ShapeIdSelector::~ShapeIdSelector()
{
    // The channel is static and can outlive this picker, so a listener left behind would call into
    // a destroyed object. An id of 0 stands for not registered.
    if (listenerId) OnRequestShapeIdWithIndex().RemoveListener(listenerId);
}

void ShapeIdSelector::Initialize(const GlobalShapeList* catalogue)
{
    // Allows a second call: without removing the earlier listener, one request would reach this
    // picker twice. A null catalogue gives an empty picker.
    if (listenerId) OnRequestShapeIdWithIndex().RemoveListener(listenerId);
    listenerId =
        OnRequestShapeIdWithIndex().AddListener([this](IShapeIdReceiver* r, int id) { RequestShapeId(r, id); });
    globalShapeList = catalogue;
    shapeIds = catalogue ? catalogue->Ids() : std::vector<int>{};
    buttonClose.onClick.RemoveAllListeners();
    buttonClose.onClick.AddListener([this] { ButtonEventCloseSelector(); });
}

void ShapeIdSelector::RequestShapeId(IShapeIdReceiver* shapeIdReceiver, int receiverUniqueId)
{
    // A new request replaces one still waiting, and the earlier receiver is not told.
    receiver = shapeIdReceiver;
    receiverId = receiverUniqueId;
    panel.shown = true;
}

void ShapeIdSelector::OnButtonShapeIdSelect(int shapeId)
{
    if (!receiver) return;
    // The request is copied and cleared before the callback, so a receiver that asks for another
    // shape from within ReceiveShapeId() does not have its new request wiped.
    IShapeIdReceiver* target = receiver;
    const int position = receiverId;
    panel.shown = false;
    receiver = nullptr;
    receiverId = -1;
    target->ReceiveShapeId(shapeId, position);
}

// Cancels the request; the receiver gets no call and keeps the shape it had.
void ShapeIdSelector::ButtonEventCloseSelector()
{
    panel.shown = false;
    receiver = nullptr;
    receiverId = -1;
}

// --- level block sets ---------------------------------------------------------------------------

void LevelBlockSetSlot::Initialize()
{
    DropdownDynamicSystemDifficulty.options = {"Starter", "Normal",     "Hard",       "SuperHard",
                                               "Hell",    "SuperHell1", "SuperHell2", "SuperHell3"};
    ShapeDataList.clear();
}

void LevelBlockSetSlot::Clear()
{
    InputFieldFailedCount.SetTextWithoutNotify("");
    IsRandomOrder = false;
    ShapeDataList.clear();
    DropdownDynamicSystemDifficulty.SetValueWithoutNotify(0);
}

// --- wave-specified sets ------------------------------------------------------------------------------

void WaveSpecifiedSetSlot::Initialize()
{
    for (int i = 0; i < 3; ++i) {
        DropdownsBlockColor[static_cast<size_t>(i)].options = ColorOptions();
        ButtonsSetShapeId[static_cast<size_t>(i)].onClick.AddListener([this, i] { ButtonSetShapeId(i); });
    }
    ToggleRandomColor.onValueChanged.AddListener([this](bool on) { ToggleEnableRandomColor(on); });
    ButtonRemoveSlot.onClick.AddListener([this] { ButtonRemove(); });
    Clear();
}

void WaveSpecifiedSetSlot::ButtonSetShapeId(int receiverId)
{
    // The socket number travels as the receiver id and comes back in ReceiveShapeId(), which is
    // how the answer finds its socket.
    ShapeIdSelector::OnRequestShapeIdWithIndex().Invoke(this, receiverId);
}

void WaveSpecifiedSetSlot::ReceiveShapeId(int shapeId, int receiverId)
{
    if (receiverId < 0 || receiverId > 2) return;
    const auto i = static_cast<size_t>(receiverId);
    // shapeIdList is what gets saved and sockets is what is displayed, so the two are set together
    // here, in Clear() and in Show().
    shapeIdList[i] = shapeId;
    sockets[i] = shapeId;
    Images[i].shown = false;
}

void WaveSpecifiedSetSlot::ToggleEnableRandomColor(bool isEnable)
{
    // Locks the dropdowns without changing their values, so the colours chosen before are there
    // again when the toggle is switched off.
    for (auto& list : DropdownsBlockColor) list.interactable = !isEnable;
}

void WaveSpecifiedSetSlot::Clear()
{
    shapeIdList = defaultIds;
    for (size_t i = 0; i < 3; ++i) {
        sockets[i] = -1;
        Images[i].shown = true;
        DropdownsBlockColor[i].SetValueWithoutNotify(0);
    }
    ToggleRandomOrder.SetIsOnWithoutNotify(false);
    ToggleRandomColor.SetIsOnWithoutNotify(false);
    // The silent setter above does not run the toggle's listener, so the dropdowns are unlocked by
    // hand.
    ToggleEnableRandomColor(false);
    WaveCountInputField.SetTextWithoutNotify("");
}

void WaveSpecifiedSetSlot::ButtonRemove()
{
    Clear();
    panel.shown = false;
}

// An empty wave text returns false and a malformed one throws, both before data is touched. A bad
// colour index throws later, when data has already been reset and partly filled.
bool WaveSpecifiedSetSlot::TryGetWaveSpecifiedShapeSpawnData(ShapeSpawnData& data) const
{
    if (WaveCountInputField.text.empty()) return false;
    const auto wave = TryParseInt(WaveCountInputField.text);
    if (!wave) FormatError();
    data = ShapeSpawnData{};
    data.Count = *wave;
    data.IsRandomOrder = ToggleRandomOrder.isOn;
    data.Difficulty = Defines::ShapeSpawnDifficulty::None;
    data.ShapeList.emplace();
    for (size_t i = 0; i < 3; ++i) {
        const int index = DropdownsBlockColor[i].value;
        if (index >= 8 || index < 0) throw std::runtime_error("Invalid Action Detected. Dropdown Number is Wrong");
        ShapeData entry;
        entry.ShapeId = shapeIdList[i];
        entry.Color = static_cast<BlockColor>(index);
        // Random applies per position or to the whole set. With the toggle on and option 3 chosen,
        // colour 3 is saved together with IsRandomColor true, and Show() then selects option 0 for
        // it.
        entry.IsRandomColor = ToggleRandomColor.isOn || index == 0;
        data.ShapeList->push_back(entry);
    }
    return true;
}

// Fills the slot from saved data. Positions past the end of the list keep what they held, as does
// the random-colour toggle, so a used slot needs Clear() first.
void WaveSpecifiedSetSlot::Show(const ShapeSpawnData& data)
{
    WaveCountInputField.SetTextWithoutNotify(std::to_string(data.Count));
    ToggleRandomOrder.SetIsOnWithoutNotify(data.IsRandomOrder);
    // The conditional yields a temporary copy in both cases, and binding it to the reference keeps
    // it alive to the end of the method.
    const auto& list = data.ShapeList ? *data.ShapeList : std::vector<ShapeData>{};
    for (size_t i = 0; i < 3 && i < list.size(); ++i) {
        const ShapeData& entry = list[i];
        shapeIdList[i] = entry.ShapeId;
        sockets[i] = entry.ShapeId;
        Images[i].shown = entry.ShapeId == -1;
        const int color = static_cast<int>(entry.Color);
        if (entry.IsRandomColor || entry.Color == BlockColor::None)
            DropdownsBlockColor[i].SetValueWithoutNotify(0);
        else if (color >= 1 && color <= 7)
            DropdownsBlockColor[i].SetValueWithoutNotify(color);
        else
            throw NotImplementedException();
    }
    panel.shown = true;
}

// --- viewer ---------------------------------------------------------------------------------------------

void BlockSetViewer::Initialize(LevelEditManager* manager)
{
    Manager = manager;
    ButtonApplyBlockSetTemplate.onClick.AddListener([this] { ApplyBlockSet(); });
    ButtonApplyBlockSetLevel.onClick.AddListener([this] { ApplyBlockSetLevel(); });
    ButtonClose.onClick.AddListener([this] { CloseBlockSet(); });
    ButtonAdd.onClick.AddListener([this] { AddShapeData(); });
    DropdownBlockSet.onValueChanged.AddListener([this](int index) { OnDropdownBlockSet(index); });
}

// Creates rows up to the index asked for: index 2 on an empty list makes rows 0, 1 and 2, hidden.
// The deque keeps references to earlier rows valid while it grows.
BlockSetViewerSlot& BlockSetViewer::RowFor(size_t index)
{
    while (spawnedViewerSlotList.size() <= index) {
        const size_t k = spawnedViewerSlotList.size();
        auto& row = spawnedViewerSlotList.emplace_back();
        row.panel.shown = false;
        // The handler keeps the row number and looks up the shape at the click, because the row is
        // reused for other shapes.
        row.ButtonRemove.onClick.AddListener([this, k] { RemoveRowsOf(spawnedViewerSlotList[k].socketShapeId); });
    }
    return spawnedViewerSlotList[index];
}

void BlockSetViewer::ShowList()
{
    // Hides the old rows first; otherwise going from five shapes to three would leave the last two
    // on screen, and an apply would save them.
    for (auto& row : spawnedViewerSlotList) {
        row.panel.shown = false;
        row.socketShapeId = -1;
        row.inputFieldId.SetTextWithoutNotify("");
        row.inputFieldProb.SetTextWithoutNotify("");
    }
    for (size_t i = 0; i < TempShapeDataList.size(); ++i) {
        BlockSetViewerSlot& row = RowFor(i);
        row.socketShapeId = TempShapeDataList[i].ShapeId;
        row.inputFieldId.SetTextWithoutNotify(std::to_string(TempShapeDataList[i].ShapeId));
        row.inputFieldProb.SetTextWithoutNotify(std::to_string(TempShapeDataList[i].Probability));
        row.panel.shown = true;
    }
}

void BlockSetViewer::OpenBlockSetView(const std::string& key, const std::vector<ShapeData>& list,
                                      bool isOpenBlockSetTemplate)
{
    ButtonApplyBlockSetTemplate.shown = isOpenBlockSetTemplate;
    ButtonApplyBlockSetLevel.shown = !isOpenBlockSetTemplate;
    Key = key;
    fileNameText.text = key;
    // A copy, so edits reach the template or the level slot on apply and are dropped on close.
    TempShapeDataList = list;
    ShowList();
    panel.shown = true;
}

void BlockSetViewer::OpenBlockSetViewLevel(LevelBlockSetSlot* slot)
{
    if (!slot) return;
    requester = slot;
    OpenBlockSetView(CurrentLevelBlockKey, slot->ShapeDataList, false);
}

void BlockSetViewer::GenerateBlockSetDropdown()
{
    DropdownBlockSet.options.clear();
    if (Manager)
        for (const auto& [key, list] : Manager->ShapeSpawnDataDictionary) DropdownBlockSet.options.push_back(key);
    DropdownBlockSet.SetValueWithoutNotify(0);
}

// Loads another template's shapes into the open view. Key stays, so an apply still saves under the
// name the view was opened with. The lookup goes by name, and an entry gone from the dictionary is
// ignored.
void BlockSetViewer::OnDropdownBlockSet(int index)
{
    if (!Manager || index < 0 || index >= static_cast<int>(DropdownBlockSet.options.size())) return;
    const auto it = Manager->ShapeSpawnDataDictionary.find(DropdownBlockSet.options[static_cast<size_t>(index)]);
    if (it == Manager->ShapeSpawnDataDictionary.end()) return;
    TempShapeDataList = it->second;
    ShowList();
}

// Takes the typed texts of the shown rows, from top to bottom, so ids changed by hand count and
// duplicates typed by hand are kept. Fields of ShapeData other than the id and the probability get
// their defaults.
std::vector<ShapeData> BlockSetViewer::RebuildFromRows() const
{
    std::vector<ShapeData> list;
    for (const auto& row : spawnedViewerSlotList) {
        if (!row.panel.shown) continue;
        const auto id = TryParseInt(row.inputFieldId.text);
        const auto probability = TryParseInt(row.inputFieldProb.text);
        if (!id || !probability) FormatError();
        ShapeData entry;
        entry.ShapeId = *id;
        entry.Probability = *probability;
        list.push_back(entry);
    }
    return list;
}

void BlockSetViewer::ApplyBlockSet()
{
    // Comes first because it throws on a bad number: the dictionary is then unchanged and the
    // panel stays open with the texts as typed. ApplyBlockSetLevel() follows the same order.
    TempShapeDataList = RebuildFromRows();
    if (Manager) {
        Manager->ShapeSpawnDataDictionary[Key] = TempShapeDataList;
        Manager->WriteToJsonShapeSpawnDictionary();
    }
    panel.shown = false;
    fileNameText.text.clear();
}

void BlockSetViewer::ApplyBlockSetLevel()
{
    TempShapeDataList = RebuildFromRows();
    if (requester) requester->ShapeDataList = TempShapeDataList;
    requester = nullptr;
    panel.shown = false;
    fileNameText.text.clear();
}

void BlockSetViewer::CloseBlockSet()
{
    TempShapeDataList.clear();
    Key.clear();
    fileNameText.text.clear();
    requester = nullptr;
    panel.shown = false;
}

// The position 0 is a filler, as ReceiveShapeId() of this class ignores it.
void BlockSetViewer::AddShapeData() { ShapeIdSelector::OnRequestShapeIdWithIndex().Invoke(this, 0); }

void BlockSetViewer::ReceiveShapeId(int shapeId, int /*receiverId*/)
{
    // A shape already in the list is not added twice. The check uses TempShapeDataList, which does
    // not follow ids typed into the rows.
    if (std::any_of(TempShapeDataList.begin(), TempShapeDataList.end(),
                    [shapeId](const ShapeData& d) { return d.ShapeId == shapeId; }))
        return;
    ShapeData entry;
    entry.ShapeId = shapeId;
    entry.Probability = 1;
    TempShapeDataList.push_back(entry);
    // Takes the first hidden row, so a new shape can land between others: with rows 0 and 2 shown
    // it goes into row 1, and an apply saves it second.
    size_t index = 0;
    while (index < spawnedViewerSlotList.size() && spawnedViewerSlotList[index].panel.shown) ++index;
    BlockSetViewerSlot& row = RowFor(index);
    row.socketShapeId = shapeId;
    row.inputFieldId.SetTextWithoutNotify(std::to_string(shapeId));
    row.inputFieldProb.SetTextWithoutNotify("1");
    row.panel.shown = true;
}

// Matches the shape the row was filled with, not its text: a row filled with 5 and retyped as 8 is
// still removed as 5. The id must be passed by value, since the loop resets the very field the
// button handler passes in.
void BlockSetViewer::RemoveRowsOf(int shapeId)
{
    std::erase_if(TempShapeDataList, [shapeId](const ShapeData& d) { return d.ShapeId == shapeId; });
    for (auto& row : spawnedViewerSlotList) {
        if (!row.panel.shown || row.socketShapeId != shapeId) continue;
        row.panel.shown = false;
        row.socketShapeId = -1;
        row.inputFieldId.SetTextWithoutNotify("");
        row.inputFieldProb.SetTextWithoutNotify("");
    }
}

} // namespace DrennGames::LevelEditor
