/*
 * Plays LevelPlay on small boards and checks how lines break in passes, when a mission clears, how
 * an attempt starts and resumes, and when bubbles pulse. The line tests read three signals
 * together: filled cells, collect notices and haptic pulses, of which there is one per pass. Time
 * moves only when a test calls Run or feeds BubbleBreathUpdate, so the waits are chosen to fall on
 * either side of a due moment. Fixtures must be set up in order: the mission and the tray before
 * RequestLevelPlay, extra blocks after it.
 */
#include <gtest/gtest.h>

#include "JourneyTestSupport.h"
#include "Platform/Tween.h"

using namespace JourneyTest;

namespace {
// Covers and boxes are reported as colourless gears and differ only in the gear type; a plain
// block reports its colour and no gear.
const Notice IceNotice{BlockType::Gear, BlockColor::None, GearType::Ice1Layer};
const Notice BubbleNotice{BlockType::Gear, BlockColor::None, GearType::Bubble};
const Notice LemonNotice{BlockType::Gear, BlockColor::None, GearType::BoxLemon};
const Notice RedNotice{BlockType::Normal, BlockColor::Red, GearType::None};

// A cell that lost only its ice or bubble still counts as filled, so this turns true only once the
// blocks themselves are gone.
bool RowEmpty(const Level& l, int row)
{
    for (int c = 0; c < l.board->TotalColumns(); ++c)
        if (l.At(row, c)->IsFilled) return false;
    return true;
}
} // namespace

