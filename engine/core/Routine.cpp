/*
 * Runs coroutines in steps, one shared list holding the state of each started routine. Start takes
 * over the frame and runs the first step at once; ResumeAll later steps the routines whose wait is
 * over, then drops the stopped ones. Stopping and normal completion both end in Finish, which
 * alone destroys a started frame.
 */
#include "engine/core/Routine.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RoutineState>>& States() {
    static auto* states = new std::vector<std::shared_ptr<RoutineState>>;  // never destroyed
    return *states;
}

// Seconds compare with a little slack so 12 frames of 1/60 s make exactly 0.2 s.
constexpr double kClockSlack = 1e-6;

bool Ready(RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return Time::frameCount() > w.afterFrame;
        case RoutineWait::Kind::GameSeconds: return Time::time() + kClockSlack >= w.until;
        case RoutineWait::Kind::RealSeconds: return Time::unscaledTime() + kClockSlack >= w.until;
        case RoutineWait::Kind::Condition: return !w.condition || w.condition();
    }
    return true;
}

// A routine may stop itself from inside its own step. Its frame cannot be destroyed while
// executing, so only the flag is set and StepOnce calls Finish again once the step returns.
void Finish(RoutineState& s) {
    s.stopped = true;
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void StepOnce(RoutineState& s) {
    auto& promise = s.handle.promise();
    // Cleared before resuming, since the next co_await stores a fresh wait in the promise.
    promise.wait = RoutineWait{};
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.stopped || s.handle.done()) Finish(s);
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A routine threw an exception");
    std::abort();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineHandle::Stop() {
    if (state_) RoutineScheduler::Stop(*state_);
}

namespace detail {
double GameClock() { return Time::time(); }
double RealClock() { return Time::unscaledTime(); }
uint64_t FrameClock() { return Time::frameCount(); }
}  // namespace detail

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // From here the frame is no longer freed by the Routine destructor, so the refusal below must
    // destroy it by hand.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("A routine cannot start on an inactive or disabled component");
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = owner;
    States().push_back(state);
    // The routine may finish within this step; the returned handle then already reports not
    // running.
    StepOnce(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::ResumeAll() {
    auto& states = States();
    // Routines started during this pass ran their first step already; they wait for next frame.
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the state itself, not the list slot, so it survives the list growing when a
        // step starts another routine.
        RoutineState& s = *states[i];
        if (s.stopped) continue;
        if (Ready(s.handle.promise().wait)) StepOnce(s);
    }
    // Removal waits until the loop is over, so indices stay valid during the pass.
    std::erase_if(states, [](const std::shared_ptr<RoutineState>& s) { return s->stopped; });
}

void RoutineScheduler::Stop(RoutineState& state) { Finish(state); }

size_t RoutineScheduler::RunningCount() {
    size_t n = 0;
    for (auto& s : States()) n += !s->stopped;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& s : States()) Finish(*s);
    States().clear();
}

}  // namespace engine
