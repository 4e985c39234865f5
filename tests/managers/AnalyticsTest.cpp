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
#include "Frameworks/Managers/AnalyticsManager.h"
#include "Frameworks/Managers/JsonLinesAnalyticsSink.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"

using namespace DrennGames::FrameWork;

namespace {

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
    EXPECT_EQ(lines[0]["wall_time"].get<std::string>().size(), std::string("2024-01-02T03:04:05.678Z").size());
    EXPECT_EQ(lines[1]["event"], "fail_stage");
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
    for (const auto& line : log.lines) told += line.find("Analytics events are not kept") != std::string::npos;
    EXPECT_EQ(told, 1);
}
