// GamePlay: the running of a game. Start or resume, pointer handling, the
// fixed sequence that resolves each placement, refills, the delayed no-space
// check, revive and the data written for resuming; where the tutorial's
// lessons step in (ClassicTutorial).
#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "Core/DrennDefines.h"
#include "Entities/BoardSize.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Rules/ContentsServices.h"
#include "Rules/GamePlay.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/RoundSeed.h"

namespace DrennGames {

using namespace Defines;
using Platform::Vector2;
using Platform::Vector3;

// --- the round ------------------------------------------------------------------------------------

void GamePlay::StartRulesRandom(const std::string& seedText, const std::string& stateText, bool isResume)
{
    // The text must parse to its very end: "12x" stops at the x, so it fails like an empty string
    // does. One unreadable part drops the whole saved generator, and the round goes on with a
    // fresh seed.
    uint64_t savedSeed = 0;
    const auto [end, error] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), savedSeed);
    const bool seedRead = error == std::errc() && end == seedText.data() + seedText.size() && !seedText.empty();
    if (isResume && seedRead && Platform::Random::IsStateText(stateText)) {
        roundSeed = savedSeed;
        rulesRandom.SetSeed(savedSeed);
        rulesRandom.SetStateText(stateText);
        return;
    }
    // A new round, or a save from before rounds kept their generator: the run's next seed.
    roundSeed = RoundSeed::Next();
    rulesRandom.SetSeed(roundSeed);
}

void GamePlay::WriteRulesRandom(std::string& seedText, std::string& stateText) const
{
    // Plain decimal digits, the form StartRulesRandom reads back with from_chars.
    seedText = std::to_string(roundSeed);
    stateText = rulesRandom.StateText();
}

// Starts or resumes a round in a fixed order: generator, rule counters, board, then tray. A null
// playData, or one whose IsExistPlayData is false, counts as a new game with all counters at zero.
void GamePlay::RequestGamePlay(const ClassicModeData* playData)
{
    const bool isResume = playData && playData->IsExistPlayData;
    StartRulesRandom(isResume ? playData->RandomSeed : std::string{}, isResume ? playData->RandomState : std::string{},
                     isResume);
    // Handed over before the tray is filled below, so the refill can already draw from this
    // round's generator.
    if (spawner) spawner->UseRulesRandom(rulesRandom);
    if (isResume)
        SetRuleState(playData->MovesCount, playData->ComboCount, playData->ComboDurationWaveCount,
                     playData->IsReadyCombo);
    else
        SetRuleState(0, 0, 0, false);
    isTutorialMode = !ContentsServices::IsTutorialPlayedUser();

    if (effectController) effectController->SetComboEffectsActive(true);
    UpdateComboCount();

    if (board) {
        board->GenerateBoard(BoardSize::Classic, BoardSize::Classic);
        board->SetClassicPlayData(playData);
        // Taken only after the board is generated and the saved data applied, because both ways of
        // filling the tray below work from this list.
        spawnedCellBlocks = board->GetSpawnedCellBlocks();
    }
    ClearAllBlocksMaterial();
    if (IGameSceneContext::Inst) IGameSceneContext::Inst->RestoreThemeUI(false);

    // TryInitialize returns true once in this object's life and then fills the tray itself. Each
    // later start comes through this branch, where the wave count is set before the shapes are
    // spawned.
    if (!TryInitialize(playData) && spawner) {
        // A new game in the same scene: the tray is emptied and a new wave counted.
        if (!isResume) spawner->ResetSpawnMemory();
        spawner->SetWaveCount(isResume ? playData->WaveCount : 0);
        spawner->RespawnShapesInClassic(spawnedCellBlocks, true);
    }

    if (isTutorialMode) {
        PlayTutorialFingerAnimation();
        // A resumed tutorial already has its blocks from the saved board, so lesson blocks are
        // laid only for a new round.
        if (!isResume && board) {
            board->SetTutorialBlocks(movesCount);
            board->ExposeTutorialBlocks();
        }
    }
    isLockedInput = false;
}

