// The editor's background difficulty run: the casual bot's clear rate over
// independent attempts, measured in slices by child simulator processes, is
// the figure one `plorrix-sim levels --independent` run gives for the level.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "EditorTestSupport.h"
#include "LevelEditor/DifficultyRun.h"
#include "Utils/EncDec.h"

#ifdef PLORRIX_SIM_PROGRAM

namespace {

using namespace EditorTest;

// Loads one shipped level by decrypting its text and parsing the result. A failure is recorded
// with EXPECT, not ASSERT, so the test carries on with a default LevelData; when it is the
// decryption that fails, the printed error text is empty.
LevelData ShippedLevel(int season, int level)
{
    const std::string name = "Season" + std::to_string(season) + "_Level" + std::to_string(level) + ".txt";
    const auto json = DrennGames::EncDec::Decrypt2(
        SystemIOUtility::ReadAllText(AssetsDir / "levels" / ("Season" + std::to_string(season)) / name));
    std::string error;
    auto read = json ? LevelData::Read(*json, error) : std::nullopt;
    EXPECT_TRUE(read) << error;
    return read.value_or(LevelData{});
}

// Polls every 5 ms, for at least 250 seconds before giving up. It returns in the same way whether
// the run ended or the bound was reached, so callers must check the state afterwards.
void RunToEnd(DifficultyRun& run)
{
    // Bounded only so that a fault cannot hang the suite (a sanitizer build on a busy machine is slow).
    for (int i = 0; i < 50000 && run.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// What the simulator says in one run over all the attempts.
int ClearedByOneRun(const fs::path& levelFile, int season, int attempts)
{
    TempFolder folder;
    fs::create_directories(folder.path / "levels");
    // The manifest names only this one level, by a path under the temporary folder, so the
    // simulator's first output line is the one for this level.
    fs::copy_file(levelFile, folder.path / "levels" / levelFile.filename());
    nlohmann::json entity;
    entity["Count"] = season;
    entity["TextAssets"] = nlohmann::json::array({"levels/" + levelFile.filename().string()});
    nlohmann::json manifest;
    manifest["TextAssetsEntities"] = nlohmann::json::array({entity});
    SystemIOUtility::WriteAllText(folder.path / "manifest.json", manifest.dump());
    const std::string command = std::string(PLORRIX_SIM_PROGRAM) + " --assets-dir '" + AssetsDir.string() +
                                "' levels --manifest '" + (folder.path / "manifest.json").string() +
                                "' --bot casual --independent --seed 1 --attempts " + std::to_string(attempts);
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    // fgets hands back at most 511 characters at a time; joining the pieces keeps a longer output
    // line whole.
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // A failed popen was only recorded by the EXPECT above, so the null pipe has to be guarded
    // here and in the read loop.
    if (pipe) ::pclose(pipe);
    // Only the first line is parsed. With exceptions off, bad or empty output gives a value that
    // is not an object, and the function then returns -1, which is no possible clear count.
    const auto first = nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
    EXPECT_TRUE(first.is_object() && first.contains("clearedAttempts")) << out;
    return first.is_object() ? first.value("clearedAttempts", -1) : -1;
}

TEST(EditorDifficulty, SlicedRunsGiveTheClearRateOfOneSimulatorRun)
{
    struct Case {
        int season, level, attempts, slice, workers;
    };
    // Neither total divides evenly: 90 is three slices of 25 and 15 over, 40 is five slices of 7
    // and 5 over. A run that dropped or rounded up the remainder would miss the attempt count.
    for (const Case c : {Case{1, 5, 90, 25, 3}, Case{2, 10, 40, 7, 4}}) {
        SCOPED_TRACE(std::to_string(c.season) + "-" + std::to_string(c.level));
        const LevelData level = ShippedLevel(c.season, c.level);
        DifficultyRun run({PLORRIX_SIM_PROGRAM, AssetsDir, c.attempts, c.slice, c.workers, 1});
        run.Start(level);
        RunToEnd(run);
        // The counts below mean something only for a finished run, so any other state stops the
        // test here.
        ASSERT_EQ(run.GetState(), DifficultyRun::State::Done) << run.Error();
        EXPECT_EQ(run.AttemptsDone(), c.attempts);
        const fs::path file = AssetsDir / "levels" / ("Season" + std::to_string(c.season)) /
                              ("Season" + std::to_string(c.season) + "_Level" + std::to_string(c.level) + ".txt");
        EXPECT_EQ(run.Cleared(), ClearedByOneRun(file, c.season, c.attempts));
    }
}

TEST(EditorDifficulty, ANewStartCancelsTheRunUnderWayAndAnUnplayableLevelFails)
{
    DifficultyRun run({PLORRIX_SIM_PROGRAM, AssetsDir, 400, 50, 2, 1});
    run.Start(ShippedLevel(1, 5));
    EXPECT_TRUE(run.IsRunning());
    // Changed before the first run is done: the figures start again from nothing.
    LevelData other = ShippedLevel(1, 3);
    run.Start(other);
    EXPECT_TRUE(run.IsRunning());
    // Nothing waits between the second Start and this check, so the count has to be reset by Start
    // itself.
    EXPECT_EQ(run.AttemptsDone(), 0);
    // Cancelling a run under way leads back to Idle, not to Failed.
    run.Cancel();
    EXPECT_EQ(run.GetState(), DifficultyRun::State::Idle);

    // A copy is broken so that the playable level stays at hand for the missing program below.
    LevelData broken = other;
    broken.RowCount = 5; // not a board the game plays
    broken.ColumnCount = 5;
    DifficultyRun failing({PLORRIX_SIM_PROGRAM, AssetsDir, 20, 10, 1, 1});
    failing.Start(broken);
    RunToEnd(failing);
    EXPECT_EQ(failing.GetState(), DifficultyRun::State::Failed);
    EXPECT_NE(failing.Error().find("cannot play"), std::string::npos) << failing.Error();

    // The level is playable here, so the failure can come only from the program path.
    DifficultyRun missing({"/nonexistent/plorrix-sim", AssetsDir, 20, 10, 1, 1});
    missing.Start(other);
    RunToEnd(missing);
    EXPECT_EQ(missing.GetState(), DifficultyRun::State::Failed);
    EXPECT_NE(missing.Error().find("not found"), std::string::npos);
}

} // namespace

#endif
