/*
 * Runs one attempt at a journey level, from the saved record to its result. StartGamePlay takes
 * the target level from the game manager, resumes or resets the counters, sets up the mission and
 * then the board, and opens a replay. The attempt ends in OnGameClear or in OnGameOver, which may
 * lead to a revive first. UpdatePlayData copies the round into the shared journey record or
 * empties it there, depending on IsGameStateEnded, so that flag must be right before each call.
 */
#include "Scenes/LevelSceneBase.h"

#include "Core/DrennDefines.h"
#include "Entities/RecordLimits.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Rules/ContentsServices.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/ShapeSpawner.h"
#include "Services/AttributionService.h"
#include "UI/AchievementPanel.h"

namespace DrennGames::FrameWork {

using namespace Defines;

namespace {

void LockUIClose()
{
    if (GameManager::IsExist()) GameManager::Instance()->LockUIClose();
}

} // namespace

// Gives a pointer to the live record, not a copy: writes through it take effect in memory at once
// but still need a save call to be kept. It is null without a user-data manager, so callers test
// it first.
JourneyModeData* LevelSceneBase::JourneyRecord()
{
    return UserDataManager::IsExist() ? &UserDataManager::Instance()->JourneyPlayData : nullptr;
}

// --- lifecycle ----------------------------------------------------------------------------------------

void LevelSceneBase::OnEnable()
{
    Init();
    Mode = GameMode::Level;
    if (UserDataManager::IsExist() && GameManager::IsExist() && levelPlayer) StartGamePlay();
}

// --- the round ------------------------------------------------------------------------------------------

void LevelSceneBase::StartGamePlay()
{
    // The mission intro unlocks the back button when it ends.
    LockUIClose();
    JourneyModeData* record = JourneyRecord();
    if (!record || !GameManager::IsExist() || !GameManager::Instance()->TargetLevelData || !levelPlayer) return;

    // Done before the record is validated and handed to the rules, so that neither has to deal
    // with a shape the catalogue lacks.
    if (record->IsExistPlayData) DropUnknownTrayShapes(*record);
    ValidatePlayData(*record);
    // This is a copy, so the level being played stays the same when OnGameClear moves the
    // manager's target on.
    currentLevelData = GameManager::Instance()->TargetLevelData;
    const auto& testPlay = GameManager::Instance()->LevelEditTestPlayMode();
    // Kept in a constant, so that the counters, the replay and the analytics event below all
    // follow the same answer while the round changes the record.
    const bool isResume = record->IsExistPlayData;
    if (isResume) {
        currentFailedCount = record->FailedCount;
        currentScore = record->Score;
        reviveCount = record->ReviveCount;
    } else {
        // The failures of this level in this run stay: they lower the tier.
        currentScore = 0;
        reviveCount = 0;
        // An editor test play is dealt as after its failed count, from its wave on.
        if (testPlay) currentFailedCount = testPlay->FailedCount;
        // A requested count wins over the editor's: with 2 from the test play and 5 requested, the
        // level is dealt at 5. The request is good for one start, and the reset below drops it
        // even when a resumed attempt did not use it.
        if (RequestedFailedCount) currentFailedCount = *RequestedFailedCount;
    }
    RequestedFailedCount.reset();
    // Set on every start, 0 included, so that the wave of an earlier test play does not carry
    // over.
    if (levelPlayer->levelSpawner) levelPlayer->levelSpawner->SetFirstLevelWave(testPlay ? testPlay->WaveCount : 0);
    IsGameStateEnded = false;
    isCleared = false;
    isSpawnRocket = currentLevelData->IsSpawnRocket;
    rocketSpawnChance = currentLevelData->RocketSpawnChance;

    // Points into currentLevelData, so it holds only until the next start assigns that again. It
    // is null for a level without a mission, and the mission keeper is then not initialised.
    const Achievement* mission = currentLevelData->Achievement ? &*currentLevelData->Achievement : nullptr;
    if (levelUi) levelUi->InitializeLevel(mission, currentLevelData->LevelNumber);
    // The mission keeper counts from the level's targets before the board exists.
    if (levelPlayer->panelAchievement && mission) levelPlayer->panelAchievement->Initialize(mission);
    // A copy from before the rules start: record points at live data that the new round goes on to
    // change, while the replay needs the state it resumed from.
    const JourneyModeData resumedFrom = *record;
    levelPlayer->RequestLevelPlay(*record, *currentLevelData);
    // Asked after RequestLevelPlay, because the tray loads its catalogue there, and before
    // BeginLevelReplay, which records nothing for an undealt attempt.
    isUndealt = levelPlayer->levelSpawner && !levelPlayer->levelSpawner->CanDeal();
    BeginLevelReplay(isResume ? &resumedFrom : nullptr, testPlay.has_value());
    if (isUndealt)
        Platform::Log::Error("Journey season " + std::to_string(currentLevelData->SeasonNumber) + " level " +
                             std::to_string(currentLevelData->LevelNumber) +
                             ": the shapes could not be loaded, so this attempt is not counted");
    // The board's fresh cells take the HUD's base look.
    RestoreThemeUI(false);
    ++startedCount;
    if (GameManager::IsExist()) GameManager::Instance()->ShowBannerAd();
    // A resume carries on the same attempt, so only a fresh start sends the event.
    if (!isResume && AnalyticsManager::IsExist())
        AnalyticsManager::Instance()->SendEventOnPlayLevel(currentLevelData->SeasonNumber,
                                                           currentLevelData->LevelNumber);
}

void LevelSceneBase::BeginLevelReplay(const JourneyModeData* resumedFrom, bool isTestPlay)
{
    linesSinceRecorded = 0;
    isReviveOffered = false;
    // An attempt left for another (a restart from the pause panel) ends its replay where it
    // stopped, with the score of its last recorded move (the new attempt's has been reset).
    if (replays.IsRecording()) replays.Finish(replays.Current().Score, false);
    // An empty folder turns recording off for test plays and undealt levels; the test below then
    // returns early.
    replays.Folder = isTestPlay || isUndealt || !currentLevelData ? std::filesystem::path{} : ReplayFolder;
    replays.KeepLast = ReplayKeepLast;
    // Nothing to record (the simulator's runs, tests): the level's fingerprint is not worth making.
    if (replays.Folder.empty() || !currentLevelData || !player) return;
    // The failed count is stored with the level because it lowers the tier the attempt is dealt
    // at.
    const ReplayLevel level{currentLevelData->SeasonNumber, currentLevelData->LevelNumber,
                            LevelFingerprint(*currentLevelData), currentFailedCount};
    replays.BeginLevel(level, player->RoundSeedValue(), resumedFrom);
}

std::vector<int> LevelSceneBase::MissionProgress() const
{
    return levelPlayer && levelPlayer->panelAchievement ? levelPlayer->panelAchievement->TempGetAchievementData()
                                                        : std::vector<int>{};
}

void LevelSceneBase::UpdateScore(int shapeBlockCount, int totalLineClearCount, int currentComboCount,
                                 Platform::Vector2 position)
{
    const GamePlay::PlacementScore score =
        GamePlay::CalculatePlacementScore(shapeBlockCount, totalLineClearCount, currentComboCount);
    // Only cleared lines show floating text; a placement without them still earns its points
    // below.
    if (totalLineClearCount >= 1 && ui)
        ui->PlayFloatingTextAsync(score.LineScore, score.ComboScore, position, FloatingTextDelaySeconds);
    // A level has no count-up: the mission keeper hears the new score.
    const int newScore = RecordLimits::SaturatingAdd(currentScore, score.Total, RecordLimits::MaxScore);
    // Listeners get the new total, not the points just earned.
    UI::AchievementPanel::OnUpdateScore.Invoke(newScore);
    currentScore = newScore;
    // BeginLevelReplay sets this sum back to zero, so lines from an abandoned attempt do not reach
    // the next one.
    linesSinceRecorded += totalLineClearCount;
}

// Tries three ways out in order: an automatic revive through ReviveDecision, for an attempt that
// has not used one; an offer to the player; and the failure result. The round is marked as ended
// and the record emptied before that, so while the offer is open there is no attempt to resume.
// The failure itself is counted only in EnableResultWithGameOverEffect.
void LevelSceneBase::OnGameOver()
{
    if (player) player->OnGameOver();
    IsGameStateEnded = true;
    UpdatePlayData();
    if (ReviveDecision && reviveCount <= 0 && ReviveDecision()) {
        OnRevive();
        return;
    }
    if (IsReviveOfferable() && ui) {
        isReviveOffered = true;
        ui->ReviveProcessAsync();
        return;
    }
    EnableResultWithGameOverEffect();
}

void LevelSceneBase::EnableResultWithGameOverEffect()
{
    // A level that could not be dealt was not played: neither a failure nor an analytics event.
    if (!isUndealt) currentFailedCount = RecordLimits::SaturatingAdd(currentFailedCount, 1, RecordLimits::MaxCounter);
    // The record keeps the failure even when the run ends before the next save.
    UpdatePlayData();
    if (player) player->PlayGameOverEffect();
    if (ui) ui->EnableNoSpaceLeftPanelAsync(NoSpaceLeftDelaySeconds, NoSpaceLeftSeconds);
    if (levelUi) levelUi->EnableFailedRoutineAsync(ResultPanelDelaySeconds);
    ContentsServices::PlaySound(SoundKey::Stage_Failed);
    if (!isUndealt) SendFailedEvent();
    // An offer still marked as open at this point was not taken, so the replay notes the refusal
    // before Finish closes it.
    if (isReviveOffered) replays.Revive(false);
    isReviveOffered = false;
    // The attempt was played to its end but not cleared. A clear passes true twice, and an attempt
    // left for another passes a single false.
    replays.Finish(currentScore, true, false);
}

void LevelSceneBase::SendFailedEvent() const
{
    if (!AnalyticsManager::IsExist() || !currentLevelData) return;
    // The moves come from the rules, because UpdatePlayData may already have set the record's
    // MovesCount to 0.
    AnalyticsManager::Instance()->SendEventOnFailedLevel(currentLevelData->SeasonNumber, currentLevelData->LevelNumber,
                                                         player ? player->MovesCount() : 0);
}

void LevelSceneBase::OnRevive()
{
    const int before = reviveCount;
    GameSceneBase::OnRevive();
    // An unchanged count means the base class did not carry out the revive, so there is nothing
    // new to save.
    if (reviveCount == before) return;
    // The revive is spent: the saved attempt carries it and the revive tray.
    UpdatePlayData();
    SavePlayData();
}

// Empties the saved tray slots whose shape the catalogue lacks and leaves the rest of the attempt
// as it was. With ids 3, -1 and 999 and a catalogue that has 3 but not 999, the first two slots
// stay and one is reported as dropped. Without a catalogue no id can be judged, so nothing is
// changed.
void LevelSceneBase::DropUnknownTrayShapes(JourneyModeData& record)
{
    // The tray loads its catalogue only when the level starts, after this; until then, read it here.
    const GlobalShapeList* catalogue = nullptr;
    if (levelPlayer)
        if (const auto* tray = dynamic_cast<const ShapeSpawner*>(levelPlayer->levelSpawner))
            catalogue = tray->GetGlobalShapeList();
    // Declared outside the block below because catalogue may point at it until the method ends.
    GlobalShapeList loaded;
    if (!catalogue && Platform::Engine::HasCurrent()) {
        const auto text =
            Platform::Engine::Current().Resources().LoadText(std::string("resources/") + GlobalShapeList::AssetName);
        if (text && loaded.LoadFromJson(*text)) catalogue = &loaded;
    }
    if (!catalogue || !record.SpawnedShapeDatas) return;
    int dropped = 0;
    for (SpawnedShapesData& slot : *record.SpawnedShapeDatas) {
        if (slot.ShapeId == -1 || catalogue->IsExistShape(slot.ShapeId)) continue;
        slot = SpawnedShapesData{};
        ++dropped;
    }
    // A repair like those at start-up: its copy is kept and the player told.
    if (dropped > 0 && UserDataManager::IsExist())
        UserDataManager::Instance()->KeepRepairedCopy(DrennDefines::PPKEY_JOURNEY_MODE_DATA,
                                                      {"SpawnedShapeDatas: " + std::to_string(dropped) +
                                                       " slot(s) with a shape the catalogue does not have, emptied"});
}

// Next and retry can share one path: OnGameClear has already moved the target after a clear, while
// a failure leaves it on the same level.
void LevelSceneBase::LoadNextLevel() { OnStartNewGame(false); }
void LevelSceneBase::RetryCurrentLevel() { OnStartNewGame(false); }

// Closes the current attempt and starts another. The failed event goes first, while the rules
// still hold the old attempt's moves. IsGameStateEnded must be set before UpdatePlayData, which
// then marks the record as having no attempt, so StartGamePlay deals afresh instead of resuming.
// This path does not raise currentFailedCount.
void LevelSceneBase::OnStartNewGame(bool isSendFailedEvent)
{
    if (isSendFailedEvent) SendFailedEvent();
    IsGameStateEnded = true;
    UpdatePlayData();
    StartGamePlay();
}

void LevelSceneBase::OnGameClear()
{
    // The clear comes inside the placement's step, before its save: the move goes into the replay first.
    RecordPlacement();
    replays.Finish(currentScore, true, true);
    // Zeroed before UpdatePlayData copies it into the record, so the next level does not inherit
    // the failures of this one.
    currentFailedCount = 0;
    IsGameStateEnded = true;
    isCleared = true;
    UpdatePlayData();
    LockUIClose();
    if (AnalyticsManager::IsExist() && currentLevelData)
        AnalyticsManager::Instance()->SendEventOnClearedLevel(
            currentLevelData->SeasonNumber, currentLevelData->LevelNumber, player ? player->MovesCount() : 0);
    // An editor test play neither advances nor saves the player's journey.
    const bool isTestPlay = GameManager::IsExist() && GameManager::Instance()->LevelEditTestPlayMode();
    if (UserDataManager::IsExist() && GameManager::IsExist() && !isTestPlay) {
        UserDataManager* data = UserDataManager::Instance();
        GameManager* game = GameManager::Instance();
        if (currentLevelData)
            RecordBest(data->JourneyPlayData.LevelBestScores, currentLevelData->SeasonNumber,
                       currentLevelData->LevelNumber, currentScore);
        // On the last level the number stays and the season is marked as cleared. Otherwise the
        // saved level and the target move together, say from 7 to 8, so that LoadNextLevel starts
        // the new one.
        if (game->IsMaxLevel(data->UserData.Level)) {
            data->SetClearedAllLevel();
            AttributionService::SendSeasonClearedOnce();
        } else {
            ++data->UserData.Level;
            game->SetTargetLevelDataFromUser();
        }
        data->WriteJourneyModePlayData();
    }
    if (levelUi) {
        const Achievement* mission =
            currentLevelData && currentLevelData->Achievement ? &*currentLevelData->Achievement : nullptr;
        levelUi->EnableClearRoutineAsync(mission, GetEventType());
    }
}

// Brings the record in memory up to date; saving it is left to the caller. A running round stores
// its counters and whatever the rules add, and an ended one is emptied so that the next start has
// nothing to resume. FailedCount is written in both cases, which is how failures outlive a round:
// after two of them the record holds 2 beside a score of 0.
void LevelSceneBase::UpdatePlayData()
{
    JourneyModeData* record = JourneyRecord();
    if (!record) return;
    record->IsExistPlayData = !IsGameStateEnded;
    record->FailedCount = currentFailedCount;
    if (!IsGameStateEnded) {
        record->ReviveCount = reviveCount;
        record->Score = currentScore;
        if (levelPlayer) levelPlayer->WriteLevelPlayData(*record);
        return;
    }
    record->IsReadyCombo = false;
    record->MovesCount = 0;
    record->WaveCount = 0;
    record->ComboCount = 0;
    record->ComboDurationWaveCount = 0;
    record->ReviveCount = 0;
    record->Score = 0;
    record->ExistBlocks = std::vector<ExistBlockData>{};
    record->ExistGears = std::vector<ExistGearData>{};
    record->ExistBubbles = std::vector<ExistBubbleData>{};
    record->SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    ForgetRoundRandom(*record);
}

// Saves the record as it stands and does not call UpdatePlayData, so a caller with newer state
// does that first, as OnRevive does.
void LevelSceneBase::SavePlayData()
{
    const bool isTestPlay = GameManager::IsExist() && GameManager::Instance()->LevelEditTestPlayMode();
    if (isTestPlay || !UserDataManager::IsExist() || !JourneyRecord()) return;
    // The replay first, as in classic: a kill between the two leaves it at most a move ahead.
    RecordPlacement();
    UserDataManager::Instance()->SaveRound(UserDataManager::Journey);
}

void LevelSceneBase::ChangeSceneToMain()
{
    // The round goes into the record before the write, so a level left half-way can be resumed
    // later, while an ended one is stored empty.
    UpdatePlayData();
    if (UserDataManager::IsExist()) UserDataManager::Instance()->WriteJourneyModePlayData();
    if (SceneManager::IsExist()) SceneManager::Instance()->ChangeScene(SceneType::MainScene, true);
}

// Picks one prompt at most for the clear screen, with the rating ahead of the notifications. The
// notification prompt depends on whether the preference exists, not on its value, so a stored
// refusal also keeps it away.
EventType LevelSceneBase::GetEventType()
{
    if (!UserDataManager::IsExist() || !GameManager::IsExist()) return EventType::None;
    if (!GameManager::Instance()->IsRatePanelEnabled && UserDataManager::Instance()->IsShowRatePanel())
        return EventType::AppRating;
    if (NotificationManager::IsExist() && Platform::Engine::HasCurrent() &&
        !Platform::Engine::Current().Preferences().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED))
        return EventType::NotificationEnable;
    return EventType::None;
}

