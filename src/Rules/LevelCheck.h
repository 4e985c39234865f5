#pragma once
// LevelCheck: whether a level's mission can be met at all, asked before a
// level ships or is saved. The record rules (board size, cells on the board,
// known values) are LevelValidation's; this looks at what the mission needs
// against what the level can ever give:
//   collect   each target against what can ever appear: the board's cells and
//             gears of that kind; jewels and rockets also from spawned shapes,
//             but only when their spawn chance is above 0
//   board     a first tray that can be placed somewhere (a full board ends
//             the attempt before it starts)
//   score     gears placed or rockets spawned on a score level do nothing for
//             the mission: a warning, not an error
// Every finding names the row (the collect target, -1 for the whole level),
// a short code for tools and tests, and its text in English and Korean.
#include <string>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames {

class GlobalShapeList;

struct LevelFinding {
    enum class Severity { Error, Warning } severity = Severity::Error;
    int row = -1; // the collect target, -1 for the whole level
    std::string code;
    std::string messageEn;
    std::string messageKo;
};

// What the board holds of a gear collect target, as the editor counts it:
// bubbles; ice layers (a double layer counts twice); four hits a lemon box;
// one per doll box. -1 for kinds not counted from the board (rockets, none,
// unknown values).
int BoardCollectTotal(const LevelData& level, Defines::GearType gear);

// `catalogue` gives the shapes of the first tray; without one (nullptr) the
// board test is left out.
std::vector<LevelFinding> CheckLevelMission(const LevelData& level, const GlobalShapeList* catalogue);

bool HasError(const std::vector<LevelFinding>& findings);

// "Season1_Level13: error, row 1: ..." in the language asked for.
std::string DescribeFinding(const LevelData& level, const LevelFinding& finding, bool korean = false);

} // namespace DrennGames
