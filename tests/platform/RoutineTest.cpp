/*
 * Runs coroutines on a component of an engine that is stepped by hand, and checks when each wait
 * ends and when a coroutine's frame is freed. The routines write to a log or count ticks, so the
 * order of their steps can be compared after a known number of frames. Time moves only through the
 * steps, 0.1 seconds each unless a test says otherwise, which keeps the results independent of the
 * machine's speed. A routine belongs to the component that started it, and stops with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/DrennDefines.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"

using namespace Platform;

namespace {

class Host : public Component {};

struct RoutineFixture : ::testing::Test {
    // The engine is declared first because the host is created from it, and so it also outlives
    // the other members when the fixture is destroyed.
    Engine engine;
    Host* host = engine.CreateRoot("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

// Goes through a scaled wait, a wait of one frame and a real-time wait, with a log entry after
// each. The log is passed as a pointer, so it must outlive the routine.
Routine Waits(std::vector<std::string>* log)
{
    log->push_back("start");
    co_await WaitForSeconds(0.3f);
    log->push_back("after 0.3");
    co_await NextFrame();
    log->push_back("next frame");
    co_await WaitForSecondsRealtime(0.2f);
    log->push_back("after real 0.2");
}

Routine Child(std::vector<std::string>* log)
{
    log->push_back("child start");
    co_await WaitForSeconds(0.2f);
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log)
{
    // The child runs up to its own first wait inside this statement; the parent goes on only after
    // the child's last line.
    co_await Child(log);
    log->push_back("parent resumed");
}

Routine Guarded(std::vector<std::string>* log)
{
    // A local of a coroutine lives in its frame, so this destructor tells when the frame is freed,
    // even if the routine is stopped in the middle of its wait.
    struct Mark {
        std::vector<std::string>* log;
        ~Mark() { log->push_back("frame destroyed"); }
    } mark{log};
    co_await WaitForSeconds(10.0f);
    log->push_back("never");
}

Routine Throws()
{
    // Waiting first makes the exception come out of a later engine step and not out of
    // StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("bad routine");
}

// Never ends by itself. It counts once when started and once a frame after that, so n frames give
// n + 1 ticks.
Routine Ticker(int* ticks)
{
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

} // namespace

TEST_F(RoutineFixture, WaitsEndOnTheFrameTheirClockReaches)
{
    host->StartCoroutine(Waits(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"})); // runs at once up to its first wait
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
    Frames(1); // t = 0.3
    EXPECT_EQ(log.back(), "after 0.3");
    Frames(1);
    EXPECT_EQ(log.back(), "next frame");
    // Scaled time stands still from here, so only the two frames of 0.1 seconds of real time can
    // end the last wait.
    engine.Time().timeScale = 0.0f; // real-time waits ignore the scale
    Frames(2);
    EXPECT_EQ(log.back(), "after real 0.2");
}

TEST_F(RoutineFixture, ScaledWaitFollowsTimeScale)
{
    engine.Time().timeScale = 0.5f;
    host->StartCoroutine(Waits(&log));
    // Five frames at half speed make 0.25 seconds of scaled time, short of the 0.3 wanted.
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    Frames(1); // 6 * 0.05 = 0.3
    EXPECT_EQ(log.back(), "after 0.3");
}

TEST_F(RoutineFixture, NestedRoutineRunsAtOnceAndParentResumesWhenItEnds)
{
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent resumed"}));
}

TEST_F(RoutineFixture, ConditionAndOtherRoutineWaits)
{
    bool flag = false;
    // The values go in as parameters, which are copied into the coroutine's frame; captures would
    // stay in the lambda object and be gone if that went first.
    auto waitFlag = [](bool* f, std::vector<std::string>* l) -> Routine {
        co_await WaitUntil([f] { return *f; });
        l->push_back("flag");
    };
    RoutineHandle first = host->StartCoroutine(waitFlag(&flag, &log));
    auto waitOther = [](RoutineHandle h, std::vector<std::string>* l) -> Routine {
        co_await h;
        l->push_back("other done");
    };
    host->StartCoroutine(waitOther(first, &log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(first.IsRunning());
    flag = true;
    Frames(1);
    // Both entries come from one frame: the routine waiting on the handle resumes in the same step
    // in which the first one ends.
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "other done"}));
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(RoutineFixture, DisablingOrDestroyingTheOwnerStopsAndFreesRoutines)
{
    RoutineHandle h = host->StartCoroutine(Guarded(&log));
    // No frame is stepped before the check, so the stop and the freeing happen inside SetActive
    // itself. SetEnabled below is held to the same rule.
    host->node().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"frame destroyed"}));
    EXPECT_FALSE(h.IsRunning());
    // Inactive components cannot start routines.
    EXPECT_FALSE(host->StartCoroutine(Guarded(&log)).IsRunning());

    host->node().SetActive(true);
    log.clear();
    h = host->StartCoroutine(Guarded(&log));
    host->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"frame destroyed"}));

    host->SetEnabled(true);
    log.clear();
    h = host->StartCoroutine(Guarded(&log));
    Node::Destroy(&host->node());
    // Destroying is checked only after a step, unlike the two cases above.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"frame destroyed"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0);
}

TEST_F(RoutineFixture, StopCoroutineEndsOnlyThatRoutine)
{
    int a = 0, b = 0;
    RoutineHandle ha = host->StartCoroutine(Ticker(&a));
    host->StartCoroutine(Ticker(&b));
    Frames(2);
    host->StopCoroutine(ha);
    Frames(2);
    // One tick at the start and two frames make 3 for the stopped routine; the other gets two
    // frames more and reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineFixture, ExceptionInRoutineIsLoggedWhileLoopAndOtherRoutinesGoOn)
{
    std::vector<std::string> errors;
    // The sink is shared by the whole process and refers to the local `errors`, so it has to be
    // reset before this test can return.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    int ticks = 0;
    host->StartCoroutine(Ticker(&ticks));
    RoutineHandle bad = host->StartCoroutine(Throws());
    Frames(3);
    // Reset ahead of the ASSERT, which leaves the test when it fails and would otherwise keep a
    // sink pointing at a dead vector.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "bad routine (in routine of 'Host')");
    EXPECT_FALSE(bad.IsRunning());
    // One tick at the start and one in each of the three frames, including the frame in which the
    // other routine threw.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(engine.Time().frameCount, 3);
}

TEST_F(RoutineFixture, RoutineMayStopItsOwnHost)
{
    auto selfStop = [](Host* h, std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        // The frame cannot be freed while its own code is running, so the stop takes effect at the
        // next co_await, and the second entry is not reached.
        h->node().SetActive(false); // stops this very routine
        l->push_back("went on until the next wait");
        co_await NextFrame();
        l->push_back("never");
    };
    host->StartCoroutine(selfStop(host, &log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"went on until the next wait"}));
}

TEST_F(RoutineFixture, SharedWaitsOfTheDefinesAreAwaitable)
{
    auto run = [](std::vector<std::string>* l) -> Routine {
        co_await DrennGames::Defines::DrennDefines::WAIT_SECONDS_50;
        l->push_back("half a second");
    };
    host->StartCoroutine(run(&log));
    // Four frames make 0.4 seconds, so the wait is still open; the fifth reaches 0.5.
    Frames(4);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"half a second"}));
}

namespace {
// A wait on a shared value, as a routine waiting on a dialog's answer does:
// the frame owns the value and the condition looks at it through a pointer.
Routine WaitsOnShared(std::shared_ptr<bool> answered)
{
    // The parameter is kept in the coroutine's frame for as long as the wait, so the plain pointer
    // stays valid although it owns nothing.
    const bool* given = answered.get();
    co_await WaitUntil([given] { return *given; });
}

// A condition that owns a share of its value. It serves only for the compile-time checks on which
// conditions the waits accept.
struct SharesItsFlag {
    std::shared_ptr<bool> flag;
    bool operator()() const { return *flag; }
};
} // namespace

// A routine that waits on a shared value leaves the other owners' count as it
// was, whether its wait ends or it is stopped mid-wait; and a condition that
// would own a share itself is refused when written in the co_await.
TEST_F(RoutineFixture, AWaitOnASharedValueReleasesItOnceWhenTheRoutineEndsOrStops)
{
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "ended");
        auto answered = std::make_shared<bool>(false);
        const auto mine = answered; // a second owner, as the dialog is
        host->StartCoroutine(WaitsOnShared(answered));
        Frames(2);
        // Three owners while it waits: `answered`, `mine` and the routine's frame. Once the frame
        // is freed, exactly one of them is gone; a double release would show as 1 and a leak as 3.
        EXPECT_EQ(answered.use_count(), 3);
        if (stop) {
            host->StopAllCoroutines();
        } else {
            *answered = true;
            Frames(2);
        }
        EXPECT_EQ(answered.use_count(), 2);
    }
    static_assert(!std::is_constructible_v<WaitUntil, SharesItsFlag>);
    static_assert(!std::is_constructible_v<WaitWhile, SharesItsFlag>);
    // A ready-made std::function is still accepted.
    static_assert(std::is_constructible_v<WaitUntil, std::function<bool()>>);
}
