// Journey rules on the largest boards: starting the last designer level of
// season 2 (12x12 board built and filled from its records), and choosing a
// rocket's target on a full 12x12 board when only the last class of the
// fixed order (plain blocks of a colour) can answer.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Rules/GameBoard.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/LevelPlay.h"
#include "UI/AchievementPanel.h"

using namespace DrennGames;
using namespace DrennGames::Defines;

namespace {

// Sets up a scene with a board, a level player and an achievement panel, and times two of the
// level player's calls on it. Sprites answers every key from memory, so no image file is read, and
// Journey registers itself as the global scene context for as long as it lives. Both benchmarks
// first give the panel its mission and then request the level; one repeats that request, the other
// only the target choice that follows it.
class Sprites : public Platform::IResourceStore {
public:
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    // Made at the first request for a key and kept; the map owns the sprite through a pointer, so
    // the returned address stays valid while the store lives.
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        auto& slot = sprites_[key];
        if (!slot) slot = std::make_unique<Platform::Sprite>(Platform::Sprite{key, {100, 100}});
        return slot.get();
    }

private:
    std::map<std::string, std::unique_ptr<Platform::Sprite>> sprites_;
};

struct Journey : IGameSceneContext {
    Platform::Engine engine;
    GameBoard* board = nullptr;
    LevelPlay* play = nullptr;
    UI::AchievementPanel* panel = nullptr;

    Journey()
    {
        // Comes first, so the store is in place before any node or component is created.
        engine.SetResources(std::make_unique<Sprites>());
        Platform::Node* prefabs = engine.CreateRoot("Prefabs", false);
        Block::RegisterBoardPools(prefabs);
        Platform::Node* canvas = engine.CreateCanvas("Canvas");
        board = canvas->CreateChild("Board")->AddComponent<GameBoard>();
        play = canvas->CreateChild("LevelPlay")->AddComponent<LevelPlay>();
        panel = canvas->CreateChild("Achievement")->AddComponent<UI::AchievementPanel>();
        play->board = board;
        play->panelAchievement = panel;
        // Registered last, when play is already set: the bubble callbacks below pass straight
        // through it.
        IGameSceneContext::Inst = this;
    }
    ~Journey() override
    {
        // Cleared only if it still points here, so a context registered later is left alone.
        if (IGameSceneContext::Inst == this) IGameSceneContext::Inst = nullptr;
    }
    void AddBubbleRectTr(Platform::Node* n) override { play->AddBubbleRectTr(n); }
    void RemoveBubbleRectTr(Platform::Node* n) override { play->RemoveBubbleRectTr(n); }
    void OnUpdateCombo(int, int, int, bool) override {}
    void RestoreThemeUI(bool) override {}
};

LevelData LastLevel()
{
    std::ifstream in(std::string(PLORRIX_SOURCE_DIR) + "/tools/data/levels/Season2_Level10.json");
    std::stringstream text;
    text << in.rdbuf();
    // Text that yields no level gives a default LevelData.
    return LevelData::FromJson(text.str()).value_or(LevelData{});
}

void BM_LevelStart_12x12(benchmark::State& state)
{
    Journey journey;
    const LevelData level = LastLevel();
    journey.panel->Initialize(&*level.Achievement);
    for (auto _ : state) {
        JourneyModeData record;
        // The same LevelPlay takes every request with no teardown between them, so from the second
        // iteration on a start also meets what the previous one left.
        journey.play->RequestLevelPlay(record, level);
        benchmark::DoNotOptimize(journey.play->SpawnedBlockList().data());
    }
}
BENCHMARK(BM_LevelStart_12x12)->Unit(benchmark::kMicrosecond);

void BM_PriorityTarget_Full12x12(benchmark::State& state)
{
    Journey journey;
    LevelData level;
    level.Clear();
    level.SetSize(12, 12);
    std::vector<ExistBlockData> blocks;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            blocks.push_back(
                ExistBlockData::CreateNormalBlockData(r, c, (r + c) % 2 ? BlockColor::Red : BlockColor::Blue, 1));
    level.ExistBlockDataList = blocks;
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    // The board holds no gear and no jewel, so the first two goals find nothing and only the 72
    // red blocks can serve the third.
    mission.CollectDatas = std::vector{CollectData{BlockType::Gear, BlockColor::None, GearType::Bubble, 3, 0},
                                       CollectData{BlockType::Jewel, BlockColor::Green, GearType::None, 3, 0},
                                       CollectData{BlockType::Normal, BlockColor::Red, GearType::None, 30, 0}};
    journey.panel->Initialize(&mission);
    JourneyModeData record;
    // Requested once ahead of the loop, so building the board is not part of the measured time.
    journey.play->RequestLevelPlay(record, level);
    for (auto _ : state) benchmark::DoNotOptimize(journey.play->GetPriorityTargetBlock());
}
BENCHMARK(BM_PriorityTarget_Full12x12)->Unit(benchmark::kMicrosecond);

} // namespace