// Each pass strips one cover from every cell. With Ice2Layer, pass 1 leaves Ice1Layer, pass 2
// bares the blocks and pass 3 breaks them.
TEST(LinePasses, IcedRowTakesOnePassPerLayerPlusOne)
{
    struct Case {
        LayerType layer;
        int passes;
    };
    for (const Case& c : {Case{LayerType::None, 1}, Case{LayerType::Ice1Layer, 2}, Case{LayerType::Ice2Layer, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        Level l;
        NoticeLog log;
        l.FillRow(0);
        for (int col = 0; col < 8; ++col)
            if (c.layer != LayerType::None) l.At(0, col)->SetLayer(c.layer);
        auto routine = l.Break({0});
        EXPECT_EQ(l.Haptics().Pulses.size(), 1u);
        EXPECT_EQ(RowEmpty(l, 0), c.passes == 1) << "the first pass hits at once";
        // Each further pass comes 0.3 s after the one before.
        for (int pass = 2; pass <= c.passes; ++pass) {
            // The waits add up to straddle each pass: 0.2 s and 0.35 s around the one due at 0.3
            // s, then 0.55 s and 0.7 s around the one due near 0.6 s.
            l.Run(0.2f);
            EXPECT_EQ(l.Haptics().Pulses.size(), static_cast<size_t>(pass - 1));
            l.Run(0.15f);
            EXPECT_EQ(l.Haptics().Pulses.size(), static_cast<size_t>(pass));
        }
        EXPECT_TRUE(RowEmpty(l, 0));
        // Both ice layers are reported as Ice1Layer, so two layers on eight cells give 16 equal
        // notices.
        EXPECT_EQ(log.CountOf(IceNotice), 8 * (c.passes - 1)) << "one notice per removed layer";
        EXPECT_EQ(log.CountOf(RedNotice), 8);
        l.Run(0.15f);
        EXPECT_FALSE(routine.IsRunning()) << "0.1 s after the last pass";
    }
}

TEST(LinePasses, BubbleThenIceThenBlock)
{
    Level l;
    NoticeLog log;
    l.FillRow(2);
    for (int col = 0; col < 8; ++col) {
        l.At(2, col)->SetLayer(LayerType::Ice1Layer);
        // SetBubble registers its overlay with the LevelPlay through the scene, which the size
        // check below relies on.
        l.At(2, col)->SetBubble();
    }
    ASSERT_EQ(l.play->BubbleRectTrList().size(), 8u);
    l.Break({2});
    EXPECT_EQ(log.seen, std::vector<Notice>(8, BubbleNotice)) << "the outermost cover goes first";
    EXPECT_FALSE(RowEmpty(l, 2));
    l.Run(0.35f);
    EXPECT_EQ(log.CountOf(IceNotice), 8);
    EXPECT_TRUE(l.play->BubbleRectTrList().empty()) << "popped bubbles leave the pulse";
    l.Run(0.35f);
    EXPECT_EQ(log.CountOf(RedNotice), 8);
    // Three hits on eight cells: nothing is reported twice and no cell is skipped.
    EXPECT_EQ(log.seen.size(), 24u);
}

TEST(LinePasses, OneEmptiedCellEndsTheLine)
{
    // Only one plain block in a row of iced blocks: the first pass empties it,
    // so the row is done although seven cells keep a block.
    Level l;
    l.FillRow(0);
    for (int col = 1; col < 8; ++col) l.At(0, col)->SetLayer(LayerType::Ice2Layer);
    auto routine = l.Break({0});
    // Long enough for three more passes at 0.3 s each, so the single pulse shows that the line
    // really ended.
    l.Run(1.0f);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(l.Haptics().Pulses.size(), 1u);
    EXPECT_FALSE(l.At(0, 0)->IsFilled);
    // The iced neighbours were hit exactly once, going from two layers to one.
    EXPECT_EQ(l.At(0, 1)->LayerType, LayerType::Ice1Layer);
}

TEST(LinePasses, LemonBoxCrossedByRowAndColumnLosesTwoLemons)
{
    Level l;
    NoticeLog log;
    // Placed before the fills, which then skip its four cells. Row 3 crosses the box at (3, 3) and
    // (3, 4), column 3 at (3, 3) and (4, 3), yet each line counts as one hit: 4 - 2 = 2.
    l.PutGear(LemonRecord(3, 3));
    l.FillRow(3);
    l.FillColumn(3);
    l.Break({3}, {3});
    auto gear = l.At(3, 3)->GearData;
    ASSERT_TRUE(gear);
    EXPECT_EQ(gear->Count(), 2) << "the row and the column each take one lemon";
    EXPECT_EQ(log.CountOf(LemonNotice), 2);
    l.Run(1.0f);
    EXPECT_EQ(l.Haptics().Pulses.size(), 1u) << "the plain cells emptied, so one pass";

    Level one;
    one.PutGear(LemonRecord(0, 0));
    one.FillRow(0);
    one.Break({0});
    EXPECT_EQ(one.At(0, 0)->GearData->Count(), 3) << "a row over two cells of the box hits it once";
}

TEST(LinePasses, LemonBoxOnAFullRowOfBoxesEmptiesOverPasses)
{
    // Four lemon boxes side by side fill rows 0 and 1; breaking row 0 hits
    // each box once per pass until the boxes leave.
    Level l;
    NoticeLog log;
    l.SetMission(CollectMission({WantGear(GearType::BoxLemon, 4)}));
    // Each box is two columns wide, so starts at 0, 2, 4 and 6 cover the row. With no plain cell
    // in it, nothing empties early and the passes go on.
    for (int col = 0; col < 8; col += 2) l.PutGear(LemonRecord(0, col));
    auto routine = l.Break({0});
    l.Run(2.0f);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(RowEmpty(l, 0));
    EXPECT_TRUE(RowEmpty(l, 1)) << "a cleared box takes all its cells";
    // Four boxes with four lemons each, all reported even though the target of 4 is already met by
    // the first pass.
    EXPECT_EQ(log.CountOf(LemonNotice), 16);
    EXPECT_EQ(l.Haptics().Pulses.size(), 4u);
    EXPECT_EQ(l.SlotCount(0), 4) << "the count stops at the target";
    EXPECT_TRUE(l.panel->IsAchievementCompleted());
}

// The two tables differ only at five and six lines: levels skip Voice04 and reach Voice06 one line
// sooner. Seven and nine lines check that both stay at Voice06.
TEST(LinePasses, VoiceTableOfLevels)
{
    struct Case {
        int lines;
        SoundKey level;
        SoundKey classic;
    };
    const std::vector<Case> table = {
        {1, SoundKey::None, SoundKey::None},       {2, SoundKey::Voice01, SoundKey::Voice01},
        {3, SoundKey::Voice02, SoundKey::Voice02}, {4, SoundKey::Voice03, SoundKey::Voice03},
        {5, SoundKey::Voice05, SoundKey::Voice04}, {6, SoundKey::Voice06, SoundKey::Voice05},
        {7, SoundKey::Voice06, SoundKey::Voice06}, {9, SoundKey::Voice06, SoundKey::Voice06}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(LevelPlay::GetLevelVoiceSoundKey(c.lines), c.level);
        EXPECT_EQ(GamePlay::GetVoiceSoundKey(c.lines), c.classic);
    }
    Level l;
    for (int row = 0; row < 5; ++row) l.FillRow(row);
    l.Break({0, 1, 2, 3, 4});
    l.Run(1.1f);
    // Five lines play a single voice, the one for the total, not one for each line.
    EXPECT_EQ(l.Audio().Heard, std::vector<std::string>{"excellent"});
}

TEST(Mission, CompletionAfterAPlacementClearsTheLevel)
{
    Level l;
    l.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Red, GearType::None, 8)}));
    // Unlocked by hand, so that the lock seen at the end can only come from the completed mission.
    l.play->SetLockedInput(false);
    l.FillRow(0, BlockColor::Blue);
    l.Break({0});
    // Blue blocks do not match the red target, so the check after this placement must change
    // nothing.
    l.play->RespawnWithUpdateStatus();
    EXPECT_EQ(l.journey.clears, 0);
    EXPECT_FALSE(l.play->IsLockedInput());

    l.FillRow(1);
    l.Break({1});
    // The first pass runs inside Break, so the count is complete here without moving time.
    EXPECT_EQ(l.play->GetAllCurrentCollectCount(), 8);
    EXPECT_EQ(l.journey.clears, 0) << "only tested after the placement";
    l.play->RespawnWithUpdateStatus();
    EXPECT_EQ(l.journey.clears, 1);
    EXPECT_TRUE(l.play->IsLockedInput());

    // This level becomes the scene context, so its clears are counted on its own journey. The
    // score event is static as well, and nothing about l is checked from here on.
    Level score;
    score.SetMission(ScoreMission(100));
    UI::AchievementPanel::OnUpdateScore.Invoke(99);
    score.play->RespawnWithUpdateStatus();
    EXPECT_EQ(score.journey.clears, 0);
    // The goal is inclusive: 99 does not clear, 100 does.
    UI::AchievementPanel::OnUpdateScore.Invoke(100);
    score.play->RespawnWithUpdateStatus();
    EXPECT_EQ(score.journey.clears, 1);
}

