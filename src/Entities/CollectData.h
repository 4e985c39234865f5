#pragma once
// CollectData: one thing a collect mission asks for: a jewel of a colour, a
// gear or a block, how many, and the weight of this entry when a spawned
// shape's collect cell is drawn.
#include <nlohmann/json_fwd.hpp>

#include "Core/Enums.h"

namespace DrennGames {

struct CollectData {
    Defines::BlockType BlockType = Defines::BlockType::Empty;
    Defines::BlockColor BlockColor = Defines::BlockColor::None;
    Defines::GearType GearType = Defines::GearType::None;
    int Count = 0;
    int Chance = 0;

    bool operator==(const CollectData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const CollectData& value);
void ReadJson(const nlohmann::json& in, CollectData& value);

} // namespace DrennGames
