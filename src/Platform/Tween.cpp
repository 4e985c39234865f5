/*
 * Moves values over time and arranges such moves on timelines. A factory wraps a getter and setter
 * in a tween and registers it with the current engine's manager, which owns it; callers hold weak
 * references. Tick passes a running tween its new elapsed time, GotoElapsed turns that into a loop
 * and a time within it, ApplyLoop eases it and Apply writes the value. A sequence owns its
 * children and drives them through the same GotoElapsed, while the manager drops them. Killed
 * tweens stay in the manager's list until the end of a Tick.
 */
#include "Platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Graphic.h"
#include "Platform/Image.h"
#include "Platform/Node.h"

namespace Platform {

namespace {
// Slack in seconds when times are compared, so that summed frame steps ending a hair short of a
// boundary still reach it.
constexpr double Eps = 1e-6;

// Not clamped: an ease or curve that overshoots 1 carries the value past its end.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <typename T>
T Add(T a, T b)
{
    return a + b;
}

// A tween from the value read at start to an end value.
template <typename T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> g, std::function<void(T)> s, T to)
        : getter(std::move(g)), setter(std::move(s)), end(to)
    {}
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{}, end{}, finish{};

protected:
    void Begin() override
    {
        // Read at the first applied step, not at creation, so the tween sets out from wherever the
        // value is after the delay.
        start = getter();
        // With relative set, end is an offset: start 10 and end 5 finish at 15.
        finish = relative ? Add(start, end) : end;
    }
    void Apply(float e) override { setter(Lerp(start, finish, e)); }
};

// A tween that walks through offsets from the start value and ends there
// (punch and shake). points[0] is the start (zero offset).
template <typename T>
class PathTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    std::function<std::vector<T>()> makePoints;
    T start{};
    std::vector<T> points;

protected:
    void Begin() override
    {
        start = getter();
        points = makePoints();
    }
    void Apply(float e) override
    {
        if (points.size() < 2) return;
        const float segs = static_cast<float>(points.size() - 1);
        const float pos = std::clamp(e, 0.0f, 1.0f) * segs;
        // With 5 points and e = 0.6, pos is 2.4: 0.4 of the way from point 2 to point 3. At e = 1
        // the cap keeps i + 1 on the last point.
        size_t i = std::min(static_cast<size_t>(pos), points.size() - 2);
        const float f = pos - static_cast<float>(i);
        setter(Add(start, Lerp(points[i], points[i + 1], f)));
    }
};

class CallbackTween : public TweenCore {
protected:
    void Apply(float) override {}
};

int Iterations(float duration, int vibrato)
{
    // Vibrato counts swings per second: 10 over 0.5 s gives 5. Two is the least, which leaves one
    // point between the zero ends.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

template <typename T, typename Scale>
std::vector<T> PunchPoints(T punch, float duration, int vibrato, float elasticity, Scale scale)
{
    // For n = 4 and elasticity 0.5 the factors are 0, 1, -0.375, 0.5, 0: the swings shrink in
    // step, and every second one goes the other way, scaled by elasticity.
    const int n = Iterations(duration, vibrato);
    std::vector<T> pts{T{}};
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            pts.push_back(T{});
            break;
        }
        const float decay = static_cast<float>(n - i) / static_cast<float>(n);
        const float sign = (i % 2 == 0) ? 1.0f : -elasticity;
        pts.push_back(scale(punch, decay * sign));
    }
    return pts;
}

Engine& CurrentEngine() { return Engine::Current(); }

template <typename Core>
TweenRef Register(std::shared_ptr<Core> t, float duration, Node* node, const void* target)
{
    Engine& engine = CurrentEngine();
    t->duration = std::max(0.0f, duration);
    t->engine = &engine;
    t->Bind(node);
    t->target = target ? target : node;
    // Tick passes over a tween until a later frame than this, so the caller can finish chaining
    // settings before it moves.
    t->createdFrame = engine.Time().frameCount;
    std::weak_ptr<TweenCore> weak = t;
    engine.Tweens().Add(std::move(t));
    return TweenRef(weak);
}