namespace {
// A tray that offers one fixed shape per wave and remembers what it was asked.
struct FixedTray : ILevelShapeSpawner {
    std::vector<Shape*> shapes;
    int initialized = 0;
    int respawns = 0;
    int waves = 0;
    std::vector<SpawnedShapesData> saved;
    void Initialize(const LevelData&, const JourneyModeData& playData, const std::vector<Block*>&) override
    {
        ++initialized;
        // Takes the wave count from a record that holds play data and starts at 0 otherwise.
        waves = playData.IsExistPlayData ? playData.WaveCount : 0;
    }
    void RespawnShapesInLevel(const std::vector<Block*>&, bool) override { ++respawns; }
    // Returns what the test put in saved, which decides the shapes that end up in the written
    // record.
    std::vector<SpawnedShapesData> GetSpawnedShapesData() const override { return saved; }
    int WaveCount() const override { return waves; }
    std::vector<Shape*> GetActiveShapes() const override { return shapes; }
    void SpawnRevivedShapes(const std::vector<Block*>&) override { ++revives; }
    void UseRulesRandom(Platform::Random&) override {} // deals nothing at random
    int revives = 0;
};

// A 9 by 9 level, one larger each way than the fixture's board, with one of each thing a start has
// to place. The bubble lies over the green block at (8, 8), and the jewel and the rocket match the
// two targets.
LevelData JewelRocketLevel()
{
    LevelData level;
    level.Clear();
    level.SetSize(9, 9);
    level.ExistBlockDataList = std::vector{ExistBlockData::CreateJewelBlockData(2, 3, BlockColor::Blue, 2),
                                           ExistBlockData::CreateNormalBlockData(8, 8, BlockColor::Green, 1)};
    level.ExistGearDataList = std::vector{GearRecord({{4, 4}}, GearType::Rocket), LemonRecord(0, 0)};
    level.ExistBubbleDataList = std::vector{ExistBubbleData{8, 8}};
    level.Achievement =
        CollectMission({Want(BlockType::Jewel, BlockColor::Blue, GearType::None, 3), WantGear(GearType::Rocket, 2)});
    level.CustomTargetPriorityTypes = std::vector{TargetPriorityType::Rocket};
    return level;
}
} // namespace

