#pragma once
// Named, keyframed looks of a UI subtree ("Open", "Close", "Pulse"), played one at a time.
//
//   auto* anim = panel->AddComponent<engine::ui::UiAnimator>();
//   anim->AddState("Open")
//       .Track(panel, engine::ui::UiAnimProperty::Alpha).Key(0, 0.0f).Key(0.2f, 1.0f)
//       .Track(box, engine::ui::UiAnimProperty::Scale)
//       .Key(0, 0.8f).Key(0.35f, 1.0f, engine::Ease::OutBack, /*overshoot=*/2.2f);
//   anim->Play("Open", [] { /* panel is up */ });
//
// A state is a set of tracks; a track drives one property of the animator's node or of a node
// below it through keys (time in seconds from the state's start, value, and the ease that leads
// into the key; Linear unless given). Before a track's first key it holds the first value, after
// its last key the last one; the state ends at its latest key.
//
// Play applies the state's values at time 0 at once; from the next frame on the animator samples
// in its OnUpdate (before the UI phase lays out, so the frame draws what was sampled). Playing
// another state replaces the current one and its completion never runs. Completion runs once,
// after the final values are applied. Unscaled time unless SetTimeMode(TimeMode::Game), so
// menus move while the game is paused. A disabled animator holds where it is.
//
// Targets are held by weak reference: a destroyed node or component is skipped, never touched.
// Sampling allocates nothing; building states does.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"

namespace engine {
class Node;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

enum class UiAnimProperty : uint8_t {
    Alpha,             // float: the node's CanvasGroup if it has one, else its Graphic
    Scale,             // Vec2 (or one float for both axes): local scale x, y
    AnchoredPosition,  // Vec2: the RectTransform's anchored position
    Rotation,          // float: degrees about z
    Color,             // Color: the Graphic's colour, RGBA
};
const char* UiAnimPropertyName(UiAnimProperty property);

struct UiAnimKey {
    float time = 0;
    Vec4 value;  // x (floats), x y (Vec2), x y z w (r g b a)
    Ease ease = Ease::Linear;
    float overshoot = EaseParams{}.overshoot;  // back eases
};

class UiAnimator;

// Adds tracks and keys to one state; errors name the animator, the state and the track, and
// leave the faulty part out.
class UiAnimStateBuilder {
public:
    // Starts a track on `target`: the animator's node or one below it.
    UiAnimStateBuilder& Track(Node* target, UiAnimProperty property);
    // Adds a key to the last track started; times count from the state's start and must not
    // go back.
    UiAnimStateBuilder& Key(float time, float value, Ease ease = Ease::Linear,
                            float overshoot = EaseParams{}.overshoot);
    UiAnimStateBuilder& Key(float time, Vec2 value, Ease ease = Ease::Linear,
                            float overshoot = EaseParams{}.overshoot);
    UiAnimStateBuilder& Key(float time, Color value, Ease ease = Ease::Linear,
                            float overshoot = EaseParams{}.overshoot);

private:
    friend class UiAnimator;
    UiAnimStateBuilder(UiAnimator* animator, int state) : animator_(animator), state_(state) {}
    enum class ValueKind { Float, Vec2, Color };
    UiAnimStateBuilder& AddKey(float time, Vec4 value, ValueKind kind, Ease ease, float overshoot);

    static constexpr int kNoTrack = -1;        // no Track call yet
    static constexpr int kRejectedTrack = -2;  // the last Track was refused; its keys are dropped

    UiAnimator* animator_;
    int state_;  // -1: the state could not be added; everything is ignored
    int track_ = kNoTrack;
};

class UiAnimator : public Component {
public:
    // A new, empty state. A name already in use is an error: the builder then adds nothing.
    UiAnimStateBuilder AddState(std::string name);
    bool HasState(std::string_view name) const;
    // Seconds from the state's start to its latest key; 0 for an unknown state.
    float StateDuration(std::string_view name) const;

    // Starts `name` from its beginning; false, with one log line, for an unknown state (what is
    // playing then goes on).
    bool Play(std::string_view name, std::function<void()> onComplete = {});
    // Halts where it is; the completion does not run.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The state last played, still named after it finished; empty before any Play and after Stop.
    std::string_view currentState() const;
    // Seconds into the current state.
    float time() const { return static_cast<float>(time_); }

    TimeMode timeMode() const { return timeMode_; }
    void SetTimeMode(TimeMode mode) { timeMode_ = mode; }

    void OnUpdate() override;

private:
    friend class UiAnimStateBuilder;

    struct Track {
        Ref<Node> target;
        UiAnimProperty property;
        std::vector<UiAnimKey> keys;
        // What the property writes to, found when the state starts playing.
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        bool reportedMissing = false;
    };
    struct State {
        std::string name;
        std::vector<Track> tracks;
        float duration = 0;
    };

    int FindState(std::string_view name) const;
    void Resolve(State& state);
    void Apply(const State& state, float t);
    static Vec4 Sample(const std::vector<UiAnimKey>& keys, float t);
    void Finish();
    std::string Where() const;

    std::vector<State> states_;
    int current_ = -1;
    bool playing_ = false;
    double time_ = 0;
    uint64_t startFrame_ = 0;
    TimeMode timeMode_ = TimeMode::Unscaled;
    std::function<void()> onComplete_;
};

}  // namespace engine::ui
