/*
 * Pins the JSON text of the saved records and the rules for reading it back. ToJson output is
 * compared with literal strings, then samples go through ToJson and FromJson and must come back
 * equal. Further tests feed FromJson older, loose or broken text: an unusable member falls back to
 * its default, while text that is not a single JSON object gives no record. The rest checks the
 * best-score list and the small operations on the records themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/LevelBestScore.h"
#include "Entities/RecordLimits.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "PersistenceTestUtil.h"
#include "Platform/Random.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace TestUtil;

namespace {
// Returns text rather than a bool, so a failed comparison prints the JSON that came back. It
// relies on the record's operator==: a member left out of that comparison could be lost unnoticed
// here.
template <class T>
std::string RoundTripJson(const T& value)
{
    auto back = JsonParser::FromJson<T>(JsonParser::ToJson(value));
    if (!back) return "<no record>";
    return *back == value ? "equal" : "differs: " + JsonParser::ToJson(*back);
}
} // namespace

// Compares whole strings, so member names, their order and the absence of spaces all count,
// although reading accepts members in any order.
TEST(RecordJson, ExactForm)
{
    struct Row {
        const char* what;
        // A function, so each record is built inside the loop, after SCOPED_TRACE has named its
        // row.
        std::function<std::string()> write;
        const char* expected;
    };
    const Row rows[] = {
        {"UserData defaults", [] { return JsonParser::ToJson(UserData{}); },
         R"({"IsPlayedLevel1Tutorial":false,"IsPlayedLevel2Tutorial":false,"IsPlayedTutorial":false,)"
         R"("IsUnLockedJourneyMode":false,"IsAllLevelCleared":false,"IsAllLevelClearFxPlayed":false,"IsRatedUser":false,)"
         R"("Season":0,"Level":0,"PlayedSeasons":[],"ClearedSeasons":[],)"
         R"("SeasonStartDate":"0001-01-01T00:00:00","GameStartDate":"0001-01-01T00:00:00"})"},
        {"UserData sample", [] { return JsonParser::ToJson(SampleUser()); },
         R"({"IsPlayedLevel1Tutorial":true,"IsPlayedLevel2Tutorial":false,"IsPlayedTutorial":true,)"
         R"("IsUnLockedJourneyMode":true,"IsAllLevelCleared":false,"IsAllLevelClearFxPlayed":true,"IsRatedUser":true,)"
         R"("Season":4,"Level":12,"PlayedSeasons":[2,3,4],"ClearedSeasons":[2,3],)"
         R"("SeasonStartDate":"2024-05-01T13:45:12.1234567+09:00","GameStartDate":"2024-02-29T23:00:05-05:00"})"},
        {"UserSettingsData defaults", [] { return JsonParser::ToJson(UserSettingsData{}); },
         R"({"IsSoundEnabled":true,"IsMusicEnabled":false,"IsHapticEnabled":true})"},
        {"ClassicModeData defaults", [] { return JsonParser::ToJson(ClassicModeData{}); },
         R"({"ReviveCount":0,"Score":0,"BestScore":0,"MovesCount":0,"WaveCount":0,"ComboCount":0,)"
         R"("ComboDurationWaveCount":0,"IsExistPlayData":false,"IsReadyCombo":false,"SpawnedShapeDatas":null,"ExistBlocks":null,)"
         R"("RandomSeed":"","RandomState":"","ScheduledDynamicSetType":0,"CurrentPredictionSetSpawnCount":0,"SpawnTableTiers":[]})"},
        {"ClassicModeData small game",
         [] {
             ClassicModeData c;
             c.Score = 120;
             c.IsExistPlayData = true;
             c.SpawnedShapeDatas = std::vector<SpawnedShapesData>{
                 {3, BlockColor::Blue, -1, BlockType::Empty, BlockColor::None, GearType::None}};
             // Present but empty, so it is written as []. In the defaults row the same member
             // holds no list at all and is written as null.
             c.ExistBlocks = std::vector<ExistBlockData>{};
             // The largest unsigned 64-bit value, 2^64 - 1. As a string it keeps all its digits,
             // where a double would round it.
             c.RandomSeed = "18446744073709551615";
             // The expected row spells out the state for seed 0 literally, so a change to seeding
             // or to StateText fails here.
             c.RandomState = Platform::Random(0).StateText();
             c.ScheduledDynamicSetType = 3;
             c.CurrentPredictionSetSpawnCount = 2;
             c.SpawnTableTiers = {1, 2, 4};
             return JsonParser::ToJson(c);
         },
         R"({"ReviveCount":0,"Score":120,"BestScore":0,"MovesCount":0,"WaveCount":0,"ComboCount":0,)"
         R"("ComboDurationWaveCount":0,"IsExistPlayData":true,"IsReadyCombo":false,)"
         R"("SpawnedShapeDatas":[{"ShapeId":3,"ShapeColor":6,"CollectBlockIndex":-1,"CollectBlockType":0,"CollectBlockColor":0,"CollectGearType":0}],)"
         R"("ExistBlocks":[],"RandomSeed":"18446744073709551615",)"
         R"("RandomState":"e220a8397b1dcdaf6e789e6aa1b965f406c45d188009454ff88bb8a8724c81ec",)"
         R"("ScheduledDynamicSetType":3,"CurrentPredictionSetSpawnCount":2,"SpawnTableTiers":[1,2,4]})"},
        {"JourneyModeData defaults", [] { return JsonParser::ToJson(JourneyModeData{}); },
         R"({"ReviveCount":0,"Score":0,"MovesCount":0,"WaveCount":0,"ComboCount":0,"ComboDurationWaveCount":0,)"
         R"("FailedCount":0,"AchievementCollectData":[],"IsExistPlayData":false,"IsReadyCombo":false,)"
         R"("SpawnedShapeDatas":null,"ExistBlocks":null,"ExistGears":null,"ExistBubbles":null,)"
         R"("RandomSeed":"","RandomState":"","ScheduledDynamicSetType":0,"CurrentPredictionSetSpawnCount":0,)"
         R"("LevelBestScores":[]})"},
        {"SpawnedShapesData empty slot", [] { return JsonParser::ToJson(SpawnedShapesData{}); },
         R"({"ShapeId":-1,"ShapeColor":0,"CollectBlockIndex":-1,"CollectBlockType":0,"CollectBlockColor":0,"CollectGearType":0})"},
        {"SpawnedShapesData rocket cell",
         [] {
             // Enums are stored as numbers: here Yellow is 3, Gear is 3 and Rocket is 11.
             // Renumbering one would change what existing saves mean.
             return JsonParser::ToJson(
                 SpawnedShapesData{9, BlockColor::Yellow, 0, BlockType::Gear, BlockColor::None, GearType::Rocket});
         },
         R"({"ShapeId":9,"ShapeColor":3,"CollectBlockIndex":0,"CollectBlockType":3,"CollectBlockColor":0,"CollectGearType":11})"},
        {"ExistBlockData",
         [] {
             return JsonParser::ToJson(
                 ExistBlockData(2, 5, BlockType::Jewel, BlockColor::Blue, 17, LayerType::Ice1Layer));
         },
         R"({"RowId":2,"ColumnId":5,"BlockType":2,"BlockColor":6,"BlockId":17,"LayerType":1})"},
        {"ExistGearData",
         [] {
             return JsonParser::ToJson(ExistGearData::CreateGearBlockData({{1, 2}, {1, 3}}, GearType::BoxLemon, 4));
         },
         R"({"GearType":10,"LayerType":0,"Positions":[{"x":1,"y":2},{"x":1,"y":3}],"BlockId":4,"Count":0})"},
        {"ExistGearData without positions", [] { return JsonParser::ToJson(ExistGearData{}); },
         R"({"GearType":0,"LayerType":0,"Positions":null,"BlockId":0,"Count":0})"},
        {"ExistBubbleData", [] { return JsonParser::ToJson(ExistBubbleData::CreateBubbleData(3, 4)); },
         R"({"Row":3,"Column":4})"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.write(), r.expected);
    }
}

TEST(RecordJson, RoundTripKeepsEveryField)
{
    EXPECT_EQ(RoundTripJson(SampleUser()), "equal");
    EXPECT_EQ(RoundTripJson(SampleSettings()), "equal");
    EXPECT_EQ(RoundTripJson(SampleClassic()), "equal");
    EXPECT_EQ(RoundTripJson(SampleJourney()), "equal");
    // Default records cover the lists that are null, which the samples fill.
    EXPECT_EQ(RoundTripJson(ClassicModeData{}), "equal");
    EXPECT_EQ(RoundTripJson(JourneyModeData{}), "equal");
    // The editor's indented form reads back the same.
    const auto journey = SampleJourney();
    const std::string indented = JsonParser::ToJsonIndented(journey);
    EXPECT_NE(indented.find("\n  \"ReviveCount\": 1"), std::string::npos);
    // FromJson returns an optional, and an empty one never equals a record, so a failed parse
    // fails this check too.
    EXPECT_EQ(JsonParser::FromJson<JourneyModeData>(indented), journey);
}

TEST(RecordJson, JourneyRecordFromBeforeLevelBestsKeepsWorkingWithNone)
{
    JourneyModeData journey = SampleJourney();
    // Goes through a generic JSON object to drop one member. Its dump sorts the keys, which does
    // no harm since order is ignored on reading.
    auto form = nlohmann::json::parse(JsonParser::ToJson(journey));
    // Erasing an absent key does nothing, so without this check a renamed member would leave the
    // old form untested.
    ASSERT_TRUE(form.contains("LevelBestScores"));
    form.erase("LevelBestScores");
    const auto old = JsonParser::FromJson<JourneyModeData>(form.dump());
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->LevelBestScores.empty());
    journey.LevelBestScores.clear();
    EXPECT_EQ(*old, journey) << "every other member reads as before";
}

TEST(LevelBestScore, EachLevelKeepsTheHighestScoreItWasClearedWith)
{
    // Shared by all steps, so their order matters: 500 is recorded first, 300 leaves it alone, and
    // 900 replaces it.
    std::vector<LevelBestScore> bests;
    struct Step {
        int season, level, score, best;
    };
    // A first clear, a lower and a higher one, the same level number in another season, an impossible score.
    for (const Step s : {Step{1, 4, 500, 500}, Step{1, 4, 300, 500}, Step{1, 4, 900, 900}, Step{2, 4, 120, 120},
                         Step{1, 5, -7, 0}, Step{1, 5, RecordLimits::MaxScore + 1, RecordLimits::MaxScore}}) {
        SCOPED_TRACE(std::to_string(s.season) + "-" + std::to_string(s.level) + " " + std::to_string(s.score));
        // Scores are held between 0 and MaxScore: -7 is recorded as 0, and MaxScore + 1 as
        // MaxScore.
        EXPECT_EQ(RecordBest(bests, s.season, s.level, s.score), s.best);
        EXPECT_EQ(BestOf(bests, s.season, s.level), s.best);
    }
    // Six steps touch three season and level pairs, 1-4, 2-4 and 1-5, so a repeat must update its
    // entry instead of adding another.
    EXPECT_EQ(bests.size(), 3u);
    EXPECT_EQ(BestOf(bests, 3, 4), 0) << "a level never cleared has no best";
}

TEST(RecordJson, EmptySlotReadsBackEmpty)
{
    const auto slot = JsonParser::FromJson<SpawnedShapesData>(JsonParser::ToJson(SpawnedShapesData{}));
    ASSERT_TRUE(slot);
    // Empty is -1, not 0, because 0 is a real cell index, as in the rocket cell row above. A
    // missing member must therefore keep the record's own default rather than become zero.
    EXPECT_EQ(slot->ShapeId, -1);
    EXPECT_EQ(slot->CollectBlockIndex, -1);
    // A slot written by an older build with only the shape keeps the other defaults.
    const auto bare = JsonParser::FromJson<SpawnedShapesData>(R"({"ShapeColor":4})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->ShapeId, -1);
    EXPECT_EQ(bare->CollectBlockIndex, -1);
    EXPECT_EQ(bare->ShapeColor, BlockColor::Green);
}

TEST(RecordJson, LenientReading)
{
    // Any order, unknown members, missing members, wrong types, loose dates.
    const auto user = JsonParser::FromJson<UserData>(
        R"({ "Level" : 7, "Extra": {"a":[1,2]}, "Season": "3", "IsRatedUser": 1, "IsPlayedTutorial": true,
             "PlayedSeasons": [2, "x"], "ClearedSeasons": [5, 6],
             "SeasonStartDate": "2024-05-01 13:45", "GameStartDate": "yesterday" })");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Level, 7);
    EXPECT_EQ(user->Season, 0);      // a string is not an int
    EXPECT_FALSE(user->IsRatedUser); // 1 is not a bool
    EXPECT_TRUE(user->IsPlayedTutorial);
    EXPECT_TRUE(user->PlayedSeasons.empty()); // one bad element keeps the whole default
    EXPECT_EQ(user->ClearedSeasons, (std::vector<int>{5, 6}));
    // A space instead of T and missing seconds are accepted. Text that is no date at all, like
    // "yesterday", leaves the date unset.
    EXPECT_EQ(user->SeasonStartDate, DateTime::FromParts(2024, 5, 1, 13, 45));
    EXPECT_TRUE(user->GameStartDate.IsUnset());

    // An empty object is still a record, with every member at its default, unlike the empty string
    // in the loop below.
    const auto settings = JsonParser::FromJson<UserSettingsData>("{}");
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, UserSettingsData{});

    // null for an array that has a default, and a number out of int range.
    const auto journey = JsonParser::FromJson<JourneyModeData>(
        R"({"AchievementCollectData":null,"Score":4294967296,"MovesCount":-5,"ExistGears":[{"Positions":[{"y":3}],"GearType":11}]})");
    ASSERT_TRUE(journey);
    EXPECT_TRUE(journey->AchievementCollectData.empty());
    // 4294967296 is 2^32, beyond a 32-bit int, so Score keeps its default of 0.
    EXPECT_EQ(journey->Score, 0);
    EXPECT_EQ(journey->MovesCount, -5);
    // Stops the test here if the list is absent or has another size, since the next lines index
    // into it.
    ASSERT_TRUE(journey->ExistGears && journey->ExistGears->size() == 1);
    EXPECT_EQ((*journey->ExistGears)[0].GearType, GearType::Rocket);
    // The position gave only y, so x reads as 0 and the gear covers row 0, column 3.
    EXPECT_TRUE((*journey->ExistGears)[0].IsExistMatchingElement(0, 3));

    // Empty text, values other than an object, a cut-off object, a trailing comma and two objects
    // in a row: each must give an empty optional, not a default record.
    for (const char* notARecord : {"", "null", "[]", "42", "\"text\"", "{", "{\"Score\":1,}", "{} {}"}) {
        SCOPED_TRACE(notARecord);
        EXPECT_FALSE(JsonParser::FromJson<ClassicModeData>(notARecord));
    }
}

TEST(RecordJson, RecordOperations)
{
    // The factories take no type or layer: each sets its own block type and leaves the layer at
    // None.
    const auto normal = ExistBlockData::CreateNormalBlockData(1, 2, BlockColor::Purple, 31);
    EXPECT_EQ(normal, ExistBlockData(1, 2, BlockType::Normal, BlockColor::Purple, 31, LayerType::None));
    const auto jewel = ExistBlockData::CreateJewelBlockData(3, 4, BlockColor::Red, 5);
    EXPECT_EQ(jewel, ExistBlockData(3, 4, BlockType::Jewel, BlockColor::Red, 5, LayerType::None));

    auto gear = ExistGearData::CreateGearBlockData({{4, 4}, {4, 5}}, GearType::BoxBunny, 12);
    EXPECT_EQ(gear.BlockId, 12);
    EXPECT_EQ(gear.LayerType, LayerType::None);
    EXPECT_EQ(gear.Count, 0);
    EXPECT_TRUE(gear.IsExistMatchingElement(4, 5));
    EXPECT_FALSE(gear.IsExistMatchingElement(5, 4)); // x is the row, y the column
    // A default gear has no position list, and the lookup must answer false for it.
    EXPECT_FALSE(ExistGearData{}.IsExistMatchingElement(0, 0));

    // Each call flips its flag and returns the new value. From the defaults of true, false and
    // true the first calls give false, true and false, and a second sound call returns to true.
    UserSettingsData s;
    EXPECT_FALSE(s.ChangeSoundOptions());
    EXPECT_TRUE(s.ChangeMusicOptions());
    EXPECT_FALSE(s.ChangeVibrateOptions());
    EXPECT_TRUE(s.ChangeSoundOptions());
}