// One-time setup: a second call returns false and changes nothing, which tells RequestGamePlay to
// refill the tray itself.
bool GamePlay::TryInitialize(const ClassicModeData* playData)
{
    if (isInitialized) return false;
    if (effectController && board)
        effectController->SetLineVfxPositions(board->GetBakedRowVfxPositions(), board->GetBakedColumnVfxPositions());
    if (spawner) {
        // Stands in for a null playData so the spawner gets a valid pointer. It lives only until
        // this block ends, so the pointer must not be kept beyond the call.
        ClassicModeData empty;
        spawner->Initialize(playData ? playData : &empty, spawnedCellBlocks, isTutorialMode);
    }
    StartNoSpaceCheck(NoSpaceCheckDelaySeconds);
    isInitialized = true;
    return true;
}

// Only sets the lock and clears the highlight; a shape still in hand is let go by the next Update,
// which sees the lock.
void GamePlay::OnGameOver()
{
    isLockedInput = true;
    DisablePlaceableListBlocksHighlight();
}

void GamePlay::OnRevive()
{
    isLockedInput = false;
    if (spawner) spawner->SpawnRevivedShapes(spawnedCellBlocks);
}

// Fills the fields RequestGamePlay reads back, so a counter added to one side needs its partner on
// the other. Without a board or spawner the lists are written empty and the wave count as 0.
void GamePlay::WriteClassicPlayData(ClassicModeData& playData) const
{
    playData.MovesCount = movesCount;
    playData.ExistBlocks = board ? board->GetFilledBlocksData() : std::vector<ExistBlockData>{};
    playData.SpawnedShapeDatas = spawner ? spawner->GetSpawnedShapesData() : std::vector<SpawnedShapesData>{};
    playData.WaveCount = spawner ? spawner->GetWaveCount() : 0;
    playData.ComboCount = currentComboCount;
    playData.ComboDurationWaveCount = comboDurationCount;
    playData.IsReadyCombo = isComboBegan;
    WriteRulesRandom(playData.RandomSeed, playData.RandomState);
    if (spawner) spawner->WriteSpawnMemory(playData);
}

void GamePlay::EndTutorialMode()
{
    // The service is told only while it does not yet know, so a repeated call does not report the
    // ending twice.
    if (!ContentsServices::IsTutorialPlayedUser()) ContentsServices::UpdateUserTutorialEnded();
    isTutorialMode = false;
    if (spawner) spawner->SetTutorialEnd();
    DisableTutorialAnimation();
}

