#pragma once
// LevelEditManager: the controller of the level editor. It owns the level
// being edited, reads and writes level files in the Debug and Release
// working folders under the editor's data folder, changes the board size,
// clears the board, keeps the block-set template files, runs the keyboard
// shortcuts (and undo / redo of the board's paint and erase steps), and
// starts the editor's pieces in order.
//
// Files: <BasePath>/LevelData/{Debug,Release}/Season{S}_Level{L}.json and
// <BasePath>/ShapeSpawnData/<key>. Level paths are made from the two integers
// only; template paths from the template folder's own listing or from a
// checked template name, so nothing outside BasePath is read or written.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Entities/ShapeData.h"
#include "LevelEditor/EditorInput.h"
#include "LevelEditor/LevelEditBoard.h"
#include "LevelEditor/LevelEditHistory.h"
#include "LevelEditor/LevelEditPlayer.h"
#include "LevelEditor/LevelEditorDefines.h"
#include "Platform/Event.h"
#include "Rules/GlobalShapeList.h"

namespace DrennGames::LevelEditor {

class LevelEditUI;

class LevelEditManager {
public:
    static constexpr const char* LevelDataFolderName = "LevelData";
    static constexpr const char* LevelDataDebugFolderName = "Debug";
    static constexpr const char* LevelDataReleaseFolderName = "Release";
    static constexpr const char* defaultBlockSetKey = "adventure_8x8_1_hard.json";
    static constexpr float InitializeDelaySeconds = 1.0f;
    static constexpr float TestPlayDelaySeconds = 1.0f;

    // Level file name of a season and level ("Season1_Level12.json").
    static std::string LevelFileName(int season, int level);
    // A template name a designer typed is usable as a file name: 1..64
    // letters, digits, '_' , '-' or '.', not starting with '.'.
    static bool IsValidTemplateName(const std::string& name);

    bool IsReleasePath = false;
    bool IsForcedOverrideBlock = false;
    int TempFailedCount = 0;
    int TempWaveCount = 0;
    LevelEditBoard* EditBoard = nullptr;
    LevelEditPlayer* Player = nullptr;
    LevelEditUI* UI = nullptr;
    EditorInput* Input = nullptr;
    Platform::Event<> OnInitializeCompleted;
    std::filesystem::path BasePath;
    std::filesystem::path targetPath;
    std::filesystem::path levelDataDebugFullPath;
    std::filesystem::path levelDataReleaseFullPath;
    std::string ShapeSpawnDataFolderName = "ShapeSpawnData";
    // Where the built-in "BaseSpawnData" templates are (one <name>.json each).
    std::filesystem::path BaseSpawnDataFolder;
    const GlobalShapeList* globalShapeList = nullptr;
    std::map<std::string, std::vector<ShapeData>> ShapeSpawnDataDictionary;
    std::vector<ShapeData> DefaultBlockSetDatas;
    // The game side of a test play: the deep copy and the two test values.
    std::function<void(const LevelData&, int failedCount, int waveCount)> TestPlayHandler;

    LevelEditManager();
    LevelData& EditingLevelData() { return editingLevelData; }
    const LevelData& EditingLevelData() const { return editingLevelData; }
    bool IsInitialized() const { return initialized; }

    // --- start-up -------------------------------------------------------------------
    // Steps 1-6: folders, templates, catalogue clean-up; the rest runs after
    // InitializeDelaySeconds of Update.
    void Awake(const std::filesystem::path& basePath);
    // Per frame: the pending routines, then the keyboard shortcuts.
    void Update(float deltaSeconds);

    // --- files ------------------------------------------------------------------------
    std::filesystem::path WorkingFolder() const
    {
        return IsReleasePath ? levelDataReleaseFullPath : levelDataDebugFullPath;
    }
    std::filesystem::path GetLevelJsonPath(int season, int level) const;
    std::filesystem::path TemplateFolder() const { return BasePath / ShapeSpawnDataFolderName; }
    bool IsExistLevelJson(int targetSeason, int targetLevel);
    // False (and no level) when the file is missing, empty or not a level the
    // editor can show; reason says why.
    bool ReadLevelData(int season, int level, LevelData& loadData, std::string* reason = nullptr);
    bool CreateLevelDataJson(const LevelData& levelData, const std::filesystem::path& jsonFullPath);
    void WriteLevelAssetWithPathTargeting(const std::function<void(bool)>& onCompleted);
    void SetLevelDataWithRefresh(const LevelData& levelData);

    // --- board --------------------------------------------------------------------------
    void ChangeTileSizeAsync(LevelEditorDefines::TileSize targetTileSize, const std::function<void()>& onCompleted);
    void ClearPlacedBlockData();
    int GetTileSizeEnumValues() const;
    void SetIsReleasePath(bool isReleasePath) { IsReleasePath = isReleasePath; }
    void SetIsForcedBlockOverride(bool isEnabled);
    void AddListenerToBlockSelectionButton(const LevelEditBlockSelector& blockSelector);
    void ReleaseCurrentShapeInfoBlock();
    // Undo / redo of the board's paint and erase steps (one mouse press each).
    bool Undo();
    bool Redo();
    LevelEditHistory& History() { return history; }
    // The level's three record lists replaced, and the cells rebuilt from them.
    void ApplyBoardLists(const LevelEditHistory::Lists& lists);

    // --- templates ------------------------------------------------------------------------
    bool WriteToJsonShapeSpawnDictionary();

    // --- test play ------------------------------------------------------------------------
    void DebugPlay();
    void OnRestoreFromTestAsync(float delaySeconds);
    bool IsTestPlaying() const { return testPlayRemaining >= 0 || restoreRemaining >= 0; }

private:
    void EnsureFolders();
    void FillTemplateFolder();
    void ReadTemplates();
    void FinishInitialize();
    void ResizeLevel(LevelEditorDefines::TileSize targetTileSize, const std::function<void()>& onCompleted);
    void RunShortcuts();
    void TrackEditSteps();

    LevelData editingLevelData;
    LevelEditHistory history;
    bool initialized = false;
    float initializeRemaining = -1;
    float testPlayRemaining = -1;
    float restoreRemaining = -1;
};

} // namespace DrennGames::LevelEditor
