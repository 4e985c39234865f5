// The journey as drawn: the season panel's jigsaw (shown pieces are the
// picture, hidden ones the empty board), the gallery (an open picture, a
// covered one), and a level with bubbles and its mission display, read back
// by colour at known canvas points of the 720x1280 frame.
#include "SdlTestSupport.h"

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/Block.h"
#include "Rules/ClassicBot.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/ReplayWatcher.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "Services/AdvertisingManager.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/ResultPanel.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "Managers/ReplayRecorder.h"
#include "Platform/TextFile.h"

using namespace SdlTest;

namespace {

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
namespace fs = std::filesystem;

// Canvas points (origin at the centre, y up) of the journey panel's layout.
constexpr float JigsawY = 150.0f;
constexpr float PieceW = 112.0f, PieceH = 224.0f;
float PieceX(int i) { return (static_cast<float>(i % 5) - 2.0f) * PieceW; }
float PieceY(int i) { return JigsawY + (0.5f - static_cast<float>(i / 5)) * PieceH; }

bool IsWhite(Rgba c) { return c.r > 245 && c.g > 245 && c.b > 245; }

class JourneyRenderTest : public OffscreenFixture {
protected:
    TestUtil::TempFolder folder;
    SceneAssembly scene;
    LevelScene game;

    void SetUp() override
    {
        OffscreenFixture::SetUp();
        Platform::SetDataFolderOverride(folder.path.string());
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
        engine->SetPreferences(std::make_unique<Platform::MemoryPreferenceStore>());
    }
    void TearDown() override
    {
        OffscreenFixture::TearDown();
        Platform::SetDataFolderOverride("");
    }
    // Set before Enter: what goes over the level scene once it is built.
    std::function<void(const LevelScene&)> onLevelBuilt;

    void Enter(int season, int level, std::vector<int> cleared = {})
    {
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = season;
        user.Level = level;
        user.PlayedSeasons = cleared;
        user.PlayedSeasons.push_back(season);
        user.ClearedSeasons = cleared;
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1);
        user.GameStartDate = user.SeasonStartDate;
        engine->Preferences().SetString(DrennDefines::PPKEY_USER_DATA, EncDec::Encrypt(JsonParser::ToJson(user)));
        SceneAssembly::Options options;
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            game = LevelScene::Build(root, o);
            if (onLevelBuilt) onLevelBuilt(game);
        };
        scene = SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    }
    MainSceneBase& Main() { return *scene.mainRoot->GetComponent<MainSceneBase>(); }
    // The journey button and the season panel's play button: the level scene starts.
    bool PlayLevelButton()
    {
        Main().OnJourneyButton();
        Draw(10);
        Main().OnLevelPlayButton();
        return SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f);
    }
    UI::JourneyPanel& Panel() { return *Main().view->journeyPanel; }
};

TEST_F(JourneyRenderTest, JigsawShowsThePiecesOfThePlayedLevelsAndTheEmptyBoardElsewhere)
{
    LogCapture log;
    Enter(1, 4);
    Main().OnJourneyButton();
    auto& renderer = Draw(90);
    EXPECT_EQ(renderer.LastStats().placeholders, 0) << "a sprite of the season panel is missing";
    // Pieces 0-3 (levels 1-4) show season 1's sky in their upper half; piece 4 and the lower row are empty slots.
    for (int i = 0; i < 4; ++i) {
        const Rgba sky = At(PieceX(i) - 30, PieceY(i) + 80);
        EXPECT_GT(sky.b, sky.r + 40) << "piece " << i << " is not the picture's sky";
    }
    for (int i : {4, 5, 7, 9}) {
        const Rgba empty = At(PieceX(i), PieceY(i));
        EXPECT_GT(empty.r, 215) << "piece " << i << " should be an empty slot";
        EXPECT_GT(empty.b, 235) << "piece " << i;
        EXPECT_LT(std::abs(empty.r - empty.g), 12) << "piece " << i << " looks coloured";
    }
}