// Repairs a saved round in place and returns how many board records and tray slots were dropped, 0
// meaning nothing changed. A null catalogue skips the shape check but not the colour check.
int GamePlay::DropInvalidPlayData(ClassicModeData& playData, const GlobalShapeList* catalogue, int rows, int columns)
{
    int droppedBlocks = 0;
    int droppedSlots = 0;
    if (playData.ExistBlocks) {
        // Cells already claimed by a kept record. The predicate captures it by reference, so
        // copies made inside remove_if still share one set.
        std::set<std::pair<int, int>> taken;
        auto& blocks = *playData.ExistBlocks;
        const auto bad = [&](const ExistBlockData& record) {
            const bool onBoard =
                record.RowId >= 0 && record.RowId < rows && record.ColumnId >= 0 && record.ColumnId < columns;
            const bool fillable = record.BlockType == BlockType::Normal || record.BlockType == BlockType::Jewel;
            const bool known = static_cast<int>(record.BlockColor) >= 0 &&
                               static_cast<int>(record.BlockColor) <= static_cast<int>(BlockColor::Wood) &&
                               static_cast<int>(record.LayerType) >= 0 &&
                               static_cast<int>(record.LayerType) <= static_cast<int>(LayerType::Ice2Layer);
            // The insert comes last on purpose: || stops at the first failure, so a bad record
            // claims no cell. With two good records for row 2, column 3, the first is kept and the
            // second dropped.
            return !onBoard || !fillable || !known || !taken.insert({record.RowId, record.ColumnId}).second;
        };
        const auto end = std::remove_if(blocks.begin(), blocks.end(), bad);
        // Counted before the erase, which shrinks the vector and invalidates this iterator.
        droppedBlocks = static_cast<int>(blocks.end() - end);
        blocks.erase(end, blocks.end());
    }
    if (playData.SpawnedShapeDatas) {
        auto& slots = *playData.SpawnedShapeDatas;
        if (slots.size() > static_cast<size_t>(IClassicSpawner::SlotCount)) {
            // The excess is counted before resize cuts it off: two slots too many add 2.
            droppedSlots += static_cast<int>(slots.size()) - IClassicSpawner::SlotCount;
            slots.resize(IClassicSpawner::SlotCount);
        }
        for (SpawnedShapesData& slot : slots) {
            // An empty slot is a normal state of the tray, neither repaired nor counted.
            if (slot.ShapeId == IClassicSpawner::InvalidShapeId) continue;
            const bool knownShape = !catalogue || catalogue->IsExistShape(slot.ShapeId);
            const int color = static_cast<int>(slot.ShapeColor);
            // Tray shapes are held to Red through Purple, a separate range from the one board
            // records are checked against above.
            const bool knownColor =
                color >= static_cast<int>(BlockColor::Red) && color <= static_cast<int>(BlockColor::Purple);
            if (knownShape && knownColor) continue;
            // Reset in place rather than erased, so the slots after it keep their index.
            slot = SpawnedShapesData{};
            ++droppedSlots;
        }
    }
    if (droppedBlocks + droppedSlots > 0)
        Platform::Log::Warning("Saved classic round repaired: dropped " + std::to_string(droppedBlocks) +
                               " board record(s) and " + std::to_string(droppedSlots) +
                               " tray slot(s) that do not fit the board or the shape catalogue");
    return droppedBlocks + droppedSlots;
}

// --- pointer and drag -------------------------------------------------------------------------------------

void GamePlay::OnPointerDown(const Platform::PointerEventData& data)
{
    // One shape at a time: a second press is ignored while a shape is held, by pointer or by key.
    if (isLockedInput || currentShape) return;
    Shape* shape = data.pointerCurrentRaycast ? data.pointerCurrentRaycast->GetComponentInParent<Shape>() : nullptr;
    if (!shape) return;
    Vector3 world = Platform::Engine::Current().MainCamera().ScreenToWorldPoint(data.position);
    world.z = 0.0f;
    // A mouse drags the shape with no lift; other pointers raise it by fixedYDistance.
    SelectShape(shape, world, data.kind == Platform::PointerKind::Mouse ? 0.0f : Shape::fixedYDistance);
}

void GamePlay::OnPointerUp(const Platform::PointerEventData& /*data*/) { ReleaseShape(); }

// The common entry for pointer and keys. It clears isHeldByKey, so PickUpByKey sets the flag only
// after this returns true. The UI close lock taken here must be released by whoever ends the hold.
bool GamePlay::SelectShape(Shape* shape, Vector3 pointerWorld, float lift)
{
    if (isLockedInput || !shape || currentShape) return false;
    isHeldByKey = false;
    shape->OnShapeSelected(board ? board->BlockSizeIncreaseRatio() : 1.0f, pointerWorld, lift);
    currentShape = shape;
    LockUIClose();
    return true;
}

