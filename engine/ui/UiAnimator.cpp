/*
 * Plays named sets of keyframe tracks on a node and its descendants. The builder checks each track
 * and key as it is added, logging and leaving out what does not fit, so playback can rely on keys
 * in time order. Play looks up the components of a state's tracks and shows its values at time 0;
 * OnUpdate then advances the clock and applies samples until Finish shows the end values and runs
 * the completion. Builders refer to states and tracks by index, since adding more may move them.
 */
#include "engine/ui/UiAnimator.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scheduling/FrameClocks.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

const char* UiAnimPropertyName(UiAnimProperty property) {
    switch (property) {
        case UiAnimProperty::Alpha:
            return "Alpha";
        case UiAnimProperty::Scale:
            return "Scale";
        case UiAnimProperty::AnchoredPosition:
            return "AnchoredPosition";
        case UiAnimProperty::Rotation:
            return "Rotation";
        case UiAnimProperty::Color:
            return "Color";
    }
    return "?";
}

namespace {

// t is not clamped, so an ease result beyond 1 carries the value past b: from 0 to 10 at 1.1 gives
// 11.
Vec4 LerpValue(const Vec4& a, const Vec4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

std::string Seconds(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(t));
    return text;
}

const char* KindName(int kind) {
    // Indexed by ValueKind cast to int, so the order here has to follow that enum.
    static constexpr const char* kNames[] = {"a float", "a Vec2", "a Color"};
    return kNames[kind];
}

}  // namespace

// ---- builder -------------------------------------------------------------------------------

UiAnimStateBuilder& UiAnimStateBuilder::Track(Node* target, UiAnimProperty property) {
    // Marked rejected until every check has passed: the keys chained after a refused track are
    // then dropped silently by AddKey, leaving one error instead of one per key.
    track_ = kRejectedTrack;
    if (state_ < 0) return *this;
    UiAnimator::State& state = animator_->states_[state_];
    auto fail = [&](const std::string& what) -> UiAnimStateBuilder& {
        Log::Error(animator_->Where() + ", state '" + state.name + "': " + what);
        return *this;
    };
    if (!target)
        return fail(std::string("a ") + UiAnimPropertyName(property) + " track has no target node");
    if (!target->IsChildOf(animator_->node()))
        return fail(std::string(UiAnimPropertyName(property)) + " track target '" + target->name() +
                    "' is not the animator's node or below it");
    state.tracks.push_back({Ref<Node>(target), property, {}, {}, {}, {}, false});
    track_ = static_cast<int>(state.tracks.size()) - 1;
    return *this;
}

UiAnimStateBuilder& UiAnimStateBuilder::Key(float time, float value, Ease ease, float overshoot) {
    // The number goes into both x and y so that a Scale track grows evenly on both axes; Alpha and
    // Rotation read x alone.
    return AddKey(time, {value, value, 0, 0}, ValueKind::Float, ease, overshoot);
}

UiAnimStateBuilder& UiAnimStateBuilder::Key(float time, Vec2 value, Ease ease, float overshoot) {
    return AddKey(time, {value.x, value.y, 0, 0}, ValueKind::Vec2, ease, overshoot);
}

UiAnimStateBuilder& UiAnimStateBuilder::Key(float time, Color value, Ease ease, float overshoot) {
    return AddKey(time, {value.r, value.g, value.b, value.a}, ValueKind::Color, ease, overshoot);
}

