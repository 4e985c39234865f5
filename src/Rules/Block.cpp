#include "Rules/Block.h"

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

namespace {

std::vector<std::string> MakeKeys(const char* prefix, int first, int last)
{
    std::vector<std::string> keys;
    for (int c = first; c <= last; ++c)
        for (int i = 0; i < 4; ++i) keys.push_back(std::string(prefix) + std::to_string(c) + "_" + std::to_string(i));
    return keys;
}

void Show(Image* image, const Sprite* sprite, Color tint)
{
    if (!image) return;
    image->Sprite = sprite;
    image->SetColor(tint);
}

void Hide(Image* image) { Show(image, nullptr, Block::ClearColor); }

void StopImageTweens(Image* image)
{
    if (!image) return;
    Tween::Kill(image->GetNode());
    Tween::Kill(image);
}

} // namespace

Block::Block(const Block& other) : Platform::Cloneable<Block>(other), sizeIncreaseValue(other.sizeIncreaseValue) {}

// --- display parts --------------------------------------------------------------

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
Node* Block::OutlineTr()
{
    ResolveParts();
    return outlineImage ? outlineImage->GetNode() : nullptr;
}

bool Block::Is2x2GearCell() const { return GearData && Extensions::IsSize2x2(GearType); }

Node* Block::CenterTr()
{
    ResolveParts();
    if (Is2x2GearCell() && cornerTr) return cornerTr;
    return GetNode();
}

Vector2 Block::SizeDelta() const { return Is2x2GearCell() ? cellSize * 2.0f : cellSize; }

void Block::RegisterBoardPools(Node* prefabRoot)
{
    ContentsServices::RegisterPool("CellBlock", CreatePrefab(prefabRoot));
    Node* bubble = prefabRoot->CreateChild(BubblePoolKey);
    bubble->AddComponent<Platform::Image>();
    ContentsServices::RegisterPool(BubblePoolKey, bubble);
}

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
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetSizeDelta({0, 0});
    return cell;
}

// --- set-up -------------------------------------------------------------------------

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

void Block::ShowEmptyLook()
{
    if (backgroundImage) backgroundImage->SetColor(FilledColor);
    if (blockImage) blockImage->SetColor(ClearColor);
}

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

// --- filling --------------------------------------------------------------------------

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
    if (gearType != Defines::GearType::None) {
        GearType = gearType;
        GearData = std::make_shared<Rocket>();
        GearData->AddRefBlock(this);
    }
}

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

void Block::SetGear(const ExistGearData& record, const std::shared_ptr<Gear>& gear)
{
    GearData = gear;
    if (gear) gear->AddRefBlock(this);
    GearType = record.GearType;
    std::string key;
    if (record.GearType == Defines::GearType::BoxLemon) {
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
    LayerType = Defines::LayerType::None;
    const auto cells = GearData->RefBlockList();
    if (Block* owner = GearData->GetOwner()) owner->LayerType = layerType;
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string key = Get2x2LayerSpriteKey(layerType, static_cast<int>(i));
        Show(cells[i]->LayerImage(), ContentsServices::GetSprite(key), FilledColor);
    }
}

void Block::SetBubble()
{
    if (!ContentsServices::IsPoolExist() || !IGameSceneContext::Inst) return;
    ResolveParts();
    HasBubble = true;
    Node* parent = BubbleParent ? BubbleParent : node().Parent();
    const bool is2x2 = Is2x2GearCell();
    Node* center = is2x2 && cornerTr ? cornerTr : GetNode();
    ReleaseBubble(true);
    bubbleRectTr = ContentsServices::SpawnAtWorld(BubblePoolKey, parent, center->Position());
    if (!bubbleRectTr) return;
    const Vector2 side = is2x2 ? cellSize * 2.0f : cellSize;
    bubbleRectTr->SetSizeDelta({side.x + sizeIncreaseValue, side.y + sizeIncreaseValue});
    IGameSceneContext::Inst->AddBubbleRectTr(bubbleRectTr);
}

void Block::ReleaseBubble(bool unregister)
{
    if (!bubbleRectTr) return;
    if (unregister && IGameSceneContext::Inst) IGameSceneContext::Inst->RemoveBubbleRectTr(bubbleRectTr);
    ContentsServices::Despawn(bubbleRectTr);
    bubbleRectTr = nullptr;
}

// --- placement preview -------------------------------------------------------------------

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
    cachedData.Sprite = sprite;
}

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

// --- line preview ----------------------------------------------------------------------------

const Sprite* Block::NormalSprites::Get(Defines::BlockColor color)
{
    const auto index = static_cast<size_t>(color);
    // Colours outside the table (and their error) take the plain road.
    if (index >= sprites.size()) return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(color));
    if (!known[index]) {
        sprites[index] = ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(color));
        known[index] = true;
    }
    return sprites[index];
}

