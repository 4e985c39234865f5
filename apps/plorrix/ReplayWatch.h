#pragma once
// What `plorrix --replay FILE|last|best` and `--replay-code CODE` need
// around the scene's ReplayWatcher: the replay read from its argument, a save
// of its own to play it in (the player's save is never opened), and the
// result panel's watch button, which opens the round in a window of its own.
#include <memory>
#include <optional>
#include <string>

#include "Entities/LevelData.h"
#include "Entities/Replay.h"
#include "Platform/Preferences/PreferenceStore.h"

namespace PlorrixReplay {

// The replays folder of the game's data folder.
std::string Folder();

// The replay to watch: a file, "last" or "best" (of Folder()), or a code.
// No value with `error` set and `exitCode` 2 (no such file) or 1 (it does
// not read, or is of another rules version).
std::optional<DrennGames::Replay> Load(const std::string& which, const std::string& code, std::string& error,
                                       int& exitCode);

// The shipped level a journey replay was played on, checked to be the same
// level still; no value with `error` naming the level otherwise.
std::optional<DrennGames::LevelData> Level(const DrennGames::Replay& replay, const std::string& assetsDir,
                                           std::string& error);

// A save in memory for the watched round: a returning player (in a journey
// attempt, on its season and level), and the round record the replay was
// resumed from when it was.
std::unique_ptr<Platform::PreferenceStore> Store(const DrennGames::Replay& replay);

// The result panel's watch button: this program again with --replay FILE
// (an argument vector, no shell), in the game's data and language.
void InstallWatchButton(const std::string& assetsDir, const std::string& lang);

} // namespace PlorrixReplay
