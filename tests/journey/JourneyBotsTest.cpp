// The two players the difficulty figures come from: both aim at what the
// mission asks for, and the careful one never plays the tray into a corner.
#include <gtest/gtest.h>

#include "../flow/FlowTestSupport.h"
#include "Managers/GameManager.h"
#include "Rules/CarefulBot.h"
#include "Rules/CasualBot.h"
#include "Scenes/LevelScene.h"
#include "Simulation/HeadlessSession.h"

namespace {

using namespace DrennGames;
using namespace DrennGames::Defines;
using FrameWork::GameManager;
using FrameWork::LevelScene;
using FrameWork::UserDataManager;

// One level scene on its own engine, as the simulator plays it.
struct LevelSession : Simulation::HeadlessSession<LevelScene> {
    explicit LevelSession(const LevelData& level) : HeadlessSession(PLORRIX_SOURCE_DIR "/assets", 5)
    {
        UserDataManager* data = UserDataManager::Instance();
        data->JourneyPlayData = JourneyModeData{};
        data->RoundWrites = false;
        data->UserData.Season = level.SeasonNumber;
        data->UserData.Level = level.LevelNumber;
        GameManager::Instance()->LevelDataDict = {{level.LevelNumber, level}};
        GameManager::Instance()->TargetLevelData = level;
        Start("LevelScene");
        Settle();
    }
};

// Two rows one cell short of full, one of them holding the blue jewel the
// mission wants; the tray is three single cells.
LevelData JewelInOneRow()
{
    LevelData level;
    level.Clear();
    level.SeasonNumber = 1;
    level.LevelNumber = 1;
    level.SetSize(8, 8);
    for (int c = 1; c < 8; ++c) {
        level.ExistBlockDataList->push_back(ExistBlockData::CreateNormalBlockData(7, c, BlockColor::Red, 0));
        level.ExistBlockDataList->push_back(c == 4 ? ExistBlockData::CreateJewelBlockData(2, c, BlockColor::Blue, 0)
                                                   : ExistBlockData::CreateNormalBlockData(2, c, BlockColor::Red, 0));
    }
    const ShapeData single{0, 1, false, BlockColor::Green};
    level.WaveCountSpecifiedShapeSpawnData->push_back(
        {0, false, ShapeSpawnDifficulty::None, std::vector<ShapeData>{single, single, single}});
    level.FailedCountSpecifiedShapeSpawnData->push_back(
        {0, false, ShapeSpawnDifficulty::Starter, std::vector<ShapeData>{single}});
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::vector<CollectData>{{BlockType::Jewel, BlockColor::Blue, GearType::None, 1, 1}};
    level.Achievement = mission;
    return level;
}

} // namespace

TEST(JourneyBots, BothAimAtTheLineThatHoldsTheTarget)
{
    const LevelData level = JewelInOneRow();
    struct Case {
        const char* bot;
        std::function<std::optional<ClassicBot::Move>(const GamePlay&, const IClassicSpawner&)> choose;
    };
    Platform::Random rng(3);
    const Case cases[] = {
        {"casual without slips",
         [&](const GamePlay& p, const IClassicSpawner& t) {
             return CasualBot::ChooseMove(p, t, rng, {0.0f, 0.0f});
         }},
        {"careful", [](const GamePlay& p, const IClassicSpawner& t) { return CarefulBot::ChooseMove(p, t); }},
    };
    for (const Case& c : cases) {
        LevelSession session(level);
        const auto move = c.choose(*session.scene.Player, *session.scene.Tray);
        ASSERT_TRUE(move.has_value()) << c.bot;
        // Either row breaks with one cell; only the jewel's row does something for the mission.
        EXPECT_EQ(move->Row, 2) << c.bot;
        EXPECT_EQ(move->Column, 0) << c.bot;
    }
}

TEST(JourneyBots, TheCarefulBotKeepsRoomForTheRestOfTheTray)
{
    // Everything taken but a 2x2 hole in the corner and the cells of the
    // diagonal below it. A single cell in the hole leaves the square nowhere
    // to go; on the diagonal it breaks a row and a column.
    FlowTest::Classic g;
    g.Start();
    g.Run(0.3f);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const bool hole = r < 2 && c < 2;
            if (!hole && r != c) g.Fill(r, c);
        }
    g.ForceTray({FlowTest::Single, FlowTest::Square2, FlowTest::Single});
    for (int placed = 0; placed < 3; ++placed) {
        const auto move = CarefulBot::ChooseMove(*g.scene.Player, *g.scene.Spawner);
        ASSERT_TRUE(move.has_value()) << "placement " << placed + 1 << ": the tray was played into a corner";
        ASSERT_TRUE(g.Place(move->Slot, move->Row, move->Column));
        g.Run(1.0f);
    }
}
