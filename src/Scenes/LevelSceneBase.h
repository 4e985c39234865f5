#pragma once
// LevelSceneBase: the controller of a journey level scene. It runs on the
// classic controller's round machinery and replaces its slots for levels:
// the level start from GameManager's target level and the journey record,
// score events for the mission keeper instead of the count-up, failure with
// the failed count, the clear that advances the player's level, the revive
// and the journey save record. The HUD's journey parts come through levelUi;
// without one the round still runs (tests, the simulator).
#include <optional>
#include <vector>

#include "Entities/JourneyModeData.h"
#include "Entities/LevelData.h"
#include "Rules/LevelPlay.h"
#include "Scenes/GameSceneBase.h"
#include "UI/ILevelSceneUI.h"

namespace DrennGames::FrameWork {

class LevelSceneBase : public Platform::Cloneable<LevelSceneBase, GameSceneBase> {
public:
    // --- scene data ---
    LevelPlay* levelPlayer = nullptr; // the same controller as player
    UI::ILevelSceneUI* levelUi = nullptr;

    // The level being played (set by StartGamePlay).
    const std::optional<LevelData>& CurrentLevelData() const { return currentLevelData; }
    // The journey record in memory (the user-data manager's).
    static JourneyModeData* JourneyRecord();

    // --- the slots a level replaces ---
    void OnEnable() override;
    void StartGamePlay() override;
    void OnStartNewGame(bool isSendFailedEvent) override;
    // The result's next and retry: both play the target level (the next one
    // after a clear, the same one after a failure).
    void LoadNextLevel() override;
    void RetryCurrentLevel() override;
    void OnGameOver() override;
    void EnableResultWithGameOverEffect() override;
    void OnRevive() override;
    void UpdatePlayData() override;
    // The journey record (board, gears, bubbles, tray, mission progress); never in an editor test play.
    void SavePlayData() override;
    // Tray slots of a saved attempt whose shape the catalogue lacks are emptied, with a kept copy.
    void DropUnknownTrayShapes(JourneyModeData& record);
    void ChangeSceneToMain() override;
    void UpdateScore(int shapeBlockCount, int totalLineClearCount, int currentComboCount,
                     Platform::Vector2 position) override;
    int GetAllCurrentCollectCount() override;
    bool IsReachedAchievement(float ratio) override;
    void OnGameClear() override;
    std::vector<Defines::BlockColor> GetCollectCompletedJewelColors() override;
    void AddBubbleRectTr(Platform::Node* bubbleRectTr) override;
    void RemoveBubbleRectTr(Platform::Node* bubbleRectTr) override;
    Defines::EventType GetEventType() override;

    // --- what the tray and the mission keeper read and set ---
    int GetAllCurrentCollectCount() const override;
    std::vector<Defines::BlockColor> GetCollectCompletedJewelColors() const override;
    bool IsSpawnRocket() const override { return isSpawnRocket; }
    float RocketSpawnChance() const override { return rocketSpawnChance; }
    void SetRocketSpawn(bool spawnRocket, float chance) override;

    // A fresh attempt started next is dealt as after this many failures of
    // its level (a replay being watched or checked); taken when it starts.
    static inline std::optional<int> RequestedFailedCount;

    // Rounds started (fresh or resumed) since construction; tools count attempts with it.
    int StartedCount() const { return startedCount; }
    bool IsCleared() const { return isCleared; }

protected:
    std::vector<int> MissionProgress() const override;

private:
    void SendFailedEvent() const;
    // The attempt's replay, begun with it (never in an editor test play, nor for a level that could not be dealt).
    void BeginLevelReplay(const JourneyModeData* resumedFrom, bool isTestPlay);

    std::optional<LevelData> currentLevelData;
    int startedCount = 0;
    bool isCleared = false;
    // The level started without its shapes: its end is no failure of the player's.
    bool isUndealt = false;
};

} // namespace DrennGames::FrameWork
