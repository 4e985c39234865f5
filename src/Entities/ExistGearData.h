#pragma once
// One gear on the board as saved: its type, ice, the cells it covers
// (x = row, y = column), its BlockId and remaining count.
#include "Core/Enums.h"
#include "Platform/Vector2Int.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace DrennGames {

struct ExistGearData {
    Defines::GearType GearType = Defines::GearType::None;
    Defines::LayerType LayerType = Defines::LayerType::None;
    std::optional<std::vector<Platform::Vector2Int>> Positions{};
    int BlockId = 0;
    int Count = 0;

    static ExistGearData CreateGearBlockData(std::vector<Platform::Vector2Int> positions, Defines::GearType gearType,
                                             int shapeId);
    // True when one of the positions is (row, column); false without positions.
    bool IsExistMatchingElement(int row, int column) const;

    bool operator==(const ExistGearData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const ExistGearData& value);
void ReadJson(const nlohmann::json& in, ExistGearData& value);

} // namespace DrennGames