template <typename T>
TweenRef MakeValue(std::function<T()> g, std::function<void(T)> s, T to, float duration, Node* node, const void* target)
{
    return Register(std::make_shared<ValueTween<T>>(std::move(g), std::move(s), to), duration, node, target);
}

std::vector<Vector2> ShakePoints(float duration, Vector2 strength, int vibrato, float randomness, bool fadeOut,
                                 Random& rng)
{
    const int n = Iterations(duration, vibrato);
    std::vector<Vector2> pts{Vector2{}};
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Each step turns half a circle, give or take randomness, so the shake swings across the
        // centre instead of circling. With randomness 90, an angle of 30 is followed by one from
        // -240 to -60.
        if (i > 0) angle = angle - 180.0f + rng.Range(-randomness, randomness);
        // With fadeOut and n = 5 the strengths are 1, 0.8, 0.6 and 0.4, then the closing zero.
        const float mag = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        pts.push_back({std::cos(rad) * strength.x * mag, std::sin(rad) * strength.y * mag});
    }
    pts.push_back(Vector2{});
    return pts;
}
} // namespace

// Sequence: items on a timeline; children are positioned from the sequence
// time instead of running on their own.
class SequenceTween : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween; // or
        std::function<void()> callback;
        // Keeps a callback to one run per forward pass; moving back before its time arms it again.
        bool fired = false;
        double lastLocal = -1;
    };
    // In the order they were added, not sorted by time.
    std::vector<Item> items;
    // Where Join places the next tween: the start of the last appended or joined one, or of the
    // last appended interval.
    double lastAppendAt = 0;
    double lastT = -1;

    // Progress times duration must equal the time on the timeline, so the default is no easing.
    SequenceTween() { ease = Ease::Linear; }

    double End() const
    {
        double end = 0;
        for (const auto& it : items) end = std::max(end, it.at + (it.tween ? ChildLength(*it.tween) : 0.0));
        return end;
    }
    // A delay of 0.5 and two loops of 1 s take 2.5 s. The delay is served once, before the first
    // loop.
    static double ChildLength(const TweenCore& t) { return t.delay + t.duration * std::max(1, t.loops); }
    double Tail() const { return std::max(End(), static_cast<double>(duration)); }
    void Refresh() { duration = static_cast<float>(std::max(End(), static_cast<double>(duration))); }

    void AddTween(double at, const TweenRef& ref)
    {
        auto t = ref.Lock();
        if (!t || t.get() == this || t->inSequence) return;
        // From here Tick neither moves nor keeps the tween; items holds the owning reference.
        t->inSequence = true;
        // An endless child would leave the sequence without an end, so it plays once.
        if (t->loops < 0) t->loops = 1;
        lastAppendAt = at;
        items.push_back({at, t, nullptr, false, -1});
        Refresh();
    }

    // Gives Kill and KillNode their way to the children, which the manager no longer lists.
    void ForEachChild(const std::function<void(TweenCore&)>& fn) override
    {
        for (auto& it : items)
            if (it.tween) fn(*it.tween);
    }

    void ResetToStart() override
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            it->fired = false;
            if (it->tween && it->tween->begun) {
                it->tween->GotoElapsed(0);
                it->tween->completed = false;
                it->tween->completedLoops = 0;
            }
            it->lastLocal = -1;
        }
        lastT = -1;
        TweenCore::ResetToStart();
    }

protected:
    void OnRestartLoop() override
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            it->fired = false;
            if (it->tween && it->tween->begun && !it->tween->killed) it->tween->GotoElapsed(0);
            it->lastLocal = -1;
        }
        // The next Apply, although at a smaller time, then counts as a forward move, and the
        // cleared callbacks run again in the new loop.
        lastT = -1;
    }

    void Apply(float e) override
    {
        const double t = static_cast<double>(e) * duration;
        if (t >= lastT) {
            for (size_t i = 0; i < items.size(); ++i) Position(items[i], t, true);
        } else {
            // Backwards, later items are set first, so an earlier tween of the same value has the
            // last word. With linear tweens from 0 to 5 in the first second and 5 to 8 in the
            // next, going back from 1.2 to 0.9 writes 5, then 4.5.
            for (size_t i = items.size(); i-- > 0;) Position(items[i], t, false);
        }
        lastT = t;
    }