UiAnimStateBuilder& UiAnimStateBuilder::AddKey(float time, Vec4 value, ValueKind kind, Ease ease,
                                               float overshoot) {
    if (state_ < 0 || track_ == kRejectedTrack) return *this;  // already reported
    UiAnimator::State& state = animator_->states_[state_];
    // Track leaves either a valid index or kRejectedTrack, so this is a key given before any Track
    // call.
    if (track_ == kNoTrack) {
        Log::Error(animator_->Where() + ", state '" + state.name + "': the key at " +
                   Seconds(time) + " has no usable track before it");
        return *this;
    }
    UiAnimator::Track& track = state.tracks[track_];
    const UiAnimProperty p = track.property;
    auto fail = [&](const std::string& what) -> UiAnimStateBuilder& {
        const Node* target = track.target.Get();
        Log::Error(animator_->Where() + ", state '" + state.name + "', " + UiAnimPropertyName(p) +
                   " track of '" + (target ? target->name() : std::string("(destroyed)")) +
                   "': " + what + "; the key is left out");
        return *this;
    };
    // Scale is the one property that takes two kinds: a float for both axes or a Vec2 for each.
    const bool fits = kind == ValueKind::Float
                          ? p == UiAnimProperty::Alpha || p == UiAnimProperty::Rotation ||
                                p == UiAnimProperty::Scale
                      : kind == ValueKind::Vec2
                          ? p == UiAnimProperty::Scale || p == UiAnimProperty::AnchoredPosition
                          : p == UiAnimProperty::Color;
    if (!fits)
        return fail("the key at " + Seconds(time) + " holds " + KindName(static_cast<int>(kind)) +
                    ", which this property does not take");
    // Written as a negation so that NaN is refused too; it would pass a plain time < 0 test and
    // break the key order.
    if (!(time >= 0)) return fail("key time " + Seconds(time) + " is negative");
    // Equal times are allowed and make a jump: with keys at 0, 0.5, 0.5 and 1, Sample blends
    // towards the second key before 0.5 and starts from the third at 0.5.
    if (!track.keys.empty() && time < track.keys.back().time)
        return fail("key time " + Seconds(time) + " comes before the previous key at " +
                    Seconds(track.keys.back().time));
    track.keys.push_back({time, value, ease, overshoot});
    // The duration is the latest key time over all tracks; a track that ends sooner holds its last
    // value until then.
    if (time > state.duration) state.duration = time;
    return *this;
}

// ---- animator ------------------------------------------------------------------------------

UiAnimStateBuilder UiAnimator::AddState(std::string name) {
    if (FindState(name) >= 0) {
        Log::Error(Where() + ": a state named '" + name +
                   "' already exists; the new one is ignored");
        // With state -1 the builder ignores Track and Key, so the rest of the chain runs without
        // touching the existing state.
        return UiAnimStateBuilder(this, -1);
    }
    states_.push_back({std::move(name), {}, 0});
    return UiAnimStateBuilder(this, static_cast<int>(states_.size()) - 1);
}

bool UiAnimator::HasState(std::string_view name) const {
    return FindState(name) >= 0;
}

float UiAnimator::StateDuration(std::string_view name) const {
    const int i = FindState(name);
    // An unknown name gives 0, as does a state whose keys all lie at time 0; HasState tells them
    // apart.
    return i < 0 ? 0 : states_[i].duration;
}

// An unknown name leaves the state now playing, and its completion, as they were. Playing the
// current state again restarts it from 0.
bool UiAnimator::Play(std::string_view name, std::function<void()> onComplete) {
    const int index = FindState(name);
    if (index < 0) {
        std::string known;
        for (const State& s : states_) known += (known.empty() ? "" : ", ") + s.name;
        Log::Error(Where() + ": no state named '" + std::string(name) +
                   "' (states: " + (known.empty() ? std::string("none") : known) + ")");
        return false;
    }
    // The replaced state's completion is dropped here; if it is the one running right now (Play
    // from inside it), Finish holds it elsewhere until it returns.
    onComplete_ = std::move(onComplete);
    current_ = index;
    playing_ = true;
    time_ = 0;
    startFrame_ = Time::frameCount();
    State& state = states_[index];
    // Must come before Apply, which uses the component references set here. Looking them up on
    // each Play picks up components added or replaced since the last one.
    Resolve(state);
    // Shows the first values at once instead of on the next update. A track whose first key is
    // later than 0 takes that key's value already.
    Apply(state, 0);
    return true;
}

// Targets keep the values last applied, and the completion is dropped without being called. Unlike
// Finish, this also clears the current state.
void UiAnimator::Stop() {
    playing_ = false;
    current_ = -1;
    onComplete_ = nullptr;
}

// The view points at the name stored in the state and does not own it. A state that ran to its end
// is still reported until Stop or another Play.
std::string_view UiAnimator::currentState() const {
    return current_ < 0 ? std::string_view() : std::string_view(states_[current_].name);
}

void UiAnimator::OnUpdate() {
    if (!playing_) return;
    // The frame that started the state shows its first values; time runs from the next one.
    if (Time::frameCount() == startFrame_) return;
    time_ += Time::Delta(timeMode_);
    const State& state = states_[current_];
    // Summed frame deltas can fall a hair short of the duration; the slack ends the state on that
    // frame, not one later. A state of duration 0 ends here on the first update after its starting
    // frame, so its completion does not run inside Play.
    if (time_ + FrameClocks::kSlack >= state.duration) {
        Finish();
        return;
    }
    Apply(state, static_cast<float>(time_));
}

