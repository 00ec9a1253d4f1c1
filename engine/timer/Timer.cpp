/*
 * Keeps timers as slots in one shared pool and steps them against shared clocks. A handle is
 * looked up through TimerAccess::Live before each use, so calls on an ended timer find null and do
 * nothing. The three factories go through TimerAccess::Make; BindTo and SetTimeMode then adjust
 * the slot. Step walks the pool once per timer phase, drops timers whose owner is no longer live
 * and fires the others as their kind demands. The state is a plain static used without a lock
 * here, so calls belong on one thread.
 */
#include "engine/timer/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/scheduling/FrameClocks.h"
#include "engine/scheduling/SlotPool.h"

namespace engine {

enum class TimerKind : uint8_t { Once, Interval, EveryFrame };

struct TimerSlot : PooledSlot {
    bool bound = false;
    TimerKind kind = TimerKind::Once;
    TimeMode mode = TimeMode::Game;
    int ticksLeft = Timer::kUnlimited;
    uint32_t epoch = 0;
    // Value of TimerState::serial when the timer was made; Step uses it to pass over timers born
    // during the running step.
    uint32_t bornSerial = 0;
    double due = 0;     // clock reading of the next firing
    double period = 0;  // intervals
    Ref<Component> owner;
    std::function<void()> action;

