#pragma once
// What a custom tween writes its value through: any callable taking the value (as a Vec3), kept in
// place when small. Plain tweens whose setters share one callable type and stand next to each
// other are computed and written in one go by that type's runner, the ease picked once per run and
// the callable's body inlined into the loop: no call through a general function wrapper and no
// per-tween switch.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Vector.h"

namespace engine {

class TweenSetter;

// Kept by each tween: its setter is running (it may run again from inside itself), and the tween
// ended meanwhile so its slot waits for the setter to return.
struct SetterGuard {
    uint8_t running = 0;
    bool held = false;
};

struct TweenRun;

// The eases a setter runner writes out in its loop; every other ease goes through TweenRun::ease.
enum class RunEase : uint8_t { OutQuad, Linear, InQuad, Other };
constexpr size_t kRunEaseCount = 4;

class TweenSetter {
public:
    TweenSetter() = default;
    TweenSetter(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenSetter> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    TweenSetter(F&& f) {
        using Plain = std::decay_t<F>;
        if constexpr (InPlace<Plain>::fits) {
            ::new (static_cast<void*>(buffer_)) Plain(std::forward<F>(f));
            ops_ = &kOps<InPlace<Plain>>;
        } else {
            ::new (static_cast<void*>(buffer_)) Plain*(new Plain(std::forward<F>(f)));
            ops_ = &kOps<OnHeap<Plain>>;
        }
    }
    TweenSetter(TweenSetter&& o) noexcept { TakeFrom(o); }
    TweenSetter& operator=(TweenSetter&& o) noexcept {
        if (this != &o) {
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    TweenSetter& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    TweenSetter(const TweenSetter&) = delete;
    TweenSetter& operator=(const TweenSetter&) = delete;
    ~TweenSetter() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Only when set.
    void operator()(Vec3 v) { ops_->call(buffer_, v); }

    // Computes and writes the plain tweens of `run` from slot `i` on while they share this one's
    // setter type and ease and no setter has edited a tween; returns the first slot not written
    // (i itself when slot i is not under way this frame).
    size_t RunFrom(const TweenRun& run, size_t i, RunEase ease) const {
        return ops_->run[static_cast<size_t>(ease)](run, i);
    }

private:
    static constexpr size_t kBufferSize = 3 * sizeof(void*);

    struct Ops {
        void (*call)(void* buffer, Vec3 v);
        void (*relocate)(void* to, void* from);  // move-constructs at `to`, destroys `from`
        void (*destroy)(void* buffer);
        size_t (*run[kRunEaseCount])(const TweenRun& run, size_t i);
    };

    template <class F>
    struct InPlace {
        static constexpr bool fits = sizeof(F) <= kBufferSize && alignof(F) <= alignof(void*) &&
                                     std::is_nothrow_move_constructible_v<F>;
        static F& Target(void* buffer) { return *std::launder(static_cast<F*>(buffer)); }
        static void Relocate(void* to, void* from) {
            ::new (to) F(std::move(Target(from)));
            Target(from).~F();
        }
        static void Destroy(void* buffer) { Target(buffer).~F(); }
    };
    template <class F>
    struct OnHeap {
        static F*& Pointer(void* buffer) { return *std::launder(static_cast<F**>(buffer)); }
        static F& Target(void* buffer) { return *Pointer(buffer); }
        static void Relocate(void* to, void* from) { ::new (to) F*(Pointer(from)); }
        static void Destroy(void* buffer) { delete Pointer(buffer); }
    };

    template <class Storage>
    static void Call(void* buffer, Vec3 v) {
        Storage::Target(buffer)(v);
    }

    // Defined in TweenSetterRun.h (it needs the step's records, which hold setters).
    template <class Storage, RunEase kEase>
    static size_t Run(const TweenRun& run, size_t i);

    template <class Storage>
    static constexpr Ops kOps{&Call<Storage>,
                              &Storage::Relocate,
                              &Storage::Destroy,
                              {&Run<Storage, RunEase::OutQuad>, &Run<Storage, RunEase::Linear>,
                               &Run<Storage, RunEase::InQuad>, &Run<Storage, RunEase::Other>}};

    void Reset() {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }
    void TakeFrom(TweenSetter& o) {
        if (!o.ops_) return;
        o.ops_->relocate(buffer_, o.buffer_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char buffer_[kBufferSize];
};

}  // namespace engine
