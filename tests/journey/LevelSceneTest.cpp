// The journey level controller on the virtual clock: start, score events,
// clear with the level advance, failure and retry, revive, and the save
// record resumed after leaving the scene.
#include <gtest/gtest.h>

#include "Utils/RecordCodec.h"

#include <algorithm>
#include <memory>

#include "../levels/LevelTestSupport.h"
#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Rules/ClassicBot.h"
#include "Rules/RoundSeed.h"
#include "Scenes/LevelScene.h"
#include "Services/AdvertisingManager.h"
#include "Simulation/HeadlessAssetStore.h"

namespace {

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::FrameWork;

// Builds short seasons in memory, plays them in a headless level scene and checks what the
// controller, tray, board, HUD and stored record hold afterwards. MakeLevel and the mission
// helpers produce the levels; LevelRun hands them to the singleton managers, builds the scene and
// leaves it waiting until Start activates the root, which begins the attempt. After that, time
// passes through Run, so a test acts through PlayMove or a direct controller call and then
// advances the clock before it reads results. The managers are shared by all tests in the process,
// so LevelRun sets the season, progress and analytics sink before the scene exists.
LevelData MakeLevel(int number, Achievement mission)
{
    LevelData level;
    level.Clear();
    level.SeasonNumber = 1;
    level.LevelNumber = number;
    level.Achievement = std::move(mission);
    // The tier table the tray draws from: a few small shapes at the easiest tier.
    ShapeSpawnData table;
    // The tests for lowered tiers overwrite this value through front() on the level's list, so
    // this table has to stay the first entry.
    table.Difficulty = ShapeSpawnDifficulty::Starter;
    table.ShapeList = std::vector<ShapeData>{};
    for (int id : {0, 1, 2, 3, 7, 9}) table.ShapeList->push_back(ShapeData{id, 1, false, BlockColor::None});
    // The list is used through a pointer-like member and is not created here, so it must already
    // exist once Clear has run.
    level.FailedCountSpecifiedShapeSpawnData->push_back(table);
    return level;
}

// A mission met by reaching a score. Tests pass 1 when the first placement should clear the level,
// and 100000 when a few moves must leave the attempt open.
Achievement Score(int target)
{
    Achievement mission;
    mission.AchievementType = AchievementType::ScoreReached;
    mission.Count = target;
    return mission;
}

// A mission with a single collect entry, which the panel shows as a single slot. The amount wanted
// goes into the entry, not into the mission's own Count, which Score uses for its target.
Achievement CollectBlue(int count)
{
    CollectData want;
    want.BlockType = BlockType::Jewel;
    want.BlockColor = BlockColor::Blue;
    want.Count = count;
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::vector{want};
    return mission;
}

// Every cell of the board filled: nothing fits, the attempt fails at once.
LevelData FullBoard(int number)
{
    LevelData level = MakeLevel(number, Score(1000));
    // Rows and columns 0 to 7 give 64 blocks, which covers the board a level has without a SetSize
    // call. A level made larger would keep free cells, and the tests that count on an immediate
    // failure would stop failing by themselves.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            level.ExistBlockDataList->push_back(ExistBlockData::CreateNormalBlockData(r, c, BlockColor::Red, 1));
    return level;
}

// One headless level scene with its own engine, managers and season table.
struct LevelRun {
    // Declared first and therefore destroyed last: the root node and the scene built under it
    // depend on this engine.
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    // Not owned here; the engine creates it. Switching it active starts the scene, and switching
    // it off and on again imitates leaving and coming back.
    Platform::Node* root = nullptr;
    LevelScene scene;
    // Borrowed: the AnalyticsManager owns the sink. Another LevelRun hands the manager a new sink,
    // so read events from the latest run.
    MemoryAnalyticsSink* events = nullptr;

