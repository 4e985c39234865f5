#pragma once
// DollInBox: a doll box (any of the twelve doll kinds) over one or more
// cells, laid out by the level; it leaves at its first hit (count 1).
#include "Rules/Gear.h"

namespace DrennGames {

class DollInBox : public Gear {
public:
    DollInBox() : Gear(1) {}
    // Made from a saved or level record; the record is not kept.
    explicit DollInBox(const ExistGearData& /*record*/) : Gear(1) {}
};

} // namespace DrennGames
