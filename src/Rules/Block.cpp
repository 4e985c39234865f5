/*
 * Keeps the state of one board cell and its pictures in step: the block, the layer over it, the
 * bubble and the gear it may share with other cells. A cell is placed by SetupBlock, then filled
 * from a saved record, from a gear record or from a dragged shape. The shape path goes through
 * cachedData: CachePlaceableData stores the candidate, SetPlaceableEffectFromCachedData previews
 * it and picks its sprite, and FillBlockFromCacheData makes it real. ResetData covers only the
 * block's own fields, so the clearing methods handle gear, layer and bubble separately.
 */
#include "Rules/Block.h"

#include "Rules/BlockImages.h"

#include "Rules/BlockOutline.h"

#include <algorithm>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"
#include "Rules/Gear.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/MissionState.h"
#include "Rules/Rocket.h"
#include "Rules/ShapeBlock.h"

namespace DrennGames {

using namespace Defines;
using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::Sprite;
using Platform::Tween;
using Platform::Vector2;
using Platform::Vector3;
using namespace BlockImages;

// Only the base part and sizeIncreaseValue are copied. The other members start from their
// defaults, so a clone shares no gear, bubble or cached preview with its source.
Block::Block(const Block& other) : Platform::Cloneable<Block>(other), sizeIncreaseValue(other.sizeIncreaseValue) {}

// Row and column must be set before SetGear, which finds this cell among the gear's positions by
// them.
void Block::SetupBlock(Vector2 position, Vector2 size, int row, int column)
{
    ResolveParts();
    RowId = row;
    ColumnId = column;
    cellSize = size;
    node().SetSizeDelta(size);
    if (blockImage) blockImage->GetNode()->SetSizeDelta(size);
    if (hitBox) hitBox->Size = size;
    node().SetLocalScale(1.0f);
    node().SetAnchoredPosition(position);
    node().SetAsLastSibling();
    ShowEmptyLook();
}

// Gear, layer, bubble and the row and column stay as they are; callers that need those gone clear
// them as well.
void Block::ResetData()
{
    BlockType = Defines::BlockType::Empty;
    BlockColor = Defines::BlockColor::None;
    BlockId = -1;
    IsFilled = false;
    IsHighlighted = false;
}

void Block::Despawn()
{
    ResolveParts();
    ContentsServices::Despawn(GetNode());
    ResetData();
    // Tweens are stopped and the scale put back to 1 so that the next use of this cell doesn't
    // inherit a half-finished animation.
    StopImageTweens(blockImage);
    Hide(blockImage);
    if (blockImage) blockImage->GetNode()->SetLocalScale(1.0f);
    ClearLayer();
    HasBubble = false;
    ReleaseBubble(true);
    GearData.reset();
    GearType = Defines::GearType::None;
    DisableOutline();
}

void Block::FillBlock(int blockId, Defines::BlockType blockType, const Sprite* sprite, Defines::BlockColor blockColor,
                      Defines::GearType gearType)
{
    // Only a rocket rides on a shape; every other gear comes from a record.
    if (gearType != Defines::GearType::None && gearType != Defines::GearType::Rocket)
        throw NotImplementedException("A shape cell can carry no gear but a rocket.");
    ResolveParts();
    if (blockImage) {
        // The fade of a break still running would turn the new block
        // transparent, so it goes together with the shrink.
        StopImageTweens(blockImage);
        blockImage->GetNode()->SetLocalScale(1.0f);
        Show(blockImage, sprite, FilledColor);
    }
    if (backgroundImage) backgroundImage->SetColor(ClearColor);
    BlockType = blockType;
    BlockColor = blockColor;
    BlockId = blockId;
    IsFilled = true;
    IsHighlighted = false;
    // With None, GearType and GearData are left untouched rather than cleared. SetGear relies on
    // this, as it assigns both before calling here.
    if (gearType != Defines::GearType::None) {
        GearType = gearType;
        GearData = std::make_shared<Rocket>();
        GearData->AddRefBlock(this);
    }
}

// Only Jewel and Normal records are accepted; any other type throws before the cell has changed. A
// record without a layer doesn't remove a layer the cell already wears.
void Block::FillBlock(const ExistBlockData& record)
{
    std::string key;
    switch (record.BlockType) {
    case Defines::BlockType::Jewel: key = Extensions::ToKeyJewelBlock(record.BlockColor); break;
    case Defines::BlockType::Normal: key = Extensions::ToKeyNormalBlock(record.BlockColor); break;
    default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(record.BlockType)));
    }
    FillBlock(record.BlockId, record.BlockType, ContentsServices::GetSprite(key), record.BlockColor,
              Defines::GearType::None);
    if (record.LayerType != Defines::LayerType::None) SetLayer(record.LayerType);
}

