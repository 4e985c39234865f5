/*
 * Checks how a board cell takes hits, from its outermost cover down to the block or gear beneath.
 * Records set up the cells, hits strip a bubble, ice layers and gear counts one step at a time,
 * and the tests compare the cells' state, sprite keys and the notices sent out. State changes with
 * the hit itself, while sounds held back by BreakNonVfx wait for PlayEffect and shrinking images
 * need the board to run on. Notices go through one static listener list, so a log has to leave it
 * when its test ends.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "BoardTestUtil.h"
#include "Core/Exceptions.h"
#include "Rules/Gear.h"
#include "Rules/LemonInBox.h"
#include "UI/AchievementPanel.h"

using namespace BoardTest;

namespace {

using Notice = std::tuple<BlockType, BlockColor, GearType>;

// Collect notices as the mission keeper would receive them.
struct NoticeLog {
    std::vector<Notice> seen;
    int id;
    // The listener captures this, so a log must stay where it was built, and a copy would remove
    // the same id a second time. The tests create it after the board is set up, so it records the
    // hits alone.
    NoticeLog()
    {
        id = UI::AchievementPanel::OnUpdateCollect.AddListener(
            [this](BlockType t, BlockColor c, GearType g, Platform::Vector3) { seen.emplace_back(t, c, g); });
    }
    // Without the removal, a later notice would write into a log that no longer exists.
    ~NoticeLog() { UI::AchievementPanel::OnUpdateCollect.RemoveListener(id); }
};

// The box is 2x2 with (row, column) as its top left cell, listed first, which becomes the owner.
// The cells run row by row, matching the sprite suffixes 0 to 3 that the test expects.
ExistGearData LemonRecord(int row, int column, LayerType layer, int count = 4)
{
    auto record = ExistGearData::CreateGearBlockData(
        {{row, column}, {row, column + 1}, {row + 1, column}, {row + 1, column + 1}}, GearType::BoxLemon, 40);
    record.LayerType = layer;
    record.Count = count;
    return record;
}

} // namespace

TEST(Block, BubbleOverTwoIceLayersOverABlockTakesFourHits)
{
    Board b;
    ExistBlockData record = ExistBlockData::CreateNormalBlockData(2, 3, BlockColor::Green, 7);
    record.LayerType = LayerType::Ice2Layer;
    std::vector<ExistBlockData> blocks{record};
    std::vector<ExistBubbleData> bubbles{ExistBubbleData::CreateBubbleData(2, 3)};
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), &blocks, nullptr, &bubbles, false);
    Block* cell = b.At(2, 3);
    ASSERT_TRUE(cell->HasBubble);
    ASSERT_EQ(b.scene.bubbles.size(), 1u);
    EXPECT_EQ(SpriteKey(cell->LayerImage()), "ice2");

    NoticeLog log;
    struct Step {
        bool breakable;
        bool filled;
        LayerType layer;
        std::vector<std::string> heard;
    };
    // A row holds the state after one hit: the bubble goes, two layers of ice become one, the last
    // ice goes, then the block itself. IsBreakable turns true once nothing covers the block and
    // stays true on the emptied cell.
    const std::vector<Step> steps = {
        {false, true, LayerType::Ice2Layer, {"bubble_hit"}},
        {false, true, LayerType::Ice1Layer, {"break_ice"}},
        {true, true, LayerType::None, {"break_ice"}},
        {true, false, LayerType::None, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        b.Audio().ClearRecords();
        // BreakNonVfx changes the state and queues the effect, and PlayEffect then has to leave
        // the queue empty after every hit.
        cell->BreakNonVfx();
        EXPECT_EQ(b.Audio().Heard.size(), 0u) << "nothing is heard before PlayEffect";
        cell->PlayEffect();
        EXPECT_EQ(b.Audio().Heard, steps[i].heard);
        EXPECT_EQ(cell->IsBreakable(), steps[i].breakable);
        EXPECT_EQ(cell->IsFilled, steps[i].filled);
        EXPECT_EQ(cell->LayerType, steps[i].layer);
        EXPECT_EQ(cell->QueuedEffectCount(), 0);
    }
    EXPECT_EQ(b.scene.bubbles.size(), 0u);
    EXPECT_EQ(b.scene.removedBubbles, 1);
    EXPECT_EQ(SpriteKey(cell->LayerImage()), "");
    // Both ice hits are reported as Ice1Layer, even the one that takes Ice2Layer down, so a tally
    // of ice rises by one for each layer.
    const std::vector<Notice> expected = {{BlockType::Gear, BlockColor::None, GearType::Bubble},
                                          {BlockType::Gear, BlockColor::None, GearType::Ice1Layer},
                                          {BlockType::Gear, BlockColor::None, GearType::Ice1Layer},
                                          {BlockType::Normal, BlockColor::Green, GearType::None}};
    EXPECT_EQ(log.seen, expected);
    EXPECT_EQ(cell->BlockType, BlockType::Empty);
    EXPECT_EQ(cell->BlockId, -1);
}

TEST(Block, IcedLemonBoxHitThroughItsOwnerTakesSixHits)
{
    Board b;
    std::vector<ExistGearData> gears{LemonRecord(4, 5, LayerType::Ice2Layer)};
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), nullptr, &gears, nullptr, false);
    Block* owner = b.At(4, 5);
    const std::vector<Block*> box{owner, b.At(4, 6), b.At(5, 5), b.At(5, 6)};
    ASSERT_TRUE(owner->GearData);
    EXPECT_EQ(owner->GearData->GetOwner(), owner);
    EXPECT_EQ(owner->LayerType, LayerType::Ice2Layer);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(box[i]->LayerType, LayerType::None) << "ice is kept on the owner";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SpriteKey(box[i]->LayerImage()), "2x2Ice_2_" + std::to_string(i));
        EXPECT_EQ(SpriteKey(box[i]->BlockImage()), "lemon_4_" + std::to_string(i));
    }
    EXPECT_EQ(owner->SizeDelta().x, 2 * owner->CellSize().x);

    NoticeLog log;
    // Two hits go to the ice and three to the lemons, so the count falls from 4 to 4 - 3 = 1 and
    // no cell empties yet. The sixth hit brings it to 0 and frees all four cells together.
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        owner->BreakWithVfx();
        for (Block* cell : box) EXPECT_TRUE(cell->IsFilled);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SpriteKey(box[i]->LayerImage()), "") << "no ice left after two hits";
        EXPECT_EQ(SpriteKey(box[i]->BlockImage()), "lemon_1_" + std::to_string(i));
    }
    EXPECT_EQ(owner->GearData->Count(), 1);
    owner->BreakWithVfx();
    for (Block* cell : box) {
        EXPECT_FALSE(cell->IsFilled);
        EXPECT_EQ(cell->GearType, GearType::None);
        EXPECT_FALSE(cell->GearData);
    }
    // Ice is reported once for each layer, not once for each cell it covers. The four BoxLemon
    // notices equal the count the box started with.
    std::vector<Notice> expected(2, Notice{BlockType::Gear, BlockColor::None, GearType::Ice1Layer});
    expected.insert(expected.end(), 4, Notice{BlockType::Gear, BlockColor::None, GearType::BoxLemon});
    EXPECT_EQ(log.seen, expected);
    // The cells are empty right after the hit, but their images take time to shrink, so the board
    // runs on before the sprites are checked.
    b.Run(0.5f);
    for (Block* cell : box) EXPECT_EQ(SpriteKey(cell->BlockImage()), "") << "shrunk away";
}

TEST(Block, DollBoxAndRocketLeaveAtTheFirstHit)
{
    Board b;
    std::vector<ExistGearData> gears{ExistGearData::CreateGearBlockData({{0, 0}, {0, 1}}, GearType::BoxBunny, 9),
                                     ExistGearData::CreateGearBlockData({{3, 3}}, GearType::Rocket, 11)};
    GameBoard::SetExistDatasOnBoard(b.board->SpawnedCellBlocks(), nullptr, &gears, nullptr, false);
    NoticeLog log;
    // The hit lands on the box's second cell, so the break has to reach the first one through the
    // shared gear.
    b.At(0, 1)->BreakWithVfx();
    EXPECT_FALSE(b.At(0, 0)->IsFilled) << "the other cell of the box empties with it";
    EXPECT_FALSE(b.At(0, 1)->IsFilled);
    b.At(3, 3)->BreakWithVfx();
    EXPECT_FALSE(b.At(3, 3)->IsFilled);
    // The box gives one notice, although it covers two cells.
    const std::vector<Notice> expected = {{BlockType::Gear, BlockColor::None, GearType::BoxBunny},
                                          {BlockType::Gear, BlockColor::None, GearType::Rocket}};
    EXPECT_EQ(log.seen, expected);
}

TEST(Gear, TryClearCountsDown)
{
    // A new lemon box starts at 4, so three hits return false and the fourth returns true. After
    // that the count stays at 0 and doesn't go negative.
    LemonInBox lemon;
    EXPECT_FALSE(lemon.TryClear());
    EXPECT_FALSE(lemon.TryClear());
    EXPECT_FALSE(lemon.TryClear());
    EXPECT_TRUE(lemon.TryClear());
    EXPECT_EQ(lemon.Count(), 0);
    EXPECT_TRUE(lemon.TryClear()) << "a spent gear clears at its next hit";
    EXPECT_EQ(lemon.Count(), 0);
}

TEST(Block, KeyTablesAndRejections)
{
    // Five counts, 0 to 4, times four cells make the 20 keys.
    EXPECT_EQ(Block::LemonBoxSpriteKeys().size(), 20u);
    EXPECT_EQ(Block::LemonBoxSpriteKeys().front(), "lemon_0_0");
    EXPECT_EQ(Block::LemonBoxSpriteKeys().back(), "lemon_4_3");
    EXPECT_EQ(Block::Get2x2LayerSpriteKey(LayerType::Ice1Layer, 3), "2x2Ice_1_3");
    EXPECT_EQ(Block::Get2x2LayerSpriteKey(LayerType::Ice2Layer, 0), "2x2Ice_2_0");
    // A cell index past 3 gives an empty key, while a layer that isn't ice throws.
    EXPECT_EQ(Block::Get2x2LayerSpriteKey(LayerType::Ice2Layer, 4), "");
    EXPECT_THROW(Block::Get2x2LayerSpriteKey(LayerType::None, 0), NotImplementedException);

    // An empty key stands for no effect. The gear value 18 gets one too, whereas the block type 4
    // below throws.
    const std::vector<std::tuple<BlockType, GearType, std::string>> effects = {
        {BlockType::Empty, GearType::None, ""},
        {BlockType::Normal, GearType::None, ""},
        {BlockType::Jewel, GearType::None, "block_destroy_jewel"},
        {BlockType::Gear, GearType::Bubble, "destroy_bubble"},
        {BlockType::Gear, GearType::Ice1Layer, "block_destroy_ice"},
        {BlockType::Gear, GearType::Ice2Layer, "block_destroy_ice"},
        {BlockType::Gear, GearType::BoxLemon, "destroy_lemon_box"},
        {BlockType::Gear, GearType::Rocket, "destroy_rocket_box"},
        {BlockType::Gear, GearType::BoxKoala, "destroy_doll_box"},
        {BlockType::Gear, GearType::BoxCowboy, "destroy_doll_box"},
        {BlockType::Gear, GearType::None, ""},
        {BlockType::Gear, static_cast<GearType>(18), ""},
    };
    for (const auto& [type, gear, key] : effects)
        EXPECT_EQ(Block::GetBreakVfxKey(type, gear), key) << static_cast<int>(type) << "/" << static_cast<int>(gear);
    EXPECT_THROW(Block::GetBreakVfxKey(static_cast<BlockType>(4), GearType::None), NotImplementedException);

    Board b;
    EXPECT_THROW(Block::GetSprite(BlockColor::Red, BlockType::Gear, GearType::Rocket), ArgumentOutOfRangeException);
    EXPECT_THROW(Block::GetSprite(BlockColor::Red, BlockType::Empty, GearType::None), ArgumentOutOfRangeException);
    EXPECT_EQ(Block::GetSprite(BlockColor::Red, BlockType::Jewel, GearType::None)->Key, "10_r");
    Block* cell = b.At(0, 0);
    // FillBlock refuses the lemon box, which spans four cells. The rocket takes a single cell, so
    // the same call accepts it and its gear lists just that cell.
    EXPECT_THROW(cell->FillBlock(1, BlockType::Gear, nullptr, BlockColor::None, GearType::BoxLemon),
                 NotImplementedException);
    cell->FillBlock(1, BlockType::Gear, nullptr, BlockColor::None, GearType::Rocket);
    ASSERT_TRUE(cell->GearData);
    EXPECT_EQ(cell->GearData->RefBlockList(), std::vector<Block*>{cell});
}

TEST(Block, ClassicBreakShrinksThenRestoresTheImage)
{
    Board b;
    Block* cell = b.At(1, 1);
    b.FillNormal(1, 1, BlockColor::Yellow);
    EXPECT_EQ(SpriteKey(cell->BlockImage()), "2");
    cell->BreakInClassic();
    EXPECT_FALSE(cell->IsFilled);
    EXPECT_EQ(cell->BlockType, BlockType::Empty);
    EXPECT_EQ(cell->BackgroundImage()->GetColor(), Block::FilledColor);
    b.Run(0.2f);
    // After 0.2 seconds the image is still shrinking, and by 0.4 it is gone. Its scale is then
    // back at 1 with alpha 0, so the next block in this cell doesn't inherit a shrunken image.
    EXPECT_GT(cell->BlockImage()->GetNode()->LocalScale().x, 0.0f);
    b.Run(0.2f);
    EXPECT_EQ(SpriteKey(cell->BlockImage()), "");
    EXPECT_FLOAT_EQ(cell->BlockImage()->GetNode()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(cell->BlockImage()->GetColor().a, 0.0f);
}
