#pragma once
// ReplayRecorder: keeps the replay of the round being played, file by file in
// a replays folder. The round's scene controller tells it when a round
// begins (new, or resumed from the saved round), after every placement (the
// same step that writes the round record), at a revive and at the end.
// Every step rewrites the round's file whole under a temporary name and
// renames it, so a killed game leaves the replay up to its last move.
//
// A journey level attempt is recorded the same way, with its level (season,
// number, fingerprint, the failures before it), its end (failed or cleared)
// and its mission progress.
//
// The folder keeps the last KeepLast rounds and attempts and, apart from
// them, the best classic and daily round ("best-classic.json",
// "best-daily.json") for ever; journey attempts have no best (their levels
// differ).
// Files are "<UTC yyyymmddThhmmss.mmm>-<mode>-<seed>.json", so their names sort
// by the time the round began.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/Replay.h"

namespace DrennGames::FrameWork {

class ReplayRecorder {
public:
    static constexpr int KeptRounds = 20;

    // Where replays go; empty: nothing is recorded.
    std::filesystem::path Folder;
    // How many rounds the folder keeps (0: all of them, for the bots' runs);
    // with it the best round of each mode is kept apart.
    int KeepLast = KeptRounds;

    // A new round (resumedFrom null) or a saved round resumed. A resumed
    // round goes on in its own replay when the folder has it up to the
    // record's last move; otherwise its replay starts from the record.
    // `date` is the day the round counts for (empty: today on the game's clock).
    void Begin(const std::string& mode, const std::string& date, uint64_t seed, const ClassicModeData* resumedFrom);
    // A journey level attempt, new (resumedFrom null) or resumed from the journey record.
    void BeginLevel(const ReplayLevel& level, uint64_t seed, const JourneyModeData* resumedFrom);
    // After a placement's step: the round has played `movesCount` moves in
    // all (as the round record counts them); a new one is appended. In a
    // journey attempt `mission` is the mission keeper's counts after it.
    void Placed(int movesCount, const ReplayMove& move, int linesBroken, const std::vector<int>& mission = {});
    void Revive(bool taken);
    // The round ended: at game over (over) or given up for a new one; a
    // journey attempt also when its level was cleared.
    void Finish(int score, bool over, bool cleared = false);
    bool IsRecording() const { return recording; }
    const Replay& Current() const { return current; }
    const std::filesystem::path& CurrentFile() const { return file; }

    // "last" (the newest round), "best" (the best classic round), "best-daily"; no value when there is none.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, const std::string& which);
    static std::filesystem::path BestFile(const std::filesystem::path& folder, const std::string& mode);

private:
    // Starts `fresh`, or goes on in the round's own replay when the folder
    // has it up to `resumedMoves` moves (-1: a new round).
    void Start(Replay fresh, int resumedMoves);
    void Write();
    void Prune() const;
    void KeepIfBest() const;
    int MovesBefore() const { return current.MovesBefore(); }

    Replay current;
    std::filesystem::path file;
    bool recording = false;
};

} // namespace DrennGames::FrameWork
