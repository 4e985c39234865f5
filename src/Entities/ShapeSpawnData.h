#pragma once
// ShapeSpawnData: one set of shape entries in a level. As a fixed wave it is
// dealt at wave number Count (one entry per slot, shuffled when
// IsRandomOrder); as the dynamic spawning table it is the weighted table with
// the level's base tier in Difficulty.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ShapeData.h"

namespace DrennGames {

struct ShapeSpawnData {
    int Count = 0;
    bool IsRandomOrder = false;
    Defines::ShapeSpawnDifficulty Difficulty = Defines::ShapeSpawnDifficulty::None;
    std::optional<std::vector<ShapeData>> ShapeList{};

    bool operator==(const ShapeSpawnData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const ShapeSpawnData& value);
void ReadJson(const nlohmann::json& in, ShapeSpawnData& value);

} // namespace DrennGames
