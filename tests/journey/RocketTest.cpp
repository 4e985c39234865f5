/*
 * Plays rocket launches on a simulated board and checks which cell each one takes, what it hits
 * and when its effects show. A launch test sets the mission, places the pieces, fills row 0 and
 * breaks it, then reads the launch records, the cells and the mission slots. The hit lands on the
 * board as soon as the break is made, while the effects wait for the flight, so board checks can
 * come straight after Break and effect checks need Run to move time on. The targeting tests ask
 * for the target directly, without a break. The last test covers the curve and a single flight
 * without a launch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JourneyTestSupport.h"

using namespace JourneyTest;

namespace {
// What CountOf looks for in the log: a gear of the rocket kind, with None for its colour.
const Notice RocketNotice{BlockType::Gear, BlockColor::None, GearType::Rocket};

// A rocket is a gear record with a single cell, so the outer list of positions holds one {row,
// column}.
void PutRocket(Level& l, int row, int column) { l.PutGear(GearRecord({{row, column}}, GearType::Rocket)); }

// Packs the target cell into a pair, so that one EXPECT_EQ compares row and column together and a
// failure prints both.
std::pair<int, int> TargetOf(const LevelPlay::LaunchRecord& r) { return {r.TargetRow, r.TargetColumn}; }
} // namespace

// Follows one rocket from the break to its arrival. The blue jewel at (6, 6) is what the mission
// asks for, so the target is certain. The slot stands at 1 of the 2 wanted right after the break,
// which shows that the count does not wait for the flight.
TEST(RocketLaunch, UnprotectedRocketOnABrokenLineFliesAndHits)
{
    Level l;
    NoticeLog log;
    l.SetMission(CollectMission({Want(BlockType::Jewel, BlockColor::Blue, GearType::None, 2)}));
    PutRocket(l, 0, 3);
    l.PutJewel(6, 6, BlockColor::Blue);
    // The rocket is already in row 0 at this point and is still there after the fill, as the
    // launch below shows.
    l.FillRow(0);
    l.Break({0});
    // ASSERT rather than EXPECT, because the next line reads entry 0, which does not exist in an
    // empty list.
    ASSERT_EQ(l.play->LaunchedRockets().size(), 1u);
    EXPECT_EQ(TargetOf(l.play->LaunchedRockets()[0]), std::make_pair(6, 6));
    EXPECT_EQ(l.At(6, 6)->BlockType, BlockType::Empty) << "the target is hit at launch";
    EXPECT_EQ(l.SlotCount(0), 1);
    EXPECT_EQ(log.CountOf(RocketNotice), 1) << "the rocket itself is collected by its line";
    EXPECT_GT(l.At(6, 6)->QueuedEffectCount(), 0) << "its effects wait for the arrival";
    // Counts how often a clip has been played so far. It reads the list anew at each call, so the
    // same lambda serves before and after Run.
    const auto heard = [&l](const char* clip) {
        return std::count(l.Audio().Heard.begin(), l.Audio().Heard.end(), std::string(clip));
    };
    EXPECT_EQ(heard("rocket_launched"), 1);
    // The two Run calls bracket the arrival: at 1.2 s the effects are still queued, at 1.3 s they
    // have been played. A change to the flight time outside that window breaks this test.
    l.Run(1.2f);
    EXPECT_GT(l.At(6, 6)->QueuedEffectCount(), 0) << "still flying";
    EXPECT_EQ(heard("rocket_explosion"), 0);
    l.Run(0.1f);
    EXPECT_EQ(l.At(6, 6)->QueuedEffectCount(), 0);
    EXPECT_EQ(heard("rocket_explosion"), 1);
}

// The same board is played with and without a bubble over the rocket. Covered, the line takes the
// bubble and nothing else: no launch, the rocket stays and the blue block at (5, 5) is untouched.
// Uncovered, the rocket leaves its cell and the blue block is hit.
TEST(RocketLaunch, RocketUnderABubbleOnlyLosesTheBubble)
{
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered);
        Level l;
        l.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Blue, GearType::None, 3)}));
        PutRocket(l, 0, 3);
        if (covered) l.At(0, 3)->SetBubble();
        l.FillNormal(5, 5, BlockColor::Blue);
        l.FillRow(0);
        l.Break({0});
        EXPECT_EQ(l.play->LaunchedRockets().size(), covered ? 0u : 1u);
        EXPECT_EQ(l.At(0, 3)->GearType, covered ? GearType::Rocket : GearType::None);
        EXPECT_FALSE(l.At(0, 3)->HasBubble);
        EXPECT_EQ(l.At(5, 5)->IsFilled, covered);
    }
}

// A rocket needs an open collect slot to aim for. Without one it still leaves the board with its
// line, but no launch is recorded and the block at (4, 4) stays filled.
TEST(RocketLaunch, ScoreMissionOrCompleteMissionLaunchesNothing)
{
    Level score;
    PutRocket(score, 0, 3);
    score.FillNormal(4, 4);
    score.FillRow(0);
    score.Break({0});
    EXPECT_TRUE(score.play->LaunchedRockets().empty());
    EXPECT_EQ(score.At(0, 3)->GearType, GearType::None) << "removed like any gear";
    EXPECT_TRUE(score.At(4, 4)->IsFilled);

    Level done;
    done.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Red, GearType::None, 1)}));
    // Fills the single slot, which wants 1, before the line breaks. It must follow SetMission,
    // which is what gives the panel that slot.
    done.panel->UpdateAchievementData({1});
    PutRocket(done, 0, 3);
    done.FillNormal(4, 4);
    done.FillRow(0);
    done.Break({0});
    EXPECT_TRUE(done.play->LaunchedRockets().empty()) << "no open slot, no target";
    EXPECT_TRUE(done.At(4, 4)->IsFilled);
}

// A rocket hit by another rocket is launched in its turn, but only in a later volley. The one at
// (0, 2) hits the one at (6, 6), which then flies from there to the blue block at (7, 1).
TEST(RocketLaunch, RocketTargetsRocketWhichFliesInTheNextVolley)
{
    Level l;
    l.SetMission(
        CollectMission({WantGear(GearType::Rocket, 5), Want(BlockType::Normal, BlockColor::Blue, GearType::None, 5)}));
    // Rocket is the only entry, so once no rocket is left on the board the second volley has
    // nothing to take from this list and must go on to the fixed order.
    l.play->SetCustomPriorityTargetTypes({TargetPriorityType::Rocket});
    PutRocket(l, 0, 2);
    PutRocket(l, 6, 6);
    l.FillNormal(7, 1, BlockColor::Blue);
    l.FillRow(0);
    // The routine is kept so that the end of the test can ask whether the pass is still running.
    auto routine = l.Break({0});
    ASSERT_EQ(l.play->LaunchedRockets().size(), 1u);
    EXPECT_EQ(TargetOf(l.play->LaunchedRockets()[0]), std::make_pair(6, 6));
    EXPECT_EQ(l.SlotCount(0), 2) << "both rockets collected";
    // Brackets the second volley: one launch on record at 1.25 s, two at 1.30 s.
    l.Run(1.25f);
    EXPECT_EQ(l.play->LaunchedRockets().size(), 1u);
    l.Run(0.05f);
    ASSERT_EQ(l.play->LaunchedRockets().size(), 2u) << "the second volley 1.27 s later";
    const auto& second = l.play->LaunchedRockets()[1];
    EXPECT_EQ(std::make_pair(second.FromRow, second.FromColumn), std::make_pair(6, 6));
    EXPECT_EQ(TargetOf(second), std::make_pair(7, 1)) << "no rocket left: the fixed order finds the blue block";
    EXPECT_TRUE(routine.IsRunning()) << "the pass waits for the last volley";
    // Brings the total to 2.7 s. The second volley starts at about 1.27 s and its flight lasts
    // about as long again, ending near 2.54 s.
    l.Run(1.4f);
    EXPECT_FALSE(routine.IsRunning());
}

// The second rocket chooses its target after the first has hit. With the jewel slot alone, the
// single jewel is gone by then and only one rocket is launched. With a green slot open as well,
// the second goes to (5, 0). The jewel is counted once in both cases.
TEST(RocketLaunch, TwoRocketsOneJewel)
{
    struct Case {
        bool normalSlot;
        size_t launched;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.normalSlot);
        Level l;
        std::vector<CollectData> targets{Want(BlockType::Jewel, BlockColor::Blue, GearType::None, 3)};
        if (c.normalSlot) targets.push_back(Want(BlockType::Normal, BlockColor::Green, GearType::None, 3));
        l.SetMission(CollectMission(targets));
        PutRocket(l, 0, 1);
        PutRocket(l, 0, 5);
        l.PutJewel(4, 4, BlockColor::Blue);
        l.FillNormal(5, 0, BlockColor::Green);
        // Red matches neither slot, so the blocks of the broken row cannot add to the blue jewels
        // or the green blocks.
        l.FillRow(0, BlockColor::Red);
        l.Break({0});
        ASSERT_EQ(l.play->LaunchedRockets().size(), c.launched);
        EXPECT_EQ(TargetOf(l.play->LaunchedRockets()[0]), std::make_pair(4, 4));
        if (c.normalSlot) {
            EXPECT_EQ(TargetOf(l.play->LaunchedRockets()[1]), std::make_pair(5, 0));
        }
        EXPECT_EQ(l.SlotCount(0), 1);
    }
}

TEST(RocketTargeting, FixedOrderPrefersCoversThenBoxesJewelsRocketsBlocks)
{
    // One candidate of every class; each row opens the slots named and expects the class chosen.
    struct Case {
        const char* what;
        std::vector<CollectData> open;
        std::pair<int, int> target;
    };
    const CollectData bubble = WantGear(GearType::Bubble, 1), ice = WantGear(GearType::Ice1Layer, 1),
                      bunny = WantGear(GearType::BoxBunny, 1), lemon = WantGear(GearType::BoxLemon, 1),
                      jewel = Want(BlockType::Jewel, BlockColor::Yellow, GearType::None, 1),
                      rocket = WantGear(GearType::Rocket, 1),
                      normal = Want(BlockType::Normal, BlockColor::Purple, GearType::None, 1);
    // Where several slots are open, the expected class is named last, so a search that simply
    // followed the order of the slots would give the wrong cell. A target of {-1, -1} stands for
    // no target at all.
    const std::vector<Case> table = {
        {"bubble first", {normal, rocket, jewel, lemon, ice, bubble}, {1, 1}},
        {"then ice", {normal, rocket, jewel, bunny, ice}, {2, 2}},
        {"then the box kind named", {normal, rocket, jewel, bunny}, {3, 3}},
        {"lemon box any of its cells", {normal, rocket, jewel, lemon}, {6, 6}},
        {"then jewels", {normal, rocket, jewel}, {4, 4}},
        {"then rockets", {normal, rocket}, {5, 5}},
        {"then plain blocks of the colour", {normal}, {0, 7}},
        {"a colour nobody has", {Want(BlockType::Normal, BlockColor::Orange, GearType::None, 1)}, {-1, -1}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Level l;
        l.FillNormal(1, 1, BlockColor::Red);
        l.At(1, 1)->SetBubble();
        l.FillNormal(2, 2, BlockColor::Red);
        l.At(2, 2)->SetLayer(LayerType::Ice1Layer);
        l.PutGear(GearRecord({{3, 3}}, GearType::BoxBunny));
        l.PutJewel(4, 4, BlockColor::Yellow);
        PutRocket(l, 5, 5);
        l.PutGear(LemonRecord(6, 6));
        l.FillNormal(0, 7, BlockColor::Purple);
        l.SetMission(CollectMission(c.open));
        Block* target = l.play->GetPriorityTargetBlock();
        if (c.target.first < 0) {
            EXPECT_EQ(target, nullptr);
            continue;
        }
        ASSERT_NE(target, nullptr);
        // A lemon box covers four cells and any of them may be returned, so the cell is traced
        // back to its owner, (6, 6), before the comparison.
        if (target->GearType == GearType::BoxLemon) target = target->GearData->GetOwner();
        EXPECT_EQ(std::make_pair(target->RowId, target->ColumnId), c.target);
    }
}

// The mission wants a bunny box and the board holds a doll box of another kind. The fixed order
// matches the exact kind and finds nothing; the custom BoxDoll entry accepts the other kind while
// the bunny slot is open.
TEST(RocketTargeting, CustomBoxDollTakesAnyDollBoxTheFixedOrderOnlyTheNamedKind)
{
    Level l;
    l.PutGear(GearRecord({{2, 2}, {2, 3}}, GearType::BoxPengsu));
    l.SetMission(CollectMission({WantGear(GearType::BoxBunny, 1)}));
    EXPECT_EQ(l.play->GetPriorityTargetBlock(), nullptr) << "fixed order: a bunny box is asked for, none is there";
    l.play->SetCustomPriorityTargetTypes({TargetPriorityType::BoxDoll});
    Block* target = l.play->GetPriorityTargetBlock();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GearType, GearType::BoxPengsu) << "custom: any doll box";
}

TEST(RocketTargeting, CustomListInOrderFallsThroughToTheFixedOrder)
{
    Level l;
    l.FillNormal(1, 1, BlockColor::Red);
    l.At(1, 1)->SetBubble();
    l.PutJewel(4, 4, BlockColor::Blue);
    l.FillNormal(6, 0, BlockColor::Green);
    l.SetMission(
        CollectMission({WantGear(GearType::Bubble, 2), Want(BlockType::Jewel, BlockColor::Blue, GearType::None, 1),
                        Want(BlockType::Normal, BlockColor::Green, GearType::None, 1)}));
    struct Case {
        std::vector<TargetPriorityType> custom;
        std::pair<int, int> target;
    };
    // The fixed order alone would give the bubble at (1, 1), so a result of (6, 0) or (4, 4)
    // proves that the custom list was used. In the third row neither ice nor a lemon box is on the
    // board, and the search moves on to the jewel.
    const std::vector<Case> table = {
        {{TargetPriorityType::Normal, TargetPriorityType::Bubble}, {6, 0}},
        {{TargetPriorityType::Jewel}, {4, 4}},
        {{TargetPriorityType::Ice, TargetPriorityType::BoxLemon, TargetPriorityType::Jewel}, {4, 4}},
        {{TargetPriorityType::Ice}, {1, 1}}, // nothing yields: the fixed order starts with the bubble
        {{}, {1, 1}},
    };
    for (const Case& c : table) {
        // Each call replaces the list before it. The last row relies on this: an empty list brings
        // back the fixed order.
        l.play->SetCustomPriorityTargetTypes(c.custom);
        Block* target = l.play->GetPriorityTargetBlock();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(std::make_pair(target->RowId, target->ColumnId), c.target);
    }
    // 42 is not a named priority. Setting it is accepted; the exception comes when the list is
    // used to look for a target.
    l.play->SetCustomPriorityTargetTypes({static_cast<TargetPriorityType>(42)});
    EXPECT_THROW(l.play->GetPriorityTargetBlock(), NotImplementedException);
}

// It takes two rockets to clear one covered blue block: the first pops the bubble, the second
// breaks the block. The slot wants blue blocks, so the pop adds nothing and the count ends at 1.
TEST(RocketTargeting, BubbleOverTheTargetTakesTheHitAndItStaysACandidate)
{
    Level l;
    l.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Blue, GearType::None, 5)}));
    PutRocket(l, 0, 2);
    PutRocket(l, 0, 5);
    l.FillNormal(5, 5, BlockColor::Blue);
    l.At(5, 5)->SetBubble();
    l.FillRow(0);
    l.Break({0});
    ASSERT_EQ(l.play->LaunchedRockets().size(), 2u);
    EXPECT_EQ(TargetOf(l.play->LaunchedRockets()[1]), std::make_pair(5, 5)) << "still a blue block after the pop";
    EXPECT_FALSE(l.At(5, 5)->IsFilled);
    EXPECT_EQ(l.SlotCount(0), 1);
}

// One hit takes one lemon from the box, leaving 3, and adds 1 to the slot. The marker on the
// target is then looked up among the children of the cell parent.
TEST(RocketTargeting, LemonBoxTargetIsHitThroughItsOwnerAndMarkedOnItsCentre)
{
    Level l;
    l.SetMission(CollectMission({WantGear(GearType::BoxLemon, 4)}));
    l.PutGear(LemonRecord(4, 4));
    PutRocket(l, 0, 0);
    l.FillRow(0);
    l.Break({0});
    EXPECT_EQ(l.At(4, 4)->GearData->Count(), 3);
    EXPECT_EQ(l.SlotCount(0), 1);
    Platform::Node* marker = nullptr;
    // Both the name and the active state are tested, so an inactive node of the same name is
    // passed over.
    for (Platform::Node* child : l.board->CellParent()->Children())
        if (child->Name() == LevelPlay::RocketTargetKey && child->ActiveSelf()) marker = child;
    ASSERT_NE(marker, nullptr);
    const auto centre = l.At(4, 4)->CenterTr()->Position();
    EXPECT_NEAR(marker->Position().x, centre.x, 1e-4);
    EXPECT_NEAR(marker->Position().y, centre.y, 1e-4);
    EXPECT_FLOAT_EQ(marker->LocalScale().x, l.At(4, 4)->SizeDelta().x * 0.5f);
    // Guards the position checks above: if the centre and the owner cell coincided, a marker
    // placed on the owner cell would pass them too.
    EXPECT_NE(centre, l.At(4, 4)->GetNode()->Position()) << "the 2x2 centre, not the owner cell";
}

TEST(RocketTargeting, NoFlightEffectEndsThePass)
{
    Level l;
    // Empties the pool once the level is built, so that no flight effect can be spawned for the
    // launch.
    ContentsServices::ClearPool();
    l.SetMission(CollectMission({Want(BlockType::Normal, BlockColor::Blue, GearType::None, 5)}));
    l.FillNormal(5, 5, BlockColor::Blue);
    // No rocket has been put in this cell; LaunchRocket is called directly with the cell as its
    // starting point.
    Block* rocket = l.At(0, 0);
    EXPECT_FALSE(l.play->LaunchRocket(rocket));
    EXPECT_TRUE(l.At(5, 5)->IsFilled) << "nothing is hit without a flight";
}

TEST(RocketFlight, BezierEndsAndTimings)
{
    using Platform::Vector3;
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0};
    EXPECT_EQ(RocketEffect::CubicBezierCurve(a, b, c, d, 0), a);
    EXPECT_EQ(RocketEffect::CubicBezierCurve(a, b, c, d, 1), d);
    EXPECT_EQ(RocketEffect::CubicBezierCurve(a, b, c, d, 1.5f), d) << "t is clamped";
    EXPECT_EQ(RocketEffect::CubicBezierCurve(a, b, c, d, -1), a);
    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8: x = (0 + 3 + 9 + 4) / 8 = 2 and y =
    // (0 + 6 + 6 + 0) / 8 = 1.5.
    const Vector3 mid = RocketEffect::CubicBezierCurve(a, b, c, d, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.5f);
    // The argument order differs from CubicBezierCurve: start, start handle, end, end handle. With
    // the last two swapped the result would be (2.25, 1) instead of (2, 1.5).
    const auto v = RocketEffect::GetBezierVec2({0, 0}, {1, 2}, {4, 0}, {3, 2}, 0.5f);
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.y, 1.5f);

    Level l;
    Platform::Node* node = ContentsServices::SpawnAtWorld(RocketEffect::PoolKey, l.canvas, {0, 0, 0});
    auto* rocket = node->GetComponent<RocketEffect>();
    // From the origin to a point straight below it the angle is atan2(-2, 0), which is -90
    // degrees.
    rocket->RotationToCurrentPosition({0, -2, 0});
    EXPECT_NEAR(node->Rotation(), -90.0f, 1e-3);
    bool arrived = false;
    rocket->StartCoroutine(rocket->AttractToPointAsync({2, 1, 0}, [&arrived] { arrived = true; }));
    // Read after the coroutine has started and before any time has passed. The checks bound each
    // handle instead of fixing its place: along x, it lies within 0.9 of the matching distance
    // from its own end of the path, 0 for the start and 2 for the target.
    const float reach = rocket->distanceFromStart * 0.9f;
    EXPECT_LE(std::abs(rocket->points[1].x), reach + 1e-4);
    EXPECT_LE(std::abs(rocket->points[2].x - 2.0f), rocket->distanceFromTarget * 0.9f + 1e-4);
    l.Run(1.2f);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(node->ActiveSelf());
    l.Run(0.1f);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(node->Position().x, 2.0f, 1e-4);
    EXPECT_NEAR(node->Position().y, 1.0f, 1e-4);
    EXPECT_FALSE(node->ActiveSelf()) << "back in its pool";
}
