// Save data on the real store: reading all four records at start-up, and the
// classic + user write pair that follows a placement, on a full classic game
// (40 filled cells, a three-slot tray) in a temporary folder. The start-up
// read is timed on clean records (what nearly every start reads) and, apart,
// on a journey record the repair must mend (blocks stacked on one cell).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
using DrennGames::FrameWork::UserDataManager;

namespace {

// Measures the save path in three parts: reading the records back, writing after a move, and
// encoding alone. Each benchmark opens a SQLite store in its own temporary folder and works on
// records filled in by FillRecords, which changes memory only; nothing reaches the store until a
// write method is called. The folder object is declared first in each benchmark, so it is
// destroyed last, after the engine that holds the store. Opening the store and filling the records
// stay outside the timed loops.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // and path is taken from it only after the call. A failure aborts the run, as no benchmark
        // here can work without its folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "plorrix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// damaged: the journey's jewels all on one cell, which the repair drops but one of.
void FillRecords(UserDataManager& m, bool damaged = false)
{
    m.UserData.IsPlayedTutorial = true;
    m.UserData.IsUnLockedJourneyMode = true;
    m.UserData.Season = 3;
    m.UserData.Level = 14;
    m.UserData.PlayedSeasons = {2, 3};
    m.UserData.ClearedSeasons = {2};
    m.UserData.SeasonStartDate =
        Platform::DateTime::FromParts(2025, 3, 1, 9, 30, 12, 1234567, Platform::DateTime::Kind::Local, 540);
    m.UserData.GameStartDate =
        Platform::DateTime::FromParts(2025, 2, 1, 20, 0, 0, 7654321, Platform::DateTime::Kind::Local, 540);

    auto& c = m.ClassicPlayData;
    c.Score = 18420;
    c.BestScore = 30120;
    c.MovesCount = 260;
    c.WaveCount = 88;
    c.ComboCount = 4;
    c.ComboDurationWaveCount = 2;
    c.IsExistPlayData = true;
    c.IsReadyCombo = true;
    c.SpawnedShapeDatas = std::vector<SpawnedShapesData>{
        {14, BlockColor::Red, -1, BlockType::Empty, BlockColor::None, GearType::None},
        {27, BlockColor::Blue, -1, BlockType::Empty, BlockColor::None, GearType::None},
        {3, BlockColor::Green, -1, BlockType::Empty, BlockColor::None, GearType::None},
    };
    std::vector<ExistBlockData> blocks;
    for (int cell = 0; cell < 64 && blocks.size() < 40; ++cell)
        if (cell % 8 != 3 && cell % 5 != 1)
            blocks.push_back(ExistBlockData::CreateNormalBlockData(cell / 8, cell % 8,
                                                                   static_cast<BlockColor>(1 + cell % 8), 100 + cell));
    c.ExistBlocks = std::move(blocks);

    auto& j = m.JourneyPlayData;
    j.Score = 640;
    j.AchievementCollectData = {3, 9};
    j.IsExistPlayData = true;
    j.SpawnedShapeDatas = c.SpawnedShapeDatas;
    std::vector<ExistBlockData> jewels;
    // Clear of the lemon box at rows 4-5, columns 4-5.
    for (int cell = 0; jewels.size() < 30; ++cell)
        if (!(cell / 8 >= 4 && cell / 8 <= 5 && cell % 8 >= 4 && cell % 8 <= 5))
            jewels.push_back(ExistBlockData::CreateJewelBlockData(damaged ? 2 : cell / 8, damaged ? 3 : cell % 8,
                                                                  BlockColor::Purple, 7));
    j.ExistBlocks = std::move(jewels);
    j.ExistGears = std::vector<ExistGearData>{
        ExistGearData::CreateGearBlockData({{4, 4}, {4, 5}, {5, 4}, {5, 5}}, GearType::BoxLemon, 9)};
    j.ExistBubbles = std::vector<ExistBubbleData>{{1, 1}, {6, 2}};
}

void ReadAtStartUp(benchmark::State& state, bool damaged)
{
    TempFolder dir;
    {
        Platform::Engine engine;
        engine.SetPreferences(std::make_unique<Platform::SqlitePreferenceStore>(dir.path));
        UserDataManager writer;
        FillRecords(writer, damaged);
        writer.WritePreferencesForOnApplicationPaused();
        writer.WriteSettingsData();
    }
    Platform::Engine engine;
    engine.SetPreferences(std::make_unique<Platform::SqlitePreferenceStore>(dir.path));
    // The repair tells what it mended; counted, not printed.
    long long warnings = 0;
    const Platform::Log::Sink previous = Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view) {
        if (level != Platform::Log::Level::Info) ++warnings;
    });
    long long reads = 0;
    for (auto _ : state) {
        UserDataManager manager; // a fresh manager reads the store the engine hands out
        manager.ReadAllUserData();
        benchmark::DoNotOptimize(manager.ClassicPlayData.ExistBlocks->size());
        ++reads;
    }
    Platform::Log::SetSink(previous);
    state.counters["warnings_per_read"] = reads ? static_cast<double>(warnings) / static_cast<double>(reads) : 0.0;
}

void BM_ReadAllUserDataAtStartUp(benchmark::State& state) { ReadAtStartUp(state, false); }
BENCHMARK(BM_ReadAllUserDataAtStartUp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same read when the journey record needs mending: the repair, its
// dated copy of the stored text and the notice for the menu.
void BM_ReadAllUserDataRepairing(benchmark::State& state) { ReadAtStartUp(state, true); }
BENCHMARK(BM_ReadAllUserDataRepairing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteClassicAndUserAfterPlacement(benchmark::State& state)
{
    TempFolder dir;
    Platform::Engine engine;
    engine.SetPreferences(std::make_unique<Platform::SqlitePreferenceStore>(dir.path));
    UserDataManager manager;
    FillRecords(manager);
    for (auto _ : state) {
        // The move count changes before each write, so no two iterations save an identical classic
        // record.
        ++manager.ClassicPlayData.MovesCount;
        manager.WriteClassicModePlayData();
    }
}
BENCHMARK(BM_WriteClassicAndUserAfterPlacement)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The part of the write pair spent before the store: JSON and encryption.
void BM_EncodeClassicRecord(benchmark::State& state)
{
    TempFolder dir;
    Platform::Engine engine;
    engine.SetPreferences(std::make_unique<Platform::SqlitePreferenceStore>(dir.path));
    UserDataManager manager;
    FillRecords(manager);
    // Nothing is written to the store in this loop, so the result can be set against the full
    // write above to see what share encoding takes.
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::Encode(manager.ClassicPlayData));
}
BENCHMARK(BM_EncodeClassicRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
