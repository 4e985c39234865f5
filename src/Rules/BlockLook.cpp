// Block: how a cell looks: its display parts and prefab, the line preview and the sprites of each kind.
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

// Finds the parts once and keeps the pointers. Without a node nothing is marked as resolved, so a
// later call tries again. A missing part stays null for good, which is why users of these pointers
// test them.
void Block::ResolveParts()
{
    if (partsResolved || !GetNode()) return;
    partsResolved = true;
    auto image = [this](const char* name) -> Image* {
        Node* child = node().Find(name);
        return child ? child->GetComponent<Image>() : nullptr;
    };
    backgroundImage = image("Background");
    blockImage = image("BlockImage");
    layerImage = image("Layer");
    outlineImage = image("Outline");
    cornerTr = node().Find("Corner");
    hitBox = node().GetComponent<Platform::HitBox>();
}

Image* Block::BackgroundImage()
{
    ResolveParts();
    return backgroundImage;
}
Image* Block::BlockImage()
{
    ResolveParts();
    return blockImage;
}
Image* Block::LayerImage()
{
    ResolveParts();
    return layerImage;
}
// A non-null result also means outlineImage is set, and callers rely on that when they use the
// field right after this check.
Node* Block::OutlineTr()
{
    ResolveParts();
    return outlineImage ? outlineImage->GetNode() : nullptr;
}

// The gear type alone is not enough: without GearData the cell counts as a single one, in size and
// in centre.
bool Block::Is2x2GearCell() const { return GearData && Extensions::IsSize2x2(GearType); }

Node* Block::CenterTr()
{
    ResolveParts();
    if (Is2x2GearCell() && cornerTr) return cornerTr;
    return GetNode();
}

// A cell of 80 by 80 in a 2x2 gear gives 160 by 160.
Vector2 Block::SizeDelta() const { return Is2x2GearCell() ? cellSize * 2.0f : cellSize; }

void Block::RegisterBoardPools(Node* prefabRoot)
{
    ContentsServices::RegisterPool("CellBlock", CreatePrefab(prefabRoot));
    Node* bubble = prefabRoot->CreateChild(BubblePoolKey);
    bubble->AddComponent<Platform::Image>();
    ContentsServices::RegisterPool(BubblePoolKey, bubble);
}

// The child names must match those ResolveParts looks for. A renamed part is not reported; it just
// stays null and is skipped.
Node* Block::CreatePrefab(Node* parent, const std::string& name)
{
    Node* cell = parent ? parent->CreateChild(name) : Platform::Engine::Current().CreateRoot(name);
    cell->SetActive(false);
    cell->AddComponent<Block>();
    cell->AddComponent<Platform::HitBox>();
    auto addImage = [cell](const char* part, bool stretch) {
        Node* n = cell->CreateChild(part);
        if (stretch) n->Stretch();
        auto* img = n->AddComponent<Image>();
        // The images let input through, so the HitBox on the cell itself is what receives it.
        img->RaycastTarget = false;
        return img;
    };
    addImage("Background", true);
    Image* block = addImage("BlockImage", false);
    block->SetColor(ClearColor);
    Image* outline = addImage("Outline", true);
    outline->GetNode()->SetActive(false);
    Image* layer = addImage("Layer", true);
    layer->SetColor(ClearColor);
    Node* corner = cell->CreateChild("Corner");
    // Both anchors sit at x 1, y 0 and the size is zero, which makes this a point that follows the
    // corner when the cell is resized.
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetSizeDelta({0, 0});
    return cell;
}

// Reads the fields directly, so ResolveParts must have run or nothing happens. The block sprite is
// only made transparent, not removed.
void Block::ShowEmptyLook()
{
    if (backgroundImage) backgroundImage->SetColor(FilledColor);
    if (blockImage) blockImage->SetColor(ClearColor);
}

const Sprite* Block::NormalSprites::Get(Defines::BlockColor color)
{
    // A negative colour becomes a huge unsigned number, so the one bounds check below catches both
    // ends.
    const auto index = static_cast<size_t>(color);
    // Colours outside the table (and their error) take the plain road.
    if (index >= sprites.size()) return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(color));
    // A separate flag marks what was looked up, so a null sprite is remembered too and not
    // searched for again.
    if (!known[index]) {
        sprites[index] = ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(color));
        known[index] = true;
    }
    return sprites[index];
}

// Suits a single cell, since its table is thrown away afterwards. Loops over a line should share
// one table through the other overload.
void Block::EnableBreakableEffect(Defines::BlockColor blockColor)
{
    NormalSprites sprites;
    EnableBreakableEffect(blockColor, sprites);
}

