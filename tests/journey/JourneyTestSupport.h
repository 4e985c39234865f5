/*
 * Joins a board, a LevelPlay, its effect controller and an achievement panel into one fixture,
 * Level, that a test lays out by hand and then plays. Bubble overlays reach the LevelPlay through
 * the scene context, and clears and game overs come back through it as counters. Collect notices
 * travel by a static panel event instead, so a NoticeLog is not tied to one level. The free
 * functions build the targets, missions and gear records that the fixture takes.
 */
#pragma once
// A headless journey level: the board fixture plus a LevelPlay with its
// mission keeper, a scene controller that forwards the bubbles and counts
// clears and game overs, the rocket pools, and a log of collect notices.
#include <algorithm>
#include <tuple>
#include <vector>

#include "../board/BoardTestUtil.h"
#include "Core/Exceptions.h"
#include "Entities/LevelData.h"
#include "Rules/GameEffectController.h"
#include "Rules/Gear.h"
#include "Rules/LevelPlay.h"
#include "Rules/RocketEffect.h"
#include "UI/AchievementPanel.h"

namespace JourneyTest {

using namespace BoardTest;
using Notice = std::tuple<BlockType, BlockColor, GearType>;

// Listens for as long as it lives. The listener captures this, so a copy would share the id and
// unhook the original when it died; deleting the copies also rules out moves.
struct NoticeLog {
    std::vector<Notice> seen;
    int id;
    NoticeLog()
    {
        // The position is dropped, so notices compare by type, colour and gear alone.
        id = UI::AchievementPanel::OnUpdateCollect.AddListener(
            [this](BlockType t, BlockColor c, GearType g, Platform::Vector3) { seen.emplace_back(t, c, g); });
    }
    ~NoticeLog() { UI::AchievementPanel::OnUpdateCollect.RemoveListener(id); }
    NoticeLog(const NoticeLog&) = delete;
    NoticeLog& operator=(const NoticeLog&) = delete;
    int CountOf(Notice n) const { return static_cast<int>(std::count(seen.begin(), seen.end(), n)); }
};

class JourneyScene : public IGameSceneContext {
public:
    LevelPlay* play = nullptr;
    void AddBubbleRectTr(Platform::Node* n) override
    {
        // Null until Level links its LevelPlay; an overlay announced before that is dropped.
        if (play) play->AddBubbleRectTr(n);
    }
    void RemoveBubbleRectTr(Platform::Node* n) override
    {
        if (play) play->RemoveBubbleRectTr(n);
    }
    void OnUpdateCombo(int, int, int, bool) override {}
    void RestoreThemeUI(bool) override {}
    void OnGameClear() override { ++clears; }
    void OnGameOver() override { ++gameOvers; }
    void SetRocketSpawn(bool on, float chance) override
    {
        rocketSpawn = on;
        rocketChance = chance;
    }
    // Counted rather than flagged, so a test can tell one call from two.
    int clears = 0;
    int gameOvers = 0;
    bool rocketSpawn = false;
    float rocketChance = 0;
};

// A collect target.
inline CollectData Want(BlockType type, BlockColor color, GearType gear, int count)
{
    CollectData data;
    data.BlockType = type;
    data.BlockColor = color;
    data.GearType = gear;
    data.Count = count;
    return data;
}
inline CollectData WantGear(GearType gear, int count) { return Want(BlockType::Gear, BlockColor::None, gear, count); }

inline Achievement CollectMission(std::vector<CollectData> targets)
{
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::move(targets);
    return mission;
}
inline Achievement ScoreMission(int score)
{
    Achievement mission;
    mission.AchievementType = AchievementType::ScoreReached;
    // A score mission keeps its goal in Count, whereas a collect mission keeps one count per
    // target.
    mission.Count = score;
    return mission;
}

inline ExistGearData GearRecord(std::vector<Platform::Vector2Int> cells, GearType gear, int count = 1,
                                LayerType layer = LayerType::None)
{
    auto record = ExistGearData::CreateGearBlockData(std::move(cells), gear, 40);
    // Set after the factory call, so these replace whatever it chose.
    record.Count = count;
    record.LayerType = layer;
    return record;
}
inline ExistGearData LemonRecord(int row, int column, int count = 4)
{
    // The given cell is the corner with the lowest row and column: (3, 3) covers (3, 3), (3, 4),
    // (4, 3) and (4, 4).
    return GearRecord({{row, column}, {row, column + 1}, {row + 1, column}, {row + 1, column + 1}}, GearType::BoxLemon,
                      count);
}

struct Level : Board {
    JourneyScene journey;
    LevelPlay* play = nullptr;
    UI::AchievementPanel* panel = nullptr;
    GameEffectController* effects = nullptr;
    // Handed to the panel by address, so it is a member that lasts as long as the fixture, not a
    // local.
    Achievement mission = ScoreMission(0);

