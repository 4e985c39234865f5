// The replays folder: a round's file grows a move per placement step, a
// resumed round goes on in its own replay (cut back to the round record when
// a kill came between the two writes), the folder keeps the last rounds and
// each mode's best.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Managers/ReplayRecorder.h"
#include "Platform/TextFile.h"

using namespace DrennGames;
using DrennGames::FrameWork::ReplayRecorder;
namespace fs = std::filesystem;

namespace {

// Reads a recorded file with the same reader the game's replays use. A missing or unreadable file
// fails the test but yields an empty Replay, so callers can go on comparing without touching an
// empty optional.
Replay ReadBack(const fs::path& file)
{
    std::string error;
    const auto text = Platform::ReadTextFile(file, Replay::FileLimits.MaxBytes, error);
    EXPECT_TRUE(text) << error;
    auto replay = ReadReplay(text.value_or(""), error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(Replay{});
}

// A classic round record after the given number of moves. The score of ten per move matches what
// Play records, and the seed is stored as decimal text.
ClassicModeData RoundAt(int moves, uint64_t seed)
{
    ClassicModeData record;
    record.IsExistPlayData = true;
    record.MovesCount = moves;
    record.Score = moves * 10;
    record.RandomSeed = std::to_string(seed);
    record.ExistBlocks = std::vector<ExistBlockData>{};
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    return record;
}

// Records the placements after move "from" up to and including move "to". The first argument of
// Placed is the number of moves made so far, counted from 1. Play(recorder, 0, 3) records {1, 1,
// 0, 10}, {2, 2, 0, 20} and {0, 3, 0, 30}.
void Play(ReplayRecorder& recorder, int from, int to)
{
    for (int move = from + 1; move <= to; ++move) recorder.Placed(move, {move % 3, move % 8, 0, move * 10}, 0);
}

// Counts the files of ordinary rounds. The best ones are kept under names starting with "best-"
// and do not count towards the limit on kept rounds.
size_t RoundFileCount(const fs::path& folder)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.path().filename().string().starts_with("best-")) ++count;
    return count;
}

} // namespace

TEST(ReplayRecorder, EveryPlacementStepIsInTheFileAtOnce)
{
    TestUtil::TempFolder dir;
    ReplayRecorder recorder;
    recorder.Folder = dir.path;
    recorder.Begin("classic", "", 77, nullptr);
    Play(recorder, 0, 3);
    // The step that follows a revive or the game over, with no new placement, adds nothing.
    recorder.Placed(3, {0, 0, 0, 30}, 0);
    // The file is read while the round is still open and Finish has not been called, so the moves
    // can only have been written by the placement steps themselves.
    const Replay replay = ReadBack(recorder.CurrentFile());
    EXPECT_EQ(replay.Seed, 77u);
    ASSERT_EQ(replay.Moves.size(), 3u);
    EXPECT_EQ(replay.Moves[2], (ReplayMove{0, 3, 0, 30}));
    EXPECT_EQ(replay.Score, 30);
    EXPECT_FALSE(replay.Over);
}

TEST(ReplayRecorder, AResumedRoundGoesOnInItsOwnReplayAsFarAsItsRecord)
{
    struct Case {
        int recorded; // moves in the replay when the game stopped
        int record;   // moves in the round record it resumes from
        bool sameFile;
    };
    // Stopped cleanly; killed between the replay's write and the record's; a replay behind its record.
    for (const Case c : {Case{4, 4, true}, Case{5, 4, true}, Case{3, 4, false}}) {
        TestUtil::TempFolder dir;
        ReplayRecorder first;
        first.Folder = dir.path;
        first.Begin("classic", "", 9, nullptr);
        Play(first, 0, c.recorded);
        const fs::path file = first.CurrentFile();

        // A second recorder on the same folder acts as the restarted game. It shares nothing with
        // the first one except the files, so the round has to be found again from what is on disk.
        ReplayRecorder again;
        again.Folder = dir.path;
        const ClassicModeData record = RoundAt(c.record, 9);
        again.Begin("classic", "", 9, &record);
        // Counting goes on from the record, not from the replay, so the next placement is number
        // c.record + 1 in all three cases.
        Play(again, c.record, c.record + 2);
        const Replay replay = ReadBack(again.CurrentFile());
        EXPECT_EQ(again.CurrentFile() == file, c.sameFile) << c.recorded << " / " << c.record;
        if (c.sameFile) {
            EXPECT_FALSE(replay.Start);
            EXPECT_EQ(replay.Moves.size(), static_cast<size_t>(c.record + 2));
        } else {
            ASSERT_TRUE(replay.Start);
            EXPECT_EQ(replay.Start->MovesCount, c.record);
            EXPECT_EQ(replay.Moves.size(), 2u);
        }
    }
}