private:
    void Position(Item& it, double t, bool forward)
    {
        if (it.callback) {
            if (forward && !it.fired && t + Eps >= it.at) {
                it.fired = true;
                Call(it.callback, "sequence callback");
            } else if (!forward && t + Eps < it.at) {
                it.fired = false;
            }
            return;
        }
        TweenCore& child = *it.tween;
        if (child.killed) return;
        const double length = ChildLength(child);
        // A step past the child's end is cut to its length, so the child still lands on its final
        // value.
        const double local = std::clamp(t - it.at, 0.0, length);
        // Left unstarted until its time, so that it reads its start value after the earlier
        // children have moved it.
        if (t + Eps < it.at && !child.begun) return; // not reached yet
        // A child that has ended, or waits at its start, is not written again on each step.
        if (local == it.lastLocal) return;
        it.lastLocal = local;
        child.GotoElapsed(local);
    }
};

// --- TweenCore ---------------------------------------------------------------

double TweenCore::FullDuration() const
{
    if (loops < 0) return 1e30;
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

void TweenCore::Call(std::function<void()>& fn, const char* where)
{
    if (!fn) return;
    auto copy = fn; // the callback may replace itself
    if (engine)
        engine->Guard(node, where, copy);
    else
        copy();
}

void TweenCore::ApplyLoop(double local, int loopIndex)
{
    // begun stays set for the tween's life, so the start is read and OnStart called once, even
    // after a restart.
    if (!begun) {
        begun = true;
        Begin();
        Call(onStart, "tween OnStart");
    }
    // A zero duration goes straight to the end and avoids dividing by zero.
    float p = duration > 0 ? static_cast<float>(std::clamp(local / duration, 0.0, 1.0)) : 1.0f;
    // Loops count from 0 and the odd ones run back, so a yoyo of two loops ends at its start
    // value. Flipped before easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1.0f - p;
    const float eased = curve ? curve->Evaluate(p) : EaseValue(ease, p);
    Apply(eased);
    Call(onUpdate, "tween OnUpdate");
}

// Sets the tween to an absolute time, delay included, in either direction. Tick calls it with a
// growing time; sequences also move it back.
void TweenCore::GotoElapsed(double e)
{
    if (killed) return;
    const double prev = elapsed;
    elapsed = std::max(0.0, e);
    if (elapsed + Eps < delay) {
        if (begun && prev >= delay) ApplyLoop(0, 0); // moved back before the start (sequences)
        if (completed && elapsed < prev) completed = false;
        return;
    }
    const double t = std::max(0.0, elapsed - delay);
    int loopIndex = 0;
    double local = 0;
    bool finished = false;
    if (duration <= 0) {
        finished = loops >= 0;
        loopIndex = std::max(1, loops) - 1;
        local = 0;
        if (loops < 0) loopIndex = 0;
    } else if (loops >= 0 && t + Eps >= static_cast<double>(duration) * std::max(1, loops)) {
        finished = true;
        loopIndex = std::max(1, loops) - 1;
        local = duration;
    } else {
        // At t = 1.2 with a duration of 0.5 this is loop 2 with 0.2 s inside it. The slack can
        // round up into the next loop, where the remainder would be just below zero, hence the
        // max.
        loopIndex = static_cast<int>(std::floor((t + Eps) / duration));
        local = std::max(0.0, t - static_cast<double>(loopIndex) * duration);
    }

    const int loopsDone = finished ? std::max(1, loops) : loopIndex;
    // A step seldom lands on the loop boundary; without this the loop's last values, and in a
    // sequence its last callbacks, could be passed over.
    if (loopsDone > completedLoops && loopIndex > 0 && !finished) {
        ApplyLoop(duration, loopIndex - 1); // show the end of the loop we left
        if (loopType == LoopType::Restart) OnRestartLoop();
    }
    if (duration <= 0)
        ApplyLoop(0, loopIndex), ApplyLoop(duration, loopIndex);
    else
        ApplyLoop(local, loopIndex);
    if (loopsDone > completedLoops) {
        // At most 1000 calls for one move, so a long jump over very short loops does not stall the
        // frame.
        const int steps = std::min(loopsDone - completedLoops, 1000);
        completedLoops = loopsDone;
        for (int i = 0; i < steps && !killed; ++i) Call(onStepComplete, "tween OnStepComplete");
    } else if (loopsDone < completedLoops) {
        completedLoops = loopsDone;
    }
    if (finished && !completed) {
        // Set before the callback, so that a Restart from inside it is not undone afterwards.
        completed = true;
        Call(onComplete, "tween OnComplete");
    } else if (!finished && completed) {
        completed = false;
    }
}

void TweenCore::Bind(Node* boundNode)
{
    node = boundNode;
    if (node) node->tweenCount_ += 1;
}

void TweenCore::Kill()
{
    if (killed) return;
    // Marked first, so a Kill from within the callbacks below returns at once.
    killed = true;
    ForEachChild([](TweenCore& c) { c.Kill(); });
    if (node) {
        node->tweenCount_ -= 1;
        node = nullptr;
    }
    Call(onKill, "tween OnKill");
}

void TweenCore::ResetToStart()
{
    // A tween that has begun puts its value back to the start; one that never began has nothing to
    // put back.
    if (begun) ApplyLoop(0, 0);
    elapsed = 0;
    completed = false;
    completedLoops = 0;
}

// --- TweenRef ----------------------------------------------------------------

#define WITH_TWEEN(body)                                                                                               \
    if (auto t = tween_.lock(); t && !t->killed) {                                                                     \
        body;                                                                                                          \
    }                                                                                                                  \
    return *this

// Like the setters below, ignored for a killed or vanished tween. The curve is cleared because
// ApplyLoop prefers it to the ease.
TweenRef& TweenRef::SetEase(Ease e) { WITH_TWEEN(t->ease = e; t->curve.reset()); }
TweenRef& TweenRef::SetEase(AnimationCurve c) { WITH_TWEEN(t->curve = std::make_shared<AnimationCurve>(std::move(c))); }
TweenRef& TweenRef::SetDelay(float s) { WITH_TWEEN(t->delay = std::max(0.0f, s)); }
// Zero loops count as one; a negative number repeats without end.
TweenRef& TweenRef::SetLoops(int l, LoopType type) { WITH_TWEEN(t->loops = l == 0 ? 1 : l; t->loopType = type); }
TweenRef& TweenRef::SetUpdate(bool u) { WITH_TWEEN(t->unscaled = u); }
// Read by value tweens as they begin, so a later change has no effect.
TweenRef& TweenRef::SetRelative(bool r) { WITH_TWEEN(t->relative = r); }
TweenRef& TweenRef::SetAutoKill(bool a) { WITH_TWEEN(t->autoKill = a); }
TweenRef& TweenRef::SetTarget(const void* target)
{
    WITH_TWEEN(if (t->target != target) {
        t->target = target;
        // The entry under the old target stays until a sweep; lookups skip it because the tween's
        // target no longer matches.
        if (target && t->engine) t->engine->Tweens().Index(t);
    });
}
TweenRef& TweenRef::OnStart(std::function<void()> fn) { WITH_TWEEN(t->onStart = std::move(fn)); }
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) { WITH_TWEEN(t->onUpdate = std::move(fn)); }
TweenRef& TweenRef::OnStepComplete(std::function<void()> fn) { WITH_TWEEN(t->onStepComplete = std::move(fn)); }
TweenRef& TweenRef::OnComplete(std::function<void()> fn) { WITH_TWEEN(t->onComplete = std::move(fn)); }
TweenRef& TweenRef::OnKill(std::function<void()> fn) { WITH_TWEEN(t->onKill = std::move(fn)); }
#undef WITH_TWEEN

