/*
 * Changes a cell's type, colour and gear kind, and draws the sprite the caller has picked for that
 * state. The setters that take a sprite go through SetBlockSprite, while the clearing methods
 * reset the state alone and leave the old picture showing.
 */
#include "Rules/ShapeBlock.h"

#include "Rules/BlockOutline.h"

namespace DrennGames {

using namespace Defines;

void ShapeBlock::SetType(Defines::BlockType type, Defines::BlockColor color, const Platform::Sprite* sprite)
{
    BlockType = type;
    BlockColor = color;
    SetBlockSprite(sprite);
}

// A gear cell has no colour of its own, so the colour it had is dropped.
void ShapeBlock::SetType(Defines::GearType gearType, const Platform::Sprite* sprite)
{
    BlockType = Defines::BlockType::Gear;
    BlockColor = Defines::BlockColor::None;
    GearType = gearType;
    SetBlockSprite(sprite);
}

void ShapeBlock::SetBlockColorWithSprite(Defines::BlockColor color, const Platform::Sprite* sprite)
{
    BlockColor = color;
    SetBlockSprite(sprite);
}

void ShapeBlock::SetBlockSprite(const Platform::Sprite* sprite)
{
    if (Image) Image->Sprite = sprite;
}

// BlockColor is kept here; Clear resets it as well.
void ShapeBlock::ClearBlockType()
{
    BlockType = Defines::BlockType::Empty;
    GearType = Defines::GearType::None;
}

void ShapeBlock::Clear()
{
    BlockColor = Defines::BlockColor::None;
    ClearBlockType();
}

void ShapeBlock::EnableOutline() const
{
    // The cell's own colour is the dragged shape's colour (a gear cell glows white).
    if (outline) BlockOutline::Show(outlineImageOf, BlockColor);
}

void ShapeBlock::DisableOutline() const
{
    if (outline) outline->SetActive(false);
}

bool ShapeBlock::IsOutlineShown() const { return outline && outline->ActiveSelf(); }

} // namespace DrennGames
