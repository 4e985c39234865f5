#pragma once
// A headless classic scene on the virtual clock: the game's assets for texts
// (catalogue, tutorial layouts), any sprite key answered, the scripted tray,
// the headless HUD and the user-data manager. Build, queue waves, Start(),
// then play through the pointer path with Place().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicScene.h"

namespace FlowTest {

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::FrameWork;

class AssetStore : public Platform::FileResourceStore {
public:
    AssetStore() : FileResourceStore(PLORRIX_SOURCE_DIR "/assets") {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};

// Catalogue ids used by the tests.
constexpr int Single = 0;
constexpr int Line2H = 1;
constexpr int Square2 = 7;
constexpr int Line3V = 9;

struct Classic {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    Platform::Node* root = nullptr;
    ClassicScene scene;

    explicit Classic(bool tutorialDone = true, bool scriptedTray = true, bool gameHud = false)
    {
        engine->SetResources(std::make_unique<AssetStore>());
        Data().UserData.IsPlayedTutorial = tutorialDone;
        root = engine->CreateCanvas("ClassicScene", false);
        ClassicSceneOptions options;
        options.ScriptedTray = scriptedTray;
        options.GameHud = gameHud;
        scene = ClassicScene::Build(root, options);
    }
    static UserDataManager& Data() { return *UserDataManager::Instance(); }
    ClassicModeData& Record() { return Data().ClassicPlayData; }

    void Start() { root->SetActive(true); }
    void Run(float seconds) { engine->RunFor(seconds, 1.0f / 60.0f); }
    void Queue(ScriptedShapeSpawner::Ids ids)
    {
        scene.Scripted->QueueWave(
            {ids, ScriptedShapeSpawner::Colors{BlockColor::Red, BlockColor::Blue, BlockColor::Green}});
    }
    void ForceTray(ScriptedShapeSpawner::Ids ids)
    {
        scene.Scripted->ForceTray(
            {ids, ScriptedShapeSpawner::Colors{BlockColor::Red, BlockColor::Blue, BlockColor::Green}});
    }
    Block* At(int row, int column) const
    {
        Block* cell = nullptr;
        scene.Board->TryGetBlockByRowColumn(row, column, cell);
        return cell;
    }
    void Fill(int row, int column)
    {
        At(row, column)->FillBlock(ExistBlockData::CreateNormalBlockData(row, column, BlockColor::Red, 3));
    }
    // Places slot's shape with its first cell on (row, column) through the pointer path.
    bool Place(int slot, int row, int column)
    {
        return ClassicBot::Perform(*scene.Player, *scene.Spawner, {slot, row, column, 0.0});
    }
    std::vector<int> TrayIds() const
    {
        std::vector<int> ids;
        for (const auto& slot : scene.Spawner->GetSpawnedShapesData()) ids.push_back(slot.ShapeId);
        return ids;
    }
    int FilledCount() const
    {
        int n = 0;
        for (const Block* cell : scene.Board->SpawnedCellBlocks()) n += cell->IsFilled ? 1 : 0;
        return n;
    }
    double Now() const { return engine->Time().time; }
};

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    Platform::Log::Sink previous;
    LogCapture()
    {
        previous =
            Platform::Log::SetSink([this](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Platform::Log::SetSink(previous); }
};

} // namespace FlowTest
