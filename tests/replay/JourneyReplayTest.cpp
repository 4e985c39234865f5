// Journey attempts as replays: the bot's attempts at shipped levels of
// different kinds (rockets, a collect mission, a score mission) are recorded
// by the level scene as it plays them and verify on the level scene again;
// a tampered attempt names what differs, and a changed level is refused by
// name. Classic replays verify alike on the rules engine and on the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Entities/ReplayLevelLookup.h"
#include "Platform/TextFile.h"
#include "Rules/RoundSeed.h"
#include "Scenes/GameSceneBase.h"
#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;
using Defines::AchievementType;
using Defines::BlockType;
using Defines::GearType;
namespace fs = std::filesystem;

namespace {

const fs::path Assets = fs::path(PLORRIX_SOURCE_DIR) / "assets";
const fs::path Manifest = Assets / "levels" / "manifest.json";

// Reads one replay file within the size limit for replays. A failure is reported as a failed
// expectation and gives an empty replay, since the ASSERT macros cannot be used in a function that
// returns a value.
Replay ReadBack(const fs::path& file)
{
    std::string error;
    const auto text = Platform::ReadTextFile(file, Replay::FileLimits.MaxBytes, error);
    EXPECT_TRUE(text) << error;
    auto replay = ReadReplay(text.value_or(""), error);
    EXPECT_TRUE(replay) << file << ": " << error;
    return replay.value_or(Replay{});
}

std::vector<Replay> ReplaysIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no particular order. Sorting by name gives a stable one, and the
    // journey test relies on it to match the position in the list with the number of failures
    // before an attempt.
    std::sort(files.begin(), files.end());
    std::vector<Replay> replays;
    replays.reserve(files.size());
    for (const fs::path& file : files) replays.push_back(ReadBack(file));
    return replays;
}

// The bot's attempts at a level, each recorded into its own file of `folder`.
void RecordAttempts(const LevelData& level, const fs::path& folder, int attempts)
{
    // The recorder's settings are static and shared by every scene in the process, so they are set
    // for this run only.
    FrameWork::GameSceneBase::ReplayFolder = folder;
    // 0 does not mean that nothing is kept: with the same setting the classic test further down
    // finds all three of its rounds.
    FrameWork::GameSceneBase::ReplayKeepLast = 0;
    const JourneySimulation simulation(Assets.string());
    simulation.PlayLevel(level, attempts, 5, ClassicBot::Kind::Greedy);
    // Put back at once, so that scenes played by later tests do not write into a folder that is
    // gone by then.
    FrameWork::GameSceneBase::ReplayFolder.clear();
    FrameWork::GameSceneBase::ReplayKeepLast = FrameWork::ReplayRecorder::KeptRounds;
}

// Looks the replay's level up among the shipped ones by season, number and fingerprint, then plays
// the moves again on the level scene. The replay must name a level, as it is dereferenced here; if
// the lookup fails, the expectation is reported and an empty verdict returned.
ReplayVerdict Verify(const Replay& replay)
{
    std::string error;
    const auto level = FindReplayLevel(Manifest, *replay.Level, error);
    EXPECT_TRUE(level) << error;
    if (!level) return {};
    const JourneySimulation simulation(Assets.string());
    // The runner is a temporary that lives to the end of this statement, which covers the whole
    // check.
    return CheckReplay(replay, *simulation.ReplayRunner(*level));
}

// Rockets come into a level in two ways: spawned during play, or already among the gears it starts
// with. A level without a gear list counts as having an empty one.
bool HasRockets(const LevelData& level)
{
    if (level.IsSpawnRocket) return true;
    for (const ExistGearData& gear : level.ExistGearDataList.value_or(std::vector<ExistGearData>{}))
        if (gear.GearType == GearType::Rocket) return true;
    return false;
}

bool IsCollect(const LevelData& level)
{
    // Levels with rockets are left out so that this case does not pick the same level as the
    // rocket case.
    return level.Achievement && level.Achievement->AchievementType == AchievementType::Collect && !HasRockets(level);
}

bool IsScore(const LevelData& level)
{
    return level.Achievement && level.Achievement->AchievementType == AchievementType::ScoreReached;
}

// Gives the first fitting level in the order of seasons and levels, or null if none fits. The
// pointer leads into `read`, which has to outlive it.
const LevelData* FirstShipped(const SeasonsRead& read, const std::function<bool(const LevelData&)>& fits)
{
    for (const SeasonLevels& season : read.Seasons)
        for (const ShippedLevel& shipped : season.Levels)
            if (fits(shipped.Level)) return &shipped.Level;
    return nullptr;
}

} // namespace