    // Prepares everything the scene looks up, then builds it. The order matters: assets and seed
    // first, then the player's progress and season table, then the target level, and the scene
    // last.
    LevelRun(const std::vector<LevelData>& season, int level)
    {
        engine->SetResources(std::make_unique<Simulation::HeadlessAssetStore>(PLORRIX_SOURCE_DIR "/assets"));
        // A fixed seed makes the dealt shapes repeat from run to run, so the moves and scores in
        // these tests do too.
        RoundSeed::SetRunSeed(11);
        auto sink = std::make_unique<MemoryAnalyticsSink>();
        // Taken before the move below, after which the local unique_ptr is empty.
        events = sink.get();
        AnalyticsManager::Instance()->SetSink(std::move(sink));
        AnalyticsManager::Instance()->Init();
        Data().UserData.Season = 1;
        Data().UserData.Level = level;
        Data().UserData.PlayedSeasons = {1};
        Game().SetActiveLevelData(season);
        // Looks the target up from the season table and the player's level, so both must be set by
        // now. A level number absent from the table, such as 7 in a one-level season, leaves the
        // target empty.
        Game().SetTargetLevelDataFromUser();
        // Created without being switched on, so a test can still change assets, records or the
        // forced level before Start.
        root = engine->CreateCanvas("LevelScene", false);
        scene = LevelScene::Build(root);
    }
    static UserDataManager& Data() { return *UserDataManager::Instance(); }
    static GameManager& Game() { return *GameManager::Instance(); }
    // The live record in memory. Tests that care about what was written to storage read it
    // separately with ReadPreferences.
    JourneyModeData& Record() { return Data().JourneyPlayData; }
    LevelSceneBase& Controller() { return *scene.Controller; }

    // Kept apart from the constructor because several tests adjust managers or assets between
    // building the scene and starting the attempt.
    void Start() { root->SetActive(true); }
    // Advances the virtual clock in steps of 1/60 s; Run(0.5f) is 30 steps. No real time is waited
    // for.
    void Run(float seconds) { engine->RunFor(seconds, 1.0f / 60.0f); }
    // The greedy bot's move through the pointer path, then the resolution.
    bool PlayMove()
    {
        // A new bot with the same seed for each call, so its choice follows from the current board
        // and tray and not from earlier calls.
        ClassicBot bot(ClassicBot::Kind::Greedy, 3);
        const auto move = bot.ChooseMove(*scene.Player, *scene.Tray);
        // False means that no shape fits or that the drop was not carried out. Callers assert on
        // the result, since the checks after it would otherwise describe a move that never
        // happened.
        if (!move || !ClassicBot::Perform(*scene.Player, *scene.Tray, *move)) return false;
        // Three seconds of virtual time, so that clears, score events and the saving that follow a
        // drop are over before the caller reads the state.
        Run(3.0f);
        return true;
    }
    int Events(const std::string& name) const
    {
        int n = 0;
        // The name is searched with its quotation marks, so a longer name that merely contains it
        // does not match. A line adds at most one, however often the name occurs in it.
        for (const std::string& line : events->Lines) n += line.find("\"" + name + "\"") != std::string::npos;
        return n;
    }
    int FilledCount() const
    {
        int n = 0;
        // Counts occupied cells, not shapes: one jewel placed in advance counts as 1.
        for (const Block* cell : scene.Board->SpawnedCellBlocks()) n += cell->IsFilled ? 1 : 0;
        return n;
    }
};

} // namespace

// The target is the third level and differs from the first two in mission, size, rocket settings
// and blocks, so starting the wrong level or ignoring its data would show up in these checks.
TEST(LevelStart, TargetLevelStartsOnItsBoardWithItsMission)
{
    LevelData level = MakeLevel(3, CollectBlue(4));
    level.SetSize(10, 9);
    level.IsSpawnRocket = true;
    level.RocketSpawnChance = 25.0f;
    level.ExistBlockDataList->push_back(ExistBlockData::CreateJewelBlockData(2, 2, BlockColor::Blue, 1));
    LevelRun run({MakeLevel(1, Score(10)), MakeLevel(2, Score(10)), level}, 3);
    run.Start();
    run.Run(0.5f);

    LevelSceneBase& scene = run.Controller();
    EXPECT_EQ(scene.Mode, GameMode::Level);
    EXPECT_EQ(scene.StartedCount(), 1);
    EXPECT_FALSE(scene.IsGameStateEnded);
    ASSERT_TRUE(scene.CurrentLevelData());
    EXPECT_EQ(scene.CurrentLevelData()->LevelNumber, 3);
    EXPECT_EQ(run.scene.Board->TotalRows(), 10);
    EXPECT_EQ(run.scene.Board->TotalColumns(), 9);
    // The single jewel put at row 2, column 2 is what fills this cell; the shapes in the tray do
    // not count.
    EXPECT_EQ(run.FilledCount(), 1);
    EXPECT_EQ(run.scene.HeadlessLevelUi->LevelNumberText, 3);
    // One collect entry must give one slot. The assertion stops the test before the next line
    // indexes slot 0.
    ASSERT_EQ(run.scene.Panel->GetActiveSlots().size(), 1u);
    EXPECT_EQ(run.scene.Panel->GetActiveSlots()[0]->TargetCollectCount, 4);
    // The rocket settings are read through the spawner interface that the controller implements,
    // which checks that the level's values arrive there.
    const IShapeSpawnerContext& context = scene;
    EXPECT_TRUE(context.IsSpawnRocket());
    EXPECT_FLOAT_EQ(context.RocketSpawnChance(), 25.0f);
    EXPECT_EQ(run.scene.Tray->GetSpawnedShapes().size(), 3u);
    EXPECT_FALSE(run.scene.Player->IsLockedInput());
    // Starting an attempt for the first time reports one play; the resume test below relies on
    // this count not growing.
    EXPECT_EQ(run.Events("play_stage"), 1);
}

