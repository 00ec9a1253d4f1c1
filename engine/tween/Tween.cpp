/*
 * Creates tweens and edits them through handles; no tween is stepped here. The factories take a
 * slot from TweenAccess::Make, then put the end value in the dense TweenValue record and rarer
 * settings in the TweenSlot. Setters look the handle up with Live first, so on an ended or empty
 * handle they change nothing and still return *this for chaining. Sequence calls turn their
 * arguments into a start time and pass the child to AddToSequence.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenPool.h"

namespace engine {
namespace {

// A null node gives a default handle with generation 0, which is never live, so the factories skip
// their setup and chained setters do nothing.
Tween MakeNodeTween(const char* what, TweenKind kind, TweenChannel channel, Node* node,
                    float duration) {
    if (!node) {
        Log::Error(std::string(what) + ": no node to animate");
        return {};
    }
    return TweenAccess::Make(kind, channel, node, duration);
}

}  // namespace

Tween Tween::Move(Node* node, Vec3 to, float duration) {
    Tween t = MakeNodeTween("Tween::Move", TweenKind::Lerp, TweenChannel::Position, node, duration);
    if (TweenAccess::Live(t)) TweenAccess::ValueOf(t.index()).to = to;
    return t;
}

Tween Tween::LocalMove(Node* node, Vec3 to, float duration) {
    Tween t = MakeNodeTween("Tween::LocalMove", TweenKind::Lerp, TweenChannel::LocalPosition, node,
                            duration);
    if (TweenAccess::Live(t)) TweenAccess::ValueOf(t.index()).to = to;
    return t;
}

Tween Tween::Jump(Node* node, Vec3 to, float power, int jumps, float duration) {
    Tween t = MakeNodeTween("Tween::Jump", TweenKind::Jump, TweenChannel::Position, node, duration);
    // `amount` and `count` are shared between kinds: power and hops here, elasticity and vibrato
    // in PunchScale. Zero or negative jumps become one hop.
    if (TweenSlot* s = TweenAccess::Live(t)) {
        TweenAccess::ValueOf(t.index()).to = to;
        s->amount = power;
        s->count = jumps < 1 ? 1 : jumps;
    }
    return t;
}

Tween Tween::Scale(Node* node, Vec3 to, float duration) {
    Tween t =
        MakeNodeTween("Tween::Scale", TweenKind::Lerp, TweenChannel::LocalScale, node, duration);
    if (TweenAccess::Live(t)) TweenAccess::ValueOf(t.index()).to = to;
    return t;
}

Tween Tween::PunchScale(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween t = MakeNodeTween("Tween::PunchScale", TweenKind::Punch, TweenChannel::LocalScale, node,
                            duration);
    // For a punch, `to` holds the offset to push by, not a final scale. Vibrato 0 is kept because
    // PunchWave treats it as a single push out and back.
    if (TweenSlot* s = TweenAccess::Live(t)) {
        TweenAccess::ValueOf(t.index()).to = punch;
        s->count = vibrato < 0 ? 0 : vibrato;
        s->amount = Clamp01(elasticity);
    }
    return t;
}

Tween detail::MakeCustomTween(CustomTween&& desc) {
    // Only tweens made for an engine object insist on a target; Float and Value pass null and must
    // still get through.
    if (desc.needsTarget && !desc.target) {
        Log::Error(std::string(desc.what) + ": no object to animate");
        return {};
    }
    Tween t = TweenAccess::Make(TweenKind::Lerp, TweenChannel::Custom, desc.target, desc.duration);
    TweenSlot& s = *TweenAccess::Live(t);
    TweenValue& v = TweenAccess::ValueOf(t.index());
    v.to = desc.to;
    // Value sets hasFrom and leaves `get` empty, so `from` is its only start value; the other
    // custom tweens supply `get` instead.
    s.hasFrom = desc.hasFrom;
    v.from = desc.from;
    s.get = std::move(desc.get);
    v.set = std::move(desc.set);
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenAccess::Live(*this)) TweenAccess::ValueOf(index_).ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (TweenSlot* s = TweenAccess::Live(*this)) {
        TweenAccess::ValueOf(index_).ease = ease;
        // The one number goes into both fields, so the ease needs no checking: back curves use
        // overshoot and elastic curves use amplitude. The period stays as it was.
        s->easeParams.overshoot = overshootOrAmplitude;
        s->easeParams.amplitude = overshootOrAmplitude;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenSlot* s = TweenAccess::Live(*this)) {
        TweenAccess::ValueOf(index_).ease = ease;
        s->easeParams.amplitude = amplitude;
        s->easeParams.period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenAccess::Live(*this)) {
        TweenClock& c = TweenAccess::ClockOf(index_);
        // A sequence item's start already includes the child's delay, so changing it after the
        // child is added would leave the two out of step.
        if (c.parent != kNoTween)
            Log::Warning("Tween::SetDelay: set the delay before adding the tween to a sequence");
        else
            c.delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode) {
    if (TweenAccess::Live(*this)) {
        // Keep the time already run, counted on the new clock from now on.
        TweenClock& c = TweenAccess::ClockOf(index_);
        // Must be read before the mode changes. If the old clock reads 12 and the start was 10, 2
        // seconds have run; with the new clock at 50 the start becomes 48, again 2 seconds ago.
        const double elapsed = TweenAccess::Clock(c.mode) - c.startClock;
        c.mode = mode;
        c.startClock = TweenAccess::Clock(mode) - elapsed;
    }
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenAccess::Live(*this)) TweenAccess::ValueOf(index_).snapping = snapping;
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    if (TweenSlot* s = TweenAccess::Live(*this)) {
        s->link.Reset(owner);
        s->hasLink = owner != nullptr;
        // Recomputed from both flags, so clearing the link with null keeps a tween with a target
        // watched.
        TweenAccess::ClockOf(index_).watched = s->hasTarget || s->hasLink;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenSlot* s = TweenAccess::Live(*this)) {
        // The flag is taken before the move, since a moved-from std::function is not guaranteed to
        // be empty.
        TweenAccess::ClockOf(index_).hasOnUpdate = static_cast<bool>(callback);
        s->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSlot* s = TweenAccess::Live(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenAccess::Live(*this)) TweenAccess::Kill(index_, complete);
}

bool Tween::IsActive() const {
    return TweenAccess::Live(*this) != nullptr;
}

bool Tween::IsStarted() const {
    return TweenAccess::Live(*this) && TweenAccess::ClockOf(index_).started;
}

float Tween::Duration() const {
    const TweenSlot* s = TweenAccess::Live(*this);
    if (!s) return 0;
    const TweenValue& v = TweenAccess::ValueOf(index_);
    // A sequence keeps its length in the slot, where it grows as items are added, rather than in
    // the value record.
    return static_cast<float>(v.kind == TweenKind::Sequence ? s->sequenceLength : v.duration);
}

Sequence Sequence::Create() {
    return TweenAccess::MakeSequence();
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSlot* s = TweenAccess::Live(*this))
        TweenAccess::AddToSequence(*s, index_, tween, s->sequenceLength, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenSlot* s = TweenAccess::Live(*this))
        TweenAccess::AddToSequence(*s, index_, tween, 0, true);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (TweenSlot* s = TweenAccess::Live(*this))
        TweenAccess::AddToSequence(*s, index_, tween, time > 0 ? time : 0, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No item is added; the end just moves. At length 1.0, an interval of 0.5 makes the next
    // Append start at 1.5. Negative intervals add nothing.
    if (TweenSlot* s = TweenAccess::Live(*this)) s->sequenceLength += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Checked before making the carrier tween, because Append on a dead sequence would ignore it
    // and leave it running on its own. The carrier has no length and no channel, so its only
    // effect is OnComplete.
    if (!TweenAccess::Live(*this)) return *this;
    Tween call = TweenAccess::Make(TweenKind::Lerp, TweenChannel::None, nullptr, 0);
    call.OnComplete(std::move(callback));
    return Append(call);
}

}  // namespace engine
