#pragma once
// Tweens: value animations driven by the frame loop (tween phase, after timers).
//
//   auto t = engine::Tween::Jump(node, target, /*power=*/1.5f, /*jumps=*/1, 0.4f)
//                .SetEase(engine::Ease::OutQuad).SetDelay(0.1f).OnComplete([] { ... });
//   punch = engine::Tween::PunchScale(node, {0.2f, 0.2f, 0.2f}, 0.3f, /*vibrato=*/6, 1);
//   punch.Kill(/*complete=*/true);   // jumps to the end state and runs OnComplete
//   fade = engine::Tween::Fade(group, 0, 0.25f).SetTimeMode(engine::TimeMode::Unscaled);
//   auto seq = engine::Sequence::Create();
//   seq.Append(a).Join(b).AppendInterval(0.5f).Append(c);
//
// Rules every tween follows:
// - Start values are read when the tween starts (after its delay), so a tween continues from
//   wherever its target is then.
// - The ease is kDefaultEase (OutQuad) unless set; punch-scale tweens default to Linear because
//   the spring is the motion. No snapping unless SetSnapping(true) rounds values to whole numbers.
// - Game time unless SetTimeMode(TimeMode::Unscaled).
// - Kill(true): jump to the end state, run OnUpdate and OnComplete. Kill(false): stop where it is.
// - A tween whose target (or SetLink object) is destroyed ends silently: no callback, no access.
// - Handles are ids checked against a generation: a handle outlives its tween safely and then
//   reads inactive; Kill on it does nothing.
// - Configure a tween (delay, ease, mode) right after creating it; a sequence reads its children's
//   delay and duration when they are added.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSetter.h"

namespace engine {

class Node;

class Tween {
public:
    Tween() = default;

    // World position of a node.
    static Tween Move(Node* node, Vec3 to, float duration);
    static Tween LocalMove(Node* node, Vec3 to, float duration);
    // World-space hops to `to`: position eases from start to end while each hop adds an arc that
    // peaks `power` above the straight line; the ease applies to the whole jump.
    static Tween Jump(Node* node, Vec3 to, float power, int jumps, float duration);
    // Local scale.
    static Tween Scale(Node* node, Vec3 to, float duration);
    // Pushes the local scale by `punch` and springs back to the resting scale with `vibrato`
    // oscillations; elasticity 0..1 is how far it swings past rest. Ends exactly at rest.
    static Tween PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);

    // Canvas-group alpha, image fill amount, rectangle anchored position and size delta: any
    // engine object with these accessors.
    template <class T>
    static Tween Fade(T* group, float to, float duration);
    template <class T>
    static Tween Fill(T* image, float to, float duration);
    template <class T>
    static Tween AnchorPos(T* rect, Vec2 to, float duration);
    template <class T>
    static Tween SizeDelta(T* rect, Vec2 to, float duration);

    // A float read by `get` at the start and written by `set` every step.
    template <class Get, class Set>
    static Tween Float(Get get, Set set, float to, float duration);
    // A float from `from` to `to` handed to `onValue` every step.
    template <class OnValue>
    static Tween Value(float from, float to, float duration, OnValue onValue);

    Tween& SetEase(Ease ease);
    // Back curves: overshoot; elastic curves: amplitude.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetDelay(float seconds);
    Tween& SetTimeMode(TimeMode mode);
    Tween& SetSnapping(bool snapping);
    // Ends the tween silently once `owner` is destroyed (for Float and Value tweens whose
    // callbacks reach into an object).
    Tween& SetLink(Object* owner);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    bool IsActive() const;
    // Past its delay and under way.
    bool IsStarted() const;
    // Delay not included.
    float Duration() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

protected:
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    friend struct TweenAccess;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: never a live tween
};

// Plays tweens one after another (Append) or together (Join), on the sequence's clock.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // Starts `tween` when everything added so far has ended.
    Sequence& Append(Tween tween);
    // Starts `tween` together with the last appended one.
    Sequence& Join(Tween tween);
    // Starts `tween` at `time` seconds into the sequence.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    using Tween::Tween;
    friend struct TweenAccess;
};

namespace detail {

// What a custom tween reads and writes; values travel as Vec3 (x for floats, x/y for Vec2).
struct CustomTween {
    const char* what = "Tween::Float";  // for the error when a required target is missing
    bool needsTarget = false;
    Object* target = nullptr;  // ends the tween when destroyed
    Vec3 to;
    float duration = 0;
    bool hasFrom = false;  // start at `from` instead of reading `get`
    Vec3 from;
    std::function<Vec3()> get;
    TweenSetter set;
};
Tween MakeCustomTween(CustomTween&& desc);

}  // namespace detail

namespace detail {
// A tween of one property of an engine object, ending silently once the object is destroyed.
template <class Get, class Set>
Tween MakeTargetTween(const char* what, Object* target, Vec3 to, float duration, Get get, Set set) {
    return MakeCustomTween({what, true, target, to, duration, false, {}, std::move(get), std::move(set)});
}
}  // namespace detail

template <class T>
Tween Tween::Fade(T* group, float to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "Fade needs an engine object");
    return detail::MakeTargetTween(
        "Tween::Fade", group, {to, 0, 0}, duration, [group] { return Vec3{group->alpha(), 0, 0}; },
        [group](Vec3 v) { group->SetAlpha(v.x); });
}

template <class T>
Tween Tween::Fill(T* image, float to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "Fill needs an engine object");
    return detail::MakeTargetTween(
        "Tween::Fill", image, {to, 0, 0}, duration, [image] { return Vec3{image->fillAmount(), 0, 0}; },
        [image](Vec3 v) { image->SetFillAmount(v.x); });
}

template <class T>
Tween Tween::AnchorPos(T* rect, Vec2 to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "AnchorPos needs an engine object");
    return detail::MakeTargetTween(
        "Tween::AnchorPos", rect, {to.x, to.y, 0}, duration,
        [rect] {
            const Vec2 p = rect->anchoredPosition();
            return Vec3{p.x, p.y, 0};
        },
        [rect](Vec3 v) { rect->SetAnchoredPosition(Vec2{v.x, v.y}); });
}

template <class T>
Tween Tween::SizeDelta(T* rect, Vec2 to, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "SizeDelta needs an engine object");
    return detail::MakeTargetTween(
        "Tween::SizeDelta", rect, {to.x, to.y, 0}, duration,
        [rect] {
            const Vec2 s = rect->sizeDelta();
            return Vec3{s.x, s.y, 0};
        },
        [rect](Vec3 v) { rect->SetSizeDelta(Vec2{v.x, v.y}); });
}

template <class Get, class Set>
Tween Tween::Float(Get get, Set set, float to, float duration) {
    return detail::MakeCustomTween({"Tween::Float",
                                    false,
                                    nullptr,
                                    {to, 0, 0},
                                    duration,
                                    false,
                                    {},
                                    [get = std::move(get)]() mutable {
                                        return Vec3{static_cast<float>(get()), 0, 0};
                                    },
                                    [set = std::move(set)](Vec3 v) mutable { set(v.x); }});
}

template <class OnValue>
Tween Tween::Value(float from, float to, float duration, OnValue onValue) {
    return detail::MakeCustomTween({"Tween::Value",
                                    false,
                                    nullptr,
                                    {to, 0, 0},
                                    duration,
                                    true,
                                    {from, 0, 0},
                                    nullptr,
                                    [f = std::move(onValue)](Vec3 v) mutable { f(v.x); }});
}

}  // namespace engine

// The setter runners are defined where the step records are known.
#include "engine/tween/TweenSetterRun.h"