    explicit Level(int size = 8) : Board(size)
    {
        // The context is one static pointer: a Level built while another is alive takes over its
        // bubble and game-over calls.
        IGameSceneContext::Inst = &journey;
        Platform::Node* prefabs = engine.CreateRoot("JourneyPrefabs", false);
        Platform::Node* rocket = prefabs->CreateChild(RocketEffect::PoolKey);
        rocket->AddComponent<RocketEffect>();
        ContentsServices::RegisterPool(RocketEffect::PoolKey, rocket);
        for (const char* key : {LevelPlay::RocketTargetKey, RocketEffect::TrailKey, RocketEffect::CollisionKey})
            ContentsServices::RegisterPool(key, prefabs->CreateChild(key));

        Platform::Node* node = canvas->CreateChild("LevelPlay");
        play = node->AddComponent<LevelPlay>();
        effects = node->AddComponent<GameEffectController>();
        panel = canvas->CreateChild("Achievement")->AddComponent<UI::AchievementPanel>();
        journey.play = play;
        play->board = board;
        play->effectController = effects;
        play->panelAchievement = panel;
        // Handing over the cells here lets a test break lines without going through
        // RequestLevelPlay.
        play->SetSpawnedCellBlocks(board->GetSpawnedCellBlocks());
        panel->Initialize(&mission);
    }
    ~Level()
    {
        // An older Level that dies late must not detach a newer one, hence the comparison.
        if (IGameSceneContext::Inst == &journey) IGameSceneContext::Inst = nullptr;
    }

    // A second controller that the frame loop does not update: the bubbles
    // register with it and a test drives its pulse by hand.
    LevelPlay* QuietPlay()
    {
        Platform::Node* node = canvas->CreateChild("QuietLevelPlay");
        node->SetActive(false);
        LevelPlay* quiet = node->AddComponent<LevelPlay>();
        // Bubbles set before this call stay with the first LevelPlay, so call it before SetBubble.
        journey.play = quiet;
        return quiet;
    }
    void SetMission(Achievement m)
    {
        mission = std::move(m);
        panel->Initialize(&mission);
    }
    void FillRow(int row, BlockColor color = BlockColor::Red)
    {
        // Filled cells are skipped, so gears, jewels and a crossing column laid earlier keep their
        // content while the row still ends up full.
        for (int c = 0; c < board->TotalColumns(); ++c)
            if (!At(row, c)->IsFilled) FillNormal(row, c, color);
    }
    void FillColumn(int column, BlockColor color = BlockColor::Red)
    {
        for (int r = 0; r < board->TotalRows(); ++r)
            if (!At(r, column)->IsFilled) FillNormal(r, column, color);
    }
    void PutGear(const ExistGearData& record)
    {
        const std::vector<ExistGearData> gears{record};
        GameBoard::SetExistDatasOnBoard(board->SpawnedCellBlocks(), nullptr, &gears, nullptr, false);
    }
    void PutJewel(int row, int column, BlockColor color)
    {
        At(row, column)->FillBlock(ExistBlockData::CreateJewelBlockData(row, column, color, 2));
    }
    // Breaks the given full rows and columns as a placement would.
    Platform::RoutineHandle Break(std::vector<int> rows, std::vector<int> columns = {})
    {
        std::vector<GamePlay::Line> rowLines;
        std::vector<GamePlay::Line> columnLines;
        for (int r : rows) rowLines.push_back(play->GetAllFilledOrHighlightedRowBlocks(r));
        for (int c : columns) columnLines.push_back(play->GetAllFilledOrHighlightedColumnBlocks(c));
        // The first pass already runs inside this call, so the board has changed on return; later
        // passes need Run.
        return play->StartCoroutine(play->BreakAllMatchedLinesAsync(rowLines, columnLines));
    }
    // Slots follow the order of the mission's targets; at() throws for an index past the last one.
    int SlotCount(size_t k) const { return panel->SpawnedCollectSlots().at(k).CurrentCollectCount; }
};

} // namespace JourneyTest
