#pragma once
// ShapeSpawnList: the designer asset the classic JSON tier tables were first
// made from. Play never reads it; ToJson is the authoring step that turns it
// into a table of ShapeData (every weight 1, no colour).
#include <filesystem>
#include <string>
#include <vector>

#include "Rules/Scriptable/ShapeSpawnListEntry.h"

namespace DrennGames::Scriptable {

struct ShapeSpawnList {
    std::string Name; // asset name, also the name of the converted file
    bool IsAllowedDuplicateShape = true;
    bool IsAllowedDuplicateColor = true;
    std::vector<ShapeSpawnListEntry> ShapeBlocks;

    // Writes <dataFolder>/Resources/Converted/<Name>.json as indented JSON and
    // returns the path written; an empty path when the file cannot be written.
    std::filesystem::path ToJson(const std::filesystem::path& dataFolder) const;
};

} // namespace DrennGames::Scriptable
