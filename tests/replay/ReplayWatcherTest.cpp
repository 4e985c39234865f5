// Watching a replay in the classic scene (headless, virtual clock): the
// watcher plays the recorded round through the game's own drag to the same
// score and end, and answers the player's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "../flow/FlowTestSupport.h"
#include "../persistence/PersistenceTestUtil.h"
#include "Managers/ReplayRecorder.h"
#include "Platform/TextFile.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/ReplayWatcher.h"
#include "Simulation/ClassicSimulation.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Platform::Key;
using Platform::KeyPress;

namespace {

// A greedy round of the simulator, as its recorded replay.
const Replay& Recorded()
{
    static const Replay replay = [] {
        TestUtil::TempFolder dir;
        GameSceneBase::ReplayFolder = dir.path;
        GameSceneBase::ReplayKeepLast = 0;
        const Simulation::ClassicSimulation simulation(PLORRIX_SOURCE_DIR "/assets");
        simulation.PlayGameInScene(4, ClassicBot::Kind::Random); // the scene records its replays
        GameSceneBase::ReplayFolder.clear();
        GameSceneBase::ReplayKeepLast = ReplayRecorder::KeptRounds;
        std::string error;
        const auto file = ReplayRecorder::Find(dir.path, "last");
        const auto text = Platform::ReadTextFile(file.value_or(""), Replay::FileLimits.MaxBytes, error);
        return ReadReplay(text.value_or(""), error).value_or(Replay{});
    }();
    return replay;
}

struct Watching : FlowTest::Classic {
    ReplayWatcher* watcher = nullptr;
    explicit Watching(const Replay& replay) : Classic(true, false)
    {
        Record() = ClassicModeData{};
        watcher = ReplayWatcher::AddTo(scene, replay);
        Start();
    }
    bool Press(Key key) { return engine->GetInput().KeyDown(KeyPress{key, false}); }
    // At 8x until the round is over (or a long while has passed).
    void WatchToTheEnd()
    {
        for (int i = 0; i < 3; ++i) Press(Key::Up);
        for (int second = 0; second < 3000 && !scene.Controller->IsGameStateEnded; ++second) Run(1.0f);
    }
};

} // namespace

TEST(ReplayWatcher, PlaysTheRoundToItsRecordedEnd)
{
    const Replay& replay = Recorded();
    ASSERT_GT(replay.Moves.size(), 5u);
    ASSERT_TRUE(replay.Over);
    Watching watching(replay);
    watching.WatchToTheEnd();
    EXPECT_EQ(watching.watcher->Speed(), 8);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 8.0f);
    EXPECT_FALSE(watching.watcher->IsBroken());
    EXPECT_EQ(watching.watcher->MovesShown(), static_cast<int>(replay.Moves.size()));
    EXPECT_TRUE(watching.scene.Controller->IsGameStateEnded);
    EXPECT_EQ(watching.scene.Controller->CurrentScore(), replay.Score);
}

TEST(ReplayWatcher, ADailyReplayIsDealtFromItsSeedWhateverTheDay)
{
    Replay replay = Recorded();
    replay.Mode = "daily";
    replay.Date = "2020-02-02";
    Watching watching(replay);
    watching.WatchToTheEnd();
    EXPECT_FALSE(watching.watcher->IsBroken());
    EXPECT_EQ(watching.scene.Controller->CurrentScore(), replay.Score);
}

TEST(ReplayWatcher, PausesStepsAndLeavesByKey)
{
    Watching watching(Recorded());
    bool left = false;
    watching.watcher->onLeave = [&left] { left = true; };
    watching.Run(5.0f);
    const int shown = watching.watcher->MovesShown();
    EXPECT_GT(shown, 0);
    watching.Press(Key::Space);
    // A shape already in hand lands; then nothing moves.
    watching.Run(1.0f);
    const int paused = watching.watcher->MovesShown();
    EXPECT_LE(paused, shown + 1);
    watching.Run(10.0f);
    EXPECT_EQ(watching.watcher->MovesShown(), paused);
    watching.Press(Key::Right);
    watching.Run(3.0f);
    EXPECT_EQ(watching.watcher->MovesShown(), paused + 1);
    EXPECT_TRUE(watching.watcher->IsPaused());
    // The round's own keys are the watcher's while it plays: 1 picks nothing up.
    EXPECT_TRUE(watching.Press(Key::Digit1));
    EXPECT_EQ(watching.scene.Player->CurrentShape(), nullptr);
    watching.Press(Key::Down);
    EXPECT_EQ(watching.watcher->Speed(), 1);
    watching.Press(Key::Escape);
    EXPECT_TRUE(left);
}

TEST(ReplayWatcher, AReplayTheGameRefusesIsSaidToBeBroken)
{
    Replay replay = Recorded();
    // The second move onto the first one's cell.
    replay.Moves[1].Row = replay.Moves[0].Row;
    replay.Moves[1].Column = replay.Moves[0].Column;
    Watching watching(replay);
    watching.Run(20.0f);
    EXPECT_TRUE(watching.watcher->IsBroken());
    EXPECT_EQ(watching.watcher->MovesShown(), 1);
}
