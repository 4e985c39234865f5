/*
 * Plays a recorded game again through an IReplayRunner and stops at the first point where the
 * recording and the replayed game part. CheckReplay takes the moves in order, applies the revives
 * due before each, then compares the recorded result with the state the runner ended in. The
 * runner holds the game state; the verdict gathers moves and lines on the way and its score at the
 * end or at the difference. ToJson turns that verdict into one JSON object.
 */
#include "Simulation/ReplayCheck.h"

#include <cstddef>

namespace DrennGames::Simulation {

// The keys for the differing move and the reason appear only in a failed verdict, so a reader must
// not expect them beside "ok".
nlohmann::ordered_json ReplayVerdict::ToJson() const
{
    nlohmann::ordered_json line{
        {"score", Score}, {"moves", Moves}, {"lines", Lines}, {"verdict", Ok ? "ok" : "differs"}};
    if (!Ok) {
        // Both branches are wrapped as JSON because the conditional needs one type; a negative
        // index is written as null.
        line["firstDifferingMove"] =
            FirstDifferingMove >= 0 ? nlohmann::ordered_json(FirstDifferingMove) : nlohmann::ordered_json(nullptr);
        line["reason"] = Reason;
    }
    return line;
}

ReplayVerdict CheckReplay(const Replay& replay, IReplayRunner& runner)
{
    ReplayVerdict verdict;
    // Moves and Lines keep what was counted so far, while the score is read from the runner at the
    // moment of the difference.
    const auto differ = [&](int move, std::string reason) {
        verdict.Ok = false;
        verdict.FirstDifferingMove = move;
        verdict.Reason = std::move(reason);
        verdict.Score = runner.Score();
        return verdict;
    };
    runner.Start(replay);
    // Shared by all calls of reviveAt, so a revive is handled once and the list is walked a single
    // time.
    size_t nextRevive = 0;
    // Revives offered after `played` moves: a taken one goes on with the revive tray.
    const auto reviveAt = [&](int played) {
        // Revives must be stored in rising order of AfterMove. With entries after moves 3 and 3,
        // reviveAt(3) handles both; an entry for move 2 behind them is late and fails. A declined
        // revive is passed over without touching the runner.
        for (; nextRevive < replay.Revives.size() && replay.Revives[nextRevive].AfterMove <= played; ++nextRevive) {
            const ReplayRevive& revive = replay.Revives[nextRevive];
            if (revive.AfterMove < played) return false;
            if (revive.Taken && !runner.Revive()) return false;
        }
        return true;
    };
    for (size_t i = 0; i < replay.Moves.size(); ++i) {
        const int index = static_cast<int>(i);
        const ReplayMove& move = replay.Moves[i];
        // Has to come before the IsOver test below, or a move played after a taken revive would be
        // reported as coming after game over.
        if (!reviveAt(index)) return differ(index, "a revive was recorded where the game offered none");
        const std::string where = "move " + std::to_string(i) + " (slot " + std::to_string(move.Slot) + " at row " +
                                  std::to_string(move.Row) + ", column " + std::to_string(move.Column) + ")";
        if (runner.IsOver())
            return differ(
                index, where + (runner.IsCleared() ? " comes after the level was cleared" : " comes after game over"));
        const auto lines = runner.Place(move.Slot, move.Row, move.Column);
        if (!lines)
            return differ(index, where + " is not a legal placement: the slot is empty or the shape does not fit");
        verdict.Lines += *lines;
        verdict.Moves = index + 1;
        // A negative recorded score means the move carries none and is not compared. Moves is
        // already raised here, so a wrong score at index 4 reports five moves replayed.
        if (move.Score >= 0 && move.Score != runner.Score())
            return differ(index, where + " scores " + std::to_string(runner.Score()) + ", the replay says " +
                                     std::to_string(move.Score));
    }
    const int played = static_cast<int>(replay.Moves.size());
    // A revive taken after the last move changes whether the game is over, so it is applied before
    // the result is compared.
    if (!reviveAt(played)) return differ(played, "a revive was recorded where the game offered none");
    verdict.Score = runner.Score();
    // Every move agreed: what differs is the result itself, no move of it.
    const int last = -1;
    if (replay.Score != verdict.Score)
        return differ(last, "the recorded score " + std::to_string(replay.Score) + " does not follow from the moves (" +
                                std::to_string(verdict.Score) + ")");
    if (replay.IsJourney() && replay.Cleared != runner.IsCleared())
        return differ(last, replay.Cleared
                                ? "the replay says the level was cleared, but the moves do not meet its mission"
                                : "the moves clear the level, but the replay says it was not cleared");
    if (replay.Over != runner.IsOver())
        return differ(last, replay.Over ? "the replay ends in game over, but a shape still fits"
                                        : "the moves end in game over, but the replay goes on");
    if (replay.IsJourney() && replay.Mission != runner.Mission())
        return differ(last, "the recorded mission progress does not follow from the moves");
    // Lines are kept from the first recorded move on; a resumed replay's count starts there too.
    if (replay.Lines != verdict.Lines)
        return differ(last, "the recorded " + std::to_string(replay.Lines) + " lines do not follow from the moves (" +
                                std::to_string(verdict.Lines) + ")");
    return verdict;
}

} // namespace DrennGames::Simulation
