/*
 * Steps neighbouring tweens in a tight loop that works out progress, eases it, interpolates and
 * calls the setter directly. Run is instantiated per storage type and ease and reached through the
 * setter's ops table. It returns the first slot it did not write, so the caller can carry on from
 * there.
 */
#pragma once
// Internal to engine/tween: the loop that computes and writes a run of plain tweens sharing one
// setter type and ease (see TweenSetter::RunFrom). Same arithmetic as a tween stepped one by one.

#include <cstddef>
#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/tween/TweenRecords.h"
#include "engine/tween/TweenSetter.h"

namespace engine {

template <RunEase kEase>
inline float RunEaseProgress(const TweenRun& run, Ease ease, float p, uint32_t index) {
    if constexpr (kEase == RunEase::Other) {
        return run.ease(ease, p, index);
    } else {
        if (p <= 0) return 0;
        if constexpr (kEase == RunEase::OutQuad) return 1 - (1 - p) * (1 - p);
        if constexpr (kEase == RunEase::Linear) return p;
        if constexpr (kEase == RunEase::InQuad) return p * p;
    }
}

constexpr RunEase RunEaseOf(Ease ease) {
    switch (ease) {
        // Unset shares the OutQuad loop because kDefaultEase is OutQuad; the two must change
        // together.
        case Ease::Unset:
        case Ease::OutQuad:
            return RunEase::OutQuad;
        case Ease::Linear:
            return RunEase::Linear;
        case Ease::InQuad:
            return RunEase::InQuad;
        default:
            return RunEase::Other;
    }
}

template <class Storage, RunEase kEase>
size_t TweenSetter::Run(const TweenRun& run, size_t i) {
    const Ops* self = &kOps<Storage>;
    for (; i < run.count; ++i) {
        if (!run.plain[i]) break;
        TweenValue& value = run.values[i];
        // Matching ops_ proves the buffer holds this Storage type, which the Target cast below
        // relies on.
        if (value.set.ops_ != self || RunEaseOf(value.ease) != kEase) break;
        TweenClock& clock = run.clocks[i];
        const double t =
            run.now[clock.mode == TimeMode::Game ? 0 : 1] - clock.startClock - clock.delay;
        // Tweens at their end are left to the caller, which also keeps a zero duration out of the
        // division below.
        if (!(t >= 0 && t + run.slack < value.duration)) break;
        const auto p = static_cast<float>(t / value.duration);
        const uint32_t index = run.first + static_cast<uint32_t>(i);
        const float e = RunEaseProgress<kEase>(run, value.ease, p, index);
        const Vec3 v = Lerp(value.from, value.to, e);
        // A count, not a flag, because a setter can re-enter itself; only the outermost return
        // reports a held slot.
        ++clock.setter.running;
        Storage::Target(value.set.buffer_)(v);
        if (--clock.setter.running == 0 && clock.setter.held) run.returned(index);
        if (*run.edits != run.editsBefore) return i + 1;
    }
    return i;
}

}  // namespace engine