void GamePlay::Update()
{
    // Waiting keys run first, so a shape they pick up or put down is already settled when the drag
    // below looks at currentShape.
    RunPendingKeys();
    if (currentShape) {
        if (isLockedInput) {
            LetGoCurrentShape();
        } else if (!isHeldByKey && Platform::Engine::HasCurrent()) {
            const auto& touches = Platform::Engine::Current().GetInput().Touches();
            if (!touches.empty()) {
                Vector3 world = Platform::Engine::Current().MainCamera().ScreenToWorldPoint(touches.front().position);
                world.z = 0.0f;
                DragShapeTo(world, true);
            }
        }
    }
    PlayUpdate();
}

void GamePlay::DragShapeTo(Vector3 pointerWorld, bool isLerp)
{
    if (!currentShape) return;
    if (isLockedInput) {
        LetGoCurrentShape();
        return;
    }
    if (isLerp)
        currentShape->MoveShapeInfoToLerp(pointerWorld, DragLerpSpeed);
    else
        currentShape->MoveShapeInfoToDirectly(pointerWorld);
    // While the last placement resolves, the shape still follows the pointer but the preview is
    // left alone.
    if (!isPlaceableShape) return;
    Block* anchor = FindAnchorBlock(*currentShape);
    const bool changed = UpdatePreviewAtAnchor(anchor);
    // The lesson check counts the breakable lines, so it has to come after the preview update.
    if (changed && anchor && isTutorialMode && !IsPlaceableAtTutorial()) {
        // Shown and taken back at once: the tutorial only accepts its lesson.
        RestoreBreakableLineBlockColor();
        DisablePlaceableListBlocksHighlight();
    }
}

// The inverse of a drag: where the pointer must be for the shape's first block to land on the
// cell. With the cell at (2, 3), the first block offset by (-1, 0.5) and a lift of 2, the shape
// goes to (3, 2.5) and the pointer to (3, 0.5).
Vector3 GamePlay::PointerWorldForCell(const Block& cell) const
{
    if (!currentShape || currentShape->ShapeBlocks.empty()) return cell.GetNode()->Position();
    const Vector3 firstOffset = currentShape->FirstBlock().BlockTr->Position() - currentShape->GetNode()->Position();
    const Vector3 shapeWorld = cell.GetNode()->Position() - firstOffset;
    return {shapeWorld.x, shapeWorld.y - currentShape->Lift(), 0.0f};
}

// Returns true only when the shape was placed. It does not wait for the lines to resolve;
// UpdateStatusAsync carries on with that.
bool GamePlay::ReleaseShape()
{
    if (!currentShape) return false;
    if (isLockedInput) {
        LetGoCurrentShape();
        return false;
    }
    if (!placeableBlocksList.empty() && (!isTutorialMode || IsPlaceableAtTutorial())) {
        Shape* placed = currentShape;
        // Slot and cell are noted before the placement and Despawn, while the shape can still be
        // found in the tray. The reset keeps an earlier move's values from lingering if nothing
        // matches.
        lastPlacement = PlacedMove{};
        for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
            if (TrayShapeInSlot(slot) == placed) lastPlacement.Slot = slot;
        for (const Block* cell : spawnedCellBlocks)
            if (cell && cell->GetNode() == raycastHitBlockRectTr) {
                lastPlacement.Row = cell->RowId;
                lastPlacement.Column = cell->ColumnId;
            }
        const Vector3 world = placed->GetNode()->Position();
        PlaceCurrentShape({world.x, world.y});
        placed->Despawn();
        StartCoroutine(UpdateStatusAsync());
        return true;
    }
    currentShape->OnShapeInfoSelectEnded();
    currentShape = nullptr;
    UnLockUIClose();
    return false;
}

// Drops the hold and its preview without placing. The UI close lock is not touched, so callers
// that need it released call UnLockUIClose themselves.
void GamePlay::LetGoCurrentShape()
{
    RestoreBreakableLineBlockColor();
    DisablePlaceableListBlocksHighlight();
    raycastHitBlockRectTr = nullptr;
    if (currentShape) currentShape->OnShapeInfoSelectEnded();
    currentShape = nullptr;
    isHeldByKey = false;
}

