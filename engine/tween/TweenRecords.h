#pragma once
// Internal to engine/tween: what a step reads of every tween, in two dense arrays indexed like the
// pool's slots, and what the setter runners of TweenSetter.h get from a step.

#include <cstddef>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSetter.h"

namespace engine {

enum class TweenKind : uint8_t { Lerp, Jump, Punch, Sequence };
// What a tween writes.
enum class TweenChannel : uint8_t { None, Position, LocalPosition, LocalScale, Custom };

constexpr uint32_t kNoTween = UINT32_MAX;

// What a step reads of every tween, kept apart from the slots in two dense arrays indexed like
// them, so stepping tens of thousands of tweens streams 96 bytes each instead of whole slots.
// Both stand in fixed chunks: a setter runs from its entry while the arrays may grow.
struct TweenClock {         // 32 bytes: whether and where a tween stands on its clock
    double startClock = 0;  // clock reading when made (top-level tweens)
    float delay = 0;
    uint32_t bornSerial = 0;
    uint32_t parent = kNoTween;
    TimeMode mode = TimeMode::Game;
    bool alive = false;
    bool started = false;
    bool watched = false;  // has a target or a link that may be destroyed
    bool hasOnUpdate = false;
    SetterGuard setter;  // its setter is being called; ended meanwhile, the slot waits for it
};
struct TweenValue {  // 64 bytes: what it computes and where the value goes
    TweenSetter set;
    Vec3 from, to;
    float duration = 0;
    TweenKind kind = TweenKind::Lerp;
    TweenChannel channel = TweenChannel::None;
    Ease ease = Ease::Unset;
    bool snapping = false;
};

// One chunk of tweens as a step hands it to the setter runners: plain tweens (see StepChunk) are
// computed and written by the runner of their setter's type, in slot order, until one is not
// plain, not under way this frame, of another setter type or ease, or a setter has edited tweens.
struct TweenRun {
    TweenClock* clocks;
    TweenValue* values;
    const uint8_t* plain;
    size_t count;
    uint32_t first;     // index of the chunk's first slot
    const double* now;  // by TimeMode
    double slack;       // an end within this of the clock counts as reached
    const uint32_t* edits;
    uint32_t editsBefore;
    void (*returned)(uint32_t index);                   // a setter returned after its tween ended
    float (*ease)(Ease ease, float p, uint32_t index);  // every ease not written out below
};

}  // namespace engine
