/*
 * Builds the node tree of a journey level in one pass and hands back pointers to its parts.
 * Inactive pool templates come first; then either the game's HUD or a headless one supplies the
 * play, board and tray nodes and the two UI interfaces. From there both variants share the same
 * steps: board, tray, rules and effects are added and linked, and the controller receives them
 * together with the list of templates to pool.
 */
#include "Scenes/LevelScene.h"

#include "Platform/Image.h"
#include "Platform/Material.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Rules/RocketEffect.h"
#include "Scenes/ClassicScene.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIAdapter.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/LevelHud.h"

namespace DrennGames::FrameWork {

LevelScene LevelScene::Build(Platform::Node* levelRoot, LevelSceneOptions options)
{
    LevelScene scene;
    scene.Root = levelRoot;

    Platform::Node* prefabs = levelRoot->CreateChild("Prefabs");
    // The inactive parent keeps the templates themselves out of the running scene.
    prefabs->SetActive(false);
    Platform::Node* cell = Block::CreatePrefab(prefabs);
    const auto imagePrefab = [prefabs](const char* key) {
        Platform::Node* node = prefabs->CreateChild(key);
        node->AddComponent<Platform::Image>()->RaycastTarget = false;
        return node;
    };
    Platform::Node* bubble = imagePrefab("bubble_block");
    Platform::Node* lineVfx = imagePrefab(GamePlay::LineBreakVfxKey);
    Platform::Node* rocket = prefabs->CreateChild(RocketEffect::PoolKey);
    rocket->AddComponent<RocketEffect>();
    Platform::Node* target = imagePrefab(LevelPlay::RocketTargetKey);
    Platform::Node* trail = imagePrefab(RocketEffect::TrailKey);
    Platform::Node* collision = imagePrefab(RocketEffect::CollisionKey);

    Platform::Node* playNode = nullptr;
    Platform::Node* boardNode = nullptr;
    Platform::Node* trayNode = nullptr;
    UI::IGameSceneUI* ui = nullptr;
    UI::ILevelSceneUI* levelUi = nullptr;
    // Each branch must fill ui, levelUi, scene.Panel and the three nodes, because the shared steps
    // below use them without a test. The fields of the variant not chosen stay null in the result.
    if (options.GameHud) {
        const auto parts = UI::GamePlayUIBuilder::Build(levelRoot->GetEngine(), levelRoot);
        scene.Hud = parts.ui;
        scene.HudAdapter = std::make_shared<UI::GamePlayUIAdapter>(parts.ui);
        ui = scene.HudAdapter.get();
        scene.LevelHud =
            UI::LevelHud::Build(levelRoot->GetEngine(), parts.ui, parts.root, parts.hudFront, parts.panels);
        levelUi = scene.LevelHud;
        scene.Panel = scene.LevelHud->missionDisplay;
        playNode = parts.root;
        boardNode = parts.boardRoot->CreateChild("Board");
        trayNode = parts.trayRoot->CreateChild("ShapeSpawner");
        // The pool templates get their pictures (their names are the sprite keys).
        lineVfx->SetSizeDelta({640.0f, 112.0f});
        // Only nodes made by imagePrefab may be listed, as the loop uses their Image component
        // without a null test.
        for (Platform::Node* n : {bubble, lineVfx, target, trail, collision})
            n->GetComponent<Platform::Image>()->Sprite = ContentsServices::GetSprite(n->Name());
    } else {
        playNode = levelRoot->CreateChild("LevelPlay");
        playNode->SetSizeDelta({720.0f, 1280.0f});
        playNode->AddComponent<Platform::Image>()->SetColor({1, 1, 1, 0});
        boardNode = playNode->CreateChild("Board");
        boardNode->SetLocalPosition({ClassicScene::BoardPosition.x, ClassicScene::BoardPosition.y, 0.0f});
        trayNode = playNode->CreateChild("ShapeSpawner");
        trayNode->SetLocalPosition({ClassicScene::TrayPosition.x, ClassicScene::TrayPosition.y, 0.0f});
        Platform::Node* uiNode = levelRoot->CreateChild("GamePlayUI");
        scene.HeadlessUi = uiNode->AddComponent<UI::HeadlessGameSceneUI>();
        scene.HeadlessLevelUi = uiNode->AddComponent<UI::HeadlessLevelSceneUI>();
        scene.Panel = uiNode->CreateChild("AchievementPanel")->AddComponent<UI::AchievementPanel>();
        ui = scene.HeadlessUi;
        levelUi = scene.HeadlessLevelUi;
    }
    scene.Board = boardNode->AddComponent<GameBoard>();
    scene.Tray = trayNode->AddComponent<ShapeSpawnerTray>();

    scene.Player = playNode->AddComponent<LevelPlay>();
    scene.Effects = playNode->AddComponent<GameEffectController>();
    scene.Player->board = scene.Board;
    scene.Player->effectController = scene.Effects;
    scene.Player->levelSpawner = scene.Tray;
    // The rules and the controller share this one panel: the controller reaches it through
    // levelPlayer to set the mission and read its progress.
    scene.Player->panelAchievement = scene.Panel;
    scene.Player->blockMaterial = std::make_shared<Platform::Material>();

    // Last, so that everything it starts is enabled before it is.
    scene.Controller = levelRoot->CreateChild("LevelSceneController")->AddComponent<LevelSceneBase>();
    scene.Controller->ui = ui;
    // Shares ownership of the adapter, so the raw ui pointer set above stays valid after the
    // returned LevelScene is gone. In the headless variant this is empty, and the UI is a
    // component on its own node.
    scene.Controller->ownedUi = scene.HudAdapter;
    scene.Controller->levelUi = levelUi;
    scene.Controller->player = scene.Player;
    scene.Controller->levelPlayer = scene.Player;
    // Each of the seven templates made above has its entry here; a new template needs one as well
    // to be pooled.
    scene.Controller->poolInfos = {PoolInformation(cell, nullptr, 64),    PoolInformation(bubble, nullptr, 0),
                                   PoolInformation(lineVfx, nullptr, 4),  PoolInformation(rocket, nullptr, 2),
                                   PoolInformation(target, nullptr, 2),   PoolInformation(trail, nullptr, 2),
                                   PoolInformation(collision, nullptr, 2)};
    return scene;
}

} // namespace DrennGames::FrameWork