// With no target, activating the root must leave the scene idle: no start is counted, input stays
// locked and the tray stays empty.
TEST(LevelStart, NothingStartsWithoutATargetLevel)
{
    LevelRun run({MakeLevel(1, Score(10))}, 7); // no level 7 in the table
    ASSERT_FALSE(LevelRun::Game().TargetLevelData);
    run.Start();
    run.Run(0.5f);
    EXPECT_EQ(run.Controller().StartedCount(), 0);
    EXPECT_TRUE(run.scene.Player->IsLockedInput());
    EXPECT_TRUE(run.scene.Tray->GetSpawnedShapes().empty());
}

TEST(LevelScore, PlacementsRaiseTheScoreEventWithoutACountUp)
{
    LevelRun run({MakeLevel(1, Score(100000))}, 1);
    run.Start();
    run.Run(0.5f);
    std::vector<int> heard;
    // The event is static and outlives this test, while the listener refers to a local vector. The
    // id is kept so that the listener can be taken off again.
    const int id = UI::AchievementPanel::OnUpdateScore.AddListener([&heard](int score) { heard.push_back(score); });
    ASSERT_TRUE(run.PlayMove());
    // Removed before the checks, so nothing later can write into the local vector.
    UI::AchievementPanel::OnUpdateScore.RemoveListener(id);
    const int score = run.Controller().CurrentScore();
    EXPECT_GT(score, 0);
    // A single entry equal to the final score: one event carries the whole total, with no
    // intermediate values before it.
    EXPECT_EQ(heard, std::vector<int>{score});
    EXPECT_EQ(run.scene.Panel->CurrentScore, score);
    EXPECT_EQ(run.scene.HeadlessUi->CurrentScoreText, 0) << "levels show no count-up";
    EXPECT_EQ(run.Record().Score, score) << "the record follows every placement";
    EXPECT_TRUE(run.Record().IsExistPlayData);
}

// A target of 1 is met by the first placement. The clear must move the player's level, the target
// level and the stored data together, since the next start relies on them agreeing.
TEST(LevelClear, AdvancesTheLevelSavesAndShowsTheResult)
{
    LevelRun run({MakeLevel(1, Score(1)), MakeLevel(2, Score(50))}, 1);
    run.Start();
    run.Run(0.5f);
    ASSERT_TRUE(run.PlayMove());

    LevelSceneBase& scene = run.Controller();
    EXPECT_TRUE(scene.IsCleared());
    EXPECT_TRUE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.CurrentFailedCount(), 0);
    // Input is locked again after the clear, so no further shape can be placed on a finished
    // board.
    EXPECT_TRUE(run.scene.Player->IsLockedInput());
    EXPECT_EQ(LevelRun::Data().UserData.Level, 2);
    ASSERT_TRUE(LevelRun::Game().TargetLevelData);
    // The target already points at level 2 although the scene still shows level 1; the restart
    // further down picks it up from here.
    EXPECT_EQ(LevelRun::Game().TargetLevelData->LevelNumber, 2);
    EXPECT_FALSE(LevelRun::Data().UserData.IsAllLevelCleared);
    // The finished attempt is no longer marked for resuming and its blocks are gone; otherwise
    // returning to the scene would restore a board that has been cleared.
    EXPECT_FALSE(run.Record().IsExistPlayData);
    EXPECT_TRUE(run.Record().ExistBlocks && run.Record().ExistBlocks->empty());
    EXPECT_TRUE(run.scene.HeadlessLevelUi->IsClearedResultShown);
    EXPECT_EQ(run.Events("clear_stage"), 1);
    // Written to storage at once: a restart finds the advanced level.
    UserData stored;
    ASSERT_TRUE(LevelRun::Data().ReadPreferences(DrennDefines::PPKEY_USER_DATA, stored));
    EXPECT_EQ(stored.Level, 2);

    // The next-level button plays level 2 in the same scene.
    scene.OnStartNewGame(false);
    run.Run(0.5f);
    // The same controller object now runs level 2, so the score, the end flag and the result
    // display of level 1 must have been reset.
    EXPECT_EQ(scene.CurrentLevelData()->LevelNumber, 2);
    EXPECT_FALSE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.CurrentScore(), 0);
    EXPECT_FALSE(run.scene.HeadlessLevelUi->IsClearedResultShown);
}