// A filled cell glows itself. An empty cell under the preview has no block to mark, so the dragged
// shape's matching block is outlined instead. Other cells are left alone.
void Block::EnableBreakableEffect(Defines::BlockColor blockColor, NormalSprites& sprites)
{
    if (IsFilled) {
        // The glow takes the dragged shape's colour, like the blocks of the line.
        if (OutlineTr()) BlockOutline::Show(outlineImage, blockColor);
        // Only the sprite changes and BlockColor stays, which is what lets DisableBreakableEffect
        // undo it. Jewels and gears keep their own sprite.
        if (BlockType == Defines::BlockType::Normal && BlockImage()) blockImage->Sprite = sprites.Get(blockColor);
    } else if (IsHighlighted && cachedData.IsExist && cachedData.MatchedShapeBlock) {
        cachedData.MatchedShapeBlock->EnableOutline();
    }
}

void Block::DisableBreakableEffect()
{
    NormalSprites sprites;
    DisableBreakableEffect(sprites);
}

// Takes the same branches as EnableBreakableEffect, so the cell's filled and preview state must
// not change in between. A red block shown as blue still has BlockColor Red and gets its red
// sprite back.
void Block::DisableBreakableEffect(NormalSprites& sprites)
{
    if (IsFilled) {
        DisableOutline();
        if (BlockType == Defines::BlockType::Normal && BlockImage()) blockImage->Sprite = sprites.Get(BlockColor);
    } else if (IsHighlighted && cachedData.IsExist && cachedData.MatchedShapeBlock) {
        cachedData.MatchedShapeBlock->DisableOutline();
    }
}

// This is the ice of a single cell. A 2x2 gear takes its quarter sprites from
// Get2x2LayerSpriteKey.
void Block::ShowLayerDisplay(Defines::LayerType layerType)
{
    if (layerType == Defines::LayerType::None)
        Hide(LayerImage());
    else
        Show(LayerImage(), ContentsServices::GetSprite(Extensions::ToKey(layerType)), FilledColor);
}

const Sprite* Block::GetSprite(Defines::BlockColor blockColor, Defines::BlockType blockType, Defines::GearType gearType)
{
    switch (blockType) {
    case Defines::BlockType::Normal: return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(blockColor));
    case Defines::BlockType::Jewel: return ContentsServices::GetSprite(Extensions::ToKeyJewelBlock(blockColor));
    case Defines::BlockType::Gear:
        // Among gears only the bubble has a sprite here; the others throw, as does an empty block
        // type.
        if (gearType != Defines::GearType::Bubble)
            throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(gearType)));
        return ContentsServices::GetSprite(Extensions::ToKey(gearType));
    default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(blockType)));
    }
}

const std::vector<std::string>& Block::LemonBoxSpriteKeys()
{
    // Counts 0 to 4 with four cells each make 20 keys, grouped by count. GetLemonBoxSpriteKey
    // relies on this order. The list is built at the first call and then shared.
    static const std::vector<std::string> keys = MakeKeys("lemon_", 0, 4);
    return keys;
}

const std::vector<std::string>& Block::LemonBoxIce1SpriteKeys()
{
    static const std::vector<std::string> keys = MakeKeys("2x2Ice_", 1, 1);
    return keys;
}

const std::vector<std::string>& Block::LemonBoxIce2SpriteKeys()
{
    static const std::vector<std::string> keys = MakeKeys("2x2Ice_", 2, 2);
    return keys;
}

std::string Block::GetLemonBoxSpriteKey(int count, int index)
{
    if (count < 0 || count > 4 || index < 0 || index > 3) return {};
    // Count 3 and index 2 give place 14, which is "lemon_3_2".
    return LemonBoxSpriteKeys()[static_cast<size_t>(count) * 4 + static_cast<size_t>(index)];
}

// The layer is checked first, so a wrong layer throws even with a bad index, while a bad index
// alone gives an empty key.
std::string Block::Get2x2LayerSpriteKey(Defines::LayerType layerType, int index)
{
    const std::vector<std::string>* keys = nullptr;
    if (layerType == Defines::LayerType::Ice1Layer)
        keys = &LemonBoxIce1SpriteKeys();
    else if (layerType == Defines::LayerType::Ice2Layer)
        keys = &LemonBoxIce2SpriteKeys();
    else
        throw NotImplementedException("A 2x2 gear has ice of one or two layers only.");
    if (index < 0 || index > 3) return {};
    return (*keys)[static_cast<size_t>(index)];
}

// The outline goes off as well, so a box that was marked for a break does not keep glowing with
// its new count.
void Block::SetLemonBoxSprite(int count, int index)
{
    DisableOutline();
    if (BlockImage()) blockImage->Sprite = ContentsServices::GetSprite(GetLemonBoxSpriteKey(count, index));
}

// Only the sprite is replaced; the tint stays as it was.
void Block::SetEmptyBlockImage(const Sprite* sprite)
{
    if (BackgroundImage()) backgroundImage->Sprite = sprite;
}

void Block::DisableOutline()
{
    if (Node* outline = OutlineTr()) outline->SetActive(false);
}

void Block::EnableOutline()
{
    // Uses the cell's own colour, where the line preview passes the dragged shape's. A cell with
    // no colour gets the default glow.
    if (OutlineTr()) BlockOutline::Show(outlineImage, BlockColor);
}

} // namespace DrennGames
