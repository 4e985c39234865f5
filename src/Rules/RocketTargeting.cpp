/*
 * Picks a cell for a rocket by trying target classes in turn until one yields a candidate. Choose
 * first gathers the shown, unfinished slots, then walks the custom order and after it the fixed
 * order. A class is tried only if one of those slots wants it, and Chooser then collects the
 * matching cells and draws one. The generator advances once for a successful pick and not at all
 * for a failed one, so changing the order of classes or cells changes the results for a given
 * seed.
 */
#include "Rules/RocketTargeting.h"

#include <algorithm>
#include <string>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"

namespace DrennGames::RocketTargeting {

using namespace Defines;

namespace {

// Bundles the cells, generator and scratch of one Choose call. It only refers to them, so it must
// not outlive that call.
class Chooser {
public:
    Chooser(std::span<const CellFacts> cells, Platform::Random& random, Scratch& scratch)
        : cells(cells), random(random), scratch(scratch)
    {}

    // One candidate drawn uniformly with the rules generator, or -1 (no draw made).
    template <typename Pred>
    int Pick(Pred pred)
    {
        auto& found = scratch.candidates;
        found.clear();
        for (size_t i = 0; i < cells.size(); ++i)
            if (pred(cells[i])) found.push_back(static_cast<int>(i));
        if (found.empty()) return -1;
        // The draw is a position in the candidate list, not a cell index: with candidates 4, 9 and
        // 20, a draw of 1 returns cell 9.
        return found[static_cast<size_t>(random.Range(0, static_cast<int>(found.size())))];
    }
    // Colours empty: any colour.
    int PickBlock(BlockType type, const std::vector<BlockColor>& colors)
    {
        // Because an empty list matches every colour, callers check that a colour is wanted before
        // they come here.
        return Pick([&](const CellFacts& cell) {
            return cell.Type == type &&
                   (colors.empty() || std::find(colors.begin(), colors.end(), cell.Color) != colors.end());
        });
    }

private:
    std::span<const CellFacts> cells;
    Platform::Random& random;
    Scratch& scratch;
};

} // namespace

int Choose(std::span<const CellFacts> cells, bool isCollect, std::span<const CollectSlot> slots,
           std::span<const TargetPriorityType> customOrder, Platform::Random& random, Scratch& scratch)
{
    if (!isCollect) return -1;
    auto& open = scratch.open;
    // The pointers left from the last call may be stale, so the list is rebuilt before it is read.
    open.clear();
    for (const CollectSlot& slot : slots)
        if (slot.IsShown && !slot.IsComplete()) open.push_back(&slot);
    auto& colors = scratch.colors;
    // Returns the shared scratch list, which the next call overwrites. Each result is therefore
    // used up before colours are asked for again.
    const auto colorsOf = [&](BlockType type) -> const std::vector<BlockColor>& {
        colors.clear();
        for (const CollectSlot* slot : open)
            if (slot->BlockType == type) colors.push_back(slot->BlockColor);
        return colors;
    };
    const auto hasGear = [&open](auto pred) {
        return std::any_of(open.begin(), open.end(), [&pred](const CollectSlot* slot) { return pred(slot->GearType); });
    };
    // The inner lambda copies the wanted gear, since it outlives the call that made it.
    const auto isGear = [](GearType wanted) { return [wanted](GearType gear) { return gear == wanted; }; };
    const auto isDollBox = [](GearType gear) { return Extensions::IsDollBoxType(gear); };
    Chooser chooser(cells, random, scratch);
    const auto bubble = [](const CellFacts& cell) { return cell.HasBubble; };
    // Any layer counts, although the slot that asks for it names Ice1Layer.
    const auto layer = [](const CellFacts& cell) { return cell.Layer != LayerType::None; };
    const auto rocket = [](const CellFacts& cell) { return cell.Gear == GearType::Rocket; };

    // A class that no open slot wants, or that has no cell on the board, leaves target at -1 and
    // the loop moves on. With the order Jewel, Bubble and only a bubble slot open, the jewel entry
    // is passed over without a draw.
    for (const TargetPriorityType type : customOrder) {
        int target = -1;
        switch (type) {
        case TargetPriorityType::Normal:
            if (const auto& wanted = colorsOf(BlockType::Normal); !wanted.empty())
                target = chooser.PickBlock(BlockType::Normal, wanted);
            break;
        case TargetPriorityType::Jewel:
            if (const auto& wanted = colorsOf(BlockType::Jewel); !wanted.empty())
                target = chooser.PickBlock(BlockType::Jewel, wanted);
            break;
        case TargetPriorityType::Bubble:
            if (hasGear(isGear(GearType::Bubble))) target = chooser.Pick(bubble);
            break;
        case TargetPriorityType::Ice:
            if (hasGear(isGear(GearType::Ice1Layer))) target = chooser.Pick(layer);
            break;
        case TargetPriorityType::Rocket:
            if (hasGear(isGear(GearType::Rocket))) target = chooser.Pick(rocket);
            break;
        case TargetPriorityType::BoxDoll:
            // Any doll box will do here, whatever kind the open slot names.
            if (hasGear(isDollBox))
                target = chooser.Pick([](const CellFacts& cell) { return Extensions::IsDollBoxType(cell.Gear); });
            break;
        case TargetPriorityType::BoxLemon:
            if (hasGear(isGear(GearType::BoxLemon)))
                target = chooser.Pick([](const CellFacts& cell) { return cell.Gear == GearType::BoxLemon; });
            break;
        default:
            // Reached only when no earlier entry found a cell, so an unknown class late in the
            // order can go unnoticed.
            throw NotImplementedException("Rocket target class " + std::to_string(static_cast<int>(type)) +
                                          " is not implemented.");
        }
        if (target >= 0) return target;
    }

    // The fixed order: covers, then boxes, jewels, rockets and plain blocks.
    if (hasGear(isGear(GearType::Bubble)))
        if (const int target = chooser.Pick(bubble); target >= 0) return target;
    if (hasGear(isGear(GearType::Ice1Layer)))
        if (const int target = chooser.Pick(layer); target >= 0) return target;
    // The wanted box kinds share a single draw, so each cell is equally likely, not each kind:
    // three cells of one kind and one of another give the first kind 3 chances in 4.
    auto& boxKinds = scratch.boxKinds;
    boxKinds.clear();
    for (const CollectSlot* slot : open)
        if (Extensions::IsDollBoxType(slot->GearType) || slot->GearType == GearType::BoxLemon)
            boxKinds.push_back(slot->GearType);
    if (!boxKinds.empty()) {
        // Only the kinds the open slots name.
        if (const int target = chooser.Pick([&boxKinds](const CellFacts& cell) {
                return std::find(boxKinds.begin(), boxKinds.end(), cell.Gear) != boxKinds.end();
            });
            target >= 0)
            return target;
    }
    if (const auto& wanted = colorsOf(BlockType::Jewel); !wanted.empty())
        if (const int target = chooser.PickBlock(BlockType::Jewel, wanted); target >= 0) return target;
    if (hasGear(isGear(GearType::Rocket)))
        if (const int target = chooser.Pick(rocket); target >= 0) return target;
    if (const auto& wanted = colorsOf(BlockType::Normal); !wanted.empty())
        if (const int target = chooser.PickBlock(BlockType::Normal, wanted); target >= 0) return target;
    // Also the result when no slot is open, since every check above then fails and nothing is
    // drawn.
    return -1;
}

} // namespace DrennGames::RocketTargeting