// Level 2 is the last of two, so there is no level 3 to move to: the number stays 2 and the season
// flag records the completion instead.
TEST(LevelClear, LastLevelMarksTheSeasonClearedAndKeepsTheLevel)
{
    LevelRun run({MakeLevel(1, Score(50)), MakeLevel(2, Score(1))}, 2);
    run.Start();
    run.Run(0.5f);
    ASSERT_TRUE(run.PlayMove());
    EXPECT_TRUE(run.Controller().IsCleared());
    EXPECT_EQ(LevelRun::Data().UserData.Level, 2);
    EXPECT_TRUE(LevelRun::Data().UserData.IsAllLevelCleared);
}

TEST(LevelClear, RatingPromptWhenLevelFourOfTheFirstSeasonIsCleared)
{
    struct Case {
        int level;
        bool rated;
        EventType prompt;
    };
    // Level 4 prompts an unrated player, a player who has rated gets no prompt, and level 5 gives
    // none even to an unrated player.
    for (const Case& c :
         {Case{4, false, EventType::AppRating}, Case{4, true, EventType::None}, Case{5, false, EventType::None}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.rated ? " rated" : ""));
        std::vector<LevelData> season;
        // Six levels, so that neither level 4 nor level 5 is the last and the end of the season
        // cannot affect the prompt.
        for (int n = 1; n <= 6; ++n) season.push_back(MakeLevel(n, Score(1)));
        LevelRun run(season, c.level);
        // Set in each case because the user data belongs to a shared manager and would otherwise
        // carry over from the previous case.
        LevelRun::Data().UserData.IsRatedUser = c.rated;
        run.Start();
        run.Run(0.5f);
        ASSERT_TRUE(run.PlayMove());
        ASSERT_TRUE(run.Controller().IsCleared());
        EXPECT_EQ(run.scene.HeadlessLevelUi->ClearedPrompt, c.prompt);
    }
}

// Follows one failure along the clock: still running at 0.1 s, failed by 0.3 s, result shown by
// 2.8 s. The full board makes the attempt fail without any move.
TEST(LevelFailure, NoSpaceFailsCountsAndRetriesWithTheFailure)
{
    LevelRun run({FullBoard(1)}, 1);
    run.Start();
    run.Run(0.1f);
    LevelSceneBase& scene = run.Controller();
    EXPECT_FALSE(scene.IsGameStateEnded) << "the no-space check waits 0.2 s";
    run.Run(0.2f);
    EXPECT_TRUE(scene.IsGameStateEnded);
    EXPECT_FALSE(scene.IsCleared());
    EXPECT_EQ(scene.CurrentFailedCount(), 1);
    EXPECT_EQ(run.Record().FailedCount, 1);
    // The failed attempt cannot be resumed, yet its failure count stays in the record for the next
    // try.
    EXPECT_FALSE(run.Record().IsExistPlayData);
    EXPECT_EQ(run.scene.HeadlessUi->ReviveOffers, 0) << "no rewarded advert ready";
    EXPECT_EQ(run.Events("fail_stage"), 1);
    EXPECT_FALSE(run.scene.HeadlessLevelUi->IsFailedResultShown);
    // Brings the clock to 2.8 s. With the failure at about 0.2 s, the result is due at about 2.7
    // s.
    run.Run(2.5f);
    EXPECT_TRUE(run.scene.HeadlessLevelUi->IsFailedResultShown) << "the result 2.5 s after the failure";
    EXPECT_EQ(LevelRun::Data().UserData.Level, 1);

    // Retry: the failures of the run stay and the next attempt fails again.
    scene.OnStartNewGame(false);
    // StartedCount counts starts of this scene, so the retry makes it 2, while the failure count
    // stays at 1 until the board fails again.
    EXPECT_EQ(scene.StartedCount(), 2);
    EXPECT_FALSE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.CurrentFailedCount(), 1);
    run.Run(0.5f);
    EXPECT_EQ(scene.CurrentFailedCount(), 2);
    EXPECT_EQ(run.Events("play_stage"), 2);
}