void TweenRef::Kill(bool complete)
{
    auto t = tween_.lock();
    if (!t || t->killed) return;
    // The huge length of an endless tween would not fit the loop index in GotoElapsed, so the
    // length of one loop is used.
    if (complete) t->GotoElapsed(t->loops < 0 ? t->delay + t->duration : t->FullDuration());
    t->Kill();
}

void TweenRef::Complete()
{
    auto t = tween_.lock();
    if (!t || t->killed || t->loops < 0) return;
    t->GotoElapsed(t->FullDuration());
    if (t->autoKill) t->Kill();
}

void TweenRef::Pause()
{
    // Tick heeds this flag; a sequence positions a paused child all the same.
    if (auto t = tween_.lock()) t->paused = true;
}
void TweenRef::Play()
{
    if (auto t = tween_.lock()) t->paused = false;
}
void TweenRef::Restart()
{
    auto t = tween_.lock();
    if (!t || t->killed) return;
    t->ResetToStart();
    t->paused = false;
}

bool TweenRef::IsActive() const
{
    auto t = tween_.lock();
    return t && !t->killed;
}
bool TweenRef::IsPlaying() const
{
    auto t = tween_.lock();
    return t && !t->killed && !t->paused && !t->completed;
}
bool TweenRef::IsComplete() const
{
    // Still true for a killed tween that had completed, but false once the object is freed.
    auto t = tween_.lock();
    return t && t->completed;
}
float TweenRef::Duration() const
{
    auto t = tween_.lock();
    return t ? t->duration : 0.0f;
}
float TweenRef::Elapsed() const
{
    auto t = tween_.lock();
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

WaitUntil TweenRef::WaitForCompletion() const
{
    // The weak reference does not keep the tween alive; one that is gone counts as ended, so
    // nobody waits for it.
    std::weak_ptr<TweenCore> weak = tween_;
    // Built here, outside any co_await, so it may own its weak reference.
    std::function<bool()> ended = [weak] {
        auto t = weak.lock();
        return !t || t->killed || t->completed;
    };
    return WaitUntil(std::move(ended));
}

// --- SequenceRef -------------------------------------------------------------

SequenceTween* SequenceRef::Seq() const
{
    auto t = tween_.lock();
    return t && !t->killed ? dynamic_cast<SequenceTween*>(t.get()) : nullptr;
}

SequenceRef& SequenceRef::Append(const TweenRef& tween)
{
    // After a tween of 1 s, an appended one of 2 s starts at 1, a joined one also at 1, and the
    // next appended one at 3 if the joined one is no longer than 2 s.
    if (auto* s = Seq()) s->AddTween(s->Tail(), tween);
    return *this;
}

SequenceRef& SequenceRef::Join(const TweenRef& tween)
{
    if (auto* s = Seq()) s->AddTween(s->lastAppendAt, tween);
    return *this;
}

SequenceRef& SequenceRef::Insert(float at, const TweenRef& tween)
{
    if (auto* s = Seq()) {
        // Put back afterwards, so an inserted tween does not change where Join goes.
        const double keep = s->lastAppendAt;
        s->AddTween(at, tween);
        s->lastAppendAt = keep;
    }
    return *this;
}

SequenceRef& SequenceRef::AppendInterval(float seconds)
{
    if (auto* s = Seq()) {
        // Set before the interval is added: a Join that follows starts with the interval, an
        // Append after it.
        s->lastAppendAt = s->Tail();
        s->duration = static_cast<float>(s->Tail() + seconds);
    }
    return *this;
}

SequenceRef& SequenceRef::PrependInterval(float seconds)
{
    if (auto* s = Seq()) {
        for (auto& it : s->items) it.at += seconds;
        s->duration += seconds;
        s->lastAppendAt += seconds;
    }
    return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn)
{
    if (auto* s = Seq()) s->items.push_back({s->Tail(), nullptr, std::move(fn)});
    return *this;
}

SequenceRef& SequenceRef::InsertCallback(float at, std::function<void()> fn)
{
    if (auto* s = Seq()) {
        s->items.push_back({at, nullptr, std::move(fn)});
        // A callback beyond the end lengthens the sequence, or the time would not reach it.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

// --- factories -----------------------------------------------------------------

TweenRef Tween::Move(Node* n, Vector3 to, float d)
{
    // The lambdas keep a bare pointer, as in the other node factories, so the tween must be killed
    // before the node goes; KillNode finds it by the node bound here.
    return MakeValue<Vector3>([n] { return n->Position(); }, [n](Vector3 v) { n->SetPosition(v); }, to, d, n, n);
}
TweenRef Tween::MoveX(Node* n, float to, float d)
{
    return MakeValue<float>([n] { return n->Position().x; },
                            [n](float v) {
                                // The position is read anew at each step, so a MoveY can run
                                // beside this without either undoing the other.
                                auto p = n->Position();
                                p.x = v;
                                n->SetPosition(p);
                            },
                            to, d, n, n);
}
TweenRef Tween::MoveY(Node* n, float to, float d)
{
    return MakeValue<float>([n] { return n->Position().y; },
                            [n](float v) {
                                auto p = n->Position();
                                p.y = v;
                                n->SetPosition(p);
                            },
                            to, d, n, n);
}
TweenRef Tween::LocalMove(Node* n, Vector3 to, float d)
{
    return MakeValue<Vector3>([n] { return n->LocalPosition(); }, [n](Vector3 v) { n->SetLocalPosition(v); }, to, d, n,
                              n);
}
TweenRef Tween::AnchorPos(Node* n, Vector2 to, float d)
{
    return MakeValue<Vector2>([n] { return n->AnchoredPosition(); }, [n](Vector2 v) { n->SetAnchoredPosition(v); }, to,
                              d, n, n);
}
TweenRef Tween::AnchorPosX(Node* n, float to, float d)
{
    return MakeValue<float>([n] { return n->AnchoredPosition().x; },
                            [n](float v) {
                                n->SetAnchoredPosition({v, n->AnchoredPosition().y});
                            },
                            to, d, n, n);
}
TweenRef Tween::AnchorPosY(Node* n, float to, float d)
{
    return MakeValue<float>([n] { return n->AnchoredPosition().y; },
                            [n](float v) {
                                n->SetAnchoredPosition({n->AnchoredPosition().x, v});
                            },
                            to, d, n, n);
}
TweenRef Tween::Scale(Node* n, float to, float d) { return Scale(n, Vector3{to, to, to}, d); }
TweenRef Tween::Scale(Node* n, Vector3 to, float d)
{
    return MakeValue<Vector3>([n] { return n->LocalScale(); }, [n](Vector3 v) { n->SetLocalScale(v); }, to, d, n, n);
}
TweenRef Tween::Rotate(Node* n, float to, float d)
{
    // Angles blend as plain numbers: from 350 to 10 the node turns back through 180, not the short
    // way.
    return MakeValue<float>([n] { return n->LocalRotation(); }, [n](float v) { n->SetLocalRotation(v); }, to, d, n, n);
}
TweenRef Tween::SizeDelta(Node* n, Vector2 to, float d)
{
    return MakeValue<Vector2>([n] { return n->SizeDelta(); }, [n](Vector2 v) { n->SetSizeDelta(v); }, to, d, n, n);
}
TweenRef Tween::ColorTo(Graphic* g, Color to, float d)
{
    return MakeValue<Color>([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, d, g->GetNode(), g);
}
TweenRef Tween::Fade(Graphic* g, float to, float d)
{
    return MakeValue<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, d, g->GetNode(), g);
}
TweenRef Tween::Fade(CanvasGroup* cg, float to, float d)
{
    return MakeValue<float>([cg] { return cg->Alpha; }, [cg](float a) { cg->Alpha = a; }, to, d, cg->GetNode(), cg);
}
TweenRef Tween::Fill(Image* img, float to, float d)
{
    return MakeValue<float>([img] { return img->FillAmount(); }, [img](float a) { img->SetFillAmount(a); }, to, d,
                            img->GetNode(), img);
}
TweenRef Tween::MaterialFloat(const MaterialPtr& m, const std::string& prop, float to, float d)
{
    Material* raw = m.get();
    return MakeValue<float>([m, prop] { return m->GetFloat(prop); }, [m, prop](float v) { m->SetFloat(prop, v); }, to,
                            d, nullptr, raw);
}

TweenRef Tween::PunchScale(Node* n, Vector3 punch, float d, int vibrato, float elasticity)
{
    auto t = std::make_shared<PathTween<Vector3>>();
    t->getter = [n] { return n->LocalScale(); };
    t->setter = [n](Vector3 v) { n->SetLocalScale(v); };
    t->makePoints = [=] {
        return PunchPoints(punch, d, vibrato, elasticity, [](Vector3 p, float s) { return p * s; });
    };
    // The points already carry the decay, so each segment gets an equal share of the time.
    t->ease = Ease::Linear;
    return Register(t, d, n, n);
}
TweenRef Tween::PunchPosition(Node* n, Vector3 punch, float d, int vibrato, float elasticity)
{
    auto t = std::make_shared<PathTween<Vector3>>();
    t->getter = [n] { return n->LocalPosition(); };
    t->setter = [n](Vector3 v) { n->SetLocalPosition(v); };
    t->makePoints = [=] {
        return PunchPoints(punch, d, vibrato, elasticity, [](Vector3 p, float s) { return p * s; });
    };
    t->ease = Ease::Linear;
    return Register(t, d, n, n);
}
TweenRef Tween::PunchRotation(Node* n, float punch, float d, int vibrato, float elasticity)
{
    auto t = std::make_shared<PathTween<float>>();
    t->getter = [n] { return n->LocalRotation(); };
    t->setter = [n](float v) { n->SetLocalRotation(v); };
    t->makePoints = [=] { return PunchPoints(punch, d, vibrato, elasticity, [](float p, float s) { return p * s; }); };
    t->ease = Ease::Linear;
    return Register(t, d, n, n);
}
TweenRef Tween::ShakePosition(Node* n, float d, Vector2 strength, int vibrato, float randomness, bool fadeOut)
{
    auto t = std::make_shared<PathTween<Vector2>>();
    Random* rng = &CurrentEngine().EffectsRandom();
    t->getter = [n] { return n->Position().XY(); };
    t->setter = [n](Vector2 v) { n->SetPosition({v.x, v.y, n->Position().z}); };
    t->makePoints = [=] { return ShakePoints(d, strength, vibrato, randomness, fadeOut, *rng); };
    t->ease = Ease::Linear;
    return Register(t, d, n, n);
}
TweenRef Tween::ShakeAnchorPos(Node* n, float d, Vector2 strength, int vibrato, float randomness, bool fadeOut)
{
    auto t = std::make_shared<PathTween<Vector2>>();
    Random* rng = &CurrentEngine().EffectsRandom();
    t->getter = [n] { return n->AnchoredPosition(); };
    t->setter = [n](Vector2 v) { n->SetAnchoredPosition(v); };
    t->makePoints = [=] { return ShakePoints(d, strength, vibrato, randomness, fadeOut, *rng); };
    t->ease = Ease::Linear;
    return Register(t, d, n, n);
}

TweenRef Tween::To(std::function<float()> g, std::function<void(float)> s, float to, float d)
{
    // KillNode and Kill by target miss this tween unless SetTarget is used, so what g and s
    // capture must last as long as it runs.
    return MakeValue<float>(std::move(g), std::move(s), to, d, nullptr, nullptr);
}
TweenRef Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to, float d)
{
    return MakeValue<Vector2>(std::move(g), std::move(s), to, d, nullptr, nullptr);
}
TweenRef Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to, float d)
{
    return MakeValue<Vector3>(std::move(g), std::move(s), to, d, nullptr, nullptr);
}
TweenRef Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color to, float d)
{
    return MakeValue<Color>(std::move(g), std::move(s), to, d, nullptr, nullptr);
}

