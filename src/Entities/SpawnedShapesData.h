#pragma once
// One tray slot as saved: the shape, its colour and its one special cell
// (a jewel or a rocket). An empty slot has ShapeId -1.
#include "Core/Enums.h"
#include <nlohmann/json_fwd.hpp>

namespace DrennGames {

struct SpawnedShapesData {
    int ShapeId = -1;
    Defines::BlockColor ShapeColor = Defines::BlockColor::None;
    int CollectBlockIndex = -1;
    Defines::BlockType CollectBlockType = Defines::BlockType::Empty;
    Defines::BlockColor CollectBlockColor = Defines::BlockColor::None;
    Defines::GearType CollectGearType = Defines::GearType::None;

    bool operator==(const SpawnedShapesData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const SpawnedShapesData& value);
void ReadJson(const nlohmann::json& in, SpawnedShapesData& value);

} // namespace DrennGames
