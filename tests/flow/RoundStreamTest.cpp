// A round follows from its seed and its placements alone: the frame rate,
// pauses between placements and whatever the effects draw change nothing, and
// a round saved, killed and resumed deals on as if it had never stopped.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Random.h"
#include "Rules/ClassicBot.h"
#include "Rules/RoundSeed.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/LevelScene.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Utils/RecordCodec.h"

namespace {

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::FrameWork;

// What the player sees of the round after a placement has settled.
struct Moment {
    // The shapes still on offer once the board is at rest, so a wrong deal shows up at the very
    // next placement.
    std::vector<SpawnedShapesData> Tray;
    int Score = 0;
    std::vector<ExistBlockData> Blocks;
    // A classic run leaves this list and the bubbles empty, since it fills only tray, score and
    // blocks.
    std::vector<ExistGearData> Gears;
    std::vector<ExistBubbleData> Bubbles;
    // Compares member by member, which also gives the != that ends a comparison at its first
    // differing moment.
    bool operator==(const Moment&) const = default;
};

// How a run is clocked: the frame time, and between placements a pause of
// 0 to 2 s drawn from its own generator (none when pauseSeed is unset), during
// which the effects generator is also drawn from at random.
struct Clocking {
    // Seconds handed to the engine for each step; Settle and Play also divide by it to turn a
    // duration into a number of frames.
    float FrameSeconds = 1.0f / 60.0f;
    std::optional<uint64_t> PauseSeed;
};

// The part a classic and a journey run share. Members are destroyed in reverse order, so the scene
// goes before the engine it was built on. The derived constructors fill root and scene once this
// base has set up resources and seed.
template <class Scene>
struct Run {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    Platform::Node* root = nullptr;
    Scene scene;

