/*
 * Plays journey levels by bot, script or recording, and reports how each attempt went. PlayLevel
 * picks between two loops of the same form: one asks the rules engine for a view and places at
 * once, the other drives a level scene and steps frames until it settles. Both refill one
 * LevelReport after each attempt, so it holds the last attempt's ending beside running totals. The
 * scene loop, scenarios and replays all go through LevelSession, which must fill the managers
 * before the scene starts. A replay runner has no session until its Start is called, so Start
 * comes before its other methods.
 */
#include "Simulation/JourneySimulation.h"

#include "Entities/BoardSize.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Log.h"
#include "Rules/BotBoard.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/RoundSeed.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/LevelScene.h"
#include "Simulation/HeadlessSession.h"
#include "Simulation/ScenarioScript.h"

namespace DrennGames::Simulation {

using namespace Defines;
using FrameWork::GameManager;
using FrameWork::LevelScene;
using FrameWork::UserDataManager;
using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// One level scene on its own engine, managers and journey record; the level
// is the game manager's target and the player's current level. With a
// replay, its attempt: dealt from its seed as after its failures, or resumed
// from the record it began from.
struct LevelSession : HeadlessSession<LevelScene> {
    // The base constructor runs first, so the engine and the run seed are in place when the
    // managers are filled here. Start has to stay the last call, because the scene reads those
    // managers while it is built and enabled.
    LevelSession(const std::string& assetsRoot, uint64_t seed, const LevelData& level, const Replay* replay = nullptr)
        : HeadlessSession(assetsRoot, seed)
    {
        UserDataManager* data = UserDataManager::Instance();
        // A replay with a LevelStart record resumes from a copy of it. Other sessions begin with
        // an empty record, and only then does a replay need its seed and failure count handed over
        // below.
        data->JourneyPlayData = replay && replay->LevelStart ? *replay->LevelStart : JourneyModeData{};
        if (replay && !replay->LevelStart) {
            // The base took this number as a run seed, from which each round's own seed is
            // derived. A replay stores the seed of the round itself, so it is set again as the
            // next one to use as it is.
            RoundSeed::SetNextSeed(replay->Seed);
            FrameWork::LevelSceneBase::RequestedFailedCount = replay->Level ? replay->Level->FailedBefore : 0;
        }
        data->RoundWrites = false;
        data->UserData.Season = level.SeasonNumber;
        data->UserData.Level = level.LevelNumber;
        GameManager* game = GameManager::Instance();
        game->LevelDataDict = {{level.LevelNumber, level}};
        game->TargetLevelData = level;
        Start("LevelScene");
    }
    bool IsCleared() const { return scene.Controller->IsCleared(); }
};

// Plays one recorded attempt move by move in the level scene. The count of accepted placements
// ties the recording's revives to the moment they were taken, and revivesSeen tracks how many of
// them the caller has been told about.
class LevelReplayRunner : public IReplayRunner {
public:
    LevelReplayRunner(std::string assetsRoot, LevelData level)
        : assetsRoot(std::move(assetsRoot)), level(std::move(level))
    {}
    void Start(const Replay& recorded) override
    {
        // A copy, because the session's constructor and the revive callback below both read it,
        // the callback long after this call has returned.
        replay = recorded;
        placed = 0;
        revivesSeen = 0;
        // Assignment alone would build the new session while the old one still lives, then tear
        // the old one down after the new managers were filled. Resetting first keeps to one engine
        // at a time.
        session.reset();
        session = std::make_unique<LevelSession>(assetsRoot, replay.Seed, level, &replay);
        // A revive its player took is taken at the same moment; none other is offered.
        session->scene.Controller->ReviveDecision = [this] {
            // With a taken revive recorded at AfterMove 12, a game over is answered with true
            // while placed is 12 and with false at 11 or 13. The callback is set before Settle
            // steps the first frames, so an early game over meets it too.
            for (const ReplayRevive& revive : replay.Revives)
                if (revive.AfterMove == placed && revive.Taken) return true;
            return false;
        };
        session->Settle();
    }
    // Gives the number of lines cleared, so a drop that fills two rows and one column returns 3
    // and one that fills none returns 0. An empty slot or a refused drop returns nullopt instead.
    std::optional<int> Place(int slot, int row, int column) override
    {
        Shape* shape = session->scene.Tray->GetShapeInSlot(slot);
        if (!shape) return std::nullopt;
        const Placement placement = DropShape(*session->scene.Player, *session->scene.Board, *shape, row, column);
        // Counted before the settling below, since the game over this drop leads to may come up
        // there and ask ReviveDecision about the new count.
        if (placement.placed) ++placed;
        SettleAfterDrop(*session, placement.placed);
        if (!placement.placed) return std::nullopt;
        return static_cast<int>(placement.rows.size() + placement.columns.size());
    }
    bool IsOver() const override { return session->IsOver(); }
    // Taken already, at the game over it answered.
    bool Revive() override
    {
        // The controller has already revived by itself through ReviveDecision, so this only
        // reports it, one revive per call. With a count of 1 and none seen, the first call returns
        // true and the next false.
        if (session->scene.Controller->ReviveCount() <= revivesSeen) return false;
        ++revivesSeen;
        return true;
    }
    int Score() const override { return session->scene.Controller->CurrentScore(); }
    bool IsCleared() const override { return session->IsCleared(); }
    std::vector<int> Mission() const override { return session->scene.Panel->TempGetAchievementData(); }

private:
    std::string assetsRoot;
    LevelData level;
    Replay replay;
    int placed = 0;
    int revivesSeen = 0;
    std::unique_ptr<LevelSession> session;
};

// The end of one attempt of `moves` placements in the report; true when it cleared the level.
bool EndAttempt(LevelReport& report, int moves, bool cleared)
{
    // Moves is overwritten and TotalMoves grows: failed attempts of 40 and 55 placements leave 55
    // and 95.
    report.Moves = moves;
    report.TotalMoves += moves;
    report.Cleared = cleared;
    // The clear is tested first, so clearing on the very last permitted move leaves the reason
    // empty. Any other end below the limit counts as out of space.
    report.GaveUp = cleared ? "" : moves >= JourneySimulation::MaxMovesPerAttempt ? "out of moves" : "out of space";
    return cleared;
}

} // namespace

