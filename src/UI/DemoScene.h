#pragma once
// DemoScene: a still board built from plain Platform nodes, so the look of
// the renderer and the art can be reviewed before the game scenes exist:
// backdrop, HUD with score, best and combo gauge, an 8x8 board holding every
// block colour, jewel and gear kind (ice, bubble, doll boxes, the 2x2 lemon,
// the rocket), a full row about to break (glow and a particle burst) and a
// tray of three shapes, the last greyed out as unplaceable. Reached with
// `plorrix --scene demo`; no player ever sees it.
#include <string>
#include <vector>

#include "Platform/Vector.h"

namespace Platform {
class Engine;
class Node;
} // namespace Platform

namespace DrennGames::UI {

struct DemoBoardCell {
    int row = 0, column = 0;
    std::string key; // the picture in that cell (block, jewel or gear)
};

class DemoScene {
public:
    static constexpr float CellPitch = 72.0f; // 576-unit board span / 8
    static constexpr float CellSpacing = 2.0f;
    static constexpr Platform::Vector2 BoardCentre{0.0f, 40.0f}; // canvas units from the centre
    // Builds the demo under a new canvas root; returns the canvas.
    static Platform::Node* Build(Platform::Engine& engine);
    // What the board holds, row 0 at the top.
    static const std::vector<DemoBoardCell>& BoardCells();
    // Centre of a cell in canvas units (origin at the canvas centre, y up).
    static Platform::Vector2 CellCentre(int row, int column);
};

} // namespace DrennGames::UI