TEST(JourneyReplay, TheBotsAttemptsAtShippedLevelsVerifyOnTheLevelScene)
{
    const SeasonsRead read = ReadSeasons(Manifest);
    // Stops here if the manifest could not be read; otherwise the search below would report a
    // missing kind of level instead of the real cause.
    ASSERT_TRUE(read.ManifestRead);
    struct Case {
        const char* what;
        std::function<bool(const LevelData&)> fits;
    };
    const Case cases[] = {{"rockets", HasRockets}, {"a collect mission", IsCollect}, {"a score mission", IsScore}};
    for (const Case& c : cases) {
        const LevelData* level = FirstShipped(read, c.fits);
        ASSERT_NE(level, nullptr) << "no shipped level with " << c.what;
        SCOPED_TRACE(std::string(c.what) + ": season " + std::to_string(level->SeasonNumber) + " level " +
                     std::to_string(level->LevelNumber));
        // A new folder for each case, so that the attempts found are only those of this level.
        TestUtil::TempFolder dir;
        RecordAttempts(*level, dir.path, 3);
        const std::vector<Replay> replays = ReplaysIn(dir.path);
        // At least one attempt is required, but not three: the loop takes as many files as the run
        // left.
        ASSERT_FALSE(replays.empty());
        bool cleared = false;
        for (size_t i = 0; i < replays.size(); ++i) {
            const Replay& replay = replays[i];
            ASSERT_TRUE(replay.Level);
            EXPECT_EQ(replay.Mode, "journey");
            EXPECT_EQ(replay.Level->Season, level->SeasonNumber);
            EXPECT_EQ(replay.Level->Level, level->LevelNumber);
            // The fingerprint ties the attempt to the level's contents, so a level edited later
            // under the same number is told apart.
            EXPECT_EQ(replay.Level->Fingerprint, LevelFingerprint(*level));
            // Each failure before it is dealt into the next attempt.
            EXPECT_EQ(replay.Level->FailedBefore, static_cast<int>(i));
            // Failed attempts count as finished too, and they must verify just as cleared ones do.
            EXPECT_TRUE(replay.Over);
            EXPECT_FALSE(replay.Moves.empty());
            if (IsCollect(*level)) {
                EXPECT_FALSE(replay.Mission.empty());
            }
            // Gathered over all attempts of the level: a single cleared one is enough for the
            // check after the loop, so both outcomes may appear among the replays.
            cleared = cleared || replay.Cleared;
            const ReplayVerdict verdict = Verify(replay);
            EXPECT_TRUE(verdict.Ok) << "attempt " << i << ": " << verdict.Reason;
            // The verdict's numbers come from playing the moves again, so they are compared with
            // the recorded ones as well as the Ok flag.
            EXPECT_EQ(verdict.Score, replay.Score);
            EXPECT_EQ(verdict.Moves, static_cast<int>(replay.Moves.size()));
            EXPECT_EQ(verdict.Lines, replay.Lines);
        }
        EXPECT_TRUE(cleared) << "the greedy bot cleared none of its attempts";
    }
}