    // Runs before the body of a derived constructor, so the run seed is in place when the scene is
    // built and the first round takes RoundSeed::Derive(seed, 0).
    explicit Run(uint64_t seed)
    {
        engine->SetResources(std::make_unique<Simulation::HeadlessAssetStore>(PLORRIX_SOURCE_DIR "/assets"));
        RoundSeed::SetRunSeed(seed);
        UserDataManager::Instance()->UserData.IsPlayedTutorial = true;
    }
    bool IsOver() const { return scene.Controller->IsGameStateEnded; }
    // A placement is possible only when all three hold: the round goes on, input is unlocked and
    // the last placement has finished resolving.
    bool IsWaiting() const { return !IsOver() && !scene.Player->IsLockedInput() && !scene.Player->IsResolving(); }
    // Steps until the round waits for a placement or is over. The cap of 20000 frames, about 333 s
    // of game time at 60 frames a second, keeps a scene that never comes to rest from hanging the
    // test. The extra 0.6 s is about 36 frames at 60 a second and 86 at 144, so both rates give
    // the tail nearly the same time.
    void Settle(float frameSeconds)
    {
        for (int frame = 0; frame < 20000 && !IsWaiting() && !IsOver(); ++frame) engine->Step(frameSeconds);
        // The tray's appear and the no-space check run out too.
        for (int frame = 0; frame < static_cast<int>(0.6f / frameSeconds); ++frame) engine->Step(frameSeconds);
    }
};

// The record, empty or resumed, has to be in the manager before Build. Assigning it in both cases
// also keeps a record from an earlier run out of a new round.
struct ClassicRun : Run<ClassicScene> {
    ClassicRun(uint64_t seed, const ClassicModeData* resume) : Run(seed)
    {
        UserDataManager::Instance()->ClassicPlayData = resume ? *resume : ClassicModeData{};
        root = engine->CreateCanvas("ClassicScene", false);
        ClassicSceneOptions options;
        options.Catalogue = ClassicScene::LoadCatalogue();
        scene = ClassicScene::Build(root, options);
        // The canvas is switched on only after the whole scene stands on it.
        root->SetActive(true);
    }
    IClassicSpawner& Tray() { return *scene.Spawner; }
    static ClassicModeData& Record() { return UserDataManager::Instance()->ClassicPlayData; }
    // Gears and bubbles are passed as empty lists, so comparing them between classic runs can
    // never fail.
    Moment Now() const
    {
        return {scene.Spawner->GetSpawnedShapesData(),
                scene.Controller->CurrentScore(),
                scene.Board->GetFilledBlocksData(),
                {},
                {}};
    }
};

// A jewel mission far off, rockets on, and bubbles over a few blocks.
LevelData BubblesRocketsJewels()
{
    LevelData level;
    level.Clear();
    level.SeasonNumber = 1;
    level.LevelNumber = 1;
    CollectData jewels;
    jewels.BlockType = BlockType::Jewel;
    jewels.BlockColor = BlockColor::Blue;
    // Far more than 40 placements are expected to collect, so the mission does not cut the attempt
    // short.
    jewels.Count = 500;
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.Count = 30; // the jewel chance of a dealt shape, in percent
    mission.CollectDatas = std::vector{jewels};
    level.Achievement = mission;
    level.IsSpawnRocket = true;
    level.RocketSpawnChance = 40.0f;
    // Each of the five cells gets a block and a bubble at the same row and column.
    for (const auto& [row, column] : {std::pair{0, 0}, {2, 5}, {4, 3}, {6, 6}, {7, 1}}) {
        level.ExistBlockDataList->push_back(ExistBlockData::CreateNormalBlockData(row, column, BlockColor::Red, 1));
        level.ExistBubbleDataList->push_back(ExistBubbleData::CreateBubbleData(row, column));
    }
    ShapeSpawnData table;
    table.Difficulty = ShapeSpawnDifficulty::Normal;
    // The list is given an empty vector first because the loop below pushes into it through the
    // pointer-like member.
    table.ShapeList = std::vector<ShapeData>{};
    for (int id : {0, 1, 2, 3, 4, 5, 7, 9, 12, 15})
        table.ShapeList->push_back(ShapeData{id, 1, false, BlockColor::None});
    level.FailedCountSpecifiedShapeSpawnData->push_back(table);
    return level;
}

// A level needs more set up before Build than a classic round: the journey record, the current
// season and level, and the level data both in the dictionary and as the target. The season and
// level must match the given data.
struct LevelRun : Run<LevelScene> {
    LevelRun(uint64_t seed, const LevelData& level, const JourneyModeData* resume) : Run(seed)
    {
        UserDataManager* data = UserDataManager::Instance();
        data->JourneyPlayData = resume ? *resume : JourneyModeData{};
        data->UserData.Season = level.SeasonNumber;
        data->UserData.Level = level.LevelNumber;
        GameManager* game = GameManager::Instance();
        // Replaces the whole dictionary, so no level of an earlier run stays in it.
        game->LevelDataDict = {{level.LevelNumber, level}};
        game->TargetLevelData = level;
        root = engine->CreateCanvas("LevelScene", false);
        scene = LevelScene::Build(root);
        root->SetActive(true);
    }
    IClassicSpawner& Tray() { return *scene.Tray; }
    static JourneyModeData& Record() { return UserDataManager::Instance()->JourneyPlayData; }
    Moment Now() const
    {
        return {scene.Tray->GetSpawnedShapesData(), scene.Controller->CurrentScore(),
                scene.Board->GetFilledBlocksData(), scene.Board->GetExistGearsData(),
                scene.Board->GetExistBubbleData()};
    }
};

// The bot places up to `placements` shapes; one moment per placement.
template <class R>
std::vector<Moment> Play(R& run, ClassicBot& bot, int placements, const Clocking& clocking)
{
    // The pause generator is new for each call, so a resumed run starts its pauses over instead of
    // continuing those of the killed one. The round must not notice.
    std::optional<Platform::Random> pauses;
    if (clocking.PauseSeed) pauses.emplace(*clocking.PauseSeed);
    std::vector<Moment> moments;
    // The first move may be chosen only when the round is ready, whether it was just dealt or just
    // resumed.
    run.Settle(clocking.FrameSeconds);
    // The moments count the placements, so the result can be shorter than asked for when the round
    // ends or the bot finds nothing to place.
    while (static_cast<int>(moments.size()) < placements && !run.IsOver()) {
        if (pauses) {
            // The upper bound is excluded, so a pause is fewer than 120 frames at 60 a second and
            // fewer than 288 at 144, under 2 s either way.
            const int frames = pauses->Range(0, static_cast<int>(2.0f / clocking.FrameSeconds));
            for (int f = 0; f < frames; ++f) {
                run.engine->Step(clocking.FrameSeconds);
                // On about one pause frame in four a number is drawn and thrown away. It only
                // moves the effects generator on, which would shift the deals if they shared that
                // generator.
                if (pauses->Range(0, 4) == 0) Extensions::EffectsRandom().NextUInt64();
            }
        }
        const auto move = bot.ChooseMove(*run.scene.Player, run.Tray());
        // No move or a refused placement ends the play without a moment, which also stops the loop
        // from trying the same thing forever.
        if (!move || !ClassicBot::Perform(*run.scene.Player, run.Tray(), *move)) break;
        run.Settle(clocking.FrameSeconds);
        moments.push_back(run.Now());
    }
    return moments;
}

// The two clockings differ in pause seed as well as frame time, so a comparison between them
// covers both at once.
constexpr Clocking At60{1.0f / 60.0f, 101};
constexpr Clocking At144{1.0f / 144.0f, 202};

// A difference in length stops this function only, not the test that called it, because ASSERT
// returns from the function it stands in.
void ExpectSameRounds(const std::vector<Moment>& a, const std::vector<Moment>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Tray, b[i].Tray) << "tray after placement " << i + 1;
        EXPECT_EQ(a[i].Score, b[i].Score) << "score after placement " << i + 1;
        EXPECT_EQ(a[i].Blocks, b[i].Blocks) << "board after placement " << i + 1;
        EXPECT_EQ(a[i].Gears, b[i].Gears) << "gears after placement " << i + 1;
        EXPECT_EQ(a[i].Bubbles, b[i].Bubbles) << "bubbles after placement " << i + 1;
        // Whatever follows a first difference differs as a consequence, so only the earliest
        // placement is reported.
        if (a[i] != b[i]) return;
    }
}

