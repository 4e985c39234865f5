/*
 * Checks the level record: its JSON in compact and indented form, its tolerance when reading, its
 * reset, its field-by-field comparison and its copying. Many tests start from FullLevel(), which
 * gives an equal, filled-in level at each call, so one can be changed and held against a new one.
 * The lists and the achievement are optional, so absent and empty are two states: JSON writes them
 * as null and [], while IsCompare treats them alike for some members and not for others.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Entities/LevelData.h"
#include "LevelTestSupport.h"
#include "Utils/EncDec.h"

using namespace LevelTest;

TEST(LevelData, FullLevelRoundTripsThroughBothForms)
{
    const LevelData level = FullLevel();
    // Both forms go through the same reader, so the white space of the indented one must make no
    // difference to the result.
    for (const std::string& text : {level.ToJson(), level.ToJsonIndented()}) {
        const auto back = LevelData::FromJson(text);
        // FromJson returns an empty result on failure, so this has to stop the test before *back
        // is read.
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, level) << text;
        // operator== and IsCompare are separate comparisons, and both must accept the level that
        // was read back.
        EXPECT_TRUE(LevelData::IsCompare(*back, level));
    }
    // The compact form is a single line. The indented one uses two spaces for each level and a
    // bare line feed at the end of a line.
    EXPECT_EQ(level.ToJson().find('\n'), std::string::npos);
    EXPECT_NE(level.ToJsonIndented().find("\n  \"RowCount\": 11,\n"), std::string::npos);
}

TEST(LevelData, ExactCompactFormOfAnEmptyLevel)
{
    // A level as constructed, without Clear: its lists and its achievement are absent and are
    // written as null. The member order is part of the expected text, so moving or adding a member
    // changes this string.
    LevelData level;
    EXPECT_EQ(level.ToJson(),
              R"({"SeasonNumber":0,"LevelNumber":0,"RowCount":8,"ColumnCount":8,"ExistBlockDataList":null,)"
              R"("ExistGearDataList":null,"ExistBubbleDataList":null,"WaveCountSpecifiedShapeSpawnData":null,)"
              R"("FailedCountSpecifiedShapeSpawnData":null,"Achievement":null,"CustomTargetPriorityTypes":null,)"
              R"("IsSpawnRocket":false,"RocketSpawnChance":0.0})");
    // After Clear the same members exist but are empty, which turns null into [] and gives the
    // achievement an object of its own.
    level.Clear();
    // 0.1f has no exact binary form; widened to double it would print as 0.10000000149011612. The
    // writer has to give the short 0.1, which reads back as the same float.
    level.RocketSpawnChance = 0.1f;
    const std::string cleared = level.ToJson();
    EXPECT_NE(cleared.find(R"("ExistBlockDataList":[],)"), std::string::npos) << cleared;
    EXPECT_NE(cleared.find(R"("Achievement":{"AchievementType":0,"CollectDatas":[],"Count":0})"), std::string::npos);
    // The editor's file shows what the designer typed, not the float's binary expansion.
    EXPECT_NE(cleared.find(R"("RocketSpawnChance":0.1})"), std::string::npos) << cleared;
    EXPECT_EQ(LevelData::FromJson(cleared)->RocketSpawnChance, 0.1f);
}

TEST(LevelData, ReadsLeniently)
{
    // Members out of order, some missing, unknown ones, white space anywhere.
    const auto level = LevelData::FromJson(R"(
        { "Achievement" : { "Count": 500 , "Extra": [1,2] },
          "LevelNumber": 4, "Comment": "made on a Tuesday",
          "ExistBubbleDataList": [ {"Column": 2, "Row": 1} ],
          "SeasonNumber": 2 ,
          "WaveCountSpecifiedShapeSpawnData": [ { "ShapeList": [ { "ShapeId": 5 } ] } ] })");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->SeasonNumber, 2);
    EXPECT_EQ(level->LevelNumber, 4);
    EXPECT_EQ(level->RowCount, 8); // no size: 8 x 8
    EXPECT_EQ(level->ColumnCount, 8);
    ASSERT_TRUE(level->Achievement);
    // The text names no achievement type, so it falls back to ScoreReached, the type written as 0.
    EXPECT_EQ(level->Achievement->AchievementType, AchievementType::ScoreReached);
    EXPECT_EQ(level->Achievement->Count, 500);
    EXPECT_FALSE(level->Achievement->CollectDatas); // an absent list stays absent
    // Column stands before Row in the text, yet the result is row 1, column 2: members are matched
    // by name and not by position.
    EXPECT_EQ(*level->ExistBubbleDataList, (std::vector<ExistBubbleData>{{1, 2}}));
    EXPECT_FALSE(level->ExistBlockDataList);
    EXPECT_FALSE(level->CustomTargetPriorityTypes);
    const auto& shape = level->WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(0);
    EXPECT_EQ(shape, (ShapeData{5, 1, false, BlockColor::None})); // Probability defaults to 1
    EXPECT_FALSE(level->IsSpawnRocket);
    EXPECT_EQ(level->RocketSpawnChance, 0.0f);

    // A member of the wrong kind keeps its default rather than spoiling the level.
    const auto odd = LevelData::FromJson(R"({"RowCount":"ten","IsSpawnRocket":1,"RocketSpawnChance":7})");
    // The text "ten" is not taken as a size, nor the number 1 as true. A whole number is accepted
    // for the float, so 7 becomes 7.0.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->RowCount, 8);
    EXPECT_FALSE(odd->IsSpawnRocket);
    EXPECT_EQ(odd->RocketSpawnChance, 7.0f);
    // The largest float is about 3.4e38, so 1e300 cannot be stored and the default of 0 stays, not
    // infinity.
    EXPECT_EQ(LevelData::FromJson(R"({"RocketSpawnChance":1e300})")->RocketSpawnChance, 0.0f); // beyond float

    // The text must hold exactly one complete object. Empty text, null, other JSON values, an
    // object that is not closed and text after the closing brace all give no level.
    for (const char* notALevel : {"", "   ", "null", "[]", "42", "\"level\"", "{\"SeasonNumber\":1", "{} trailing"})
        EXPECT_FALSE(LevelData::FromJson(notALevel)) << notALevel;
}

// Starts from a full level, so that each value checked after Clear had something to reset.
TEST(LevelData, ClearAndSetSize)
{
    LevelData level = FullLevel();
    level.Clear();
    EXPECT_EQ(level.SeasonNumber, 0);
    EXPECT_EQ(level.LevelNumber, 0);
    EXPECT_EQ(level.RowCount, 8);
    EXPECT_EQ(level.ColumnCount, 8);
    // Tests that the list is present before looking into it, as reading through an absent optional
    // is undefined. An absent list would fail here, since Clear must leave an empty one.
    EXPECT_TRUE(level.ExistBlockDataList && level.ExistBlockDataList->empty());
    EXPECT_TRUE(level.ExistGearDataList && level.ExistGearDataList->empty());
    EXPECT_TRUE(level.ExistBubbleDataList && level.ExistBubbleDataList->empty());
    EXPECT_TRUE(level.WaveCountSpecifiedShapeSpawnData && level.WaveCountSpecifiedShapeSpawnData->empty());
    EXPECT_TRUE(level.FailedCountSpecifiedShapeSpawnData && level.FailedCountSpecifiedShapeSpawnData->empty());
    EXPECT_TRUE(level.CustomTargetPriorityTypes && level.CustomTargetPriorityTypes->empty());
    ASSERT_TRUE(level.Achievement);
    EXPECT_EQ(level.Achievement->AchievementType, AchievementType::ScoreReached);
    EXPECT_EQ(level.Achievement->Count, 0);
    EXPECT_TRUE(level.Achievement->CollectDatas && level.Achievement->CollectDatas->empty());
    // Rocket settings are not part of Clear: the editor keeps them.
    EXPECT_TRUE(level.IsSpawnRocket);

    // Rows come first, then columns. SetSize takes unequal sides without complaint.
    level.SetSize(12, 10);
    EXPECT_EQ(level.RowCount, 12);
    EXPECT_EQ(level.ColumnCount, 10);
}

// Changes one thing at a time in a full level and expects IsCompare to notice. A new field in the
// level data needs a case here, or a comparison that leaves it out goes unnoticed.
TEST(LevelData, IsCompareFindsEverySingleFieldDifference)
{
    struct Case {
        const char* what;
        std::function<void(LevelData&)> change;
    };
    // Each change must give a value that FullLevel() does not already hold, or the case fails for
    // no real difference. Many cases alter a later entry of a list instead of the first, which
    // catches a comparison that stops after entry 0. The at() calls throw if FullLevel() no longer
    // has that entry.
    const Case cases[] = {
        {"SeasonNumber", [](LevelData& d) { d.SeasonNumber++; }},
        {"LevelNumber", [](LevelData& d) { d.LevelNumber++; }},
        {"RowCount", [](LevelData& d) { d.RowCount = 12; }},
        {"ColumnCount", [](LevelData& d) { d.ColumnCount = 12; }},
        {"block count", [](LevelData& d) { d.ExistBlockDataList->pop_back(); }},
        {"block RowId", [](LevelData& d) { d.ExistBlockDataList->at(1).RowId = 9; }},
        {"block ColumnId", [](LevelData& d) { d.ExistBlockDataList->at(1).ColumnId = 9; }},
        {"block BlockType", [](LevelData& d) { d.ExistBlockDataList->at(1).BlockType = BlockType::Normal; }},
        {"block BlockColor", [](LevelData& d) { d.ExistBlockDataList->at(1).BlockColor = BlockColor::Wood; }},
        {"block BlockId", [](LevelData& d) { d.ExistBlockDataList->at(1).BlockId = 1; }},
        {"block LayerType", [](LevelData& d) { d.ExistBlockDataList->at(1).LayerType = LayerType::None; }},
        {"gear count", [](LevelData& d) { d.ExistGearDataList->pop_back(); }},
        {"gear GearType", [](LevelData& d) { d.ExistGearDataList->at(1).GearType = GearType::BoxHorse; }},
        {"gear LayerType", [](LevelData& d) { d.ExistGearDataList->at(1).LayerType = LayerType::Ice2Layer; }},
        {"gear BlockId", [](LevelData& d) { d.ExistGearDataList->at(1).BlockId = 0; }},
        {"gear Count", [](LevelData& d) { d.ExistGearDataList->at(1).Count = 2; }},
        {"gear position", [](LevelData& d) { d.ExistGearDataList->at(0).Positions->at(3).y = 5; }},
        {"gear position count", [](LevelData& d) { d.ExistGearDataList->at(0).Positions->pop_back(); }},
        {"bubble count", [](LevelData& d) { d.ExistBubbleDataList->pop_back(); }},
        {"bubble Row", [](LevelData& d) { d.ExistBubbleDataList->at(1).Row = 0; }},
        {"bubble Column", [](LevelData& d) { d.ExistBubbleDataList->at(1).Column = 0; }},
        {"wave set count", [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->pop_back(); }},
        {"wave Count", [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(1).Count = 5; }},
        {"wave IsRandomOrder", [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).IsRandomOrder = false; }},
        {"wave Difficulty",
         [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(1).Difficulty = ShapeSpawnDifficulty::Hell; }},
        {"wave entry count", [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->pop_back(); }},
        {"wave ShapeId", [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(2).ShapeId = 8; }},
        {"wave Probability",
         [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(2).Probability = 1; }},
        {"wave IsRandomColor",
         [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(2).IsRandomColor = true; }},
        {"wave Color",
         [](LevelData& d) { d.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(2).Color = BlockColor::Red; }},
        {"dynamic set count", [](LevelData& d) { d.FailedCountSpecifiedShapeSpawnData->clear(); }},
        {"dynamic Difficulty",
         [](LevelData& d) { d.FailedCountSpecifiedShapeSpawnData->at(0).Difficulty = ShapeSpawnDifficulty::Starter; }},
        {"dynamic ShapeId",
         [](LevelData& d) { d.FailedCountSpecifiedShapeSpawnData->at(0).ShapeList->at(1).ShapeId = 4; }},
        {"dynamic Probability",
         [](LevelData& d) { d.FailedCountSpecifiedShapeSpawnData->at(0).ShapeList->at(1).Probability = 9; }},
        {"achievement absent", [](LevelData& d) { d.Achievement.reset(); }},
        {"AchievementType", [](LevelData& d) { d.Achievement->AchievementType = AchievementType::ScoreReached; }},
        {"achievement Count", [](LevelData& d) { d.Achievement->Count = 41; }},
        {"collect entry count", [](LevelData& d) { d.Achievement->CollectDatas->pop_back(); }},
        {"collect BlockType", [](LevelData& d) { d.Achievement->CollectDatas->at(1).BlockType = BlockType::Jewel; }},
        {"collect BlockColor", [](LevelData& d) { d.Achievement->CollectDatas->at(1).BlockColor = BlockColor::Blue; }},
        {"collect GearType", [](LevelData& d) { d.Achievement->CollectDatas->at(1).GearType = GearType::BoxAlien1; }},
        {"collect Count", [](LevelData& d) { d.Achievement->CollectDatas->at(1).Count = 3; }},
        {"collect Chance", [](LevelData& d) { d.Achievement->CollectDatas->at(1).Chance = 2; }},
        {"priority list absent", [](LevelData& d) { d.CustomTargetPriorityTypes.reset(); }},
        {"priority list length", [](LevelData& d) { d.CustomTargetPriorityTypes->pop_back(); }},
        {"priority order",
         [](LevelData& d) { std::swap(d.CustomTargetPriorityTypes->at(0), d.CustomTargetPriorityTypes->at(1)); }},
        {"IsSpawnRocket", [](LevelData& d) { d.IsSpawnRocket = false; }},
        {"RocketSpawnChance", [](LevelData& d) { d.RocketSpawnChance = 33.4f; }},
    };
    const LevelData original = FullLevel();
    // The baseline: two unchanged levels compare equal. Without it a comparison that always said
    // no would pass every case below.
    ASSERT_TRUE(LevelData::IsCompare(original, FullLevel()));
    for (const auto& c : cases) {
        // A new level for each case, so that the changes do not pile up and hide a field that is
        // not compared.
        LevelData changed = FullLevel();
        c.change(changed);
        // Compared both ways round, because a loop over the entries of one side alone would miss
        // extra entries on the other.
        EXPECT_FALSE(LevelData::IsCompare(original, changed)) << c.what;
        EXPECT_FALSE(LevelData::IsCompare(changed, original)) << c.what;
    }
}

TEST(LevelData, IsCompareEdgeForms)
{
    // Absent lists of blocks, gears, bubbles and spawn sets count as empty ones.
    LevelData cleared;
    cleared.Clear();
    // Keeps its achievement and its priority list from Clear; the lists dropped below are the ones
    // that may be absent.
    LevelData sparse = cleared;
    sparse.ExistBlockDataList.reset();
    sparse.ExistGearDataList.reset();
    sparse.ExistBubbleDataList.reset();
    sparse.WaveCountSpecifiedShapeSpawnData.reset();
    sparse.FailedCountSpecifiedShapeSpawnData.reset();
    sparse.Achievement->CollectDatas.reset();
    EXPECT_TRUE(LevelData::IsCompare(cleared, sparse));
    // The achievement and the priority list must exist on both sides.
    LevelData fresh;
    // Both members are absent in a level as constructed, so it does not even equal itself. Call
    // Clear, or fill them in, before relying on IsCompare.
    EXPECT_FALSE(LevelData::IsCompare(fresh, fresh));
}

// Follows the path of a stored level: indented JSON, encrypted, decrypted, read again. IsCompare
// then has to find no difference from the start.
TEST(LevelData, IsCompareAfterEncryptDecrypt)
{
    const LevelData level = FullLevel();
    const std::string asset = EncDec::Encrypt(level.ToJsonIndented());
    const auto json = EncDec::Decrypt2(asset);
    // Decrypt2 can come back empty, so the text is tested before it is read.
    ASSERT_TRUE(json);
    const auto back = LevelData::FromJson(*json);
    ASSERT_TRUE(back);
    EXPECT_TRUE(LevelData::IsCompare(level, *back));
}

TEST(LevelData, DeepCopyIsIndependent)
{
    const LevelData original = FullLevel();
    LevelData copy = original.DeepCopy();
    EXPECT_TRUE(LevelData::IsCompare(original, copy));

    // The changes reach different depths: a value in a list, a cell in a list within a list, added
    // entries and an emptied list. A copy that shared any of these with the original would alter
    // it as well.
    copy.ExistBlockDataList->at(0).BlockColor = BlockColor::Wood;
    copy.ExistGearDataList->at(0).Positions->at(0) = {9, 9};
    copy.ExistBubbleDataList->push_back({0, 0});
    copy.WaveCountSpecifiedShapeSpawnData->at(0).ShapeList->at(0).ShapeId = 99;
    copy.FailedCountSpecifiedShapeSpawnData->clear();
    copy.Achievement->CollectDatas->at(0).Count = 77;
    copy.CustomTargetPriorityTypes->push_back(TargetPriorityType::Rocket);
    copy.RocketSpawnChance = 1.0f;

    // Compared with a newly built level, because the original itself is what might have been
    // altered.
    EXPECT_EQ(original, FullLevel());
    // Confirms that the changes did reach the copy, so the check above means something.
    EXPECT_FALSE(LevelData::IsCompare(original, copy));
}
