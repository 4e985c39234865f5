/*
 * Plays classic rounds to their end on two paths, the bare ClassicEngine and a ClassicScene inside
 * a headless session, and turns the outcome into JSON figures. Bots, recorded replays and scripted
 * scenarios each drive one placement at a time; on the scene path each placement is settled before
 * the score, combo or board is read. Texts, catalogue and engine data sit in one SharedData,
 * filled by the first call that needs them. Those fills and lastBoard are written from const
 * methods without a lock, so one simulation object serves one thread at a time.
 */
#include "Simulation/ClassicSimulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Entities/ExistBlockData.h"
#include "Managers/UserDataManager.h"
#include "Platform/ClockOverride.h"
#include "Platform/DateTime.h"
#include "Platform/Log.h"
#include "Scenes/ClassicScene.h"
#include "Simulation/HeadlessSession.h"
#include "Simulation/ScenarioScript.h"

namespace DrennGames::Simulation {

using namespace Defines;
using FrameWork::ClassicScene;
using FrameWork::UserDataManager;
using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// These names become the keys of the "tiers" object in GameReport::ToJson, so two tiers sharing a
// name would overwrite each other's count there.
const char* TierName(ShapeSpawnDifficulty tier)
{
    switch (tier) {
    case ShapeSpawnDifficulty::Starter: return "Starter";
    case ShapeSpawnDifficulty::Normal: return "Normal";
    case ShapeSpawnDifficulty::Hard: return "Hard";
    case ShapeSpawnDifficulty::SuperHard: return "SuperHard";
    case ShapeSpawnDifficulty::Hell: return "Hell";
    case ShapeSpawnDifficulty::SuperHell1: return "SuperHell1";
    case ShapeSpawnDifficulty::SuperHell2: return "SuperHell2";
    case ShapeSpawnDifficulty::SuperHell3: return "SuperHell3";
    default: return "None";
    }
}

// One classic scene on its own engine and data folder.
// The texts and the catalogue are read once for all its rounds.
// The round is dealt from roundSeed when given, else as round 0 of the seed;
// with resumedFrom it resumes that saved round instead.
struct Session : HeadlessSession<ClassicScene> {
    // The base class sets up the headless session first; the seed, user data and options then have
    // to be in place before Start, the last call, brings up the scene.
    Session(const std::string& assetsRoot, uint64_t seed, bool tutorialDone, ClassicSimulation::SharedData& shared,
            std::optional<uint64_t> roundSeed = {}, const ClassicModeData* resumedFrom = nullptr,
            const std::optional<DailyChallenge::Day>& daily = std::nullopt)
        : HeadlessSession(assetsRoot, seed, shared.Texts)
    {
        // Left out, the session deals from its own seed, which is what keeps a plain session in
        // step with RoundSeed::Derive(seed, 0) on the engine path.
        if (roundSeed) RoundSeed::SetNextSeed(*roundSeed);
        UserDataManager::Instance()->UserData.IsPlayedTutorial = tutorialDone;
        UserDataManager::Instance()->RoundWrites = false;
        UserDataManager::Instance()->ClassicPlayData = resumedFrom ? *resumedFrom : ClassicModeData{};
        // The first session to get here loads the catalogue; later ones pass on the same pointer.
        if (!shared.Catalogue) shared.Catalogue = ClassicScene::LoadCatalogue();
        FrameWork::ClassicSceneOptions options;
        options.Catalogue = shared.Catalogue;
        // A daily round is dealt from the day the game's clock reads, as in the game.
        if (daily) {
            // Noon keeps the clock's reading well inside the wanted local day, away from midnight
            // on either side. This runs before Start so that the scene finds the day already set.
            if (const auto noon = Platform::ClockOverride::ParseLocal(daily->Text() + "T12:00:00"))
                Platform::ClockOverride::Start(*noon, false);
            options.RoundMode = "daily";
        }
        Start("ClassicScene", options);
    }
};

// Takes its own copy, since sorting must not disturb the caller's list. For five values and p =
// 0.9 the rank is ceil(4.5) = 5, so the largest value is returned; the result is a value from the
// list, with no interpolation.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank.
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    // Ranks count from 1 and indices from 0. With p = 0 the rank would be 0 and the index would
    // wrap round; the clamp lifts it to the smallest value.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// An even count averages the middle pair: 2, 4, 6, 10 gives (4 + 6) / 2 = 5, while 2, 4, 10 gives
// 4.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

// The map iterates in enum order and ordered_json keeps insertion order, so tiers come out in that
// order. A tier that was not dealt has no key rather than a zero.
OrderedJson GameReport::ToJson() const
{
    OrderedJson tiers = OrderedJson::object();
    for (const auto& [tier, count] : Tiers) tiers[TierName(tier)] = count;
    return OrderedJson{{"seed", Seed},   {"score", Score},       {"moves", Moves},
                       {"waves", Waves}, {"maxCombo", MaxCombo}, {"tiers", tiers}};
}

// Scores and moves are ranked separately, so the median score and the median moves may come from
// different games.
Summary Summary::Of(const std::vector<GameReport>& games, double seconds, double cpuSeconds)
{
    Summary summary;
    summary.Games = static_cast<int>(games.size());
    std::vector<double> scores;
    std::vector<double> moves;
    for (const GameReport& game : games) {
        scores.push_back(game.Score);
        moves.push_back(game.Moves);
    }
    // Keeps an empty list from dividing by zero; the means then stay 0, as do the medians and
    // percentiles, whose helpers return 0 for no values.
    if (!games.empty()) {
        summary.MeanScore = std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(games.size());
        summary.MeanMoves = std::accumulate(moves.begin(), moves.end(), 0.0) / static_cast<double>(games.size());
    }
    summary.MedianScore = Median(scores);
    summary.MedianMoves = Median(moves);
    summary.P90Score = Percentile(scores, 0.9);
    summary.P90Moves = Percentile(moves, 0.9);
    // Two different time bases: 100 games with 5000 moves in seconds = 4 and cpuSeconds = 20 give
    // 25 games per second and 250 moves per CPU second.
    summary.GamesPerSecond = seconds > 0 ? static_cast<double>(games.size()) / seconds : 0.0;
    double totalMoves = 0;
    for (const GameReport& game : games) totalMoves += game.Moves;
    summary.MovesPerCpuSecond = cpuSeconds > 0 ? totalMoves / cpuSeconds : 0.0;
    return summary;
}

// The "summary" key sets this object apart from those of GameReport::ToJson, which has no such
// key.
OrderedJson Summary::ToJson() const
{
    return OrderedJson{{"summary", true},
                       {"games", Games},
                       {"meanScore", MeanScore},
                       {"medianScore", MedianScore},
                       {"p90Score", P90Score},
                       {"meanMoves", MeanMoves},
                       {"medianMoves", MedianMoves},
                       {"p90Moves", P90Moves},
                       {"gamesPerSecond", GamesPerSecond},
                       {"movesPerCpuSecond", MovesPerCpuSecond}};
}

// Reads the catalogue and tier tables once, then gives each caller an engine of its own over the
// same constant data, so rounds on different engines share no round state.
std::unique_ptr<ClassicEngine> ClassicSimulation::MakeEngine() const
{
    if (!shared->Engine) {
        HeadlessAssetStore store(assetsRoot, shared->Texts);
        auto catalogue = std::make_shared<GlobalShapeList>();
        const auto text = store.LoadText(ClassicScene::CatalogueAsset);
        if (!text || !catalogue->LoadFromJson(*text))
            Platform::Log::Error(std::string("Shape catalogue missing or unreadable: ") + ClassicScene::CatalogueAsset);
        // The tier tables the tray reads, from the same texts.
        ClassicShapeTables::TableMap tables;
        // Walks the enum by number, so the tiers from Starter to SuperHell3 must stay consecutive;
        // a tier placed outside that range would get no table here.
        for (int tier = static_cast<int>(ShapeSpawnDifficulty::Starter);
             tier <= static_cast<int>(ShapeSpawnDifficulty::SuperHell3); ++tier) {
            const auto difficulty = static_cast<ShapeSpawnDifficulty>(tier);
            const std::string name = ClassicShapeTables::AssetName(difficulty);
            if (const auto table = store.LoadText(std::string("resources/") + name))
                ClassicShapeTables::TryAdd(tables, difficulty, *table);
            else
                Platform::Log::Error("Tier table '" + name + "' is missing; the tier has no table");
        }
        shared->Engine = ClassicEngine::Data::Make(std::move(catalogue), std::move(tables));
    }
    return std::make_unique<ClassicEngine>(shared->Engine);
}

// The seed has two uses: derived as round 0 it deals the shapes, and unchanged it seeds the bot.
// PlayGameInScene must use it the same way for both paths to give the same round.
GameReport ClassicSimulation::PlayGame(uint64_t seed, ClassicBot::Kind kind) const
{
    const std::unique_ptr<ClassicEngine> engine = MakeEngine();
    engine->StartRound(RoundSeed::Derive(seed, 0));
    GameReport report;
    report.Seed = seed;
    ClassicBot bot(kind, seed);
    // No wave has the number -1, so the call before the loop counts the opening wave.
    int countedWave = -1;
    const auto countWave = [&] {
        // Called after each placement but adds to a tier only when the wave number has changed, so
        // several placements within one wave count once.
        if (engine->WaveCount() == countedWave) return;
        countedWave = engine->WaveCount();
        ++report.Tiers[engine->Difficulty()];
    };
    countWave();
    while (!engine->IsGameOver() && report.Moves < MaxMoves) {
        const auto move = bot.ChooseMove(BotView::Of(*engine));
        // A round not over has a move; without one (a fault) it ends here.
        if (!move || !engine->Place(move->Slot, {move->Row, move->Column}).Placed) break;
        // Counted only after the engine has accepted the placement. The combo is sampled each time
        // because its count can drop again before the round ends.
        ++report.Moves;
        report.MaxCombo = std::max(report.MaxCombo, engine->Combo().Count);
        countWave();
    }
    report.Score = engine->Score();
    // The engine numbers waves from 0, so a final WaveCount of 4 means 5 waves dealt.
    report.Waves = engine->WaveCount() + 1;
    // Overwritten by each round played on either path; LastBoard returns a reference, so a caller
    // who needs the board past the next round must copy it.
    lastBoard = engine->FilledBlocksData();
    return report;
}

GameReport ClassicSimulation::PlayGameInScene(uint64_t seed, ClassicBot::Kind kind,
                                              const std::optional<DailyChallenge::Day>& daily) const
{
    // No round seed is passed, so the session deals round 0 of the seed, matching the Derive call
    // in PlayGame.
    Session session(assetsRoot, seed, true, *shared, std::nullopt, nullptr, daily);
    GameReport report;
    report.Seed = seed;
    ClassicBot bot(kind, seed);
    auto& scene = session.scene;
    int countedWave = -1;
    const auto countWave = [&] {
        const int wave = scene.Spawner->GetWaveCount();
        // Without a tray the wave is left unmarked, so a later call can still count it once the
        // tray is there.
        if (wave == countedWave || !scene.Tray) return;
        countedWave = wave;
        ++report.Tiers[scene.Tray->Difficulty()];
    };
    // Lets the scene finish its start before the opening wave is counted and the bot looks at the
    // tray.
    session.Settle();
    countWave();
    while (!session.IsOver() && report.Moves < MaxMoves) {
        const auto move = bot.ChooseMove(*scene.Player, *scene.Spawner);
        // Nothing fits: the pending no-space check ends the round.
        if (!move || !ClassicBot::Perform(*scene.Player, *scene.Spawner, *move)) {
            // Scene time has to move on here; looping at once would show the bot the same board
            // and tray. No move is counted for this pass.
            session.Frames(1);
            session.Settle();
            continue;
        }
        ++report.Moves;
        session.Settle();
        // Read after settling, when the effects of the drop have been worked through.
        report.MaxCombo = std::max(report.MaxCombo, scene.Player->CurrentComboCount());
        countWave();
    }
    report.Score = scene.Controller->CurrentScore();
    report.Waves = scene.Spawner->GetWaveCount() + 1;
    lastBoard = scene.Board->GetFilledBlocksData();
    return report;
}

namespace {

class SessionReplayRunner : public IReplayRunner {
public:
    SessionReplayRunner(std::string assetsRoot, std::shared_ptr<ClassicSimulation::SharedData> shared)
        : assetsRoot(std::move(assetsRoot)), shared(std::move(shared))
    {}
    void Start(const Replay& replay) override
    {
        // The old session is destroyed first. Assignment alone would build the new one while the
        // old still lived, and both work on the same UserDataManager instance.
        session.reset();
        // The replay's seed is already a round seed, so it is passed as roundSeed too and used
        // without Derive. A saved start is copied into the user data during construction, so the
        // replay need not outlive this call.
        session = std::make_unique<Session>(assetsRoot, replay.Seed, true, *shared, replay.Seed,
                                            replay.Start ? &*replay.Start : nullptr);
        session->Settle();
    }
    // Returns the lines cleared, rows and columns together: one row and two columns give 3. A
    // result of 0 is a valid placement without a line; nullopt means an empty slot or a refused
    // drop.
    std::optional<int> Place(int slot, int row, int column) override
    {
        Shape* shape = session->scene.Tray->GetShapeInSlot(slot);
        if (!shape) return std::nullopt;
        const Placement placement = DropShape(*session->scene.Player, *session->scene.Board, *shape, row, column);
        // Runs for a refused drop as well, so the scene is settled before the next call whichever
        // way this one returns.
        SettleAfterDrop(*session, placement.placed);
        if (!placement.placed) return std::nullopt;
        return static_cast<int>(placement.rows.size() + placement.columns.size());
    }
    bool IsOver() const override { return session->IsOver(); }
    // Refused while the round is still running; after a revive the scene is settled so that Place
    // can follow directly.
    bool Revive() override
    {
        if (!session->IsOver()) return false;
        session->scene.Controller->OnRevive();
        session->Settle();
        return true;
    }
    int Score() const override { return session->scene.Controller->CurrentScore(); }

private:
    std::string assetsRoot;
    std::shared_ptr<ClassicSimulation::SharedData> shared;
    std::unique_ptr<Session> session;
};

// Answers like SessionReplayRunner, line count or nullopt, but with no frames to settle. Start
// uses only the seed and does not look at a saved start.
class EngineRunner : public IReplayRunner {
public:
    explicit EngineRunner(std::unique_ptr<ClassicEngine> engine) : engine(std::move(engine)) {}
    void Start(const Replay& replay) override { engine->StartRound(replay.Seed); }
    std::optional<int> Place(int slot, int row, int column) override
    {
        const ClassicEngine::Outcome outcome = engine->Place(slot, {row, column});
        if (!outcome.Placed) return std::nullopt;
        return outcome.LineCount;
    }
    bool IsOver() const override { return engine->IsGameOver(); }
    bool Revive() override { return engine->Revive(); }
    int Score() const override { return engine->Score(); }

private:
    std::unique_ptr<ClassicEngine> engine;
};

} // namespace

// The runner holds its own reference to the shared data and a copy of the path, so it may outlive
// this simulation.
std::unique_ptr<IReplayRunner> ClassicSimulation::ReplayRunner() const
{
    return std::make_unique<SessionReplayRunner>(assetsRoot, shared);
}

std::unique_ptr<IReplayRunner> ClassicSimulation::EngineReplayRunner() const
{
    return std::make_unique<EngineRunner>(MakeEngine());
}

// Takes a round seed, not a game seed: to see the opening tray of PlayGame(S), pass
// RoundSeed::Derive(S, 0). An empty slot is written as [-1, 0], which keeps the array index equal
// to the slot.
OrderedJson ClassicSimulation::FirstTray(uint64_t roundSeed) const
{
    Session session(assetsRoot, roundSeed, true, *shared, roundSeed);
    session.Settle();
    OrderedJson tray = OrderedJson::array();
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot) {
        const Shape* shape = session.scene.Tray->GetShapeInSlot(slot);
        tray.push_back(shape ? OrderedJson{shape->ShapeID, static_cast<int>(shape->DefaultColor)} : OrderedJson{-1, 0});
    }
    return tray;
}

