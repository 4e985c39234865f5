#include "Simulation/ClassicSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>

#include "Entities/ExistBlockData.h"
#include "Frameworks/Extensions.h"
#include "Frameworks/Managers/UserDataManager.h"
#include "Frameworks/SceneBase/ClassicScene.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Utils/JsonFields.h"

namespace DrennGames::Simulation {

using namespace Defines;
using FrameWork::ClassicScene;
using FrameWork::UserDataManager;
using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// The game's text assets; every sprite key answers, since nothing is drawn.
class HeadlessAssetStore : public Platform::FileResourceStore {
public:
    explicit HeadlessAssetStore(std::string root) : FileResourceStore(std::move(root)) {}
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        if (const auto* known = FileResourceStore::GetSprite(key)) return known;
        return RegisterSprite(key);
    }
};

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
struct Session {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    ClassicScene scene;

    Session(const std::string& assetsRoot, uint64_t seed, bool tutorialDone)
    {
        engine->SetResources(std::make_unique<HeadlessAssetStore>(assetsRoot));
        Extensions::SetRandomSeed(seed);
        UserDataManager::Instance()->UserData.IsPlayedTutorial = tutorialDone;
        Platform::Node* root = engine->CreateCanvas("ClassicScene", false);
        scene = ClassicScene::Build(root);
        root->SetActive(true);
    }
    bool IsOver() const { return scene.Controller->IsGameStateEnded; }
    bool IsWaitingForPlayer() const
    {
        return !IsOver() && !scene.Player->IsLockedInput() && !scene.Player->IsResolving();
    }
    // Frames until the round waits for the player again or is over.
    void Settle()
    {
        for (int frame = 0; frame < 6000 && !IsWaitingForPlayer() && !IsOver(); ++frame)
            engine->Step(ClassicSimulation::FrameSeconds);
    }
};

double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank.
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

OrderedJson BoardJson(const GameBoardGenerator& board)
{
    OrderedJson records = OrderedJson::array();
    for (const ExistBlockData& record : board.GetFilledBlocksData()) {
        OrderedJson item;
        WriteJson(item, record);
        records.push_back(std::move(item));
    }
    return records;
}

struct ScenarioError {
    std::string message;
};

int IntMember(const JsonValue& object, const char* name, const std::string& where)
{
    if (!object.contains(name) || !object[name].is_number_integer())
        throw ScenarioError{where + ": \"" + name + "\" must be an integer"};
    return object[name].get<int>();
}

} // namespace

OrderedJson GameReport::ToJson() const
{
    OrderedJson tiers = OrderedJson::object();
    for (const auto& [tier, count] : Tiers) tiers[TierName(tier)] = count;
    return OrderedJson{{"seed", Seed},   {"score", Score},       {"moves", Moves},
                       {"waves", Waves}, {"maxCombo", MaxCombo}, {"tiers", tiers}};
}

Summary Summary::Of(const std::vector<GameReport>& games, double seconds)
{
    Summary summary;
    summary.Games = static_cast<int>(games.size());
    std::vector<double> scores;
    std::vector<double> moves;
    for (const GameReport& game : games) {
        scores.push_back(game.Score);
        moves.push_back(game.Moves);
    }
    if (!games.empty()) {
        summary.MeanScore = std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(games.size());
        summary.MeanMoves = std::accumulate(moves.begin(), moves.end(), 0.0) / static_cast<double>(games.size());
    }
    summary.MedianScore = Median(scores);
    summary.MedianMoves = Median(moves);
    summary.P90Score = Percentile(scores, 0.9);
    summary.P90Moves = Percentile(moves, 0.9);
    summary.GamesPerSecond = seconds > 0 ? static_cast<double>(games.size()) / seconds : 0.0;
    return summary;
}

OrderedJson Summary::ToJson() const
{
    return OrderedJson{{"summary", true},          {"games", Games},
                       {"meanScore", MeanScore},   {"medianScore", MedianScore},
                       {"p90Score", P90Score},     {"meanMoves", MeanMoves},
                       {"medianMoves", MedianMoves}, {"p90Moves", P90Moves},
                       {"gamesPerSecond", GamesPerSecond}};
}

GameReport ClassicSimulation::PlayGame(uint64_t seed, ClassicBot::Kind kind) const
{
    Session session(assetsRoot, seed, true);
    GameReport report;
    report.Seed = seed;
    ClassicBot bot(kind, seed);
    auto& scene = session.scene;
    int countedWave = -1;
    const auto countWave = [&] {
        const int wave = scene.Spawner->GetWaveCount();
        if (wave == countedWave || !scene.Tray) return;
        countedWave = wave;
        ++report.Tiers[scene.Tray->Difficulty()];
    };
    session.Settle();
    countWave();
    while (!session.IsOver() && report.Moves < MaxMoves) {
        const auto move = bot.ChooseMove(*scene.Player, *scene.Spawner);
        // Nothing fits: the pending no-space check ends the round.
        if (!move || !ClassicBot::Perform(*scene.Player, *scene.Spawner, *move)) {
            session.engine->Step(FrameSeconds);
            session.Settle();
            continue;
        }
        ++report.Moves;
        session.Settle();
        report.MaxCombo = std::max(report.MaxCombo, scene.Player->CurrentComboCount());
        countWave();
    }
    report.Score = scene.Controller->CurrentScore();
    report.Waves = scene.Spawner->GetWaveCount() + 1;
    return report;
}

