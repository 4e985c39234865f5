#pragma once
// ClassicShapeTables: reads the eight classic tier tables "Classic_8x8_0" to
// "Classic_8x8_7" (tiers Starter to SuperHell3). A table whose text is not a
// JSON array of objects leaves its tier out of the map and is logged by asset
// name; the spawner then keeps whatever table it had active.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Enums.h"
#include "Entities/ShapeData.h"

namespace DrennGames {

class ClassicShapeTables {
public:
    using TableMap = std::map<Defines::ShapeSpawnDifficulty, std::vector<ShapeData>>;

    // Asset name of a tier (Starter..SuperHell3); throws ArgumentOutOfRangeException otherwise.
    static std::string AssetName(Defines::ShapeSpawnDifficulty difficulty);

    // Parses one table's text into `tables` under its tier; false (and logged) when it does not parse.
    static bool TryAdd(TableMap& tables, Defines::ShapeSpawnDifficulty difficulty, std::string_view jsonText);

    // Loads <folder>/<asset name>.json for every tier; unreadable files are logged and left out.
    static TableMap LoadFromFolder(const std::filesystem::path& folder);
};

} // namespace DrennGames
