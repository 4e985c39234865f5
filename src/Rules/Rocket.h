#pragma once
// Rocket: a one-cell gear that leaves at its first hit (count 1); it lands
// on the board from a shape cell or comes from a record.
#include "Rules/Gear.h"

namespace DrennGames {

class Rocket : public Gear {
public:
    Rocket() : Gear(1) {}
    // Made from a saved or level record; the record is not kept.
    explicit Rocket(const ExistGearData& /*record*/) : Gear(1) {}
};

} // namespace DrennGames
