#pragma once
// The game's scene as the program builds it, and the way from the start-up
// to a named scene by pressing what a player would: the screenshot scenes
// and the window's --scene both go through here.
#include <cstdint>
#include <optional>
#include <string>

#include "Entities/Replay.h"
#include "Platform/Engine.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"

namespace PlorrixGame {

// Every scene that needs Journey open: its menus and its levels.
bool IsJourneyScene(const std::string& scene);

// A HUD or panel preview state of GamePlayUIPreview.
bool IsPreview(const std::string& scene);

// Whether the saved user record has Journey open.
bool JourneyUnlockedInStore(Platform::Engine& engine);

// Builds the game's scene, with the bots when autoplaying; `built` is the
// classic game as built, for the screenshot scenes that play into it.
DrennGames::FrameWork::SceneAssembly BuildGame(Platform::Engine& engine, bool autoplay, uint64_t seed,
                                               DrennGames::FrameWork::ClassicScene* built);

// The scenes that are not the game's own: a watched replay (its classic
// round, or its journey attempt's level, the replay's, played by the
// watcher; Escape leaves the program),
// the still demo board (demo), a HUD or panel preview. None when `scene` is
// the game's own, and nothing is built; Failed with `error` set when the
// replay's round did not start.
enum class OtherScene { None, Built, Failed };
OtherScene BuildOtherScene(Platform::Engine& engine, const std::string& scene,
                           const std::optional<DrennGames::Replay>& watched, std::string* error);

// Runs the start-up and then goes to `scene` the way a player would.
bool DriveTo(Platform::Engine& engine, const std::string& scene, std::string* error);

} // namespace PlorrixGame
