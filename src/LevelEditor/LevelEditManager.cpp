/*
 * Drives the level editor: sets up folders and templates, keeps the one level being edited, and
 * carries it between json files, the board and the player tool. Awake prepares the disk side, then
 * Update counts down to FinishInitialize, and until that has run no edit steps are tracked and no
 * shortcuts work. Code that replaces or trims the level's lists follows one order: release the
 * level from Player, change it, redraw EditBoard, hand the level back. Whatever swaps the whole
 * level, its size or its cleared lists also empties the undo history, while undo and redo
 * themselves keep it.
 */
#include "LevelEditor/LevelEditManager.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditUI.h"
#include "LevelEditor/LevelFileCheck.h"
#include "LevelEditor/SystemIOUtility.h"
#include "LevelEditor/WarnPanel.h"

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

namespace {
// A list that is unset and a list that is set but empty both count as no records, so the callers
// skip their question in either case.
bool HasBoardRecords(const LevelData& level)
{
    return (level.ExistBlockDataList && !level.ExistBlockDataList->empty()) ||
           (level.ExistGearDataList && !level.ExistGearDataList->empty()) ||
           (level.ExistBubbleDataList && !level.ExistBubbleDataList->empty());
}
} // namespace

// Numbers are written without padding: season 1, level 12 gives "Season1_Level12.json". Saving and
// loading both build their path from this, so a change here orphans existing files.
std::string LevelEditManager::LevelFileName(int season, int level)
{
    return "Season" + std::to_string(season) + "_Level" + std::to_string(level) + ".json";
}

// The name is joined to the template folder as a file name. Slashes and spaces fail the character
// test, and the leading dot test also rules out "..", so the joined path stays inside that folder.
// Dots further in are allowed, as "set-1.json" needs one.
bool LevelEditManager::IsValidTemplateName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

LevelEditManager::LevelEditManager() { editingLevelData.Clear(); }

// --- start-up -----------------------------------------------------------------------------

