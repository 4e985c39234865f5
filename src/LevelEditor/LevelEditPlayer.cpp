/*
 * Turns palette clicks and mouse state into changes on the board. OnClickBlockSelector takes a
 * shape from one of two pools, types it as the chosen button says and keeps it as the brush.
 * OnUpdateEditorMouseEvent then works out whether the mouse is over the board and has the board
 * hover, paint or erase, while OnBlockMoveFromMousePosition moves the picture. The brush pointer,
 * the level pointer and the in-board flag are the shared state, and most steps do nothing while
 * the pointer they need is null.
 */
#include "LevelEditor/LevelEditPlayer.h"

#include <cmath>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "LevelEditor/LevelEditorDefines.h"
#include "Platform/Engine.h"
#include "Rules/ContentsServices.h"

namespace DrennGames::LevelEditor {

using Defines::BlockType;
using Defines::GearType;

void LevelEditPlayer::RegisterBrushPools(Platform::Node* prefabRoot)
{
    // The pools must be registered before a palette click, since OnClickBlockSelector spawns by
    // these same two names.
    Shape::Layout one;
    one.Name = oneShapeOrigin;
    one.ShapeID = 0;
    one.Cells = {{0, 0}};
    ContentsServices::RegisterPool(one.Name, Shape::CreatePrefab(prefabRoot, one));
    Shape::Layout four;
    four.Name = fourShapeOrigin;
    four.ShapeID = 7;
    four.Cells = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    ContentsServices::RegisterPool(four.Name, Shape::CreatePrefab(prefabRoot, four));
}

void LevelEditPlayer::OnClickBlockSelector(const LevelEditBlockSelector& selector)
{
    if (!levelData) return;
    ReleaseCurrentShapeBlock();
    // The selector may be lastBrush itself, when RestoreLastBrush calls; the new value is built in
    // full before it is assigned, so the fields read further down stay the same.
    lastBrush = LevelEditBlockSelector{selector.BlockTypeEnum, selector.BlockColorEnum, selector.GearTypeEnum, {}, {}};
    Platform::Node* parent = boardContentRectTr ? boardContentRectTr : GetNode();
    const char* key = selector.GearTypeEnum == GearType::BoxLemon ? fourShapeOrigin : oneShapeOrigin;
    // Made out of sight; it follows the mouse from the next frame.
    Platform::Node* n = ContentsServices::Spawn(key, parent, {100000.0f, 100000.0f, 0.0f});
    currentSelectedShapeInfo = n ? n->GetComponent<Shape>() : nullptr;
    if (!currentSelectedShapeInfo) return;
    n->SetLocalScale(LevelEditorDefines::GetBrushScale(levelData->RowCount));
    Shape& brush = *currentSelectedShapeInfo;
    // The shape comes from a pool, so its blocks are cleared before they are typed anew.
    brush.ClearAllShapeBlocks();
    switch (selector.BlockTypeEnum) {
    case BlockType::Gear: brush.SetShapeBlockToGear(selector.GearTypeEnum); break;
    case BlockType::Jewel: // Which cell of the brush shows the jewel is only its look.
        brush.SetShapeBlockToJewel(selector.BlockColorEnum, brush.RandomShapeBlockIndex(Extensions::EffectsRandom()));
        break;
    case BlockType::Normal: brush.SetAllShapeBlockToNormal(selector.BlockColorEnum); break;
    default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(selector.BlockTypeEnum)));
    }
    // With the mouse off the board the brush exists but is fully transparent; OnCursorEnterBoard
    // makes it visible.
    brush.SetBlockImageColors(isMouseCursorInBoard ? colorOne : colorZero);
    SetAsLastSiblingSelectedShape();
}

void LevelEditPlayer::ReleaseCurrentShapeBlock()
{
    // The board was handed the brush by UpdateShapePlaceable, so it has to let go of it before the
    // shape goes back to the pool.
    if (levelBoard) {
        levelBoard->ClearInEditor();
        levelBoard->ClearCurrentShapeInfo();
    }
    if (!currentSelectedShapeInfo) return;
    currentSelectedShapeInfo->Despawn();
    currentSelectedShapeInfo = nullptr;
}

void LevelEditPlayer::RestoreLastBrush()
{
    if (!currentSelectedShapeInfo && lastBrush) OnClickBlockSelector(*lastBrush);
}