TweenRef Tween::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime)
{
    auto ref = Register(std::make_shared<CallbackTween>(), 0.0f, nullptr, nullptr);
    // Completing is what runs fn, at the first tick past the delay and not in the frame of the
    // call. A plain Kill before that drops it.
    ref.SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(fn));
    return ref;
}

SequenceRef Tween::Sequence()
{
    auto ref = Register(std::make_shared<SequenceTween>(), 0.0f, nullptr, nullptr);
    return SequenceRef(ref.Lock());
}

int Tween::Kill(const void* target, bool complete) { return CurrentEngine().Tweens().KillTarget(target, complete); }
int Tween::KillAll() { return CurrentEngine().Tweens().KillAll(); }
bool Tween::IsTweening(const void* target) { return CurrentEngine().Tweens().IsTweening(target); }
int Tween::ActiveCount() { return CurrentEngine().Tweens().ActiveCount(); }

// --- manager -----------------------------------------------------------------

void TweenManager::Add(std::shared_ptr<TweenCore> tween)
{
    if (tween->target) Index(tween);
    tweens_.push_back(std::move(tween));
}

void TweenManager::Index(const std::shared_ptr<TweenCore>& tween)
{
    byTarget_[tween->target].push_back(tween);
    // Killed tweens leave dead entries in the index. Sweeping only after a number of additions
    // that grows with the list keeps the cost low: with 100 tweens, at the 457th.
    if (++indexedSinceSweep_ > 256 + 2 * tweens_.size()) PruneIndex();
}