bool GamePlay::IsPlaceableAtTutorial() const
{
    if (!isTutorialMode) return true;
    return ClassicTutorial::IsPlaceableAtTutorial(spawner ? spawner->GetWaveCount() : 0,
                                                  static_cast<int>(breakableRowLinesBlocks.size()),
                                                  static_cast<int>(breakableColumnLinesBlocks.size()));
}

// --- resolving a placement -------------------------------------------------------------------------------------

Platform::Routine GamePlay::UpdateStatusAsync()
{
    // Closed until the last line of this routine: meanwhile drags show no new preview and key
    // presses are queued.
    isPlaceableShape = false;
    PlacementResult result = TakePlacementResult();
    // Counted now because the rows and columns are moved out of result below.
    const int lines = result.LineCount();
    UpdateComboCount(lines > 0);
    PlayMatchFx(lines > 0);
    co_await BreakAllMatchedLinesAsync(std::move(result.Rows), std::move(result.Columns));

    IGameSceneContext* scene = IGameSceneContext::Inst;
    if (scene) scene->UpdateScore(result.PlacedCount, lines, currentComboCount, placedPointerPosition);
    RespawnWithUpdateStatus();
    // Read again, since the refill may have changed the current scene.
    scene = IGameSceneContext::Inst;
    if (scene && scene->GetMode() == GameMode::Classic && comboDurationCount == maxComboDurationCount)
        scene->OnActiveComboCountImage(currentComboCount, placedPointerPosition);
    if (scene) scene->EnableMatchImage(lines, placedPointerPosition);
    // Comes after the refill, so the saved round holds the new tray and not the one just played
    // from.
    if (scene) scene->UpdatePlayData();
    if (scene) scene->SavePlayData();
    isPlaceableShape = true;
}

void GamePlay::RespawnWithUpdateStatus()
{
    if (isTutorialMode) {
        isLockedInput = true;
        // Waves 0 and 1 stay in the tutorial: its own routine refills, and the early return skips
        // the no-space check and leaves the input locked here. From wave 2 the tutorial ends and
        // the normal refill follows.
        if (spawner && spawner->GetWaveCount() < 2) {
            StartCoroutine(tutorial.TutorialRespawnAsync(this));
            PlayTutorialFingerAnimation();
            return;
        }
        EndTutorialMode();
        ContentsServices::ShowBannerAd();
        isLockedInput = false;
    }
    if (spawner) spawner->RespawnShapesInClassic(spawnedCellBlocks, false);
    StartNoSpaceCheck(NoSpaceCheckDelaySeconds);
    // The check just started can lock the input when nothing fits; the UI close lock then stays
    // on.
    if (!isLockedInput) UnLockUIClose();
}

std::vector<Shape*> GamePlay::TrayShapes() const
{
    return spawner ? spawner->GetSpawnedShapes() : std::vector<Shape*>{};
}

void GamePlay::StartNoSpaceCheck(float delaySeconds)
{
    gameOverRoutine = StartCoroutine(CheckUnableToPlaceableAsync(delaySeconds));
}

Platform::Routine GamePlay::CheckUnableToPlaceableAsync(float delaySeconds)
{
    // Decided now, against the tray as it stands after the refill.
    if (IsExistShapePlaceableSpace(TrayShapes())) co_return;
    // Locked before the wait, so no move can be made between the verdict and the game over.
    isLockedInput = true;
    co_await Platform::WaitForSeconds(delaySeconds);
    // Looked up after the wait, as the scene may have gone in the meantime.
    if (IGameSceneContext::Inst) IGameSceneContext::Inst->OnGameOver();
}

// --- helpers ------------------------------------------------------------------------------------------------------

void GamePlay::LockUIClose() { ContentsServices::LockUIClose(); }

void GamePlay::UnLockUIClose() { ContentsServices::UnLockUIClose(); }

} // namespace DrennGames
