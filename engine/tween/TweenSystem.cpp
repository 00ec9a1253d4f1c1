#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/scheduling/FrameClocks.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSetterRun.h"
#include "engine/tween/TweenShapes.h"

namespace engine {
namespace {

// Ends compare with the clocks' slack so 60 frames of 1/60 s make exactly one second.
constexpr double kClockSlack = FrameClocks::kSlack;

struct TweenState {
    TweenSlots slots;
    ChunkedArray<TweenClock> clock;  // indexed like the slots
    ChunkedArray<TweenValue> value;
    // Per tween: a plain tween the last time its chunk was looked at (see StepChunk); per chunk:
    // something in it changed since, so the flags are worked out again.
    ChunkedArray<uint8_t> plain;
    std::vector<uint8_t> chunkChanged;
    FrameClocks clocks;
    uint32_t serial = 1;
    uint32_t edits = 0;  // grows whenever a tween is made, ended or changed from outside a step
    bool installed = false;
};

TweenState& S() {
    static TweenState state;
    return state;
}

constexpr size_t kChunkLength = ChunkedArray<TweenClock>::kChunkLength;

// Whatever can make a tween plain or not plain goes through here.
void MarkChanged(uint32_t index) {
    S().chunkChanged[index / kChunkLength] = 1;
}

void GrowRecords() {
    TweenState& s = S();
    s.clock.Resize(s.slots.size());
    s.value.Resize(s.slots.size());
    s.plain.Resize(s.slots.size());
    s.chunkChanged.resize(s.clock.chunkCount(), 1);
}

// Held while user code runs from a slot: a callback is never destroyed or replaced while it runs.
class Running : public TweenSlots::Hold {
public:
    explicit Running(uint32_t index) : TweenSlots::Hold(S().slots, index) {}
};

void Release(uint32_t index) {
    TweenClock& clock = S().clock[index];
    if (clock.setter.running > 0 && !clock.setter.held && clock.alive) {
        clock.setter.held = true;
        S().slots.AddHold(index);
    }
    clock.alive = false;
    ++S().edits;
    MarkChanged(index);
    S().slots.Release(index);
}

bool TargetsAlive(const TweenSlot& slot) {
    return (!slot.hasTarget || slot.target) && (!slot.hasLink || slot.link);
}

Node* NodeOf(const TweenSlot& slot) {
    return static_cast<Node*>(slot.target.Get());
}

void ReadStart(TweenSlot& slot, TweenValue& value) {
    switch (value.channel) {
        case TweenChannel::None:
            break;
        case TweenChannel::Position:
            value.from = NodeOf(slot)->position();
            break;
        case TweenChannel::LocalPosition:
            value.from = NodeOf(slot)->localPosition();
            break;
        case TweenChannel::LocalScale:
            value.from = NodeOf(slot)->localScale();
            break;
        case TweenChannel::Custom:
            if (!slot.hasFrom && slot.get) value.from = slot.get();
            break;
    }
}

Vec3 ValueAt(const TweenSlot& slot, const TweenValue& value, float p, bool done) {
    switch (value.kind) {
        case TweenKind::Lerp:
            if (done) return value.to;
            return Lerp(value.from, value.to, Evaluate(value.ease, p, slot.easeParams));
        case TweenKind::Jump: {
            if (done) return value.to;
            const float e = Evaluate(value.ease, p, slot.easeParams);
            Vec3 v = Lerp(value.from, value.to, e);
            v.y += JumpArc(e, slot.count, slot.amount);
            return v;
        }
        case TweenKind::Punch: {
            if (done) return value.from;
            const float e = Evaluate(value.ease, p, slot.easeParams);
            return value.from + value.to * PunchWave(e, slot.count, slot.amount);
        }
        case TweenKind::Sequence:
            break;
    }
    return value.from;
}

// Runs a custom tween's setter from its entry, which never moves. The setter may end its own
// tween: the slot then waits (is not recycled or reused) until the setter has returned.
void SetterReturned(uint32_t index) {
    S().clock[index].setter.held = false;
    S().slots.DropHold(index);
}

inline void CallSetter(uint32_t index, TweenClock& clock, TweenValue& value, Vec3 v) {
    ++clock.setter.running;
    value.set(v);
    if (--clock.setter.running == 0 && clock.setter.held) SetterReturned(index);
}

void Write(uint32_t index, Vec3 v) {
    TweenState& s = S();
    TweenValue& value = s.value[index];
    if (value.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    switch (value.channel) {
        case TweenChannel::None:
            break;
        case TweenChannel::Position:
            NodeOf(s.slots[index])->SetPosition(v);
            break;
        case TweenChannel::LocalPosition:
            NodeOf(s.slots[index])->SetLocalPosition(v);
            break;
        case TweenChannel::LocalScale:
            NodeOf(s.slots[index])->SetLocalScale(v);
            break;
        case TweenChannel::Custom:
            if (value.set) CallSetter(index, s.clock[index], value, v);
            break;
    }
}

bool ChildLive(const SequenceItem& item) {
    return S().slots.Live(item.index, item.generation) != nullptr;
}

void KillQuiet(uint32_t index) {
    TweenSlot& slot = S().slots[index];
    if (!slot.alive) return;
    Running guard(index);  // keeps `items` while we walk it
    Release(index);
    for (const SequenceItem& item : slot.items)
        if (ChildLive(item)) KillQuiet(item.index);
}

// Marks the tween ended, then runs OnComplete; the caller holds the slot's Running guard.
void Finish(uint32_t index) {
    TweenSlot& slot = S().slots[index];
    Release(index);
    if (slot.onComplete) slot.onComplete();
}

void Advance(uint32_t index, double elapsed);

// Steps the children that have begun; returns true once the sequence has reached its end.
bool AdvanceSequence(uint32_t index, double t) {
    const TweenSlot& sequence = S().slots[index];
    const size_t count = sequence.items.size();
    for (size_t i = 0; i < count && sequence.alive; ++i) {
        const SequenceItem item = sequence.items[i];
        if (!ChildLive(item) || t < item.start) continue;
        Advance(item.index, t - item.start);
    }
    return t + kClockSlack >= sequence.sequenceLength;
}

void Advance(uint32_t index, double elapsed) {
    TweenState& s = S();
    TweenSlot& slot = s.slots[index];
    TweenClock& clock = s.clock[index];  // records never move, callbacks or not
    TweenValue& value = s.value[index];
    const uint32_t generation = slot.generation;
    Running guard(index);
    if (!TargetsAlive(slot)) return KillQuiet(index);
    const double t = elapsed - clock.delay;
    if (t < 0) return;
    if (!clock.started) {
        clock.started = true;
        MarkChanged(index);
        ReadStart(slot, value);
        if (slot.generation != generation) return;
    }
    bool done;
    if (value.kind == TweenKind::Sequence) {
        done = AdvanceSequence(index, t);
    } else {
        done = t + kClockSlack >= value.duration;
        const float p = done ? 1.0f : static_cast<float>(t / value.duration);
        Write(index, ValueAt(slot, value, p, done));
    }
    if (slot.generation != generation) return;
    if (clock.hasOnUpdate && slot.onUpdate) {
        slot.onUpdate();
        if (slot.generation != generation) return;
    }
    if (done) Finish(index);
}

void Complete(uint32_t index) {
    TweenSlot& slot = S().slots[index];
    const uint32_t generation = slot.generation;
    if (slot.completing) return;
    Running guard(index);
    if (!TargetsAlive(slot)) return KillQuiet(index);
    slot.completing = true;
    const bool wasStarted = S().clock[index].started;
    S().clock[index].started = true;
    MarkChanged(index);
    if (S().value[index].kind == TweenKind::Sequence) {
        for (size_t i = 0; i < slot.items.size(); ++i) {
            const SequenceItem item = slot.items[i];
            if (ChildLive(item)) Complete(item.index);
            if (slot.generation != generation) return;
        }
    } else {
        if (!wasStarted) {
            ReadStart(slot, S().value[index]);
            if (slot.generation != generation) return;
        }
        Write(index, ValueAt(slot, S().value[index], 1, true));
    }
    if (slot.generation != generation) return;
    if (slot.onUpdate) {
        slot.onUpdate();
        if (slot.generation != generation) return;
    }
    Finish(index);
}

// The curves most tweens use, computed here without a call; the same arithmetic as Evaluate.
float EaseProgress(Ease ease, float p, uint32_t index) {
    if (p <= 0) return 0;
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad:
            return 1 - (1 - p) * (1 - p);
        case Ease::Linear:
            return p;
        case Ease::InQuad:
            return p * p;
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Evaluate(ease, p, S().slots[index].easeParams);
        default:
            return Evaluate(ease, p);
    }
}

// The steady state of most tweens: a started top-level custom lerp, made before this step, with
// nothing that can end it early and no per-step callback but its setter. Tested without branches:
// the flags are read together and combined, so a chunk's test is one straight loop.
inline bool IsPlain(const TweenClock& clock, const TweenValue& value, uint32_t serial) {
    return static_cast<bool>(
        static_cast<int>(clock.alive) & static_cast<int>(clock.started) &
        static_cast<int>(!clock.watched) & static_cast<int>(!clock.hasOnUpdate) &
        static_cast<int>(clock.parent == kNoTween) & static_cast<int>(clock.bornSerial != serial) &
        static_cast<int>(!value.snapping) & static_cast<int>(value.kind == TweenKind::Lerp) &
        static_cast<int>(value.channel == TweenChannel::Custom) &
        static_cast<int>(bool(value.set)));
}

// Steps one chunk of slots in slot order. Runs of plain tweens sharing a setter type and ease are
// computed and written by their setter's runner in one loop; every other tween is stepped one by
// one. As soon as a setter makes, ends or changes any tween, the rest of the chunk is stepped one
// by one.
void StepChunk(size_t c, const double now[2]) {
    TweenState& s = S();
    TweenClock* clocks = s.clock.chunk(c);
    TweenValue* values = s.value.chunk(c);
    const size_t count = s.clock.chunkSize(c);
    const auto first = static_cast<uint32_t>(c * kChunkLength);
    const uint32_t serial = s.serial;

    // Which tweens are plain changes only when one is made, ended, started or configured: the
    // flags are kept and worked out again for a chunk where that happened. A tween made since the
    // last step is not plain in this one, so its chunk is looked at again in the next.
    uint8_t* plain = s.plain.chunk(c);
    if (s.chunkChanged[c]) {
        bool bornNow = false;
        for (size_t i = 0; i < count; ++i) {
            plain[i] = IsPlain(clocks[i], values[i], serial);
            bornNow = bornNow || (clocks[i].alive && clocks[i].bornSerial == serial);
        }
        s.chunkChanged[c] = bornNow;
    }

    const uint32_t edits = s.edits;
    const TweenRun run{clocks,      values,   plain, count,           first,        now,
                       kClockSlack, &s.edits, edits, &SetterReturned, &EaseProgress};
    size_t i = 0;
    while (i < count && s.edits == edits) {
        if (plain[i]) {
            const size_t next = values[i].set.RunFrom(run, i, RunEaseOf(values[i].ease));
            if (next > i) {
                i = next;
                continue;
            }
        }
        const TweenClock& clock = clocks[i];
        if (clock.alive && clock.parent == kNoTween && clock.bornSerial != serial)
            Advance(first + static_cast<uint32_t>(i),
                    now[clock.mode == TimeMode::Game ? 0 : 1] - clock.startClock);
        ++i;
    }
    for (; i < count; ++i) {
        const TweenClock& clock = clocks[i];
        if (!clock.alive || clock.parent != kNoTween || clock.bornSerial == serial) continue;
        Advance(first + static_cast<uint32_t>(i),
                now[clock.mode == TimeMode::Game ? 0 : 1] - clock.startClock);
    }
}

void Step() {
    TweenState& s = S();
    ++s.serial;
    const size_t chunks = s.clock.chunkCount();  // tweens made meanwhile wait for the next step
    const double now[2] = {s.clocks.Now(TimeMode::Game), s.clocks.Now(TimeMode::Unscaled)};
    for (size_t c = 0; c < chunks; ++c) StepChunk(c, now);
}

double LengthOf(uint32_t index) {
    const TweenSlot& slot = S().slots[index];
    const TweenValue& value = S().value[index];
    return S().clock[index].delay +
           (value.kind == TweenKind::Sequence ? slot.sequenceLength : value.duration);
}

}  // namespace

void TweenSlot::Clear() {
    target.Reset();
    link.Reset();
    get = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    items.clear();
    S().value[self].set = nullptr;
    MarkChanged(self);
}

TweenSlot& TweenAccess::Slot(uint32_t index) {
    return S().slots[index];
}

TweenClock& TweenAccess::ClockOf(uint32_t index) {
    ++S().edits;
    MarkChanged(index);
    return S().clock[index];
}

TweenValue& TweenAccess::ValueOf(uint32_t index) {
    ++S().edits;
    MarkChanged(index);
    return S().value[index];
}

TweenSlot* TweenAccess::Live(const Tween& t) {
    return S().slots.Live(t.index(), t.generation());
}

Tween TweenAccess::HandleOf(uint32_t index) {
    return Tween(index, S().slots[index].generation);
}

Tween TweenAccess::Make(TweenKind kind, TweenChannel channel, Object* target, float duration) {
    TweenState& s = S();
    const uint32_t index = s.slots.Acquire();
    GrowRecords();
    ++s.edits;
    MarkChanged(index);
    TweenSlot& slot = s.slots[index];
    slot.self = index;
    slot.completing = false;
    slot.hasTarget = target != nullptr;
    slot.hasLink = false;
    slot.hasFrom = false;
    slot.easeParams = {};
    slot.count = 1;
    slot.amount = 0;
    slot.target.Reset(target);
    slot.sequenceLength = 0;
    slot.lastItemStart = 0;
    TweenClock& clock = s.clock[index];
    clock.startClock = s.clocks.Now(TimeMode::Game);
    clock.delay = 0;
    clock.bornSerial = s.serial;
    clock.parent = kNoTween;
    clock.mode = TimeMode::Game;
    clock.alive = true;
    clock.started = false;
    clock.watched = slot.hasTarget;
    clock.hasOnUpdate = false;
    TweenValue& value = s.value[index];
    value.from = value.to = {};
    value.duration = duration > 0 ? duration : 0;  // also catches NaN
    value.kind = kind;
    value.channel = channel;
    value.ease = kind == TweenKind::Punch ? Ease::Linear : Ease::Unset;
    value.snapping = false;
    return Tween(index, slot.generation);
}

Sequence TweenAccess::MakeSequence() {
    const Tween t = Make(TweenKind::Sequence, TweenChannel::None, nullptr, 0);
    return Sequence(t.index(), t.generation());
}

void TweenAccess::Kill(uint32_t index, bool complete) {
    if (complete)
        Complete(index);
    else
        KillQuiet(index);
}

double TweenAccess::Clock(TimeMode mode) {
    return S().clocks.Now(mode);
}

void TweenAccess::AddToSequence(TweenSlot& sequence, uint32_t sequenceIndex, const Tween& child,
                                double start, bool join) {
    TweenSlot* c = Live(child);
    if (!c) {
        Log::Warning("Sequence: a tween that has already ended cannot be added");
        return;
    }
    bool cycle = child.index() == sequenceIndex;
    for (uint32_t p = S().clock[sequenceIndex].parent; p != kNoTween && !cycle;
         p = S().clock[p].parent)
        cycle = p == child.index();
    ++S().edits;
    MarkChanged(child.index());
    TweenClock& childClock = S().clock[child.index()];
    if (cycle || childClock.parent != kNoTween || childClock.started) {
        Log::Warning("Sequence: a tween can join one sequence only, before it has started");
        return;
    }
    const double at = join ? sequence.lastItemStart : start;
    if (!join) sequence.lastItemStart = at;
    sequence.items.push_back({child.index(), child.generation(), at + childClock.delay});
    sequence.sequenceLength = std::max(sequence.sequenceLength, at + LengthOf(child.index()));
    childClock.parent = sequenceIndex;
    childClock.delay = 0;
}

void TweenSystem::Install() {
    TweenState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.clocks.FollowFrameLoop();
    Engine::AddSystem(FramePhase::Tweens, [] { Step(); });
    Engine::AddResetHook([] { Clear(); });
}

void TweenSystem::Update(float gameDelta, float unscaledDelta) {
    S().clocks.Advance(gameDelta, unscaledDelta);
    Step();
}

void TweenSystem::Clear() {
    TweenState& s = S();
    for (size_t i = 0; i < s.slots.size(); ++i)
        if (s.slots[i].alive) KillQuiet(static_cast<uint32_t>(i));
}

size_t TweenSystem::activeCount() {
    return S().slots.activeCount();
}

void TweenSystem::Reserve(size_t tweens) {
    TweenState& s = S();
    s.slots.Reserve(tweens);
    GrowRecords();
}

}  // namespace engine
