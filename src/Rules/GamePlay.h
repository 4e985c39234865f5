#pragma once
// GamePlay: the rules controller of a game scene. It runs a game (start or
// resume, pointer handling, the resolution of each placement, refills, the
// no-space check, revive, the data written for resuming; the flow lives in
// GamePlayFlow.cpp, the new player's lessons in ClassicTutorial) and holds
// the rules proper on the board's cells, read through one BoardGrid: which
// board cells a dragged shape would fill (never a partial
// preview), the fit tests, the preview of the lines a placement completes,
// classic line breaking, the combo counter, the clearing feedback, the score
// of a placement, the moves count and the game-over grey-out. The journey
// controller derives from it and replaces BreakAllMatchedLinesAsync.
//
// Scans of the board run in row-major order; preview cells keep the order of
// the shape's cells; full rows come before full columns everywhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ClassicModeData.h"
#include "Platform/Component.h"
#include "Platform/Input.h"
#include "Platform/Material.h"
#include "Platform/Random.h"
#include "Platform/Routine.h"
#include "Platform/Tween.h"
#include "Platform/Vector.h"
#include "Rules/Block.h"
#include "Rules/BoardGrid.h"
#include "Rules/ClassicTutorial.h"
#include "Rules/ComboRule.h"
#include "Rules/GameBoard.h"
#include "Rules/GameEffectController.h"
#include "Rules/IClassicSpawner.h"
#include "Rules/PlacementScore.h"
#include "Rules/Shape.h"