void Block::EnableBreakableEffect(Defines::BlockColor blockColor)
{
    NormalSprites sprites;
    EnableBreakableEffect(blockColor, sprites);
}

void Block::EnableBreakableEffect(Defines::BlockColor blockColor, NormalSprites& sprites)
{
    if (IsFilled) {
        // The glow takes the dragged shape's colour, like the blocks of the line.
        if (OutlineTr()) BlockOutline::Show(outlineImage, blockColor);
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

void Block::DisableBreakableEffect(NormalSprites& sprites)
{
    if (IsFilled) {
        DisableOutline();
        if (BlockType == Defines::BlockType::Normal && BlockImage()) blockImage->Sprite = sprites.Get(BlockColor);
    } else if (IsHighlighted && cachedData.IsExist && cachedData.MatchedShapeBlock) {
        cachedData.MatchedShapeBlock->DisableOutline();
    }
}

// --- breaking ---------------------------------------------------------------------------------

void Block::PlayShrinkAnimation(bool hideOutlineAtEnd)
{
    Image* image = BlockImage();
    if (!image) return;
    StopImageTweens(image);
    Node* imageTr = image->GetNode();
    Tween::Scale(imageTr, 0.0f, ShrinkSeconds).OnComplete([this, image, imageTr, hideOutlineAtEnd] {
        image->Sprite = nullptr;
        imageTr->SetLocalScale(1.0f);
        if (hideOutlineAtEnd) DisableOutline();
    });
    Tween::Fade(image, 0.0f, FadeSeconds);
}

void Block::BreakInClassic()
{
    DisableOutline();
    if (!IsFilled) return;
    ResetData();
    if (BackgroundImage()) backgroundImage->SetColor(FilledColor);
    PlayShrinkAnimation(false);
}

void Block::BreakNonVfx()
{
    ResolveParts();
    DisableOutline();
    const Vector3 p = node().Position();
    auto& collect = MissionState::OnUpdateCollect;

    // The outermost cover takes the hit: bubble, then ice, then the block.
    if (HasBubble) {
        HasBubble = false;
        collect.Invoke(Defines::BlockType::Gear, Defines::BlockColor::None, Defines::GearType::Bubble, p);
        Node* overlay = std::exchange(bubbleRectTr, nullptr);
        breakVfxAction.push_back([this, overlay] {
            ContentsServices::PlaySound(SoundKey::Bubble);
            if (overlay) {
                if (IGameSceneContext::Inst) IGameSceneContext::Inst->RemoveBubbleRectTr(overlay);
                ContentsServices::Despawn(overlay);
            }
            PlayBreakVfx(Defines::BlockType::Gear, Defines::GearType::Bubble);
        });
        return;
    }

    if (LayerType != Defines::LayerType::None) {
        LayerType =
            LayerType == Defines::LayerType::Ice2Layer ? Defines::LayerType::Ice1Layer : Defines::LayerType::None;
        collect.Invoke(Defines::BlockType::Gear, Defines::BlockColor::None, Defines::GearType::Ice1Layer, p);
        const Defines::LayerType left = LayerType;
        breakVfxAction.push_back([this] {
            ContentsServices::PlaySound(SoundKey::Break_Ice);
            PlayBreakVfx(Defines::BlockType::Gear, Defines::GearType::Ice1Layer);
        });
        if (Is2x2GearCell()) {
            const std::vector<Block*> cells = GearData->RefBlockList();
            breakVfxAction.push_back([cells, left] {
                for (size_t i = 0; i < cells.size(); ++i) {
                    if (left == Defines::LayerType::None)
                        Hide(cells[i]->LayerImage());
                    else
                        Show(cells[i]->LayerImage(),
                             ContentsServices::GetSprite(Get2x2LayerSpriteKey(left, static_cast<int>(i))), FilledColor);
                }
            });
        } else {
            breakVfxAction.push_back([this, left] { ShowLayerDisplay(left); });
        }
        return;
    }

    collect.Invoke(BlockType, BlockColor, GearType, p);
    const Defines::BlockType hitType = BlockType;
    const Defines::GearType hitGear = GearType;
    if (hitGear != Defines::GearType::None && GearData) {
        const std::vector<Block*> cells = GearData->RefBlockList();
        const Vector3 effectAt = CenterTr()->Position();
        const bool cleared = GearData->TryClear();
        if (!cleared) {
            if (hitGear != Defines::GearType::BoxLemon)
                throw NotImplementedException("A gear that is not a lemon box always clears at its first hit.");
            const int count = GearData->Count();
            breakVfxAction.push_back([cells, count] {
                for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetLemonBoxSprite(count, static_cast<int>(i));
            });
            return;
        }
        std::vector<Block*> others;
        for (Block* cell : cells)
            if (cell != this) {
                cell->ClearOnlyData();
                others.push_back(cell);
            }
        breakVfxAction.push_back([this, hitType, hitGear, effectAt, others] {
            if (auto key = GetBreakVfxKey(hitType, hitGear); !key.empty())
                ContentsServices::PlayEffect(key, node().Parent(), effectAt);
            for (Block* cell : others) {
                if (Platform::Image* back = cell->BackgroundImage()) back->SetColor(FilledColor);
                cell->PlayShrinkAnimation(false);
            }
        });
    }

    ResetData();
    GearType = Defines::GearType::None;
    if (GearData) {
        GearData->Clear();
        GearData.reset();
    }
    // The emptied cell shows its empty look again behind the shrinking block, as in classic.
    breakVfxAction.push_back([this] {
        if (backgroundImage) backgroundImage->SetColor(FilledColor);
        PlayShrinkAnimation(false);
    });
}

void Block::PlayEffect()
{
    auto actions = std::move(breakVfxAction);
    breakVfxAction.clear();
    for (auto& action : actions) action();
}

void Block::BreakWithVfx()
{
    BreakNonVfx();
    PlayEffect();
}

void Block::ClearOnlyData()
{
    ResetData();
    GearType = Defines::GearType::None;
    GearData.reset();
    ClearLayer();
    HasBubble = false;
    ReleaseBubble(true);
}

void Block::BreakWithNonEvent()
{
    PlayShrinkAnimation(true);
    GearData.reset();
    ResetData();
    GearType = Defines::GearType::None;
}

void Block::ClearLayer()
{
    Hide(LayerImage());
    LayerType = Defines::LayerType::None;
}

void Block::ShowLayerDisplay(Defines::LayerType layerType)
{
    if (layerType == Defines::LayerType::None)
        Hide(LayerImage());
    else
        Show(LayerImage(), ContentsServices::GetSprite(Extensions::ToKey(layerType)), FilledColor);
}

bool Block::IsBreakable() const
{
    if (HasBubble || LayerType != Defines::LayerType::None) return false;
    return !(GearData && GearType == Defines::GearType::BoxLemon && GearData->Count() >= 2);
}

// --- tutorial ---------------------------------------------------------------------------------------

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
    Show(image, ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(BlockColor)), FilledColor.WithAlpha(0.0f));
    Tween::ColorTo(image, FilledColor, 0.2f);
}

