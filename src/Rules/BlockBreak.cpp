// Block: breaking a cell: the shrink, the journey hits applied at once, and their effects and sounds.
#include "Rules/Block.h"

#include "Rules/BlockImages.h"

#include "Rules/BlockOutline.h"
#include "Rules/CellHit.h"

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

// Only the look changes here, so callers reset the cell's data themselves. The sprite stays on the
// image until the scale tween ends, because the shrinking block still needs something to draw.
void Block::PlayShrinkAnimation(bool hideOutlineAtEnd)
{
    Image* image = BlockImage();
    if (!image) return;
    // An unfinished shrink would otherwise still run its end step and wipe the image in the middle
    // of this one.
    StopImageTweens(image);
    Node* imageTr = image->GetNode();
    Tween::Scale(imageTr, 0.0f, ShrinkSeconds).OnComplete([this, image, imageTr, hideOutlineAtEnd] {
        image->Sprite = nullptr;
        // The node goes back to full size for the next block. The fade leaves the image
        // transparent, so whoever fills the cell must set its tint again.
        imageTr->SetLocalScale(1.0f);
        if (hideOutlineAtEnd) DisableOutline();
    });
    Tween::Fade(image, 0.0f, FadeSeconds);
}

void Block::BreakInClassic()
{
    // This comes before the filled check, so an empty cell loses its outline too.
    DisableOutline();
    if (!IsFilled) return;
    ResetData();
    if (BackgroundImage()) backgroundImage->SetColor(FilledColor);
    PlayShrinkAnimation(false);
}

// Each call takes one cover or hits the block once, and returns after the part it hit. State and
// mission counts change now, while everything visible or audible waits in breakVfxAction in the
// order of the hits.
void Block::BreakNonVfx()
{
    ResolveParts();
    DisableOutline();
    const Vector3 p = node().Position();
    auto& collect = MissionState::OnUpdateCollect;

    // The outermost cover takes the hit: bubble, then ice, then the block.
    const CellHit::Part part = CellHit::Take(HasBubble, LayerType);
    if (part == CellHit::Part::Bubble) {
        collect.Invoke(Defines::BlockType::Gear, Defines::BlockColor::None, Defines::GearType::Bubble, p);
        // The cell gives up the overlay at once, and from here only the queued action holds the
        // node. That action must run, or the overlay is never returned to its pool.
        Node* overlay = std::exchange(bubbleRectTr, nullptr);
        breakVfxAction.push_back([this, overlay] {
            ContentsServices::PlaySound(SoundKey::Bubble);
            if (overlay) {
                // The scene forgets the overlay before it goes back to the pool, where another
                // cell may pick it up.
                if (IGameSceneContext::Inst) IGameSceneContext::Inst->RemoveBubbleRectTr(overlay);
                ContentsServices::Despawn(overlay);
            }
            PlayBreakVfx(Defines::BlockType::Gear, Defines::GearType::Bubble);
        });
        return;
    }

    if (part == CellHit::Part::Ice) {
        collect.Invoke(Defines::BlockType::Gear, Defines::BlockColor::None, Defines::GearType::Ice1Layer, p);
        // What is left is stored by value. If a second hit arrives before PlayEffect, each queued
        // action still shows its own step and not the final layer.
        const Defines::LayerType left = LayerType;
        breakVfxAction.push_back([this] {
            ContentsServices::PlaySound(SoundKey::Break_Ice);
            PlayBreakVfx(Defines::BlockType::Gear, Defines::GearType::Ice1Layer);
        });
        if (Is2x2GearCell()) {
            // This is a copy, so the queued action keeps its cells even if the gear is cleared
            // first. A cell's place in the list is also its ice sprite index, so the order
            // matters.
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
    // The type and gear are kept here because ResetData and the line after it wipe the members
    // before the queued effect reads them.
    const Defines::BlockType hitType = BlockType;
    const Defines::GearType hitGear = GearType;
    if (hitGear != Defines::GearType::None && GearData) {
        const std::vector<Block*> cells = GearData->RefBlockList();
        // The centre must be read while GearData is set. Once the gear is dropped, CenterTr falls
        // back to this single cell and a 2x2 effect would play off centre.
        const Vector3 effectAt = CenterTr()->Position();
        const bool cleared = GearData->TryClear();
        if (!cleared) {
            if (hitGear != Defines::GearType::BoxLemon)
                throw NotImplementedException("A gear that is not a lemon box always clears at its first hit.");
            // The count is frozen at this hit, so several queued hits show each step in turn. With
            // count 2, the cell at index 1 gets "lemon_2_1".
            const int count = GearData->Count();
            breakVfxAction.push_back([cells, count] {
                for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetLemonBoxSprite(count, static_cast<int>(i));
            });
            // The box survives, so the cell keeps its block, type and gear.
            return;
        }
        std::vector<Block*> others;
        // This cell is left out because the shared code below resets and shrinks it. Listing it
        // here would start its shrink twice.
        for (Block* cell : cells)
            if (cell != this) {
                cell->ClearOnlyData();
                others.push_back(cell);
            }
        // The gear gets one effect at its centre, and then its other cells shrink. This cell's own
        // shrink is queued after it.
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
    // The gear is cleared through this cell's pointer, so the pointer may only be dropped
    // afterwards.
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
    // The queue is moved out before it runs. An action that causes another hit then adds to the
    // member list, not to the one being looped over, and that effect waits for the next call.
    auto actions = std::move(breakVfxAction);
    breakVfxAction.clear();
    for (auto& action : actions) action();
}

// Effects still queued from earlier hits play too, before this one.
void Block::BreakWithVfx()
{
    BreakNonVfx();
    PlayEffect();
}

// Removes the block without mission counts, sound or break effect, whatever it holds. The outline
// stays until the shrink ends.
void Block::BreakWithNonEvent()
{
    PlayShrinkAnimation(true);
    GearData.reset();
    ResetData();
    GearType = Defines::GearType::None;
}

// The count is read only for a lemon box that has its gear; every other cell passes 0.
bool Block::IsBreakable() const
{
    const bool isLemonBox = GearData && GearType == Defines::GearType::BoxLemon;
    return CellHit::IsBreakable(HasBubble, LayerType, isLemonBox, isLemonBox ? GearData->Count() : 0);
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
    // Values outside 1 to GearTypeCount - 1 give no effect. Every gear not named above shares the
    // doll box effect, so a new gear type gets it unless it has its own case.
    if (value <= 0 || value >= GearTypeCount) return {};
    return "destroy_doll_box";
}

void Block::PlayBreakVfx(Defines::BlockType blockType, Defines::GearType gearType)
{
    const std::string key = GetBreakVfxKey(blockType, gearType);
    if (key.empty()) return;
    // The effect hangs under the cell's parent, so it does not depend on the cell's own node
    // staying active.
    ContentsServices::PlayEffect(key, node().Parent(), CenterTr()->Position());
}

} // namespace DrennGames
