#pragma once
// Block: one cell of the board. It knows its row and column and what it
// holds (nothing, a normal block, a jewel, or one cell of a shared Gear),
// whether ice or a bubble covers it and whether a placement preview shows on
// it. The placement rules act through these operations; journey hits go
// through BreakNonVfx, which changes the state at once and queues what the
// player sees and hears for PlayEffect.
//
// Display parts are children of the cell's node, found by name:
//   "Background"  empty-cell image       "BlockImage"  block sprite and tint
//   "Outline"     line-about-to-break    "Layer"       ice image
//   "Corner"      bottom-right point (centre of a 2x2 gear owned by this cell)
// CreatePrefab builds such a node (the pool template "CellBlock").
//
// Block.cpp holds the cell's state and its changes, BlockLook.cpp its display
// parts and sprites, BlockBreak.cpp breaking with its effects.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistGearData.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Input.h"
#include "Platform/Vector.h"

namespace DrennGames {

class Gear;
struct ShapeBlock;

class Block : public Platform::Cloneable<Block> {
public:
    // What a previewed shape cell would put on this cell.
    struct PlaceableCachedData {
        bool IsExist = false;
        int Id = -1;
        Defines::BlockType Type = Defines::BlockType::Empty;
        Defines::BlockColor Color = Defines::BlockColor::None;
        Defines::GearType GearType = Defines::GearType::None;
        const ShapeBlock* MatchedShapeBlock = nullptr;
        const Platform::Sprite* Sprite = nullptr;
    };

    static constexpr Platform::Color ClearColor{0, 0, 0, 0};
    static constexpr Platform::Color HighlightColor{1, 1, 1, 0.5f};
    static constexpr Platform::Color FilledColor{1, 1, 1, 1};
    static constexpr float ShrinkSeconds = 0.35f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr const char* BubblePoolKey = "bubble_block";

    Block() = default;
    Block(const Block& other);

    // --- state ----------------------------------------------------------------
    int RowId = 0;
    int ColumnId = 0;
    bool IsFilled = false;
    bool IsHighlighted = false;
    Defines::BlockType BlockType = Defines::BlockType::Empty;
    Defines::BlockColor BlockColor = Defines::BlockColor::None;
    int BlockId = -1;
    Defines::GearType GearType = Defines::GearType::None;
    std::shared_ptr<Gear> GearData;
    Defines::LayerType LayerType = Defines::LayerType::None;
    bool HasBubble = false;
    // Designer setting of the bubble overlay: how much it overhangs the cell.
    float sizeIncreaseValue = 12.0f;
    // Where bubble overlays go (the board's bubble layer, above every cell).
    Platform::Node* BubbleParent = nullptr;

    const PlaceableCachedData& CachedData() const { return cachedData; }
    Platform::Node* BubbleRectTr() const { return bubbleRectTr; }
    bool Is2x2GearCell() const;

    // --- display parts ----------------------------------------------------------
    Platform::Image* BackgroundImage();
    Platform::Image* BlockImage();
    Platform::Image* LayerImage();
    Platform::Node* OutlineTr();
    Platform::Node* CenterTr();          // the 2x2 area's centre for a 2x2 gear cell, else the cell
    Platform::Vector2 SizeDelta() const; // doubled for a 2x2 gear cell
    Platform::Vector2 CellSize() const { return cellSize; }

    // A cell node with every display part, inactive (the pool template).
    static Platform::Node* CreatePrefab(Platform::Node* parent, const std::string& name = "CellBlock");
    // Registers the cell and bubble-overlay pools from templates made under
    // prefabRoot: what a board needs outside the game's scenes (tools, tests).
    static void RegisterBoardPools(Platform::Node* prefabRoot);

    // --- set-up -------------------------------------------------------------------
    void SetupBlock(Platform::Vector2 position, Platform::Vector2 size, int row, int column);
    void Despawn();

    // --- filling --------------------------------------------------------------------
    void FillBlock(int blockId, Defines::BlockType blockType, const Platform::Sprite* sprite,
                   Defines::BlockColor blockColor, Defines::GearType gearType);
    void FillBlock(const ExistBlockData& record);
    void SetGear(const ExistGearData& record, const std::shared_ptr<Gear>& gear);
    void SetLayer(Defines::LayerType layerType);
    void SetBubble();