// --- queries ------------------------------------------------------------------------------------------

const Sprite* Block::GetSprite(Defines::BlockColor blockColor, Defines::BlockType blockType, Defines::GearType gearType)
{
    switch (blockType) {
    case Defines::BlockType::Normal: return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(blockColor));
    case Defines::BlockType::Jewel: return ContentsServices::GetSprite(Extensions::ToKeyJewelBlock(blockColor));
    case Defines::BlockType::Gear:
        if (gearType != Defines::GearType::Bubble)
            throw ArgumentOutOfRangeException("gearType", std::to_string(static_cast<int>(gearType)));
        return ContentsServices::GetSprite(Extensions::ToKey(gearType));
    default: throw ArgumentOutOfRangeException("blockType", std::to_string(static_cast<int>(blockType)));
    }
}

const std::vector<std::string>& Block::LemonBoxSpriteKeys()
{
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
    return LemonBoxSpriteKeys()[static_cast<size_t>(count) * 4 + static_cast<size_t>(index)];
}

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

std::string Block::GetBreakVfxKey(Defines::BlockType blockType, Defines::GearType gearType)
{
    switch (blockType) {
    case Defines::BlockType::Empty:
    case Defines::BlockType::Normal: return {};
    case Defines::BlockType::Jewel: return "block_destroy_jewel";
    case Defines::BlockType::Gear: break;
    default: throw NotImplementedException("No break effect for this block type.");
    }
    switch (gearType) {
    case Defines::GearType::Bubble: return "destroy_bubble";
    case Defines::GearType::Ice1Layer:
    case Defines::GearType::Ice2Layer: return "block_destroy_ice";
    case Defines::GearType::BoxLemon: return "destroy_lemon_box";
    case Defines::GearType::Rocket: return "destroy_rocket_box";
    default: break;
    }
    const int value = static_cast<int>(gearType);
    if (value <= 0 || value >= GearTypeCount) return {};
    return "destroy_doll_box";
}

void Block::PlayBreakVfx(Defines::BlockType blockType, Defines::GearType gearType)
{
    const std::string key = GetBreakVfxKey(blockType, gearType);
    if (key.empty()) return;
    ContentsServices::PlayEffect(key, node().Parent(), CenterTr()->Position());
}

void Block::SetLemonBoxSprite(int count, int index)
{
    DisableOutline();
    if (BlockImage()) blockImage->Sprite = ContentsServices::GetSprite(GetLemonBoxSpriteKey(count, index));
}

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
    if (OutlineTr()) BlockOutline::Show(outlineImage, BlockColor);
}

// --- level editor hooks -----------------------------------------------------------------------------------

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
