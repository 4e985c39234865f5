/*
 * Teaches the first three waves by searching for a placement that meets the current lesson's line
 * counts and looping a finger drag towards it. PlayTutorialFingerAnimation makes the finger if
 * needed and starts a routine that checks the player's state every frame, hides the finger while a
 * shape is held and ends after a move. Each time the finger reappears, StartFingerDrag looks the
 * placement up again from the live board and tray. TutorialRespawnAsync brings in the next lesson
 * and reopens input as its last step.
 */
#include "Rules/ClassicTutorial.h"

#include <algorithm>

#include "Core/DrennDefines.h"
#include "Platform/Image.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"
#include "Rules/GamePlay.h"

namespace DrennGames {

using namespace Defines;
using Platform::Vector3;

// The counts are minimums, and a line kind the lesson does not ask for is ignored: in wave 0, two
// full columns pass with or without a full row, while one column and three rows do not.
bool ClassicTutorial::IsPlaceableAtTutorial(int waveCount, int fullRows, int fullColumns)
{
    switch (waveCount) {
    case 0: return fullColumns >= 2;
    case 1: return fullRows >= 3;
    case 2: return fullRows >= 2 && fullColumns >= 2;
    default: return true;
    }
}

const char* ClassicTutorial::TutorialFingerAnimation(int waveCount)
{
    switch (waveCount) {
    case 2: return "tutorial_finger_anim_0";
    case 1: return "tutorial_finger_anim_1";
    default: return "tutorial_finger_anim_2";
    }
}

std::optional<ClassicTutorial::TutorialPlacement> ClassicTutorial::FindTutorialPlacement(const GamePlay& player) const
{
    if (!player.IsTutorialMode() || !player.board) return std::nullopt;
    const int waveCount = player.spawner ? player.spawner->GetWaveCount() : 0;
    const BoardGrid grid = player.ReadGrid(false);
    std::vector<GridCell> cells;
    std::vector<int> rows;
    std::vector<int> columns;
    // Shapes are tried in tray order and anchors in block-list order, and the first placement that
    // meets the rule is returned, so the choice stays the same while board and tray do.
    for (Shape* shape : player.TrayShapes()) {
        if (!shape || shape->ShapeBlocks.empty()) continue;
        const std::vector<GridCell> footprint = ShapeFootprint(*shape);
        for (const Block* anchor : player.SpawnedBlockList()) {
            // An anchor is the cell under the shape's first cell, so a filled one can be dropped
            // before the whole footprint is tested.
            if (anchor->IsFilled || !grid.TryGetCells({anchor->RowId, anchor->ColumnId}, footprint, cells)) continue;
            grid.FullLinesThrough(cells, rows, columns);
            if (!IsPlaceableAtTutorial(waveCount, static_cast<int>(rows.size()), static_cast<int>(columns.size())))
                continue;
            TutorialPlacement placement{shape, {}};
            for (const GridCell& cell : cells) placement.cells.push_back(player.CellAt(cell));
            return placement;
        }
    }
    return std::nullopt;
}

void ClassicTutorial::PlayTutorialFingerAnimation(GamePlay& player)
{
    if (!tutorialFinger) {
        tutorialFinger = player.GetNode()->CreateChild(TutorialFingerResource);
        auto* image = tutorialFinger->AddComponent<Platform::Image>();
        image->Sprite = ContentsServices::GetSprite("tutorial_pointer");
        // The finger is drawn over the tray and board, so it must not catch the touches meant for
        // them.
        image->RaycastTarget = false;
        tutorialFinger->SetPivot(FingerTipPivot);
        tutorialFinger->SetActive(false);
        PlaceFingerAboveTray(player);
    }
    // A routine left running would go on showing and hiding the same finger alongside the new one.
    if (fingerRoutine.IsRunning()) player.StopCoroutine(fingerRoutine);
    fingerRoutine = player.StartCoroutine(TutorialFingerAsync(&player));
}

void ClassicTutorial::PlaceFingerAboveTray(GamePlay& player)
{
    // Drawn just above the board's and the tray's layers rather than last
    // under the controller: the HUD keeps its panels (pause, quit) under the
    // same node, and a finger drawn after them shines through their dim.
    Platform::Node* const controller = player.GetNode();
    // Climbs to the ancestor directly under the controller, because sibling indices only compare
    // between children of one parent. A node outside the controller gives -1.
    const auto layerOf = [controller](Platform::Node* node) {
        while (node && node->Parent() != controller) node = node->Parent();
        return node ? node->SiblingIndex() : -1;
    };
    int above = player.board ? layerOf(player.board->GetNode()) : -1;
    if (player.spawner)
        for (Shape* shape : player.spawner->GetSpawnedShapes())
            if (shape) above = std::max(above, layerOf(shape->GetNode()));
    // The finger is only ever moved to a lower index: with the highest layer at 3, a finger at 9
    // goes to 4, and one already at 4 stays.
    if (above >= 0 && above + 1 < tutorialFinger->SiblingIndex()) tutorialFinger->SetSiblingIndex(above + 1);
}

void ClassicTutorial::DisableTutorialAnimation(GamePlay& player)
{
    if (tutorialFinger) {
        // The drag loops without end, so it has to be killed; hiding the node is a separate step.
        Platform::Tween::Kill(tutorialFinger);
        tutorialFinger->SetActive(false);
    }
    if (fingerRoutine.IsRunning()) player.StopCoroutine(fingerRoutine);
    fingerAnimation.clear();
}

Platform::Routine ClassicTutorial::TutorialRespawnAsync(GamePlay* player)
{
    if (player->spawner) {
        player->spawner->RespawnShapesInClassic(player->SpawnedBlockList(), true);
        // The wave count is read after the respawn, so the guide blocks match the wave now in the
        // tray. The clamp keeps the index within the three lessons.
        if (player->board) player->board->SetTutorialBlocks(std::clamp(player->spawner->GetWaveCount(), 0, 2));
    }
    co_await DrennDefines::WAIT_SECONDS_50;
    if (player->board) player->board->ExposeTutorialBlocks();
    ContentsServices::UnLockUIClose();
    player->SetLockedInput(false);
}

Platform::Routine ClassicTutorial::TutorialFingerAsync(GamePlay* player)
{
    if (!tutorialFinger) co_return;
    co_await Platform::WaitForSeconds(FingerStartSeconds);
    // Read after the starting delay, so a move made during the delay does not end the routine; the
    // next change in the count does.
    const int moves = player->MovesCount();
    while (true) {
        if (!player->IsTutorialMode()) co_return;
        if (player->MovesCount() != moves) {
            tutorialFinger->SetActive(false);
            fingerAnimation.clear();
            co_return;
        }
        if (player->CurrentShape()) {
            // Hiding the finger also arms the branch below: once the shape is let go without a
            // move, the inactive finger is shown again and its drag starts afresh.
            tutorialFinger->SetActive(false);
        } else if (!tutorialFinger->ActiveSelf()) {
            tutorialFinger->SetActive(true);
            fingerAnimation = TutorialFingerAnimation(player->spawner ? player->spawner->GetWaveCount() : 0);
            StartFingerDrag(*player);
        }
        co_await Platform::NextFrame{};
    }
}

void ClassicTutorial::StartFingerDrag(const GamePlay& player)
{
    // Shown again after a shape was held: one drag at a time.
    Platform::Tween::Kill(tutorialFinger);
    const auto taught = FindTutorialPlacement(player);
    if (!taught) {
        // No lesson to point at (a tray of its own): from the middle slot up to the board.
        tutorialFinger->SetLocalPosition({0.0f, -360.0f, 0.0f});
        // The start and the tween are both local here, while the taught drag below uses Position
        // and Move for both; mixing the two would send the finger to the wrong place.
        Platform::Tween::LocalMove(tutorialFinger, {0.0f, 0.0f, 0.0f}, FingerDragSeconds).SetLoops(-1);
        return;
    }
    // The finger aims at the average of the cells' positions: cells at x 100, 200 and 300 give
    // 200. For a bent shape that point may lie outside its cells.
    Vector3 target{};
    for (const Block* cell : taught->cells) target += cell->GetNode()->Position();
    target = target / static_cast<float>(taught->cells.size());
    tutorialFinger->SetPosition(taught->shape->GetNode()->Position());
    Platform::Tween::Move(tutorialFinger, target, FingerDragSeconds).SetLoops(-1);
}

} // namespace DrennGames
