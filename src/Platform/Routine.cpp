/*
 * Runs coroutines in step with the engine's frames. Each co_await on a wait stores its kind and
 * its data in the promise and suspends; Tick later has Resume test that wait and continue the
 * routine. Start makes the first Resume itself. Finish is the single place where a routine's frame
 * is destroyed and its owner's count lowered, whether it ended, threw or was stopped.
 */
#include "Platform/Routine.h"

#include <algorithm>

#include "Platform/Component.h"
#include "Platform/Engine.h"

namespace Platform {

namespace {
// Absorbs rounding in the clock: a wait until 0.5 ends in a frame at 0.4999995.
constexpr double TimeEpsilon = 1e-6;
double Now() { return Engine::Current().Time().time; }
double RealNow() { return Engine::Current().Time().unscaledTime; }
} // namespace

bool RoutineHandle::IsRunning() const
{
    auto s = state_.lock();
    return s && !s->finished;
}

using P = Routine::promise_type;

P::WaitAwaiter P::await_transform(const WaitForSeconds& w)
{
    kind = WaitKind::Seconds;
    until = Now() + w.Seconds;
    return {};
}

P::WaitAwaiter P::await_transform(const WaitForSecondsRealtime& w)
{
    kind = WaitKind::Realtime;
    until = RealNow() + w.Seconds;
    return {};
}

P::WaitAwaiter P::await_transform(NextFrame)
{
    kind = WaitKind::Frame;
    return {};
}

P::WaitAwaiter P::await_transform(WaitUntil w)
{
    kind = WaitKind::Until;
    predicate = std::move(w.Predicate);
    return {};
}

P::WaitAwaiter P::await_transform(WaitWhile w)
{
    kind = WaitKind::While;
    predicate = std::move(w.Predicate);
    return {};
}

P::WaitAwaiter P::await_transform(const RoutineHandle& h)
{
    kind = WaitKind::Other;
    other = h.State();
    return {};
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->owner = owner;
    state->startFrame = Engine::Current().Time().frameCount;
    if (owner) ++owner->routineCount_;
    // Listed and counted before the first Resume, since the routine may finish inside it and
    // Finish lowers the count again.
    states_.push_back(state);
    RoutineHandle handle(state);
    Resume(*state); // runs up to its first wait right now
    return handle;
}

bool RoutineScheduler::IsReady(const Routine::promise_type& p)
{
    switch (p.kind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame: return true;
    case Routine::WaitKind::Seconds: return Now() >= p.until - TimeEpsilon;
    case Routine::WaitKind::Realtime: return RealNow() >= p.until - TimeEpsilon;
    case Routine::WaitKind::Until: return !p.predicate || p.predicate();
    case Routine::WaitKind::While: return !p.predicate || !p.predicate();
    case Routine::WaitKind::Other: {
        auto s = p.other.lock();
        // A state already dropped from the list counts as ended, so awaiting an old or empty
        // handle does not hang.
        return !s || s->finished;
    }
    case Routine::WaitKind::Child: return false;
    }
    return true;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    if (state.finished || state.executing) return;
    // The innermost nested routine is the one actually waiting.
    Routine::Handle leaf = state.routine.GetHandle();
    while (leaf.promise().kind == Routine::WaitKind::Child && leaf.promise().child) leaf = leaf.promise().child;

    const Node* node = state.owner ? state.owner->GetNode() : nullptr;
    Engine& engine = Engine::Current();
    bool ready = false;
    // A predicate is game code too: a throw there ends the routine.
    if (!engine.Guard(node, "routine wait", [&] { ready = IsReady(leaf.promise()); })) {
        Finish(state);
        return;
    }
    if (!ready) return;
    leaf.promise().kind = Routine::WaitKind::None;
    // Frees whatever the predicate captured before the body goes on.
    leaf.promise().predicate = nullptr;
    // While this is set, Stop and StopAll only leave a request, because destroying a coroutine
    // frame that is running is undefined.
    state.executing = true;
    leaf.resume();
    state.executing = false;
    // The leaf is not touched again: a nested routine that ends hands control to its parent, which
    // may destroy the nested frame within this same resume.
    Routine::Handle root = state.routine.GetHandle();
    if (root.done()) {
        if (root.promise().exception) engine.ReportException(node, "routine", root.promise().exception);
        Finish(state);
    } else if (state.stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state)
{
    if (state.finished) return;
    // Set before the frame is destroyed, so a local's destructor that stops this routine again
    // finds it finished.
    state.finished = true;
    if (state.owner) --state.owner->routineCount_;
    state.owner = nullptr;
    state.routine.Reset();
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    auto s = handle.State().lock();
    if (!s || s->finished) return;
    if (s->executing)
        s->stopRequested = true; // a routine stopping itself ends at its next wait
    else
        Finish(*s);
}

void RoutineScheduler::StopAll(Component* owner)
{
    for (auto& s : states_) {
        if (s->owner != owner || s->finished) continue;
        if (s->executing)
            s->stopRequested = true;
        else
            Finish(*s);
    }
}

void RoutineScheduler::Tick(long long frame)
{
    // Indices and a fixed count are used because a resumed routine may start others, and that can
    // reallocate the vector. A routine started in frame 10 is first tested by Tick(11).
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.finished || s.startFrame >= frame) continue;
        Resume(s);
    }
    // Removal waits until the loop is over so that the indices hold.
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->executing; });
}

int RoutineScheduler::RunningCount() const
{
    return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Clear()
{
    for (auto& s : states_) Finish(*s);
    states_.clear();
}

} // namespace Platform
