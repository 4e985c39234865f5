/*
 * Gives the level tests their shared inputs and their clean-up. FullLevel builds a level in
 * memory, WriteText and ReadText move exact bytes to and from disk, and TempFolder and LogCapture
 * undo their effect in their destructors. A test therefore only has to declare these objects
 * before the code that needs them. The log sink is shared by the whole process, so captures must
 * end in the reverse order of their creation, as nested scopes do.
 */
#pragma once
// Helpers of the level tests: a level with every field set, a temporary
// folder, a captured log, and the sample level folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Entities/LevelData.h"
#include "Platform/Log.h"

namespace LevelTest {

using namespace DrennGames;
using namespace DrennGames::Defines;

// The data folder is a macro set by the build, so the tests do not depend on the working
// directory.
inline const std::filesystem::path SampleDir = std::filesystem::path(PLORRIX_TEST_DATA_DIR) / "levels" / "sample";

// Every field away from its default, every list with more than one entry.
inline LevelData FullLevel(int season = 3, int level = 7)
{
    LevelData d;
    d.SeasonNumber = season;
    d.LevelNumber = level;
    // The largest coordinate used below is 10, the last cell of an 11 by 11 board. The level must
    // also stay playable, because some tests send it through SeasonDataLoader, which refuses a
    // size of 13 by 13.
    d.SetSize(11, 11);
    d.ExistBlockDataList =
        std::vector<ExistBlockData>{{1, 2, BlockType::Normal, BlockColor::Blue, 4, LayerType::Ice1Layer},
                                    {10, 0, BlockType::Jewel, BlockColor::Red, 9, LayerType::Ice2Layer}};
    d.ExistGearDataList = std::vector<ExistGearData>{
        {GearType::BoxLemon, LayerType::Ice1Layer, std::vector<Platform::Vector2Int>{{3, 3}, {3, 4}, {4, 3}, {4, 4}},
         12, 4},
        {GearType::Rocket, LayerType::None, std::vector<Platform::Vector2Int>{{0, 10}}, 13, 1}};
    d.ExistBubbleDataList = std::vector<ExistBubbleData>{{5, 6}, {7, 8}};
    // The two entries differ in flag, difficulty and list length, so a reader that mixed up
    // entries or dropped one would give a different level.
    d.WaveCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{
        {0, true, ShapeSpawnDifficulty::None,
         std::vector<ShapeData>{
             {1, 1, false, BlockColor::Green}, {-1, 2, true, BlockColor::None}, {9, 3, false, BlockColor::Purple}}},
        {4, false, ShapeSpawnDifficulty::Hard, std::vector<ShapeData>{{7, 1, true, BlockColor::Orange}}}};
    d.FailedCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{
        {2, false, ShapeSpawnDifficulty::Hell,
         std::vector<ShapeData>{{0, 5, false, BlockColor::None}, {3, 2, false, BlockColor::Yellow}}}};
    d.Achievement = Achievement{AchievementType::Collect,
                                std::vector<CollectData>{{BlockType::Jewel, BlockColor::Red, GearType::None, 5, 3},
                                                         {BlockType::Gear, BlockColor::None, GearType::BoxBunny, 2, 1}},
                                40};
    d.CustomTargetPriorityTypes =
        std::vector<TargetPriorityType>{TargetPriorityType::BoxDoll, TargetPriorityType::Jewel};
    d.IsSpawnRocket = true;
    // 33.3 has no exact binary form, unlike 33.5, so it exercises how fractions are printed and
    // read.
    d.RocketSpawnChance = 33.3f;
    return d;
}

// Owns a fresh folder for the life of the object and deletes it with everything inside.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string; the
        // finished name is copied to path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "plorrix-levels-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempFolder()
    {
        // With an error_code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Two copies would own one folder, and the first to be destroyed would delete it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The destructor removes whatever this names, so tests must read it and never assign to it.
    std::filesystem::path path;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    // Lets tests write to nested names such as "levels/S1/one.txt" without making the folders
    // first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the next read. Existing content is replaced, and binary mode keeps line ends unchanged.
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up as a
// failed comparison or parse in the caller.
inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Collects log lines in place of the current sink until it is destroyed.
class LogCapture {
public:
    LogCapture()
    {
        // The sink holds a pointer to this object, which is why copying is disabled. It is
        // installed in the constructor body, when lines is already built and can receive text.
        // Each string_view is copied into a string, since it need not outlive the call.
        previous =
            Platform::Log::SetSink([this](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // Runs before the members are destroyed, so no log line can reach a vector that is gone.
    ~LogCapture() { Platform::Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Ends every line with a break, so "a" and "b" give "a\nb\n" and one search covers the whole
    // log.
    std::string All() const
    {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    std::vector<std::string> lines;

private:
    Platform::Log::Sink previous;
};

} // namespace LevelTest