// The gear is shared: each cell given the same pointer adds itself as a reference block. A null
// gear is accepted and still sets GearType and the picture.
void Block::SetGear(const ExistGearData& record, const std::shared_ptr<Gear>& gear)
{
    GearData = gear;
    if (gear) gear->AddRefBlock(this);
    GearType = record.GearType;
    std::string key;
    if (record.GearType == Defines::GearType::BoxLemon) {
        // The index of this cell within record.Positions selects its part of the picture. With
        // positions (3,4) and (3,5), the cell at row 3, column 5 gets index 1; it stays -1 if
        // there are no positions or none match.
        int index = -1;
        if (record.Positions) {
            const auto& positions = *record.Positions;
            for (size_t i = 0; i < positions.size(); ++i)
                if (positions[i].x == RowId && positions[i].y == ColumnId) {
                    index = static_cast<int>(i);
                    break;
                }
        }
        key = GetLemonBoxSpriteKey(record.Count, index);
    } else {
        key = Extensions::ToKey(record.GearType);
    }
    // None is passed on purpose: the record's own type would throw for anything but a rocket, and
    // for a rocket would replace the shared gear with a new one.
    FillBlock(record.BlockId, Defines::BlockType::Gear, ContentsServices::GetSprite(key), Defines::BlockColor::None,
              Defines::GearType::None);
    if (record.LayerType != Defines::LayerType::None) SetLayer(record.LayerType);
}

void Block::SetLayer(Defines::LayerType layerType)
{
    ResolveParts();
    if (!Is2x2GearCell()) {
        Show(layerImage, ContentsServices::GetSprite(Extensions::ToKey(layerType)), FilledColor);
        LayerType = layerType;
        return;
    }
    // A 2x2 gear wears one sheet of ice cut in four; the owner keeps the count.
    Hide(layerImage);
    // This cell is cleared before the owner is written, because it may be the owner itself; the
    // other way round would wipe the layer just set. Likewise the picture is hidden before the
    // loop shows the quarters.
    LayerType = Defines::LayerType::None;
    const auto cells = GearData->RefBlockList();
    if (Block* owner = GearData->GetOwner()) owner->LayerType = layerType;
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string key = Get2x2LayerSpriteKey(layerType, static_cast<int>(i));
        Show(cells[i]->LayerImage(), ContentsServices::GetSprite(key), FilledColor);
    }
}

// Without a pool or a game scene nothing changes, not even HasBubble. Once past that check
// HasBubble stays true even if the spawn yields no node.
void Block::SetBubble()
{
    if (!ContentsServices::IsPoolExist() || !IGameSceneContext::Inst) return;
    ResolveParts();
    HasBubble = true;
    Node* parent = BubbleParent ? BubbleParent : node().Parent();
    const bool is2x2 = Is2x2GearCell();
    Node* center = is2x2 && cornerTr ? cornerTr : GetNode();
    // An earlier bubble is returned first; otherwise overwriting bubbleRectTr would lose the only
    // pointer to it held here.
    ReleaseBubble(true);
    bubbleRectTr = ContentsServices::SpawnAtWorld(BubblePoolKey, parent, center->Position());
    if (!bubbleRectTr) return;
    // The increase is added once, after doubling: with a cell side of 100 and an increase of 10, a
    // single cell gets 110 and a 2x2 gear 210.
    const Vector2 side = is2x2 ? cellSize * 2.0f : cellSize;
    bubbleRectTr->SetSizeDelta({side.x + sizeIncreaseValue, side.y + sizeIncreaseValue});
    IGameSceneContext::Inst->AddBubbleRectTr(bubbleRectTr);
}

// Repeated calls do nothing, since the pointer is nulled. HasBubble is left to the caller. The
// scene's entry is removed before the node goes back to the pool, so the scene doesn't keep a
// despawned node.
void Block::ReleaseBubble(bool unregister)
{
    if (!bubbleRectTr) return;
    if (unregister && IGameSceneContext::Inst) IGameSceneContext::Inst->RemoveBubbleRectTr(bubbleRectTr);
    ContentsServices::Despawn(bubbleRectTr);
    bubbleRectTr = nullptr;
}

// An empty shape cell leaves any earlier cache in place. The address of shapeBlock is kept, not a
// copy, so the shape must outlive the cache. Unless isCacheSpriteSelf is set and the shape has an
// image, the sprite stays null until the preview chooses one.
void Block::CachePlaceableData(const ShapeBlock& shapeBlock, int shapeId, bool isCacheSpriteSelf)
{
    if (shapeBlock.BlockType == Defines::BlockType::Empty) return;
    cachedData.IsExist = true;
    cachedData.Type = shapeBlock.BlockType;
    cachedData.Color = shapeBlock.BlockColor;
    cachedData.GearType = shapeBlock.GearType;
    cachedData.Id = shapeId;
    cachedData.MatchedShapeBlock = &shapeBlock;
    cachedData.Sprite = isCacheSpriteSelf && shapeBlock.Image ? shapeBlock.Image->Sprite : nullptr;
}

