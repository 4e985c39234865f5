/*
 * Builds the map from difficulty tier to shape table out of JSON files. LoadFromFolder walks the
 * tiers in order, gets each file name from AssetName and passes the text to TryAdd; a tier that
 * fails at either step is logged and skipped, so the map may come back partial or empty.
 */
#include "Rules/ClassicShapeTables.h"

#include <fstream>
#include <sstream>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Log.h"
#include "Platform/TextFile.h"

namespace DrennGames {

using Defines::ShapeSpawnDifficulty;

std::string ClassicShapeTables::AssetName(ShapeSpawnDifficulty difficulty)
{
    const int tier = static_cast<int>(difficulty);
    if (tier < static_cast<int>(ShapeSpawnDifficulty::Starter) ||
        tier > static_cast<int>(ShapeSpawnDifficulty::SuperHell3))
        throw ArgumentOutOfRangeException("difficulty", std::to_string(tier));
    // Tier 1 is ClassicStarterShapeDataText (2), and so on in step.
    return Extensions::ToKey(static_cast<Defines::ResourcesKey>(tier + 1));
}

bool ClassicShapeTables::TryAdd(TableMap& tables, ShapeSpawnDifficulty difficulty, std::string_view jsonText)
{
    // Parsing goes into a local list, so a failed parse leaves the map untouched, including a
    // table already stored for this tier. A successful one replaces that table.
    std::vector<ShapeData> table;
    if (!ShapeData::TryParseList(jsonText, table)) {
        Platform::Log::Error("Tier table '" + AssetName(difficulty) +
                             "' is not a JSON array of objects; the tier has no table");
        return false;
    }
    tables[difficulty] = std::move(table);
    return true;
}

ClassicShapeTables::TableMap ClassicShapeTables::LoadFromFolder(const std::filesystem::path& folder)
{
    TableMap tables;
    for (int tier = static_cast<int>(ShapeSpawnDifficulty::Starter);
         tier <= static_cast<int>(ShapeSpawnDifficulty::SuperHell3); ++tier) {
        const auto difficulty = static_cast<ShapeSpawnDifficulty>(tier);
        const std::string name = AssetName(difficulty);
        std::string error;
        const auto text = Platform::ReadTextFile(folder / (name + ".json"), Platform::MaxTextFileBytes, error);
        if (!text) {
            Platform::Log::Error("Tier table '" + name + "' cannot be read (" + error + "); the tier has no table");
            continue;
        }
        // The result can be ignored: TryAdd has logged the failure itself, and the remaining tiers
        // still load.
        TryAdd(tables, difficulty, *text);
    }
    return tables;
}

} // namespace DrennGames
