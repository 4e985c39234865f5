// The local analytics service: reports before Init are dropped, later ones
// become JSON lines in the data folder's file, and a file that cannot be
// written is told once without stopping the game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Services/JsonLinesAnalyticsSink.h"

using namespace DrennGames::FrameWork;

namespace {

// Parsing throws on a malformed line, so reading the file also checks that each line is complete
// JSON. A missing file gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace

TEST(Analytics, EventsAfterInitGoToTheDataFolderAsJsonLines)
{
    TestUtil::TempFolder folder;
    Platform::SetDataFolderOverride(folder.path);
    Platform::Engine engine;
    auto* analytics = AnalyticsManager::Instance();
    const auto file = folder.path / JsonLinesAnalyticsSink::FileName;

    analytics->SendEventOnClassicModePlay(10);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a report before Init must be dropped";

    analytics->Init();
    analytics->SendEventOnClassicModePlay(1234);
    analytics->SendEventOnFailedLevel(2, 7, 45);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "classic_score");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"({"score":"score_1234"})"));
    EXPECT_TRUE(lines[0]["game_time"].is_number());
    // The time differs from run to run, so only its length is compared: 24 characters, down to
    // milliseconds and the closing Z.
    EXPECT_EQ(lines[0]["wall_time"].get<std::string>().size(), std::string("2024-01-02T03:04:05.678Z").size());
    EXPECT_EQ(lines[1]["event"], "fail_stage");
    // The season is padded to three digits and the level to four, so season 2 and level 7 give
    // 002_0007. The third argument, 45, becomes the 045 in front of them below.
    EXPECT_EQ(lines[1]["params"]["fail_level"], "fail_002_0007");
    EXPECT_EQ(lines[1]["params"]["fplace"], "fplace_045_002_0007");
    Platform::SetDataFolderOverride({});
}

TEST(Analytics, UnwritableFileIsToldOnceAndSkipped)
{
    TestUtil::TempFolder folder;
    // A folder where the file should be: opening it for writing fails.
    const auto blocked = folder.path / "blocked";
    std::filesystem::create_directories(blocked);
    TestUtil::LogCapture log;
    JsonLinesAnalyticsSink sink(blocked);
    sink.Write(R"({"event":"a"})");
    sink.Write(R"({"event":"b"})");
    int told = 0;
    // Each matching line adds 1. Two writes fail, yet the total has to be 1.
    for (const auto& line : log.lines) told += line.find("Analytics events are not kept") != std::string::npos;
    EXPECT_EQ(told, 1);
}

namespace {

// The remote file against the installed version: whether the new-version
// notice is reserved, and how often the log tells why not.
TEST(RemoteConfig, AosVersionFromTheDataFolderFile)
{
    struct Case {
        const char* name;
        const char* installed;
        const char* file; // nullptr: no file
        // True only when the file holds a higher whole number than the installed version, as text
        // or as a number. If either side is not a plain number, as with "10six" or an installed
        // "1.0.5", there is no notice.
        bool notice;
    } cases[] = {
        {"newer", "105", R"({"aos_version":"106"})", true},
        {"same", "105", R"({"aos_version":"105"})", false},
        {"older", "105", R"({"aos_version":"104"})", false},
        {"number, not text", "105", R"({"aos_version":106})", true},
        {"not numeric", "105", R"({"aos_version":"10six"})", false},
        {"empty", "105", R"({"aos_version":""})", false},
        {"not JSON", "105", "aos_version=106", false},
        {"no file", "105", nullptr, false},
        {"installed with two dots", "1.0.5", R"({"aos_version":"106"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUtil::TempFolder folder;
        Platform::SetDataFolderOverride(folder.path);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine starts.
        if (c.file) std::ofstream(folder.path / AnalyticsManager::RemoteConfigFileName) << c.file;
        TestUtil::LogCapture log;
        {
            // The engine lives only in this block, so the log is counted after it has shut down.
            Platform::Engine engine;
            engine.App().Version = c.installed;
            GameManager* game = GameManager::Instance();
            // Keeps the events in memory, so no events file is written into the folder under test.
            AnalyticsManager::Instance()->SetSink(std::make_unique<MemoryAnalyticsSink>());
            AnalyticsManager::Instance()->Init();
            engine.RunFor(0.5f);
            EXPECT_EQ(game->IsReservedOpenPanelFoundNewAppVersion, c.notice);
        }
        int remoteLines = 0;
        for (const auto& line : log.lines) remoteLines += line.find("[remote-config") != std::string::npos;
        // A line is required in every case, including those where the file is absent or
        // unreadable.
        EXPECT_GE(remoteLines, 1);
        Platform::SetDataFolderOverride({});
    }
}

TEST(Analytics, PastTheSizeLimitTheFileIsMovedAside)
{
    TestUtil::TempFolder folder;
    const auto file = folder.path / "analytics.jsonl";
    {
        // Each line has 54 characters, 55 with its line end. Seven fit in 400 bytes (385) and the
        // eighth would not (440), so ten lines pass the limit once. The block closes the sink
        // before the files are read.
        JsonLinesAnalyticsSink sink(file, 400);
        for (int i = 0; i < 10; ++i)
            sink.Write(R"({"event":"classic_score","params":{"score":"score_)" + std::to_string(i) + "\"}}");
    }
    const auto rotated = JsonLinesAnalyticsSink::RotatedPath(file);
    EXPECT_EQ(rotated.filename(), "analytics.1.jsonl");
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(file), 400u);
    const auto last = ReadLines(file);
    ASSERT_FALSE(last.empty());
    // The newest line must be in the current file; only older lines may be moved aside.
    EXPECT_EQ(last.back()["params"]["score"], "score_9");
}

} // namespace