void TweenManager::PruneIndex()
{
    indexedSinceSweep_ = 0;
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        const void* key = it->first;
        std::erase_if(it->second, [key](const auto& w) {
            const auto t = w.lock();
            return !t || t->killed || t->target != key;
        });
        it = it->second.empty() ? byTarget_.erase(it) : std::next(it);
    }
}

void TweenManager::Tick(float dt, float unscaledDt, long long frame)
{
    // Callbacks may append tweens: those wait for a later frame, and going by index survives the
    // vector growing.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& t = *tweens_[i];
        if (t.killed || t.inSequence || t.paused || t.completed || t.createdFrame >= frame) continue;
        t.GotoElapsed(t.elapsed + (t.unscaled ? unscaledDt : dt));
        if (t.completed && t.autoKill) t.Kill();
    }
    // Removed after the loop, so no index shifts while callbacks run.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->inSequence; });
}

int TweenManager::KillTarget(const void* target, bool complete)
{
    if (!target) return 0;
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return 0;
    // A copy: completion callbacks may start new tweens on the same target.
    std::vector<std::shared_ptr<TweenCore>> live;
    live.reserve(found->second.size());
    for (const auto& w : found->second)
        if (auto t = w.lock(); t && !t->killed && t->target == target) live.push_back(std::move(t));
    // Erased before callbacks run, so tweens they start on this target get a new entry and are not
    // killed here.
    byTarget_.erase(found);
    int killed = 0;
    for (const auto& t : live) {
        // A callback of an earlier tween may have killed this one, and a tween retargeted away and
        // back is listed twice.
        if (t->killed || t->inSequence) continue;
        TweenRef(t).Kill(complete);
        ++killed;
    }
    // Children of sequences writing to a component that is going away.
    if (!complete)
        for (const auto& t : live)
            if (!t->killed && t->inSequence) t->Kill();
    // What is still alive (a completed kill leaves sequence children, a
    // callback may have started more) stays indexed.
    for (const auto& t : live)
        if (!t->killed) byTarget_[target].push_back(t);
    return killed;
}

void TweenManager::KillNode(Node* node)
{
    std::function<void(TweenCore&)> visit = [&](TweenCore& t) {
        if (t.killed) return;
        // node must not be null, or unbound tweens would match.
        if (t.node == node) {
            t.Kill();
            return;
        }
        // A sequence loses just its children on this node and plays on with the rest.
        t.ForEachChild(visit);
    };
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto keep = tweens_[i];
        visit(*keep);
    }
}

int TweenManager::KillAll()
{
    int n = 0;
    // The size is read on each turn, so tweens started by onKill callbacks are killed too.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (!t->killed && !t->inSequence) {
            t->Kill();
            ++n;
        }
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) const
{
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [target](const auto& w) {
        const auto t = w.lock();
        return t && !t->killed && !t->inSequence && t->target == target;
    });
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->inSequence; }));
}

void TweenManager::Clear()
{
    for (auto& t : tweens_) {
        // Dropped so that clearing does not call it. Kill still lowers the node's count, so bound
        // nodes must exist until then.
        t->onKill = nullptr;
        t->Kill();
    }
    tweens_.clear();
    byTarget_.clear();
}

} // namespace Platform
