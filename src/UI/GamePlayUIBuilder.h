#pragma once
// GamePlayUIBuilder: the game's own layout of the HUD and its panels on the
// 720x1280 reference canvas (origin at the centre, y up), with every
// display reference of GamePlayUI, RevivePanel, ResultPanel and RatePanel
// filled and the buttons bound. What the scene data of a game scene would
// hold, written down once so the classic and journey scenes share it.
//
// Layers under the HUD node, back to front:
//   HudBack   screen background, board plate, tray backdrop (the theme images)
//   Board     an empty node at BoardCentre, BoardSpan wide: the board goes here
//   Tray      an empty node at TrayCentre: the tray of three goes here
//   HudFront  scores, combo gauge, pause button, pop-ups, banners
//   Panels    revive, result, pause, quit and rating panels
// On a landscape screen the board and the top bar stand side by side
// (GamePlayUILayout's groups); the panels stay in the middle of the screen.
#include "Platform/Vector.h"

namespace Platform {
class Engine;
class Node;
} // namespace Platform

namespace DrennGames::UI {

class GamePlayUI;
class LandscapeLayout;
class RatePanel;

struct GamePlayUILayout {
    static constexpr Platform::Vector2 BoardCentre{0.0f, 40.0f};
    static constexpr float BoardSpan = 576.0f;
    static constexpr float BoardPlateSpan = 616.0f;
    static constexpr Platform::Vector2 TrayCentre{0.0f, -450.0f};
    static constexpr Platform::Vector2 TraySize{680.0f, 220.0f};
    // Landscape (LandscapeLayout on the HUD root): the board with the tray,
    // the plates and what shows over the board in the left column, grown up
    // to BoardLargestScale, above the advert banner's strip; the top bar
    // (scores, combo gauge, mission, top buttons) in the right one.
    static constexpr int BoardGroup = 0;
    static constexpr int HudGroup = 1;
    static constexpr float BoardLargestScale = 1.25f;
};

class GamePlayUIBuilder {
public:
    struct Parts {
        GamePlayUI* ui = nullptr;
        Platform::Node* root = nullptr; // holds GamePlayUI
        Platform::Node* boardRoot = nullptr;
        Platform::Node* trayRoot = nullptr;
        Platform::Node* hudFront = nullptr;
        Platform::Node* panels = nullptr;
        RatePanel* ratePanel = nullptr;
        LandscapeLayout* layout = nullptr; // on root
    };
    // Builds under `parent` (a canvas or a node inside one). The components
    // wake when `parent` is active, with every reference already set.
    static Parts Build(Platform::Engine& engine, Platform::Node* parent);
};

} // namespace DrennGames::UI
