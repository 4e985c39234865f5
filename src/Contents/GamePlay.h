#pragma once
// GamePlay: the rules controller of a game scene. This part holds the rules
// proper: which board cells a dragged shape would fill (never a partial
// preview), the fit tests, the preview of the lines a placement completes,
// classic line breaking, the combo counter, the clearing feedback, the score
// of a placement, the moves count and the game-over grey-out. The journey
// controller derives from it and replaces BreakAllMatchedLinesAsync.
//
// Scans of the board run in row-major order; preview cells keep the order of
// the shape's cells; full rows come before full columns everywhere.
#include <utility>
#include <vector>

#include "Contents/Block.h"
#include "Contents/GameBoardGenerator.h"
#include "Contents/GameEffectController.h"
#include "Contents/Shape.h"
#include "Frameworks/Enums.h"
#include "Platform/Component.h"
#include "Platform/Material.h"
#include "Platform/Routine.h"
#include "Platform/Tween.h"
#include "Platform/Vector.h"

namespace DrennGames {

class GamePlay : public Platform::Cloneable<GamePlay> {
public:
    using Line = std::vector<Block*>;

    struct PlacementScore {
        int Total = 0;      // P + S + K
        int LineScore = 0;  // S
        int ComboScore = 0; // K
    };
    // What a placement leaves to resolve (the preview and its full lines).
    struct PlacementResult {
        int PlacedCount = 0;
        std::vector<Line> Rows;
        std::vector<Line> Columns;
        int LineCount() const { return static_cast<int>(Rows.size() + Columns.size()); }
    };

    static constexpr int maxComboDurationCount = 3;
    static constexpr int defaultComboDurationCount = 0;
    static constexpr float DragLerpSpeed = 60.0f;
    static constexpr float GreyOutSeconds = 0.75f;
    static constexpr float VoiceDelaySeconds = 1.0f;
    static constexpr const char* LineBreakVfxKey = "LineBreaking_Vfx";

    // --- wiring (scene data) ------------------------------------------------------------
    GameBoardGenerator* board = nullptr;
    GameEffectController* effectController = nullptr;
    Platform::MaterialPtr blockMaterial; // shared by every block image

    void SetSpawnedCellBlocks(std::vector<Block*> cells) { spawnedCellBlocks = std::move(cells); }
    const std::vector<Block*>& SpawnedBlockList() const { return spawnedCellBlocks; }
    Shape* CurrentShape() const { return currentShape; }
    void SetCurrentShape(Shape* shape) { currentShape = shape; }
    Platform::Node* RaycastHitBlockRectTr() const { return raycastHitBlockRectTr; }

    // --- anchor and preview ---------------------------------------------------------------
    // The board cell under the shape's first cell, or null.
    Block* FindAnchorBlock(Shape& shape) const;
    // The board cell that shape cell k lands on from this anchor, or null.
    Block* GetTargetBlock(const Block& anchor, const Shape& shape, const ShapeBlock& shapeBlock) const;
    void UpdatePlaceableListFromBlock(Block* anchor);
    bool IsShapePlaceable(const Block* placingBlock, const Shape* placingBlockShape) const;
    bool IsExistShapePlaceableSpace(const std::vector<Shape*>& spawnedShapeInfosArray) const;
    void EnablePlaceableListHighlight();
    void DisablePlaceableListBlocksHighlight();
    const std::vector<Block*>& PlaceableBlocksList() const { return placeableBlocksList; }
    // One drag step over a new anchor (or none): drop the old marks, build the
    // preview and mark the lines it completes. Returns whether the anchor changed.
    bool UpdatePreviewAtAnchor(Block* anchor);

