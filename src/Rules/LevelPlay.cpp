/*
 * Turns a placement's completed lines into timed passes of hits on the board's cells and launches
 * the rockets those hits set off. RequestLevelPlay prepares what the rest reads: it starts the
 * rules generator, builds the board and fills spawnedCellBlocks, which the tray, the target choice
 * and the candidate searches share. BreakAllMatchedLinesAsync repeats BreakLineAsync, which
 * gathers rockets in breakRocketList and passes them to LaunchRocket, which may refill that list
 * for the next volley. RespawnWithUpdateStatus refills the tray, tests the mission and starts the
 * no-space check. A separate per-frame path pulses the bubbles.
 */
#include "Rules/LevelPlay.h"

#include <algorithm>

#include "Core/DrennDefines.h"
#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Entities/BoardSize.h"
#include "Platform/Engine.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"
#include "Rules/Gear.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/RocketEffect.h"
#include "Rules/RocketTargeting.h"

namespace DrennGames {

using namespace Defines;
using Platform::Node;
using Platform::Vector3;

// --- a level attempt ------------------------------------------------------------------------------

void LevelPlay::RequestLevelPlay(JourneyModeData& playData, const LevelData& levelData)
{
    if (!BoardSize::InRange(levelData.RowCount) || !BoardSize::InRange(levelData.ColumnCount))
        throw ArgumentOutOfRangeException("levelData", std::to_string(levelData.RowCount) + " x " +
                                                           std::to_string(levelData.ColumnCount));
    // Counters start from zero for a fresh attempt; on a resume, ReadLevelPlayData below
    // overwrites them with the saved ones, so this line has to stay ahead of it.
    SetRuleState(0, 0, defaultComboDurationCount, false);
    StartRulesRandom(playData.RandomSeed, playData.RandomState, playData.IsExistPlayData);
    // The spawner gets the generator only after it is seeded or restored, and before Initialize,
    // so the tray's draws continue the attempt's own sequence.
    if (levelSpawner) levelSpawner->UseRulesRandom(rulesRandom);
    if (playData.IsExistPlayData) ReadLevelPlayData(playData);

    // Must come before the board is filled: run afterwards, it would drop the bubbles the new
    // board has just registered.
    ResetBubbles();

    if (board) {
        // Filling the board registers its bubbles again.
        board->GenerateBoard(levelData.RowCount, levelData.ColumnCount);
        board->GenerateExistBlocks(&levelData, &playData);
    }
    if (effectController) {
        if (board)
            effectController->SetLineVfxPositions(board->GetBakedRowVfxPositions(),
                                                  board->GetBakedColumnVfxPositions());
        effectController->SetComboEffectsActive(false);
    }
    ClearAllBlocksMaterial();
    // Taken once the board is generated and before the spawner's Initialize, which receives this
    // list. Rocket targets are also indexes into it, so its order has to stay fixed during the
    // attempt.
    if (board) SetSpawnedCellBlocks(board->GetSpawnedCellBlocks());

    if (levelSpawner) levelSpawner->Initialize(levelData, playData, spawnedCellBlocks);
    StartNoSpaceCheck(NoSpaceCheckDelaySeconds);
    // A level without its own priorities gets an empty list, so those of the level played before
    // do not carry over.
    customPriorityTargetTypes =
        levelData.CustomTargetPriorityTypes ? *levelData.CustomTargetPriorityTypes : std::vector<TargetPriorityType>{};
    launchedRockets.clear();
    isLockedInput = false;
}

void LevelPlay::ReadLevelPlayData(const JourneyModeData& playData)
{
    // The score is not among the restored counters; it is only announced through OnUpdateScore
    // below.
    SetRuleState(playData.MovesCount, playData.ComboCount, playData.ComboDurationWaveCount, playData.IsReadyCombo);
    // A score mission shows its progress before the first placement.
    MissionState::OnUpdateScore.Invoke(playData.Score);
    if (panelAchievement) panelAchievement->UpdateAchievementData(playData.AchievementCollectData);
}

// Without a board or a spawner their fields in the record keep their old values, while a missing
// mission keeper writes an empty collect list. The score and the IsExistPlayData flag are not set
// directly here.
void LevelPlay::WriteLevelPlayData(JourneyModeData& playData) const
{
    playData.MovesCount = movesCount;
    if (board) {
        playData.ExistBlocks = board->GetFilledBlocksData();
        playData.ExistGears = board->GetExistGearsData();
        playData.ExistBubbles = board->GetExistBubbleData();
    }
    if (levelSpawner) {
        playData.SpawnedShapeDatas = levelSpawner->GetSpawnedShapesData();
        playData.WaveCount = levelSpawner->WaveCount();
        levelSpawner->WriteSpawnMemory(playData);
    }
    WriteRulesRandom(playData.RandomSeed, playData.RandomState);
    playData.ComboCount = currentComboCount;
    playData.ComboDurationWaveCount = comboDurationCount;
    playData.IsReadyCombo = isComboBegan;
    playData.AchievementCollectData =
        panelAchievement ? panelAchievement->TempGetAchievementData() : std::vector<int>{};
}

// --- breaking ---------------------------------------------------------------------------------------------

SoundKey LevelPlay::GetLevelVoiceSoundKey(int totalLines)
{
    // The default case takes both ends: a negative count stays silent, and 6 or more lines share
    // one voice.
    switch (totalLines) {
    case 0:
    case 1: return SoundKey::None;
    case 2: return SoundKey::Voice01;
    case 3: return SoundKey::Voice02;
    case 4: return SoundKey::Voice03;
    case 5: return SoundKey::Voice05;
    default: return totalLines < 0 ? SoundKey::None : SoundKey::Voice06;
    }
}

// Serves the first pass and each repeat. The shake gets the number of lines in this pass, so a
// repeat in which one of three lines is still full shakes for one.
void LevelPlay::PlayLinesFeedback(const std::vector<Line>& rowLines, const std::vector<Line>& columnLines)
{
    ContentsServices::PlayHaptic();
    for (const Line& line : rowLines) PlayLineEffect(line, true);
    for (const Line& line : columnLines) PlayLineEffect(line, false);
    if (board) board->ShakeBoard(static_cast<int>(rowLines.size() + columnLines.size()));
}

// The lines are taken by value because the routine outlives the call that starts it; references to
// the caller's vectors could dangle after the first wait. The voice plays once, for the first pass
// only.
Platform::Routine LevelPlay::BreakAllMatchedLinesAsync(std::vector<Line> rowLines, std::vector<Line> columnLines)
{
    const int totalLines = static_cast<int>(rowLines.size() + columnLines.size());
    if (totalLines == 0) co_return;
    if (const SoundKey voice = GetLevelVoiceSoundKey(totalLines); voice != SoundKey::None)
        ContentsServices::PlaySoundDelayed(voice, VoiceDelaySeconds);
    PlayLinesFeedback(rowLines, columnLines);
    // Passed as copies, not moved: the loop below tests these same lines again after each pass.
    co_await BreakLineAsync(rowLines, columnLines);

    // Example: a row of 8 jewels, each under one layer of ice, loses only the ice in the first
    // pass, is still full and is hit again. With ice on just one cell, the other seven empty at
    // once and the row is finished, its last jewel still in place.
    const auto stillFull = [](const Line& line) {
        return !line.empty() && std::all_of(line.begin(), line.end(), [](const Block* cell) { return cell->IsFilled; });
    };
    // Starts at 1 because one pass has already run, so MaxLinePasses counts it too.
    for (int pass = 1; pass < MaxLinePasses; ++pass) {
        // Always the lines of the placement: a line that emptied a cell is done for good.
        std::vector<Line> rows;
        std::vector<Line> columns;
        for (const Line& line : rowLines)
            if (stillFull(line)) rows.push_back(line);
        for (const Line& line : columnLines)
            if (stillFull(line)) columns.push_back(line);
        if (rows.empty() && columns.empty()) break;
        co_await Platform::WaitForSeconds(RepeatPassDelaySeconds);
        PlayLinesFeedback(rows, columns);
        co_await BreakLineAsync(std::move(rows), std::move(columns));
    }
    co_await DrennDefines::WAIT_SECONDS_10;
}

// All hits of the pass land at once, before the first wait; only the rocket volleys take time.
Platform::Routine LevelPlay::BreakLineAsync(std::vector<Line> rowLines, std::vector<Line> columnLines)
{
    // A pass that ended early on a failed launch can leave rockets here, and they must not fly in
    // this one.
    breakRocketList.clear();
    breakGearBlockList.clear();
    const auto hitLine = [this](const Line& line) {
        for (Block* cell : line) {
            cell->DisableOutline();
            if (cell->GearData) {
                // A gear takes one hit per line, through its owner, however many of its cells the line crosses.
                Block* owner = cell->GearData->GetOwner();
                if (!owner) owner = cell;
                if (std::find(breakGearBlockList.begin(), breakGearBlockList.end(), owner) != breakGearBlockList.end())
                    continue;
                breakGearBlockList.push_back(owner);
                // Asked before the hit, since the hit itself may remove the protection: a rocket
                // under ice loses a layer now and does not launch in this pass by that hit.
                if (owner->GearType == GearType::Rocket && owner->IsBreakable()) breakRocketList.push_back(owner);
                owner->BreakWithVfx();
            } else {
                cell->BreakWithVfx();
            }
        }
        // Emptied after each line, so the one-hit limit holds per line only: a gear of 2 x 2 cells
        // crossed by two rows and one column takes three hits, though each line covers two of its
        // cells.
        breakGearBlockList.clear();
    };
    for (const Line& line : rowLines) hitLine(line);
    for (const Line& line : columnLines) hitLine(line);

    // Particles play before the exit test, so what the last volley collected is shown too. With
    // one rocket the order is particles, launch, wait, particles, return.
    while (true) {
        if (panelAchievement) panelAchievement->PlayCollectParticles();
        if (breakRocketList.empty()) co_return;
        // The list is emptied into a local one first, because LaunchRocket may append to
        // breakRocketList while this volley is being walked; those rockets form the next volley.
        const std::vector<Block*> volley = std::exchange(breakRocketList, {});
        // A failed launch ends the whole pass, and the remaining rockets of the volley do not fly.
        for (Block* rocket : volley)
            if (!LaunchRocket(rocket)) co_return;
        co_await Platform::WaitForSeconds(RocketVolleySeconds);
    }
}

// --- after a placement ----------------------------------------------------------------------------------------

bool LevelPlay::IsMissionComplete() const { return panelAchievement && panelAchievement->IsAchievementCompleted(); }

int LevelPlay::GetAllCurrentCollectCount() const
{
    return panelAchievement ? panelAchievement->GetAllCurrentCollectCount() : 0;
}

void LevelPlay::RespawnWithUpdateStatus()
{
    // The tray is served before the mission is tested, in the same order as LevelEngine's steps 5
    // and 6, so both draw from the generator alike even on the clearing move.
    if (levelSpawner) levelSpawner->RespawnShapesInLevel(spawnedCellBlocks, false);
    if (IsMissionComplete()) {
        // Returning here keeps the no-space check from starting on a level that is already won.
        OnGameClear();
        return;
    }
    StartNoSpaceCheck(NoSpaceCheckDelaySeconds);
    if (!isLockedInput) UnLockUIClose();
}

void LevelPlay::OnGameClear()
{
    // Locked before the scene is told, so its handler already finds input closed. OnRevive and
    // RequestLevelPlay open it again.
    isLockedInput = true;
    if (IGameSceneContext::Inst) IGameSceneContext::Inst->OnGameClear();
}

void LevelPlay::PlayGameOverEffect()
{
    // Levels run without combo effects, so only the grey-out plays.
    GreyOutBoardAndTray(levelSpawner ? levelSpawner->GetActiveShapes() : std::vector<Shape*>{});
}

void LevelPlay::StartNoSpaceCheck(float delaySeconds)
{
    // Without a tray there is nothing to test (a board driven by hand).
    if (!levelSpawner || !GetNode() || !GetNode()->ActiveInHierarchy()) return;
    // The qualified name is needed: a plain call would come back to this override without end.
    GamePlay::StartNoSpaceCheck(delaySeconds);
}

std::vector<Shape*> LevelPlay::TrayShapes() const
{
    return levelSpawner ? levelSpawner->GetActiveShapes() : std::vector<Shape*>{};
}

Shape* LevelPlay::TrayShapeInSlot(int slot) const
{
    return levelSpawner ? levelSpawner->GetShapeInSlot(slot) : nullptr;
}

void LevelPlay::OnRevive()
{
    isLockedInput = false;
    if (levelSpawner) levelSpawner->SpawnRevivedShapes(spawnedCellBlocks);
}

// --- rockets -----------------------------------------------------------------------------------------------------

Block* LevelPlay::PickRandom(const std::vector<Block*>& candidates)
{
    // An empty list returns before any draw, so a search that finds nothing leaves the rules
    // sequence where it was.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(rulesRandom.Range(0, static_cast<int>(candidates.size())))];
}

// Candidates keep the order of spawnedCellBlocks, so the same board and generator state give the
// same pick.
template <typename Pred>
std::vector<Block*> LevelPlay::Candidates(Pred pred) const
{
    std::vector<Block*> found;
    for (Block* cell : spawnedCellBlocks)
        if (pred(*cell)) found.push_back(cell);
    return found;
}

// An empty colour list means any colour, not none; GetRandomJewelBlock follows the same rule.
Block* LevelPlay::GetRandomNormalBlock(const std::vector<BlockColor>& colors)
{
    return PickRandom(Candidates([&colors](const Block& cell) {
        return cell.BlockType == BlockType::Normal &&
               (colors.empty() || std::find(colors.begin(), colors.end(), cell.BlockColor) != colors.end());
    }));
}

Block* LevelPlay::GetRandomJewelBlock(const std::vector<BlockColor>& colors)
{
    return PickRandom(Candidates([&colors](const Block& cell) {
        return cell.BlockType == BlockType::Jewel &&
               (colors.empty() || std::find(colors.begin(), colors.end(), cell.BlockColor) != colors.end());
    }));
}

Block* LevelPlay::GetRandomBubbleBlock()
{
    return PickRandom(Candidates([](const Block& cell) { return cell.HasBubble; }));
}

Block* LevelPlay::GetRandomLayerBlock()
{
    return PickRandom(Candidates([](const Block& cell) { return cell.LayerType != LayerType::None; }));
}

Block* LevelPlay::GetRandomRocketBlock()
{
    return PickRandom(Candidates([](const Block& cell) { return cell.GearType == GearType::Rocket; }));
}

Block* LevelPlay::GetRandomDollBoxBlock()
{
    return PickRandom(Candidates([](const Block& cell) { return Extensions::IsDollBoxType(cell.GearType); }));
}

Block* LevelPlay::GetRandomLemonBoxBlock()
{
    return PickRandom(Candidates([](const Block& cell) { return cell.GearType == GearType::BoxLemon; }));
}

Block* LevelPlay::GetPriorityTargetBlock()
{
    if (!panelAchievement) return nullptr;
    // One entry per cell in the order of spawnedCellBlocks, so the index Choose returns maps
    // straight back to a block; a negative index means no target.
    std::vector<RocketTargeting::CellFacts> facts;
    facts.reserve(spawnedCellBlocks.size());
    for (const Block* cell : spawnedCellBlocks)
        facts.push_back({cell->BlockType, cell->BlockColor, cell->GearType, cell->LayerType, cell->HasBubble});
    RocketTargeting::Scratch scratch;
    const int target = RocketTargeting::Choose(facts, panelAchievement->AchievementType == AchievementType::Collect,
                                               panelAchievement->SpawnedCollectSlots(), customPriorityTargetTypes,
                                               rulesRandom, scratch);
    return target < 0 ? nullptr : spawnedCellBlocks[static_cast<size_t>(target)];
}

// The hit is applied at launch and the flight is only for show. With no target the rocket is
// skipped and the result is still true, so the volley goes on.
bool LevelPlay::LaunchRocket(Block* rocketBlock)
{
    Block* target = GetPriorityTargetBlock();
    if (!target) return true;
    Node* parent = rocketEffectParent ? rocketEffectParent : (board ? board->CellParent() : GetNode());
    Node* flight = ContentsServices::SpawnAtWorld(RocketEffect::PoolKey, parent, rocketBlock->GetNode()->Position());
    // Leaves before the target is touched, so a failed launch changes no cell.
    if (!flight) return false;

    // Redirected to the owner before the rocket test, the launch record and the hit, so all three
    // concern the gear as a whole.
    if (target->GearData && target->GearData->GetOwner()) target = target->GearData->GetOwner();
    // A rocket hit by a rocket flies in the next volley.
    if (target->GearType == GearType::Rocket && target->IsBreakable()) breakRocketList.push_back(target);
    // Position and size are read before the hit, so the flight and the marker use the target as it
    // stood when chosen.
    const Vector3 point = target->CenterTr()->Position();
    const Platform::Vector2 size = target->SizeDelta();
    launchedRockets.push_back({rocketBlock->RowId, rocketBlock->ColumnId, target->RowId, target->ColumnId});

    // Hit now rather than on arrival, so the next rocket of the volley chooses from the board this
    // one leaves behind.
    target->BreakNonVfx();

    // The marker artwork is two units wide, so half the size covers the target.
    if (Node* marker = ContentsServices::PlayEffect(RocketTargetKey, parent, point))
        marker->SetLocalScale(Vector3{size.x * 0.5f, size.y * 0.5f, 1.0f});
    ContentsServices::PlaySound(SoundKey::Rocket_Launched);

    RocketEffect* rocket = flight->GetComponent<RocketEffect>();
    // A pooled node may already carry the component from an earlier flight, so it is added only
    // when absent.
    if (!rocket) rocket = flight->AddComponent<RocketEffect>();
    // The callback holds a plain pointer and plays only the effect and the sound, so the block has
    // to outlive the flight.
    rocket->StartCoroutine(rocket->AttractToPointAsync(point, [target] {
        target->PlayEffect();
        ContentsServices::PlaySound(SoundKey::Rocket_Explosion);
    }));
    return true;
}

// --- bubbles ------------------------------------------------------------------------------------------------------

void LevelPlay::AddBubbleRectTr(Node* bubble)
{
    if (!bubble) return;
    // Each bubble is held once at most: a second entry would double its chance of being drawn and
    // survive a single removal.
    if (std::find(bubbleRectTrList.begin(), bubbleRectTrList.end(), bubble) == bubbleRectTrList.end())
        bubbleRectTrList.push_back(bubble);
}

void LevelPlay::RemoveBubbleRectTr(Node* bubble)
{
    if (!bubble) return;
    auto it = std::find(bubbleRectTrList.begin(), bubbleRectTrList.end(), bubble);
    if (it == bubbleRectTrList.end()) return;
    // The tween is stopped before the scale is reset; still running, it would overwrite the scale
    // on its next step.
    Platform::Tween::Kill(bubble);
    bubble->SetLocalScale(1.0f);
    bubbleRectTrList.erase(it);
    // BubbleBreathUpdate does not run the timer while the list is empty, so without this the next
    // bubble would inherit the time already counted.
    if (bubbleRectTrList.empty()) currentBubbleBreathInterval = 0.0f;
}

void LevelPlay::ResetBubbles()
{
    for (Node* bubble : bubbleRectTrList) {
        // The list holds plain pointers and may still name nodes of the previous board, which must
        // not be touched once destroyed.
        if (bubble->IsDestroyed()) continue;
        Platform::Tween::Kill(bubble);
        bubble->SetLocalScale(1.0f);
    }
    bubbleRectTrList.clear();
    randomIndexHashSet.clear();
    currentBubbleBreathInterval = 0.0f;
    nextBubbleBreathInterval = maxBubbleBreathInterval;
}

void LevelPlay::PlayUpdate() { BubbleBreathUpdate(Platform::Time::deltaTime()); }

void LevelPlay::BubbleBreathUpdate(float deltaTime)
{
    if (bubbleRectTrList.empty()) return;
    currentBubbleBreathInterval += deltaTime;
    if (currentBubbleBreathInterval < nextBubbleBreathInterval) return;
    // Time beyond the interval is dropped, not carried over: reaching 2.7 s against 2.5 s starts
    // the next count at 0.
    currentBubbleBreathInterval = 0.0f;

    const int count = static_cast<int>(bubbleRectTrList.size());
    const int most = std::min(count, maxBreathingBubbleBlocksCount);
    // Breathing only shows: it draws from the effects generator, so how long
    // a player waits never changes what the round deals.
    Platform::Random& effects = Extensions::EffectsRandom();
    // The upper bound is exclusive, so a single bubble needs its own case: the range from 1 to 1
    // would be empty. With four or more bubbles, k is 1 to 3.
    const int k = most == 1 ? 1 : effects.Range(1, most);
    // The set rejects repeated indexes, so drawing goes on until k different bubbles are found; it
    // ends because k is at most count.
    randomIndexHashSet.clear();
    while (static_cast<int>(randomIndexHashSet.size()) < k) randomIndexHashSet.insert(effects.Range(0, count));

    const int n = effects.Range(1, 4);
    for (const int index : randomIndexHashSet) {
        Node* bubble = bubbleRectTrList[static_cast<size_t>(index)];
        // A bubble can still be pulsing from an earlier round, as three cycles last 3 s and the
        // interval is at most 2.5 s. It is left to finish, so fewer than k may start.
        if (Platform::Tween::IsTweening(bubble)) continue;
        bubble->SetLocalScale(1.0f);
        // An even number of half cycles brings the bubble back to scale 1. With n = 2 it makes
        // four of 0.5 s, growing and shrinking twice in 2 s.
        Platform::Tween::Scale(bubble, BubbleBreathScale, BubbleBreathHalfCycleSeconds)
            .SetLoops(2 * n, Platform::LoopType::Yoyo);
    }
    nextBubbleBreathInterval = effects.Range(minBubbleBreathInterval, maxBubbleBreathInterval);
}

// Forgets the gathered blocks and bubbles without touching the nodes, unlike ResetBubbles; the
// launch records stay.
void LevelPlay::OnDisable()
{
    GamePlay::OnDisable();
    breakRocketList.clear();
    breakGearBlockList.clear();
    bubbleRectTrList.clear();
    randomIndexHashSet.clear();
}

} // namespace DrennGames
