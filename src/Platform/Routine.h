#pragma once
// Routines: cooperative C++20 coroutines owned by a component.
//
//   Routine BlinkAsync(Image* image) {            // parameters by value
//       co_await WaitForSeconds(0.5f);            // scaled game time
//       co_await DrennDefines::WAIT_SECONDS_50;   // the shared waits
//       co_await WaitForSecondsRealtime(1.0f);    // unscaled time
//       co_await NextFrame();
//       co_await WaitUntil([image] { return image->Color().a == 0; });
//       co_await OtherAsync();                    // nested: runs at once, we go on when it ends
//       co_await handle;                          // a routine started elsewhere
//   }
//   RoutineHandle h = component->StartCoroutine(BlinkAsync(image));
//
// StartCoroutine runs the routine at once up to its first wait. Waits are
// tested once per frame in the routine pass (after Update and the tweens,
// before LateUpdate), from the frame after the wait began; a timed wait ends
// in the first frame whose clock reached its end. A nested routine belongs
// to its parent: stopping the parent destroys it, and its exception
// propagates to the parent's co_await. All routines of a component stop when
// it is disabled or destroyed (the frames are destroyed, so locals are freed).
// An exception that leaves a routine is logged with the owner's node name
// and ends that routine only.
// Never capture a caller's locals by reference in a coroutine lambda.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/WaitForSeconds.h"

namespace Platform {

class Component;
class Routine;
struct RoutineState;

struct WaitForSecondsRealtime {
    float Seconds = 0.0f;
    constexpr explicit WaitForSecondsRealtime(float seconds) : Seconds(seconds) {}
};
struct NextFrame {};
// A condition written in the co_await itself may capture only plain values
// and pointers (trivially copyable): GCC 12 copies such a lambda's captures
// into the coroutine frame twice and destroys them three times, so a
// captured shared_ptr loses an owner and the object it shares is freed while
// others still hold it. Keep shared state in the routine's locals and
// capture a pointer to it. A condition built elsewhere (a std::function, as
// TweenRef::WaitForCompletion returns it) is not a lambda of the co_await.
template <class F>
concept PlainCondition = std::is_trivially_copyable_v<std::decay_t<F>> && std::is_invocable_r_v<bool, F&>;

struct WaitUntil {
    std::function<bool()> Predicate;
    explicit WaitUntil(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
    template <PlainCondition F>
    explicit WaitUntil(F predicate) : Predicate(std::move(predicate))
    {}
    template <class F>
    requires(!PlainCondition<F> &&
             !std::is_same_v<std::decay_t<F>, std::function<bool()>>) explicit WaitUntil(F) = delete;
};
struct WaitWhile {
    std::function<bool()> Predicate;
    explicit WaitWhile(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
    template <PlainCondition F>
    explicit WaitWhile(F predicate) : Predicate(std::move(predicate))
    {}
    template <class F>
    requires(!PlainCondition<F> &&
             !std::is_same_v<std::decay_t<F>, std::function<bool()>>) explicit WaitWhile(F) = delete;
};

// A weak reference to a started routine: stop it, ask whether it ended, or
// co_await it from another routine. Empty handles count as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    bool IsValid() const { return !state_.expired(); }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, Until, While, Child, Other };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::function<bool()> predicate;
        Handle child;                      // nested routine being awaited
        std::weak_ptr<RoutineState> other; // started routine being awaited
        std::coroutine_handle<> parent;    // set when nested
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept
            {
                auto p = h.promise().parent;
                return p ? p : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(const WaitForSeconds& w);
        WaitAwaiter await_transform(const WaitForSecondsRealtime& w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(const RoutineHandle& h);

        // Owns the nested routine's frame while the parent waits on it.
        struct ChildAwaiter {
            Handle child;
            promise_type* self;
            ChildAwaiter(Handle c, promise_type* s) : child(c), self(s) {}
            ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})), self(o.self) {}
            ChildAwaiter(const ChildAwaiter&) = delete;
            ~ChildAwaiter()
            {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle h) noexcept
            {
                child.promise().parent = h;
                self->kind = WaitKind::Child;
                self->child = child;
                return child; // the nested routine starts at once
            }
            void await_resume()
            {
                self->kind = WaitKind::None;
                self->child = {};
                if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
            }
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }
    void Reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Gives up ownership of the frame.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child)
{
    return ChildAwaiter(child.Release(), this);
}

// Book-keeping of one started (root) routine; shared with its handles.
struct RoutineState {
    Routine routine;
    Component* owner = nullptr;
    long long startFrame = 0;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
};

// Runs every started routine once per frame. Owned by the Engine.
class RoutineScheduler {
public:
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    // One pass: resumes every routine whose wait ended.
    void Tick(long long frame);
    int RunningCount() const;
    void Clear();

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    static bool IsReady(const Routine::promise_type& p);
    std::vector<std::shared_ptr<RoutineState>> states_;
};

} // namespace Platform
