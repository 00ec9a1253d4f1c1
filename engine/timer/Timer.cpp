#include "engine/timer/Timer.h"

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

enum class TimerKind : uint8_t { Once, Interval, EveryFrame };

struct TimerSlot {
    uint32_t generation = 1;
    bool alive = false;
    bool bound = false;
    TimerKind kind = TimerKind::Once;
    TimeMode mode = TimeMode::Game;
    int ticksLeft = Timer::kUnlimited;
    uint32_t epoch = 0;
    uint32_t bornSerial = 0;
    double due = 0;     // clock reading of the next firing
    double period = 0;  // intervals
    Ref<Component> owner;
    std::function<void()> action;
};

struct TimerAccess {
    static TimerSlot* Live(const Timer& t);
    static Timer Make(TimerKind kind, double seconds, std::function<void()> action);
};

namespace {

// 0.2 s must be exactly 12 frames of 1/60 s although the clock adds up float frame times.
constexpr double kClockSlack = 1e-6;

constexpr uint32_t kNone = UINT32_MAX;

struct TimerState {
    std::deque<TimerSlot> slots;  // a deque: slots never move while an action runs from one
    std::vector<uint32_t> freeSlots;
    uint32_t firing = kNone;  // the slot whose action runs now; recycled after it returns
    double clock[2] = {0, 0};
    uint32_t serial = 1;
    size_t active = 0;
    bool installed = false;
};

TimerState& S() {
    static TimerState state;
    return state;
}

double& ClockOf(TimeMode mode) {
    return S().clock[mode == TimeMode::Game ? 0 : 1];
}

void Recycle(uint32_t index) {
    TimerSlot& slot = S().slots[index];
    slot.owner.Reset();
    slot.action = nullptr;
    S().freeSlots.push_back(index);
}

void Release(uint32_t index) {
    TimerState& s = S();
    TimerSlot& slot = s.slots[index];
    if (!slot.alive) return;
    slot.alive = false;
    if (++slot.generation == 0) slot.generation = 1;
    --s.active;
    if (index != s.firing) Recycle(index);
}

// Runs the action; returns false if the timer ended meanwhile (its slot is then recycled).
bool Fire(uint32_t index) {
    TimerState& s = S();
    TimerSlot& slot = s.slots[index];
    const uint32_t outer = s.firing;
    s.firing = index;
    slot.action();
    s.firing = outer;
    if (slot.alive) return true;
    Recycle(index);
    return false;
}

// A one-shot has ended by the time its action runs: its handle reads inactive there.
void FireOnce(uint32_t index) {
    TimerState& s = S();
    TimerSlot& slot = s.slots[index];
    const uint32_t outer = s.firing;
    s.firing = index;
    Release(index);
    slot.action();
    s.firing = outer;
    Recycle(index);
}

bool OwnerLive(const TimerSlot& slot) {
    if (!slot.bound) return true;
    const Component* c = slot.owner.Get();
    return c && c->isActiveAndEnabled() && c->activationEpoch() == slot.epoch;
}

bool Due(const TimerSlot& slot) {
    return ClockOf(slot.mode) + kClockSlack >= slot.due;
}

void RunInterval(uint32_t index) {
    TimerSlot& slot = S().slots[index];
    const uint32_t generation = slot.generation;  // an action may end this timer and start another
    for (int fired = 0; Due(slot); ++fired) {
        if (fired == Timer::kMaxCatchUp) {
            slot.due = ClockOf(slot.mode) + slot.period;
            return;
        }
        slot.due += slot.period;
        if (slot.ticksLeft > 0) --slot.ticksLeft;
        if (!Fire(index) || slot.generation != generation) return;
        if (slot.ticksLeft == 0 || !OwnerLive(slot)) return Release(index);
        if (slot.period <= 0) return;  // once per step
    }
}

void Step() {
    TimerState& s = S();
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

void AdvanceClocks(float gameDelta, float unscaledDelta) {
    ClockOf(TimeMode::Game) += gameDelta > 0 ? gameDelta : 0;
    ClockOf(TimeMode::Unscaled) += unscaledDelta > 0 ? unscaledDelta : 0;
}

}  // namespace

TimerSlot* TimerAccess::Live(const Timer& t) {
    TimerState& s = S();
    if (t.generation_ == 0 || t.index_ >= s.slots.size()) return nullptr;
    TimerSlot& slot = s.slots[t.index_];
    return slot.alive && slot.generation == t.generation_ ? &slot : nullptr;
}

Timer TimerAccess::Make(TimerKind kind, double seconds, std::function<void()> action) {
    TimerState& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    TimerSlot& slot = s.slots[index];
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    slot.alive = true;
    slot.bound = false;
    slot.kind = kind;
    slot.mode = TimeMode::Game;
    slot.ticksLeft = Timer::kUnlimited;
    slot.epoch = 0;
    slot.bornSerial = s.serial;
    slot.period = seconds;
    slot.due = ClockOf(TimeMode::Game) + seconds;
    slot.action = action ? std::move(action) : [] {};
    ++s.active;
    return Timer(index, slot.generation);
}

Timer Timer::After(double seconds, std::function<void()> action) {
    return TimerAccess::Make(TimerKind::Once, seconds, std::move(action));
}

Timer Timer::Interval(double period, std::function<void()> action, int ticks) {
    Timer t = TimerAccess::Make(TimerKind::Interval, period, std::move(action));
    if (ticks == 0) {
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
        const double remaining = s->due - ClockOf(s->mode);
        s->mode = mode;
        s->due = ClockOf(mode) + remaining;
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
    Engine::AddSystem(FramePhase::Input,
                      [] { AdvanceClocks(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Engine::AddSystem(FramePhase::Timers, [] { Step(); });
    Engine::AddResetHook([] { Clear(); });
}

void TimerSystem::Update(float gameDelta, float unscaledDelta) {
    AdvanceClocks(gameDelta, unscaledDelta);
    Step();
}

void TimerSystem::Clear() {
    TimerState& s = S();
    for (size_t i = 0; i < s.slots.size(); ++i) Release(static_cast<uint32_t>(i));
}

size_t TimerSystem::activeCount() {
    return S().active;
}

void TimerSystem::Reserve(size_t timers) {
    TimerState& s = S();
    const size_t before = s.slots.size();
    if (timers <= before) return;
    s.slots.resize(timers);
    s.freeSlots.reserve(timers);
    for (size_t i = timers; i-- > before;) s.freeSlots.push_back(static_cast<uint32_t>(i));
}

}  // namespace engine
