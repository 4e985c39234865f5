#pragma once
// `plorrix` in a window: the player's save data opened first (a message box
// says why it cannot be), the desktop's services wired, the game's scene
// built and, for --scene, driven there; then the window's frame loop.
#include <optional>

#include "GameRun.h"

#include "Entities/Replay.h"

namespace PlorrixGame {

// Runs the game until the window closes; returns the exit code.
int RunWindow(const RunOptions& options, const std::optional<DrennGames::Replay>& watched);

} // namespace PlorrixGame
