#pragma once
// CarefulBot: the strong player beside the casual one. It plays for the
// mission and looks ahead over the whole tray:
//   - Every order of the tray's shapes and every spot of each is weighed on a
//     copy of the board (BotBoard), the best two of the first steps followed
//     to the end of the tray, as a person thinks a couple of plans through
//     rather than all of them; a line of play that leaves a shape with
//     nowhere to go is as good as lost.
//   - On a collect mission each hit on an open target counts far above the
//     score, and lines nearly full of targets are worth filling; on a score
//     mission the points, combos kept going, count.
//   - What is left counts too: free room, no cells boxed in, and space for
//     the big pieces to come.
// It makes no mistakes on purpose; where it fails a level, the level is hard:
// a deal or a board that two plans could not see through. (Followed wider it
// clears nearly every level, and its rates no longer tell the levels apart.)
#include <optional>

#include "Rules/ClassicBot.h"

namespace DrennGames {

class BotBoard;

class CarefulBot {
public:
    // How many of the best spots each step follows further (first, second, third shape).
    static constexpr int Breadth[3] = {2, 2, 1};

    static std::optional<ClassicBot::Move> ChooseMove(const GamePlay& player, const IClassicSpawner& tray);
    // The same on a view read already, for a round with no mission (the
    // rules engine's classic rounds).
    static std::optional<ClassicBot::Move> ChooseMove(const BotView& view);
    // The same with the board as the bot weighs it, read already.
    static std::optional<ClassicBot::Move> ChooseMove(const BotView& view, const BotBoard& board);
};

} // namespace DrennGames