TEST(StartAndResume, NewAttemptBuildsTheLevelBoard)
{
    Level l;
    FixedTray tray;
    // Must be set before RequestLevelPlay, which initializes the tray.
    l.play->levelSpawner = &tray;
    LevelData level = JewelRocketLevel();
    l.SetMission(*level.Achievement);
    JourneyModeData record;
    l.play->RequestLevelPlay(record, level);
    EXPECT_EQ(l.board->TotalRows(), 9);
    // 9 x 9 cells: the list follows the resized board, not the 64 cells the fixture began with.
    EXPECT_EQ(l.play->SpawnedBlockList().size(), 81u);
    EXPECT_EQ(l.At(2, 3)->BlockType, BlockType::Jewel);
    EXPECT_EQ(l.At(4, 4)->GearType, GearType::Rocket);
    // All cells of a box share one gear object, so a hit on any of them lowers the same count.
    EXPECT_EQ(l.At(1, 1)->GearData, l.At(0, 0)->GearData);
    EXPECT_EQ(l.play->BubbleRectTrList().size(), 1u);
    EXPECT_EQ(l.play->CustomPriorityTargetTypes(), *level.CustomTargetPriorityTypes);
    EXPECT_FALSE(l.effects->IsComboEffectsActive());
    EXPECT_EQ(tray.initialized, 1);
    EXPECT_FALSE(l.play->IsLockedInput());
    EXPECT_EQ(l.play->MovesCount(), 0);
}

TEST(StartAndResume, SavedAttemptComesBackWithJewelRocketCountsAndScore)
{
    LevelData level = JewelRocketLevel();
    JourneyModeData record;
    {
        // This level is destroyed at the end of the block, so whatever the second one knows about
        // the attempt must come from the record or the level data.
        Level l;
        FixedTray tray;
        tray.saved = {SpawnedShapesData{7, BlockColor::Red, 1, BlockType::Gear, BlockColor::None, GearType::Rocket}};
        l.play->levelSpawner = &tray;
        l.SetMission(*level.Achievement);
        l.play->RequestLevelPlay(record, level);
        // Play on: a red row with a new rocket cell and another jewel, then break a column.
        l.FillColumn(6);
        l.PutJewel(5, 2, BlockColor::Blue);
        // Filled without gear data, as a cell coming from a shape; the resumed board is expected
        // to give it a gear of its own.
        l.At(7, 1)->FillBlock(9, BlockType::Gear, nullptr, BlockColor::None, GearType::Rocket);
        // The jewel at (2, 3) is already filled and stays, so breaking the column collects it. The
        // rockets at (4, 4) and (7, 1) lie outside and survive.
        l.FillColumn(3);
        l.Break({}, {3});
        l.Run(2.0f);
        EXPECT_EQ(l.SlotCount(0), 1) << "the jewel at (2, 3) was on the column";
        // Distinct values that this short play would not give: 6 returns below as the moves, 2 as
        // the combo count and true as the begun combo.
        l.play->SetRuleState(6, 2, 3, true);
        l.play->WriteLevelPlayData(record);
        // The score and the flag are filled in by the test itself. FixedTray reads the saved wave
        // count only when the flag is set.
        record.Score = 321;
        record.IsExistPlayData = true;
    }
    EXPECT_EQ(record.MovesCount, 6);
    // In target order: one jewel, no rocket.
    EXPECT_EQ(record.AchievementCollectData, (std::vector<int>{1, 0}));
    ASSERT_TRUE(record.SpawnedShapeDatas && record.ExistGears && record.ExistBlocks);
    EXPECT_EQ(record.SpawnedShapeDatas->front().CollectGearType, GearType::Rocket);

    Level l;
    FixedTray tray;
    l.play->levelSpawner = &tray;
    int shownScore = -1;
    // Added before RequestLevelPlay because the saved score is announced during that call, and
    // removed right after it because the lambda refers to a local. Starting from -1 tells a
    // missing event from a score of 0.
    const int id = UI::AchievementPanel::OnUpdateScore.AddListener([&shownScore](int s) { shownScore = s; });
    l.SetMission(*level.Achievement);
    l.play->RequestLevelPlay(record, level);
    UI::AchievementPanel::OnUpdateScore.RemoveListener(id);
    EXPECT_EQ(shownScore, 321);
    EXPECT_EQ(l.SlotCount(0), 1);
    EXPECT_EQ(l.play->MovesCount(), 6);
    EXPECT_EQ(l.play->CurrentComboCount(), 2);
    EXPECT_TRUE(l.play->IsComboBegan());
    EXPECT_EQ(l.At(5, 2)->BlockType, BlockType::Jewel);
    EXPECT_EQ(l.At(5, 2)->BlockColor, BlockColor::Blue);
    // The level data still lists this jewel, so a resume that laid out the level again would bring
    // it back.
    EXPECT_EQ(l.At(2, 3)->BlockType, BlockType::Empty) << "the broken jewel stays broken";
    EXPECT_EQ(l.At(7, 1)->GearType, GearType::Rocket) << "a rocket placed from a shape is saved as a gear";
    ASSERT_TRUE(l.At(7, 1)->GearData);
    EXPECT_EQ(l.At(7, 1)->GearData->GetOwner(), l.At(7, 1));
    EXPECT_EQ(l.At(4, 4)->GearType, GearType::Rocket);
    EXPECT_EQ(tray.waves, record.WaveCount);

    // Saving straight after the resume, with no play in between, must give the same lists in the
    // same order.
    JourneyModeData again = record;
    l.play->WriteLevelPlayData(again);
    EXPECT_EQ(again.ExistBlocks, record.ExistBlocks);
    EXPECT_EQ(again.ExistGears, record.ExistGears);
    EXPECT_EQ(again.ExistBubbles, record.ExistBubbles);
}