// What the game has stored once it went to the background (where a kill
// finds it), read back strictly as the next start reads it.
template <class Record>
Record StoredInTheBackground(Platform::Engine& engine, const char* key)
{
    // The engine must still be alive here: the app is paused, one frame is run, and only then are
    // the preferences read.
    engine.App().SetPaused(true);
    engine.Step(1.0f / 60.0f);
    std::string error;
    const auto read = RecordCodec::Decode<Record>(engine.Preferences().GetString(key, ""), error);
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // decode the caller goes on with an empty record.
    EXPECT_TRUE(read) << error;
    return read ? *read : Record{};
}

// The seed is compared as decimal text. The state must be well formed and must differ from that of
// a generator just made from the same seed, otherwise a resumed round would repeat its first
// deals.
template <class Record>
void ExpectGeneratorStored(const Record& record, uint64_t roundSeed)
{
    EXPECT_TRUE(record.IsExistPlayData);
    EXPECT_EQ(record.RandomSeed, std::to_string(roundSeed));
    EXPECT_TRUE(Platform::Random::IsStateText(record.RandomState)) << record.RandomState;
    Platform::Random fresh(roundSeed);
    EXPECT_NE(record.RandomState, fresh.StateText()) << "the state moved on from the seed's";
}

// A whole classic round of a run seed at a clocking, on its own engine (one at a time:
// the managers are the engine's).
std::vector<Moment> ClassicRound(uint64_t runSeed, uint64_t botSeed, int placements, const Clocking& clocking,
                                 uint64_t* roundSeed = nullptr, bool* over = nullptr)
{
    ClassicBot bot(ClassicBot::Kind::Greedy, botSeed);
    ClassicRun run(runSeed, nullptr);
    auto moments = Play(run, bot, placements, clocking);
    // The seed and the end of the round are read while the run still exists; the moments are
    // copies and outlive it.
    if (roundSeed) *roundSeed = run.scene.Player->RoundSeedValue();
    if (over) *over = run.IsOver();
    return moments;
}

} // namespace

TEST(RoundStream, AClassicRoundIsTheSameAt60And144FramesASecondWithPauses)
{
    uint64_t roundSeed = 0;
    const auto at60 = ClassicRound(77, 5, 45, At60, &roundSeed);
    const auto at144 = ClassicRound(77, 5, 45, At144);
    // A round that ended after a few placements would agree too easily, so at least 20 of the 45
    // are required.
    ASSERT_GE(at60.size(), 20u);
    ExpectSameRounds(at60, at144);
    // The first round of run seed 77 has index 0.
    EXPECT_EQ(roundSeed, RoundSeed::Derive(77, 0));

    // The bot seed stays 5, so only the run seed can explain a different tray. Three placements
    // suffice because only the first moment is compared.
    const auto otherSeed = ClassicRound(78, 5, 3, At60);
    ASSERT_FALSE(otherSeed.empty());
    EXPECT_NE(otherSeed.front().Tray, at60.front().Tray) << "another seed deals another round";
}

