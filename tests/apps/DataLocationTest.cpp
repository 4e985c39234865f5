/*
 * Builds a small file tree under the temporary directory and checks which data folder
 * PlorrixData::Locate picks in it, and how NotFoundMessage words a failure. SetUp makes the tree
 * anew for each test and TearDown removes it. The first test walks a table of cases, fills a
 * Search with paths under the tree and compares both the folder found and the ordered list of
 * folders tried.
 */
#include "common/DataLocation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch tree: an installed program with its data, a developer's build
// tree without data beside it, the source tree's data, and folders that do
// not hold the data.
class DataLocationTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("plorrix-data-location-" + std::to_string(::getpid()));

    void SetUp() override
    {
        // A process id can come round again, so a tree left by a run that was cut short is cleared
        // first.
        fs::remove_all(root);
        Touch(root / "usr/bin/plorrix");
        MakeData(root / "usr/share/plorrix");
        Touch(root / "checkout/build/apps/plorrix/plorrix");
        MakeData(root / "checkout/assets");
        // No share/plorrix is made under opt/games, so this program has data only when a case
        // names a folder.
        Touch(root / "opt/games/bin/plorrix");
        MakeData(root / "mine");
        fs::create_directories(root / "empty");
        // Sprites and catalogue but no string table: not the data.
        MakeData(root / "partial");
        fs::remove(root / "partial/strings.json");
    }
    void TearDown() override { fs::remove_all(root); }

    static void Touch(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    static void MakeData(const fs::path& folder)
    {
        Touch(folder / "resources/GlobalShapeList.json");
        Touch(folder / "strings.json");
        fs::create_directories(folder / "sprites");
    }
};

TEST_F(DataLocationTest, FindsTheDataInOrderAndNamesEveryFolderTried)
{
    struct Case {
        const char* what;
        std::string given, env, program;
        std::optional<std::string> found;
        std::vector<std::string> looked;
    };
    // For the developer build, checkout/build/apps/share/plorrix, derived from the program's
    // place, comes before the source data. The copy in opt/games lies outside buildTree, so the
    // source data must not be tried for it although sourceData is set.
    const std::vector<Case> cases{
        {"installed program", "", "", "usr/bin/plorrix", "usr/share/plorrix", {"usr/share/plorrix"}},
        {"developer build",
         "",
         "",
         "checkout/build/apps/plorrix/plorrix",
         "checkout/assets",
         {"checkout/build/apps/share/plorrix", "checkout/assets"}},
        {"a copy outside the build tree", "", "", "opt/games/bin/plorrix", std::nullopt, {"opt/games/share/plorrix"}},
        {"--assets-dir wins over the installed data", "mine", "", "usr/bin/plorrix", "mine", {"mine"}},
        {"a named folder without data is not replaced", "empty", "", "usr/bin/plorrix", std::nullopt, {"empty"}},
        {"a folder without the string table is not the data",
         "partial",
         "",
         "usr/bin/plorrix",
         std::nullopt,
         {"partial"}},
        {"the environment variable", "", "mine", "opt/games/bin/plorrix", "mine", {"mine"}},
        {"--assets-dir wins over the environment", "mine", "empty", "usr/bin/plorrix", "mine", {"mine"}},
    };
    for (const Case& c : cases) {
        PlorrixData::Search search;
        // An empty name must stay empty: joined to root it would name the root folder itself and
        // count as given.
        search.given = c.given.empty() ? "" : (root / c.given).string();
        search.env = c.env.empty() ? "" : (root / c.env).string();
        search.program = root / c.program;
        search.buildTree = root / "checkout/build";
        search.sourceData = root / "checkout/assets";
        const PlorrixData::Found found = PlorrixData::Locate(search);
        if (c.found) {
            // An assertion, because the next check dereferences the folder.
            ASSERT_TRUE(found.folder) << c.what;
            EXPECT_EQ(fs::weakly_canonical(*found.folder), fs::weakly_canonical(root / *c.found)) << c.what;
        } else {
            EXPECT_FALSE(found.folder) << c.what;
        }
        // weakly_canonical accepts folders that do not exist, such as opt/games/share/plorrix, and
        // evens out links and "..", so two spellings of one folder compare equal.
        std::vector<fs::path> looked;
        for (const std::string& folder : c.looked) looked.push_back(fs::weakly_canonical(root / folder));
        std::vector<fs::path> tried;
        for (const fs::path& folder : found.looked) tried.push_back(fs::weakly_canonical(folder));
        EXPECT_EQ(tried, looked) << c.what;
    }
}

TEST_F(DataLocationTest, TheMessageIsOneLineWithTheFolderAndBothWaysToPointElsewhere)
{
    PlorrixData::Search search;
    search.program = root / "opt/games/bin/plorrix";
    const std::string message = PlorrixData::NotFoundMessage("plorrix-sim", PlorrixData::Locate(search));
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // rfind from position 0 can match only at the start, so this checks the prefix of the message.
    EXPECT_EQ(message.rfind(
                  "plorrix-sim: no game data found (looked in " + (root / "opt/games/share/plorrix").string() + ")", 0),
              0u)
        << message;
    EXPECT_NE(message.find("--assets-dir DIR"), std::string::npos) << message;
    EXPECT_NE(message.find("PLORRIX_ASSETS_DIR=DIR"), std::string::npos) << message;
}

} // namespace
