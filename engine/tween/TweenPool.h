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
    uint8_t settersRunning = 0;  // its setter is being called (it may call itself again)
    bool heldForSetter = false;  // ended meanwhile: the slot waits for the setter to return
};
struct TweenValue {  // 64 bytes: what it computes and where the value goes
    std::function<void(Vec3)> set;
    Vec3 from, to;
    float duration = 0;
    TweenKind kind = TweenKind::Lerp;
    TweenChannel channel = TweenChannel::None;
    Ease ease = Ease::Unset;
    bool snapping = false;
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