int ClassicSimulation::RunScenario(const JsonValue& scenario, std::ostream& out, std::string& error) const
{
    try {
        if (!scenario.is_object()) throw ScenarioError{"the scenario must be a JSON object"};
        if (!scenario.contains("seed") || !scenario["seed"].is_number_unsigned())
            throw ScenarioError{"\"seed\" must be a non-negative integer"};
        if (!scenario.contains("steps") || !scenario["steps"].is_array())
            throw ScenarioError{"\"steps\" must be a list"};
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
        // Everything is checked before the first line is printed.
        struct Step {
            std::optional<ShapeSpawner::Ids> ids;
            ShapeSpawner::Colors colors{BlockColor::Red, BlockColor::Orange, BlockColor::Yellow};
            int slot = 0, row = 0, column = 0;
        };
        std::vector<Step> steps;
        const auto& list = scenario["steps"];
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonValue& item = list[i];
            const std::string where = "step " + std::to_string(i);
            if (!item.is_object()) throw ScenarioError{where + ": must be an object"};
            Step step;
            step.slot = IntMember(item, "slot", where);
            step.row = IntMember(item, "row", where);
            step.column = IntMember(item, "column", where);
            if (step.slot < 0 || step.slot >= IClassicSpawner::SlotCount)
                throw ScenarioError{where + ": \"slot\" must be 0, 1 or 2"};
            if (item.contains("tray")) {
                const JsonValue& tray = item["tray"];
                if (!tray.is_array() || tray.size() > 3) throw ScenarioError{where + ": \"tray\" must list up to three slots"};
                ShapeSpawner::Ids ids{-1, -1, -1};
                for (size_t s = 0; s < tray.size(); ++s) {
                    const JsonValue& slot = tray[s];
                    if (!slot.is_array() || slot.size() != 2 || !slot[0].is_number_integer() ||
                        !slot[1].is_number_integer())
                        throw ScenarioError{where + ": tray slot " + std::to_string(s) + " must be [id, colour]"};
                    ids[s] = slot[0].get<int>();
                    const int color = slot[1].get<int>();
                    if (ids[s] != -1 && (color < static_cast<int>(BlockColor::Red) ||
                                         color > static_cast<int>(BlockColor::Purple)))
                        throw ScenarioError{where + ": tray slot " + std::to_string(s) + ": colour must be 1 to 7"};
                    step.colors[s] = static_cast<BlockColor>(ids[s] == -1 ? 1 : color);
                }
                step.ids = ids;
            }
            steps.push_back(step);
        }

        Session session(assetsRoot, scenario["seed"].get<uint64_t>(), !tutorial);
        auto& scene = session.scene;
        for (const Step& step : steps)
            if (step.ids)
                for (int id : *step.ids)
                    if (id != -1 && !scene.Catalogue->IsExistShape(id))
                        throw ScenarioError{"tray names shape " + std::to_string(id) + ", which is not in the catalogue"};
        session.Settle();
        GameBoardGenerator::SetExistDatasOnBoard(scene.Board->SpawnedCellBlocks(), &board, nullptr, nullptr, false);

        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (step.ids) {
                scene.Tray->ForceTray(*step.ids, step.colors);
                session.engine->Step(FrameSeconds);
            }
            Shape* shape = scene.Spawner->GetShapeInSlot(step.slot);
            if (!shape) throw ScenarioError{"step " + std::to_string(i) + ": slot " + std::to_string(step.slot) + " is empty"};

            GamePlay& player = *scene.Player;
            const int scoreBefore = scene.Controller->CurrentScore();
            int cells = 0;
            std::vector<int> rows;
            std::vector<int> columns;
            bool placed = false;
            Block* target = nullptr;
            if (scene.Board->TryGetBlockByRowColumn(step.row, step.column, target) &&
                player.SelectShape(shape, shape->GetNode()->Position())) {
                player.DragShapeTo(player.PointerWorldForCell(*target), false);
                cells = static_cast<int>(player.PlaceableBlocksList().size());
                for (const auto& line : player.BreakableRowLines()) rows.push_back(line.front()->RowId);
                for (const auto& line : player.BreakableColumnLines()) columns.push_back(line.front()->ColumnId);
                placed = player.ReleaseShape();
            }
            if (placed) {
                session.Settle();
                // Long enough for the no-space check to end the round.
                for (int f = 0; f < 20 && !session.IsOver(); ++f) session.engine->Step(FrameSeconds);
                session.Settle();
            } else {
                cells = 0;
                rows.clear();
                columns.clear();
                // The shape flies back to its slot.
                for (int f = 0; f < 20; ++f) session.engine->Step(FrameSeconds);
            }
            const int score = scene.Controller->CurrentScore();
            OrderedJson line{{"step", i},
                             {"placed", placed},
                             {"cells", cells},
                             {"rows", rows},
                             {"columns", columns},
                             {"lines", static_cast<int>(rows.size() + columns.size())},
                             {"combo", player.CurrentComboCount()},
                             {"comboDuration", player.ComboDurationCount()},
                             {"scoreGain", score - scoreBefore},
                             {"score", score},
                             {"gameOver", session.IsOver()},
                             {"board", BoardJson(*scene.Board)}};
            out << line.dump() << "\n";
            if (session.IsOver()) break;
        }
        out.flush();
        return 0;
    } catch (const ScenarioError& e) {
        error = e.message;
        return 2;
    } catch (const JsonValue::exception& e) {
        error = std::string("malformed scenario: ") + e.what();
        return 2;
    }
}

} // namespace DrennGames::Simulation
