#pragma once
// GamePlayUIPreview: the HUD and its panels over a still classic board, put
// into one of their states, so the look can be reviewed offscreen
// (plorrix --screenshot out.png --scene hud|combo|revive|result|record|pause|quit|rate).
// Each state is started at build time; the screenshot's frame count picks
// the moment of its timeline.
#include <string>
#include <vector>

namespace Platform {
class Engine;
class Node;
} // namespace Platform

namespace DrennGames::UI {

class GamePlayUIPreview {
public:
    static const std::vector<std::string>& States();
    // False for an unknown state. Builds a canvas root.
    static bool Build(Platform::Engine& engine, const std::string& state);
};

} // namespace DrennGames::UI
