#pragma once
// ShapeBlock: one cell of a Shape. Its row and column are in the shape's own
// grid (row downward, column rightward); BlockTr's world position finds the
// board cell under it while the shape is dragged.
#include "Core/Enums.h"
#include "Platform/Image.h"
#include "Platform/Node.h"

namespace DrennGames {

struct ShapeBlock {
    int RowId = 0;
    int ColumnId = 0;
    Defines::BlockType BlockType = Defines::BlockType::Normal;
    Defines::BlockColor BlockColor = Defines::BlockColor::None;
    Defines::GearType GearType = Defines::GearType::None;
    Platform::Node* BlockTr = nullptr;
    Platform::Image* Image = nullptr;

    ShapeBlock() = default;
    ShapeBlock(Platform::Node* blockTr, Platform::Image* image, int row, int column, Defines::BlockType type)
        : RowId(row), ColumnId(column), BlockType(type), BlockTr(blockTr), Image(image)
    {}

    void SetType(Defines::BlockType type, Defines::BlockColor color, const Platform::Sprite* sprite);
    void SetType(Defines::GearType gearType, const Platform::Sprite* sprite);
    void SetBlockColorWithSprite(Defines::BlockColor color, const Platform::Sprite* sprite);
    void SetBlockSprite(const Platform::Sprite* sprite);
    void ClearBlockColor() { BlockColor = Defines::BlockColor::None; }
    void ClearBlockType();
    void Clear();

    void EnableOutline() const;
    void DisableOutline() const;
    bool IsOutlineShown() const;
    // The outline marker is an image's object attached from outside.
    void SetOutline(Platform::Image* outlineImage)
    {
        outline = outlineImage ? outlineImage->GetNode() : nullptr;
        outlineImageOf = outlineImage;
    }
    void ReleaseOutline()
    {
        outline = nullptr;
        outlineImageOf = nullptr;
    }
    Platform::Node* Outline() const { return outline; }

private:
    Platform::Node* outline = nullptr;
    Platform::Image* outlineImageOf = nullptr; // the image on `outline`, kept to skip a search per frame
};

} // namespace DrennGames