TEST(RoundStream, AJourneyLevelWithBubblesRocketsAndJewelsIsTheSameAtAnyFrameRate)
{
    const LevelData level = BubblesRocketsJewels();
    const auto attempt = [&level](const Clocking& clocking, size_t* rockets) {
        ClassicBot bot(ClassicBot::Kind::Greedy, 9);
        LevelRun run(31, level, nullptr);
        auto moments = Play(run, bot, 40, clocking);
        // Counted before the run goes out of scope; the second attempt passes null because one
        // count is enough.
        if (rockets) *rockets = run.scene.Player->LaunchedRockets().size();
        return moments;
    };
    size_t rockets = 0;
    const auto at60 = attempt(At60, &rockets);
    const auto at144 = attempt(At144, nullptr);
    ASSERT_GE(at60.size(), 15u);
    ExpectSameRounds(at60, at144);

    // The attempt did meet what it is about: rockets flew, jewels were dealt, bubbles stayed.
    EXPECT_GT(rockets, 0u);
    // Looks through every slot of every recorded tray, since a jewel may be dealt at any point of
    // the attempt.
    bool jewelDealt = false;
    for (const Moment& m : at60)
        for (const SpawnedShapesData& slot : m.Tray)
            jewelDealt = jewelDealt || slot.CollectBlockType == BlockType::Jewel;
    EXPECT_TRUE(jewelDealt);
    EXPECT_FALSE(at60.front().Bubbles.empty());
}

TEST(RoundStream, AClassicRoundKilledAndResumedDealsAsTheStraightRound)
{
    bool straightOver = false;
    // The limit of 5000 is there to let the round reach its game over rather than to cut it off.
    const auto whole = ClassicRound(41, 3, 5000, At60, nullptr, &straightOver);
    // With at least 30 placements the latest kill, after 22, still leaves 8 or more to replay.
    ASSERT_GE(whole.size(), 30u);
    ASSERT_TRUE(straightOver) << "played to its game over";

    for (const int k : {1, 7, 22}) {
        SCOPED_TRACE("killed after " + std::to_string(k) + " placements");
        // One bot plays both halves, so its own random stream continues across the kill just as in
        // the straight round. It is made anew for each kill point.
        ClassicBot bot(ClassicBot::Kind::Greedy, 3);
        // Held in an optional so that it can be destroyed before the resumed run creates its
        // engine.
        std::optional<ClassicRun> first;
        first.emplace(41, nullptr);
        const auto before = Play(*first, bot, k, At60);
        const uint64_t roundSeed = first->scene.Player->RoundSeedValue();
        const ClassicModeData stored =
            StoredInTheBackground<ClassicModeData>(*first->engine, DrennDefines::PPKEY_CLASSIC_MODE_DATA);
        first.reset(); // killed: nothing but the stored record survives
        ExpectGeneratorStored(stored, roundSeed);

        ClassicRun resumed(999, &stored); // another run seed: the record's generator must win
        resumed.Settle(At60.FrameSeconds);
        // Moments count from zero: after 7 placements the resumed round must equal whole[6].
        EXPECT_EQ(resumed.Now(), whole[static_cast<size_t>(k - 1)]) << "the round comes back as it was";
        // Plays just the placements still missing, 22 fewer than the whole for the last kill
        // point, and at the other clocking.
        const auto after = Play(resumed, bot, static_cast<int>(whole.size()) - k, At144);
        std::vector<Moment> joined = before;
        joined.insert(joined.end(), after.begin(), after.end());
        ExpectSameRounds(whole, joined);
        EXPECT_EQ(resumed.IsOver(), straightOver) << "the same result";
        EXPECT_EQ(resumed.scene.Controller->CurrentScore(), whole.back().Score);
        if (resumed.IsOver()) {
            EXPECT_EQ(ClassicRun::Record().RandomState, "") << "a round over keeps no generator";
        }
    }
}