std::unique_ptr<IReplayRunner> JourneySimulation::ReplayRunner(const LevelData& level) const
{
    return std::make_unique<LevelReplayRunner>(assetsRoot, level);
}

OrderedJson LevelReport::ToJson() const
{
    return OrderedJson{{"season", Season},     {"level", Level}, {"cleared", Cleared},
                       {"attempts", Attempts}, {"moves", Moves}, {"totalMoves", TotalMoves}};
}

LevelReport JourneySimulation::PlayLevel(const LevelData& level, int maxAttempts, uint64_t seed,
                                         ClassicBot::Kind kind) const
{
    // Replays are recorded by the level scene: a run that keeps them plays there.
    const bool inScene = path == Path::Scene || !FrameWork::GameSceneBase::ReplayFolder.empty();
    return inScene ? PlayLevelInScene(level, maxAttempts, seed, kind)
                   : PlayLevelOnEngine(level, maxAttempts, seed, kind);
}

std::shared_ptr<const LevelEngine::Data> JourneySimulation::EngineData() const
{
    // Threads that arrive together wait for one read and then share its result. A missing
    // catalogue is logged rather than thrown, so that outcome is kept as well and the file is not
    // tried again by this object.
    std::call_once(engineDataRead, [this] {
        HeadlessAssetStore store(assetsRoot);
        auto catalogue = std::make_shared<GlobalShapeList>();
        const std::string name = std::string("resources/") + GlobalShapeList::AssetName;
        const auto text = store.LoadText(name);
        if (!text || !catalogue->LoadFromJson(*text))
            Platform::Log::Error("Shape catalogue '" + name + "' is missing or unreadable; no shapes");
        engineData = LevelEngine::Data::Make(std::move(catalogue));
    });
    return engineData;
}

