/*
 * Assembles the node tree of a level scene in code and hands back pointers to its main parts.
 * Switched-off templates come first, then the play area with board and tray, then the UI, and last
 * the controller that is given all of them. Parts are joined by plain pointer fields set here, so
 * each must exist before the part that refers to it is wired. All nodes hang under the root passed
 * in.
 */
#include "Frameworks/SceneBase/LevelScene.h"

#include "Contents/Block.h"
#include "Contents/RocketEffect.h"
#include "Frameworks/SceneBase/ClassicScene.h"
#include "Platform/Image.h"
#include "Platform/Material.h"

namespace DrennGames::FrameWork {

LevelScene LevelScene::Build(Platform::Node* levelRoot)
{
    LevelScene scene;
    scene.Root = levelRoot;

    Platform::Node* prefabs = levelRoot->CreateChild("Prefabs");
    // Switched off before the templates are added, so none of them is ever created under an active
    // parent.
    prefabs->SetActive(false);
    Platform::Node* cell = Block::CreatePrefab(prefabs);
    // The key becomes the node's name. The image is no raycast target, so effects drawn over the
    // board do not catch the pointer.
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

    Platform::Node* playNode = levelRoot->CreateChild("LevelPlay");
    playNode->SetSizeDelta({720.0f, 1280.0f});
    // White with alpha 0: the area has an image but shows nothing.
    playNode->AddComponent<Platform::Image>()->SetColor({1, 1, 1, 0});

    Platform::Node* boardNode = playNode->CreateChild("Board");
    boardNode->SetLocalPosition({ClassicScene::BoardPosition.x, ClassicScene::BoardPosition.y, 0.0f});
    scene.Board = boardNode->AddComponent<GameBoardGenerator>();

    Platform::Node* trayNode = playNode->CreateChild("ShapeSpawner");
    trayNode->SetLocalPosition({ClassicScene::TrayPosition.x, ClassicScene::TrayPosition.y, 0.0f});
    scene.Tray = trayNode->AddComponent<ShapeSpawnerTray>();

    Platform::Node* uiNode = levelRoot->CreateChild("GamePlayUI");
    scene.HeadlessUi = uiNode->AddComponent<UI::HeadlessGameSceneUI>();
    scene.HeadlessLevelUi = uiNode->AddComponent<UI::HeadlessLevelSceneUI>();
    scene.Panel = uiNode->CreateChild("AchievementPanel")->AddComponent<UI::AchievementPanel>();

    // Player and effects share the node that is the parent of board and tray.
    scene.Player = playNode->AddComponent<LevelPlay>();
    scene.Effects = playNode->AddComponent<GameEffectController>();
    scene.Player->board = scene.Board;
    scene.Player->effectController = scene.Effects;
    scene.Player->levelSpawner = scene.Tray;
    scene.Player->panelAchievement = scene.Panel;
    scene.Player->blockMaterial = std::make_shared<Platform::Material>();

    // Last, so that everything it starts is enabled before it is.
    scene.Controller = levelRoot->CreateChild("LevelSceneController")->AddComponent<LevelSceneBase>();
    // Filled in after AddComponent has returned, so code that runs inside that call still finds
    // these fields at their defaults.
    scene.Controller->ui = scene.HeadlessUi;
    scene.Controller->levelUi = scene.HeadlessLevelUi;
    scene.Controller->player = scene.Player;
    scene.Controller->levelPlayer = scene.Player;
    // One entry for each of the seven templates made above; a new template needs its own entry
    // here to reach the controller.
    scene.Controller->poolInfos = {PoolInformation(cell, nullptr, 64),     PoolInformation(bubble, nullptr, 0),
                                   PoolInformation(lineVfx, nullptr, 4),   PoolInformation(rocket, nullptr, 2),
                                   PoolInformation(target, nullptr, 2),    PoolInformation(trail, nullptr, 2),
                                   PoolInformation(collision, nullptr, 2)};
    return scene;
}

} // namespace DrennGames::FrameWork
