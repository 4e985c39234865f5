#pragma once
// ReplayCheck: plays a replay's moves again and says whether its recorded
// result follows from them. It needs only a little of whatever plays the
// rules (IReplayRunner): the classic rules engine
// (ClassicSimulation::EngineReplayRunner), the headless classic scene
// (ClassicSimulation::ReplayRunner) or the headless level scene of a journey
// attempt (JourneySimulation::ReplayRunner): anything that can start a round
// from a seed or a saved round, place a tray slot's shape at a cell, revive,
// and tell the score (and, in a level, whether it was cleared and the mission's counts).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Entities/ClassicModeData.h"
#include "Entities/Replay.h"

namespace DrennGames::Simulation {

class IReplayRunner {
public:
    virtual ~IReplayRunner() = default;
    // A new round dealt from the replay's seed, or the saved round it was resumed from.
    virtual void Start(const Replay& replay) = 0;
    // Places the slot's shape with its first cell over (row, column) and lets
    // the placement resolve; the lines it broke, or no value when the game
    // refused it (an empty slot, a cell where the shape does not fit).
    virtual std::optional<int> Place(int slot, int row, int column) = 0;
    virtual bool IsOver() const = 0;
    // The revive a player took at game over; false when there was none to take.
    virtual bool Revive() = 0;
    virtual int Score() const = 0;
    virtual bool IsCleared() const { return false; }
    virtual std::vector<int> Mission() const { return {}; }
};

struct ReplayVerdict {
    bool Ok = true;
    int Score = 0; // as replayed
    int Moves = 0; // moves replayed
    int Lines = 0;
    int FirstDifferingMove = -1; // -1: every move agrees (only the result differs, or nothing)
    std::string Reason;
    nlohmann::ordered_json ToJson() const;
};

ReplayVerdict CheckReplay(const Replay& replay, IReplayRunner& runner);

} // namespace DrennGames::Simulation