LevelReport JourneySimulation::PlayLevelOnEngine(const LevelData& level, int maxAttempts, uint64_t seed,
                                                 ClassicBot::Kind kind) const
{
    LevelEngine engine(EngineData());
    LevelReport report;
    report.Season = level.SeasonNumber;
    report.Level = level.LevelNumber;
    // Built once outside the loop, so a retry goes on with the same bot instead of starting it
    // again from the seed.
    ClassicBot bot(kind, seed);
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        report.Attempts = attempt;
        // The scene's round n of the run, after n failures of this level.
        engine.StartAttempt(level, RoundSeed::Derive(seed, static_cast<uint64_t>(attempt - 1)), attempt - 1);
        int moves = 0;
        while (!engine.IsOver() && moves < MaxMovesPerAttempt) {
            // Taken anew for each move, because the placement before it changed the board and the
            // tray.
            const BotView view = BotView::Of(engine);
            const auto move = bot.ChooseMove(view, BotBoard::Read(view, engine));
            // With no move or a refused one the attempt ends at once; there are no frames to wait
            // for as in the scene. The break comes before the count, so moves holds accepted
            // placements only.
            if (!move || !engine.Place(move->Slot, {move->Row, move->Column}).Placed) break;
            ++moves;
        }
        report.Score = engine.Score();
        // The counts are appended, so without this a retry would add its own behind those of the
        // failed attempt.
        report.Collected.clear();
        for (const CollectSlot& slot : engine.CollectSlots()) report.Collected.push_back(slot.CurrentCollectCount);
        report.Blocks = engine.FilledBlocksData();
        report.Gears = engine.GearsData();
        report.Bubbles = engine.BubblesData();
        if (EndAttempt(report, moves, engine.IsCleared())) break;
    }
    return report;
}

LevelReport JourneySimulation::PlayLevelInScene(const LevelData& level, int maxAttempts, uint64_t seed,
                                                ClassicBot::Kind kind) const
{
    // One session serves all attempts, so the failures gathered in it carry over to the next round
    // as they do for a player.
    LevelSession session(assetsRoot, seed, level);
    auto& scene = session.scene;
    LevelReport report;
    report.Season = level.SeasonNumber;
    report.Level = level.LevelNumber;
    ClassicBot bot(kind, seed);
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        report.Attempts = attempt;
        int moves = 0;
        int idleFrames = 0;
        session.Settle();
        // The idle limit ends an attempt in which no move can be made and yet no game over
        // arrives. Each accepted move resets it, so only 600 fruitless passes in a row count.
        while (!session.IsOver() && moves < MaxMovesPerAttempt && idleFrames < 600) {
            const auto move = bot.ChooseMove(*scene.Player, *scene.Tray);
            // Nothing fits: the pending no-space check ends the attempt.
            if (!move || !ClassicBot::Perform(*scene.Player, *scene.Tray, *move)) {
                // Settle steps no frame while the round already waits for the player, so this one
                // frame is what moves the clock on towards the no-space check.
                session.Frames(1);
                session.Settle();
                ++idleFrames;
                continue;
            }
            ++moves;
            idleFrames = 0;
            session.Settle();
        }
        report.Score = scene.Controller->CurrentScore();
        report.Collected.clear();
        for (const CollectSlot& slot : scene.Panel->SpawnedCollectSlots())
            report.Collected.push_back(slot.CurrentCollectCount);
        report.Blocks = scene.Board->GetFilledBlocksData();
        report.Gears = scene.Board->GetExistGearsData();
        report.Bubbles = scene.Board->GetExistBubbleData();
        if (EndAttempt(report, moves, session.IsCleared())) break;
        // The retry button of the level result: the same level, one failure more.
        session.Frames(
            static_cast<int>(FrameWork::GameSceneBase::ResultPanelDelaySeconds / LevelSession::FrameSeconds) + 1);
        // The wait before this rounds the delay down to whole frames and adds one: 1.01 seconds is
        // 60.6 frames, cut to 60, so 61 are stepped. After a failed last attempt a new round is
        // still started, but the loop ends before it is played.
        scene.Controller->OnStartNewGame(false);
    }
    return report;
}