TEST(StartAndResume, NoSpaceLeadsToGameOverAfterTheDelay)
{
    Level l;
    FixedTray tray;
    // One cell fits any gap, so only a completely full board leaves no space.
    Shape* shape = l.MakeShape("Dot", {{0, 0}});
    tray.shapes = {shape};
    l.play->levelSpawner = &tray;
    LevelData level;
    level.Clear();
    // Out of reach, so the attempt can end only by lack of space.
    l.SetMission(ScoreMission(1000));
    JourneyModeData record;
    l.play->RequestLevelPlay(record, level);
    // Filled after the request, since starting a level lays out the board.
    for (int r = 0; r < 8; ++r) l.FillRow(r);
    l.play->RespawnWithUpdateStatus();
    EXPECT_TRUE(l.play->IsLockedInput()) << "locked at once";
    EXPECT_EQ(l.journey.gameOvers, 0);
    l.Run(0.25f);
    EXPECT_EQ(l.journey.gameOvers, 1);
    // The tray is asked for shapes once, although the board has no room for them.
    EXPECT_EQ(tray.respawns, 1);
}

TEST(BubblePulse, SingleBubblePulsesOnScheduleAndNotWhileAnimating)
{
    Level l;
    // Taken before the bubble is set, so the overlay registers here. Run then moves the animation
    // but not the pulse timer, which only the direct calls advance.
    LevelPlay* play = l.QuietPlay();
    l.At(3, 3)->SetBubble();
    ASSERT_EQ(play->BubbleRectTrList().size(), 1u);
    Platform::Node* bubble = play->BubbleRectTrList().front();
    play->BubbleBreathUpdate(2.4f);
    EXPECT_FALSE(Platform::Tween::IsTweening(bubble));
    // 2.4 s + 0.1 s reaches the first interval of 2.5 s; later intervals are drawn between 1 s and
    // 2.5 s.
    play->BubbleBreathUpdate(0.1f);
    EXPECT_TRUE(Platform::Tween::IsTweening(bubble)) << "the first pulse 2.5 s after the start";
    const float next = play->NextBubbleBreathInterval();
    EXPECT_GE(next, 1.0f);
    EXPECT_LE(next, 2.5f);
    l.Run(0.3f);
    EXPECT_GT(bubble->LocalScale().x, 1.0f);
    const float scale = bubble->LocalScale().x;
    // A whole interval passes, so a pulse is due while the bubble is still growing; a restart
    // would change its scale.
    play->BubbleBreathUpdate(next);
    EXPECT_FLOAT_EQ(bubble->LocalScale().x, scale) << "a pulse during the animation leaves it alone";
    l.Run(6.1f);
    EXPECT_FALSE(Platform::Tween::IsTweening(bubble));
    EXPECT_NEAR(bubble->LocalScale().x, 1.0f, 1e-4) << "an even number of half-cycles ends at rest";
}

