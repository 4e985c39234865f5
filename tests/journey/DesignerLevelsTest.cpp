// The shipped seasons as the game and the designers see them: the packed
// assets load, match the designer files, and every level is sound on the
// board it builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Core/Extensions.h"
#include "Entities/LevelPack.h"
#include "JourneyTestSupport.h"

using namespace JourneyTest;
namespace fs = std::filesystem;

namespace {
const fs::path Source = fs::path(PLORRIX_SOURCE_DIR);

// Returns the levels season by season, 1-1 to 1-20, then 2-1 and so on;
// SeasonsCoverEveryKindAndGrowHarder relies on this order. A level that does not parse is reported
// by its numbers and left out, so entries can be used unchecked but there may be fewer than 120.
std::vector<LevelData> DesignerLevels()
{
    std::vector<LevelData> levels;
    for (int season = 1; season <= 6; ++season)
        for (int number = 1; number <= 20; ++number) {
            std::ifstream in(Source / "tools/data/levels" /
                             ("Season" + std::to_string(season) + "_Level" + std::to_string(number) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            auto level = LevelData::FromJson(text.str());
            EXPECT_TRUE(level) << season << "-" << number;
            if (level) levels.push_back(*level);
        }
    return levels;
}

// Asks the play object for the blocks of each row, then each column; a line counts as full when
// the list that comes back is not empty. The first such line ends the search.
bool AnyLineFull(const Level& l)
{
    for (int r = 0; r < l.board->TotalRows(); ++r)
        if (!l.play->GetAllFilledOrHighlightedRowBlocks(r).empty()) return true;
    for (int c = 0; c < l.board->TotalColumns(); ++c)
        if (!l.play->GetAllFilledOrHighlightedColumnBlocks(c).empty()) return true;
    return false;
}
} // namespace

TEST(DesignerLevels, ShippedSeasonsLoadAndMatchTheDesignerFiles)
{
    LevelPack::CheckReport report;
    ASSERT_TRUE(LevelPack::Check(Source / "assets/levels/manifest.json", report)) << report.Reason;
    EXPECT_EQ(report.HighestSeason, 6);
    // Six seasons of 20 levels give 120, the same ranges that DesignerLevels walks.
    EXPECT_EQ(report.LevelCount, 120);
    for (const LevelData& plain : DesignerLevels()) {
        const std::string name =
            "Season" + std::to_string(plain.SeasonNumber) + "_Level" + std::to_string(plain.LevelNumber);
        std::string text, error;
        // Season 3 level 7, for example, is read from Season3/Season3_Level7.txt under
        // assets/levels. A file that cannot be decrypted stops the test, as there is nothing to
        // parse.
        ASSERT_TRUE(LevelPack::DecryptFile(
            Source / "assets/levels" / ("Season" + std::to_string(plain.SeasonNumber)) / (name + ".txt"), text, error))
            << error;
        const auto shipped = LevelData::FromJson(text);
        ASSERT_TRUE(shipped) << name;
        // The parsed levels are compared, not their text. EXPECT lets the loop go on, so one run
        // names each level that needs packing again.
        EXPECT_TRUE(LevelData::IsCompare(*shipped, plain)) << name << " was not packed again after an edit";
    }
}

TEST(DesignerLevels, EveryLevelIsSoundOnItsBoard)
{
    for (const LevelData& level : DesignerLevels()) {
        SCOPED_TRACE("season " + std::to_string(level.SeasonNumber) + " level " + std::to_string(level.LevelNumber));
        // The ASSERTs guard the dereferences further down. One failing ends the whole test, so
        // later levels are not looked at.
        ASSERT_TRUE(level.Achievement);
        ASSERT_EQ(level.RowCount, level.ColumnCount);
        ASSERT_TRUE(level.FailedCountSpecifiedShapeSpawnData && !level.FailedCountSpecifiedShapeSpawnData->empty())
            << "a level without a spawn table deals nothing";
        // front() relies on the check above that the spawn list exists and is not empty.
        const auto& table = level.FailedCountSpecifiedShapeSpawnData->front().ShapeList;
        EXPECT_TRUE(table && !table->empty());

        Level l;
        l.SetMission(*level.Achievement);
        // Board and record are made anew for each level, so nothing carries over from the one
        // before.
        JourneyModeData record;
        l.play->RequestLevelPlay(record, level);
        // The expected count is one cell per block record plus one per gear position: 10 blocks
        // and a gear with 4 positions make 14. Two records on the same cell would leave fewer
        // filled cells than that. Bubbles are not in the sum and are compared on their own below.
        int cells = static_cast<int>(level.ExistBlockDataList->size());
        for (const auto& gear : *level.ExistGearDataList) cells += static_cast<int>(gear.Positions->size());
        int filled = 0;
        for (Block* cell : l.board->SpawnedCellBlocks()) filled += cell->IsFilled ? 1 : 0;
        EXPECT_EQ(filled, cells) << "every record lands on a cell of its own";
        EXPECT_EQ(l.board->GetExistGearsData().size(), level.ExistGearDataList->size());
        EXPECT_EQ(l.play->BubbleRectTrList().size(), level.ExistBubbleDataList->size());
        EXPECT_FALSE(AnyLineFull(l)) << "no line is full before the first placement";

        const Achievement& mission = *level.Achievement;
        // The rocket chance counts only when rockets are switched on, whatever value the field
        // holds.
        float chances = level.IsSpawnRocket ? level.RocketSpawnChance : 0.0f;
        if (level.IsSpawnRocket) {
            EXPECT_GT(level.RocketSpawnChance, 0.0f);
            EXPECT_LE(level.RocketSpawnChance, 100.0f);
        }
        // For a score mission Count is the score to reach. The continue also keeps CollectDatas
        // from being dereferenced for such a level.
        if (mission.AchievementType == AchievementType::ScoreReached) {
            EXPECT_GT(mission.Count, 0);
            continue;
        }
        // For a collect mission Count is the jewel chance in percent. With rockets at 30, a Count
        // of 50 gives 80 and passes, while 80 gives 110 and fails.
        chances += static_cast<float>(mission.Count);
        EXPECT_LE(chances, 100.0f) << "jewel and rocket chances share one draw";
        // What a target asks for must be there (shapes bring blocks, and jewels or rockets when their chance is on).
        for (const CollectData& want : *mission.CollectDatas) {
            EXPECT_GT(want.Count, 0);
            if (want.BlockType == BlockType::Normal) continue;
            if (want.BlockType == BlockType::Jewel) {
                // Above zero, shapes can bring jewels, so the layout need not hold them. At zero,
                // the jewels laid out in the wanted colour must cover the target.
                if (mission.Count > 0) continue;
                int jewels = 0;
                for (Block* cell : l.board->SpawnedCellBlocks())
                    jewels += cell->BlockType == BlockType::Jewel && cell->BlockColor == want.BlockColor ? 1 : 0;
                EXPECT_GE(jewels, want.Count);
                continue;
            }
            if (want.GearType == GearType::Rocket && level.IsSpawnRocket) continue;
            int available = 0;
            for (Block* cell : l.board->SpawnedCellBlocks()) {
                // Bubbles count once per cell. Ice adds the number behind LayerType, so a value of
                // 2 counts as two. Other gear is counted only at its owner cell, because cells can
                // share one gear: a gear over four cells would otherwise be counted four times.
                if (want.GearType == GearType::Bubble)
                    available += cell->HasBubble ? 1 : 0;
                else if (want.GearType == GearType::Ice1Layer)
                    available += static_cast<int>(cell->LayerType);
                else if (cell->GearType == want.GearType && cell->GearData && cell->GearData->GetOwner() == cell)
                    available += cell->GearData->Count();
            }
            EXPECT_GE(available, want.Count) << "gear kind " << static_cast<int>(want.GearType);
        }
    }
}

TEST(DesignerLevels, SeasonsCoverEveryKindAndGrowHarder)
{
    std::set<int> gears, sizes, missions;
    bool rocketsFromShapes = false, rocketsInLayout = false;
    for (const LevelData& level : DesignerLevels()) {
        sizes.insert(level.RowCount);
        missions.insert(static_cast<int>(level.Achievement->AchievementType));
        rocketsFromShapes = rocketsFromShapes || level.IsSpawnRocket;
        if (!level.ExistBubbleDataList->empty()) gears.insert(static_cast<int>(GearType::Bubble));
        // Ice is stored as a layer, not as a gear record. Adding 1 turns the layer into its gear
        // kind number, so LayerType 1 is noted as kind 2.
        for (const auto& block : *level.ExistBlockDataList)
            if (block.LayerType != LayerType::None) gears.insert(1 + static_cast<int>(block.LayerType));
        for (const auto& gear : *level.ExistGearDataList) {
            gears.insert(static_cast<int>(gear.GearType));
            if (gear.LayerType != LayerType::None) gears.insert(1 + static_cast<int>(gear.LayerType));
            rocketsInLayout = rocketsInLayout || gear.GearType == GearType::Rocket;
        }
    }
    for (int gear = 1; gear < GearTypeCount; ++gear) EXPECT_TRUE(gears.count(gear)) << "gear kind " << gear;
    // The sets must be equal, so a size outside 8 to 12 fails just as an unused one does.
    EXPECT_EQ(sizes, (std::set<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(missions.size(), 2u);
    EXPECT_TRUE(rocketsFromShapes);
    EXPECT_TRUE(rocketsInLayout);

    // A kind arrives on a level of its own: where it is first seen, no other gear kind is on the board.
    std::set<int> seen;
    for (const LevelData& level : DesignerLevels()) {
        std::set<int> here;
        if (!level.ExistBubbleDataList->empty()) here.insert(static_cast<int>(GearType::Bubble));
        for (const auto& block : *level.ExistBlockDataList)
            if (block.LayerType != LayerType::None) here.insert(1 + static_cast<int>(block.LayerType));
        for (const auto& gear : *level.ExistGearDataList) {
            here.insert(static_cast<int>(gear.GearType));
            if (gear.LayerType != LayerType::None) here.insert(1 + static_cast<int>(gear.LayerType));
        }
        for (const int kind : here) {
            // The size test counts kinds already known too: with 1 seen and a level holding 1 and
            // 4, kind 4 is new but not alone, so it fails.
            if (seen.count(kind)) continue;
            EXPECT_EQ(here.size(), 1u) << "gear kind " << kind << " first comes in season " << level.SeasonNumber
                                       << " level " << level.LevelNumber << " among others";
        }
        // Merged after the loop, so two kinds that arrive together are both reported.
        seen.insert(here.begin(), here.end());
    }
}