    // --- placement preview -----------------------------------------------------------
    void CachePlaceableData(const ShapeBlock& shapeBlock, int shapeId, bool isCacheSpriteSelf);
    void SetPlaceableEffectFromCachedData();
    void ClearPlaceableEffect();
    void ClearPlaceableCacheData();
    void FillBlockFromCacheData();

    // --- line preview ---------------------------------------------------------------
    // The normal block sprite of each colour, looked up once for the cells of
    // one preview step instead of once per cell (a look-up is a string key).
    class NormalSprites {
    public:
        const Platform::Sprite* Get(Defines::BlockColor color);

    private:
        std::array<const Platform::Sprite*, 16> sprites{};
        std::array<bool, 16> known{};
    };
    void EnableBreakableEffect(Defines::BlockColor blockColor);
    void EnableBreakableEffect(Defines::BlockColor blockColor, NormalSprites& sprites);
    void DisableBreakableEffect();
    void DisableBreakableEffect(NormalSprites& sprites);

    // --- breaking ---------------------------------------------------------------------
    void BreakInClassic();
    void BreakNonVfx();
    void PlayEffect();
    void BreakWithVfx();
    void ClearOnlyData();
    void BreakWithNonEvent();
    void ClearLayer();
    bool IsBreakable() const;
    int QueuedEffectCount() const { return static_cast<int>(breakVfxAction.size()); }

    // --- tutorial ---------------------------------------------------------------------
    void FillTutorialGuideBlock(const ExistBlockData& record);
    void ExposeTutorialGuideBlock();

    // --- queries and small operations ------------------------------------------------------
    static const Platform::Sprite* GetSprite(Defines::BlockColor blockColor, Defines::BlockType blockType,
                                             Defines::GearType gearType);
    static std::string GetLemonBoxSpriteKey(int count, int index);
    static std::string Get2x2LayerSpriteKey(Defines::LayerType layerType, int index);
    // The pooled effect of a break, or the empty string when there is none.
    static std::string GetBreakVfxKey(Defines::BlockType blockType, Defines::GearType gearType);
    void PlayBreakVfx(Defines::BlockType blockType, Defines::GearType gearType);
    void SetLemonBoxSprite(int count, int index);
    void SetEmptyBlockImage(const Platform::Sprite* sprite);
    void DisableOutline();
    void EnableOutline();

    static const std::vector<std::string>& LemonBoxSpriteKeys();
    static const std::vector<std::string>& LemonBoxIce1SpriteKeys();
    static const std::vector<std::string>& LemonBoxIce2SpriteKeys();

    // --- level editor hooks ------------------------------------------------------------------
    void EnablePlaceableBlockEffectInEdit(const Platform::Sprite* sprite);
    void EnablePlaceableLayerEffectInEdit(Defines::GearType gearType);
    void DisablePlaceableLayerEffectInEdit();
    void ClearLayerInEdit();
    void EnableBubblePlaceableEffectInEdit();
    void DisableBubblePlaceableEffectInEdit();
    void SetBubbleInEditMode();
    void RemoveBubbleInEditMode();
    void ClearForcedInEditor();
    bool IsBubblePreviewShown() const { return bubblePreviewShown; }

private:
    void ResolveParts();
    void ResetData();
    void ShowEmptyLook();
    void PlayShrinkAnimation(bool hideOutlineAtEnd);
    void ShowLayerDisplay(Defines::LayerType layerType);
    void ReleaseBubble(bool unregister);

    PlaceableCachedData cachedData;
    std::vector<std::function<void()>> breakVfxAction;
    Platform::Node* bubbleRectTr = nullptr;
    Platform::Vector2 cellSize{};
    bool bubblePreviewShown = false;

    Platform::Image* backgroundImage = nullptr;
    Platform::Image* blockImage = nullptr;
    Platform::Image* layerImage = nullptr;
    Platform::Image* outlineImage = nullptr;
    Platform::Node* cornerTr = nullptr;
    Platform::HitBox* hitBox = nullptr;
    bool partsResolved = false;
};

} // namespace DrennGames