TEST(JourneyReplay, ATamperedAttemptNamesWhatDiffers)
{
    const SeasonsRead read = ReadSeasons(Manifest);
    const LevelData* level = FirstShipped(read, IsCollect);
    ASSERT_NE(level, nullptr);
    TestUtil::TempFolder dir;
    RecordAttempts(*level, dir.path, 1);
    const std::vector<Replay> replays = ReplaysIn(dir.path);
    ASSERT_EQ(replays.size(), 1u);
    const Replay& played = replays.front();
    // The cases below change moves 0 to 2, so a shorter attempt would be indexed past its end.
    ASSERT_GE(played.Moves.size(), 3u);

    struct Case {
        const char* what;
        std::function<void(Replay&)> tamper;
        // The index of the first move that does not fit, or -1 where the moves agree and only the
        // recorded result differs.
        int firstDifferingMove;
        std::string reason;
    };
    const Case cases[] = {
        {"score raised by 10", [](Replay& r) { r.Score += 10; }, -1, "recorded score"},
        {"move 1 onto move 0's cell",
         [](Replay& r) {
             // Only the cell is changed. Move 0 is left as it was, so the first difference has to
             // be reported at move 1.
             r.Moves[1].Row = r.Moves[0].Row;
             r.Moves[1].Column = r.Moves[0].Column;
         },
         1, "move 1 (slot"},
        {"a move's score changed", [](Replay& r) { r.Moves[2].Score += 1; }, 2, "move 2 (slot"},
        {"the clear flipped", [](Replay& r) { r.Cleared = !r.Cleared; }, -1, "cleared"},
        {"the mission's counts changed", [](Replay& r) { r.Mission.push_back(1); }, -1, "mission progress"},
        {"a move after the end", [](Replay& r) { r.Moves.push_back(r.Moves.back()); },
         static_cast<int>(played.Moves.size()), "comes after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for every case, so that changes do not add up and each reason belongs to
        // one change.
        Replay tampered = played;
        c.tamper(tampered);
        const ReplayVerdict verdict = Verify(tampered);
        EXPECT_FALSE(verdict.Ok);
        EXPECT_EQ(verdict.FirstDifferingMove, c.firstDifferingMove);
        // Compares only the telling part of the reason, so the rest of the wording and the numbers
        // in it may vary.
        EXPECT_NE(verdict.Reason.find(c.reason), std::string::npos) << verdict.Reason;
    }
}

TEST(JourneyReplay, AChangedOrMissingLevelIsRefusedByName)
{
    const SeasonsRead read = ReadSeasons(Manifest);
    const LevelData* level = FirstShipped(read, IsScore);
    ASSERT_NE(level, nullptr);
    const std::string name =
        "season " + std::to_string(level->SeasonNumber) + " level " + std::to_string(level->LevelNumber);
    // What is looked up and the part of the error expected for it. The lookup must succeed exactly
    // when the reason is empty.
    struct Case {
        ReplayLevel wanted;
        std::string reason;
    };
    // The level itself, then the same numbers with another fingerprint, then a level number and a
    // season that are not shipped. The last two carry the real fingerprint, which must not be
    // enough to find a level by contents alone.
    const Case cases[] = {
        {{level->SeasonNumber, level->LevelNumber, LevelFingerprint(*level), 0}, ""},
        {{level->SeasonNumber, level->LevelNumber, "0123456789abcdef", 0}, name + " has changed"},
        {{level->SeasonNumber, 999, LevelFingerprint(*level), 0}, "level 999 is not among the levels"},
        {{99, 1, LevelFingerprint(*level), 0}, "season 99 level 1 is not among the levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto found = FindReplayLevel(Manifest, c.wanted, error);
        EXPECT_EQ(found.has_value(), c.reason.empty()) << error;
        if (found) {
            // The lookup reads the manifest again, so the result is a separate object and has to
            // be compared by contents.
            EXPECT_TRUE(LevelData::IsCompare(*found, *level));
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A level edited by one cell is another level.
    LevelData edited = level->DeepCopy();
    edited.RocketSpawnChance += 1.0f;
    EXPECT_NE(LevelFingerprint(edited), LevelFingerprint(*level));
}

TEST(ClassicReplay, TheRulesEngineAndTheSceneAgreeOnEveryReplay)
{
    // Rounds of the scene's recorder (greedy, random and a daily), and
    // variants of one that differ at a move, in the result, or take a revive.
    TestUtil::TempFolder dir;
    FrameWork::GameSceneBase::ReplayFolder = dir.path;
    FrameWork::GameSceneBase::ReplayKeepLast = 0;
    const ClassicSimulation simulation(Assets.string());
    simulation.PlayGameInScene(4, ClassicBot::Kind::Greedy);
    simulation.PlayGameInScene(5, ClassicBot::Kind::Random);
    // The third round is given a date, which makes it a daily one.
    simulation.PlayGameInScene(6, ClassicBot::Kind::Random, DailyChallenge::Day::Parse("2027-01-05"));
    FrameWork::GameSceneBase::ReplayFolder.clear();
    FrameWork::GameSceneBase::ReplayKeepLast = FrameWork::ReplayRecorder::KeptRounds;
    std::vector<Replay> replays = ReplaysIn(dir.path);
    // Stops if a round left no file, as the counts below would then be off.
    ASSERT_EQ(replays.size(), 3u);
    // And the files the game wrote in the first format.
    for (const char* file : {"classic-format1.json", "daily-format1.json"})
        replays.push_back(ReadBack(fs::path(PLORRIX_TEST_DATA_DIR) / "replays" / file));
    // Everything up to here must verify: three rounds just played and two files make 5. The
    // variants added after it take places 5 to 8 and must all fail.
    const size_t recorded = replays.size();
    Replay base = replays.front();
    Replay raised = base;
    raised.Score += 10;
    Replay taken = base;
    // Puts move 1 on the cell of move 0 and leaves the rest alone, so the difference lies in a
    // move and not in the result.
    taken.Moves[1].Row = taken.Moves[0].Row;
    taken.Moves[1].Column = taken.Moves[0].Column;
    // A revive taken at the game over: the round goes on with the revive tray,
    // so the recorded end no longer follows; both must say so alike.
    Replay revived = base;
    // The revive is placed after the last move, where the round had ended.
    revived.Revives.push_back({static_cast<int>(base.Moves.size()), true});
    Replay revivedEarly = base;
    // Placed after two moves, when the round is still running and there is no game over to revive
    // from.
    revivedEarly.Revives.push_back({2, true});
    for (Replay* variant : {&raised, &taken, &revived, &revivedEarly}) replays.push_back(*variant);

    // Two independent ways to play the same moves: the bare rules engine and the full scene. Both
    // runners are made once and used for every replay in turn.
    const auto engine = simulation.EngineReplayRunner();
    const auto scene = simulation.ReplayRunner();
    for (size_t i = 0; i < replays.size(); ++i) {
        SCOPED_TRACE("replay " + std::to_string(i));
        const ReplayVerdict onEngine = CheckReplay(replays[i], *engine);
        const ReplayVerdict onScene = CheckReplay(replays[i], *scene);
        // Compares the whole verdicts, so a refused replay must be refused for the same reason and
        // at the same move on both sides, not merely refused.
        EXPECT_EQ(onEngine.ToJson(), onScene.ToJson());
        // The index decides what is expected: places below `recorded` must pass, those from it on
        // must fail.
        EXPECT_EQ(onEngine.Ok, i < recorded) << onEngine.Reason;
    }
}

TEST(ClassicReplay, ARoundGoingOnAfterItsReviveVerifiesOnTheSceneAsTheEnginePlayedIt)
{
    // The engine plays a round, takes the revive at game over and plays on:
    // the scene deals the same revive tray and the same trays after it.
    const ClassicSimulation simulation(Assets.string());
    // The replay is filled in by hand here, move by move, as there is no scene to record it.
    const auto engine = simulation.MakeEngine();
    Replay replay;
    // The same derived seed goes into the replay and into the engine, so that a later check deals
    // the same trays.
    replay.Seed = RoundSeed::Derive(21, 0);
    engine->StartRound(replay.Seed);
    ClassicBot bot(ClassicBot::Kind::Random, 21);
    int lines = 0;
    // The limit only keeps the loop from running on for ever; the way out is the break at a game
    // over that cannot be revived.
    for (int moves = 0; moves < 5000; ++moves) {
        if (engine->IsGameOver()) {
            // Tested before a move is chosen, since there is none to choose at a game over. The
            // first revive is granted and noted; a later one is refused and ends the round.
            if (!engine->Revive()) break;
            // Notes how many moves had been placed when the revive was taken: with 16 moves so far
            // it comes after moves 0 to 15.
            replay.Revives.push_back({static_cast<int>(replay.Moves.size()), true});
        }
        const auto move = bot.ChooseMove(BotView::Of(*engine));
        ASSERT_TRUE(move);
        const ClassicEngine::Outcome outcome = engine->Place(move->Slot, {move->Row, move->Column});
        ASSERT_TRUE(outcome.Placed);
        lines += outcome.LineCount;
        // The score is read after the placing, so each move carries the running total and not its
        // own gain.
        replay.Moves.push_back({move->Slot, move->Row, move->Column, engine->Score()});
    }
    ASSERT_EQ(replay.Revives.size(), 1u);
    // Requires at least four moves after the revive: with 20 moves a revive after 16 passes (16 <
    // 17) and one after 17 does not. Fewer would hardly show the trays dealt after the revive
    // tray.
    ASSERT_LT(replay.Revives.front().AfterMove, static_cast<int>(replay.Moves.size()) - 3) << "too few moves after it";
    // The totals are taken from the engine only now, when the round has ended for good.
    replay.Score = engine->Score();
    replay.Lines = lines;
    replay.Over = true;
    const ReplayVerdict onScene = CheckReplay(replay, *simulation.ReplayRunner());
    EXPECT_TRUE(onScene.Ok) << onScene.Reason;
    EXPECT_EQ(onScene.Moves, static_cast<int>(replay.Moves.size()));
    const ReplayVerdict onEngine = CheckReplay(replay, *simulation.EngineReplayRunner());
    // The engine that made the round must also accept it when it is played from the replay, with
    // the same verdict as the scene.
    EXPECT_EQ(onEngine.ToJson(), onScene.ToJson());
}
