/*
 * Drives tweens by stepping an engine by hand, then checks what they wrote to nodes, images and
 * plain floats, which callbacks ran and how many tweens are still alive. Each test gets a new
 * fixture with its own engine and root node, and tween time stands still between calls to Frames
 * or engine.Step. Many callbacks hold references to locals of the test, so those tweens have to
 * end or be killed before the locals go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Tween.h"

using namespace Platform;

namespace {
struct TweenFixture : ::testing::Test {
    Engine engine;
    Node* node = engine.CreateRoot("Target");
    // The default step of 0.1 s makes ten frames one second. 0.1 has no exact float form, so sums
    // drift a little and values caught mid-tween are compared with a tolerance.
    void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};
} // namespace

TEST_F(TweenFixture, LinearScaleHitsItsTimesAndCompletesOnce)
{
    int completed = 0;
    Tween::Scale(node, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-5);
    Frames(5);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, DelayReadsStartValueWhenItEnds)
{
    Tween::AnchorPosX(node, 100.0f, 0.5f).SetDelay(0.3f).SetEase(Ease::Linear);
    Frames(2);
    node->SetAnchoredPosition({50, 0}); // changed during the delay
    Frames(1);                          // t = 0.3: begins from 50
    EXPECT_NEAR(node->AnchoredPosition().x, 50.0f, 1e-4);
    Frames(5);
    EXPECT_NEAR(node->AnchoredPosition().x, 100.0f, 1e-4);
}

TEST_F(TweenFixture, LoopsTable)
{
    struct Row {
        int loops;
        LoopType type;
        int frames; // of 0.1 s on a 1 s tween from 0 to 10
        float value;
        int steps; // OnStepComplete count
        bool complete;
    };
    // A linear pass climbs 1 per frame. With Yoyo the second pass runs backwards, so 13 frames
    // give 10 - 3 = 7 and 20 frames end at 0, while Restart ends at 10. A loop count of -1 never
    // completes: 33 Yoyo frames are three whole passes and 3 frames of the fourth, a backward one,
    // so 7 again.
    const std::vector<Row> rows = {
        {2, LoopType::Restart, 15, 5.0f, 1, false},  {2, LoopType::Restart, 20, 10.0f, 2, true},
        {2, LoopType::Yoyo, 15, 5.0f, 1, false},     {2, LoopType::Yoyo, 13, 7.0f, 1, false},
        {2, LoopType::Yoyo, 20, 0.0f, 2, true},      {-1, LoopType::Yoyo, 33, 7.0f, 3, false},
        {-1, LoopType::Restart, 52, 2.0f, 5, false},
    };
    for (const Row& r : rows) {
        float v = 0;
        int steps = 0;
        bool complete = false;
        TweenRef t = Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetLoops(r.loops, r.type)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { complete = true; });
        Frames(r.frames);
        EXPECT_NEAR(v, r.value, 1e-3) << r.loops << " loops, " << r.frames << " frames";
        EXPECT_EQ(steps, r.steps) << r.loops << " loops, " << r.frames << " frames";
        EXPECT_EQ(complete, r.complete) << r.loops << " loops, " << r.frames << " frames";
        // The endless rows are still running here, and their lambdas refer to v, steps and
        // complete, which die with this pass of the loop.
        t.Kill();
    }
}

TEST_F(TweenFixture, UnscaledTweenRunsWhileTimeIsStopped)
{
    engine.Time().timeScale = 0.0f;
    Tween::Scale(node, 3.0f, 0.5f).SetEase(Ease::Linear);
    Node* other = engine.CreateRoot("Other");
    // SetUpdate(true) puts this tween on unscaled time, so five frames finish its 0.5 s although
    // timeScale is 0.
    Tween::Scale(other, 3.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(5);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(other->LocalScale().x, 3.0f);
}

TEST_F(TweenFixture, SequenceChainsIntervalsAndCallbacks)
{
    std::vector<std::string> seen;
    auto seq = Tween::Sequence();
    // On the timeline the first move takes 0 to 0.5 s, the callback fires at 0.5 s without taking
    // time, the interval lasts until 1.0 s, and the second move and the joined scale share 1.0 to
    // 1.5 s.
    seq.Append(Tween::AnchorPosX(node, 10.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { seen.push_back("moved"); })
        .AppendInterval(0.5f)
        .Append(Tween::AnchorPosX(node, 20.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::Scale(node, 2.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { seen.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Frames(5);
    EXPECT_NEAR(node->AnchoredPosition().x, 10.0f, 1e-4);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved"}));
    Frames(5); // interval, nothing moves
    EXPECT_NEAR(node->AnchoredPosition().x, 10.0f, 1e-4);
    // At 1.3 s the last pair is 0.3 / 0.5 = 0.6 through: 10 + 0.6 * 10 = 16 and 1 + 0.6 * 1 = 1.6.
    Frames(3);
    EXPECT_NEAR(node->AnchoredPosition().x, 16.0f, 1e-3); // second move starts from 10
    EXPECT_NEAR(node->LocalScale().x, 1.6f, 1e-3);
    Frames(2);
    EXPECT_NEAR(node->AnchoredPosition().x, 20.0f, 1e-4);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved", "done"}));
}

TEST_F(TweenFixture, PunchAndShakeEndWhereTheyStarted)
{
    node->SetAnchoredPosition({5, 5});
    Tween::PunchScale(node, {0.75f, 0.75f, 0.75f}, 0.25f, 10, 1);
    TweenRef shake = Tween::ShakeAnchorPos(node, 0.5f, {20, 20}, 10, 90, true);
    bool moved = false, grew = false;
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60);
        if (node->AnchoredPosition() != Vector2{5, 5}) moved = true;
        if (node->LocalScale().x > 1.2f) grew = true;
        EXPECT_LE(std::fabs(node->AnchoredPosition().x - 5), 20.0f + 1e-3);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(grew);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(node->AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
}

TEST_F(TweenFixture, EasesAndCurves)
{
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    for (Ease e : {Ease::OutBack, Ease::InOutBack, Ease::OutQuint, Ease::InOutSine, Ease::InSine, Ease::OutSine}) {
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f); // overshoots
    AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.0f);
    float v = 0;
    // The curve's value is the share of the way to 4, so v reaches 4 at half time and is back at 0
    // at the end: a curve need not finish on the target.
    Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 4.0f, 1.0f).SetEase(bump);
    Frames(5);
    EXPECT_NEAR(v, 4.0f, 1e-4);
    Frames(5);
    EXPECT_NEAR(v, 0.0f, 1e-4);
}

TEST_F(TweenFixture, KillByTargetAndByDestroyedNode)
{
    Image* image = node->AddComponent<Image>();
    Tween::Fade(image, 0.0f, 1.0f);
    Tween::Scale(node, 2.0f, 1.0f);
    Node* child = node->CreateChild("Child");
    auto seq = Tween::Sequence();
    seq.Append(Tween::Scale(child, 3.0f, 1.0f));
    Frames(1);
    // The fade is keyed to the image and the scale to the node, so this kill takes one and leaves
    // the other.
    EXPECT_EQ(Tween::Kill(image), 1);
    EXPECT_TRUE(Tween::IsTweening(node));
    const float alpha = image->Alpha();
    Frames(2);
    EXPECT_FLOAT_EQ(image->Alpha(), alpha);

    Node::Destroy(node);
    Frames(1); // torn down: no tween may write to it again
    EXPECT_FALSE(Tween::IsTweening(node));
    EXPECT_EQ(Tween::ActiveCount(), 1); // the sequence itself, now empty-handed
    Frames(20);                         // runs its course without touching freed memory
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenFixture, ExceptionInCallbackIsLoggedAndTweenGoesOn)
{
    std::vector<std::string> errors;
    // The sink writes into a local, so it is replaced below before errors goes out of scope.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    int completed = 0;
    Tween::Scale(node, 2.0f, 0.3f).OnUpdate([] { throw std::runtime_error("update failed"); }).OnComplete([&] {
        ++completed;
    });
    Frames(3);
    Log::SetSink({});
    // 0.3 s is three frames, and OnUpdate also runs in the one that completes the tween.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.front(), "update failed (in tween OnUpdate of 'Target')");
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f);
}

TEST_F(TweenFixture, RoutineCanAwaitTween)
{
    struct Host : Component {};
    Host* host = node->AddComponent<Host>();
    bool done = false;
    // The node and the flag are parameters because those are copied into the coroutine's frame,
    // while captures would stay behind in the lambda object.
    auto run = [](Node* n, bool* d) -> Routine {
        co_await Tween::Scale(n, 2.0f, 0.5f).WaitForCompletion();
        *d = true;
    };
    host->StartCoroutine(run(node, &done));
    Frames(4);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, RestartingSequenceReplaysCallbacksAndChildren)
{
    int starts = 0, ends = 0;
    auto seq = Tween::Sequence();
    seq.AppendCallback([&] { ++starts; })
        .Append(Tween::AnchorPosX(node, 10.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++ends; })
        .SetLoops(3, LoopType::Restart);
    Frames(7); // 0.7 s: second loop, 0.2 s in
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
    // 0.2 / 0.5 of the way from 0 to 10 is 4, which needs the loop to put the child back to its
    // start of 0.
    EXPECT_NEAR(node->AnchoredPosition().x, 4.0f, 1e-3);
    Frames(8);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_NEAR(node->AnchoredPosition().x, 10.0f, 1e-4);
    EXPECT_FALSE(seq.IsActive());
}

// Kills by target go through an index: a retargeted tween answers to its new
// target only, sequence children die with their target, and a completion
// callback that starts a tween on the same target keeps that one alive.
TEST_F(TweenFixture, KillByTargetFollowsRetargetsSequencesAndCallbacks)
{
    float a = 0, b = 0, c = 0;
    // Only the addresses of these ints matter: they stand as target keys.
    int keyA = 0, keyB = 0;
    auto moved = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    moved.SetTarget(&keyA);
    moved.SetTarget(&keyB);
    auto seq = Tween::Sequence();
    seq.Append(Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetTarget(&keyA));
    EXPECT_TRUE(Tween::IsTweening(&keyB));
    EXPECT_EQ(Tween::Kill(&keyA), 0) << "only the sequence child writes to keyA, and a child is not counted";
    EXPECT_TRUE(Tween::IsTweening(&keyB)) << "a tween moved to another target must not die with its old one";
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f) << "the sequence child was killed with its target";
    EXPECT_GT(a, 0.0f);

    Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetTarget(&keyB).OnComplete([&] {
        Tween::To([&] { return c; }, [&](float v) { c = v; }, 2.0f, 1.0f).SetTarget(&keyB);
    });
    // Passing true finishes the tweens first, so c jumps to 1 and OnComplete starts a new tween on
    // keyB in the middle of the kill. The count of 2 is moved and the first c tween; the new one
    // is neither counted nor killed.
    EXPECT_EQ(Tween::Kill(&keyB, true), 2);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(&keyB)) << "the tween its callback started";
    EXPECT_EQ(Tween::Kill(&keyB), 1);
    EXPECT_FALSE(Tween::IsTweening(&keyB));
}
