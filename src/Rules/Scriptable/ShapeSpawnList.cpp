/*
 * Turns a designer's spawn list into a JSON table: each entry becomes one ShapeData in list order,
 * duplicates included, and the text replaces any earlier file of the same name.
 */
#include "Rules/Scriptable/ShapeSpawnList.h"

#include <fstream>
#include <system_error>

#include "Entities/ShapeData.h"
#include "Platform/Log.h"

namespace DrennGames::Scriptable {

std::filesystem::path ShapeSpawnList::ToJson(const std::filesystem::path& dataFolder) const
{
    std::vector<ShapeData> converted;
    converted.reserve(ShapeBlocks.size());
    for (const auto& entry : ShapeBlocks)
        converted.push_back(ShapeData{entry.BlockID, 1, false, Defines::BlockColor::None});

    const std::filesystem::path folder = dataFolder / "Resources" / "Converted";
    std::error_code ec;
    // The result in ec is not read: a folder that could not be made shows up just below, when the
    // stream fails to open.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = folder / (Name + ".json");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Platform::Log::Error("Cannot write the converted spawn list '" + path.string() + "'");
        return {};
    }
    out << ShapeData::ToJsonText(converted, 4);
    return path;
}

} // namespace DrennGames::Scriptable
