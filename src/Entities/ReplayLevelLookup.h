#pragma once
// ReplayLevelLookup: the shipped level a journey replay was played on, found
// by its season and number in a season manifest and checked against the
// replay's fingerprint, so that a level changed since the attempt is refused
// with a message naming it rather than played wrongly.
#include <filesystem>
#include <optional>
#include <string>

#include "Entities/LevelData.h"
#include "Entities/Replay.h"

namespace DrennGames {

// No value and `error` saying why: the manifest does not read, the season or
// the level is not there, or the level's data is not what was played.
std::optional<LevelData> FindReplayLevel(const std::filesystem::path& manifest, const ReplayLevel& wanted,
                                         std::string& error);

} // namespace DrennGames