TEST(RoundStream, AJourneyAttemptKilledAndResumedDealsAsTheStraightAttempt)
{
    const LevelData level = BubblesRocketsJewels();
    std::vector<Moment> whole;
    bool straightOver = false;
    {
        // The inner scope ends the straight run and its engine before the next one is built.
        ClassicBot bot(ClassicBot::Kind::Greedy, 4);
        LevelRun straight(52, level, nullptr);
        whole = Play(straight, bot, 40, At60);
        straightOver = straight.IsOver();
    }
    ASSERT_GE(whole.size(), 15u);

    // The whole attempt has at least 15 placements, so a kill after 9 leaves 6 or more to compare.
    const int k = 9;
    ClassicBot bot(ClassicBot::Kind::Greedy, 4);
    std::optional<LevelRun> first;
    first.emplace(52, level, nullptr);
    const auto before = Play(*first, bot, k, At60);
    const uint64_t roundSeed = first->scene.Player->RoundSeedValue();
    const JourneyModeData stored =
        StoredInTheBackground<JourneyModeData>(*first->engine, DrennDefines::PPKEY_JOURNEY_MODE_DATA);
    first.reset();
    ExpectGeneratorStored(stored, roundSeed);

    LevelRun resumed(999, level, &stored);
    const auto after = Play(resumed, bot, static_cast<int>(whole.size()) - k, At144);
    std::vector<Moment> joined = before;
    joined.insert(joined.end(), after.begin(), after.end());
    ExpectSameRounds(whole, joined);
    // The straight attempt stops at 40 placements, so it need not be over; both only have to
    // agree.
    EXPECT_EQ(resumed.IsOver(), straightOver) << "the same result";
}

TEST(RoundStream, ASaveFromBeforeGeneratorsWereKeptResumesWithAFreshOne)
{
    ClassicBot bot(ClassicBot::Kind::Greedy, 3);
    std::optional<ClassicRun> first;
    first.emplace(41, nullptr);
    Play(*first, bot, 4, At60);
    // Copied from the live record before the run is destroyed, then stripped of seed and state to
    // stand for a save that has neither.
    ClassicModeData old = ClassicRun::Record();
    const auto tray = first->Now().Tray;
    first.reset();
    old.RandomSeed.clear();
    old.RandomState.clear();

    ClassicRun resumed(5, &old);
    resumed.Settle(At60.FrameSeconds);
    EXPECT_EQ(resumed.Now().Tray, tray) << "the saved tray is kept";
    // Without a stored generator the new run seed, 5, decides, and the resumed round counts as its
    // first.
    EXPECT_EQ(resumed.scene.Player->RoundSeedValue(), RoundSeed::Derive(5, 0)) << "the run's next round seed";
    EXPECT_FALSE(Play(resumed, bot, 3, At60).empty());
}

TEST(RoundStream, ANewRoundInTheSameSceneHasItsOwnSeedAndNothingOfTheRoundBefore)
{
    const Clocking plain{1.0f / 60.0f, std::nullopt};
    // Measured on a round of its own that has made no placement, as the size to which the table
    // must return later.
    size_t firstTierShapes = 0;
    {
        ClassicRun fresh(13, nullptr);
        fresh.Settle(plain.FrameSeconds);
        firstTierShapes = fresh.scene.Tray->GetDynamicShapeSpawner()->ShapeInfos().size();
    }
    ClassicBot bot(ClassicBot::Kind::Greedy, 6);
    ClassicRun run(13, nullptr);
    // Plays one placement at a time until the score has passed the Hard threshold. The ASSERT also
    // ends the loop, since a round that is over would never raise its score.
    while (run.scene.Controller->CurrentScore() <= ShapeSpawner::GetClassicMinimumScore(ShapeSpawnDifficulty::Hard))
        ASSERT_FALSE(Play(run, bot, 1, plain).empty()) << "the round ended before the third tier";
    // Shows that the table did grow; otherwise finding the small size again after the restart
    // would prove nothing.
    ASSERT_GT(run.scene.Tray->GetDynamicShapeSpawner()->ShapeInfos().size(), firstTierShapes);

    run.scene.Controller->OnStartNewGame(true);
    run.Settle(plain.FrameSeconds);
    // The second round of the same run has index 1, so it deals differently from the first
    // although the run seed is still 13.
    EXPECT_EQ(run.scene.Player->RoundSeedValue(), RoundSeed::Derive(13, 1));
    const DynamicShapeSpawner& again = *run.scene.Tray->GetDynamicShapeSpawner();
    EXPECT_EQ(again.ShapeInfos().size(), firstTierShapes) << "only the first tier's table";
    EXPECT_EQ(again.ScheduledDynamicSetType(), DynamicShapeSpawner::DynamicBlockSetType::None);
    EXPECT_EQ(again.CurrentPredictionSetSpawnCount(), 0);
    // One placement is made before the stored tiers are read, so the record belongs to the new
    // round.
    ASSERT_FALSE(Play(run, bot, 1, plain).empty());
    EXPECT_EQ(ClassicRun::Record().SpawnTableTiers, std::vector<int>{1});
}