// Without its shapes (the catalogue could not be read: no file handles left,
// a damaged install) the level is no attempt of the player's: the empty tray
// ends it, but no failure is counted or reported, and the log says why.
TEST(LevelFailure, ALevelWhoseShapesDoNotLoadIsNotCountedAsAnAttempt)
{
    LevelTest::TempFolder empty;
    LevelRun run({MakeLevel(1, Score(1000))}, 1);
    // The scene was built with the real assets; the store is swapped for one on an empty folder
    // before Start, so the shapes are missing when the attempt needs them.
    run.engine->SetResources(std::make_unique<Simulation::HeadlessAssetStore>(empty.path.string()));
    // Must exist before Start, since the message is logged while the attempt runs.
    LevelTest::LogCapture log;
    run.Start();
    // One second is well past the 0.2 s no-space check, so the empty tray has had time to end the
    // attempt.
    run.Run(1.0f);
    LevelSceneBase& scene = run.Controller();
    EXPECT_TRUE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.CurrentFailedCount(), 0);
    EXPECT_EQ(run.Record().FailedCount, 0);
    EXPECT_EQ(run.Events("fail_stage"), 0);
    EXPECT_NE(log.All().find("season 1 level 1: the shapes could not be loaded, so this attempt is not counted"),
              std::string::npos)
        << log.All();
}

TEST(LevelRevive, OfferedWithAReadyAdvertThenTheAttemptGoesOn)
{
    LevelRun run({MakeLevel(1, Score(100000))}, 1);
    // Started before the scene so that a rewarded advert can load during the first second. The
    // readiness check that follows matters: without an advert the game over would be a plain
    // failure.
    AdvertisingManager::Instance()->Init();
    run.Start();
    run.Run(1.0f);
    ASSERT_TRUE(AdvertisingManager::Instance()->IsRewardedAdReady());
    LevelSceneBase& scene = run.Controller();

    // Called directly, which spares filling the board. With an advert ready, the attempt ends for
    // now but the failure is held back until the offer is settled.
    scene.OnGameOver();
    EXPECT_EQ(run.scene.HeadlessUi->ReviveOffers, 1);
    EXPECT_TRUE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.CurrentFailedCount(), 0) << "not failed while the offer runs";
    // While the offer is open there is nothing to resume; the revive below marks the record as
    // resumable again.
    EXPECT_FALSE(run.Record().IsExistPlayData);

    scene.OnRevive();
    EXPECT_FALSE(scene.IsGameStateEnded);
    EXPECT_EQ(scene.ReviveCount(), 1);
    EXPECT_FALSE(run.scene.Player->IsLockedInput());
    EXPECT_TRUE(run.Record().IsExistPlayData) << "the revived attempt is saved again";
    EXPECT_EQ(run.Record().ReviveCount, 1);
    // The ids of the wave dealt by the revive. Shape id 0 is the single block, and the count must
    // be at least two.
    const auto& wave = run.scene.Tray->LastWaveIds();
    EXPECT_GE(std::count(wave.begin(), wave.end(), 0), 2) << "the revive wave holds the single block twice";

    scene.OnGameOver();
    EXPECT_EQ(run.scene.HeadlessUi->ReviveOffers, 1) << "one revive per attempt";
    // With no offer left, the same call counts the failure at once.
    EXPECT_EQ(scene.CurrentFailedCount(), 1);
}

TEST(LevelReplay, TheAttemptsReplayKeepsItsRevivesTakenAndDeclined)
{
    LevelTest::TempFolder folder;
    // The replay settings are static and apply to all scenes, so they are changed here and put
    // back by the guard below.
    GameSceneBase::ReplayFolder = folder.path;
    GameSceneBase::ReplayKeepLast = 0;
    // Restores the settings in its destructor, which also runs when a failed ASSERT returns early
    // from the test.
    struct Restore {
        ~Restore()
        {
            GameSceneBase::ReplayFolder.clear();
            GameSceneBase::ReplayKeepLast = ReplayRecorder::KeptRounds;
        }
    } restore;
    const LevelData level = MakeLevel(1, Score(100000));
    LevelRun run({level}, 1);
    AdvertisingManager::Instance()->Init();
    run.Start();
    run.Run(1.0f);
    ASSERT_TRUE(AdvertisingManager::Instance()->IsRewardedAdReady());
    LevelSceneBase& scene = run.Controller();
    ASSERT_TRUE(run.PlayMove());
    ASSERT_TRUE(run.PlayMove());
    scene.OnGameOver();
    scene.OnRevive(); // taken after two moves
    ASSERT_TRUE(run.PlayMove());
    scene.OnGameOver(); // no second offer: failed
    const Replay* taken = scene.LastReplay();
    ASSERT_NE(taken, nullptr);
    // Copied now, because the retry produces another replay and the two file names are compared
    // later.
    const std::string takenFile = scene.LastReplayFile();
    // Season 1, level 1, the fingerprint of the level data and 0 failures before this attempt.
    EXPECT_EQ(taken->Level, (ReplayLevel{1, 1, LevelFingerprint(level), 0}));
    EXPECT_EQ(taken->Moves.size(), 3u);
    // One revive, taken after two moves. The third move came after it, which is why the move list
    // holds 3.
    EXPECT_EQ(taken->Revives, (std::vector<ReplayRevive>{{2, true}}));
    EXPECT_TRUE(taken->Over);
    EXPECT_FALSE(taken->Cleared);

    // The retry: dealt as after one failure; its offer declined (it runs out).
    scene.RetryCurrentLevel();
    // The next offer waits for the delay between revives.
    run.Run(DrennDefines::ReviveDelaySeconds + 1.0f);
    ASSERT_TRUE(run.PlayMove());
    scene.OnGameOver();
    // The counter belongs to the scene and not to the attempt: one offer before the retry and one
    // now.
    ASSERT_EQ(run.scene.HeadlessUi->ReviveOffers, 2);
    // Lets the offer end without a revive. The attempt then counts as over, and its replay can be
    // read.
    scene.EnableResultWithGameOverEffect();
    const Replay* declined = scene.LastReplay();
    ASSERT_NE(declined, nullptr);
    EXPECT_NE(scene.LastReplayFile(), takenFile);
    // The first attempt's failure is part of the replay because the number of failures influences
    // the tray's tier.
    EXPECT_EQ(declined->Level->FailedBefore, 1);
    // Declined after a single move, unlike the {2, true} of the first attempt.
    EXPECT_EQ(declined->Revives, (std::vector<ReplayRevive>{{1, false}}));
    EXPECT_TRUE(declined->Over);
}