namespace DrennGames {

class GlobalShapeList;

class GamePlay : public Platform::Cloneable<GamePlay>,
                 public Platform::IPointerDownHandler,
                 public Platform::IPointerUpHandler,
                 public Platform::IKeyHandler {
public:
    using Line = std::vector<Block*>;

    using PlacementScore = DrennGames::PlacementScore;
    // What a placement leaves to resolve (the preview and its full lines).
    struct PlacementResult {
        int PlacedCount = 0;
        std::vector<Line> Rows;
        std::vector<Line> Columns;
        int LineCount() const { return static_cast<int>(Rows.size() + Columns.size()); }
    };

    static constexpr int maxComboDurationCount = ComboRule::MaxDuration;
    static constexpr int defaultComboDurationCount = 0;
    static constexpr float DragLerpSpeed = 60.0f;
    static constexpr float GreyOutSeconds = 0.75f;
    static constexpr float VoiceDelaySeconds = 1.0f;
    static constexpr const char* LineBreakVfxKey = "LineBreaking_Vfx";
    static constexpr float LineVfxFadeSeconds = 0.6f;
    static constexpr float NoSpaceCheckDelaySeconds = 0.2f;

    // --- wiring (scene data) ------------------------------------------------------------
    GameBoard* board = nullptr;
    GameEffectController* effectController = nullptr;
    Platform::MaterialPtr blockMaterial; // shared by every block image
    IClassicSpawner* spawner = nullptr;
    // The catalogue a resumed tray is checked against (none: not checked).
    std::shared_ptr<const GlobalShapeList> globalShapeList;
    // The new player's lessons (its finger is scene data too).
    ClassicTutorial tutorial;

    // --- the round --------------------------------------------------------------------------
    // A new game (no record, or none resumable) or the saved one.
    void RequestGamePlay(const ClassicModeData* playData);
    // One-time set-up since the controller was enabled; false when it ran already.
    virtual bool TryInitialize(const ClassicModeData* playData);
    void OnGameOver();
    virtual void OnRevive();
    void WriteClassicPlayData(ClassicModeData& playData) const;
    void EndTutorialMode();
    // A saved round as far as it fits the board and the catalogue: block
    // records off the board, of a type a cell cannot take from a record or
    // doubling a cell, and tray slots naming an unknown shape are dropped.
    // Returns how many records were dropped (and logs one line when any were).
    static int DropInvalidPlayData(ClassicModeData& playData, const GlobalShapeList* catalogue, int rows, int columns);

    // --- the round's rules generator ----------------------------------------------------------
    // Each round (a classic round, a journey attempt) owns one: seeded when the
    // round starts (RoundSeed), saved with the round and continued when it
    // resumes. Every draw of the rules comes from it and nothing else does.
    Platform::Random& RulesRandom() { return rulesRandom; }
    uint64_t RoundSeedValue() const { return roundSeed; }
    // The generator of a new round (resume false), or of a saved one from its
    // seed and state text; a save without a readable state (older saves) gets
    // a fresh seed. The tray's spawner is bound to it.
    void StartRulesRandom(const std::string& seedText, const std::string& stateText, bool isResume);
    void WriteRulesRandom(std::string& seedText, std::string& stateText) const;

    bool IsInitialized() const { return isInitialized; }
    bool IsLockedInput() const { return isLockedInput; }
    bool IsTutorialMode() const { return isTutorialMode; }
    bool IsResolving() const { return !isPlaceableShape; }

    // --- pointer and drag -----------------------------------------------------------------------
    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
    // Picks up a tray shape at the pointer's world point, held lift above it;
    // false while input is locked.
    bool SelectShape(Shape* shape, Platform::Vector3 pointerWorld, float lift = Shape::fixedYDistance);
    // The drag step for a pointer at a world point: the held shape follows
    // (lerped, or put there at once) and the preview follows the shape.
    void DragShapeTo(Platform::Vector3 pointerWorld, bool isLerp);
    // The pointer point at which the held shape's first cell lies over the cell.
    Platform::Vector3 PointerWorldForCell(const Block& cell) const;
    // Pointer up: places on a valid preview (true) or sends the shape back.
    bool ReleaseShape();
    // --- keys (the drag's own path: the held shape is put over a cell) --------------------------
    // 1/2/3 pick up that slot's shape, Tab / Shift+Tab the next / previous;
    // the arrows move the held shape to the next cell in that direction where
    // it fits; Enter / Space place it, Escape puts it back. Keys reach the
    // game only where a tap on the shape would: not through a panel.
    bool OnKeyDown(const Platform::KeyPress& press) override;
    // Picks up a tray shape over the cell where it fits nearest the board's
    // centre. A shape that fits nowhere stays and shakes (false).
    bool PickUpByKey(Shape* shape);
    // Moves the key-held shape by a step of cells; false when no cell that way fits.
    bool MoveHeldByKey(int rowStep, int columnStep);
    bool IsHeldByKey() const { return currentShape && isHeldByKey; }
    // The board cell under the key-held shape's first cell, or null.
    Block* KeyAnchor() const { return IsHeldByKey() ? CellAt(keyAnchor) : nullptr; }
    // The shape waiting in a tray slot (0..2), or null.
    virtual Shape* TrayShapeInSlot(int slot) const;
    static constexpr float RefuseShakeSeconds = 0.3f;
    static constexpr float RefuseShakeDistance = 16.0f; // in the tray's own units

    // The tutorial's rule for the preview shown now (always true outside the tutorial).
    bool IsPlaceableAtTutorial() const;

    void Update() override;
    // Every frame while the controller runs, after the drag step.
    virtual void PlayUpdate() {}
    // Refill after a placement, then the delayed no-space check.
    virtual void RespawnWithUpdateStatus();
    Platform::Routine UpdateStatusAsync();
    // Game over (input locked, scene told) after delaySeconds when no tray shape fits.
    Platform::Routine CheckUnableToPlaceableAsync(float delaySeconds);
    // The shapes the no-space check tests: the tray still waiting.
    virtual std::vector<Shape*> TrayShapes() const;
    bool IsGameOverPending() const { return gameOverRoutine.IsRunning(); }

    // --- tutorial finger (ClassicTutorial runs it) ----------------------------------------------
    void PlayTutorialFingerAnimation() { tutorial.PlayTutorialFingerAnimation(*this); }
    void DisableTutorialAnimation() { tutorial.DisableTutorialAnimation(*this); }

    void SetSpawnedCellBlocks(std::vector<Block*> cells) { spawnedCellBlocks = std::move(cells); }
    const std::vector<Block*>& SpawnedBlockList() const { return spawnedCellBlocks; }
    Shape* CurrentShape() const { return currentShape; }
    void SetCurrentShape(Shape* shape) { currentShape = shape; }
    Platform::Node* RaycastHitBlockRectTr() const { return raycastHitBlockRectTr; }

    // --- anchor and preview ---------------------------------------------------------------
    // The board as the grid rule sees it: taken = filled (or, with
    // isPreviewTaken, showing the preview too); a cell the board lacks is missing.
    BoardGrid ReadGrid(bool isPreviewTaken) const;
    // The board cell at a grid position, or null.
    Block* CellAt(GridCell at) const;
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
    static std::pair<std::vector<int>, std::vector<int>>
    GetUpdatedRowColumnNumbersFromBlocks(const std::vector<Block*>& cells);
    // Every cell of a row / column of the board, in order.
    Line RowLine(int rowID) const;
    Line ColumnLine(int columnID) const;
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
    // The last placement a release made: the tray slot it came from and the
    // board cell under the shape's first cell (what a replay keeps of it).
    struct PlacedMove {
        int Slot = -1;
        int Row = 0;
        int Column = 0;
    };
    const PlacedMove& LastPlacement() const { return lastPlacement; }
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

    // Pointer input is ignored while locked: from construction until a game is ready.
    void SetLockedInput(bool locked) { isLockedInput = locked; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void PlayLineEffect(const Line& line, bool isRow);
    void LetGoCurrentShape();
    void LockUIClose();
    void UnLockUIClose();
    virtual void StartNoSpaceCheck(float delaySeconds);

    Platform::Random rulesRandom;
    uint64_t roundSeed = 0;
    bool isInitialized = false;
    bool isLockedInput = true;
    bool isTutorialMode = false;
    Platform::RoutineHandle gameOverRoutine;

    std::vector<Block*> spawnedCellBlocks;
    Shape* currentShape = nullptr;
    Platform::Node* raycastHitBlockRectTr = nullptr;
    std::vector<Block*> placeableBlocksList;
    std::vector<Line> breakableRowLinesBlocks;
    std::vector<Line> breakableColumnLinesBlocks;
    int movesCount = 0;
    PlacedMove lastPlacement;
    int currentComboCount = 0;
    int comboDurationCount = defaultComboDurationCount;
    bool isComboBegan = false;
    Defines::BlockColor lastPlacedBlockColor = Defines::BlockColor::None;
    Platform::Vector2 placedPointerPosition{};
    bool isPlaceableShape = true;
    bool isHeldByKey = false;
    GridCell keyAnchor{};
    Platform::TweenRef greyOutTween;
    // Where the shape may go by key: it fits, and in the tutorial it is the lesson.
    bool IsKeyPlaceable(const BoardGrid& grid, const std::vector<GridCell>& footprint, GridCell anchor) const;
    void HoldByKeyAt(GridCell anchor);
    // Whether a tap at the shape's first cell would reach it (no panel over it).
    bool IsReachable(Shape& shape) const;
    bool CycleByKey(int direction);
    // Keys that came while a placement was resolving, run in order once it is done.
    std::vector<Platform::KeyPress> pendingKeys;
    void RunPendingKeys();
    // The drag step's halves on one read of the board (taken = filled).
    void UpdatePlaceableListFromBlock(Block* anchor, const BoardGrid& grid);
    void UpdateBreakableBlocks(const BoardGrid& grid);
    // Lists the drag step reuses, so a frame over a new anchor allocates nothing.
    struct DragScratch {
        std::vector<GridCell> footprint;
        std::vector<GridCell> cells;
        std::vector<int> rows;
        std::vector<int> columns;
    } dragScratch;

protected:
    // The grey-out of game over: every board cell's block image takes the
    // shared material and its blend goes to 1; the shapes left in the tray
    // turn grey with it.
    void GreyOutBoardAndTray(const std::vector<Shape*>& trayShapes);
};

} // namespace DrennGames