int JourneySimulation::RunScenario(const JsonValue& scenario, std::ostream& out, std::string& error) const
{
    return GuardScenario(error, [&] {
        // Comes before the lookups of "steps" and "seed", since nlohmann's operator[] on a const
        // object must not meet a missing key. The "level" key is tested by contains for the same
        // reason.
        CheckScenarioShape(scenario);
        if (!scenario.contains("level") || !scenario["level"].is_object())
            throw ScenarioError{"a journey scenario needs a \"level\" record"};
        LevelData level;
        level.Clear();
        ReadJson(scenario["level"], level);
        // The sides are judged separately, so an 8 by 10 board can be scripted although CheckLevel
        // accepts square boards only.
        if (!BoardSize::InRange(level.RowCount) || !BoardSize::InRange(level.ColumnCount))
            throw ScenarioError{"level: the board must be 8 to 12 cells a side"};
        if (!level.Achievement) throw ScenarioError{"level: \"Achievement\" is missing"};
        const std::vector<ScenarioStep> steps = ReadScenarioSteps(scenario["steps"]);

        LevelSession session(assetsRoot, scenario["seed"].get<uint64_t>(), level);
        auto& scene = session.scene;
        // The shape list belongs to the scene's tray, so this has to wait for the session, but it
        // still runs before the first step prints a line.
        CheckTrayShapes(steps, scene.Tray->GetGlobalShapeList());
        session.Settle();

        for (size_t i = 0; i < steps.size(); ++i) {
            const ScenarioStep& step = steps[i];
            Shape& shape = ShapeForStep(session, step, i);
            LevelPlay& player = *scene.Player;
            // Emptied before the drop so that the line lists the rockets of this step alone. The
            // score is noted here for the same reason.
            player.ClearLaunchedRockets();
            const int scoreBefore = scene.Controller->CurrentScore();
            const Placement placement = DropShape(player, *scene.Board, shape, step.row, step.column);
            // The score, counts and board below are read after this, so they include what the drop
            // set off.
            SettleAfterDrop(session, placement.placed);
            std::vector<int> collected;
            for (const CollectSlot* slot : scene.Panel->GetActiveSlots())
                collected.push_back(slot->CurrentCollectCount);
            OrderedJson rockets = OrderedJson::array();
            for (const LevelPlay::LaunchRecord& rocket : player.LaunchedRockets())
                rockets.push_back({rocket.TargetRow, rocket.TargetColumn});
            const int score = scene.Controller->CurrentScore();
            OrderedJson line = placement.Line(i);
            line["scoreGain"] = score - scoreBefore;
            line["score"] = score;
            line["collected"] = collected;
            line["missionComplete"] = player.IsMissionComplete();
            // A clear ends the round as well, so IsOver alone would report a won level as a game
            // over.
            line["gameOver"] = session.IsOver() && !session.IsCleared();
            line["rockets"] = rockets;
            line["board"] = RecordsJson(scene.Board->GetFilledBlocksData());
            line["gears"] = RecordsJson(scene.Board->GetExistGearsData());
            line["bubbles"] = RecordsJson(scene.Board->GetExistBubbleData());
            out << line.dump() << "\n";
            // The line of the step that ended the round is already written; the steps after it are
            // left out without an error.
            if (session.IsOver()) break;
        }
        out.flush();
        return 0;
    });
}

} // namespace DrennGames::Simulation
