#pragma once
// `plorrix --screenshot FILE`: the game's scenes rendered offscreen, no
// display needed. A scene is reached the way a player would reach it, from
// a save of its own (or the player's, with --data-dir), and the PNG is
// written after --frames frames.
#include <filesystem>
#include <optional>

#include "GameRun.h"

#include "Entities/Replay.h"

namespace PlorrixGame {

// A screenshot without --data-dir writes nothing into the player's folder
// (analytics lines, say): it gets a throw-away one, removed at the end.
class ScratchDataFolder {
public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    std::filesystem::path path;
};

// Renders the asked scene (or the watched replay's frame) into the PNG;
// returns the exit code.
int RunScreenshot(const RunOptions& options, const std::optional<DrennGames::Replay>& watched);

} // namespace PlorrixGame
