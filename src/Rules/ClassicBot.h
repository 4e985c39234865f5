#pragma once
// ClassicBot: a player for demos, soak runs and balancing. It looks at the
// board and the tray as they are and plays through the same pointer path a
// player uses (pick up, drag over the cell, release), so every rule runs.
//   Greedy: the placement that scores most now, then keeps the most room:
//     points, free cells after the break, cells boxed in, and whether the
//     rest of the tray still fits afterwards.
//   Random: a placement drawn uniformly from all that fit.
//   Casual: a person's way of playing, for difficulty figures (CasualBot.h).
//   Careful: plays for the mission and looks over the whole tray (CarefulBot.h).
// ClassicAutoPlayer drives a bot from the frame loop of a running scene.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Random.h"
#include "Rules/GamePlay.h"
#include "Rules/IClassicSpawner.h"

namespace DrennGames {

class BotBoard;
class ClassicEngine;
class LevelEngine;

// What a bot looks at, read once per choice from a scene (its rules
// controller and tray) or from the rules engine: the board, the tray's
// shapes (an empty slot has no cells) and what the score of a move depends on.
struct BotView {
    BoardGrid Grid;
    std::array<BoardGrid::Footprint, 3> Tray{};
    int ComboCount = 0;
    bool IsComboBegan = false;
    int ComboDuration = 0; // placements without a break before the streak ends
    bool IsTutorialMode = false;
    int WaveCount = 0;

    static BotView Of(const GamePlay& player, const IClassicSpawner& tray);
    static BotView Of(const ClassicEngine& engine);
    static BotView Of(const LevelEngine& engine);
};

class ClassicBot {
public:
    enum class Kind { Greedy, Random, Casual, Careful };
    struct Move {
        int Slot = -1;
        int Row = 0; // the board cell under the shape's first cell
        int Column = 0;
        double Value = 0.0;
    };

    // "greedy", "random", "casual" or "careful"; nothing for any other name.
    static std::optional<Kind> ParseKind(std::string_view name);

    ClassicBot(Kind kind, uint64_t seed) : kind(kind), rng(seed) {}

    // The move for the board and tray now, or nothing when no shape fits.
    std::optional<Move> ChooseMove(const GamePlay& player, const IClassicSpawner& tray);
    // The same on a view read already; allocates nothing.
    std::optional<Move> ChooseMove(const BotView& view);
    // The same with the board as the mission-minded bots weigh it (a level on
    // the rules engine); the others read the view alone.
    std::optional<Move> ChooseMove(const BotView& view, const BotBoard& board);
    // Every placement the game accepts now, slot by slot in board order: in
    // the tutorial only those its lesson teaches.
    static std::vector<Move> ListMoves(const GamePlay& player, const IClassicSpawner& tray);
    // The same handed to visit(const Move&) one by one, nothing kept.
    template <typename Visit>
    static void ForEachMove(const BotView& view, Visit&& visit)
    {
        for (int slot = 0; slot < static_cast<int>(view.Tray.size()); ++slot) ForEachMoveOf(view, slot, visit);
    }
    // One slot's placements in board order.
    template <typename Visit>
    static void ForEachMoveOf(const BotView& view, int slot, Visit&& visit)
    {
        const BoardGrid::Footprint& shape = view.Tray[static_cast<size_t>(slot)];
        if (shape.cells == 0) return;
        view.Grid.ForEachAnchor(shape, [&](GridCell anchor) {
            if (!view.IsTutorialMode || IsTaughtPlacement(view, shape, anchor))
                visit(Move{slot, anchor.Row, anchor.Column, 0.0});
        });
    }
    // Whether the tutorial lets the shape go down there: it only takes the
    // placement its lesson teaches, any other is sent back to the tray.
    static bool IsTaughtPlacement(const BotView& view, const BoardGrid::Footprint& shape, GridCell anchor);
    // Plays the move through the pointer path; true when the shape was placed.
    static bool Perform(GamePlay& player, const IClassicSpawner& tray, const Move& move);

private:
    Kind kind;
    Platform::Random rng;
};

// Plays by itself whenever the round waits for the player.
class ClassicAutoPlayer : public Platform::Cloneable<ClassicAutoPlayer> {
public:
    GamePlay* player = nullptr;
    IClassicSpawner* tray = nullptr;
    ClassicBot::Kind kind = ClassicBot::Kind::Greedy;
    uint64_t seed = 1;
    float thinkSeconds = 0.4f; // pause before each move, so a demo can be followed

    void Update() override;
    int MovesPlayed() const { return movesPlayed; }
    // Moves the game sent back to the tray (none when the bot reads the rules right).
    int MovesRefused() const { return movesRefused; }

private:
    std::optional<ClassicBot> bot;
    float waited = 0.0f;
    int movesPlayed = 0;
    int movesRefused = 0;
};

} // namespace DrennGames