TEST(ReplayRecorder, KeepsTheLastRoundsAndEachModesBest)
{
    TestUtil::TempFolder dir;
    ReplayRecorder recorder;
    recorder.Folder = dir.path;
    // Five rounds more than the folder keeps, so rounds 0 to 4 are dropped. Rounds 2 and 3 are
    // among them, which means their scores can only be found again through the separate best
    // files.
    const int rounds = ReplayRecorder::KeptRounds + 5;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds are classic and odd ones daily. The seed is the round's own number, so the
        // checks below can tell from the seed which round a file holds.
        recorder.Begin(round % 2 ? "daily" : "classic", "", static_cast<uint64_t>(round), nullptr);
        Play(recorder, 0, 2);
        // Round 2 (classic) and round 3 (daily) score best.
        recorder.Finish(round == 2 ? 5000 : round == 3 ? 7000 : round, true);
    }
    EXPECT_EQ(RoundFileCount(dir.path), static_cast<size_t>(ReplayRecorder::KeptRounds));
    // "best" is the best classic round. The daily round's higher score of 7000 must not take its
    // place.
    const auto best = ReplayRecorder::Find(dir.path, "best");
    ASSERT_TRUE(best);
    EXPECT_EQ(ReadBack(*best).Score, 5000);
    EXPECT_EQ(ReadBack(*best).Seed, 2u);
    const auto bestDaily = ReplayRecorder::Find(dir.path, "best-daily");
    ASSERT_TRUE(bestDaily);
    EXPECT_EQ(ReadBack(*bestDaily).Seed, 3u);
    const auto last = ReplayRecorder::Find(dir.path, "last");
    ASSERT_TRUE(last);
    EXPECT_EQ(ReadBack(*last).Seed, static_cast<uint64_t>(rounds - 1));
}

TEST(ReplayRecorder, AJourneyAttemptGoesOnInItsOwnReplayOnlyOnTheSameLevel)
{
    TestUtil::TempFolder dir;
    const ReplayLevel level{2, 7, "1122334455667788", 1};
    ReplayRecorder first;
    first.Folder = dir.path;
    first.BeginLevel(level, 55, nullptr);
    // The last argument is the mission progress after the move; the file keeps the latest one,
    // which is {4, 0} after four moves.
    for (int move = 1; move <= 4; ++move) first.Placed(move, {0, move, 11, move * 10}, 1, {move, 0});
    const fs::path file = first.CurrentFile();
    EXPECT_EQ(ReadBack(file).Mission, (std::vector<int>{4, 0}));

    JourneyModeData record;
    record.IsExistPlayData = true;
    record.MovesCount = 3; // killed between the replay's write and the record's
    record.FailedCount = 1;
    record.Score = 30;
    record.AchievementCollectData = {3, 0};
    record.ExistBlocks = std::vector<ExistBlockData>{};
    record.ExistGears = std::vector<ExistGearData>{};
    record.ExistBubbles = std::vector<ExistBubbleData>{};
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    ReplayRecorder again;
    again.Folder = dir.path;
    // The file holds four moves and the record three, so the fourth has to be cut off before the
    // attempt goes on.
    again.BeginLevel(level, 55, &record);
    EXPECT_EQ(again.CurrentFile(), file);
    // Move 4 is played differently from the first time, {1, 0, 0, 45} instead of {0, 4, 11, 40},
    // so the check on Moves[3] shows that the old move was replaced and not kept.
    again.Placed(4, {1, 0, 0, 45}, 0, {3, 1});
    again.Finish(45, true, true);
    const Replay replay = ReadBack(file);
    ASSERT_EQ(replay.Moves.size(), 4u);
    EXPECT_EQ(replay.Moves[3], (ReplayMove{1, 0, 0, 45}));
    EXPECT_FALSE(replay.LevelStart);
    EXPECT_TRUE(replay.Over);
    EXPECT_TRUE(replay.Cleared);
    EXPECT_EQ(replay.Mission, (std::vector<int>{3, 1}));
    EXPECT_FALSE(ReplayRecorder::Find(dir.path, "best")) << "a journey attempt is no classic best";

    // An attempt left unfinished, resumed on a level that has changed since:
    // a replay of its own, from the record.
    ReplayRecorder unfinished;
    unfinished.Folder = dir.path;
    unfinished.BeginLevel(level, 57, nullptr);
    // Three moves, as many as the record has, and the same seed as the resume below. Only the
    // changed fingerprint is left to keep the recorder from going on in this file.
    Play(unfinished, 0, 3);
    ReplayLevel changed = level;
    changed.Fingerprint = "8877665544332211";
    ReplayRecorder other;
    other.Folder = dir.path;
    other.BeginLevel(changed, 57, &record);
    EXPECT_NE(other.CurrentFile(), unfinished.CurrentFile());
    const Replay started = ReadBack(other.CurrentFile());
    ASSERT_TRUE(started.LevelStart);
    EXPECT_EQ(started.Level, changed);
    EXPECT_EQ(started.MovesBefore(), 3);
    // No move has been placed in the new replay yet, so this progress comes from the record's
    // AchievementCollectData.
    EXPECT_EQ(started.Mission, (std::vector<int>{3, 0}));
}

TEST(ReplayRecorder, WithoutAFolderNothingIsRecorded)
{
    ReplayRecorder recorder;
    // Begin without a Folder starts no recording, and the placements that follow must not create a
    // file either.
    recorder.Begin("classic", "", 1, nullptr);
    Play(recorder, 0, 2);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(recorder.CurrentFile().empty());
    TestUtil::TempFolder dir;
    // An empty folder gives an empty result for both names, not an error.
    EXPECT_FALSE(ReplayRecorder::Find(dir.path, "last"));
    EXPECT_FALSE(ReplayRecorder::Find(dir.path, "best"));
}