// The upper limit is one less than the number of bubbles, held between 1 and 3: two bubbles give
// 1, three give 2, nine give 3.
TEST(BubblePulse, HowManyPulseAtOnce)
{
    struct Case {
        int bubbles;
        int most;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.bubbles);
        Level l;
        // Eight per row, so the ninth bubble goes to (1, 0).
        for (int i = 0; i < c.bubbles; ++i) l.At(i / 8, i % 8)->SetBubble();
        std::set<int> seen;
        for (int round = 0; round < 200; ++round) {
            // Longer than the longest interval, so each round is due for a pulse. Run is not
            // called here, so the frame loop adds none of its own.
            l.play->BubbleBreathUpdate(10.0f);
            int animating = 0;
            for (Platform::Node* b : l.play->BubbleRectTrList()) {
                animating += Platform::Tween::IsTweening(b) ? 1 : 0;
                // Stops the animation so that the next round counts only the bubbles it starts
                // itself.
                Platform::Tween::Kill(b);
            }
            seen.insert(animating);
        }
        // The set is ordered, so its ends are the smallest and largest count; a size equal to the
        // largest then leaves no gap between them.
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), c.most);
        EXPECT_EQ(static_cast<int>(seen.size()), c.most) << "every count from 1 up turns up";
    }
}

TEST(BubblePulse, RegistrationAndDisableReset)
{
    Level l;
    l.At(0, 0)->SetBubble();
    Platform::Node* bubble = l.play->BubbleRectTrList().front();
    l.play->AddBubbleRectTr(bubble);
    EXPECT_EQ(l.play->BubbleRectTrList().size(), 1u) << "no overlay twice";
    // Stays below the first interval of 2.5 s, so the elapsed time is kept and can be compared.
    l.play->BubbleBreathUpdate(1.0f);
    // Neither null nor a node that was never registered may reset the timer; removing the last
    // bubble does.
    l.play->RemoveBubbleRectTr(nullptr);
    l.play->RemoveBubbleRectTr(l.canvas);
    EXPECT_EQ(l.play->CurrentBubbleBreathInterval(), 1.0f);
    l.play->RemoveBubbleRectTr(bubble);
    EXPECT_TRUE(l.play->BubbleRectTrList().empty());
    EXPECT_EQ(l.play->CurrentBubbleBreathInterval(), 0.0f);

    l.At(1, 1)->SetBubble();
    // Unlocked first, so the lock checked below comes from the deactivation.
    l.play->SetLockedInput(false);
    l.play->GetNode()->SetActive(false);
    EXPECT_TRUE(l.play->BubbleRectTrList().empty());
    EXPECT_TRUE(l.play->SpawnedBlockList().empty());
    EXPECT_TRUE(l.play->IsLockedInput());
}

// The refusal must come before the board is touched: after each throw it still has its eight rows
// and the block at (0, 0).
TEST(StartAndResume, BoardSizeOutsideEightToTwelveIsRefusedBeforeAnythingChanges)
{
    Level l;
    l.FillNormal(0, 0);
    struct Case {
        int rows, columns;
    };
    // One below the minimum, one above the maximum, zero, a negative side, and a size whose
    // 10,000,000,000 cells would overflow a 32-bit product.
    for (const Case& c : {Case{7, 8}, Case{8, 13}, Case{0, 0}, Case{-3, 9}, Case{100000, 100000}}) {
        LevelData level;
        level.Clear();
        level.SetSize(c.rows, c.columns);
        JourneyModeData record;
        EXPECT_THROW(l.play->RequestLevelPlay(record, level), ArgumentOutOfRangeException);
        EXPECT_EQ(l.board->TotalRows(), 8);
        EXPECT_TRUE(l.At(0, 0)->IsFilled);
    }
    LevelData wide;
    wide.Clear();
    // Both limits are inclusive: 8 rows and 12 columns are accepted, and the board grows to match.
    wide.SetSize(8, 12);
    JourneyModeData record;
    l.play->RequestLevelPlay(record, wide);
    EXPECT_EQ(l.board->TotalColumns(), 12);
}
