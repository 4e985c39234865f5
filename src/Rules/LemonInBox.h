#pragma once
// LemonInBox: the 2x2 lemon box. Four lemons by default, one per hit; a
// record brings its own count (a box saved after two hits has 2 left).
#include "Rules/Gear.h"

namespace DrennGames {

class LemonInBox : public Gear {
public:
    static constexpr int DefaultCount = 4;

    LemonInBox() : Gear(DefaultCount) {}
    explicit LemonInBox(const ExistGearData& record) : Gear(record.Count) {}
};

} // namespace DrennGames