TEST_F(JourneyRenderTest, GalleryShowsAFinishedPictureAndCoversTheRest)
{
    Enter(2, 3, {1});
    Main().OnJourneyButton();
    Draw(30);
    Panel().OnButtonEnableGallery();
    // Opening the gallery may show an interstitial first; its card closes by itself.
    for (int i = 0; i < 60 * 15 && AdvertisingManager::IsExist() && AdvertisingManager::Instance()->IsShowingAd(); ++i)
        engine->Step(1.0f / 60.0f);
    auto& renderer = Draw(30);
    EXPECT_EQ(renderer.LastStats().placeholders, 0);
    // Item 1 (open) at (-214, 250 + 22): season 1's picture, sky-blue at its top.
    const Rgba open = At(-214 - 40, 272 + 60);
    EXPECT_GT(open.b, open.r + 40);
    // Item 3 (locked) at (214, 272): the covered picture's violet.
    const Rgba covered = At(214 - 60, 272 - 60);
    EXPECT_NEAR(covered.r, 0x5b, 12);
    EXPECT_NEAR(covered.g, 0x56, 12);
    EXPECT_NEAR(covered.b, 0xa6, 12);
}

TEST_F(JourneyRenderTest, BubblesOnALevelBoardAreDrawnWithTheirPicture)
{
    // Season 2 level 10: a 12x12 board with bubbles on (6,5) and (6,8).
    Enter(2, 10, {1});
    ASSERT_TRUE(PlayLevelButton());
    auto& renderer = Draw(200);
    EXPECT_EQ(renderer.LastStats().placeholders, 0) << "a sprite of the level or its HUD is missing";
    constexpr float Cell = 48.0f, Left = -288.0f, Top = 40.0f + 288.0f;
    for (int column : {5, 8}) {
        const Rgba bubble = At(Left + Cell * column + Cell * 0.5f + 10, Top - Cell * 6 - Cell * 0.5f - 14);
        EXPECT_FALSE(IsWhite(bubble)) << "the bubble on (6," << column << ") is a blank white square";
    }
    // The mission display's six slots have their target pictures (nothing white or magenta at their centres).
    for (int k = 0; k < 6; ++k) {
        const float pitch = 560.0f / 6.0f;
        const Rgba icon = At((static_cast<float>(k) - 2.5f) * pitch, 468.0f + 4.0f + 8.0f);
        EXPECT_FALSE(icon.r > 240 && icon.g < 30 && icon.b > 240) << "slot " << k << " draws the placeholder";
    }
}

// Season 1 level 1 starts with its two bottom rows filled but for one
// column; once a placement breaks them, their cells look like every other
// empty cell again (a broken level block used to leave a bare plate).
TEST_F(JourneyRenderTest, CellsOfBrokenLevelBlocksLookEmptyAgain)
{
    Enter(1, 1);
    ASSERT_TRUE(PlayLevelButton());
    Draw(200);
    const auto face = [this](int row, int column) {
        return At(-288.0f + 72.0f * column + 36.0f + 18.0f, 40.0f + 288.0f - 72.0f * row - 36.0f - 18.0f);
    };
    const Rgba empty = face(0, 0);
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 3);
    for (int move = 0; move < 6 && game.Controller->CurrentScore() < 20; ++move) {
        const auto chosen = bot.ChooseMove(*game.Player, *game.Tray);
        ASSERT_TRUE(chosen && DrennGames::ClassicBot::Perform(*game.Player, *game.Tray, *chosen));
        Draw(150);
    }
    ASSERT_GE(game.Controller->CurrentScore(), 20) << "no line was broken";
    int checked = 0;
    for (int row : {6, 7})
        for (int column = 0; column < 8; ++column) {
            Block* cell = nullptr;
            game.Board->TryGetBlockByRowColumn(row, column, cell);
            if (!cell || cell->IsFilled) continue;
            const Rgba c = face(row, column);
            EXPECT_NEAR(c.r, empty.r, 14) << row << "," << column;
            EXPECT_NEAR(c.g, empty.g, 14) << row << "," << column;
            EXPECT_NEAR(c.b, empty.b, 14) << row << "," << column;
            ++checked;
        }
    EXPECT_GT(checked, 8);
}

// A journey attempt watched in the level scene: paused after six moves, the
// board is the attempt's board then, as the simulator's scenario plays the
// same placements from the same seed (blocks bright, empty cells dark).
// The attempt is recorded and played by the simulator before the window's
// engine exists (both use the game's singletons).
struct WatchedAttempt {
    static constexpr int Watched = 6;
    static constexpr uint64_t SessionSeed = 7;
    LevelData level;
    std::optional<Replay> replay;
    std::set<std::pair<int, int>> filled, other; // after move Watched: blocks; gears and bubbles
    std::string error;
};

