#pragma once
// LevelEditPlayer: the brush and the mouse. A palette button makes the brush
// (a one-cell shape, or the 2x2 shape for the lemon box) typed as the button
// says; every frame the mouse drives the board: the left button paints with
// the brush, the right button erases (everything at once with the left
// Control key), and the brush follows the mouse with its first cell under it.
#include <optional>
#include <string>

#include "Entities/LevelData.h"
#include "LevelEditor/EditorInput.h"
#include "LevelEditor/LevelEditBlockSelector.h"
#include "LevelEditor/LevelEditBoard.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Rules/Shape.h"

namespace DrennGames::LevelEditor {

class LevelEditPlayer : public Platform::Cloneable<LevelEditPlayer> {
public:
    static constexpr Platform::Color colorZero{0, 0, 0, 0};
    static constexpr Platform::Color colorOne{1, 1, 1, 1};
    // Pool keys of the brush templates (one cell; 2x2).
    static constexpr const char* oneShapeOrigin = "EditorBrush_One";
    static constexpr const char* fourShapeOrigin = "EditorBrush_Four";
    // Registers both brush templates (the catalogue's single cell, id 0, and
    // its 2x2 square, id 7) under prefabRoot.
    static void RegisterBrushPools(Platform::Node* prefabRoot);

    LevelEditBoard* levelBoard = nullptr;
    Platform::Node* boardContentRectTr = nullptr;
    EditorInput* input = nullptr;
    Shape* currentSelectedShapeInfo = nullptr;
    LevelData* levelData = nullptr;
    bool isForcedOverrideBlockMode = false;
    bool isMouseCursorInBoard = false;

    void OnClickBlockSelector(const LevelEditBlockSelector& selector);
    void ReleaseCurrentShapeBlock();
    // The brush of the last palette click again, when there is none (after the
    // panels unlock: a test play or a size change does not drop the designer's brush).
    void RestoreLastBrush();
    void SetLevelData(LevelData* data) { levelData = data; }
    void ReleaseLevelData() { levelData = nullptr; }
    void SetForcedBlockOverride(bool enabled) { isForcedOverrideBlockMode = enabled; }
    void SetAsLastSiblingSelectedShape();
    void OnCursorEnterBoard();
    void OnCursorExitBoard();
    // Enter / exit from where the mouse is: over the board's square (with a
    // margin of half a cell) counts as in.
    void UpdateCursorInBoard();

    void OnUpdateEditorMouseEvent();
    void OnBlockMoveFromMousePosition();

private:
    Block* CellUnderBrush() const;
    std::optional<LevelEditBlockSelector> lastBrush;
};

} // namespace DrennGames::LevelEditor