void UiAnimator::Finish() {
    const State& state = states_[current_];
    // The clock has usually run past the end, say 0.52 for a duration of 0.5; sampling at the
    // duration itself leaves every track on its last key.
    time_ = state.duration;
    Apply(state, state.duration);
    // Cleared before the callback runs; clearing it afterwards would halt a state the callback had
    // just started.
    playing_ = false;
    // Moved out first: the callback may play another state, which sets a new completion.
    std::function<void()> done = std::move(onComplete_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onComplete_ = nullptr;
    // Kept last: the callback may change the current state or add states, so the reference taken
    // above must not be used after it.
    if (done) done();
}

int UiAnimator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clears and refills each track's component references; a track left without one stays in the
// state, and Apply passes over it.
void UiAnimator::Resolve(State& state) {
    for (Track& track : state.tracks) {
        track.group = nullptr;
        track.graphic = nullptr;
        track.rect = nullptr;
        Node* n = track.target.Get();
        if (!n) continue;  // destroyed: skipped
        const char* missing = nullptr;
        switch (track.property) {
            case UiAnimProperty::Alpha:
                track.group = n->GetComponent<CanvasGroup>();
                // A Graphic is only the fallback: when the node has a CanvasGroup, the fade goes
                // through the group.
                if (!track.group) track.graphic = n->GetComponent<Graphic>();
                if (!track.group && !track.graphic) missing = "a CanvasGroup or a Graphic";
                break;
            case UiAnimProperty::Color:
                track.graphic = n->GetComponent<Graphic>();
                if (!track.graphic) missing = "a Graphic";
                break;
            case UiAnimProperty::AnchoredPosition:
                track.rect = n->GetComponent<RectTransform>();
                if (!track.rect) missing = "a RectTransform";
                break;
            // These two are set on the node itself, so no component is needed.
            case UiAnimProperty::Scale:
            case UiAnimProperty::Rotation:
                break;
        }
        // The flag is not reset here, so a state played repeatedly logs a missing component once
        // per track.
        if (missing && !track.reportedMissing) {
            track.reportedMissing = true;
            Log::Error(Where() + ", state '" + state.name +
                       "': " + UiAnimPropertyName(track.property) + " track target '" + n->name() +
                       "' has no " + missing + "; the track is skipped");
        }
    }
}

// Needs at least one key and times that never decrease. Keys of 0 at time 0 and 10 at 0.5, sampled
// at 0.2, give p = 0.4, so an ease returning p unchanged yields 4.
Vec4 UiAnimator::Sample(const std::vector<UiAnimKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last times, so the search stops
    // inside the list and the two keys found have different times, which keeps the division below
    // from being by zero.
    size_t i = 1;
    while (keys[i].time <= t) ++i;  // keys[i - 1].time <= t < keys[i].time
    const UiAnimKey& from = keys[i - 1];
    const UiAnimKey& to = keys[i];
    const float p = (t - from.time) / (to.time - from.time);
    EaseParams params;
    // Ease and overshoot belong to the key being approached; those of the first key are not used.
    params.overshoot = to.overshoot;
    return LerpValue(from.value, to.value, Evaluate(to.ease, p, params));
}

void UiAnimator::Apply(const State& state, float t) {
    for (const Track& track : state.tracks) {
        // Sample reads the first and last key, so a track without keys has to be skipped.
        if (track.keys.empty()) continue;
        Node* n = track.target.Get();
        if (!n) continue;
        const Vec4 v = Sample(track.keys, t);
        switch (track.property) {
            case UiAnimProperty::Alpha:
                if (CanvasGroup* g = track.group.Get()) {
                    g->SetAlpha(v.x);
                } else if (Graphic* gr = track.graphic.Get()) {
                    gr->SetAlpha(v.x);
                }
                break;
            case UiAnimProperty::Color:
                if (Graphic* gr = track.graphic.Get()) gr->SetColor({v.x, v.y, v.z, v.w});
                break;
            case UiAnimProperty::AnchoredPosition:
                if (RectTransform* rt = track.rect.Get()) rt->SetAnchoredPosition({v.x, v.y});
                break;
            case UiAnimProperty::Scale: {
                // Only x and y are animated; the node's own z scale is read back and kept.
                const Vec3 s = n->localScale();
                n->SetLocalScale({v.x, v.y, s.z});
                break;
            }
            case UiAnimProperty::Rotation: {
                // Rotation turns about z alone, keeping the other two angles the node has at this
                // moment.
                const Vec3 e = n->localEulerAngles();
                n->SetLocalEulerAngles({e.x, e.y, v.x});
                break;
            }
        }
    }
}

std::string UiAnimator::Where() const {
    return "UiAnimator on '" + (node() ? node()->name() : std::string("(no node)")) + "'";
}

}  // namespace engine::ui
