#pragma once
// LevelFileCheck: what the editor accepts as a level file. The game's JSON
// reader is lenient (wrong types keep defaults), which is right for save
// data but would let the editor show, and then save over, a level that is
// not what the file says. So a file is taken only when it is a JSON object
// whose known members have their types, the board is square and 8 to 12 cells
// a side, every record lies on the board, no cell is claimed twice (a block
// and a gear, two blocks, two gears, two bubbles) and every enumeration holds
// one of its values. The reason names the first fault found.
#include <optional>
#include <string>
#include <string_view>

#include "Entities/LevelData.h"

namespace DrennGames::LevelEditor {

class LevelFileCheck {
public:
    static std::optional<LevelData> Read(std::string_view text, std::string& reason);
    // The record rules alone, on a level already in memory.
    static bool CheckLevel(const LevelData& level, std::string& reason);
};

} // namespace DrennGames::LevelEditor
