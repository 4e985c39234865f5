#pragma once
// Brings a record read from storage into what the rules can play, where that
// takes more than one member's range (those are in the records' field tables,
// RecordFields.h): board records that could not be put on a board or would make the
// board raise an error dropped, tray slots beyond three dropped and bad slots
// emptied, seasons and levels made reachable. Dates later than the clock are
// kept (the clock is what is wrong then), with a warning.
//
// Each Repair returns one short phrase per change ("ComboDurationWaveCount 4
// -> 3"), empty when the record was already playable; the caller logs them
// and keeps the stored text. What needs the shape catalogue or the level's
// board size is checked later, where those are known.
#include <string>
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Platform/DateTime.h"

namespace DrennGames::RecordRepair {

using Changes = std::vector<std::string>;

Changes Repair(ClassicModeData& record);
Changes Repair(JourneyModeData& record);
Changes Repair(UserData& record, const Platform::DateTime& now);
inline Changes Repair(UserSettingsData&) { return {}; }

// Whether the board can take the record at all, on a board of `boardSize`
// (0 = any size the game offers): a cell on it, a fillable type, a colour that
// has a sprite for that type, a known ice layer. Empty `why` when it can.
bool IsPlayableBlock(const ExistBlockData& block, int boardSize, std::string& why);
// A gear piece the board can make: a piece kind (not a cell decoration), one
// or two cells or the four of a 2x2 box, all on the board and apart, a known ice layer,
// a lemon count of 0 to 4 for a lemon box.
bool IsPlayableGear(const ExistGearData& gear, int boardSize, std::string& why);
bool IsPlayableBubble(const ExistBubbleData& bubble, int boardSize, std::string& why);

} // namespace DrennGames::RecordRepair
