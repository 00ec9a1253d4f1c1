#pragma once
// Routines: per-frame coroutines owned by a component.
//
//   engine::Routine Blink(Node* n) {
//       for (;;) {
//           n->SetActive(!n->activeSelf());
//           co_await engine::WaitForSeconds(0.5f);   // game time
//       }
//   }
//   handle = component->StartRoutine(Blink(node));   // first step runs here
//
// Waits: NextFrame, WaitForSeconds (game time), WaitForSecondsRealtime (unscaled time), WaitUntil,
// WaitWhile, WaitForRoutine. Routines resume in the frame's routine phase, after updates. A routine
// stops when its component stops being live (deactivated, disabled, destroyed) or by its handle.

#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Condition } kind = Kind::None;
    double until = 0;        // clock value to reach (seconds)
    uint64_t afterFrame = 0; // NextFrame: resume once the frame count is past this
    std::function<bool()> condition;  // Condition: resume once true
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Scheduler-side state of one started routine.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Ref<Component> owner;
    bool running = false;   // inside a step right now
    bool stopped = false;   // asked to stop, or finished
};

// Handle to a started routine; empty by default. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->stopped; }
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
double GameClock();
double RealClock();
uint64_t FrameClock();
}  // namespace detail

// What `co_await` takes: one concrete awaiter type for every kind of wait (clang 14's coroutine
// splitting has crashed on a distinct awaiter type per branch).
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() {
    RoutineAwaiter a;
    a.wait.kind = RoutineWait::Kind::NextFrame;
    a.wait.afterFrame = detail::FrameClock();
    return a;
}
inline RoutineAwaiter WaitForSeconds(double seconds) {
    RoutineAwaiter a;
    a.wait.kind = RoutineWait::Kind::GameSeconds;
    a.wait.until = detail::GameClock() + seconds;
    return a;
}
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
    RoutineAwaiter a;
    a.wait.kind = RoutineWait::Kind::RealSeconds;
    a.wait.until = detail::RealClock() + seconds;
    return a;
}
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineAwaiter a;
    a.wait.kind = RoutineWait::Kind::Condition;
    a.wait.condition = std::move(condition);
    return a;
}
inline RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
inline RoutineAwaiter WaitForRoutine(RoutineHandle other) {
    return WaitUntil([other] { return !other.IsRunning(); });
}

// Drives every started routine. The engine calls ResumeAll once per frame.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void ResumeAll();
    static void Stop(RoutineState& state);
    static size_t RunningCount();
    static void Clear();  // tests: drop every routine
};

}  // namespace engine
