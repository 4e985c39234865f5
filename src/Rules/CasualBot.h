#pragma once
// CasualBot: the player model behind the journey difficulty figures. It plays
// the way a person new to the game does, not the way a solver does, and its
// mistakes are a person's, not noise:
//   - It judges the tray in hand, one shape at a time: it never asks whether
//     the other shapes still fit after a placement, nor what comes next.
//   - It likes breaking lines, most of all lines that take a target of the
//     mission with them (a jewel, ice, a box it is asked for); without a
//     break it puts the shape where it fits snugly, towards the lines that
//     hold targets, as a person aims at what the mission shows.
//   - Now and then it misses a line: with `CasualHabits::missLine` it does not see
//     the breaks of this move and places by snugness alone.
//   - Now and then it is careless: with `CasualHabits::careless` the shape goes on
//     one of its few best-looking spots instead of the best.
// The shape it picks up is the one whose best spot looks best; a tie goes to
// the bigger piece, then the leftmost slot.
#include <optional>

#include "Platform/Random.h"
#include "Rules/ClassicBot.h"

namespace DrennGames {

class BotBoard;

// How often the player slips (0 for a player who never does).
struct CasualHabits {
    float missLine = 0.2f;
    float careless = 0.15f;
};

class CasualBot {
public:
    using Habits = CasualHabits;
    static constexpr int CarelessSpots = 4;

    static std::optional<ClassicBot::Move> ChooseMove(const GamePlay& player, const IClassicSpawner& tray,
                                                      Platform::Random& rng, Habits habits = {});
    // The same on a view read already, for a round with no mission (the
    // rules engine's classic rounds).
    static std::optional<ClassicBot::Move> ChooseMove(const BotView& view, Platform::Random& rng, Habits habits = {});
    // The same with the board as the bot weighs it, read already.
    static std::optional<ClassicBot::Move> ChooseMove(const BotView& view, const BotBoard& board, Platform::Random& rng,
                                                      Habits habits = {});
    // Sides of the shape's cells placed at the anchor that touch a block or
    // the board's edge (the placement must fit).
    static int Snugness(const BoardGrid& grid, const BoardGrid::Footprint& shape, GridCell anchor);
};

} // namespace DrennGames
