#pragma once
// Shape: the piece the player drags from the tray onto the board, a few
// cells (ShapeBlocks) in a fixed layout, all of one colour, of which one may
// carry a jewel or a rocket. It rests in its tray slot at scale 0.6, follows
// the pointer 1.0 world unit above it while dragged (at the board's cell
// scale), and animates back when released off the board.
//
// Cell k of a shape lands on the board at
//   row    = anchor row    + ShapeBlocks[k].RowId    + StartOffsetX
//   column = anchor column + ShapeBlocks[k].ColumnId - StartOffSetY
// where the anchor is the board cell under FirstBlock.
//
// Shapes are made from a Layout (the catalogue template's data) by
// CreatePrefab; copies taken from the pool rebind their cells by name.
#include <optional>
#include <string>
#include <vector>

#include "Core/Enums.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Random.h"
#include "Platform/Vector.h"
#include "Platform/Vector2Int.h"
#include "Rules/ShapeBlock.h"

namespace DrennGames {

class IShapeSpawner;

class Shape : public Platform::Cloneable<Shape> {
public:
    // The template data of a catalogue shape.
    struct Layout {
        std::string Name; // pool key of its copies
        int ShapeID = 0;
        Defines::BlockColor DefaultColor = Defines::BlockColor::None;
        std::vector<Platform::Vector2Int> Cells; // (x = RowId, y = ColumnId), catalogue order
        // Unset: derived so that the first cell lands on the anchor.
        std::optional<int> StartOffsetX;
        std::optional<int> StartOffSetY;
    };

    static constexpr float inContainerScale = 0.6f;
    static constexpr Platform::Vector3 insideShapeSpawnerScale{0.6f, 0.6f, 0.6f};
    static constexpr float fixedYDistance = 1.0f;
    static constexpr float AppearSeconds = 0.2f;
    static constexpr float ReturnSeconds = 0.25f;
    static constexpr float GraySeconds = 0.65f;
    static constexpr Platform::Color GrayColor{0.5f, 0.5f, 0.5f, 1.0f};
    // A cell of a shape at scale 1, and the step between cells: scaled by the
    // board's BlockSizeIncreaseRatio they match the board's cells.
    static constexpr float CellSize = 57.6f;
    static constexpr float CellStep = 59.2f;
    // The tray slot a shape rests in, when the slot does not say: its whole
    // area is the shape's touch area ("TouchArea", a transparent image under
    // the cells), as a small piece is hard to hit by its cells alone.
    static constexpr float DefaultSlotSide = 220.0f;
    static constexpr const char* TouchAreaName = "TouchArea";

    Shape() = default;
    Shape(const Shape& other);

    int ShapeID = 0;
    Defines::BlockColor DefaultColor = Defines::BlockColor::None;
    int StartOffsetX = 0;
    int StartOffSetY = 0;
    std::vector<ShapeBlock> ShapeBlocks;

    // A shape node with one image (and outline) per cell, inactive.
    static Platform::Node* CreatePrefab(Platform::Node* parent, const Layout& layout);

    const ShapeBlock& FirstBlock();
    Platform::Node* RectTr() { return GetNode(); }
    Platform::Node* ContainerTr() const { return containerTr; }
    IShapeSpawner* Spawner() const { return shapeSpawner; }
    const std::vector<Platform::Image*>& ShapeBlockImages();

    // --- tray and drag ------------------------------------------------------------
    void Appear();
    void RestoreToContainer();
    // Picked up: the shape sits lift world units above the pointer while held
    // (a finger would hide it; a mouse pointer does not, so it takes none).
    void OnShapeSelected(float sizeIncreasedRatio, Platform::Vector3 worldPosition, float lift = fixedYDistance);
    float Lift() const { return lift; }
    void MoveShapeInfoToDirectly(Platform::Vector3 worldPosition);
    void MoveShapeInfoToLerp(Platform::Vector3 worldPosition, float speed);
    void OnShapeInfoSelectEnded();
    void SetContainerTransform(Platform::Node* slot, IShapeSpawner* spawner);
    void ReleaseContainerTransform();
    void Despawn();

    // --- colouring -------------------------------------------------------------------
    void SetShapeBlockColors(Defines::BlockColor targetColor);
    void SetAllShapeBlockToNormal(Defines::BlockColor color);
    // A cell index off the shape (-1 included) changes nothing; a random cell
    // is chosen by the caller with RandomShapeBlockIndex and its own generator.
    void SetShapeBlockToJewel(Defines::BlockColor targetColor, int targetShapeBlockIndex);
    void SetShapeBlockToRocket(int targetShapeBlockIndex);
    // One cell of the shape drawn uniformly (index from 0 up to the cell count).
    int RandomShapeBlockIndex(Platform::Random& random);
    int TryGetLevelModeBlock(const ShapeBlock*& shapeBlock);
    void SetBlockImageColors(Platform::Color color);
    void SetShapeBlocksColorToGray();
    // Level editor brush.
    void SetShapeBlockToGear(Defines::GearType gearType);
    void ClearAllShapeBlocks();

    void OnDisable() override;

private:
    float lift = fixedYDistance;
    void Bind();
    void StopAnimations();

    void FitTouchAreaToSlot();

    Platform::Node* containerTr = nullptr;
    IShapeSpawner* shapeSpawner = nullptr;
    std::vector<Platform::Image*> shapeBlockImages;
    bool bound = false;
};

} // namespace DrennGames
