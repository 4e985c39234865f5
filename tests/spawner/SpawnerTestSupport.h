#pragma once
// Small helpers shared by the spawner tests: templates from pictures, boards
// from pictures, and a log catcher.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Log.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/ShapeTemplate.h"

namespace SpawnerTest {

// A template from a picture ("X." / "XX"), cells in row-major order, offsets
// anchoring the first cell as the data rules ask.
inline DrennGames::ShapeTemplate MakeTemplate(int id, std::initializer_list<std::string_view> picture)
{
    DrennGames::ShapeTemplate shape;
    shape.Name = "Test_" + std::to_string(id);
    shape.ShapeID = id;
    int r = 0;
    for (std::string_view line : picture) {
        for (int c = 0; c < static_cast<int>(line.size()); ++c)
            if (line[static_cast<size_t>(c)] == 'X') shape.ShapeBlocks.push_back({r, c});
        ++r;
    }
    shape.StartOffsetX = -shape.ShapeBlocks.front().RowId;
    shape.StartOffSetY = shape.ShapeBlocks.front().ColumnId;
    return shape;
}

// Row-major filled flags from a picture of '#' (filled) and '.' (empty).
inline std::vector<uint8_t> Board(std::initializer_list<std::string_view> picture)
{
    std::vector<uint8_t> cells;
    for (std::string_view line : picture)
        for (char ch : line) cells.push_back(ch == '#' ? 1 : 0);
    return cells;
}

// Captures everything logged while alive.
struct LogCatcher {
    struct Entry {
        Platform::Log::Level level;
        std::string message;
    };
    std::vector<Entry> entries;
    LogCatcher()
    {
        Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view message) {
            entries.push_back({level, std::string(message)});
        });
    }
    ~LogCatcher() { Platform::Log::SetSink(nullptr); }
    bool Contains(Platform::Log::Level level, std::string_view text) const
    {
        for (const auto& e : entries)
            if (e.level == level && e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

inline std::string AssetsDir() { return std::string(PLORRIX_SOURCE_DIR) + "/assets/resources"; }

} // namespace SpawnerTest
