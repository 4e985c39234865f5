#pragma once
// RocketTargeting: the cell a rocket aims at, for the journey rules on the
// board's cells and for the rules engine on its plain cells alike. Asked once
// per rocket, so each choice sees the board as the rockets before it left it.
//   - Only a collect mission aims; a score mission's rockets hit nothing.
//   - The level's own order of target classes comes first, each class only
//     while an open slot asks for it; then the fixed order: bubbles, ice, the
//     boxes the open slots name, jewels, rockets, plain blocks.
//   - Within a class the cell is drawn uniformly from the round's rules
//     generator among the candidates in row-major order.
#include <span>
#include <vector>

#include "Core/Enums.h"
#include "Platform/Random.h"
#include "Rules/CollectSlot.h"

namespace DrennGames::RocketTargeting {

// What the choice reads of one cell.
struct CellFacts {
    Defines::BlockType Type = Defines::BlockType::Empty;
    Defines::BlockColor Color = Defines::BlockColor::None;
    Defines::GearType Gear = Defines::GearType::None;
    Defines::LayerType Layer = Defines::LayerType::None;
    bool HasBubble = false;
};

// Scratch a caller keeps so that a choice allocates nothing once it has grown.
struct Scratch {
    std::vector<int> candidates;
    std::vector<const CollectSlot*> open;
    std::vector<Defines::BlockColor> colors;
    std::vector<Defines::GearType> boxKinds;
};

// The index into cells (row-major) of the target, or -1. `slots` are the
// mission's collect slots; isCollect false (a score mission) aims at nothing.
int Choose(std::span<const CellFacts> cells, bool isCollect, std::span<const CollectSlot> slots,
           std::span<const Defines::TargetPriorityType> customOrder, Platform::Random& random, Scratch& scratch);

} // namespace DrennGames::RocketTargeting
