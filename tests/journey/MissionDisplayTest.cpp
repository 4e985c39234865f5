// The mission display of the journey HUD: slots grow in one after another,
// collected jewels and boxes fly to their slot and punch it 0.1 s apart,
// plain blocks punch at once, and the count shown never goes below zero.
#include <gtest/gtest.h>

#include <memory>

#include "Entities/Achievement.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Scenes/LevelScene.h"
#include "UI/AchievementPanel.h"
#include "UI/LevelHud.h"

namespace {

using namespace DrennGames;
using namespace DrennGames::Defines;

// Drives the mission panel of a real level HUD and samples its slots, flights and counts at chosen
// moments. The Display fixture builds the engine and scene; a test then gives the panel a mission
// with Initialize, reports items through Collect, starts their effects with PlayCollectParticles
// and moves time with Run. The step of 1/120 s is much finer than the 0.1 s between arrivals, so
// the sampled moments fall clearly between them. The last test needs no scene, because it asks the
// static EffectOf directly.
constexpr float Frame = 1.0f / 120.0f;

// Describes a mission entry. Collect reads the same type, color and gear from it, so one value can
// serve both as the goal and as the item collected.
CollectData Want(BlockType type, BlockColor color, GearType gear, int count)
{
    CollectData want;
    want.BlockType = type;
    want.BlockColor = color;
    want.GearType = gear;
    want.Count = count;
    return want;
}

// GoogleTest creates a new instance for each TEST_F, so slots, flights and the clock start afresh.
struct Display : ::testing::Test {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    // Not owned; it points into the scene built by SetUp and is usable while the engine lives.
    UI::AchievementPanel* panel = nullptr;

