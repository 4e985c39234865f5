#pragma once
// ClassicScene: puts the classic game scene together under a scene root: the
// scene's pool templates (cells, bubbles, line effects), the rules controller
// with its board, effect controller and tray, the HUD and the scene
// controller. The root should be inactive while it is built; activating it
// (directly or through SceneManager) enables the controller, which starts or
// resumes the round from the classic record.
//
// Layout, canvas units from the root's centre: board above the middle, tray
// below it (the HUD's board and tray anchors with the game's HUD). The rules
// controller's node is an ancestor of the tray, so a press on a tray shape
// reaches it.
#include <memory>
#include <string>

#include "Rules/GameBoard.h"
#include "Rules/GameEffectController.h"
#include "Rules/GamePlay.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/IClassicSpawner.h"
#include "Rules/ScriptedShapeSpawner.h"
#include "Rules/ShapeSpawnerTray.h"
#include "Scenes/GameSceneBase.h"
#include "UI/HeadlessGameSceneUI.h"
#include "UI/IGameSceneUI.h"

namespace DrennGames::UI {
class GamePlayUI;
}

namespace DrennGames::FrameWork {

struct ClassicSceneOptions {
    // The shape catalogue; read from the resource store ("resources/GlobalShapeList") when null.
    std::shared_ptr<const GlobalShapeList> Catalogue;
    // The HUD: the game's own (GamePlayUIBuilder's layout, with its revive and
    // result panels) or, headless, a HeadlessGameSceneUI.
    bool GameHud = false;
    // The tray: the game's spawner, or a scripted tray (waves chosen by the caller).
    bool ScriptedTray = false;
    // Its rounds' mode (GameSceneBase::RoundMode): "classic" or "daily".
    std::string RoundMode = "classic";
};

// The handles below are for the caller's convenience; the scene's objects
// own what they use, so the value may be dropped once built.
class ClassicScene {
public:
    static constexpr const char* CatalogueAsset = "resources/GlobalShapeList";
    static constexpr Platform::Vector2 BoardPosition{0.0f, 80.0f};
    static constexpr Platform::Vector2 TrayPosition{0.0f, -400.0f};

    static ClassicScene Build(Platform::Node* classicRoot, const ClassicSceneOptions& options = {});
    // The catalogue asset of the resource store, or an empty catalogue.
    static std::shared_ptr<GlobalShapeList> LoadCatalogue();

    Platform::Node* Root = nullptr;
    GameSceneBase* Controller = nullptr;
    GamePlay* Player = nullptr;
    GameBoard* Board = nullptr;
    GameEffectController* Effects = nullptr;
    IClassicSpawner* Spawner = nullptr;
    ShapeSpawnerTray* Tray = nullptr;              // the game's spawner
    ScriptedShapeSpawner* Scripted = nullptr;      // or the scripted tray
    UI::HeadlessGameSceneUI* HeadlessUi = nullptr; // the headless HUD
    UI::GamePlayUI* Hud = nullptr;                 // or the game's HUD
    std::shared_ptr<UI::IGameSceneUI> HudAdapter;
    std::shared_ptr<const GlobalShapeList> Catalogue;
};

} // namespace DrennGames::FrameWork
