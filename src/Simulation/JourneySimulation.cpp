#include "Simulation/JourneySimulation.h"

#include <memory>
#include <optional>

#include "Frameworks/Extensions.h"
#include "Frameworks/Managers/GameManager.h"
#include "Frameworks/Managers/UserDataManager.h"
#include "Frameworks/SceneBase/LevelScene.h"
#include "Platform/Engine.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Utils/JsonFields.h"

namespace DrennGames::Simulation {

using namespace Defines;
using FrameWork::GameManager;
using FrameWork::LevelScene;
using FrameWork::UserDataManager;
using JsonValue = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// One level scene on its own engine, managers and journey record; the level
// is the game manager's target and the player's current level.
struct LevelSession {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    LevelScene scene;

    LevelSession(const std::string& assetsRoot, uint64_t seed, const LevelData& level)
    {
        engine->SetResources(std::make_unique<HeadlessAssetStore>(assetsRoot));
        Extensions::SetRandomSeed(seed);
        UserDataManager* data = UserDataManager::Instance();
        data->JourneyPlayData = JourneyModeData{};
        data->UserData.Season = level.SeasonNumber;
        data->UserData.Level = level.LevelNumber;
        GameManager* game = GameManager::Instance();
        game->LevelDataDict = {{level.LevelNumber, level}};
        game->TargetLevelData = level;
        Platform::Node* root = engine->CreateCanvas("LevelScene", false);
        scene = LevelScene::Build(root);
        root->SetActive(true);
    }
    bool IsOver() const { return scene.Controller->IsGameStateEnded; }
    bool IsCleared() const { return scene.Controller->IsCleared(); }
    bool IsWaitingForPlayer() const
    {
        return !IsOver() && !scene.Player->IsLockedInput() && !scene.Player->IsResolving();
    }
    void Settle()
    {
        for (int frame = 0; frame < 6000 && !IsWaitingForPlayer() && !IsOver(); ++frame)
            engine->Step(JourneySimulation::FrameSeconds);
    }
    void Frames(int count)
    {
        for (int f = 0; f < count; ++f) engine->Step(JourneySimulation::FrameSeconds);
    }
};

template <class T> OrderedJson RecordsJson(const std::vector<T>& records)
{
    OrderedJson list = OrderedJson::array();
    for (const T& record : records) {
        OrderedJson item;
        WriteJson(item, record);
        list.push_back(std::move(item));
    }
    return list;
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

OrderedJson LevelReport::ToJson() const
{
    return OrderedJson{{"season", Season}, {"level", Level}, {"cleared", Cleared},
                       {"attempts", Attempts}, {"moves", Moves}, {"totalMoves", TotalMoves}};
}

LevelReport JourneySimulation::PlayLevel(const LevelData& level, int maxAttempts, uint64_t seed,
                                         ClassicBot::Kind kind) const
{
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
        while (!session.IsOver() && moves < MaxMovesPerAttempt && idleFrames < 600) {
            const auto move = bot.ChooseMove(*scene.Player, *scene.Tray);
            // Nothing fits: the pending no-space check ends the attempt.
            if (!move || !ClassicBot::Perform(*scene.Player, *scene.Tray, *move)) {
                session.engine->Step(FrameSeconds);
                session.Settle();
                ++idleFrames;
                continue;
            }
            ++moves;
            idleFrames = 0;
            session.Settle();
        }
        report.Moves = moves;
        report.TotalMoves += moves;
        if (session.IsCleared()) {
            report.Cleared = true;
            break;
        }
        // The retry button of the level result: the same level, one failure more.
        session.Frames(static_cast<int>(FrameWork::GameSceneBase::ResultPanelDelaySeconds / FrameSeconds) + 1);
        scene.Controller->OnStartNewGame(false);
    }
    return report;
}

int JourneySimulation::RunScenario(const JsonValue& scenario, std::ostream& out, std::string& error) const
{
    try {
        if (!scenario.is_object()) throw ScenarioError{"the scenario must be a JSON object"};
        if (!scenario.contains("seed") || !scenario["seed"].is_number_unsigned())
            throw ScenarioError{"\"seed\" must be a non-negative integer"};
        if (!scenario.contains("steps") || !scenario["steps"].is_array())
            throw ScenarioError{"\"steps\" must be a list"};
        if (!scenario.contains("level") || !scenario["level"].is_object())
            throw ScenarioError{"a journey scenario needs a \"level\" record"};
        LevelData level;
        level.Clear();
        ReadJson(scenario["level"], level);
        const auto inRange = [](int n) { return n >= LevelPlay::MinBoardSize && n <= LevelPlay::MaxBoardSize; };
        if (!inRange(level.RowCount) || !inRange(level.ColumnCount))
            throw ScenarioError{"level: the board must be 8 to 12 cells a side"};
        if (!level.Achievement) throw ScenarioError{"level: \"Achievement\" is missing"};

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
                if (!tray.is_array() || tray.size() > 3)
                    throw ScenarioError{where + ": \"tray\" must list up to three slots"};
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

        LevelSession session(assetsRoot, scenario["seed"].get<uint64_t>(), level);
        auto& scene = session.scene;
        const GlobalShapeList* catalogue = scene.Tray->GetGlobalShapeList();
        for (const Step& step : steps)
            if (step.ids)
                for (int id : *step.ids)
                    if (id != -1 && (!catalogue || !catalogue->IsExistShape(id)))
                        throw ScenarioError{"tray names shape " + std::to_string(id) +
                                            ", which is not in the catalogue"};
        session.Settle();

        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (step.ids) {
                scene.Tray->ForceTray(*step.ids, step.colors);
                session.engine->Step(FrameSeconds);
            }
            Shape* shape = scene.Tray->GetShapeInSlot(step.slot);
            if (!shape)
                throw ScenarioError{"step " + std::to_string(i) + ": slot " + std::to_string(step.slot) + " is empty"};

            LevelPlay& player = *scene.Player;
            player.ClearLaunchedRockets();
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
                // Long enough for the no-space check to end the attempt.
                for (int f = 0; f < 20 && !session.IsOver(); ++f) session.engine->Step(FrameSeconds);
                session.Settle();
            } else {
                cells = 0;
                rows.clear();
                columns.clear();
                session.Frames(20); // the shape flies back to its slot
            }
            std::vector<int> collected;
            for (const UI::CollectSlot* slot : scene.Panel->GetActiveSlots())
                collected.push_back(slot->CurrentCollectCount);
            OrderedJson rockets = OrderedJson::array();
            for (const LevelPlay::LaunchRecord& rocket : player.LaunchedRockets())
                rockets.push_back({rocket.TargetRow, rocket.TargetColumn});
            const int score = scene.Controller->CurrentScore();
            OrderedJson line{{"step", i},
                             {"placed", placed},
                             {"cells", cells},
                             {"rows", rows},
                             {"columns", columns},
                             {"lines", static_cast<int>(rows.size() + columns.size())},
                             {"scoreGain", score - scoreBefore},
                             {"score", score},
                             {"collected", collected},
                             {"missionComplete", player.IsMissionComplete()},
                             {"gameOver", session.IsOver() && !session.IsCleared()},
                             {"rockets", rockets},
                             {"board", RecordsJson(scene.Board->GetFilledBlocksData())},
                             {"gears", RecordsJson(scene.Board->GetExistGearsData())},
                             {"bubbles", RecordsJson(scene.Board->GetExistBubbleData())}};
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