void Block::SetPlaceableEffectFromCachedData()
{
    if (!cachedData.IsExist) return;
    std::string key;
    switch (cachedData.Type) {
    case Defines::BlockType::Gear:
        if (cachedData.GearType != Defines::GearType::Rocket && cachedData.GearType != Defines::GearType::Bubble)
            throw NotImplementedException("No preview for this gear.");
        key = Extensions::ToKey(cachedData.GearType);
        break;
    case Defines::BlockType::Jewel: key = Extensions::ToKeyJewelBlock(cachedData.Color); break;
    case Defines::BlockType::Normal: key = Extensions::ToKeyNormalBlock(cachedData.Color); break;
    default: throw NotImplementedException("No preview for this block type.");
    }
    const Sprite* sprite = ContentsServices::GetSprite(key);
    Show(BlockImage(), sprite, HighlightColor);
    IsHighlighted = true;
    // Kept so that FillBlockFromCacheData places the same sprite the preview showed.
    cachedData.Sprite = sprite;
}

// Hides the block picture without checking IsFilled, so call it only on a cell showing a preview.
// The cached data survives and can still be placed.
void Block::ClearPlaceableEffect()
{
    Hide(BlockImage());
    IsHighlighted = false;
}

void Block::ClearPlaceableCacheData() { cachedData = PlaceableCachedData{}; }

void Block::FillBlockFromCacheData()
{
    if (!cachedData.IsExist) return;
    const PlaceableCachedData data = cachedData;
    FillBlock(data.Id, data.Type, data.Sprite, data.Color, data.GearType);
    ClearPlaceableCacheData();
}

// Unlike Despawn, this leaves the node, the block picture, its running tweens and the outline
// alone; only the state, layer and bubble go.
void Block::ClearOnlyData()
{
    ResetData();
    GearType = Defines::GearType::None;
    GearData.reset();
    ClearLayer();
    HasBubble = false;
    ReleaseBubble(true);
}

void Block::ClearLayer()
{
    Hide(LayerImage());
    LayerType = Defines::LayerType::None;
}

// Sets data only and draws nothing; ExposeTutorialGuideBlock later shows the picture from the
// BlockColor stored here.
void Block::FillTutorialGuideBlock(const ExistBlockData& record)
{
    BlockType = record.BlockType;
    BlockColor = record.BlockColor;
    BlockId = record.BlockId;
    IsFilled = true;
}

void Block::ExposeTutorialGuideBlock()
{
    Image* image = BlockImage();
    if (!image) return;
    StopImageTweens(image);
    image->GetNode()->SetLocalScale(1.0f);
    // Shown at alpha 0 first, because the tween reads its start value when it begins and then
    // fades up to FilledColor.
    Show(image, ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(BlockColor)), FilledColor.WithAlpha(0.0f));
    Tween::ColorTo(image, FilledColor, 0.2f);
}

void Block::EnablePlaceableBlockEffectInEdit(const Sprite* sprite)
{
    Show(BlockImage(), sprite, HighlightColor);
    IsHighlighted = true;
}

void Block::EnablePlaceableLayerEffectInEdit(Defines::GearType gearType)
{
    Show(LayerImage(), ContentsServices::GetSprite(Extensions::ToKey(gearType)), HighlightColor);
}

void Block::DisablePlaceableLayerEffectInEdit()
{
    // Back to what the cell really wears.
    if (LayerType == Defines::LayerType::None || Is2x2GearCell()) {
        if (LayerType == Defines::LayerType::None && !Is2x2GearCell()) Hide(LayerImage());
        return;
    }
    ShowLayerDisplay(LayerType);
}

void Block::ClearLayerInEdit() { ClearLayer(); }

void Block::EnableBubblePlaceableEffectInEdit() { bubblePreviewShown = true; }

void Block::DisableBubblePlaceableEffectInEdit() { bubblePreviewShown = false; }

// Keeps a bubble that is already there and, unlike SetBubble, doesn't register the new one with
// the scene. That is why RemoveBubbleInEditMode releases without unregistering.
void Block::SetBubbleInEditMode()
{
    HasBubble = true;
    if (bubbleRectTr || !ContentsServices::IsPoolExist()) return;
    Node* parent = BubbleParent ? BubbleParent : node().Parent();
    bubbleRectTr = ContentsServices::SpawnAtWorld(BubblePoolKey, parent, CenterTr()->Position());
    if (bubbleRectTr)
        bubbleRectTr->SetSizeDelta({SizeDelta().x + sizeIncreaseValue, SizeDelta().y + sizeIncreaseValue});
}

void Block::RemoveBubbleInEditMode()
{
    HasBubble = false;
    ReleaseBubble(false);
}

// Empties the block and gear and makes the background visible again, which FillBlock had turned
// clear. Layer and bubble are not touched; ClearLayerInEdit and RemoveBubbleInEditMode take those
// off.
void Block::ClearForcedInEditor()
{
    Image* image = BlockImage();
    StopImageTweens(image);
    if (image) image->GetNode()->SetLocalScale(1.0f);
    Hide(image);
    DisableOutline();
    if (BackgroundImage()) backgroundImage->SetColor(FilledColor);
    GearData.reset();
    ResetData();
    GearType = Defines::GearType::None;
}

} // namespace DrennGames
