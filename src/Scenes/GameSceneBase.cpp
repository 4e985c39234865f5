/*
 * Runs a classic or daily round from its start or resume to its result, standing between the
 * rules, the UI, the save record and the replay. Enabling publishes the controller and its pools,
 * then loads the record into the score fields and hands it to the player component. Placements
 * come back as score and combo reports, followed by a save that writes the replay first and the
 * record second. Game over leads either to a revive, which reopens the same round, or to the
 * result, which closes it and clears the saved board. IsGameStateEnded steers this: it decides
 * whether a save stores the live round or an empty one, so it must be set before saving.
 */
#include "Scenes/GameSceneBase.h"

#include "Entities/BoardSize.h"

#include "Entities/RecordLimits.h"
#include <algorithm>

#include "Core/DrennDefines.h"
#include "Core/Exceptions.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SceneManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Text.h"
#include "Rules/ContentsServices.h"
#include "Rules/DailyChallenge.h"
#include "Rules/RoundSeed.h"
#include "Services/AdvertisingManager.h"
#include "UI/UIStrings.h"

namespace DrennGames::FrameWork {

using namespace Defines;

namespace {

// Thresholds are tested from the highest down, so a count takes the largest one it reaches: 15
// gives Combo15, 25 gives Combo20, and anything under 10 falls to Combo5.
SoundKey ComboSound(int count)
{
    if (count >= 20) return SoundKey::Combo20;
    if (count >= 15) return SoundKey::Combo15;
    if (count >= 10) return SoundKey::Combo10;
    return SoundKey::Combo5;
}

void LockUIClose()
{
    if (GameManager::IsExist()) GameManager::Instance()->LockUIClose();
}

void UnLockUIClose()
{
    if (GameManager::IsExist()) GameManager::Instance()->UnLockUIClose();
}

} // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void GameSceneBase::OnEnable()
{
    // Init must come first: it publishes this controller and registers the pools before the
    // round's start sets the rules and the UI to work.
    Init();
    StartGamePlay();
}

// Each context is cleared just when it still points here. If another controller has been enabled
// in the meantime, its registration survives this one's late disable.
void GameSceneBase::OnDisable()
{
    if (Inst == this) Inst = nullptr;
    if (IGameSceneContext::Inst == this) IGameSceneContext::Inst = nullptr;
    if (IShapeSpawnerContext::Inst == this) IShapeSpawnerContext::Inst = nullptr;
    if (UI::IGameSceneUIContext::Inst == this) UI::IGameSceneUIContext::Inst = nullptr;
    IGameSceneController::ClearLive(this);
}

void GameSceneBase::Init()
{
    Inst = this;
    IGameSceneContext::Inst = this;
    IShapeSpawnerContext::Inst = this;
    UI::IGameSceneUIContext::Inst = this;
    IGameSceneController::SetLive(this);
    // The player's sound and music switches are applied before the music is asked for.
    if (SoundManager::IsExist() && UserDataManager::IsExist()) {
        SoundManager* sound = SoundManager::Instance();
        sound->SetSoundSettings(UserDataManager::Instance()->IsEnableSound());
        sound->SetMusicSettings(UserDataManager::Instance()->IsEnableMusic());
        sound->PlayBGM(MusicKey::DefaultMusic);
    }
    // Entries without a template are skipped. With no pool manager, as in a scene run by itself,
    // the pools go straight to the contents services.
    for (const PoolInformation& info : poolInfos) {
        if (!info.Template) continue;
        if (ObjectPoolManager::IsExist())
            ObjectPoolManager::Instance()->AddToPool(info);
        else
            ContentsServices::RegisterPool(info.Key(), info.Template, info.InitialSpawnCount);
    }
}

// The record follows RoundMode at the moment of the call, so the mode has to be settled before a
// reference is taken. Daily and classic rounds never share a record.
ClassicModeData& GameSceneBase::ClassicRecord()
{
    if (IsDaily()) return UserDataManager::IsExist() ? UserDataManager::Instance()->DailyPlayData : localDailyRecord;
    return UserDataManager::IsExist() ? UserDataManager::Instance()->ClassicPlayData : localClassicRecord;
}

void GameSceneBase::ShowDailyCaption()
{
    if (!dailyCaption) return;
    dailyCaption->GetNode()->SetActive(IsDaily());
    if (IsDaily()) dailyCaption->SetText(UI::UIStrings::Format("daily_caption", RoundDate));
}

// Must run before the player component is asked for a new round, since it sets the seed for the
// next one. RoundDate then stays as it is until another new round begins, so a round played past
// midnight still counts for the day it started.
void GameSceneBase::PrepareDailyRound()
{
    const DailyChallenge::Day today = UserDataManager::Today();
    RoundDate = today.Text();
    RoundSeed::SetNextSeed(DailyChallenge::Seed(today));
}

// --- the round ------------------------------------------------------------------------------------

void GameSceneBase::StartGamePlay()
{
    if (ui) ui->Initialize();
    Mode = GameMode::Classic;
    // Taken before ClassicRecord is called, because the mode decides which record is used. The
    // request is cleared so that it applies to one entry only.
    if (RequestedMode) {
        RoundMode = *RequestedMode;
        RequestedMode.reset();
    }
    isRoundOver = false;
    isJourneyUnlockNewsPending = false;
    ClassicModeData& record = ClassicRecord();
    if (record.IsExistPlayData) {
        // Uses the real board's size when it has one, else the classic size, to judge which saved
        // blocks still fit.
        const int rows =
            player && player->board && player->board->TotalRows() > 0 ? player->board->TotalRows() : BoardSize::Classic;
        const int columns = player && player->board && player->board->TotalColumns() > 0 ? player->board->TotalColumns()
                                                                                         : BoardSize::Classic;
        const int dropped =
            GamePlay::DropInvalidPlayData(record, player ? player->globalShapeList.get() : nullptr, rows, columns);
        // A tray shape the catalogue does not have is a repair like those at start-up: its copy is kept.
        if (dropped > 0 && UserDataManager::IsExist())
            UserDataManager::Instance()->KeepRepairedCopy(
                DrennDefines::PPKEY_CLASSIC_MODE_DATA,
                {std::to_string(dropped) + " board record(s) or tray slot(s) the board or the shape catalogue cannot "
                                           "take, dropped"});
    }
    // Comes after the dropping: if that emptied the tray, no shape is left and the record no
    // longer counts as a round to resume.
    ValidatePlayData(record);
    // A fresh round starts from zero, but the best score in the record is kept.
    if (!record.IsExistPlayData) {
        record.Score = 0;
        record.ReviveCount = 0;
    }
    if (IsDaily()) {
        // The daily round's best is the best day's.
        if (UserDataManager::IsExist())
            record.BestScore =
                std::max(record.BestScore, DailyChallenge::BestScore(UserDataManager::Instance()->DailyData));
        // A resumed daily round skips this and keeps the date it was begun with.
        if (!record.IsExistPlayData) PrepareDailyRound();
    }
    ShowDailyCaption();
    bestScore = record.BestScore;
    currentScore = record.Score;
    reviveCount = record.ReviveCount;
    IsGameStateEnded = false;
    if (ui) {
        ui->SetBestScoreText(std::max(bestScore, currentScore));
        ui->SetCurrentScoreText(currentScore);
    }
    // A copy, because the player component is given the record itself and may change it. The
    // replay needs the state the round was resumed from.
    const ClassicModeData resumedFrom = record;
    if (player) player->RequestGamePlay(&record);
    // Follows RequestGamePlay because the replay stores the seed of the round the player component
    // has just set up.
    BeginReplay(resumedFrom.IsExistPlayData ? &resumedFrom : nullptr);
    if (GameManager::IsExist()) GameManager::Instance()->ShowBannerAd();
    UnLockUIClose();
}

// Null until the recorder has a file, so a round that is not recorded yields no replay.
const Replay* GameSceneBase::LastReplay() const { return replays.CurrentFile().empty() ? nullptr : &replays.Current(); }

std::string GameSceneBase::LastReplayFile() const { return replays.CurrentFile().string(); }

void GameSceneBase::BeginReplay(const ClassicModeData* resumedFrom)
{
    linesSinceRecorded = 0;
    isReviveOffered = false;
    replays.Folder = ReplayFolder;
    replays.KeepLast = ReplayKeepLast;
    // The tutorial's lessons are dealt by the lesson, not by the seed.
    if (Mode != GameMode::Classic || !player || player->IsTutorialMode()) {
        // An empty folder turns recording off for this round. A replay still open is finished
        // first as not played to its end; Begin is called even so, to take over the new round's
        // mode, date and seed.
        replays.Folder.clear();
        if (replays.IsRecording()) replays.Finish(currentScore, false);
    }
    replays.Begin(RoundMode, RoundDate, player ? player->RoundSeedValue() : 0, resumedFrom);
}

// Turns one placement into points and passes the old and new score to the UI together, so
// currentScore is changed last. bestScore is left alone here; it is raised when the round ends or
// is given up.
void GameSceneBase::UpdateScore(int shapeBlockCount, int totalLineClearCount, int currentComboCount,
                                Platform::Vector2 position)
{
    const GamePlay::PlacementScore score =
        GamePlay::CalculatePlacementScore(shapeBlockCount, totalLineClearCount, currentComboCount);
    if (totalLineClearCount >= 1 && ui)
        ui->PlayFloatingTextAsync(score.LineScore, score.ComboScore, position, FloatingTextDelaySeconds);
    const bool isUpdateBestScore = currentScore > bestScore;
    // The score stops at its cap rather than wrap.
    const int newScore = RecordLimits::SaturatingAdd(currentScore, score.Total, RecordLimits::MaxScore);
    // Collected until RecordPlacement takes the sum for the replay and resets it.
    linesSinceRecorded += totalLineClearCount;
    if (ui) ui->IncrementCurrentScore(currentScore, newScore, isUpdateBestScore);
    currentScore = newScore;
}

void GameSceneBase::OnUpdateCombo(int currentComboDuration, int maxComboDuration, int currentComboCount,
                                  bool isChangeThemeUI)
{
    if (!ui) return;
    ui->SetComboCountText(currentComboCount);
    ui->SetComboImages(currentComboDuration, maxComboDuration, true);
    // The theme changes at each fifth combo while the combo's duration is at its maximum: a count
    // of 10 qualifies, 12 only updates the text and images. The test for more than 0 is needed
    // because 0 % 5 is 0 too.
    if (currentComboCount > 0 && currentComboCount % 5 == 0 &&
        currentComboDuration == GamePlay::maxComboDurationCount && isChangeThemeUI) {
        ContentsServices::PlaySound(ComboSound(currentComboCount));
        ui->ChangeThemeUI(true, player ? player->SpawnedBlockList() : std::vector<Block*>{});
    }
}

void GameSceneBase::OnActiveComboCountImage(int currentComboCount, Platform::Vector2 position)
{
    if (ui) ui->PlayComboCountImage(currentComboCount, position);
}

void GameSceneBase::EnableMatchImage(int matchLinesCount, Platform::Vector2 position)
{
    if (ui) ui->PlayMatchLineImageTween(matchLinesCount, position);
}

void GameSceneBase::RestoreThemeUI(bool isPlayWithParticle)
{
    // The spawned blocks go along so that the UI can restore them with the theme; without a player
    // component the list is empty.
    if (ui) ui->ChangeThemeToOrigin(player ? player->SpawnedBlockList() : std::vector<Block*>{}, isPlayWithParticle);
}

// Allows one revive a round, and none while the delay from an earlier one is still running.
bool GameSceneBase::IsReviveOfferable() const
{
    return reviveCount <= 0 && reviveDelaySeconds <= 0.0f && AdvertisingManager::IsExist() &&
           AdvertisingManager::Instance()->IsRewardedAdReady();
}

void GameSceneBase::OnGameOver()
{
    // Set first because OnRevive returns at once unless the round has ended, and the
    // ReviveDecision branch below calls it directly.
    IsGameStateEnded = true;
    if (player) player->OnGameOver();
    LockUIClose();
    // This path asks neither for an advert nor for the revive delay, but still keeps to one revive
    // a round.
    if (ReviveDecision && reviveCount <= 0 && ReviveDecision()) {
        OnRevive();
        return;
    }
    // Without a UI nobody could answer the offer, so the round goes straight to its result.
    if (IsReviveOfferable() && ui) {
        isReviveOffered = true;
        ui->ReviveProcessAsync();
        return;
    }
    EnableResultWithGameOverEffect();
}

void GameSceneBase::EnableResultWithGameOverEffect()
{
    // Copied before bestScore is raised, so the result panel can compare the score with the old
    // best. With a score of 120 and a best of 100 it is given 120 and 100, while bestScore becomes
    // 120.
    const int score = currentScore;
    const int best = bestScore;
    if (player) player->PlayGameOverEffect();
    if (ui) {
        ui->ClearComboImages();
        ui->EnableNoSpaceLeftPanelAsync(NoSpaceLeftDelaySeconds, NoSpaceLeftSeconds);
        ui->EnableClassicModeResultPanelAsync(score, best, ResultPanelDelaySeconds);
    }
    ContentsServices::PlaySound(SoundKey::Stage_Failed);
    if (AnalyticsManager::IsExist()) AnalyticsManager::Instance()->SendEventOnClassicModePlay(score);
    if (score > bestScore) bestScore = score;
    isRoundOver = true;
    // An offer still open at this point was not taken, and the replay notes that before it is
    // finished.
    if (isReviveOffered) replays.Revive(false);
    isReviveOffered = false;
    replays.Finish(score, true);
    // The score is entered for the day the round began on; a RoundDate that does not parse enters
    // nothing.
    if (IsDaily() && UserDataManager::IsExist())
        if (const auto day = DailyChallenge::Day::Parse(RoundDate))
            UserDataManager::Instance()->FinishDailyRound(*day, score);
    // The round is over for good (no revive, or it was declined): a window
    // closed on the result must neither lose the new best nor bring the dead
    // board back with a second revive offer.
    SaveClassicRecord();
}

// Updates the in-memory record first, since SavePlayData stores whatever the record holds. Other
// modes are left untouched.
void GameSceneBase::SaveClassicRecord()
{
    if (Mode != GameMode::Classic) return;
    UpdatePlayData();
    SavePlayData();
}

void GameSceneBase::SavePlayData()
{
    if (Mode != GameMode::Classic) return;
    // The replay first: a kill between the two leaves it a move ahead of the
    // record, which the resume cuts back; never a move behind.
    RecordPlacement();
    // The daily round lives in memory only: the classic round's record stays the player's.
    if (!UserDataManager::IsExist() || IsDaily()) return;
    UserDataManager::Instance()->SaveRound(UserDataManager::Classic);
}

void GameSceneBase::RecordPlacement()
{
    // With no replay running, linesSinceRecorded is not reset here; BeginReplay zeroes it for the
    // next round.
    if (!player || !replays.IsRecording()) return;
    const GamePlay::PlacedMove& move = player->LastPlacement();
    replays.Placed(player->MovesCount(), {move.Slot, move.Row, move.Column, currentScore}, linesSinceRecorded,
                   MissionProgress());
    linesSinceRecorded = 0;
}

void GameSceneBase::OnRevive()
{
    // A second revive answer (a late advert callback) must not revive twice.
    if (!IsGameStateEnded) return;
    ++reviveCount;
    isReviveOffered = false;
    replays.Revive(true);
    reviveDelaySeconds = DrennDefines::ReviveDelaySeconds;
    // An older countdown is stopped first, or two routines would both subtract from the same delay
    // and it would run out twice as fast.
    if (reviveDelayRoutine.IsRunning()) StopCoroutine(reviveDelayRoutine);
    reviveDelayRoutine = StartCoroutine(ReviveDelayAsync());
    // Cleared before the save below; otherwise UpdatePlayData would treat the round as ended and
    // wipe the board that was just revived.
    IsGameStateEnded = false;
    if (player) player->OnRevive();
    // The revive is spent: the saved round carries it and the revive tray.
    SaveClassicRecord();
    UnLockUIClose();
}

Platform::Routine GameSceneBase::ReviveDelayAsync()
{
    // Waits a frame before each subtraction and clamps at zero: with 0.01 s left and a 0.016 s
    // frame the delay ends at 0, not below.
    while (reviveDelaySeconds > 0.0f) {
        co_await Platform::NextFrame{};
        reviveDelaySeconds = std::max(0.0f, reviveDelaySeconds - Platform::Time::deltaTime());
    }
}

// Gives up the round in play, if there is one, and deals a fresh one in the same scene. With
// isSendFailedEvent the abandoned score is still reported and may unlock Journey or raise the
// best; all of that reads currentScore, so it has to happen before the score is zeroed.
void GameSceneBase::OnStartNewGame(bool isSendFailedEvent)
{
    ClassicModeData& record = ClassicRecord();
    // A round left for a new one ends its replay where it stopped.
    if (replays.IsRecording()) replays.Finish(currentScore, false);
    if (isSendFailedEvent) {
        if (AnalyticsManager::IsExist()) AnalyticsManager::Instance()->SendEventOnClassicModePlay(currentScore);
        IsSuccessUnlockJourneyMode();
        if (currentScore > bestScore) {
            bestScore = currentScore;
            record.BestScore = bestScore;
        }
    }
    currentScore = 0;
    reviveCount = 0;
    if (ui) {
        // An offer still counting down belongs to the round that is given up.
        ui->CloseRevivePanel();
        ui->SetCurrentScoreText(0);
        ui->SetBestScoreText(bestScore);
    }
    // The new daily round takes today's date and seed, before the caption shows the date and the
    // player component deals.
    if (IsDaily()) PrepareDailyRound();
    ShowDailyCaption();
    if (player) {
        player->EndTutorialMode();
        // Null asks for a new round instead of a resumed one.
        player->RequestGamePlay(nullptr);
    }
    BeginReplay(nullptr);
    IsGameStateEnded = false;
    isRoundOver = false;
    isJourneyUnlockNewsPending = false;
    UnLockUIClose();
}

void GameSceneBase::OnApplicationPause(bool paused)
{
    // The unlock check consumes a pending flag and answers yes, and the flag is then set again.
    // Going into the background several times on the same result therefore does not lose the news.
    if (paused && Mode == GameMode::Classic && isRoundOver && IsSuccessUnlockJourneyMode())
        isJourneyUnlockNewsPending = true;
}

// Writes one of two things into the record: the live round, or, once the round has ended, an empty
// one that cannot be resumed. The best score is kept in both cases and never lowered.
void GameSceneBase::UpdatePlayData()
{
    ClassicModeData& record = ClassicRecord();
    record.IsExistPlayData = !IsGameStateEnded;
    record.BestScore = std::max(record.BestScore, bestScore);
    if (!IsGameStateEnded) {
        record.Score = currentScore;
        record.ReviveCount = reviveCount;
        if (player) player->WriteClassicPlayData(record);
        return;
    }
    record.ReviveCount = 0;
    record.Score = 0;
    record.ComboCount = 0;
    record.ComboDurationWaveCount = 0;
    record.MovesCount = 0;
    record.WaveCount = 0;
    record.IsReadyCombo = false;
    record.ExistBlocks = std::vector<ExistBlockData>{};
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    // Drops the random state as well, so that the next round does not carry on the old one's
    // sequence.
    ForgetRoundRandom(record);
}

void GameSceneBase::ChangeSceneToMain()
{
    // The unlock is settled first, then the record is refreshed and written before the scene
    // changes. A round still in play is stored as existing, so coming back resumes it.
    IsSuccessUnlockJourneyMode();
    UpdatePlayData();
    if (UserDataManager::IsExist()) UserDataManager::Instance()->WriteClassicModePlayData();
    if (SceneManager::IsExist()) SceneManager::Instance()->ChangeScene(SceneType::MainScene, true);
}

// Answers yes once for each unlock. With the threshold at 800, a score of 800 unlocks and returns
// true, and the next call returns false because the mode is already open. Without a user-data
// manager the answer is no.
bool GameSceneBase::IsSuccessUnlockJourneyMode()
{
    if (!UserDataManager::IsExist()) return false;
    if (isJourneyUnlockNewsPending) {
        // Unlocked when the game went into the background: still news for the result.
        isJourneyUnlockNewsPending = false;
        return true;
    }
    UserDataManager* data = UserDataManager::Instance();
    if (data->IsUnlockedJourneyMode() || currentScore < DrennDefines::JourneyModeUnLockRequiredScore) return false;
    data->UpdateUserUnlockedJourneyMode();
    return true;
}

// Picks one prompt in a fixed order: Journey unlock, rating, notifications. It changes nothing
// itself, but IsSuccessUnlockJourneyMode does: after that call the unlock no longer shows here, so
// a caller that wants the unlock prompt must ask this first.
EventType GameSceneBase::GetEventType()
{
    if (!UserDataManager::IsExist() || !GameManager::IsExist()) return EventType::None;
    UserDataManager* data = UserDataManager::Instance();
    if (isJourneyUnlockNewsPending ||
        (!data->IsUnlockedJourneyMode() && currentScore >= DrennDefines::JourneyModeUnLockRequiredScore))
        return EventType::UnLockJourneyMode;
    // Rating is asked for only once Journey is open, and not while the rate panel is already up.
    if (!data->UserData.IsRatedUser && !GameManager::Instance()->IsRatePanelEnabled && data->IsUnlockedJourneyMode())
        return EventType::AppRating;
    // The key's presence is what counts, not its value: a player who has answered either way is
    // not asked again.
    if (NotificationManager::IsExist() && Platform::Engine::HasCurrent() &&
        !Platform::Engine::Current().Preferences().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED))
        return EventType::NotificationEnable;
    return EventType::None;
}