// Plays three moves, leaves, returns and compares score, moves, collected items, blocks, bubbles
// and tray with what they were before leaving.
TEST(LevelSave, LeavingAndReturningResumesTheAttempt)
{
    // The target of 50 is far beyond the seven jewels placed here, so three moves leave the
    // mission open and there is an attempt to resume.
    LevelData level = MakeLevel(1, CollectBlue(50));
    // Seven jewels in row 0 leave column 7 free, so one block there completes the row and gives
    // the collected count something to restore.
    for (int c = 0; c < 7; ++c)
        level.ExistBlockDataList->push_back(ExistBlockData::CreateJewelBlockData(0, c, BlockColor::Blue, 1));
    level.ExistBubbleDataList->push_back(ExistBubbleData{5, 5});
    LevelRun run({level}, 1);
    run.Start();
    run.Run(0.5f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.PlayMove());
    LevelSceneBase& scene = run.Controller();
    ASSERT_FALSE(scene.IsGameStateEnded);
    // Copies taken before leaving; the scene and its controller are reused, so the live values
    // cannot serve as the reference.
    const int score = scene.CurrentScore();
    const int moves = run.scene.Player->MovesCount();
    const int collected = scene.GetAllCurrentCollectCount();
    const auto blocks = run.scene.Board->GetFilledBlocksData();
    const auto bubbles = run.scene.Board->GetExistBubbleData();
    const auto tray = run.scene.Tray->GetSpawnedShapesData();
    ASSERT_TRUE(run.Record().IsExistPlayData);

    // The scene root stays alive while the player is in the main menu.
    scene.ChangeSceneToMain();
    // Switching the root off and on again triggers a second start, which must resume from the
    // record and not deal a new level.
    run.root->SetActive(false);
    JourneyModeData stored;
    ASSERT_TRUE(LevelRun::Data().ReadPreferences(DrennDefines::PPKEY_JOURNEY_MODE_DATA, stored));
    EXPECT_EQ(stored, run.Record()) << "leaving writes the record";
    run.root->SetActive(true);
    run.Run(0.5f);

    // The return counts as a start of the scene, although no second play is reported below.
    EXPECT_EQ(scene.StartedCount(), 2);
    EXPECT_EQ(scene.CurrentScore(), score);
    EXPECT_EQ(run.scene.Player->MovesCount(), moves);
    EXPECT_EQ(scene.GetAllCurrentCollectCount(), collected);
    EXPECT_EQ(run.scene.Board->GetFilledBlocksData(), blocks);
    EXPECT_EQ(run.scene.Board->GetExistBubbleData(), bubbles);
    EXPECT_EQ(run.scene.Tray->GetSpawnedShapesData(), tray);
    EXPECT_EQ(run.Events("play_stage"), 1) << "a resumed attempt is not a new play";
}

