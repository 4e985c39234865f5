// A replay watched in the game's own classic scene, rendered offscreen and
// read back by colour: paused after ten moves, the board shows the round as
// the simulator's scenario plays the same placements from the same seed:
// blocks where the scenario has blocks, empty cells elsewhere.
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "../persistence/PersistenceTestUtil.h"
#include "GameRenderSupport.h"
#include "Managers/ReplayRecorder.h"
#include "Platform/Input.h"
#include "Platform/TextFile.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/ReplayWatcher.h"
#include "Simulation/ClassicSimulation.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {

constexpr int Watched = 10;
constexpr uint64_t SessionSeed = 4; // the simulator's round of this seed is its round 0

struct Expected {
    Replay replay;
    std::set<std::pair<int, int>> filled; // after move Watched, as the scenario plays it
    std::string error;
};

Expected& Round()
{
    static Expected expected;
    return expected;
}

class ReplayRenderTest : public GameRenderFixture {
protected:
    static void SetUpTestSuite()
    {
        GameRenderFixture::SetUpTestSuite();
        const Simulation::ClassicSimulation simulation(AssetsRoot());
        TestUtil::TempFolder dir;
        GameSceneBase::ReplayFolder = dir.path;
        GameSceneBase::ReplayKeepLast = 0;
        simulation.PlayGameInScene(SessionSeed, ClassicBot::Kind::Greedy); // the scene records its replays
        GameSceneBase::ReplayFolder.clear();
        GameSceneBase::ReplayKeepLast = ReplayRecorder::KeptRounds;
        std::string error;
        const auto text = Platform::ReadTextFile(ReplayRecorder::Find(dir.path, "last").value_or(""),
                                                 Replay::FileLimits.MaxBytes, error);
        Round().replay = ReadReplay(text.value_or(""), error).value_or(Replay{});

        nlohmann::json scenario{{"seed", SessionSeed}, {"steps", nlohmann::json::array()}};
        for (int i = 0; i < Watched && i < static_cast<int>(Round().replay.Moves.size()); ++i) {
            const ReplayMove& move = Round().replay.Moves[static_cast<size_t>(i)];
            scenario["steps"].push_back({{"slot", move.Slot}, {"row", move.Row}, {"column", move.Column}});
        }
        std::ostringstream lines;
        if (simulation.RunScenario(scenario, lines, error) != 0) Round().error = error;
        std::string last;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) last = line;
        if (last.empty()) return;
        const nlohmann::json step = nlohmann::json::parse(last);
        for (const auto& block : step["board"])
            Round().filled.insert({block["RowId"].get<int>(), block["ColumnId"].get<int>()});
    }
};

} // namespace

TEST_F(ReplayRenderTest, PausedAfterTenMovesTheBoardIsTheRoundsBoardThen)
{
    const Expected& expected = Round();
    ASSERT_GT(expected.replay.Moves.size(), static_cast<size_t>(Watched));
    ASSERT_FALSE(expected.filled.empty()) << expected.error;
    UserData user;
    user.IsPlayedTutorial = true;
    Save(Defines::DrennDefines::PPKEY_USER_DATA, user);
    ReplayWatcher* watcher = nullptr;
    SceneAssembly::Options options;
    options.classic = [this, &watcher, &expected](Platform::Node* root) {
        game = SceneAssembly::BuildClassicGame(root);
        watcher = ReplayWatcher::AddTo(game, expected.replay);
    };
    SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, Defines::SceneType::MainScene, 10.0f));
    SceneManager::Instance()->ChangeScene(Defines::SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, Defines::SceneType::ClassicModeScene, 5.0f));
    ASSERT_NE(watcher, nullptr);
    for (int frame = 0; frame < 60 * 60 && watcher->MovesShown() < Watched; ++frame) Draw(1);
    engine->GetInput().KeyDown({Platform::Key::Space, false});
    Draw(90); // the last clears and the refill settle
    Keep("replay-paused.png");
    ASSERT_EQ(watcher->MovesShown(), Watched);
    EXPECT_FALSE(watcher->IsBroken());
    const float side = CellSide();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const Mean face = FaceAt(Cell(r, c)->GetNode()->Position(), side);
            // An empty cell is the board's dark navy; every block colour is far brighter.
            const double sum = face.r + face.g + face.b;
            if (expected.filled.count({r, c}))
                EXPECT_GT(sum, 360) << "cell " << r << "," << c << " should hold a block";
            else
                EXPECT_LT(sum, 300) << "cell " << r << "," << c << " should be empty";
        }
}
