/*
 * Feeds SeasonDataLoader with seasons built in memory. A LevelData is turned into JSON, encrypted
 * and named as a text asset, and the assets are grouped into season entities, so the loader has to
 * decrypt, parse and check them itself. The levels are read in one go with LoadAllSeasonData, or
 * in steps with LoadNextLevels followed by LoadAllSeasonData for the result, and both ways must
 * agree. A failure is judged by the result of -1, the loaded flag, and the reason in LastError and
 * the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Entities/SeasonDataLoader.h"
#include "LevelTestSupport.h"
#include "Utils/EncDec.h"

using namespace LevelTest;
using Scriptable::LevelTextAsset;
using Scriptable::TextAssetsEntity;

namespace {
LevelData Level(int season, int level)
{
    LevelData d;
    // Clear comes first, because it would otherwise undo the fields set below.
    d.Clear();
    d.SeasonNumber = season;
    d.LevelNumber = level;
    // The least a level needs to be played: a table to deal shapes from.
    d.FailedCountSpecifiedShapeSpawnData = std::vector<ShapeSpawnData>{
        {0, false, ShapeSpawnDifficulty::Normal, std::vector<ShapeData>{{0, 1, false, BlockColor::None}}}};
    return d;
}

LevelTextAsset Asset(int season, int level)
{
    // The name follows the season and level numbers, so Asset(3, 2) is "Season3_Level2". The error
    // cases below look for these names in the loader's messages.
    return {"Season" + std::to_string(season) + "_Level" + std::to_string(level),
            EncDec::Encrypt(Level(season, level).ToJson())};
}

// The count is the season's number, not how many levels it has: Season(5, {1}) is season 5 with a
// single level. Levels keep the given order and may repeat, which the tests for order and
// duplicates need.
TextAssetsEntity Season(int count, std::vector<int> levels)
{
    TextAssetsEntity entity{count, {}};
    for (int level : levels) entity.TextAssets.push_back(Asset(count, level));
    return entity;
}
} // namespace

TEST(SeasonDataLoader, EveryMalformedSeasonGivesMinusOne)
{
    struct Case {
        const char* what;
        std::function<std::vector<TextAssetsEntity>()> seasons;
        // The same fragment must appear in LastError and exactly once in the log, so it has to be
        // specific enough not to match another message.
        const char* logged; // part of the logged reason
    };
    const Case cases[] = {
        {"season number 0",
         [] {
             // A good season comes first, so the failure can only come from the second entry.
             return std::vector{Season(1, {1}), Season(0, {})};
         },
         "must be 1 or more"},
        {"a season without levels",
         [] {
             return std::vector{Season(1, {1}), Season(4, {})};
         },
         "season 4): the season has no levels"},
        {"a level the game cannot play",
         [] {
             auto s = Season(1, {1});
             LevelData bad = Level(1, 2);
             // The level has its own number, 2, so its size is the only thing left to object to.
             bad.SetSize(13, 13);
             s.TextAssets.push_back({"Season1_Level2", EncDec::Encrypt(bad.ToJson())});
             return std::vector{s};
         },
         "Season1_Level2: cannot be played: RowCount: 13"},
        {"negative season number", [] { return std::vector{Season(-2, {})}; }, "must be 1 or more"},
        {"season listed twice",
         [] {
             // The repeat is not next to the first listing and holds a different level, so only
             // the season number clashes.
             return std::vector{Season(1, {1}), Season(2, {1}), Season(1, {2})};
         },
         "listed twice"},
        {"empty text",
         [] {
             auto s = Season(1, {1, 2});
             s.TextAssets[1] = {"Broken_Empty", ""};
             return std::vector{s};
         },
         "Broken_Empty: the text is empty"},
        {"not Base64",
         [] {
             auto s = Season(1, {1});
             // The JSON is a playable level and is merely left unencrypted. Its braces and quotes
             // are not Base64 characters.
             s.TextAssets[0] = {"Broken_Plain", Level(1, 1).ToJson()};
             return std::vector{s};
         },
         "Broken_Plain: does not decrypt"},
        {"damaged ciphertext",
         [] {
             auto s = Season(1, {1});
             auto& text = s.TextAssets[0].Text;
             // Swaps the last 24 characters for the start of another encrypted text. The
             // characters are still ones that Encrypt produces, but the tail no longer belongs to
             // what precedes it.
             text = text.substr(0, text.size() - 24) + EncDec::Encrypt("another tail").substr(0, 24);
             s.TextAssets[0].Name = "Broken_Damaged";
             return std::vector{s};
         },
         "Broken_Damaged: does not decrypt"},
        {"decrypts to something that is not JSON",
         [] {
             auto s = Season(1, {1});
             s.TextAssets[0] = {"Broken_Text", EncDec::Encrypt("Season 1, level 1: lots of ice")};
             return std::vector{s};
         },
         "Broken_Text: does not parse"},
        {"decrypts to JSON that is not a level",
         [] {
             auto s = Season(1, {1});
             // An array is valid JSON, so this gets past the syntax and fails on the shape of the
             // data.
             s.TextAssets[0] = {"Broken_Array", EncDec::Encrypt("[1,2,3]")};
             return std::vector{s};
         },
         "Broken_Array: does not parse"},
        {"level of another season",
         [] {
             auto s = Season(2, {1});
             // Level number 2 is free in season 2, which leaves the foreign season number as the
             // only fault.
             s.TextAssets.push_back(Asset(3, 2));
             return std::vector{Season(1, {1}), s};
         },
         "Season3_Level2: a level of season 3 listed in season 2"},
        {"levels numbered 1, 2, 2",
         [] {
             auto s = Season(1, {1, 2, 2});
             // Without the new name both assets would be called "Season1_Level2", and the message
             // could not tell the newcomer from the level it clashes with.
             s.TextAssets[2].Name = "Season1_Level2_again";
             return std::vector{s};
         },
         "Season1_Level2_again: level number 2 of season 1 is already used by Season1_Level2"},
    };
    // Read at once, and level by level as the start-up reads them (then
    // asked for the result): the same answer, told once.
    for (const bool stepped : {false, true})
        for (const auto& c : cases) {
            LogCapture log;
            SeasonDataLoader loader;
            loader.levelDataJsonTextEntities = c.seasons();
            int calls = 0;
            if (stepped)
                while (loader.LoadNextLevels(1)) ++calls;
            // The largest case lists three levels, so at one level a call the loop ends well below
            // ten.
            EXPECT_LT(calls, 10) << c.what;
            EXPECT_EQ(loader.LoadAllSeasonData(), -1) << c.what;
            EXPECT_FALSE(loader.IsDataLoaded()) << c.what;
            EXPECT_NE(loader.LastError().find(c.logged), std::string::npos) << c.what << ": " << loader.LastError();
            const std::string all = log.All();
            const size_t first = all.find(c.logged);
            EXPECT_NE(first, std::string::npos) << c.what << ": " << all;
            // Searching again from one past the first hit finds a second report, such as one from
            // the stepped read and another from LoadAllSeasonData.
            EXPECT_EQ(all.find(c.logged, first + 1), std::string::npos) << c.what << " told twice: " << all;
        }
}

TEST(SeasonDataLoader, GivesTheHighestSeasonAndKeepsAssetOrder)
{
    SeasonDataLoader loader;
    // The highest season is neither the last one listed nor equal to the number of seasons, so 5
    // can only come from comparing season numbers.
    loader.levelDataJsonTextEntities = {Season(2, {3, 1, 2}), Season(5, {1}), Season(1, {1, 2})};
    EXPECT_EQ(loader.LoadAllSeasonData(), 5);
    EXPECT_TRUE(loader.IsDataLoaded());
    EXPECT_EQ(loader.MaxSeasonCount(), 5);

    const auto* season2 = loader.GetLoadedLevelDatas(2);
    ASSERT_NE(season2, nullptr);
    ASSERT_EQ(season2->size(), 3u);
    EXPECT_EQ((*season2)[0].LevelNumber, 3);
    EXPECT_EQ((*season2)[1].LevelNumber, 1);
    EXPECT_TRUE(LevelData::IsCompare((*season2)[2], Level(2, 2)));
    // Seasons 4 and 3 are gaps below the highest season and 0 lies under the lowest; each gives
    // null rather than an empty list.
    EXPECT_EQ(loader.GetLoadedLevelDatas(4), nullptr);
    EXPECT_EQ(loader.GetLoadedLevelDatas(3), nullptr);
    EXPECT_EQ(loader.GetLoadedLevelDatas(0), nullptr);

    // Loaded once: later calls answer from the cache and hand out the same objects.
    loader.levelDataJsonTextEntities.push_back(Season(9, {1}));
    EXPECT_EQ(loader.LoadAllSeasonData(), 5);
    // Compares the pointers, not the contents: a caller may keep the pointer from the first load.
    EXPECT_EQ(loader.GetLoadedLevelDatas(2), season2);
    EXPECT_EQ(loader.GetLoadedLevelDatas(9), nullptr);
}

TEST(SeasonDataLoader, LevelByLevelReadsWhatOneReadDoes)
{
    const std::vector seasons{Season(2, {3, 1, 2}), Season(5, {1}), Season(1, {1, 2})};
    SeasonDataLoader whole;
    whole.levelDataJsonTextEntities = seasons;
    SeasonDataLoader stepped;
    stepped.levelDataJsonTextEntities = seasons;
    // Counts only the calls that returned true. With six levels, calls one to five return true and
    // the sixth reads the last level and returns false.
    int calls = 0;
    while (stepped.LoadNextLevels(1)) ++calls;
    EXPECT_EQ(calls, 5) << "one level a call: six levels, the last call says none are left";
    EXPECT_FALSE(stepped.IsDataLoaded()) << "loaded once the result is asked for";
    EXPECT_EQ(stepped.LoadAllSeasonData(), whole.LoadAllSeasonData());
    EXPECT_TRUE(stepped.IsDataLoaded());
    for (int season : {1, 2, 5}) {
        ASSERT_NE(stepped.GetLoadedLevelDatas(season), nullptr) << season;
        const auto& a = *stepped.GetLoadedLevelDatas(season);
        const auto& b = *whole.GetLoadedLevelDatas(season);
        ASSERT_EQ(a.size(), b.size()) << season;
        for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(LevelData::IsCompare(a[i], b[i])) << season << " " << i;
    }
    // More than there are: all of them in one call, across the lists.
    SeasonDataLoader generous;
    generous.levelDataJsonTextEntities = seasons;
    EXPECT_FALSE(generous.LoadNextLevels(100));
    EXPECT_EQ(generous.LoadAllSeasonData(), 5);
}

TEST(SeasonDataLoader, NoSeasonsLoadsAsMinusOne)
{
    SeasonDataLoader loader;
    // An empty list also gives -1 but counts as loaded, unlike a malformed season. The result
    // alone does not tell the two apart.
    EXPECT_EQ(loader.LoadAllSeasonData(), -1);
    EXPECT_TRUE(loader.IsDataLoaded());
    EXPECT_EQ(loader.LastError(), "no seasons are listed");
}

TEST(SeasonDataLoader, AfterAnErrorTheStoredSeasonsStayAndTheNextCallStopsAtTheFirst)
{
    LogCapture log;
    SeasonDataLoader loader;
    // Season 2 uses level number 1 twice, so loading stops there: season 1 is already stored, and
    // season 3 is not reached.
    loader.levelDataJsonTextEntities = {Season(1, {1, 2}), Season(2, {1, 1}), Season(3, {1})};
    EXPECT_EQ(loader.LoadAllSeasonData(), -1);
    ASSERT_NE(loader.GetLoadedLevelDatas(1), nullptr);
    EXPECT_EQ(loader.GetLoadedLevelDatas(1)->size(), 2u);
    EXPECT_EQ(loader.GetLoadedLevelDatas(2), nullptr);
    EXPECT_EQ(loader.GetLoadedLevelDatas(3), nullptr);

    loader.levelDataJsonTextEntities[1] = Season(2, {1, 2}); // even once repaired
    EXPECT_EQ(loader.LoadAllSeasonData(), -1);
    // The second call starts again from the top of the list and meets season 1, which is still
    // stored, so the repaired season 2 is not reached.
    EXPECT_NE(loader.LastError().find("season 1 is listed twice"), std::string::npos) << loader.LastError();
    EXPECT_FALSE(loader.IsDataLoaded());
}

TEST(SeasonDataLoader, JigsawPiecesBySeason)
{
    SeasonDataLoader loader;
    // Season 3 is listed twice and the first entry wins, so "late" must not come back. Null
    // sprites will do, as only the keys are compared.
    loader.jigsawSpriteAssetsEntities = {
        {1, {"a"}, {nullptr}}, {3, {"b", "c"}, {nullptr, nullptr}}, {3, {"late"}, {nullptr}}};
    ASSERT_NE(loader.GetJigsawSpriteAssets(3), nullptr);
    EXPECT_EQ(loader.GetJigsawSpriteAssets(3)->SpriteKeys, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(loader.GetJigsawSpriteAssets(2), nullptr);
}
