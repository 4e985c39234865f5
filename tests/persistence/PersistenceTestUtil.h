/*
 * Supplies fixtures for tests of stored records: scoped guards, a store that notes string writes,
 * readers for stored text and files, and fixed sample records. LogCapture and FixedClock replace
 * process-wide hooks in their constructors and release them in their destructors, so each must
 * outlive the code it observes. The samples use fixed values, so tests can compare them member by
 * member or as exact JSON.
 */
#pragma once
// Helpers shared by the save-data tests: a temporary folder, a captured log,
// a fixed clock, a store that records its writes, and full sample records.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Platform/DateTime.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"

namespace TestUtil {

using namespace DrennGames;
using namespace DrennGames::Defines;
using Platform::DateTime;

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and the real name exists only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "plorrix-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempFolder()
    {
        // With an error_code, remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture()
    {
        // The sink keeps a pointer to this object, so it must stay at one address while installed.
        // SetSink hands back the earlier sink, which the destructor reinstalls; nested captures
        // must therefore end in reverse order.
        previous =
            Platform::Log::SetSink([this](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Platform::Log::SetSink(std::move(previous)); }
    std::vector<std::string> lines;

private:
    Platform::Log::Sink previous;
};

// "Now" stays where the test puts it.
class FixedClock {
public:
    explicit FixedClock(DateTime now) : Now(now)
    {
        // Reads Now at each call, so a test can move time by assigning to Now. No earlier clock is
        // saved for the destructor to restore.
        DateTime::SetClock([this] { return Now; });
    }
    ~FixedClock() { DateTime::ResetClock(); }
    DateTime Now;
};

// Remembers the keys written, in order.
class RecordingStore : public Platform::MemoryPreferenceStore {
public:
    void SetString(std::string_view key, std::string_view value) override
    {
        Writes.emplace_back(key);
        MemoryPreferenceStore::SetString(key, value);
    }
    std::vector<std::string> Writes;
};

// The kept copies of a record's key, oldest first, as stored.
inline std::vector<std::string> KeptCopies(Platform::PreferenceStore& store, const std::string& key)
{
    std::vector<std::string> values;
    // For key "UserData" the prefix is "UserData.kept.". Nothing is sorted here: the oldest-first
    // order is whatever KeysWithPrefix returns.
    for (const std::string& copy : store.KeysWithPrefix(key + ".kept.")) values.push_back(store.GetStoredText(copy));
    return values;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes unchanged. A file that can't be opened reads as an empty string,
    // just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string TestData(const std::string& name)
{
    return ReadFile(std::filesystem::path(PLORRIX_TEST_DATA_DIR) / name);
}

inline UserData SampleUser()
{
    UserData u;
    u.IsPlayedLevel1Tutorial = true;
    u.IsPlayedTutorial = true;
    u.IsUnLockedJourneyMode = true;
    u.IsAllLevelClearFxPlayed = true;
    u.IsRatedUser = true;
    u.Season = 4;
    u.Level = 12;
    u.PlayedSeasons = {2, 3, 4};
    u.ClearedSeasons = {2, 3};
    // The last three arguments show up in JSON: 1234567 becomes the fraction .1234567, and 540
    // minutes becomes +09:00. The next date has no fraction, so none is written, and -300 gives
    // -05:00.
    u.SeasonStartDate = DateTime::FromParts(2024, 5, 1, 13, 45, 12, 1234567, DateTime::Kind::Local, 540);
    u.GameStartDate = DateTime::FromParts(2024, 2, 29, 23, 0, 5, 0, DateTime::Kind::Local, -300);
    return u;
}

// A classic game late in play: 40 filled cells and a full tray.
inline ClassicModeData SampleClassic()
{
    ClassicModeData c;
    c.ReviveCount = 1;
    c.Score = 12840;
    c.BestScore = 20311;
    c.MovesCount = 214;
    c.WaveCount = 71;
    c.ComboCount = 3;
    c.ComboDurationWaveCount = 2;
    c.IsExistPlayData = true;
    c.IsReadyCombo = true;
    c.SpawnedShapeDatas = std::vector<SpawnedShapesData>{
        {12, BlockColor::Red, -1, BlockType::Empty, BlockColor::None, GearType::None},
        {-1, BlockColor::None, -1, BlockType::Empty, BlockColor::None, GearType::None},
        {33, BlockColor::Purple, -1, BlockType::Empty, BlockColor::None, GearType::None},
    };
    std::vector<ExistBlockData> blocks;
    for (int i = 0; i < 40; ++i) {
        // Five blocks per row, each in its own cell, because steps of 3 modulo 8 don't repeat
        // within a row. For i = 7: row 1, column 21 % 8 = 5, colour 1 + 7 = 8, id 107. Colours run
        // from 1 to 8, so None (0) never occurs.
        const int row = i / 5, column = (i * 3) % 8;
        blocks.push_back(
            ExistBlockData::CreateNormalBlockData(row, column, static_cast<BlockColor>(1 + i % 8), 100 + i));
    }
    c.ExistBlocks = std::move(blocks);
    return c;
}

inline JourneyModeData SampleJourney()
{
    JourneyModeData j;
    j.ReviveCount = 1;
    j.Score = 950;
    j.MovesCount = 17;
    j.WaveCount = 6;
    j.ComboCount = 2;
    j.ComboDurationWaveCount = 1;
    j.FailedCount = 3;
    j.AchievementCollectData = {4, 0, 12};
    j.IsExistPlayData = true;
    j.SpawnedShapeDatas = std::vector<SpawnedShapesData>{
        {7, BlockColor::Green, 2, BlockType::Jewel, BlockColor::Blue, GearType::None},
        {9, BlockColor::Yellow, 0, BlockType::Gear, BlockColor::None, GearType::Rocket},
        {-1, BlockColor::None, -1, BlockType::Empty, BlockColor::None, GearType::None},
    };
    j.ExistBlocks = std::vector<ExistBlockData>{
        ExistBlockData::CreateJewelBlockData(0, 0, BlockColor::Orange, 5),
        ExistBlockData(3, 9, BlockType::Normal, BlockColor::Wood, -1, LayerType::Ice2Layer),
    };
    j.ExistGears = std::vector<ExistGearData>{
        ExistGearData::CreateGearBlockData({{4, 4}, {4, 5}, {5, 4}, {5, 5}}, GearType::BoxLemon, 8),
        ExistGearData{GearType::Rocket, LayerType::Ice1Layer, std::vector<Platform::Vector2Int>{{10, 11}}, 9, 1},
    };
    j.ExistBubbles = std::vector<ExistBubbleData>{{1, 2}, {11, 0}};
    j.LevelBestScores = {{1, 4, 820}, {2, 1, 300}};
    return j;
}

// Every flag is the opposite of its default, so a member lost in saving or loading makes the
// records differ.
inline UserSettingsData SampleSettings()
{
    UserSettingsData s;
    s.IsSoundEnabled = false;
    s.IsMusicEnabled = true;
    s.IsHapticEnabled = false;
    return s;
}

} // namespace TestUtil
