/*
 * Builds a complete editor and drives it frame by frame. The constructor prepares the engine,
 * catalogue and pools, creates the board and brush, hands their pointers to the manager, and wakes
 * the manager before the panel model starts. Frame() then passes one shared input through the
 * panel, manager and brush and clears it at the end. Test play leaves through the manager's
 * handler and comes back through OnRestoreFromTestAsync, called either from the handler itself or
 * from EndTestPlay.
 */
#include "LevelEditor/EditorSession.h"

#include <exception>

#include "LevelEditor/LevelEditLog.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"

namespace DrennGames::LevelEditor {

namespace {
// The game's text assets from its folder; a sprite key without a picture file
// still answers, so the board works headless and in tests.
class EditorAssetStore : public Platform::FileResourceStore {
public:
    using FileResourceStore::FileResourceStore;
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};
} // namespace

EditorSession::EditorSession(const Options& options) : engine(std::make_unique<Platform::Engine>())
{
    engine->SetResources(std::make_unique<EditorAssetStore>(options.AssetsFolder.string()));
    catalogue.LoadFromFile(options.AssetsFolder / "resources" / (std::string(GlobalShapeList::AssetName) + ".json"));

    prefabs = engine->CreateRoot("EditorPrefabs", false);
    Block::RegisterBoardPools(prefabs);
    LevelEditPlayer::RegisterBrushPools(prefabs);

    Platform::Node* canvas = engine->CreateCanvas("LevelEditorScene");
    Platform::Node* boardNode = canvas->CreateChild("EditBoard");
    board = boardNode->AddComponent<LevelEditBoard>();
    player = boardNode->AddComponent<LevelEditPlayer>();
    player->levelBoard = board;
    player->boardContentRectTr = boardNode;
    player->input = &input;

    manager.EditBoard = board;
    manager.Player = player;
    manager.Input = &input;
    manager.globalShapeList = &catalogue;
    manager.BaseSpawnDataFolder = options.AssetsFolder / "resources" / "BaseSpawnData";
    manager.TestPlayHandler = [this](const LevelData& copy, int failedCount, int waveCount) {
        // The copy is stored before the game is asked, so LastTestPlay() has it even when no game
        // is installed or the game declines by returning false.
        lastTestPlay = copy;
        if (testPlayGame && testPlayGame(copy, failedCount, waveCount)) return;
        // Nothing plays it here; the editor comes back as after a test.
        manager.OnRestoreFromTestAsync(LevelEditManager::TestPlayDelaySeconds);
    };
    ui = std::make_unique<LevelEditUI>(manager);
    manager.UI = ui.get();
    manager.Awake(options.DataFolder);
    Guarded([this] { ui->Start(); });
}

EditorSession::~EditorSession()
{
    // The panel model was built on the manager, so it goes first. The pool is emptied in this body
    // because the engine, being a member, is still alive until the body ends.
    ui.reset();
    ContentsServices::ClearPool();
}

template <class F>
void EditorSession::Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        LevelEditLog::Error(e.what());
    }
}

void EditorSession::Start()
{
    // At most 600 frames, ten seconds at 1/60, so a start-up that does not finish cannot hold the
    // caller forever; manager.IsInitialized() tells which way the loop ended.
    for (int frame = 0; frame < 600 && !manager.IsInitialized(); ++frame) Frame();
}

void EditorSession::Frame(float deltaSeconds)
{
    Guarded([this] { ui->warnPanel.Update(input); });
    Guarded([this, deltaSeconds] { manager.Update(deltaSeconds); });
    Guarded([this] { player->OnUpdateEditorMouseEvent(); });
    engine->Step(deltaSeconds);
    Guarded([this] { player->OnBlockMoveFromMousePosition(); });
    input.EndFrame();
}

void EditorSession::BrushStep()
{
    Guarded([this] { player->OnUpdateEditorMouseEvent(); });
    input.EndFrame();
}

void EditorSession::EndTestPlay(float restoreDelaySeconds)
{
    // One key stands for both registrations: they are repeated when "CellBlock" is gone and
    // skipped while it is still in the pool.
    if (!ContentsServices::IsExistInPool("CellBlock")) {
        Block::RegisterBoardPools(prefabs);
        LevelEditPlayer::RegisterBrushPools(prefabs);
    }
    manager.OnRestoreFromTestAsync(restoreDelaySeconds);
}

void EditorSession::RunFor(float seconds)
{
    // RunFor(0.04f) runs three frames, at t = 0, 0.0167 and 0.0333; zero or a negative time runs
    // none.
    for (float t = 0; t < seconds; t += FrameSeconds) Frame();
}

void EditorSession::PointAtCell(int row, int column) { input.SetMousePosition(board->CellCenter(row, column)); }

void EditorSession::PointOffBoard() { input.SetMousePosition(std::nullopt); }

} // namespace DrennGames::LevelEditor