    void SetUp() override
    {
        // Uses the file-based store on the real assets, since these tests inspect the images and
        // texts of the actual HUD.
        engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
        Platform::Node* root = engine->CreateCanvas("LevelScene", true);
        FrameWork::LevelSceneOptions options;
        options.GameHud = true;
        // Only the HUD is used: the controller finds no target level and starts nothing.
        auto scene = FrameWork::LevelScene::Build(root->CreateChild("Game"), options);
        // The local scene value ends with SetUp, but the panel is part of the node tree under the
        // engine's canvas, so this pointer stays valid for the test.
        panel = scene.LevelHud->missionDisplay;
    }
    void Run(float seconds) { engine->RunFor(seconds, Frame); }
    // Raises the static collect event once per item, as the game does. The effects start when
    // PlayCollectParticles is called afterwards.
    void Collect(const CollectData& what, int times)
    {
        for (int i = 0; i < times; ++i)
            UI::AchievementPanel::OnUpdateCollect.Invoke(what.BlockType, what.BlockColor, what.GearType, {0, 0, 0});
    }
};

TEST_F(Display, SlotsGrowInOneAfterAnother)
{
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::vector{Want(BlockType::Jewel, BlockColor::Red, GearType::None, 2),
                                       Want(BlockType::Gear, BlockColor::None, GearType::Bubble, 4)};
    panel->Initialize(&mission);
    // Reads the icon's scale at the time of each call, so the same lambda shows the growth as the
    // clock advances.
    const auto scale = [&](int k) {
        return panel->slotViews[static_cast<size_t>(k)].targetImage->GetNode()->LocalScale().x;
    };
    // Two mission entries switch on the first two slots; the third must stay hidden.
    EXPECT_TRUE(panel->slotViews[0].root->ActiveSelf());
    EXPECT_TRUE(panel->slotViews[1].root->ActiveSelf());
    EXPECT_FALSE(panel->slotViews[2].root->ActiveSelf());
    EXPECT_EQ(panel->slotViews[1].countText->GetText(), "4");
    // At this moment slot 0 has begun to grow and slot 1, 0.1 s behind it, has not. A much longer
    // or shorter wait would miss that gap.
    Run(1.55f);
    EXPECT_GT(scale(0), 0.0f);
    EXPECT_EQ(scale(1), 0.0f) << "slot 1 starts 0.1 s after slot 0";
    Run(0.4f);
    EXPECT_GT(scale(1), 0.0f);
    // The clock is now at 2.95 s, late enough for the growth and the fade of the count to be
    // complete.
    Run(1.0f);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(panel->slotViews[1].countText->GetColor().a, 1.0f);
}

TEST_F(Display, FlightsPunchTheirSlot0_1sApartAndTheCountNeverGoesBelowZero)
{
    const CollectData jewel = Want(BlockType::Jewel, BlockColor::Red, GearType::None, 2);
    const CollectData blocks = Want(BlockType::Normal, BlockColor::Blue, GearType::None, 3);
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::vector{jewel, blocks};
    panel->Initialize(&mission);
    // Lets the opening animation finish, so that it does not overlap the flights.
    Run(2.5f);

    // Three jewels for a slot that wants two: three flights, one count beyond the target ignored.
    Collect(jewel, 3);
    panel->PlayCollectParticles();
    EXPECT_EQ(panel->FlyingCount(), 3);
    EXPECT_EQ(panel->ShownRemaining(0), 2) << "the count changes when an item arrives";
    struct Moment {
        float at;
        int shown;
    };
    // The table gives times since the launch while Run takes a duration, so the difference is
    // passed: from 0.45 to 0.53 the clock moves 0.08 s.
    float t = 0.0f;
    // The first arrival falls between 0.45 and 0.53 s and takes 2 to 1, the second between 0.58
    // and 0.63 s and takes 1 to 0. The third lands by 0.8 s and leaves 0.
    for (const Moment m : {Moment{0.45f, 2}, Moment{0.53f, 1}, Moment{0.58f, 1}, Moment{0.63f, 0}, Moment{0.8f, 0}}) {
        Run(m.at - t);
        t = m.at;
        EXPECT_EQ(panel->ShownRemaining(0), m.shown) << "at " << m.at << " s";
    }
    EXPECT_EQ(panel->FlyingCount(), 0);
    // At zero, the number gives way to the completed mark.
    EXPECT_FALSE(panel->slotViews[0].countText->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->slotViews[0].allCollectedImage->GetNode()->ActiveSelf());

    // Plain blocks punch at once, without a flight; five for three leave 0, never -2.
    Collect(blocks, 5);
    panel->PlayCollectParticles();
    EXPECT_EQ(panel->FlyingCount(), 0);
    EXPECT_EQ(panel->ShownRemaining(1), 0);
    EXPECT_EQ(panel->slotViews[1].countText->GetText(), "0");
}

// After a resume the panel receives the amounts already collected, in slot order, and must show
// the rest at once, without flights or waiting. Here {4, 2} against targets 4 and 6 leaves 0 and
// 4.
TEST_F(Display, ARestoredLevelShowsWhatRemains)
{
    Achievement mission;
    mission.AchievementType = AchievementType::Collect;
    mission.CollectDatas = std::vector{Want(BlockType::Gear, BlockColor::None, GearType::BoxLemon, 4),
                                       Want(BlockType::Normal, BlockColor::Red, GearType::None, 6)};
    panel->Initialize(&mission);
    panel->UpdateAchievementData({4, 2});
    EXPECT_EQ(panel->ShownRemaining(0), 0);
    EXPECT_TRUE(panel->slotViews[0].allCollectedImage->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->slotViews[0].countText->GetNode()->ActiveSelf());
    EXPECT_EQ(panel->ShownRemaining(1), 4);
    EXPECT_EQ(panel->slotViews[1].countText->GetText(), "4");
}

TEST(CollectEffect, TableOfWhatFliesAndWhatPunches)
{
    using Kind = UI::AchievementPanel::EffectKind;
    struct Case {
        BlockType type;
        BlockColor color;
        GearType gear;
        Kind kind;
    };
    // Boxes and some jewel colors fly; plain blocks, bubbles, ice and rockets punch directly. The
    // last three rows cover combinations without an effect: two jewel colors and a gear entry with
    // no gear type.
    const Case cases[] = {
        {BlockType::Normal, BlockColor::Red, GearType::None, Kind::Punch},
        {BlockType::Gear, BlockColor::None, GearType::Bubble, Kind::Punch},
        {BlockType::Gear, BlockColor::None, GearType::Ice1Layer, Kind::Punch},
        {BlockType::Gear, BlockColor::None, GearType::Ice2Layer, Kind::Punch},
        {BlockType::Gear, BlockColor::None, GearType::Rocket, Kind::Punch},
        {BlockType::Gear, BlockColor::None, GearType::BoxBunny, Kind::FlyThenPunch},
        {BlockType::Gear, BlockColor::None, GearType::BoxLemon, Kind::FlyThenPunch},
        {BlockType::Gear, BlockColor::None, GearType::BoxChineseDoll1, Kind::FlyThenPunch},
        {BlockType::Jewel, BlockColor::Purple, GearType::None, Kind::FlyThenPunch},
        {BlockType::Jewel, BlockColor::LightBlue, GearType::None, Kind::None},
        {BlockType::Jewel, BlockColor::Wood, GearType::None, Kind::None},
        {BlockType::Gear, BlockColor::None, GearType::None, Kind::None},
    };
    for (const Case& c : cases) {
        // Labels a failure with gear times 100 plus color, so the row can be found from the enum
        // values.
        SCOPED_TRACE(static_cast<int>(c.gear) * 100 + static_cast<int>(c.color));
        EXPECT_EQ(UI::AchievementPanel::EffectOf(c.type, c.color, c.gear), c.kind);
    }
}

} // namespace