// A saved tray shape the catalogue lacks (any id up to the largest integer)
// is emptied when the attempt resumes, and like every repair keeps a dated
// copy of the stored record and tells the player.
TEST(LevelSave, ATrayShapeTheCatalogueLacksIsEmptiedWithACopyKept)
{
    LevelData level = MakeLevel(1, Score(500));
    LevelRun run({level}, 1);
    JourneyModeData record;
    record.IsExistPlayData = true;
    record.Score = 40;
    // Three slots: the first holds a known shape, the second an id the catalogue lacks, and the
    // third keeps its default values.
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>(3);
    (*record.SpawnedShapeDatas)[0].ShapeId = 2;
    (*record.SpawnedShapeDatas)[0].ShapeColor = BlockColor::Red;
    (*record.SpawnedShapeDatas)[1].ShapeId = 2'000'000'000;
    (*record.SpawnedShapeDatas)[1].ShapeColor = BlockColor::Blue;
    // The encoded text is kept so that the copy made by the repair can be compared with it
    // character for character.
    const std::string stored = RecordCodec::Encode(record);
    Platform::PreferenceStore& store = run.engine->Preferences();
    store.SetString(DrennDefines::PPKEY_JOURNEY_MODE_DATA, stored);
    // The record is placed in memory as well as in storage, because the manager already exists and
    // the scene starts from its live record.
    run.Record() = record;
    run.Start();
    run.Run(0.5f);
    EXPECT_EQ(run.Controller().CurrentScore(), 40) << "the attempt resumes";
    const auto tray = run.scene.Tray->GetSpawnedShapesData();
    ASSERT_EQ(tray.size(), 3u);
    EXPECT_EQ(tray[0].ShapeId, 2);
    // An id of -1 marks an empty slot. The valid shape beside it must survive, so the repair works
    // slot by slot.
    EXPECT_EQ(tray[1].ShapeId, -1);
    // Copies are stored under the record's own key followed by .kept. and a further part, so they
    // are found by prefix. Exactly one is expected.
    const auto kept = store.KeysWithPrefix(std::string(DrennDefines::PPKEY_JOURNEY_MODE_DATA) + ".kept.");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(store.GetString(kept[0]) == stored) << "the copy is the record as it was stored";
    EXPECT_TRUE(LevelRun::Data().IsRepairNoticeDue());
}

// The record claims to be resumable, but its three slots hold no shape. Its score of 40 and its
// one revive must be dropped along with it, or the new attempt would begin with them.
TEST(LevelSave, ATrayWithoutShapesIsNoAttemptToResume)
{
    LevelData level = MakeLevel(1, Score(100));
    LevelRun run({level}, 1);
    JourneyModeData& record = run.Record();
    record.IsExistPlayData = true;
    record.Score = 40;
    record.ReviveCount = 1;
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>(3);
    run.Start();
    run.Run(0.5f);
    EXPECT_EQ(run.Controller().CurrentScore(), 0);
    EXPECT_EQ(run.Controller().ReviveCount(), 0);
    EXPECT_EQ(run.scene.Tray->GetSpawnedShapes().size(), 3u) << "a fresh first wave";
}

TEST(LevelFailure, SixFailuresInARunLowerTheTrayTier)
{
    LevelData level = FullBoard(1);
    // Raised from Starter, because a drop in tier could not be seen from the easiest one.
    level.FailedCountSpecifiedShapeSpawnData->front().Difficulty = ShapeSpawnDifficulty::Hard;
    LevelRun run({level}, 1);
    run.Start();
    run.Run(0.5f);
    LevelSceneBase& scene = run.Controller();
    // The full board fails each attempt by itself. The restarts after 1 to 5 failures must still
    // deal at Hard; the one after the sixth is checked below the loop.
    for (int failures = 1; failures < 6; ++failures) {
        ASSERT_EQ(scene.CurrentFailedCount(), failures);
        scene.OnStartNewGame(false);
        // Read straight after the restart, before the clock moves on and the next failure is
        // counted.
        EXPECT_EQ(run.scene.Tray->Difficulty(), ShapeSpawnDifficulty::Hard) << failures << " failures";
        run.Run(0.5f);
    }
    ASSERT_EQ(scene.CurrentFailedCount(), 6);
    scene.OnStartNewGame(false);
    EXPECT_EQ(run.scene.Tray->Difficulty(), ShapeSpawnDifficulty::Normal);
}

// An editor test play: the level handed over is played whatever the
// player's progress, dealt as after the failed count, from the given wave.
struct TestPlayCase {
    // Both go to SetLevelEditTestPlayMode: the failures to assume and the wave to begin with.
    int failedCount, waveCount;
    // The tier expected after those failures when the level's table says Hell: unchanged at 0,
    // Hard at 12, Starter at 30.
    ShapeSpawnDifficulty tier;
    std::vector<int> firstTray; // -1: an empty slot; empty: a dynamic wave
};

