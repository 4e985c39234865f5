#pragma once
// LevelData: one journey level as the editor saves it and the game ships it:
// board size, pre-placed blocks, gears and bubbles, the fixed waves and the
// dynamic spawning table, the mission, and the rocket settings.
//
// Absent lists stay absent (null in JSON) so a level reads back exactly as it
// was written. ToJson is the compact form of shipped assets, ToJsonIndented
// the editor's readable file; FromJson reads either leniently (any member
// order, missing members keep the defaults, unknown members ignored) and gives
// no level when the text is not a JSON object.
//
// The "truth test" of a level is having one: parsers and lookups hand out
// std::optional / pointers, a LevelData object itself always exists.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Enums.h"
#include "Entities/Achievement.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/ShapeSpawnData.h"

namespace DrennGames {

struct LevelData {
    int SeasonNumber = 0;
    int LevelNumber = 0;
    int RowCount = 8;
    int ColumnCount = 8;
    std::optional<std::vector<ExistBlockData>> ExistBlockDataList{};
    std::optional<std::vector<ExistGearData>> ExistGearDataList{};
    std::optional<std::vector<ExistBubbleData>> ExistBubbleDataList{};
    std::optional<std::vector<ShapeSpawnData>> WaveCountSpecifiedShapeSpawnData{};
    std::optional<std::vector<ShapeSpawnData>> FailedCountSpecifiedShapeSpawnData{};
    std::optional<DrennGames::Achievement> Achievement{};
    std::optional<std::vector<Defines::TargetPriorityType>> CustomTargetPriorityTypes{};
    bool IsSpawnRocket = false;
    float RocketSpawnChance = 0.0f;

    // An empty 8 x 8 level: empty lists, a score mission of 0, no rockets.
    void Clear();
    void SetSize(int row, int column);

    // Same data, field by field, stopping at the first difference. An absent
    // list of blocks, gears, bubbles, spawn sets or collect entries counts as
    // empty; the achievement and the priority list must exist on both sides.
    static bool IsCompare(const LevelData& compare1, const LevelData& compare2);
    // A copy with lists of its own (our records are values, so nothing is shared).
    LevelData DeepCopy() const;

    std::string ToJson() const;
    std::string ToJsonIndented() const;
    static std::optional<LevelData> FromJson(std::string_view text);
    // Strict reading of a level file: over the size or nesting limit, not
    // JSON, not an object, a member of the wrong type or an integer that does
    // not fit its field gives no level and the reason.
    static std::optional<LevelData> Read(std::string_view text, std::string& error);

    bool operator==(const LevelData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const LevelData& value);
void ReadJson(const nlohmann::json& in, LevelData& value);

} // namespace DrennGames
