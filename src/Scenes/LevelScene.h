#pragma once
// LevelScene: puts a journey level scene together under a scene root, like
// ClassicScene does for classic: the pool templates (cells, bubbles, line
// effects, rocket flights, trails, target markers), the level rules with
// their board, effect controller, mission keeper and tray, the headless HUD
// and the level controller. Activating the root starts the target level of
// GameManager from the journey record of the user-data manager.
#include "Rules/GameBoard.h"
#include "Rules/GameEffectController.h"
#include "Rules/LevelPlay.h"
#include "Rules/ShapeSpawnerTray.h"
#include "Scenes/LevelSceneBase.h"
#include "UI/AchievementPanel.h"
#include "UI/HeadlessGameSceneUI.h"
#include "UI/HeadlessLevelSceneUI.h"

#include <memory>

namespace DrennGames::UI {
class GamePlayUI;
class LevelHud;
class IGameSceneUI;
} // namespace DrennGames::UI

namespace DrennGames::FrameWork {

struct LevelSceneOptions {
    // The game's HUD (GamePlayUIBuilder with the journey parts of LevelHud)
    // instead of the headless one.
    bool GameHud = false;
};

class LevelScene {
public:
    static LevelScene Build(Platform::Node* levelRoot, LevelSceneOptions options = {});

    Platform::Node* Root = nullptr;
    LevelSceneBase* Controller = nullptr;
    LevelPlay* Player = nullptr;
    GameBoard* Board = nullptr;
    GameEffectController* Effects = nullptr;
    ShapeSpawnerTray* Tray = nullptr;
    UI::AchievementPanel* Panel = nullptr;
    UI::HeadlessGameSceneUI* HeadlessUi = nullptr;
    UI::HeadlessLevelSceneUI* HeadlessLevelUi = nullptr;
    UI::GamePlayUI* Hud = nullptr; // with the game's HUD
    UI::LevelHud* LevelHud = nullptr;
    std::shared_ptr<UI::IGameSceneUI> HudAdapter;
};

} // namespace DrennGames::FrameWork
