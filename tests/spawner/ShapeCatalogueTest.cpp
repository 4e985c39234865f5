/*
 * Checks how shape data is read: lists of weighted spawn entries, the tier tables built from them,
 * and the catalogue that maps ids to templates. The cases up to the converter test use small
 * literals and look at lookups, log lines and the way back through JSON text; the last two load
 * the shipped assets and hold them to rules of their own. Tables name shapes by id only, so the
 * final case loads the catalogue as well and resolves each entry through it. A LogCatcher has to
 * exist before the call whose output it should see.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Entities/ShapeData.h"
#include "Rules/ClassicShapeTables.h"
#include "Rules/GlobalShapeList.h"
#include "Rules/Scriptable/ShapeSpawnContainer.h"
#include "SpawnerTestSupport.h"

using namespace DrennGames;
using Defines::ShapeSpawnDifficulty;
using Platform::Log::Level;

TEST(ShapeData, ReadsLenientlyAndKeepsOrder)
{
    std::vector<ShapeData> table;
    ASSERT_TRUE(ShapeData::TryParseList(
        R"([{"ShapeId": 4, "Probability": 7, "IsRandomColor": true, "Color": 3},
            {"ShapeId": 2, "Extra": "ignored"},
            {}])",
        table));
    ASSERT_EQ(table.size(), 3u);
    // The number 3 in the text reads as Yellow, so the numbers behind BlockColor belong to the
    // data format and can't be reordered without recolouring existing tables.
    EXPECT_EQ(table[0], (ShapeData{4, 7, true, Defines::BlockColor::Yellow}));
    EXPECT_EQ(table[1], (ShapeData{2, 1, false, Defines::BlockColor::None})); // no Probability weighs 1
    EXPECT_EQ(table[2], ShapeData{});

    // Written form uses the field names; it reads back unchanged.
    std::vector<ShapeData> again;
    ASSERT_TRUE(ShapeData::TryParseList(ShapeData::ToJsonText(table), again));
    EXPECT_EQ(again, table);

    // The table still holds three entries here, so finding it empty shows that parsing replaces
    // old content and that an empty array counts as success.
    ASSERT_TRUE(ShapeData::TryParseList("[]", table));
    EXPECT_TRUE(table.empty());
}

TEST(ShapeData, TextThatIsNotAnArrayOfObjectsFails)
{
    for (const char* text : {"", "{}", "[1, 2]", "[{\"ShapeId\": 1}, 3]", "[{\"ShapeId\": 1}", "null", "\"x\""}) {
        // One entry to start with, so the check below proves that a failure clears the caller's
        // list, even when a good first object comes before the bad one.
        std::vector<ShapeData> table{ShapeData{}};
        EXPECT_FALSE(ShapeData::TryParseList(text, table)) << text;
        EXPECT_TRUE(table.empty()) << text;
    }
}

TEST(ClassicShapeTables, BadTableLeavesTheTierOutAndNamesTheAsset)
{
    SpawnerTest::LogCatcher log;
    ClassicShapeTables::TableMap tables;
    EXPECT_TRUE(ClassicShapeTables::TryAdd(tables, ShapeSpawnDifficulty::Starter, R"([{"ShapeId": 1}])"));
    // An object instead of an array fails. The tier then has no key in the map at all, rather than
    // an empty table, and the log names its asset.
    EXPECT_FALSE(ClassicShapeTables::TryAdd(tables, ShapeSpawnDifficulty::Hell, R"({"ShapeId": 1})"));
    EXPECT_EQ(tables.size(), 1u);
    EXPECT_TRUE(tables.contains(ShapeSpawnDifficulty::Starter));
    EXPECT_TRUE(log.Contains(Level::Error, "Classic_8x8_4"));
    EXPECT_EQ(ClassicShapeTables::AssetName(ShapeSpawnDifficulty::SuperHell3), "Classic_8x8_7");
    EXPECT_THROW(ClassicShapeTables::AssetName(ShapeSpawnDifficulty::None), ArgumentOutOfRangeException);
}

TEST(GlobalShapeList, PairsKeysWithValuesUpToTheShorterList)
{
    SpawnerTest::LogCatcher log;
    GlobalShapeList list;
    // Three keys meet two values: 5 pairs with Five and 2 with Two by position, while the surplus
    // key 9 is dropped with a warning that carries the source name given here.
    ASSERT_TRUE(list.LoadFromJson(R"({"globalShapeDictionary": {
        "keys": [5, 2, 9],
        "values": [
          {"Name": "Five", "ShapeID": 5, "DefaultColor": 2, "StartOffsetX": 0, "StartOffSetY": 0,
           "ShapeBlocks": [{"RowId": 0, "ColumnId": 0}, {"RowId": 1, "ColumnId": 0}]},
          {"Name": "Two", "ShapeID": 2, "StartOffsetX": 0, "StartOffSetY": 1,
           "ShapeBlocks": [{"RowId": 0, "ColumnId": 1}, {"RowId": 1, "ColumnId": 0}]}
        ]}})",
                                  "TestCatalogue"));
    // Ids keep the order of the keys, not numeric order. Random draws pick by position, so this
    // order decides what a seed yields.
    EXPECT_EQ(list.Ids(), (std::vector<int>{5, 2}));
    EXPECT_TRUE(log.Contains(Level::Warning, "TestCatalogue"));
    EXPECT_TRUE(list.DataErrors().empty());

    const ShapeTemplate* shape = nullptr;
    ASSERT_TRUE(list.TryGetShapeFromId(5, shape));
    EXPECT_EQ(shape->Name, "Five");
    EXPECT_EQ(shape->DefaultColor, Defines::BlockColor::Orange);
    EXPECT_EQ(shape->ShapeBlocks.size(), 2u);
    // A miss also sets the pointer to null, so the shape from the lookup before can't be used by
    // mistake.
    EXPECT_FALSE(list.TryGetShapeFromId(9, shape));
    EXPECT_EQ(shape, nullptr);

    std::string key = "stale";
    EXPECT_TRUE(list.IsExistShape(2, key));
    EXPECT_EQ(key, "Two");
    EXPECT_FALSE(list.IsExistShape(9, key));
    EXPECT_EQ(key, "");
    EXPECT_FALSE(list.IsExistShape(-1));
    EXPECT_EQ(list.GetShapeFromId(2).StartOffSetY, 1);
    EXPECT_THROW(list.GetShapeFromId(9), ArgumentOutOfRangeException);

    // Saving gives the same two lists back.
    GlobalShapeList copy;
    ASSERT_TRUE(copy.LoadFromJson(list.ToJsonText()));
    EXPECT_EQ(copy.Ids(), list.Ids());
    EXPECT_EQ(copy.GetShapeFromId(5), list.GetShapeFromId(5));
}

TEST(GlobalShapeList, ReportsTemplatesThatBreakTheDataRulesByName)
{
    SpawnerTest::LogCatcher log;
    GlobalShapeList list;
    // Shape_Drifting has the cells of template Two in the test above, but StartOffSetY 0 where Two
    // has 1. Shape_Empty has no cells, and Shape_Renamed carries ShapeID 30 under key 3.
    ASSERT_TRUE(list.LoadFromJson(R"({"globalShapeDictionary": {
        "keys": [1, 2, 3],
        "values": [
          {"Name": "Shape_Drifting", "ShapeID": 1, "StartOffsetX": 0, "StartOffSetY": 0,
           "ShapeBlocks": [{"RowId": 0, "ColumnId": 1}, {"RowId": 1, "ColumnId": 0}]},
          {"Name": "Shape_Empty", "ShapeID": 2, "ShapeBlocks": []},
          {"Name": "Shape_Renamed", "ShapeID": 30, "ShapeBlocks": [{"RowId": 0, "ColumnId": 0}]}
        ]}})"));
    ASSERT_EQ(list.DataErrors().size(), 3u);
    EXPECT_TRUE(log.Contains(Level::Error, "Shape_Drifting"));
    EXPECT_TRUE(log.Contains(Level::Error, "Shape_Empty"));
    EXPECT_TRUE(log.Contains(Level::Error, "Shape_Renamed"));
    EXPECT_EQ(list.Count(), 3u); // reported, still loaded as written
}

TEST(GlobalShapeList, RejectsTextThatIsNoCatalogue)
{
    SpawnerTest::LogCatcher log;
    GlobalShapeList list;
    // Gives the first failing load something to clear: a count of 0 means the old shapes don't
    // survive it.
    list.Add(SpawnerTest::MakeTemplate(1, {"X"}));
    for (const char* text : {"", "[]", R"({"keys": [1]})", R"({"globalShapeDictionary": [1]})"}) {
        EXPECT_FALSE(list.LoadFromJson(text, "Broken")) << text;
        EXPECT_EQ(list.Count(), 0u);
    }
    EXPECT_TRUE(log.Contains(Level::Error, "Broken"));
}

TEST(GlobalShapeList, RandomIdsDrawUniformlyFromTheCatalogueInKeyOrder)
{
    GlobalShapeList list;
    Platform::Random rng(77);
    EXPECT_EQ(list.GetRandomShapeIds(rng), (std::array<int, 3>{-1, -1, -1}));
    for (int id : {4, 8, 15}) list.Add(SpawnerTest::MakeTemplate(id, {"X"}));
    // Seeded again before the draw and before the check, so both walk the same sequence: one
    // Range(0, 3) for each id, with the upper bound left out, as three ids have positions 0 to 2.
    rng.SetSeed(77);
    const auto ids = list.GetRandomShapeIds(rng);
    rng.SetSeed(77);
    for (int id : ids) EXPECT_EQ(id, list.Ids()[static_cast<size_t>(rng.Range(0, 3))]);
}

TEST(Scriptable, SpawnListConvertsToATableOfWeightOne)
{
    Scriptable::ShapeSpawnList spawnList;
    spawnList.Name = "StarterList";
    spawnList.ShapeBlocks = {{3, 7}, {5, 2}};
    const auto folder = std::filesystem::temp_directory_path() / ("plorrix_convert_" + std::to_string(::getpid()));
    const auto path = spawnList.ToJson(folder);
    EXPECT_EQ(path, folder / "Resources" / "Converted" / "StarterList.json");
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ShapeData> table;
    ASSERT_TRUE(ShapeData::TryParseList(text, table));
    // The pairs {3, 7} and {5, 2} keep their ids, but the second numbers don't come through as
    // weights.
    EXPECT_EQ(table, (std::vector<ShapeData>{{3, 1, false, Defines::BlockColor::None},
                                             {5, 1, false, Defines::BlockColor::None}}));
    std::filesystem::remove_all(folder);
}

// ---- The shipped designer data. ----

namespace {
struct Extent {
    int rows = 0, columns = 0;
};
// Adds one to the largest row and column because they count from 0: cells (0, 0) and (1, 0) give 2
// rows and 1 column.
Extent ExtentOf(const ShapeTemplate& shape)
{
    int maxRow = 0, maxColumn = 0;
    for (const auto& cell : shape.ShapeBlocks) {
        maxRow = std::max(maxRow, cell.RowId);
        maxColumn = std::max(maxColumn, cell.ColumnId);
    }
    return {maxRow + 1, maxColumn + 1};
}
} // namespace

TEST(ShippedData, CatalogueIsCleanAndHoldsTheReservedShapes)
{
    SpawnerTest::LogCatcher log;
    GlobalShapeList list;
    ASSERT_TRUE(list.LoadFromFile(SpawnerTest::AssetsDir() + "/GlobalShapeList.json"));
    EXPECT_TRUE(list.DataErrors().empty());
    EXPECT_TRUE(log.entries.empty());
    // The spawner deals these by fixed id: 0 in a revive wave, and 1, 9 and 7 in the tutorial.
    for (int id : {0, 1, 7, 9}) EXPECT_TRUE(list.IsExistShape(id)) << id;

    std::set<std::string> names;
    std::set<std::set<std::pair<int, int>>> forms;
    for (int id : list.Ids()) {
        const ShapeTemplate& shape = list.GetShapeFromId(id);
        EXPECT_TRUE(names.insert(shape.Name).second) << "pool keys must differ: " << shape.Name;
        std::set<std::pair<int, int>> cells;
        for (const auto& c : shape.ShapeBlocks) cells.insert({c.RowId, c.ColumnId});
        // A form is a set of cells, so listing the same cells in another order still counts as a
        // duplicate.
        EXPECT_TRUE(forms.insert(cells).second) << "two templates of one form: " << shape.Name;
        EXPECT_NE(shape.DefaultColor, Defines::BlockColor::None);
        EXPECT_NE(shape.DefaultColor, Defines::BlockColor::Wood);
        // Diagonal-free: every cell touches another by a side.
        for (const auto& [r, c] : cells) {
            const bool joined = cells.size() == 1 || cells.contains({r - 1, c}) || cells.contains({r + 1, c}) ||
                                cells.contains({r, c - 1}) || cells.contains({r, c + 1});
            EXPECT_TRUE(joined) << shape.Name;
        }
    }

    // The revive shape fills any single hole; the tutorial shapes can meet
    // their wave's condition: two columns, three rows, two rows and two columns.
    EXPECT_EQ(list.GetShapeFromId(0).ShapeBlocks.size(), 1u);
    EXPECT_GE(ExtentOf(list.GetShapeFromId(1)).columns, 2);
    EXPECT_GE(ExtentOf(list.GetShapeFromId(9)).rows, 3);
    EXPECT_GE(ExtentOf(list.GetShapeFromId(7)).rows, 2);
    EXPECT_GE(ExtentOf(list.GetShapeFromId(7)).columns, 2);
}

TEST(ShippedData, EveryTierTableParsesAndNamesOnlyCatalogueShapes)
{
    SpawnerTest::LogCatcher log;
    GlobalShapeList list;
    ASSERT_TRUE(list.LoadFromFile(SpawnerTest::AssetsDir() + "/GlobalShapeList.json"));
    const auto tables = ClassicShapeTables::LoadFromFolder(SpawnerTest::AssetsDir());
    EXPECT_TRUE(log.entries.empty());
    ASSERT_EQ(tables.size(), 8u);
    // Zero lets the first tier pass. The comparison relies on the map yielding its tiers from easy
    // to hard.
    double previousAverageSize = 0.0;
    for (const auto& [tier, table] : tables) {
        ASSERT_FALSE(table.empty());
        double weight = 0.0, weightedSize = 0.0;
        for (const ShapeData& entry : table) {
            ASSERT_TRUE(list.IsExistShape(entry.ShapeId)) << entry.ShapeId;
            EXPECT_GE(entry.Probability, 1);
            EXPECT_LE(entry.Probability, 10);
            // Averages cells by weight: weight 3 on a one-cell shape and 1 on a five-cell shape
            // give (3 + 5) / 4 = 2.
            weight += entry.Probability;
            weightedSize +=
                entry.Probability * static_cast<double>(list.GetShapeFromId(entry.ShapeId).ShapeBlocks.size());
        }
        // Harder tiers lean to bigger shapes.
        const double averageSize = weightedSize / weight;
        EXPECT_GT(averageSize, previousAverageSize) << static_cast<int>(tier);
        previousAverageSize = averageSize;
    }
}