    void Clear() {
        owner.Reset();
        action = nullptr;
    }
};

struct TimerAccess {
    static TimerSlot* Live(const Timer& t);
    static Timer Make(TimerKind kind, double seconds, std::function<void()> action);
};

namespace {

using TimerSlots = SlotPool<TimerSlot>;

struct TimerState {
    TimerSlots slots;
    FrameClocks clocks;
    uint32_t serial = 1;
    bool installed = false;
};

TimerState& S() {
    static TimerState state;
    return state;
}

void Release(uint32_t index) {
    S().slots.Release(index);
}

// Runs the action; returns false if the timer ended meanwhile (its slot is then recycled).
bool Fire(uint32_t index) {
    // The reference is read again after the action, which may itself create timers, so the pool
    // must not move its slots.
    TimerSlot& slot = S().slots[index];
    {
        TimerSlots::Hold hold(S().slots, index);
        slot.action();
    }
    return slot.alive;
}

// A one-shot has ended by the time its action runs: its handle reads inactive there.
void FireOnce(uint32_t index) {
    // The action is called after the release, so the hold has to keep it from being cleared until
    // the call returns.
    TimerSlots::Hold hold(S().slots, index);
    Release(index);
    S().slots[index].action();
}

bool OwnerLive(const TimerSlot& slot) {
    if (!slot.bound) return true;
    const Component* c = slot.owner.Get();
    // The epoch tells apart a component that was switched off and on again between two steps,
    // which would otherwise look live throughout.
    return c && c->isActiveAndEnabled() && c->activationEpoch() == slot.epoch;
}

bool Due(const TimerSlot& slot) {
    return S().clocks.Reached(slot.mode, slot.due);
}

void RunInterval(uint32_t index) {
    TimerSlot& slot = S().slots[index];
    const uint32_t generation = slot.generation;  // an action may end this timer and start another
    for (int fired = 0; Due(slot); ++fired) {
        // With a period of 0.05, a frame of one second makes 20 ticks due: 16 fire, the other four
        // are dropped, and the next is due 0.05 from now. Dropped ticks do not count against
        // ticksLeft.
        if (fired == Timer::kMaxCatchUp) {
            slot.due = S().clocks.Now(slot.mode) + slot.period;
            return;
        }
        // The schedule moves on before the action runs, so a SetTimeMode call inside it carries
        // over the time to the next tick, not to the one just fired.
        slot.due += slot.period;
        if (slot.ticksLeft > 0) --slot.ticksLeft;
        if (!Fire(index) || slot.generation != generation) return;
        // Unlimited timers stay at -1 and never reach 0. The owner is checked again because the
        // action may have disabled it, and further catch-up ticks must not fire then.
        if (slot.ticksLeft == 0 || !OwnerLive(slot)) return Release(index);
        // With a period of 0 the due time does not advance, so the loop would run to the catch-up
        // limit in every step.
        if (slot.period <= 0) return;  // once per step
    }
}

void Step() {
    TimerState& s = S();
    // A timer made between steps carries the previous serial and may run now; one made by an
    // action below carries the new serial and waits, even if it landed in a reused slot further
    // along the walk.
    ++s.serial;
    const size_t count = s.slots.size();
    for (size_t i = 0; i < count; ++i) {
        TimerSlot& slot = s.slots[i];
        if (!slot.alive || slot.bornSerial == s.serial) continue;
        const auto index = static_cast<uint32_t>(i);
        if (!OwnerLive(slot)) {
            Release(index);
            continue;
        }
        switch (slot.kind) {
            case TimerKind::EveryFrame:
                Fire(index);
                break;
            case TimerKind::Once:
                if (Due(slot)) FireOnce(index);
                break;
            case TimerKind::Interval:
                RunInterval(index);
                break;
        }
    }
}

}  // namespace

TimerSlot* TimerAccess::Live(const Timer& t) {
    return S().slots.Live(t.index_, t.generation_);
}

Timer TimerAccess::Make(TimerKind kind, double seconds, std::function<void()> action) {
    TimerState& s = S();
    const uint32_t index = s.slots.Acquire();
    TimerSlot& slot = s.slots[index];
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    // Slots are reused and Clear drops only the owner and the action, so the remaining settings
    // must be written afresh here.
    slot.bound = false;
    slot.kind = kind;
    slot.mode = TimeMode::Game;
    slot.ticksLeft = Timer::kUnlimited;
    slot.epoch = 0;
    slot.bornSerial = s.serial;
    slot.period = seconds;
    slot.due = s.clocks.Now(TimeMode::Game) + seconds;
    // Calling an empty std::function would throw, so a do-nothing action takes its place.
    slot.action = action ? std::move(action) : [] {};
    return Timer(index, slot.generation);
}

Timer Timer::After(double seconds, std::function<void()> action) {
    return TimerAccess::Make(TimerKind::Once, seconds, std::move(action));
}

Timer Timer::Interval(double period, std::function<void()> action, int ticks) {
    Timer t = TimerAccess::Make(TimerKind::Interval, period, std::move(action));
    if (ticks == 0) {
        // Zero ticks gives back a handle that is already inactive; any negative count means
        // unlimited.
        t.Dispose();
    } else if (TimerSlot* s = TimerAccess::Live(t)) {
        s->ticksLeft = ticks < 0 ? kUnlimited : ticks;
    }
    return t;
}

Timer Timer::EveryFrame(std::function<void()> action) {
    return TimerAccess::Make(TimerKind::EveryFrame, 0, std::move(action));
}

Timer& Timer::BindTo(Component* owner) {
    TimerSlot* s = TimerAccess::Live(*this);
    if (!s) return *this;
    if (!owner || !owner->isActiveAndEnabled()) {
        Dispose();
        return *this;
    }
    s->bound = true;
    s->owner.Reset(owner);
    s->epoch = owner->activationEpoch();
    return *this;
}

Timer& Timer::SetTimeMode(TimeMode mode) {
    if (TimerSlot* s = TimerAccess::Live(*this)) {
        const FrameClocks& clocks = S().clocks;
        // The time left is kept across clocks: due at 5.2 with the old clock at 5.0 leaves 0.2, so
        // with the new clock at 9.0 it becomes due at 9.2.
        const double remaining = s->due - clocks.Now(s->mode);
        s->mode = mode;
        s->due = clocks.Now(mode) + remaining;
    }
    return *this;
}

void Timer::Dispose() {
    if (TimerAccess::Live(*this)) Release(index_);
}

bool Timer::IsActive() const {
    return TimerAccess::Live(*this) != nullptr;
}

void TimerSystem::Install() {
    TimerState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.clocks.FollowFrameLoop();
    Engine::AddSystem(FramePhase::Timers, [] { Step(); });
    Engine::AddResetHook([] { Clear(); });
}

void TimerSystem::Update(float gameDelta, float unscaledDelta) {
    // The clocks move first, so a timer that falls due within this delta fires in this same call.
    S().clocks.Advance(gameDelta, unscaledDelta);
    Step();
}

void TimerSystem::Clear() {
    TimerState& s = S();
    for (size_t i = 0; i < s.slots.size(); ++i) Release(static_cast<uint32_t>(i));
}

size_t TimerSystem::activeCount() {
    return S().slots.activeCount();
}

void TimerSystem::Reserve(size_t timers) {
    S().slots.Reserve(timers);
}

}  // namespace engine
