#pragma once
// GameSceneBase: the controller of a game scene, the classic one and the base
// of the journey controller. It owns the round's score, best score and revive
// bookkeeping; turns placements into points; decides at game over between the
// revive offer and the result; keeps the in-memory save record up to date
// after every placement; unlocks Journey mode at 800 points; and chooses the
// prompt the result panel follows with.
//
// One controller is live at a time (Inst, also the rules' IGameSceneContext,
// the tray's IShapeSpawnerContext, the panels' IGameSceneUIContext and the
// game manager's IGameSceneController), set when its scene root is
// enabled and cleared when it is disabled. The scene root stays alive while
// the player is in another scene; entering again rebuilds the round from the
// in-memory record.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Enums.h"
#include "Core/PoolInformation.h"
#include "Entities/ClassicModeData.h"
#include "Managers/IGameSceneController.h"
#include "Managers/ReplayRecorder.h"
#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "Rules/GamePlay.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/IShapeSpawnerContext.h"
#include "UI/IGameSceneUI.h"
#include "UI/IGameSceneUIContext.h"

namespace Platform {
class Text;
}

namespace DrennGames::FrameWork {

class GameSceneBase : public Platform::Cloneable<GameSceneBase>,
                      public IGameSceneContext,
                      public IGameSceneController,
                      public IShapeSpawnerContext,
                      public UI::IGameSceneUIContext {
public:
    static constexpr float FloatingTextDelaySeconds = 0.45f;
    static constexpr float NoSpaceLeftDelaySeconds = 1.0f;
    static constexpr float NoSpaceLeftSeconds = 1.5f;
    static constexpr float ResultPanelDelaySeconds = 2.5f;

    // The live controller, or null.
    static inline GameSceneBase* Inst = nullptr;

    // --- fields, in the order the game keeps them (scene data first) ---
    UI::IGameSceneUI* ui = nullptr;
    // Keeps an adapter that `ui` points at alive as long as the controller.
    std::shared_ptr<UI::IGameSceneUI> ownedUi;
    GamePlay* player = nullptr;
    Defines::GameMode Mode = Defines::GameMode::Classic;
    bool IsGameStateEnded = false;

protected:
    int currentScore = 0;
    int bestScore = 0;
    int currentFailedCount = 0;
    int reviveCount = 0;
    float reviveDelaySeconds = 0.0f;

public:
    std::vector<PoolInformation> poolInfos;

protected:
    // What the journey controller answers the tray with (the classic one
    // never deals rockets).
    bool isSpawnRocket = false;
    float rocketSpawnChance = 0.0f;

public:
    // --- lifecycle (the enable and disable hooks) ---
    void OnEnable() override;
    void OnDisable() override;
    // Into the background (and so before a window closes): a classic round
    // already over unlocks Journey now rather than when its result's buttons
    // would have appeared.
    void OnApplicationPause(bool paused) override;

    // --- the round ---
    virtual void StartGamePlay();
    void OnStartNewGame(bool isSendFailedEvent) override;
    void OnGameOver() override;
    void EnableResultWithGameOverEffect() override;
    void OnRevive() override;
    void UpdatePlayData() override;
    // Classic: the classic record, one transaction of its own.
    void SavePlayData() override;
    void ChangeSceneToMain() override;
    void UpdateScore(int shapeBlockCount, int totalLineClearCount, int currentComboCount,
                     Platform::Vector2 position) override;
    // The tray's const queries stay visible beside the controller's own.
    using IShapeSpawnerContext::GetAllCurrentCollectCount;
    using IShapeSpawnerContext::GetCollectCompletedJewelColors;
    virtual int GetAllCurrentCollectCount();
    virtual bool IsReachedAchievement(float ratio);
    void OnGameClear() override;
    virtual std::vector<Defines::BlockColor> GetCollectCompletedJewelColors();
    virtual void LoadNextLevel();
    virtual void RetryCurrentLevel();
    void AddBubbleRectTr(Platform::Node* bubbleRectTr) override;
    void RemoveBubbleRectTr(Platform::Node* bubbleRectTr) override;
    Defines::EventType GetEventType() override;

    // --- reports of the rules ---
    void OnUpdateCombo(int currentComboDuration, int maxComboDuration, int currentComboCount,
                       bool isChangeThemeUI) override;
    void OnActiveComboCountImage(int currentComboCount, Platform::Vector2 position) override;
    void EnableMatchImage(int matchLinesCount, Platform::Vector2 position) override;
    void RestoreThemeUI(bool isPlayWithParticle) override;
    Defines::GameMode GetMode() const override { return Mode; }
    int CurrentScore() const override { return currentScore; }

    // --- panels ---
    bool IsSuccessUnlockJourneyMode() override;
    void ActivePausePanelOnApplicationPaused() override;
    void ClosePausePanel();
    void ActiveQuitPanel() override;

    // --- replays ---
    // Where classic rounds are recorded (the data folder's replays/ in the
    // game; empty: not recorded) and how many the folder keeps (0: all).
    static inline std::filesystem::path ReplayFolder;
    static inline int ReplayKeepLast = ReplayRecorder::KeptRounds;
    // The mode of the scene's rounds: "classic", or "daily" for the daily
    // challenge (a round of its own record, dealt from the day's seed).
    std::string RoundMode = "classic";
    // The day the daily round in play counts for: the local date it began on.
    std::string RoundDate;
    bool IsDaily() const { return RoundMode == "daily"; }
    // What the menu chose for the next entry into the scene ("classic" or
    // "daily"); taken when the scene starts. None: the mode stays.
    static inline std::optional<std::string> RequestedMode;
    // "Daily <date>" over the HUD while a daily round is played (scene data; may be null).
    Platform::Text* dailyCaption = nullptr;
    const ReplayRecorder& Replays() const { return replays; }
    const Replay* LastReplay() const override;
    std::string LastReplayFile() const override;
    // When set, decides at game over whether a revive is taken at once, in
    // place of the offer (a replay being watched takes the revives its player took).
    std::function<bool()> ReviveDecision;

    // --- readers ---
    int BestScore() const { return bestScore; }
    int CurrentFailedCount() const override { return currentFailedCount; }
    int ReviveCount() const { return reviveCount; }
    float ReviveDelaySeconds() const { return reviveDelaySeconds; }
    // Whether a revive would be offered now (count, delay and a ready rewarded advert).
    bool IsReviveOfferable() const;

    // A saved round counts only with a real shape in its tray; otherwise its
    // IsExistPlayData is cleared.
    template <class TRecord>
    static void ValidatePlayData(TRecord& record)
    {
        bool hasShape = false;
        if (record.SpawnedShapeDatas)
            for (const auto& slot : *record.SpawnedShapeDatas) hasShape = hasShape || slot.ShapeId != -1;
        if (!record.IsExistPlayData || !hasShape) record.IsExistPlayData = false;
    }

protected:
    // A round that is over keeps no generator: the next one gets its own seed.
    template <class TRecord>
    static void ForgetRoundRandom(TRecord& record)
    {
        record.RandomSeed.clear();
        record.RandomState.clear();
        record.ScheduledDynamicSetType = 0;
        record.CurrentPredictionSetSpawnCount = 0;
        if constexpr (requires { record.SpawnTableTiers; }) record.SpawnTableTiers.clear();
    }
    void Init();
    Platform::Routine ReviveDelayAsync();
    // The classic record in memory: the user-data manager's, or this scene's own without one.
    ClassicModeData& ClassicRecord();
    // The running round into the in-memory record, and that record to storage.
    void SaveClassicRecord();

    Platform::RoutineHandle reviveDelayRoutine;
    ClassicModeData localClassicRecord;
    // The classic round's replay: begun with the round, a move per placement step.
    void BeginReplay(const ClassicModeData* resumedFrom);
    // The placement just resolved into the round's replay (once: a later call for the same move does nothing).
    void RecordPlacement();
    // What the replay keeps of the mission after a placement (a journey level's counts; classic: none).
    virtual std::vector<int> MissionProgress() const { return {}; }
    // A new daily round: today's date and seed.
    void PrepareDailyRound();
    void ShowDailyCaption();
    ClassicModeData localDailyRecord;
    ReplayRecorder replays;
    int linesSinceRecorded = 0;
    bool isReviveOffered = false;
    // The classic round is over for good (no revive left or it was declined).
    bool isRoundOver = false;
    // Journey was unlocked in the background: the next unlock check (the
    // result's buttons) still answers yes once.
    bool isJourneyUnlockNewsPending = false;
};

} // namespace DrennGames::FrameWork
