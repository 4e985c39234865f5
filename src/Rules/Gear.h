#pragma once
// Gear: a multi-hit object on the board (doll box, lemon box, rocket) shared
// by the cells it covers. It holds the hits still needed and the covered
// cells in the order they were attached; the first cell is the owner, which
// carries the gear's ice and is where line passes hit a 2x2 box.
#include <vector>

#include "Entities/ExistGearData.h"

namespace DrennGames {

class Block;

class Gear {
public:
    virtual ~Gear() = default;

    int Count() const { return count; }
    const std::vector<Block*>& RefBlockList() const { return refBlockList; }

    // One hit: true when this hit cleared the gear (the count was below 2).
    bool TryClear() { return TakeHit(count); }
    // The same on a count kept elsewhere (the rules engine's gears).
    static bool TakeHit(int& hitsLeft);
    void SetCount(int value) { count = value; }
    void AddRefBlock(Block* cell);
    Block* GetOwner() const { return refBlockList.empty() ? nullptr : refBlockList.front(); }
    void Clear();

protected:
    explicit Gear(int startCount) : count(startCount) {}

    int count = 0;
    std::vector<Block*> refBlockList;
};

} // namespace DrennGames
