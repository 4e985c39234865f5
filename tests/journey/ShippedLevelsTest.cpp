// Every shipped level, as the season manifest lists it: it loads, is well
// formed, its collect targets follow the editor's count rule, and the careful
// bot clears it within ten attempts with a fixed seed. Then the checks
// themselves on small cases, and a manifest with broken files in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Entities/LevelPack.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"
#include "Utils/EncDec.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;
namespace fs = std::filesystem;

namespace {
const fs::path Source = fs::path(PLORRIX_SOURCE_DIR);

// Gives a level that CheckLevel accepts: square, with one spawning table and a score mission. The
// tests below each spoil one thing on it, so the problem reported can be traced to that change.
LevelData Board(int size = 8)
{
    LevelData level;
    level.Clear();
    level.SeasonNumber = 1;
    level.LevelNumber = 1;
    level.SetSize(size, size);
    level.FailedCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{
        {0, false, Defines::ShapeSpawnDifficulty::Starter, std::vector<ShapeData>{ShapeData{}}}};
    level.Achievement = Achievement{Defines::AchievementType::ScoreReached, std::vector<CollectData>{}, 300};
    return level;
}

// Replaces the whole mission, including the score target that Board sets. It can be called
// repeatedly on one level without targets piling up.
void Collect(LevelData& level, GearType gear, int count)
{
    level.Achievement = Achievement{Defines::AchievementType::Collect,
                                    std::vector<CollectData>{{BlockType::Gear, BlockColor::None, gear, count, 0}}, 0};
}

// The cells are one piece of gear, not one piece per cell: a lemon box is passed as four cells.
// The layer defaults to none, so gear adds to the ice count just when a test gives it a layer.
ExistGearData MakeGear(GearType type, std::vector<Platform::Vector2Int> cells, LayerType layer = LayerType::None)
{
    ExistGearData gear;
    gear.GearType = type;
    gear.LayerType = layer;
    gear.Positions = std::move(cells);
    gear.Count = 1;
    return gear;
}
} // namespace

TEST(ShippedLevels, EveryLevelLoadsIsWellFormedAndTheCarefulBotClearsIt)
{
    // ReadSeasons already leaves out a level that fails its checks and lists it under Problems. A
    // bad shipped file therefore shows twice: as a named problem and as a season with fewer than
    // 20 levels.
    const SeasonsRead read = ReadSeasons(Source / "assets/levels/manifest.json");
    ASSERT_TRUE(read.ManifestRead);
    // Each problem becomes a failure of its own without ending the test, so one run names all the
    // broken files.
    for (const std::string& problem : read.Problems) ADD_FAILURE() << problem;
    // The shipped set is fixed at 6 seasons of 20 levels, 120 in all. Adding a season or a level
    // means changing these numbers as well.
    ASSERT_EQ(read.Seasons.size(), 6u);
    const JourneySimulation simulation((Source / "assets").string());
    for (const SeasonLevels& season : read.Seasons) {
        EXPECT_EQ(season.Levels.size(), 20u) << "season " << season.Season;
        for (const ShippedLevel& shipped : season.Levels) {
            SCOPED_TRACE(shipped.Name);
            EXPECT_TRUE(CheckLevel(shipped.Level).empty());
            // The seed is derived from fixed numbers and the level, so a rerun plays the same
            // attempts. A level that fails here after an edit fails because the level, the bot or
            // the simulation changed, not by chance.
            const LevelReport report =
                simulation.PlayLevel(shipped.Level, 10, AttemptSeed(1, shipped.Level, 0), ClassicBot::Kind::Careful);
            EXPECT_TRUE(report.Cleared) << "the careful bot did not clear it in 10 attempts";
        }
    }
}