WatchedAttempt& Attempt()
{
    static WatchedAttempt attempt;
    return attempt;
}

class JourneyReplayRenderTest : public JourneyRenderTest {
protected:
    static void SetUpTestSuite()
    {
        JourneyRenderTest::SetUpTestSuite();
        WatchedAttempt& a = Attempt();
        const auto read = Simulation::ReadSeasons(fs::path(AssetsRoot()) / "levels" / "manifest.json");
        if (read.Seasons.empty()) return;
        a.level = read.Seasons.front().Levels.front().Level;
        TestUtil::TempFolder replays;
        GameSceneBase::ReplayFolder = replays.path;
        GameSceneBase::ReplayKeepLast = 0;
        const Simulation::JourneySimulation simulation(AssetsRoot());
        simulation.PlayLevel(a.level, 1, WatchedAttempt::SessionSeed, ClassicBot::Kind::Greedy);
        GameSceneBase::ReplayFolder.clear();
        GameSceneBase::ReplayKeepLast = ReplayRecorder::KeptRounds;
        const auto file = ReplayRecorder::Find(replays.path, "last");
        const auto text = Platform::ReadTextFile(file.value_or(""), Replay::FileLimits.MaxBytes, a.error);
        a.replay = ReadReplay(text.value_or(""), a.error);
        if (!a.replay || a.replay->Moves.size() <= static_cast<size_t>(WatchedAttempt::Watched)) return;

        nlohmann::json scenario{{"seed", WatchedAttempt::SessionSeed},
                                {"level", nlohmann::json::parse(a.level.ToJson())},
                                {"steps", nlohmann::json::array()}};
        for (int i = 0; i < WatchedAttempt::Watched; ++i) {
            const ReplayMove& move = a.replay->Moves[static_cast<size_t>(i)];
            scenario["steps"].push_back({{"slot", move.Slot}, {"row", move.Row}, {"column", move.Column}});
        }
        std::ostringstream lines;
        if (simulation.RunScenario(scenario, lines, a.error) != 0) return;
        std::string last;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) last = line;
        const nlohmann::json step = nlohmann::json::parse(last);
        for (const auto& block : step["board"])
            a.filled.insert({block["RowId"].get<int>(), block["ColumnId"].get<int>()});
        for (const char* kind : {"gears", "bubbles"})
            for (const auto& record : step[kind]) {
                if (record.contains("Row")) a.other.insert({record["Row"].get<int>(), record["Column"].get<int>()});
                // A gear's cells, either way round: they are only left out of the check.
                if (record.contains("Positions") && record["Positions"].is_array())
                    for (const auto& at : record["Positions"]) {
                        a.other.insert({at["x"].get<int>(), at["y"].get<int>()});
                        a.other.insert({at["y"].get<int>(), at["x"].get<int>()});
                    }
            }
    }
};

TEST_F(JourneyReplayRenderTest, AWatchedAttemptShowsItsBoardAfterItsMoves)
{
    const WatchedAttempt& a = Attempt();
    ASSERT_TRUE(a.replay) << a.error;
    ASSERT_FALSE(a.filled.empty()) << a.error;
    ReplayWatcher* watcher = nullptr;
    const Replay replay = *a.replay;
    onLevelBuilt = [&watcher, replay](const LevelScene& built) { watcher = ReplayWatcher::AddTo(built, replay); };
    Enter(a.level.SeasonNumber, a.level.LevelNumber);
    ASSERT_NE(watcher, nullptr);
    ASSERT_TRUE(PlayLevelButton());
    for (int frame = 0; frame < 60 * 60 && watcher->MovesShown() < WatchedAttempt::Watched; ++frame) Draw(1);
    engine->GetInput().KeyDown({Platform::Key::Space, false});
    Draw(120); // the last breaks and the refill settle
    ASSERT_EQ(watcher->MovesShown(), WatchedAttempt::Watched);
    EXPECT_FALSE(watcher->IsBroken());
    ASSERT_EQ(a.level.RowCount, 8);
    const auto face = [this](int row, int column) {
        return At(-288.0f + 72.0f * column + 36.0f + 18.0f, 40.0f + 288.0f - 72.0f * row - 36.0f - 18.0f);
    };
    int empty = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            if (a.other.count({r, c})) continue;
            const Rgba p = face(r, c);
            const int sum = p.r + p.g + p.b;
            if (a.filled.count({r, c})) {
                EXPECT_GT(sum, 360) << "cell " << r << "," << c << " should hold a block";
            } else {
                EXPECT_LT(sum, 300) << "cell " << r << "," << c << " should be empty";
                ++empty;
            }
        }
    EXPECT_GT(empty, 10);
}