// --- journey-only operations ----------------------------------------------------------------------------

int GameSceneBase::GetAllCurrentCollectCount() { throw NotImplementedException("GetAllCurrentCollectCount"); }
// These operations throw in the classic controller instead of quietly doing nothing; a mode that
// uses them has to override them.
bool GameSceneBase::IsReachedAchievement(float) { throw NotImplementedException("IsReachedAchievement"); }
void GameSceneBase::OnGameClear() { throw NotImplementedException("OnGameClear"); }
std::vector<BlockColor> GameSceneBase::GetCollectCompletedJewelColors()
{
    throw NotImplementedException("GetCollectCompletedJewelColors");
}
void GameSceneBase::LoadNextLevel() { throw NotImplementedException("LoadNextLevel"); }
void GameSceneBase::RetryCurrentLevel() { throw NotImplementedException("RetryCurrentLevel"); }
void GameSceneBase::AddBubbleRectTr(Platform::Node*) { throw NotImplementedException("AddBubbleRectTr"); }
void GameSceneBase::RemoveBubbleRectTr(Platform::Node*) { throw NotImplementedException("RemoveBubbleRectTr"); }

// --- panels ---------------------------------------------------------------------------------------------------

void GameSceneBase::ActivePausePanelOnApplicationPaused()
{
    // The panel calls here just pass on to the UI and do nothing when there is none.
    if (ui) ui->ActivePausePanelOnApplicationPaused();
}

void GameSceneBase::ClosePausePanel()
{
    if (ui) ui->OnButtonClosePausePanel();
}

void GameSceneBase::ActiveQuitPanel()
{
    if (ui) ui->ActiveQuitPanel();
}

} // namespace DrennGames::FrameWork