void LevelEditManager::Awake(const fs::path& basePath)
{
    BasePath = basePath;
    levelDataDebugFullPath = BasePath / LevelDataFolderName / LevelDataDebugFolderName;
    levelDataReleaseFullPath = BasePath / LevelDataFolderName / LevelDataReleaseFolderName;
    EnsureFolders();
    // What an earlier run's interrupted saves left behind.
    for (const fs::path& folder : {levelDataDebugFullPath, levelDataReleaseFullPath, TemplateFolder()})
        SystemIOUtility::RemoveStaleTempFiles(folder);
    std::error_code ec;
    // Filled only while the folder doesn't exist. Once it is there, even empty, later starts leave
    // it alone, so templates removed by hand do not come back.
    if (!fs::is_directory(TemplateFolder(), ec)) FillTemplateFolder();
    ReadTemplates();
    if (globalShapeList) {
        // Drops shapes the global list doesn't know. Walking from the back means an erase shifts
        // only entries already checked. Without a global list nothing is filtered.
        for (auto& [key, list] : ShapeSpawnDataDictionary)
            for (size_t i = list.size(); i-- > 0;)
                if (!globalShapeList->IsExistShape(list[i].ShapeId))
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Taken after the filter above, so the default set holds no dropped shapes. If the key has no
    // template, DefaultBlockSetDatas stays as it was.
    if (const auto it = ShapeSpawnDataDictionary.find(defaultBlockSetKey); it != ShapeSpawnDataDictionary.end())
        DefaultBlockSetDatas = it->second;
    if (Player) Player->SetForcedBlockOverride(IsForcedOverrideBlock);
    initializeRemaining = InitializeDelaySeconds;
}

void LevelEditManager::EnsureFolders()
{
    // The error_code overloads report failure through ec instead of throwing. It is ignored here,
    // and a folder that could not be made shows up later as a failed write. Folders that exist
    // already are no error.
    std::error_code ec;
    fs::create_directories(levelDataDebugFullPath, ec);
    fs::create_directories(levelDataReleaseFullPath, ec);
}

void LevelEditManager::FillTemplateFolder()
{
    std::error_code ec;
    fs::create_directories(TemplateFolder(), ec);
    // The template folder has been created by now, so with no base folder to copy from the editor
    // simply starts with no templates.
    if (BaseSpawnDataFolder.empty() || !fs::is_directory(BaseSpawnDataFolder, ec)) return;
    for (const auto& entry : fs::directory_iterator(BaseSpawnDataFolder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Asset "name" becomes "name.json": the asset file's own name.
        const std::string text = SystemIOUtility::ReadAllText(entry.path());
        // A source that reads as empty, which includes an empty file, is not copied.
        if (!text.empty()) SystemIOUtility::WriteAllText(TemplateFolder() / entry.path().filename(), text);
    }
}

void LevelEditManager::ReadTemplates()
{
    ShapeSpawnDataDictionary.clear();
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TemplateFolder(), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the files load, and their errors
    // appear, in the same order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The key is the file name with its extension, which is why the templates can be written
        // back to folder / key unchanged.
        const std::string key = file.filename().string();
        if (ShapeSpawnDataDictionary.contains(key)) break;
        std::vector<ShapeData> list;
        if (!ShapeData::TryParseList(SystemIOUtility::ReadAllText(file), list)) {
            // One bad file is reported and passed over, and the remaining templates still load.
            LevelEditLog::Error("Template file is not a list of shapes: " + key);
            continue;
        }
        ShapeSpawnDataDictionary.emplace(key, std::move(list));
    }
}

// Runs once, from Update, when the start delay has passed. The board is drawn and initialized is
// set before the event, so listeners find both ready. Player gets the level after the listeners
// have run.
void LevelEditManager::FinishInitialize()
{
    if (Player) Player->SetForcedBlockOverride(IsForcedOverrideBlock);
    if (EditBoard) EditBoard->RefreshBoard(editingLevelData);
    initialized = true;
    OnInitializeCompleted.Invoke();
    if (Player) Player->SetLevelData(&editingLevelData);
    LevelEditLog::Log("플로릭스 초기화 성공 !");
    if (UI) UI->SetDefaultBlockSet(DefaultBlockSetDatas);
}

void LevelEditManager::Update(float deltaSeconds)
{
    // For these three timers a negative value means idle. With 0.05 s left and a frame of 0.1 s
    // the value becomes -0.05, which fires once and then fails the >= 0 test on later frames. They
    // run before the initialized check below, since this one is what sets it.
    if (initializeRemaining >= 0 && (initializeRemaining -= deltaSeconds) < 0) FinishInitialize();
    if (testPlayRemaining >= 0 && (testPlayRemaining -= deltaSeconds) < 0) testPlayRemaining = -1;
    if (restoreRemaining >= 0 && (restoreRemaining -= deltaSeconds) < 0) {
        // Set to idle before the event, so a listener that asks for a new delay doesn't have it
        // overwritten. The event is the same one start-up raises, so its listeners must cope with
        // being called again.
        restoreRemaining = -1;
        OnInitializeCompleted.Invoke();
    }
    if (!initialized || !Input) return;
    TrackEditSteps();
    // An open question blocks the shortcuts but not the step tracking above, so a press begun
    // earlier can still be closed.
    if (!WarnPanel::IsEnableWarnPanel) RunShortcuts();
}

void LevelEditManager::TrackEditSteps()
{
    // A press of either button opens a step; the frame after both are up closes it.
    const bool pressing =
        Input->GetMouseButton(EditorInput::LeftButton) || Input->GetMouseButton(EditorInput::RightButton) ||
        Input->GetMouseButtonUp(EditorInput::LeftButton) || Input->GetMouseButtonUp(EditorInput::RightButton);
    // BeginStep keeps its first snapshot and ignores repeats, so calling it each frame is fine.
    // Pressed in frame 10 and released in frame 14, the step closes in frame 15, and paint done in
    // the release frame still belongs to it. The snapshot is taken here, so a paint made earlier
    // in the same frame would be missing from the undo.
    if (pressing)
        history.BeginStep(editingLevelData);
    else
        history.EndStep(editingLevelData);
}

void LevelEditManager::RunShortcuts()
{
    // Locked (starting, or a test play under way): the keys wait like the buttons.
    if (!UI || UI->IsLocked()) return;
    const EditorInput& in = *Input;
    const bool control = in.GetKey(EditorKey::LeftControl);
    if (control && in.GetKeyDown(EditorKey::S)) UI->OnSaveButtonClick();
    // The arrows are split by control: alone they change the level, with control the season, so
    // one key press never does both.
    if (in.GetKeyDown(EditorKey::DownArrow) && !control) UI->OnButtonLoadLevelCount(-1);
    if (in.GetKeyDown(EditorKey::UpArrow) && !control) UI->OnButtonLoadLevelCount(1);
    if (control && in.GetKeyDown(EditorKey::DownArrow)) UI->OnButtonLoadSeasonCount(-1);
    if (control && in.GetKeyDown(EditorKey::UpArrow)) UI->OnButtonLoadSeasonCount(1);
    if (in.GetKeyDown(EditorKey::KeypadMinus)) UI->SwitchPathToggle();
    if (control && in.GetKeyDown(EditorKey::W)) UI->LevelTestModePlay();
    if (in.GetKeyDown(EditorKey::Tab)) UI->OnTabKey();
    const bool shift = in.GetKey(EditorKey::LeftShift);
    // Shift separates the two: control+Z undoes, control+shift+Z or control+Y redoes, and one Z
    // press can't trigger both.
    if (control && !shift && in.GetKeyDown(EditorKey::Z)) Undo();
    if (control && (in.GetKeyDown(EditorKey::Y) || (shift && in.GetKeyDown(EditorKey::Z)))) Redo();
}

// --- files ----------------------------------------------------------------------------------

fs::path LevelEditManager::GetLevelJsonPath(int season, int level) const
{
    return WorkingFolder() / LevelFileName(season, level);
}

// Besides answering, this leaves the checked path in targetPath, also when the file doesn't exist.
// A missing working folder throws instead of returning false.
bool LevelEditManager::IsExistLevelJson(int targetSeason, int targetLevel)
{
    std::error_code ec;
    if (!fs::is_directory(WorkingFolder(), ec)) throw LevelEditError("Is Invalid Path.");
    targetPath = GetLevelJsonPath(targetSeason, targetLevel);
    return SystemIOUtility::IsExistFile(targetPath);
}

// loadData is written only on success, so after a false return the caller's level is unchanged.
// reason may be null.
bool LevelEditManager::ReadLevelData(int season, int level, LevelData& loadData, std::string* reason)
{
    const std::string text = SystemIOUtility::ReadAllText(GetLevelJsonPath(season, level));
    std::string why;
    if (text.empty()) {
        if (reason) *reason = "the file is missing or empty";
        return false;
    }
    auto parsed = LevelFileCheck::Read(text, why);
    if (!parsed) {
        if (reason) *reason = why;
        return false;
    }
    loadData = std::move(*parsed);
    return true;
}

bool LevelEditManager::CreateLevelDataJson(const LevelData& levelData, const fs::path& jsonFullPath)
{
    return SystemIOUtility::WriteAllText(jsonFullPath, levelData.ToJsonIndented());
}

// Writes at once when no file exists, and asks first when the saved level differs. onCompleted
// reports the outcome of an attempted write; the paths that end without one do not call it.
void LevelEditManager::WriteLevelAssetWithPathTargeting(const std::function<void(bool)>& onCompleted)
{
    const fs::path path = GetLevelJsonPath(editingLevelData.SeasonNumber, editingLevelData.LevelNumber);
    // path and onCompleted are captured by value, so this can run after the function has returned,
    // once the question is answered. The path is fixed at the call, but the level's content is
    // read when the write happens.
    auto write = [this, path, onCompleted] {
        // Repeated here because the folders may have been removed since start-up.
        EnsureFolders();
        if (!CreateLevelDataJson(editingLevelData, path)) {
            // Not in the designers' list: a write that fails is said as such, never as a success.
            LevelEditLog::Error("레벨 저장 실패 !");
            if (onCompleted) onCompleted(false);
            return;
        }
        LevelEditLog::Log("레벨 데이터 저장 성공 !");
        if (onCompleted) onCompleted(true);
    };
    if (!SystemIOUtility::IsExistFile(path)) {
        write();
        return;
    }
    LevelData saved;
    // An existing file that cannot be read as a level is left as it is: the save stops with an
    // error and no question is offered.
    if (!ReadLevelData(editingLevelData.SeasonNumber, editingLevelData.LevelNumber, saved)) {
        LevelEditLog::Error("레벨 저장 실패 !");
        return;
    }
    if (LevelData::IsCompare(saved, editingLevelData)) {
        LevelEditLog::Log("레벨 저장 성공 !");
        return;
    }
    WarnPanel::Ask(
        write, [] { LevelEditLog::Error("레벨 데이터 저장 취소"); },
        "기존의 저장된 데이터를 덮어씁니다. 계속 하시겠습니까?");
}

// The new level is assigned into the same member, so the address handed to Player does not change
// between levels. The old undo steps belong to the previous level and are dropped.
void LevelEditManager::SetLevelDataWithRefresh(const LevelData& levelData)
{
    if (Player) Player->ReleaseLevelData();
    editingLevelData = levelData;
    history.Clear();
    if (EditBoard) EditBoard->RefreshBoard(editingLevelData);
    if (Player) {
        Player->SetAsLastSiblingSelectedShape();
        Player->SetLevelData(&editingLevelData);
    }
    if (UI) UI->RefreshUI();
}

// --- board ---------------------------------------------------------------------------------------

int LevelEditManager::GetTileSizeEnumValues() const
{
    return static_cast<int>(
        LevelEditorDefines::GetTileSizeEnumFromInt(editingLevelData.RowCount, editingLevelData.ColumnCount));
}

// Trims records when shrinking, then sets the size and redraws. It asks nothing;
// ChangeTileSizeAsync does that beforehand.
void LevelEditManager::ResizeLevel(LevelEditorDefines::TileSize targetTileSize,
                                   const std::function<void()>& onCompleted)
{
    const auto size = LevelEditorDefines::GetTileSizeFromEnum(targetTileSize);
    const int rows = size.first, columns = size.second;
    if (Player) Player->ReleaseLevelData();
    // Shrinking is judged by the order of the TileSize values, so that enum must stay sorted from
    // small to large. This must be tested before SetSize, as GetTileSizeEnumValues reads the
    // current size.
    if (static_cast<int>(targetTileSize) < GetTileSizeEnumValues()) {
        LevelData& level = editingLevelData;
        if (level.ExistBlockDataList)
            std::erase_if(*level.ExistBlockDataList,
                          [&](const ExistBlockData& b) { return b.RowId >= rows || b.ColumnId >= columns; });
        if (level.ExistBubbleDataList)
            std::erase_if(*level.ExistBubbleDataList,
                          [&](const ExistBubbleData& b) { return b.Row >= rows || b.Column >= columns; });
        if (level.ExistGearDataList) {
            auto& gears = *level.ExistGearDataList;
            for (size_t i = gears.size(); i-- > 0;) {
                const auto& p = gears[i].Positions;
                // In a gear position x is the row and y the column. One cell outside removes the
                // whole gear, since a part of it could not stand alone; a gear with no positions
                // set is kept.
                const bool outside = p && std::any_of(p->begin(), p->end(), [&](const Platform::Vector2Int& v) {
                                         return v.x >= rows || v.y >= columns;
                                     });
                if (outside) gears.erase(gears.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    editingLevelData.SetSize(rows, columns);
    // Undo steps hold the lists but not the size, so an older step could put records outside the
    // new grid.
    history.Clear();
    if (EditBoard) EditBoard->RefreshBoard(editingLevelData);
    if (Player) Player->SetLevelData(&editingLevelData);
    if (onCompleted) onCompleted();
    LevelEditLog::Log("타일 사이즈 변경 완료 !");
}

void LevelEditManager::ChangeTileSizeAsync(LevelEditorDefines::TileSize targetTileSize,
                                           const std::function<void()>& onCompleted)
{
    const auto [rows, columns] = LevelEditorDefines::GetTileSizeFromEnum(targetTileSize);
    if (rows == editingLevelData.RowCount && columns == editingLevelData.ColumnCount) {
        LevelEditLog::Log("현재 타일 사이즈와 같습니다. ");
        if (onCompleted) onCompleted();
        return;
    }
    // With nothing placed there is nothing to lose, so the resize goes ahead without a question.
    if (!HasBoardRecords(editingLevelData)) {
        ResizeLevel(targetTileSize, onCompleted);
        return;
    }
    WarnPanel::Ask([this, targetTileSize, onCompleted] { ResizeLevel(targetTileSize, onCompleted); },
                   [this] {
                       // Cancelling leaves the level's size alone, so the drop-down is refreshed
                       // to drop the size picked in it.
                       if (UI) UI->RefreshTileSizeDropDown();
                       LevelEditLog::Log("타일 사이즈 변경 취소");
                   },
                   "타일 사이즈 변경에 따라 일부 블럭 데이터가 삭제될 수 있습니다 !");
}

void LevelEditManager::ClearPlacedBlockData()
{
    if (!HasBoardRecords(editingLevelData)) {
        LevelEditLog::Log("배치된 블럭 데이터가 존재하지 않습니다.");
        return;
    }
    WarnPanel::Ask(
        [this] {
            if (Player) Player->ReleaseLevelData();
            // emplace() leaves each list set but empty rather than unset. The undo history
            // compares the two as different, though HasBoardRecords treats them alike.
            editingLevelData.ExistBlockDataList.emplace();
            editingLevelData.ExistGearDataList.emplace();
            editingLevelData.ExistBubbleDataList.emplace();
            history.Clear();
            if (EditBoard) EditBoard->RefreshBoard(editingLevelData);
            if (Player) {
                Player->SetLevelData(&editingLevelData);
                Player->SetAsLastSiblingSelectedShape();
            }
        },
        {}, "배치된 모든 블럭의 데이터가 삭제됩니다. 계속 하시겠습니까?");
}

// The value is kept even without a Player; Awake and FinishInitialize pass it on once there is
// one.
void LevelEditManager::SetIsForcedBlockOverride(bool isEnabled)
{
    IsForcedOverrideBlock = isEnabled;
    if (Player) Player->SetForcedBlockOverride(isEnabled);
}

void LevelEditManager::AddListenerToBlockSelectionButton(const LevelEditBlockSelector& blockSelector)
{
    if (Player) Player->OnClickBlockSelector(blockSelector);
}

void LevelEditManager::ReleaseCurrentShapeInfoBlock()
{
    if (Player) Player->ReleaseCurrentShapeBlock();
}

// Replaces just the three record lists; size and numbers stay. That is enough because the history
// is emptied whenever the size or the level changes. It must not clear the history itself, or redo
// would be lost after each undo.
void LevelEditManager::ApplyBoardLists(const LevelEditHistory::Lists& lists)
{
    if (Player) Player->ReleaseLevelData();
    lists.ApplyTo(editingLevelData);
    if (EditBoard) EditBoard->RefreshBoard(editingLevelData);
    if (Player) {
        Player->SetLevelData(&editingLevelData);
        Player->SetAsLastSiblingSelectedShape();
    }
}

bool LevelEditManager::Undo()
{
    // Refused while a press is open: the step's snapshot was taken from the current lists, and
    // swapping them now would make EndStep record the undo as an edit.
    if (history.InStep()) return false;
    // history.Undo stores the current lists for redo, so it has to run before ApplyBoardLists
    // overwrites them.
    const auto lists = history.Undo(editingLevelData);
    if (!lists) return false;
    ApplyBoardLists(*lists);
    return true;
}

bool LevelEditManager::Redo()
{
    if (history.InStep()) return false;
    const auto lists = history.Redo(editingLevelData);
    if (!lists) return false;
    ApplyBoardLists(*lists);
    return true;
}

// --- templates -------------------------------------------------------------------------------------

bool LevelEditManager::WriteToJsonShapeSpawnDictionary()
{
    std::error_code ec;
    fs::create_directories(TemplateFolder(), ec);
    bool ok = true;
    for (const auto& [key, list] : ShapeSpawnDataDictionary) {
        // A key that is no valid file name is skipped and does not turn the result false.
        if (!IsValidTemplateName(key)) continue;
        // The write stands before && ok on purpose: the other way round, the first failure would
        // short-circuit and the remaining templates would not be written.
        ok = SystemIOUtility::WriteAllText(TemplateFolder() / key, ShapeData::ToJsonText(list)) && ok;
    }
    if (UI) UI->RefreshBlockSetSlots(ShapeSpawnDataDictionary);
    return ok;
}

// --- test play ----------------------------------------------------------------------------------------

void LevelEditManager::DebugPlay()
{
    // The test play gets its own deep copy, so what it does to the level cannot reach the one
    // being edited.
    const LevelData copy = editingLevelData.DeepCopy();
    if (TestPlayHandler) TestPlayHandler(copy, TempFailedCount, TempWaveCount);
    testPlayRemaining = TestPlayDelaySeconds;
}

// Clamped to 0 because Update takes a negative value as idle and would never raise the event. A
// delay of 0 fires on the next Update with a positive frame time.
void LevelEditManager::OnRestoreFromTestAsync(float delaySeconds) { restoreRemaining = std::max(0.0f, delaySeconds); }

} // namespace DrennGames::LevelEditor
