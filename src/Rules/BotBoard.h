#pragma once
// BotBoard: the board as a bot weighs it, plain data copied per placement
// tried: which cells are taken (a BoardGrid), what a line hit does to each
// cell (a bubble first, then the ice layers, then the block or box under
// them) and how much each of those hits is worth to the level's mission now.
// It is a model, not the rules: a doll box's other cells stay until hit and a
// lemon box counts down on each of its cells; good enough to choose by, and
// the game's own resolution decides what really happens.
#include <array>
#include <cstdint>
#include <vector>

#include "Rules/BoardGrid.h"

namespace DrennGames {

class GamePlay;
class LevelEngine;
struct BotView;

class BotBoard {
public:
    static constexpr int MaxCells = 12 * 12;

    struct Cell {
        uint8_t bubble = 0; // hits the bubble takes (0 or 1)
        uint8_t ice = 0;    // ice layers left
        uint8_t core = 0;   // hits the block or box takes before the cell is free
        // What one hit of each part collects for the mission.
        float bubbleValue = 0, iceValue = 0, coreValue = 0;
        float Remaining() const { return bubble * bubbleValue + ice * iceValue + core * coreValue; }
    };

    // The board now; the mission's open targets valued 1 a hit. A classic
    // round, or a score mission, values nothing but the score.
    static BotBoard Read(const GamePlay& player);
    // A classic round's board from a view: nothing but the score counts.
    static BotBoard Read(const BotView& view);
    // A journey attempt on the rules engine, its view read already: as Read(player).
    static BotBoard Read(const BotView& view, const LevelEngine& engine);

    BoardGrid grid;
    std::array<Cell, MaxCells> cells{};
    bool isScoreMission = true;
    int combo = 0; // the combo count a clearing placement would add one to
    bool comboArmed = false;
    int comboLeft = 0; // placements without a break before the streak ends

    Cell& At(int row, int column) { return cells[static_cast<size_t>(row * grid.Columns() + column)]; }
    const Cell& At(int row, int column) const { return cells[static_cast<size_t>(row * grid.Columns() + column)]; }

    struct Outcome {
        int lines = 0;
        int points = 0;
        float collected = 0; // mission value of the hits
    };
    // Puts the shape down (it must fit) and resolves its full lines.
    Outcome Place(const BoardGrid::Footprint& shape, GridCell anchor);
    // Mission value still on the board, and the part of it on lines close to full.
    float TargetsLeft() const;
    float TargetPressure() const;
};

} // namespace DrennGames
