#pragma once
// Tweens: timed changes of a value, in the style of the animation library
// the game was designed with.
//
//   Tween::Scale(node, 1.2f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//        .SetLoops(-1, LoopType::Yoyo).OnComplete([] { ... });
//   auto seq = Tween::Sequence();
//   seq.Append(Tween::Fade(image, 0, 0.5f)).AppendInterval(1).AppendCallback(fn);
//
// Timing: a tween advances by the frame's deltaTime (unscaledDeltaTime after
// SetUpdate(true)) from the frame after it was created; the delay passes
// first, then each loop takes `duration`. The start value is read when the
// delay has passed (so a tween appended to a sequence starts from where the
// previous one left it). Loops: n > 1 repeats, -1 forever; Restart jumps back
// to the start value, Yoyo plays backwards every other loop. OnComplete runs
// once at the end of the last loop, OnStepComplete at the end of every loop;
// a completed tween is killed (unless SetAutoKill(false)). Kill stops a tween
// where it is (Kill(true) first jumps to the end and completes it).
// Targets: every tween of a node is killed when the node is torn down, every
// tween of an Image/Text/CanvasGroup when that component is; Tween::Kill
// kills the tweens of one target. TweenRef is a weak handle: calling it on a
// dead tween does nothing.
// Sequences: Append places after everything so far, Join alongside the last
// appended item, Insert at a time; intervals and callbacks likewise. The
// children belong to the sequence (they no longer run on their own).
// Exceptions from callbacks are logged with the target node name; the tween
// goes on.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Platform/AnimationCurve.h"
#include "Platform/Color.h"
#include "Platform/Ease.h"
#include "Platform/Material.h"
#include "Platform/Routine.h"
#include "Platform/Vector.h"

namespace Platform {

class Engine;
class Node;
class Graphic;
class Image;
class CanvasGroup;
class TweenCore;
class SequenceTween;

enum class LoopType { Restart, Yoyo };

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<TweenCore> tween) : tween_(std::move(tween)) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetEase(AnimationCurve curve);
    TweenRef& SetDelay(float seconds);
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time (runs while the game is paused by timeScale 0).
    TweenRef& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    TweenRef& SetRelative(bool relative = true);
    TweenRef& SetAutoKill(bool autoKill);
    TweenRef& SetTarget(const void* target);
    TweenRef& OnStart(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnStepComplete(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start (values restored) and playing again.
    void Restart();

    bool IsActive() const;  // alive (not killed)
    bool IsPlaying() const; // alive and not paused
    bool IsComplete() const;
    float Duration() const; // one loop
    float Elapsed() const;  // including delay and loops
    // For routines: co_await tween.WaitForCompletion(); also ends on kill.
    WaitUntil WaitForCompletion() const;

    std::shared_ptr<TweenCore> Lock() const { return tween_.lock(); }

protected:
    std::weak_ptr<TweenCore> tween_;
};

class SequenceRef : public TweenRef {
public:
    using TweenRef::TweenRef;
    SequenceRef& Append(const TweenRef& tween);
    SequenceRef& Join(const TweenRef& tween);
    SequenceRef& Insert(float atSeconds, const TweenRef& tween);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& PrependInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    SequenceTween* Seq() const;
};

// The factories; all tweens run on the current Engine.
struct Tween {
    static TweenRef Move(Node* node, Vector3 to, float duration); // world position
    static TweenRef MoveX(Node* node, float to, float duration);
    static TweenRef MoveY(Node* node, float to, float duration);
    static TweenRef LocalMove(Node* node, Vector3 to, float duration);
    static TweenRef AnchorPos(Node* node, Vector2 to, float duration); // canvas units
    static TweenRef AnchorPosX(Node* node, float to, float duration);
    static TweenRef AnchorPosY(Node* node, float to, float duration);
    static TweenRef Scale(Node* node, float to, float duration);
    static TweenRef Scale(Node* node, Vector3 to, float duration);
    static TweenRef Rotate(Node* node, float toDegrees, float duration);
    static TweenRef SizeDelta(Node* node, Vector2 to, float duration);
    static TweenRef ColorTo(Graphic* graphic, Color to, float duration);
    static TweenRef Fade(Graphic* graphic, float toAlpha, float duration);
    static TweenRef Fade(CanvasGroup* group, float toAlpha, float duration);
    static TweenRef Fill(Image* image, float toAmount, float duration);
    static TweenRef MaterialFloat(const MaterialPtr& material, const std::string& property, float to, float duration);

    // Punch: out towards `punch` and back with decaying swings (vibrato per
    // second, elasticity 0..1 = how far the back swing goes), ends unchanged.
    static TweenRef PunchScale(Node* node, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static TweenRef PunchPosition(Node* node, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static TweenRef PunchRotation(Node* node, float punchDegrees, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // Shake: random offsets up to strength per axis, `vibrato` shakes per
    // second, each turning by up to `randomness` degrees from the reverse of
    // the last, fading to 0 when fadeOut; ends unchanged.
    static TweenRef ShakePosition(Node* node, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                                  bool fadeOut = true);
    static TweenRef ShakeAnchorPos(Node* node, float duration, Vector2 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);

    static TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                       float duration);
    static TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration);
    static TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    static TweenRef DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
    static SequenceRef Sequence();

    // Kills the tweens whose target is `target` (a node, a component, or what
    // SetTarget gave); complete = jump to the end first. Returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll();
    static bool IsTweening(const void* target);
    static int ActiveCount();
};

// --- internals shared with the engine ----------------------------------------

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<AnimationCurve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    const void* target = nullptr;
    Node* node = nullptr; // the node it writes to; kills it on teardown
    Engine* engine = nullptr;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    double elapsed = 0.0;
    bool begun = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;
    int completedLoops = 0;
    long long createdFrame = 0;

    double FullDuration() const; // delay + loops*duration (a huge number for -1)
    void GotoElapsed(double e);
    void Kill();
    void Bind(Node* boundNode);
    virtual void ForEachChild(const std::function<void(TweenCore&)>&) {}
    virtual void ResetToStart(); // for Restart(): values back, state cleared

protected:
    virtual void Begin() {}
    // A Restart loop begins again (sequences rewind their children).
    virtual void OnRestartLoop() {}
    virtual void Apply(float eased) = 0;
    void ApplyLoop(double local, int loopIndex);
    void Call(std::function<void()>& fn, const char* where);
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    void Add(std::shared_ptr<TweenCore> tween);
    // (Again) under its target, after SetTarget.
    void Index(const std::shared_ptr<TweenCore>& tween);
    void Tick(float dt, float unscaledDt, long long frame);
    int KillTarget(const void* target, bool complete = false);
    void KillNode(Node* node);
    int KillAll();
    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    void Clear();
    Engine& GetEngine() { return engine_; }

private:
    // Drops index entries of tweens that are gone.
    void PruneIndex();

    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // Every tween with a target (sequence children too), by target: a kill
    // per board cell must not scan every running tween.
    std::unordered_map<const void*, std::vector<std::weak_ptr<TweenCore>>> byTarget_;
    size_t indexedSinceSweep_ = 0;
};

} // namespace Platform
