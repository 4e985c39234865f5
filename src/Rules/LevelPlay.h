#pragma once
// LevelPlay: the rules controller of a journey level. It keeps the classic
// placement rules and changes what a level needs:
//   - the board has the level's size and starts from the level's layout, or
//     from the saved state of an interrupted attempt;
//   - a full line takes hits instead of emptying: each pass hits every cell
//     of the lines once (bubble, then ice, then the content; a gear once per
//     line through its owner), and the lines of the placement are hit again
//     while all their cells are still filled;
//   - an unprotected rocket on a broken line flies to a cell chosen for the
//     mission and hits it; a rocket hit that way launches in the next volley;
//   - every hit tells the mission keeper what it collected; a complete
//     mission after a placement clears the level;
//   - bubbles on the board pulse at random; no tutorial, no combo effects.
//
// The scene controller owns score, failures, revive and results; it sets up
// the mission keeper (panelAchievement) before RequestLevelPlay and reaches
// the rules through IGameSceneContext for bubbles, clear and game over.
#include <set>
#include <vector>

#include "Core/Enums.h"
#include "Entities/JourneyModeData.h"
#include "Entities/LevelData.h"
#include "Rules/GamePlay.h"
#include "Rules/ILevelShapeSpawner.h"
#include "Rules/MissionState.h"

namespace DrennGames {

class LevelPlay : public Platform::Cloneable<LevelPlay, GamePlay> {
public:
    static constexpr float maxBubbleBreathInterval = 2.5f;
    static constexpr float minBubbleBreathInterval = 1.0f;
    static constexpr int maxBreathingBubbleBlocksCount = 4;
    static constexpr float BubbleBreathScale = 1.1f;
    static constexpr float BubbleBreathHalfCycleSeconds = 0.5f;
    static constexpr float RepeatPassDelaySeconds = 0.3f;
    static constexpr float RocketVolleySeconds = 1.27f; // a flight takes 1.25 s
    // A pass always empties something, so lines run out of hits long before
    // this; it only guards against board data that never empties.
    static constexpr int MaxLinePasses = 64;
    static constexpr const char* RocketTargetKey = "rocket_target_ps";

    // --- wiring (scene data) --------------------------------------------------------------
    // The mission keeper (the HUD's AchievementPanel in the game).
    MissionState* panelAchievement = nullptr;
    // The tray in level mode (the classic spawner of the base stays unset).
    ILevelShapeSpawner* levelSpawner = nullptr;
    // Where the flying rockets and target markers go; the board's cell parent when not set.
    Platform::Node* rocketEffectParent = nullptr;

    // --- a level attempt ---------------------------------------------------------------------
    // Starts the level, or resumes the attempt the record holds. A board size
    // outside 8 to 12 is a data error (ArgumentOutOfRangeException), raised
    // before anything changes.
    void RequestLevelPlay(JourneyModeData& playData, const LevelData& levelData);
    void ReadLevelPlayData(const JourneyModeData& playData);
    void WriteLevelPlayData(JourneyModeData& playData) const;

    // --- breaking ---------------------------------------------------------------------------------
    Platform::Routine BreakAllMatchedLinesAsync(std::vector<Line> rowLines, std::vector<Line> columnLines) override;
    // One pass of hits over the lines, then the rocket volleys it set off.
    Platform::Routine BreakLineAsync(std::vector<Line> rowLines, std::vector<Line> columnLines);
    // Levels never play the "awsome" voice: 5 lines are "excellent", 6 and more "fantastic".
    static Defines::SoundKey GetLevelVoiceSoundKey(int totalLines);

    // --- after a placement -----------------------------------------------------------------------
    void RespawnWithUpdateStatus() override;
    bool IsMissionComplete() const;
    int GetAllCurrentCollectCount() const;
    void OnGameClear();
    void PlayGameOverEffect() override;
    // Revive: input unlocked, the tray replaced by the revive wave.
    void OnRevive() override;
    std::vector<Shape*> TrayShapes() const override;
    Shape* TrayShapeInSlot(int slot) const override;

    // --- rockets ------------------------------------------------------------------------------------
    // The cell the next rocket aims at, or null. Asked once per rocket, so
    // each choice sees the board as the rockets before it left it.
    Block* GetPriorityTargetBlock();
    Block* GetRandomNormalBlock(const std::vector<Defines::BlockColor>& colors);
    Block* GetRandomJewelBlock(const std::vector<Defines::BlockColor>& colors);
    Block* GetRandomBubbleBlock();
    Block* GetRandomLayerBlock();
    Block* GetRandomRocketBlock();
    Block* GetRandomDollBoxBlock();
    Block* GetRandomLemonBoxBlock();
    // Launches one rocket from its cell; false when no flight effect could be had.
    bool LaunchRocket(Block* rocketBlock);
    const std::vector<Defines::TargetPriorityType>& CustomPriorityTargetTypes() const
    {
        return customPriorityTargetTypes;
    }
    void SetCustomPriorityTargetTypes(std::vector<Defines::TargetPriorityType> types)
    {
        customPriorityTargetTypes = std::move(types);
    }
    // Every rocket launched so far and where it aimed (the target's row and
    // column), in launch order; tools read it after each placement.
    struct LaunchRecord {
        int FromRow = 0, FromColumn = 0, TargetRow = 0, TargetColumn = 0;
    };
    const std::vector<LaunchRecord>& LaunchedRockets() const { return launchedRockets; }
    void ClearLaunchedRockets() { launchedRockets.clear(); }

    // --- bubbles ----------------------------------------------------------------------------------------
    void AddBubbleRectTr(Platform::Node* bubble);
    void RemoveBubbleRectTr(Platform::Node* bubble);
    const std::vector<Platform::Node*>& BubbleRectTrList() const { return bubbleRectTrList; }
    void PlayUpdate() override;
    void BubbleBreathUpdate(float deltaTime);
    float NextBubbleBreathInterval() const { return nextBubbleBreathInterval; }
    float CurrentBubbleBreathInterval() const { return currentBubbleBreathInterval; }

    void OnDisable() override;

protected:
    void StartNoSpaceCheck(float delaySeconds) override;

private:
    // One candidate drawn uniformly with the rules generator, or null.
    Block* PickRandom(const std::vector<Block*>& candidates);
    template <typename Pred>
    std::vector<Block*> Candidates(Pred pred) const;
    void PlayLinesFeedback(const std::vector<Line>& rowLines, const std::vector<Line>& columnLines);
    void ResetBubbles();

    std::vector<Defines::TargetPriorityType> customPriorityTargetTypes;
    std::vector<Block*> breakRocketList;
    std::vector<Block*> breakGearBlockList;
    std::vector<Platform::Node*> bubbleRectTrList;
    std::set<int> randomIndexHashSet;
    float currentBubbleBreathInterval = 0.0f;
    float nextBubbleBreathInterval = maxBubbleBreathInterval;
    std::vector<LaunchRecord> launchedRockets;
};

} // namespace DrennGames
