#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/scheduling/FrameClocks.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenShapes.h"

namespace engine {
namespace {

// Ends compare with the clocks' slack so 60 frames of 1/60 s make exactly one second.
constexpr double kClockSlack = FrameClocks::kSlack;

struct TweenState {
    TweenSlots slots;
    FrameClocks clocks;
    uint32_t serial = 1;
    bool installed = false;
};

TweenState& S() {
    static TweenState state;
    return state;
}

// Held while user code runs from a slot: a callback is never destroyed or replaced while it runs.
class Running : public TweenSlots::Hold {
public:
    explicit Running(uint32_t index) : TweenSlots::Hold(S().slots, index) {}
};

void Release(uint32_t index) {
    S().slots.Release(index);
}

bool TargetsAlive(const TweenSlot& slot) {
    return (!slot.hasTarget || slot.target) && (!slot.hasLink || slot.link);
}

Node* NodeOf(const TweenSlot& slot) {
    return static_cast<Node*>(slot.target.Get());
}

void ReadStart(TweenSlot& slot) {
    switch (slot.channel) {
        case TweenChannel::None:
            break;
        case TweenChannel::Position:
            slot.from = NodeOf(slot)->position();
            break;
        case TweenChannel::LocalPosition:
            slot.from = NodeOf(slot)->localPosition();
            break;
        case TweenChannel::LocalScale:
            slot.from = NodeOf(slot)->localScale();
            break;
        case TweenChannel::Custom:
            if (!slot.hasFrom && slot.get) slot.from = slot.get();
            break;
    }
}

Vec3 ValueAt(const TweenSlot& slot, float p, bool done) {
    switch (slot.kind) {
        case TweenKind::Lerp:
            if (done) return slot.to;
            return Lerp(slot.from, slot.to, Evaluate(slot.ease, p, slot.easeParams));
        case TweenKind::Jump: {
            if (done) return slot.to;
            const float e = Evaluate(slot.ease, p, slot.easeParams);
            Vec3 v = Lerp(slot.from, slot.to, e);
            v.y += JumpArc(e, slot.count, slot.amount);
            return v;
        }
        case TweenKind::Punch: {
            if (done) return slot.from;
            const float e = Evaluate(slot.ease, p, slot.easeParams);
            return slot.from + slot.to * PunchWave(e, slot.count, slot.amount);
        }
        case TweenKind::Sequence:
            break;
    }
    return slot.from;
}

void Write(TweenSlot& slot, Vec3 v) {
    if (slot.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    switch (slot.channel) {
        case TweenChannel::None:
            break;
        case TweenChannel::Position:
            NodeOf(slot)->SetPosition(v);
            break;
        case TweenChannel::LocalPosition:
            NodeOf(slot)->SetLocalPosition(v);
            break;
        case TweenChannel::LocalScale:
            NodeOf(slot)->SetLocalScale(v);
            break;
        case TweenChannel::Custom:
            if (slot.set) slot.set(v);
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
    TweenSlot& slot = S().slots[index];
    const uint32_t generation = slot.generation;
    Running guard(index);
    if (!TargetsAlive(slot)) return KillQuiet(index);
    const double t = elapsed - slot.delay;
    if (t < 0) return;
    if (!slot.started) {
        slot.started = true;
        ReadStart(slot);
        if (slot.generation != generation) return;
    }
    bool done;
    if (slot.kind == TweenKind::Sequence) {
        done = AdvanceSequence(index, t);
    } else {
        done = t + kClockSlack >= slot.duration;
        const float p = done ? 1.0f : static_cast<float>(t / slot.duration);
        Write(slot, ValueAt(slot, p, done));
    }
    if (slot.generation != generation) return;
    if (slot.onUpdate) {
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
    const bool wasStarted = slot.started;
    slot.started = true;
    if (slot.kind == TweenKind::Sequence) {
        for (size_t i = 0; i < slot.items.size(); ++i) {
            const SequenceItem item = slot.items[i];
            if (ChildLive(item)) Complete(item.index);
            if (slot.generation != generation) return;
        }
    } else {
        if (!wasStarted) {
            ReadStart(slot);
            if (slot.generation != generation) return;
        }
        Write(slot, ValueAt(slot, 1, true));
    }
    if (slot.generation != generation) return;
    if (slot.onUpdate) {
        slot.onUpdate();
        if (slot.generation != generation) return;
    }
    Finish(index);
}

void Step() {
    TweenState& s = S();
    ++s.serial;
    const size_t count = s.slots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenSlot& slot = s.slots[i];
        if (!slot.alive || slot.parent != kNoTween || slot.bornSerial == s.serial) continue;
        Advance(static_cast<uint32_t>(i), s.clocks.Now(slot.mode) - slot.startClock);
    }
}

double LengthOf(const TweenSlot& slot) {
    return slot.delay + (slot.kind == TweenKind::Sequence ? slot.sequenceLength : slot.duration);
}

}  // namespace

TweenSlot& TweenAccess::Slot(uint32_t index) {
    return S().slots[index];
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
    TweenSlot& slot = s.slots[index];
    slot.started = false;
    slot.completing = false;
    slot.snapping = false;
    slot.hasTarget = target != nullptr;
    slot.hasLink = false;
    slot.hasFrom = false;
    slot.kind = kind;
    slot.channel = channel;
    slot.mode = TimeMode::Game;
    slot.ease = kind == TweenKind::Punch ? Ease::Linear : Ease::Unset;
    slot.easeParams = {};
    slot.count = 1;
    slot.amount = 0;
    slot.delay = 0;
    slot.duration = duration > 0 ? duration : 0;  // also catches NaN
    slot.startClock = s.clocks.Now(TimeMode::Game);
    slot.parent = kNoTween;
    slot.bornSerial = s.serial;
    slot.from = slot.to = {};
    slot.target.Reset(target);
    slot.sequenceLength = 0;
    slot.lastItemStart = 0;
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
    for (uint32_t p = sequence.parent; p != kNoTween && !cycle; p = S().slots[p].parent)
        cycle = p == child.index();
    if (cycle || c->parent != kNoTween || c->started) {
        Log::Warning("Sequence: a tween can join one sequence only, before it has started");
        return;
    }
    const double at = join ? sequence.lastItemStart : start;
    if (!join) sequence.lastItemStart = at;
    sequence.items.push_back({child.index(), child.generation(), at + c->delay});
    sequence.sequenceLength = std::max(sequence.sequenceLength, at + LengthOf(*c));
    c->parent = sequenceIndex;
    c->delay = 0;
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
    S().slots.Reserve(tweens);
}

}  // namespace engine
