#pragma once
// CellHit: what one journey hit takes from a cell, for the board's cells and
// the rules engine's alike: the outermost cover first (a bubble, then one
// layer of ice), the content only when uncovered; and whether a cell would
// give way at its next hit (a rocket launches only then).
#include "Core/Enums.h"

namespace DrennGames::CellHit {

enum class Part { Bubble, Ice, Content };

// Takes the part the hit lands on: clears the bubble or peels one layer of
// ice; the content is left to the caller.
constexpr Part Take(bool& hasBubble, Defines::LayerType& layer)
{
    if (hasBubble) {
        hasBubble = false;
        return Part::Bubble;
    }
    if (layer != Defines::LayerType::None) {
        layer = layer == Defines::LayerType::Ice2Layer ? Defines::LayerType::Ice1Layer : Defines::LayerType::None;
        return Part::Ice;
    }
    return Part::Content;
}

// No cover, and not a lemon box with two or more lemons left.
constexpr bool IsBreakable(bool hasBubble, Defines::LayerType layer, bool isLemonBox, int gearCount)
{
    if (hasBubble || layer != Defines::LayerType::None) return false;
    return !(isLemonBox && gearCount >= 2);
}

} // namespace DrennGames::CellHit
