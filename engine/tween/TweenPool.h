#pragma once
// Internal to engine/tween: the pool behind Tween handles.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/scheduling/SlotPool.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t { Lerp, Jump, Punch, Sequence };
// What a tween writes.
enum class TweenChannel : uint8_t { None, Position, LocalPosition, LocalScale, Custom };

constexpr uint32_t kNoTween = UINT32_MAX;

struct SequenceItem {
    uint32_t index;
    uint32_t generation;
    double start;  // seconds into the sequence, child delay included
};

struct TweenSlot : PooledSlot {
    bool started = false;
    bool snapping = false;
    bool hasTarget = false;
    bool hasLink = false;
    bool hasFrom = false;
    bool completing = false;  // inside Kill(true): a callback asking again changes nothing
    TweenKind kind = TweenKind::Lerp;
    TweenChannel channel = TweenChannel::None;
    TimeMode mode = TimeMode::Game;
    Ease ease = Ease::Unset;
    EaseParams easeParams;
    int count = 1;     // jumps, or punch vibrato
    float amount = 0;  // jump power, or punch elasticity
    float delay = 0;
    float duration = 0;
    double startClock = 0;  // clock reading when made (top-level tweens)
    uint32_t parent = kNoTween;
    uint32_t bornSerial = 0;
    Vec3 from, to;
    Ref<Object> target;  // what the channel writes to
    Ref<Object> link;    // SetLink: ends the tween too
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Sequences only.
    std::vector<SequenceItem> items;
    double sequenceLength = 0;
    double lastItemStart = 0;

    // Recycling drops what the tween held; the rest is set anew when the slot is reused.
    void Clear() {
        target.Reset();
        link.Reset();
        get = nullptr;
        set = nullptr;
        onUpdate = nullptr;
        onComplete = nullptr;
        items.clear();
    }
};

using TweenSlots = SlotPool<TweenSlot>;

// Shared by Tween, Sequence and TweenSystem.
struct TweenAccess {
    static TweenSlot* Live(const Tween& t);
    static Tween Make(TweenKind kind, TweenChannel channel, Object* target, float duration);
    static Sequence MakeSequence();
    static Tween HandleOf(uint32_t index);
    static TweenSlot& Slot(uint32_t index);
    static void Kill(uint32_t index, bool complete);
    static double Clock(TimeMode mode);
    static void AddToSequence(TweenSlot& sequence, uint32_t sequenceIndex, const Tween& child,
                              double start, bool join);
};

}  // namespace engine
