#pragma once
// Internal to engine/tween: the pool behind Tween handles.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/scheduling/ChunkedArray.h"
#include "engine/scheduling/SlotPool.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecords.h"
#include "engine/tween/TweenSetter.h"

namespace engine {

struct SequenceItem {
    uint32_t index;
    uint32_t generation;
    double start;  // seconds into the sequence, child delay included
};

// The rest of a tween: read when it starts and ends, or by a few kinds only. What node tweens read
// every step (bookkeeping, target, curve parameters) fills the first cache line.
struct alignas(64) TweenSlot : PooledSlot {
    uint32_t self = 0;  // its index, so recycling can clear its entries in the dense arrays
    bool hasTarget = false;
    bool hasLink = false;
    bool hasFrom = false;
    bool completing = false;  // inside Kill(true): a callback asking again changes nothing
    EaseParams easeParams;
    int count = 1;       // jumps, or punch vibrato
    float amount = 0;    // jump power, or punch elasticity
    Ref<Object> target;  // what the channel writes to
    Ref<Object> link;    // SetLink: ends the tween too
    std::function<Vec3()> get;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Sequences only.
    std::vector<SequenceItem> items;
    double sequenceLength = 0;
    double lastItemStart = 0;

    // Recycling drops what the tween held; the rest is set anew when the slot is reused.
    void Clear();
};

using TweenSlots = SlotPool<TweenSlot>;

// Shared by Tween, Sequence and TweenSystem.
struct TweenAccess {
    static TweenSlot* Live(const Tween& t);
    static Tween Make(TweenKind kind, TweenChannel channel, Object* target, float duration);
    static Sequence MakeSequence();
    static Tween HandleOf(uint32_t index);
    static TweenSlot& Slot(uint32_t index);
    static TweenClock& ClockOf(uint32_t index);
    static TweenValue& ValueOf(uint32_t index);
    static void Kill(uint32_t index, bool complete);
    static double Clock(TimeMode mode);
    static void AddToSequence(TweenSlot& sequence, uint32_t sequenceIndex, const Tween& child,
                              double start, bool join);
};

}  // namespace engine