// A level played in the game's own journey scene is recorded; its result
// shows the Watch button under the card (orange, read back by colour), and
// the button opens the attempt just played.
TEST_F(JourneyRenderTest, TheResultOfARecordedAttemptWatchesIt)
{
    TestUtil::TempFolder replays;
    GameSceneBase::ReplayFolder = replays.path;
    std::string watched;
    UI::ResultPanel::WatchReplay = [&watched](const std::string& file) { watched = file; };
    struct Restore {
        ~Restore()
        {
            GameSceneBase::ReplayFolder.clear();
            UI::ResultPanel::WatchReplay = nullptr;
        }
    } restore;
    Enter(1, 1);
    ASSERT_TRUE(PlayLevelButton());
    Draw(200);
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 3);
    for (int frame = 0; frame < 60 * 300 && !game.Controller->IsGameStateEnded; ++frame) {
        if (!game.Player->IsLockedInput() && !game.Player->IsResolving())
            if (const auto move = bot.ChooseMove(*game.Player, *game.Tray))
                DrennGames::ClassicBot::Perform(*game.Player, *game.Tray, *move);
        Draw(1);
    }
    ASSERT_TRUE(game.Controller->IsCleared());
    UI::LevelResultPanel* result = game.LevelHud->resultPanel;
    for (int frame = 0; frame < 60 * 20 && !result->GetNode()->ActiveSelf(); ++frame) Draw(1);
    ASSERT_TRUE(result->GetNode()->ActiveSelf());
    result->SkipToEnd();
    Draw(60);
    ASSERT_TRUE(result->AreButtonsShown());
    ASSERT_TRUE(result->btnWatch->GetNode()->ActiveInHierarchy());
    // The orange pill under the card.
    const Rgba pill = At(100.0f, -472.0f);
    EXPECT_GT(pill.r, 200);
    EXPECT_LT(pill.b, 120);
    result->OnButtonWatch();
    ASSERT_FALSE(watched.empty());
    std::string error;
    const auto text = Platform::ReadTextFile(watched, Replay::FileLimits.MaxBytes, error);
    const auto replay = ReadReplay(text.value_or(""), error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->Level);
    EXPECT_EQ(replay->Level->Season, 1);
    EXPECT_EQ(replay->Level->Level, 1);
    EXPECT_TRUE(replay->Cleared);
    EXPECT_EQ(replay->Score, game.Controller->CurrentScore());
}

// An attempt restarted from the pause panel keeps its replay as far as it
// went, with the score of its last move, and the new attempt has its own.
TEST_F(JourneyRenderTest, ARestartedAttemptKeepsItsReplayUpToItsLastMove)
{
    TestUtil::TempFolder replays;
    GameSceneBase::ReplayFolder = replays.path;
    struct Restore {
        ~Restore() { GameSceneBase::ReplayFolder.clear(); }
    } restore;
    Enter(1, 1);
    ASSERT_TRUE(PlayLevelButton());
    Draw(200);
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, 3);
    for (int move = 0; move < 3; ++move) {
        const auto chosen = bot.ChooseMove(*game.Player, *game.Tray);
        ASSERT_TRUE(chosen && DrennGames::ClassicBot::Perform(*game.Player, *game.Tray, *chosen));
        Draw(150);
    }
    const int score = game.Controller->CurrentScore();
    ASSERT_GT(score, 0);
    game.Controller->OnStartNewGame(false);
    Draw(10);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(replays.path)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    std::string error;
    const auto text = Platform::ReadTextFile(files.front(), Replay::FileLimits.MaxBytes, error);
    const auto left = ReadReplay(text.value_or(""), error);
    ASSERT_TRUE(left) << error;
    EXPECT_EQ(left->Moves.size(), 3u);
    EXPECT_EQ(left->Score, score);
    EXPECT_EQ(left->Moves.back().Score, score);
    EXPECT_FALSE(left->Over);
}

} // namespace
