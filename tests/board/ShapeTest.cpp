/*
 * Checks a shape by itself, before any placement: the colours and special cells it carries, then
 * its way from the slot to the pointer and back. Picking a shape up needs a container, which hands
 * it the slot it rests in and the tray it reports to. Growing, greying and returning take time, so
 * the tests run the engine before they check the end state.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "Rules/IShapeSpawner.h"

using namespace BoardTest;

namespace {
// Records each pick-up instead of acting on it, so a test can check which shape was reported and
// from which slot.
struct Tray : IShapeSpawner {
    std::vector<std::pair<Shape*, Platform::Node*>> selected;
    void OnShapeSelected(Shape* s, Platform::Node* slot) override { selected.emplace_back(s, slot); }
};
const std::vector<Platform::Vector2Int> Square = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
} // namespace

TEST(Shape, ColouringAndTheLevelModeCell)
{
    Board b;
    Shape* shape = b.MakeShape("Square", Square, 6, BlockColor::Orange);
    EXPECT_EQ(shape->DefaultColor, BlockColor::Orange);
    EXPECT_EQ(SpriteKey(shape->ShapeBlocks[3].Image), "1");
    const ShapeBlock* special = nullptr;
    EXPECT_EQ(shape->TryGetLevelModeBlock(special), -1);
    EXPECT_EQ(special, nullptr);

    // The square has four cells, indices 0 to 3, so 5 is ignored rather than clamped to the last
    // cell.
    shape->SetShapeBlockToJewel(BlockColor::Red, 5);
    EXPECT_EQ(shape->TryGetLevelModeBlock(special), -1) << "an index past the last cell changes nothing";
    shape->SetShapeBlockToJewel(BlockColor::Red, 2);
    EXPECT_EQ(shape->TryGetLevelModeBlock(special), 2);
    EXPECT_EQ(special, &shape->ShapeBlocks[2]);
    EXPECT_EQ(SpriteKey(special->Image), "10_r");
    // Turning a cell into a rocket also takes its colour away. Cell 2 still holds the jewel, so
    // the shape now has two special cells and the lookup answers -1, the same as for none.
    shape->SetShapeBlockToRocket(0);
    EXPECT_EQ(shape->ShapeBlocks[0].GearType, GearType::Rocket);
    EXPECT_EQ(shape->ShapeBlocks[0].BlockColor, BlockColor::None);
    EXPECT_EQ(SpriteKey(shape->ShapeBlocks[0].Image), "box_rocket");
    EXPECT_EQ(shape->TryGetLevelModeBlock(special), -1) << "two special cells: none is reported";

    // Recolours the cells and removes their gear, but DefaultColor keeps the orange the shape was
    // made with.
    shape->SetAllShapeBlockToNormal(BlockColor::Green);
    EXPECT_EQ(shape->DefaultColor, BlockColor::Orange);
    EXPECT_EQ(shape->ShapeBlocks[0].GearType, GearType::None);
    shape->SetShapeBlockToJewel(BlockColor::Blue, -1);
    EXPECT_EQ(shape->TryGetLevelModeBlock(special), -1) << "a cell off the shape changes nothing";
    Platform::Random rng(5);
    shape->SetShapeBlockToJewel(BlockColor::Blue, shape->RandomShapeBlockIndex(rng));
    EXPECT_GE(shape->TryGetLevelModeBlock(special), 0) << "a random cell took the jewel";

    shape->SetShapeBlocksColorToGray();
    // The grey fades in, so it is checked after the time has run.
    b.Run(0.7f);
    EXPECT_EQ(shape->ShapeBlocks[1].Image->GetColor(), Shape::GrayColor);
    // Despawning has to undo the grey as well: the image returns to white, the cell to Empty, and
    // the node is switched off.
    shape->Despawn();
    EXPECT_EQ(shape->ShapeBlocks[1].BlockType, BlockType::Empty);
    EXPECT_EQ(shape->ShapeBlocks[1].Image->GetColor(), Platform::Color::White());
    EXPECT_FALSE(shape->GetNode()->ActiveSelf());
}

TEST(Shape, AppearSelectFollowAndReturn)
{
    Board b;
    Tray tray;
    Platform::Node* slot = b.canvas->CreateChild("Slot1");
    slot->SetAnchoredPosition({-200, -450});
    Shape* shape = b.MakeShape("Square", Square);
    shape->Appear();
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, 1.0f) << "no slot: no appearance";
    shape->SetContainerTransform(slot, &tray);
    shape->Appear();
    // With a slot set, the shape jumps to the slot's position at scale 0 and grows to its
    // container scale within 0.25 s.
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, 0.0f);
    EXPECT_EQ(shape->GetNode()->Position(), slot->Position());
    b.Run(0.25f);
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, Shape::inContainerScale);

    const Platform::Vector3 pointer{0.5f, -1.0f, 0};
    // The shape takes the given scale at once and sits above the pointer: -1.0 + 1.0 puts it at y
    // = 0.
    shape->OnShapeSelected(1.25f, pointer);
    ASSERT_EQ(tray.selected.size(), 1u);
    EXPECT_EQ(tray.selected[0].second, slot);
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, 1.25f);
    EXPECT_NEAR(shape->GetNode()->Position().y, 0.0f, 1e-5) << "drawn 1.0 above the finger";
    EXPECT_EQ(b.Audio().Heard, std::vector<std::string>{"blockchoose"});
    // The shape's cells now match an 8x8 board's 72-unit cells.
    EXPECT_NEAR(shape->ShapeBlocks[0].BlockTr->LossyScale().x * Shape::CellSize * 128.0f, 72.0f, 1e-3);

    // Follow: a 0.05 s frame at speed 60 clamps to the target; a short one goes part way.
    b.engine.Step(0.05f);
    shape->MoveShapeInfoToLerp({2.0f, 1.0f, 0}, GamePlay::DragLerpSpeed);
    EXPECT_NEAR(shape->GetNode()->Position().x, 2.0f, 1e-5);
    // The lift applies while following too: the pointer's y of 1 gives a target of 2.
    EXPECT_NEAR(shape->GetNode()->Position().y, 2.0f, 1e-5);
    b.engine.Step(0.01f);
    shape->MoveShapeInfoToLerp({0.0f, 1.0f, 0}, GamePlay::DragLerpSpeed);
    // 0.01 s at speed 60 covers 0.6 of the way from x = 2 to 0, which leaves 2 * 0.4 = 0.8.
    EXPECT_NEAR(shape->GetNode()->Position().x, 2.0f * 0.4f, 1e-4);

    shape->OnShapeInfoSelectEnded();
    // The shape travels back rather than jumping, so position and scale are checked once the
    // movement is over.
    b.Run(0.3f);
    EXPECT_NEAR(shape->GetNode()->Position().x, slot->Position().x, 1e-4);
    EXPECT_NEAR(shape->GetNode()->Position().y, slot->Position().y, 1e-4);
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, Shape::inContainerScale);

    // From here the shape has neither slot nor tray. The scale is noted first, so that an ignored
    // pick-up shows as no change.
    shape->ReleaseContainerTransform();
    const float scale = shape->GetNode()->LocalScale().x;
    shape->OnShapeSelected(2.0f, pointer);
    EXPECT_FLOAT_EQ(shape->GetNode()->LocalScale().x, scale) << "without a tray the pick-up does nothing";
}