    // --- full lines -------------------------------------------------------------------------
    void UpdateBreakableBlocks();
    static std::pair<std::vector<int>, std::vector<int>> GetUpdatedRowColumnNumbersFromBlocks(
        const std::vector<Block*>& cells);
    Line GetAllFilledOrHighlightedRowBlocks(int rowID) const;
    Line GetAllFilledOrHighlightedColumnBlocks(int columnID) const;
    std::vector<Line> GetBreakableRowLinesAndBlocks(const std::vector<int>& rows) const;
    std::vector<Line> GetBreakableColumnLinesAndBlocks(const std::vector<int>& columns) const;
    void ChangeBreakableBlocksColor();
    void RestoreBreakableLineBlockColor();
    const std::vector<Line>& BreakableRowLines() const { return breakableRowLinesBlocks; }
    const std::vector<Line>& BreakableColumnLines() const { return breakableColumnLinesBlocks; }

    // --- placing and breaking ------------------------------------------------------------------
    void FillPlaceableListBlocks();
    // The release over a valid preview: remembers where and what colour was
    // placed, fills the cells and counts the move. False without a preview.
    bool PlaceCurrentShape(Platform::Vector2 placedPosition);
    // Takes the preview and its full lines for resolving; all three lists are emptied.
    PlacementResult TakePlacementResult();
    virtual Platform::Routine BreakAllMatchedLinesAsync(std::vector<Line> rowLines, std::vector<Line> columnLines);
    void BreakLines(const std::vector<Line>& rowLines, const std::vector<Line>& columnLines);

    // --- combo, feedback, score -------------------------------------------------------------------
    void UpdateComboCount(bool isMatchedBlock);
    void UpdateComboCount();
    void OnUpdateCombo(bool isChangeThemeUI);
    void PlayMatchFx(bool isMatchOccurs);
    static Defines::SoundKey GetLineBreakSoundKey(int comboCount);
    static Defines::SoundKey GetVoiceSoundKey(int totalLines); // None for a single line
    static int GetMatchFxTier(int comboCount);
    static PlacementScore CalculatePlacementScore(int placedCount, int lineCount, int comboCount);

    int MovesCount() const { return movesCount; }
    int CurrentComboCount() const { return currentComboCount; }
    int ComboDurationCount() const { return comboDurationCount; }
    bool IsComboBegan() const { return isComboBegan; }
    Defines::BlockColor LastPlacedBlockColor() const { return lastPlacedBlockColor; }
    Platform::Vector2 PlacedPointerPosition() const { return placedPointerPosition; }
    bool IsPlaceableShape() const { return isPlaceableShape; }
    void SetPlaceableShape(bool value) { isPlaceableShape = value; }
    // A new game or a resumed one.
    void SetRuleState(int moves, int comboCount, int comboDuration, bool comboBegan);

    // --- game over -------------------------------------------------------------------------------------
    virtual void PlayGameOverEffect();
    void ClearAllBlocksMaterial();

    // --- round flow hooks ---------------------------------------------------------------------------
    // Pointer input is ignored while locked: from construction until a game is ready.
    bool IsLockedInput() const { return isLockedInput; }
    void SetLockedInput(bool locked) { isLockedInput = locked; }
    // After a placement is scored: refill the tray and look for space.
    virtual void RespawnWithUpdateStatus() {}
    // Every frame while the controller runs.
    virtual void PlayUpdate() {}
    void Update() override { PlayUpdate(); }

    void OnDisable() override;

protected:
    void PlayLineEffect(const Line& line, bool isRow);

    std::vector<Block*> spawnedCellBlocks;
    Shape* currentShape = nullptr;
    Platform::Node* raycastHitBlockRectTr = nullptr;
    std::vector<Block*> placeableBlocksList;
    std::vector<Line> breakableRowLinesBlocks;
    std::vector<Line> breakableColumnLinesBlocks;
    int movesCount = 0;
    int currentComboCount = 0;
    int comboDurationCount = defaultComboDurationCount;
    bool isComboBegan = false;
    Defines::BlockColor lastPlacedBlockColor = Defines::BlockColor::None;
    Platform::Vector2 placedPointerPosition{};
    bool isPlaceableShape = true;
    bool isLockedInput = true;
    Platform::TweenRef greyOutTween;
};

} // namespace DrennGames