void LevelEditPlayer::SetAsLastSiblingSelectedShape()
{
    if (currentSelectedShapeInfo) currentSelectedShapeInfo->node().SetAsLastSibling();
}

void LevelEditPlayer::OnCursorEnterBoard()
{
    isMouseCursorInBoard = true;
    if (currentSelectedShapeInfo) currentSelectedShapeInfo->SetBlockImageColors(colorOne);
}

void LevelEditPlayer::OnCursorExitBoard()
{
    isMouseCursorInBoard = false;
    if (currentSelectedShapeInfo) currentSelectedShapeInfo->SetBlockImageColors(colorZero);
    if (levelBoard) levelBoard->ClearInEditor();
}

void LevelEditPlayer::UpdateCursorInBoard()
{
    bool inside = false;
    if (input && levelBoard && input->MousePosition()) {
        const Platform::Vector2 p = *input->MousePosition();
        const Platform::Vector2 half = levelBoard->BoardSize() * 0.5f;
        // Positions are measured from the board's centre. With a board 480 wide and cells of 60, x
        // from -270 to 270 counts as in.
        const float margin = levelBoard->CellSize() * 0.5f;
        inside = std::fabs(p.x) <= half.x + margin && std::fabs(p.y) <= half.y + margin;
    }
    if (inside && !isMouseCursorInBoard)
        OnCursorEnterBoard();
    else if (!inside && isMouseCursorInBoard)
        OnCursorExitBoard();
}

Block* LevelEditPlayer::CellUnderBrush() const
{
    if (!input || !levelBoard || !input->MousePosition()) return nullptr;
    return levelBoard->HitTest(*input->MousePosition());
}

void LevelEditPlayer::OnUpdateEditorMouseEvent()
{
    UpdateCursorInBoard();
    if (!isMouseCursorInBoard || !input || !levelBoard) return;
    // The frame of the press just hides the brush and the hover marks; erasing starts with the
    // next frame the button is held.
    if (input->GetMouseButtonDown(EditorInput::RightButton)) {
        levelBoard->ClearInEditor();
        if (currentSelectedShapeInfo) currentSelectedShapeInfo->SetBlockImageColors(colorZero);
        return;
    }
    if (input->GetMouseButton(EditorInput::RightButton)) {
        if (levelData) levelBoard->EraseInEditor(CellUnderBrush(), *levelData, input->GetKey(EditorKey::LeftControl));
        return;
    }
    // Letting go ends the erase stroke and shows the brush again, then goes on to the hover test
    // below in the same frame.
    if (input->GetMouseButtonUp(EditorInput::RightButton)) {
        levelBoard->ClearLastClickedCellBlockCollider();
        if (currentSelectedShapeInfo) currentSelectedShapeInfo->SetBlockImageColors(colorOne);
    }
    if (!currentSelectedShapeInfo) return;
    // PlaceShape is given no cell, so the hover test has to run before it in each frame.
    levelBoard->UpdateShapePlaceable(CellUnderBrush(), currentSelectedShapeInfo);
    if (input->GetMouseButton(EditorInput::LeftButton) && levelData)
        levelBoard->PlaceShape(*levelData, isForcedOverrideBlockMode);
    if (input->GetMouseButtonUp(EditorInput::LeftButton)) levelBoard->ClearLastClickedCellBlockCollider();
}

void LevelEditPlayer::OnBlockMoveFromMousePosition()
{
    if (!currentSelectedShapeInfo || !isMouseCursorInBoard || !input || !input->MousePosition()) return;
    Platform::Node& brush = currentSelectedShapeInfo->node();
    // The first cell sits under the mouse, so the hover test and the picture agree.
    const ShapeBlock& first = currentSelectedShapeInfo->FirstBlock();
    Platform::Vector2 offset{};
    // The block's position is in the brush's unscaled units. With scale 0.5, a first block at x
    // -50 and the mouse at x 100, the offset is -25 and the brush goes to 125, which puts that
    // block at 100.
    if (first.BlockTr) offset = first.BlockTr->AnchoredPosition() * brush.LocalScale().x;
    brush.SetAnchoredPosition(*input->MousePosition() - offset);
}

} // namespace DrennGames::LevelEditor
