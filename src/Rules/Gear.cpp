/*
 * Lowers a caller's hit count, stopping at zero, and keeps a list of cells without repeats.
 */
#include "Rules/Gear.h"

#include <algorithm>

namespace DrennGames {

bool Gear::TakeHit(int& hitsLeft)
{
    const int before = hitsLeft;
    hitsLeft = std::max(before - 1, 0);
    // From 2 hits left, 1 remains and the result is false; from 1, 0 and true.
    return before < 2;
}

void Gear::AddRefBlock(Block* cell)
{
    if (std::find(refBlockList.begin(), refBlockList.end(), cell) == refBlockList.end()) refBlockList.push_back(cell);
}

void Gear::Clear()
{
    refBlockList.clear();
    count = 0;
}

} // namespace DrennGames