TEST(ShippedLevels, CountRuleAsTheEditorStoresIt)
{
    struct Case {
        const char* what;
        GearType gear;
        int asked;
        bool good;
    };
    // Two blocks with one ice layer, a doll box under two layers: 1 + 1 + 2 = 4 ice.
    // Two lemon boxes hold 8 lemons; two bubbles; one bunny box.
    LevelData level = Board();
    level.ExistBlockDataList =
        std::vector<ExistBlockData>{{7, 0, BlockType::Normal, BlockColor::Red, 0, LayerType::Ice1Layer},
                                    {7, 1, BlockType::Normal, BlockColor::Red, 0, LayerType::Ice1Layer}};
    // The bunny box brings two ice layers on top of its own count of one. Each lemon box stands
    // for 4 lemons although its Count is 1, so the two boxes make 8.
    level.ExistGearDataList =
        std::vector<ExistGearData>{MakeGear(GearType::BoxBunny, {{6, 0}}, LayerType::Ice2Layer),
                                   MakeGear(GearType::BoxLemon, {{4, 4}, {4, 5}, {5, 4}, {5, 5}}),
                                   MakeGear(GearType::BoxLemon, {{0, 0}, {0, 1}, {1, 0}, {1, 1}})};
    level.ExistBubbleDataList = std::vector<ExistBubbleData>{{3, 3}, {2, 2}};
    // Targets counted from the layout must match it exactly: 3 ice out of 4 is refused, and so are
    // 3 bubbles out of 2. A kind missing from the board counts 0, so asking for one horse box
    // fails. Rockets are not counted from the layout: 5 is accepted with none on the board, but
    // the target must be above 0.
    const Case cases[] = {
        {"all the ice", GearType::Ice1Layer, 4, true},
        {"fewer ice than the layout", GearType::Ice1Layer, 3, false},
        {"all the lemons", GearType::BoxLemon, 8, true},
        {"one box of lemons", GearType::BoxLemon, 4, false},
        {"all the bubbles", GearType::Bubble, 2, true},
        {"more bubbles than there are", GearType::Bubble, 3, false},
        {"the bunny box", GearType::BoxBunny, 1, true},
        {"a doll kind not on the board", GearType::BoxHorse, 1, false},
        {"rockets are typed", GearType::Rocket, 5, true},
        {"no rocket count", GearType::Rocket, 0, false},
    };
    for (const Case& c : cases) {
        Collect(level, c.gear, c.asked);
        EXPECT_EQ(CheckLevel(level).empty(), c.good) << c.what;
    }
    // The level still carries the rocket mission of the last case, yet the ice count is 4. The
    // number comes from the layout alone, whatever the mission asks for.
    EXPECT_EQ(CountedCollectTarget(level, GearType::Ice1Layer), 4);
}

TEST(ShippedLevels, MalformedLayoutsAreNamed)
{
    // Positions on a board of 8 run from 0 to 7, so 8 is the first one outside.
    LevelData off = Board();
    off.ExistBlockDataList =
        std::vector<ExistBlockData>{{8, 0, BlockType::Normal, BlockColor::Red, 0, LayerType::None}};
    // The block and the rocket come from different lists but share cell 2, 2. Occupied cells have
    // to be tracked across the lists, not within each one.
    LevelData twice = Board();
    twice.ExistBlockDataList =
        std::vector<ExistBlockData>{{2, 2, BlockType::Normal, BlockColor::Red, 0, LayerType::None}};
    twice.ExistGearDataList = std::vector<ExistGearData>{MakeGear(GearType::Rocket, {{2, 2}})};
    LevelData oblong = Board();
    oblong.SetSize(8, 9);
    LevelData noTable = Board();
    noTable.FailedCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{};
    // Neither the mission's 60 nor the rocket chance of 50 is too high alone; together they make
    // 110, which is over 100.
    LevelData chances = Board();
    chances.Achievement =
        Achievement{Defines::AchievementType::Collect,
                    std::vector<CollectData>{{BlockType::Jewel, BlockColor::Red, GearType::None, 3, 1}}, 60};
    chances.IsSpawnRocket = true;
    chances.RocketSpawnChance = 50;
    const std::pair<const LevelData*, const char*> cases[] = {{&off, "off the board"},
                                                              {&twice, "already taken"},
                                                              {&oblong, "not square"},
                                                              {&noTable, "no spawning table"},
                                                              {&chances, "more than 100"}};
    for (const auto& [level, reason] : cases) {
        const auto problems = CheckLevel(*level);
        ASSERT_FALSE(problems.empty()) << reason;
        // Just the first problem is compared, so each spoiled level must lead with the reason it
        // was made for.
        EXPECT_NE(problems.front().find(reason), std::string::npos) << problems.front();
    }
    EXPECT_TRUE(CheckLevel(Board()).empty()) << "an empty board with a score mission is fine";
}

