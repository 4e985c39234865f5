// The mission check on small levels, one per fault it refuses, a score level
// with gears (a warning), a collect level whose targets can all be met, and
// the shipped levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Entities/SeasonDataLoader.h"
#include "Platform/Log.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/LevelCheck.h"
#include "Scenes/InitializeSceneBase.h"

using namespace DrennGames;
namespace fs = std::filesystem;

namespace {
const fs::path Source = fs::path(PLORRIX_SOURCE_DIR);

const GlobalShapeList& Catalogue()
{
    static const GlobalShapeList catalogue = [] {
        GlobalShapeList list;
        EXPECT_TRUE(list.LoadFromFile(Source / "assets" / "resources" / "GlobalShapeList.json"));
        return list;
    }();
    return catalogue;
}

LevelData Fixture(const std::string& name)
{
    std::ifstream in(Source / "tests" / "data" / "levels" / "mission" / (name + ".json"));
    const auto level = LevelData::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(level) << name;
    return level ? *level : LevelData{};
}

std::string Codes(const std::vector<LevelFinding>& findings)
{
    std::string out;
    for (const auto& f : findings)
        out += (out.empty() ? "" : " ") + std::string(f.severity == LevelFinding::Severity::Error ? "E:" : "W:") +
               f.code + "@" + std::to_string(f.row);
    return out;
}

TEST(LevelCheck, CraftedLevels)
{
    struct Case {
        const char* fixture;
        const char* findings; // severity:code@row, in order
    };
    const Case cases[] = {
        {"jewel_no_source", "E:no-source@0"},     {"count_above_total", "E:count-above-total@0"},
        {"full_board", "E:full-board@-1"},        {"rocket_no_source", "E:rocket-no-source@0"},
        {"score_dead_gears", "W:dead-weight@-1"}, {"collect_met", ""},
    };
    for (const auto& c : cases) {
        const auto findings = CheckLevelMission(Fixture(c.fixture), &Catalogue());
        EXPECT_EQ(Codes(findings), c.findings) << c.fixture;
        for (const auto& f : findings) {
            EXPECT_FALSE(f.messageEn.empty()) << c.fixture;
            EXPECT_FALSE(f.messageKo.empty()) << c.fixture;
        }
    }
}

// The edges of what a target can get: a source that spawns has no limit, a
// board count is exact, and a chance of 0 is no source.
TEST(LevelCheck, WhereTheLimitsLie)
{
    struct Case {
        const char* name;
        std::function<void(LevelData&)> edit;
        const char* findings;
    };
    auto collect = [](LevelData& level) -> std::vector<CollectData>& { return *level.Achievement->CollectDatas; };
    const Case cases[] = {
        {"three bubbles of three", [&](LevelData& l) { collect(l) = {collect(l)[0]}; }, ""},
        {"four bubbles of three",
         [&](LevelData& l) {
             collect(l) = {collect(l)[0]};
             collect(l)[0].Count = 4;
         },
         "E:count-above-total@0"},
        {"jewels with the mission chance at 0",
         [&](LevelData& l) {
             l.Achievement->Count = 0;
             collect(l) = {collect(l)[1]};
         },
         "E:no-source@0"},
        {"jewels on the board are enough without spawning",
         [&](LevelData& l) {
             l.Achievement->Count = 0;
             collect(l) = {collect(l)[1]};
             collect(l)[0].Count = 1;
             l.ExistBlockDataList->push_back(
                 {7, 7, Defines::BlockType::Jewel, Defines::BlockColor::Red, 0, Defines::LayerType::None});
         },
         ""},
        {"three rockets, two placed, chance 0", [&](LevelData& l) { collect(l)[2].Count = 3; },
         "E:count-above-total@2"},
        {"three rockets, two placed, chance 20",
         [&](LevelData& l) {
             collect(l)[2].Count = 3;
             collect(l)[2].Chance = 20;
         },
         ""},
        {"a count of 0 is never shown", [&](LevelData& l) { collect(l)[0].Count = 0; }, "W:count-not-positive@0"},
        {"one free cell still takes a one-cell shape",
         [&](LevelData& l) {
             l.ExistBubbleDataList->clear();
             l.ExistGearDataList->clear();
             l.Achievement = Achievement{Defines::AchievementType::ScoreReached, std::vector<CollectData>{}, 100};
             for (int r = 0; r < 8; ++r)
                 for (int c = 0; c < 8; ++c)
                     if (r != 4 || c != 4)
                         l.ExistBlockDataList->push_back(
                             {r, c, Defines::BlockType::Normal, Defines::BlockColor::Red, 0, Defines::LayerType::None});
             (*l.FailedCountSpecifiedShapeSpawnData)[0].ShapeList = std::vector<ShapeData>{{0, 1, true}};
         },
         ""},
    };
    for (const auto& c : cases) {
        LevelData level = Fixture("collect_met");
        c.edit(level);
        EXPECT_EQ(Codes(CheckLevelMission(level, &Catalogue())), c.findings) << c.name;
    }
}

TEST(LevelCheck, NoShippedLevelHasAnError)
{
    SeasonDataLoader loader;
    ASSERT_TRUE(loader.LoadManifest(Source / "assets" / "levels" / "manifest.json"));
    ASSERT_EQ(loader.LoadAllSeasonData(), 6);
    int levels = 0;
    std::string warnings;
    for (int season = 1; season <= 6; ++season)
        for (const LevelData& level : *loader.GetLoadedLevelDatas(season)) {
            ++levels;
            const auto findings = CheckLevelMission(level, &Catalogue());
            EXPECT_FALSE(HasError(findings)) << DescribeFinding(level, findings.front());
            for (const auto& f : findings) warnings += DescribeFinding(level, f) + "\n";
        }
    EXPECT_EQ(levels, 120);
    // No warning either: no score level carries a gear, and no collect row is left at 0.
    EXPECT_EQ(warnings, "");
}

// Start-up of a debug build names the finding in the log; a release build is quiet.
TEST(LevelCheck, DebugStartUpLogsTheFindings)
{
    SeasonDataLoader loader;
    ASSERT_TRUE(loader.LoadManifest(Source / "assets" / "levels" / "manifest.json"));
    ASSERT_EQ(loader.LoadAllSeasonData(), 6);
    std::vector<std::string> lines;
    const auto previous =
        Platform::Log::SetSink([&lines](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    FrameWork::InitializeSceneBase::LogMissionFindings(loader);
    Platform::Log::SetSink(previous);
    // Release builds say nothing; a debug build logs one line per finding, and
    // the shipped seasons have none (every mission can be met without warning).
    EXPECT_TRUE(lines.empty()) << lines.front();
}

} // namespace