// --- the mission keeper and the bubbles ---------------------------------------------------------------------

int LevelSceneBase::GetAllCurrentCollectCount() { return levelPlayer ? levelPlayer->GetAllCurrentCollectCount() : 0; }

int LevelSceneBase::GetAllCurrentCollectCount() const
{
    return levelPlayer ? levelPlayer->GetAllCurrentCollectCount() : 0;
}

bool LevelSceneBase::IsReachedAchievement(float ratio)
{
    return levelPlayer && levelPlayer->panelAchievement && levelPlayer->panelAchievement->IsReachedAchievement(ratio);
}

std::vector<BlockColor> LevelSceneBase::GetCollectCompletedJewelColors()
{
    // The cast selects the const overload; without it this method would call itself without end.
    return static_cast<const LevelSceneBase*>(this)->GetCollectCompletedJewelColors();
}

std::vector<BlockColor> LevelSceneBase::GetCollectCompletedJewelColors() const
{
    if (!levelPlayer || !levelPlayer->panelAchievement) return {};
    return levelPlayer->panelAchievement->GetCollectCompletedJewelColors();
}

void LevelSceneBase::AddBubbleRectTr(Platform::Node* bubbleRectTr)
{
    if (levelPlayer) levelPlayer->AddBubbleRectTr(bubbleRectTr);
}

void LevelSceneBase::RemoveBubbleRectTr(Platform::Node* bubbleRectTr)
{
    if (levelPlayer) levelPlayer->RemoveBubbleRectTr(bubbleRectTr);
}

// Lasts for the current attempt only, since StartGamePlay sets both values from the level data
// again.
void LevelSceneBase::SetRocketSpawn(bool spawnRocket, float chance)
{
    isSpawnRocket = spawnRocket;
    rocketSpawnChance = chance;
}

} // namespace DrennGames::FrameWork