TEST(ShippedLevels, ABrokenFileIsNamedAndTheRestIsRead)
{
    const fs::path dir = fs::temp_directory_path() / "plorrix-shipped-levels-test";
    // The folder has a fixed name, and a failed ASSERT leaves the test before the clean-up at its
    // end. Removing it first keeps the files of such a run out of this one.
    fs::remove_all(dir);
    fs::create_directories(dir / "Season1");
    LevelData good = Board();
    good.Achievement = Achievement{Defines::AchievementType::ScoreReached, std::vector<CollectData>{}, 300};
    LevelData wrongCount = Board();
    wrongCount.LevelNumber = 3;
    // Two bubbles on the board against a target of 1 makes a file that decrypts and parses but
    // fails the count rule.
    wrongCount.ExistBubbleDataList = std::vector<ExistBubbleData>{{0, 0}, {1, 1}};
    Collect(wrongCount, GearType::Bubble, 1);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before ReadSeasons opens the file.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / "Season1" / name) << text;
    };
    write("Season1_Level1.txt", EncDec::Encrypt(good.ToJson()));
    write("Season1_Level2.txt", "not base64 at all");
    write("Season1_Level3.txt", EncDec::Encrypt(wrongCount.ToJson()));
    // Lists four files although Level4 is never written, which gives the case of a file that
    // cannot be read. Count is 1 beside four names, so it is not the length of the list.
    std::ofstream(dir / "manifest.json") << R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": [
        "Season1/Season1_Level1.txt", "Season1/Season1_Level2.txt", "Season1/Season1_Level3.txt",
        "Season1/Season1_Level4.txt"]}]})";
    const SeasonsRead read = ReadSeasons(dir / "manifest.json");
    ASSERT_EQ(read.Seasons.size(), 1u);
    ASSERT_EQ(read.Seasons[0].Levels.size(), 1u);
    EXPECT_EQ(read.Seasons[0].Levels[0].Name, "Season1/Season1_Level1.txt");
    // The problems follow the manifest's order, one for each bad file. Level 3 loads but breaks
    // the count rule, and it too is missing from the season's levels.
    ASSERT_EQ(read.Problems.size(), 3u);
    EXPECT_NE(read.Problems[0].find("Season1_Level2.txt: does not decrypt"), std::string::npos) << read.Problems[0];
    EXPECT_NE(read.Problems[1].find("Season1_Level3.txt: gear kind 1: the target asks for 1, the layout holds 2"),
              std::string::npos)
        << read.Problems[1];
    EXPECT_NE(read.Problems[2].find("Season1_Level4.txt: cannot be read"), std::string::npos) << read.Problems[2];

    // A manifest the game would refuse as a whole: named with its reason, nothing read.
    for (const char* text :
         {"{ not json", R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["../outside.txt"]}]})"}) {
        std::ofstream(dir / "manifest.json", std::ios::trunc) << text;
        const SeasonsRead broken = ReadSeasons(dir / "manifest.json");
        // ManifestRead separates the two kinds of failure. Broken level files leave it true with
        // the good levels kept; a path that climbs out of the folder refuses the whole manifest,
        // not just that entry.
        EXPECT_FALSE(broken.ManifestRead);
        EXPECT_TRUE(broken.Seasons.empty());
        ASSERT_EQ(broken.Problems.size(), 1u);
        EXPECT_NE(broken.Problems[0].find("manifest.json: "), std::string::npos) << broken.Problems[0];
    }
    fs::remove_all(dir);
}