// Tutorial, board and steps are read before a session exists, so a mistake in them prints no step
// line. ScenarioError leaves the lambda for GuardScenario, which reports it through error.
int ClassicSimulation::RunScenario(const JsonValue& scenario, std::ostream& out, std::string& error) const
{
    return GuardScenario(error, [&] {
        CheckScenarioShape(scenario);
        bool tutorial = false;
        if (scenario.contains("tutorial")) {
            if (!scenario["tutorial"].is_boolean()) throw ScenarioError{"\"tutorial\" must be true or false"};
            tutorial = scenario["tutorial"].get<bool>();
        }
        std::vector<ExistBlockData> board;
        if (scenario.contains("board")) {
            if (!scenario["board"].is_array()) throw ScenarioError{"\"board\" must be a list of block records"};
            for (size_t i = 0; i < scenario["board"].size(); ++i) {
                const JsonValue& item = scenario["board"][i];
                const std::string where = "board record " + std::to_string(i);
                if (!item.is_object()) throw ScenarioError{where + ": must be an object"};
                ExistBlockData record;
                ReadJson(item, record);
                // Checked before the record reaches the board; rows and columns run from 0 to 7.
                if (record.RowId < 0 || record.RowId >= 8 || record.ColumnId < 0 || record.ColumnId >= 8)
                    throw ScenarioError{where + ": cell off the 8x8 board"};
                if (record.BlockType != BlockType::Normal && record.BlockType != BlockType::Jewel)
                    throw ScenarioError{where + ": BlockType must be 1 (normal) or 2 (jewel)"};
                const int color = static_cast<int>(record.BlockColor);
                if (color < static_cast<int>(BlockColor::Red) || color > static_cast<int>(BlockColor::Wood))
                    throw ScenarioError{where + ": BlockColor must be 1 to 8"};
                board.push_back(record);
            }
        }
        const std::vector<ScenarioStep> steps = ReadScenarioSteps(scenario["steps"]);

        // The flag is inverted because Session asks whether the tutorial is done. Without a round
        // seed the deal is the one PlayGame gets from this seed.
        Session session(assetsRoot, scenario["seed"].get<uint64_t>(), !tutorial, *shared);
        auto& scene = session.scene;
        // Has to wait for the session, since the catalogue it checks against is the scene's.
        CheckTrayShapes(steps, scene.Catalogue.get());
        session.Settle();
        // Laid down after the scene has settled and before the first step, so every step plays
        // against the scripted blocks.
        GameBoard::SetExistDatasOnBoard(scene.Board->SpawnedCellBlocks(), &board, nullptr, nullptr, false);

        for (size_t i = 0; i < steps.size(); ++i) {
            const ScenarioStep& step = steps[i];
            Shape& shape = ShapeForStep(session, step, i);
            GamePlay& player = *scene.Player;
            // Taken before the drop so that scoreGain covers the whole step, settling included:
            // 120 before and 150 after gives 30.
            const int scoreBefore = scene.Controller->CurrentScore();
            const Placement placement = DropShape(player, *scene.Board, shape, step.row, step.column);
            SettleAfterDrop(session, placement.placed);
            const int score = scene.Controller->CurrentScore();
            OrderedJson line = placement.Line(i);
            line["combo"] = player.CurrentComboCount();
            line["comboDuration"] = player.ComboDurationCount();
            line["scoreGain"] = score - scoreBefore;
            line["score"] = score;
            line["gameOver"] = session.IsOver();
            line["board"] = RecordsJson(scene.Board->GetFilledBlocksData());
            out << line.dump() << "\n";
            // Steps left after game over are not played, and the run still returns 0.
            if (session.IsOver()) break;
        }
        out.flush();
        return 0;
    });
}

} // namespace DrennGames::Simulation
