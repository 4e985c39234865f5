#pragma once
// CasualBot: the player model behind the journey difficulty figures. It plays
// the way a person new to the game does, not the way a solver does:
//   - One shape at a time. It looks at each shape of the tray on its own and
//     never asks whether the other shapes still fit after a placement.
//   - It likes breaking lines. A shape's best spot is the one that breaks the
//     most rows and columns; among those, the snuggest (most of the shape's
//     sides against placed blocks or the board's edge). The shape it picks up
//     is the one whose best spot breaks most; without a break, the biggest
//     shape (awkward pieces first), then the leftmost.
//   - It misjudges. With probability `MisjudgeChance` the picked shape goes
//     down on a spot drawn uniformly from all its fitting spots instead.
// It ignores the mission (gears, jewels, targets): a level's layout has to
// lead a person to its goals, and this bot measures whether it does.
#include <optional>

#include "Platform/Random.h"
#include "Rules/ClassicBot.h"

namespace DrennGames {

class CasualBot {
public:
    static constexpr float MisjudgeChance = 0.25f;

    static std::optional<ClassicBot::Move> ChooseMove(const GamePlay& player, const IClassicSpawner& tray,
                                                      Platform::Random& rng, float misjudgeChance = MisjudgeChance);
    // The same on a view read already; allocates nothing.
    static std::optional<ClassicBot::Move> ChooseMove(const BotView& view, Platform::Random& rng,
                                                      float misjudgeChance = MisjudgeChance);
    // Sides of the shape's cells placed at the anchor that touch a block or
    // the board's edge (the placement must fit).
    static int Snugness(const BoardGrid& grid, const BoardGrid::Footprint& shape, GridCell anchor);
    // Rows and columns the placement completes (the placement must fit).
    static int LinesCompleted(const BoardGrid& grid, const BoardGrid::Footprint& shape, GridCell anchor);
};

} // namespace DrennGames