// Has no state of its own; the parameter carries the whole case, and the test builds its own
// LevelRun.
class LevelTestPlay : public ::testing::TestWithParam<TestPlayCase> {};

// The tested level has number 7 while the player's season holds just level 1, so the checks fail
// if the player's progress decides what is played.
TEST_P(LevelTestPlay, StartsAtTheFailedCountsTierAndTheWaveGiven)
{
    const TestPlayCase& c = GetParam();
    LevelData tested = MakeLevel(7, Score(1000));
    tested.FailedCountSpecifiedShapeSpawnData->front().Difficulty = ShapeSpawnDifficulty::Hell;
    // Builds a fixed wave: count is the wave it applies to, and ids are the shapes to be dealt in
    // slot order.
    const auto fixedWave = [](int count, std::vector<int> ids) {
        ShapeSpawnData wave;
        wave.Count = count;
        wave.ShapeList = std::vector<ShapeData>{};
        for (int id : ids) wave.ShapeList->push_back(ShapeData{id, 1, false, BlockColor::Red});
        return wave;
    };
    // Fixed waves exist for wave 0, with shape 0, and for wave 2, with shapes 7 and 9. Starting at
    // wave 2 therefore gives {7, 9, -1}, while wave 5 has no entry and is dealt dynamically.
    tested.WaveCountSpecifiedShapeSpawnData = std::vector{fixedWave(0, {0}), fixedWave(2, {7, 9})};
    LevelRun run({MakeLevel(1, Score(50))}, 1);
    // Has to follow the construction of LevelRun, whose constructor sets the target from the
    // player's progress and would replace the forced level.
    LevelRun::Game().SetLoadTargetLevelDataForced(tested);
    LevelRun::Game().SetLevelEditTestPlayMode(true, c.failedCount, c.waveCount);
    run.Start();
    run.Run(0.5f);

    ASSERT_TRUE(run.Controller().CurrentLevelData());
    EXPECT_EQ(run.Controller().CurrentLevelData()->LevelNumber, 7);
    EXPECT_EQ(run.Controller().CurrentFailedCount(), c.failedCount);
    EXPECT_EQ(run.scene.Tray->Difficulty(), c.tier);
    // The first deal has already moved the counter on by one: a start at wave 2 reads 3.
    EXPECT_EQ(run.scene.Tray->WaveCount(), c.waveCount + 1);
    // The dynamic wave depends on the draw, so for that case just the tier and the counters are
    // checked.
    if (!c.firstTray.empty()) {
        std::vector<int> ids;
        for (const auto& slot : run.scene.Tray->GetSpawnedShapesData()) ids.push_back(slot.ShapeId);
        EXPECT_EQ(ids, c.firstTray);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, LevelTestPlay,
                         ::testing::Values(TestPlayCase{0, 0, ShapeSpawnDifficulty::Hell, {0, -1, -1}},
                                           TestPlayCase{12, 2, ShapeSpawnDifficulty::Hard, {7, 9, -1}},
                                           TestPlayCase{30, 5, ShapeSpawnDifficulty::Starter, {}}),
                         [](const ::testing::TestParamInfo<TestPlayCase>& info) {
                             // Gives names such as Failed12Wave2. GoogleTest needs them unique and
                             // made of letters, digits or underscores.
                             return "Failed" + std::to_string(info.param.failedCount) + "Wave" +
                                    std::to_string(info.param.waveCount);
                         });

// The player stands at level 1 of two, so an ordinary clear would advance. Clearing the forced
// level 9 must leave both the level and the target where they were.
TEST(LevelTestPlayClear, NeitherAdvancesNorSavesThePlayersJourney)
{
    LevelRun run({MakeLevel(1, Score(50)), MakeLevel(2, Score(50))}, 1);
    LevelRun::Game().SetLoadTargetLevelDataForced(MakeLevel(9, Score(1)));
    LevelRun::Game().SetLevelEditTestPlayMode(true, 0, 0);
    run.Start();
    run.Run(0.5f);
    ASSERT_TRUE(run.PlayMove());
    EXPECT_TRUE(run.Controller().IsCleared());
    EXPECT_EQ(LevelRun::Data().UserData.Level, 1);
    EXPECT_EQ(LevelRun::Game().TargetLevelData->LevelNumber, 9);
    UserData stored;
    // Passes when nothing has been stored and also when the stored level is still 1; it fails if
    // an advanced level was written.
    EXPECT_FALSE(LevelRun::Data().ReadPreferences(DrennDefines::PPKEY_USER_DATA, stored) && stored.Level != 1);
}
