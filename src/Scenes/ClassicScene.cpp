/*
 * Assembles a playable classic scene from nodes and components and wires them to one another
 * through plain pointers. The options pick the HUD and the tray; each HUD branch leaves behind a
 * play node, a board node, a tray node and a UI pointer, and the rest of the build works from
 * those alone. The rules component gets the board, tray, effects and shape catalogue, and the
 * scene controller then gets the rules component, the UI and the pool templates. Nothing is
 * started here: play begins when the controller is enabled.
 */
#include "Scenes/ClassicScene.h"

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Material.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIAdapter.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/UiBuilder.h"

namespace DrennGames::FrameWork {

std::shared_ptr<GlobalShapeList> ClassicScene::LoadCatalogue()
{
    // The result is never null. A text that cannot be loaded or parsed is logged and the list
    // object is handed back anyway, so callers need no pointer test.
    auto catalogue = std::make_shared<GlobalShapeList>();
    const auto text = Platform::Engine::Current().Resources().LoadText(CatalogueAsset);
    if (!text || !catalogue->LoadFromJson(*text))
        Platform::Log::Error(std::string("Shape catalogue missing or unreadable: ") + CatalogueAsset);
    return catalogue;
}

ClassicScene ClassicScene::Build(Platform::Node* classicRoot, const ClassicSceneOptions& options)
{
    ClassicScene scene;
    scene.Root = classicRoot;
    // A catalogue passed in is shared, not copied; the asset is read just when the caller gave
    // none.
    scene.Catalogue = options.Catalogue ? options.Catalogue : LoadCatalogue();

    // Pool templates: designer data of the scene, kept inactive.
    Platform::Node* prefabs = classicRoot->CreateChild("Prefabs");
    // Switching the parent off keeps the templates from being enabled along with the scene root.
    prefabs->SetActive(false);
    Platform::Node* cell = Block::CreatePrefab(prefabs);
    Platform::Node* bubble = prefabs->CreateChild("bubble_block");
    bubble->AddComponent<Platform::Image>()->RaycastTarget = false;
    // The glowing beam along a broken line (columns turn it by 90 degrees).
    Platform::Node* lineVfx = prefabs->CreateChild(GamePlay::LineBreakVfxKey);
    lineVfx->SetSizeDelta({640.0f, 112.0f});
    auto* beam = lineVfx->AddComponent<Platform::Image>();
    beam->Sprite = ContentsServices::GetSprite(GamePlay::LineBreakVfxKey);
    beam->RaycastTarget = false;

    Platform::Node* playNode = nullptr;
    Platform::Node* boardNode = nullptr;
    Platform::Node* trayNode = nullptr;
    UI::IGameSceneUI* ui = nullptr;
    if (options.GameHud) {
        const auto parts = UI::GamePlayUIBuilder::Build(classicRoot->GetEngine(), classicRoot);
        scene.Hud = parts.ui;
        scene.HudAdapter = std::make_shared<UI::GamePlayUIAdapter>(parts.ui);
        // A raw pointer into the adapter. It outlives this function because the controller takes a
        // share of the adapter through ownedUi below.
        ui = scene.HudAdapter.get();
        playNode = parts.root;
        boardNode = parts.boardRoot->CreateChild("Board");
        trayNode = parts.trayRoot->CreateChild("ShapeSpawner");
    } else {
        playNode = classicRoot->CreateChild("GamePlay");
        playNode->SetSizeDelta({720.0f, 1280.0f});
        // Transparent, but it takes the pointer for the whole screen.
        playNode->AddComponent<Platform::Image>()->SetColor({1, 1, 1, 0});
        boardNode = playNode->CreateChild("Board");
        boardNode->SetLocalPosition({BoardPosition.x, BoardPosition.y, 0.0f});
        trayNode = playNode->CreateChild("ShapeSpawner");
        trayNode->SetLocalPosition({TrayPosition.x, TrayPosition.y, 0.0f});
        scene.HeadlessUi = classicRoot->CreateChild("GamePlayUI")->AddComponent<UI::HeadlessGameSceneUI>();
        ui = scene.HeadlessUi;
    }
    scene.Board = boardNode->AddComponent<GameBoard>();
    // One of Scripted and Tray is set and the other stays null; Spawner points at whichever was
    // built, so the wiring below need not know which.
    if (options.ScriptedTray) {
        scene.Scripted = trayNode->AddComponent<ScriptedShapeSpawner>();
        scene.Scripted->globalShapeList = scene.Catalogue;
        scene.Spawner = scene.Scripted;
    } else {
        scene.Tray = trayNode->AddComponent<ShapeSpawnerTray>();
        scene.Spawner = scene.Tray;
    }

    scene.Player = playNode->AddComponent<GamePlay>();
    scene.Effects = playNode->AddComponent<GameEffectController>();
    scene.Player->board = scene.Board;
    scene.Player->effectController = scene.Effects;
    scene.Player->spawner = scene.Spawner;
    scene.Player->globalShapeList = scene.Catalogue;
    scene.Player->blockMaterial = std::make_shared<Platform::Material>();

    // The controller comes last: the root enables its subtree in order, so
    // everything the controller starts is enabled before it is.
    scene.Controller = classicRoot->CreateChild("GameSceneController")->AddComponent<GameSceneBase>();
    scene.Controller->ui = ui;
    // Null with the headless UI, which is a component on its own node and needs no extra owner.
    scene.Controller->ownedUi = scene.HudAdapter;
    scene.Controller->player = scene.Player;
    scene.Controller->RoundMode = options.RoundMode;
    // The daily challenge's round says so above the score, with its day.
    if (options.GameHud) {
        // Starts hidden and empty; the controller fills and shows it when a daily round starts.
        // Without the game's HUD the pointer stays null, which the controller accepts.
        scene.Controller->dailyCaption =
            UI::UiBuilder::AddText(classicRoot, "DailyCaption", "", {80.0f, 590.0f}, {300.0f, 44.0f}, 28.0f, true,
                                   Platform::Color::FromRgb(0xFFE27A));
        scene.Controller->dailyCaption->GetNode()->SetActive(false);
    }
    // The controller registers these when it is enabled: 64 cells and 4 line beams are spawned up
    // front, bubbles none.
    scene.Controller->poolInfos = {PoolInformation(cell, nullptr, 64), PoolInformation(bubble, nullptr, 0),
                                   PoolInformation(lineVfx, nullptr, 4)};
    return scene;
}

} // namespace DrennGames::FrameWork
