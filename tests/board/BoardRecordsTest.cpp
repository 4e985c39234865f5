/*
 * Checks that a board's block, gear and bubble lists survive export, the JSON save record and
 * import, and how the import treats records that lie off the board, carry a wrong type or clash
 * over a cell. A test feeds records in through GenerateExistBlocks, SetClassicPlayData or the
 * static SetExistDatasOnBoard, then reads the board back through the getters that Export bundles.
 * The two import styles share one rule set, so the clash and rejection tests call the static
 * function directly on the spawned cells. Warnings catches the log while such an import runs.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "Core/Exceptions.h"
#include "Platform/Log.h"
#include "Utils/JsonParser.h"

using namespace BoardTest;

namespace {

// A level's three board lists, as the level file carries them.
struct TestLevel {
    std::vector<ExistBlockData> ExistBlockDataList;
    std::vector<ExistGearData> ExistGearDataList;
    std::vector<ExistBubbleData> ExistBubbleDataList;
};

// The vectors compare element by element, so two exports are equal only if the records also come
// in the same order.
struct Exported {
    std::vector<ExistBlockData> blocks;
    std::vector<ExistGearData> gears;
    std::vector<ExistBubbleData> bubbles;
    bool operator==(const Exported&) const = default;
};

Exported Export(const GameBoard& board)
{
    // Brace initialisation goes by field order, so the getters must stay in the order blocks,
    // gears, bubbles.
    return {board.GetFilledBlocksData(), board.GetExistGearsData(), board.GetExistBubbleData()};
}

// Holds the log sink for its own lifetime. The sink captures this, so a copy would not receive
// lines of its own, and its destruction would drop the sink of the first object too.
struct Warnings {
    std::vector<std::string> lines;
    Warnings()
    {
        Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view line) {
            // The line arrives as a view, so it is stored as a string of its own to outlive the
            // call.
            if (level == Platform::Log::Level::Warning) lines.emplace_back(line);
        });
    }
    // The body runs before lines is destroyed, so no log call can reach a dead vector.
    ~Warnings() { Platform::Log::SetSink({}); }
};

// Each list is written in row-major order, gears by their first cell: (2, 2), (5, 0), (6, 6). The
// export comes in board order, so the lists can be compared with it directly. One bubble covers
// the jewel at (0, 5), the other an empty cell.
TestLevel RichLevel()
{
    TestLevel level;
    auto iced = ExistBlockData::CreateNormalBlockData(0, 0, BlockColor::Red, 3);
    iced.LayerType = LayerType::Ice1Layer;
    level.ExistBlockDataList = {iced, ExistBlockData::CreateJewelBlockData(0, 5, BlockColor::Purple, 4),
                                ExistBlockData::CreateNormalBlockData(7, 7, BlockColor::Wood, 2)};
    auto lemon = ExistGearData::CreateGearBlockData({{2, 2}, {2, 3}, {3, 2}, {3, 3}}, GearType::BoxLemon, 30);
    lemon.Count = 3;
    lemon.LayerType = LayerType::Ice2Layer;
    auto doll = ExistGearData::CreateGearBlockData({{5, 0}, {6, 0}}, GearType::BoxHorse, 31);
    doll.Count = 1;
    auto rocket = ExistGearData::CreateGearBlockData({{6, 6}}, GearType::Rocket, 32);
    rocket.Count = 1;
    level.ExistGearDataList = {lemon, doll, rocket};
    level.ExistBubbleDataList = {ExistBubbleData::CreateBubbleData(0, 5), ExistBubbleData::CreateBubbleData(4, 4)};
    return level;
}

} // namespace

TEST(BoardRecords, ExportThenImportGivesEqualRecords)
{
    Board first;
    const TestLevel level = RichLevel();
    // With no play data the board is filled from the level's own lists.
    first.board->GenerateExistBlocks(&level, nullptr);
    const Exported saved = Export(*first.board);

    // Gear cells go to gear records only, in board order, with the box's ice on the owner.
    ASSERT_EQ(saved.blocks.size(), 3u);
    EXPECT_EQ(saved.blocks, level.ExistBlockDataList);
    ASSERT_EQ(saved.gears.size(), 3u);
    EXPECT_EQ(saved.gears[0], level.ExistGearDataList[0]);
    EXPECT_EQ(saved.gears[0].LayerType, LayerType::Ice2Layer);
    EXPECT_EQ(saved.gears[2], level.ExistGearDataList[2]);
    EXPECT_EQ(saved.bubbles, level.ExistBubbleDataList);

    // A hit lowers the lemons; the save keeps the count of the moment.
    first.At(2, 2)->BreakWithVfx();
    // Three hits in all: two are spent on the two ice layers, and the third takes Count from 3 to
    // 2.
    first.At(2, 2)->BreakWithVfx();
    first.At(2, 2)->BreakWithVfx();
    const Exported hit = Export(*first.board);
    EXPECT_EQ(hit.gears[0].Count, 2);
    EXPECT_EQ(hit.gears[0].LayerType, LayerType::None);

    // Through the save record and its JSON, onto a fresh board.
    JourneyModeData record;
    record.IsExistPlayData = true;
    record.ExistBlocks = hit.blocks;
    record.ExistGears = hit.gears;
    record.ExistBubbles = hit.bubbles;
    // The result may be empty, so it is asserted before it is dereferenced for the second board.
    const auto reread = JsonParser::FromJson<JourneyModeData>(JsonParser::ToJson(record));
    ASSERT_TRUE(reread);
    Board second;
    // Both the level and a save are passed. The export must equal the save, with the lemon Count
    // at 2 and not the level's 3, so the save has to win.
    second.board->GenerateExistBlocks(&level, &*reread);
    EXPECT_EQ(Export(*second.board), hit);
    // Cell (3, 3) is the last of the box's four positions, so this shows that the import also
    // draws the cells beyond the first.
    EXPECT_EQ(SpriteKey(second.At(3, 3)->BlockImage()), "lemon_2_3");
    EXPECT_EQ(second.scene.bubbles.size(), 2u);
}

TEST(BoardRecords, ClassicRecordsAndTheCellConstructor)
{
    Board b;
    ClassicModeData data;
    data.ExistBlocks = std::vector<ExistBlockData>{ExistBlockData::CreateNormalBlockData(1, 1, BlockColor::Blue, 8)};
    b.board->SetClassicPlayData(&data);
    EXPECT_FALSE(b.At(1, 1)->IsFilled) << "a record without a game restores nothing";
    data.IsExistPlayData = true;
    b.board->SetClassicPlayData(&data);
    // Null after a restore must leave the board as it is: the checks that follow still find the
    // block.
    b.board->SetClassicPlayData(nullptr);
    EXPECT_EQ(b.board->GetFilledBlocksData(), *data.ExistBlocks);
    // Building a record from the live cell has to give back the record that filled it.
    EXPECT_EQ(ExistBlockData(*b.At(1, 1)), data.ExistBlocks->front());
    // A rocket landed from a shape is saved as a gear, never as a block.
    b.At(4, 4)->FillBlock(12, BlockType::Gear, nullptr, BlockColor::None, GearType::Rocket);
    // Still one, the blue block from the record: the rocket has not joined the block list.
    EXPECT_EQ(b.board->GetFilledBlocksData().size(), 1u);
    ASSERT_EQ(b.board->GetExistGearsData().size(), 1u);
    EXPECT_EQ(b.board->GetExistGearsData()[0].BlockId, 12);
    EXPECT_EQ(b.board->GetExistGearsData()[0].Count, 1);
}

TEST(BoardRecords, BadRecordsAreSkippedOrRejected)
{
    Board b;
    // Row 8 is one past the end of an 8x8 board and row -1 is before its start.
    std::vector<ExistBlockData> blocks{ExistBlockData::CreateNormalBlockData(8, 0, BlockColor::Red, 1),
                                       ExistBlockData::CreateNormalBlockData(-1, 3, BlockColor::Red, 1)};
    // The first two gears each have some positions on the board and one at column 8, the third has
    // a type that makes no gear here, and the last has no positions at all.
    std::vector<ExistGearData> gears{
        ExistGearData::CreateGearBlockData({{6, 6}, {6, 7}, {7, 6}, {7, 7}, {7, 8}}, GearType::BoxBunny, 2),
        ExistGearData::CreateGearBlockData({{7, 7}, {7, 8}}, GearType::BoxKoala, 2),
        ExistGearData::CreateGearBlockData({{1, 1}}, GearType::Ice2Layer, 2),
        ExistGearData::CreateGearBlockData({}, GearType::Rocket, 2)};
    std::vector<ExistBubbleData> bubbles{ExistBubbleData::CreateBubbleData(0, 8)};
    Warnings warnings;
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), &blocks, &gears, &bubbles, false);
    EXPECT_TRUE(b.board->GetFilledBlocksData().empty());
    EXPECT_TRUE(b.board->GetExistGearsData().empty()) << "a gear with a position off the board stays out whole";
    EXPECT_TRUE(b.board->GetExistBubbleData().empty());
    EXPECT_TRUE(warnings.lines.empty()) << "off-board records are skipped silently";

    // A number that the import does not know as a gear type throws, unlike the records above,
    // which are passed over.
    std::vector<ExistGearData> unknown{ExistGearData::CreateGearBlockData({{0, 0}}, static_cast<GearType>(18), 2)};
    EXPECT_THROW(GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), nullptr, &unknown, nullptr, false),
                 ArgumentOutOfRangeException);
    ExistBlockData gearBlock = ExistBlockData::CreateNormalBlockData(0, 0, BlockColor::Red, 1);
    // Gears come in through gear records, so a block record that claims to be one is refused by
    // FillBlock.
    gearBlock.BlockType = BlockType::Gear;
    EXPECT_THROW(b.At(0, 0)->FillBlock(gearBlock), ArgumentOutOfRangeException);
}

// Blocks, gears and bubbles go in one import, so the clashes are both within a list and between
// lists, as with the lemon box over the green block.
TEST(BoardRecords, ALaterBlockRecordReplacesTheEarlierOtherClashesAreSkippedAndAllToldOnce)
{
    Board b;
    std::vector<ExistBlockData> blocks{ExistBlockData::CreateNormalBlockData(2, 2, BlockColor::Red, 1),
                                       ExistBlockData::CreateJewelBlockData(2, 2, BlockColor::Blue, 2),
                                       ExistBlockData::CreateNormalBlockData(3, 3, BlockColor::Green, 3),
                                       ExistBlockData::CreateNormalBlockData(6, 6, BlockColor::Red, 4),
                                       ExistBlockData::CreateNormalBlockData(6, 6, BlockColor::Yellow, 5)};
    blocks[3].LayerType = LayerType::Ice2Layer; // the earlier record's ice goes with it
    std::vector<ExistGearData> gears{
        ExistGearData::CreateGearBlockData({{3, 3}, {3, 4}, {4, 3}, {4, 4}}, GearType::BoxLemon, 4),
        ExistGearData::CreateGearBlockData({{5, 5}}, GearType::Rocket, 5),
        ExistGearData::CreateGearBlockData({{5, 5}}, GearType::BoxBunny, 6)};
    gears[0].Count = 4;
    std::vector<ExistBubbleData> bubbles{ExistBubbleData::CreateBubbleData(1, 1),
                                         ExistBubbleData::CreateBubbleData(1, 1)};
    Warnings warnings;
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), &blocks, &gears, &bubbles, false);
    ASSERT_EQ(warnings.lines.size(), 1u);
    // The five are the red blocks replaced at (2, 2) and (6, 6), the lemon box over (3, 3), the
    // bunny box over the rocket at (5, 5) and the second bubble at (1, 1).
    EXPECT_NE(warnings.lines[0].find(" 5 record(s)"), std::string::npos) << warnings.lines[0];

    // Filled in record order: the later block is the one on the board.
    EXPECT_EQ(b.At(2, 2)->BlockType, BlockType::Jewel);
    EXPECT_EQ(b.At(2, 2)->BlockColor, BlockColor::Blue);
    EXPECT_EQ(b.At(2, 2)->BlockId, 2);
    EXPECT_EQ(b.At(6, 6)->BlockColor, BlockColor::Yellow);
    EXPECT_EQ(b.At(6, 6)->LayerType, LayerType::None);
    // A gear or bubble over a taken cell stays out; nothing else was touched.
    EXPECT_EQ(b.At(3, 3)->BlockColor, BlockColor::Green);
    EXPECT_FALSE(b.At(3, 4)->IsFilled) << "the lemon box over a taken cell stays out whole";
    EXPECT_EQ(b.At(5, 5)->GearType, GearType::Rocket);
    ASSERT_EQ(b.board->GetExistGearsData().size(), 1u);
    EXPECT_EQ(b.scene.bubbles.size(), 1u);
    EXPECT_EQ(b.board->GetExistBubbleData().size(), 1u);
}

TEST(BoardRecords, EditorImportLeavesBubblesOut)
{
    Board b;
    std::vector<ExistBubbleData> bubbles{ExistBubbleData::CreateBubbleData(1, 1)};
    // The last argument is the editor switch: with true the bubble list is ignored even though a
    // scene is present.
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), nullptr, nullptr, &bubbles, true);
    EXPECT_FALSE(b.At(1, 1)->HasBubble);
    IGameSceneContext::Inst = nullptr; // no scene: a bubble cannot be shown
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), nullptr, nullptr, &bubbles, false);
    EXPECT_FALSE(b.At(1, 1)->HasBubble);
}
