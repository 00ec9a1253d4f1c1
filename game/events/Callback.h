#pragma once
// A bus callback: a light delegate calling one operation on one target, comparable by (target,
// operation) so a part can remove its registration by building the same callback again.
//
//   Callback<EventArgs>::Bind<&Pillar::OnStageCompleted>(this)   // member taking EventArgs*
//   Callback<EventArgs>::Bind<&Pillar::OnLevelStart>(this)       // or a member taking nothing
//   Callback<EventArgs>(&OnAnyLevelFinish)                       // free function
//   Callback<EventArgs>::Keyed(this, "ShowHint", [this](EventArgs*) { ... })
//
// The operation is a template argument, so the call into it is direct (and inlined into the
// raise) rather than through a member-function pointer. Equal when built from the same target and
// the same member (or function, or owner and key). A target that is an engine::Object is held
// weakly: once it is destroyed the callback does nothing, so a forgotten registration never calls
// into freed memory.
//
// CallbackList is the combined callback: registrations stored side by side in one array. A raise
// walks the registrations that existed when it began; one removed meanwhile stays in place, marked
// with the time of its removal, so the raise still calls it while raises begun later skip it. The
// marked entries are dropped once the outermost raise of the list ends. Raising copies nothing and
// allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace Zavo::Managers::Events {

template <class TArgs>
struct CallbackSlot;

namespace detail {
// One distinct address per (class, operation) and per keyed owner type: the identity compared by
// Unregister. Addresses of distinct variables never coincide, unlike those of look-alike functions.
template <class U, auto Operation>
struct OperationTag {
    static inline char id = 0;
};
template <class Owner>
struct KeyedTag {
    static inline char id = 0;
};

template <class Operation>
struct MemberTraits;
template <class U, class A>
struct MemberTraits<void (U::*)(A*)> {
    using Class = U;
    using Args = A;
    static constexpr bool takesArgs = true;
};
template <class U>
struct MemberTraits<void (U::*)()> {
    using Class = U;
    using Args = void;
    static constexpr bool takesArgs = false;
};
}  // namespace detail

template <class TArgs>
class Callback {
public:
    using Function = void (*)(TArgs*);
    using Slots = std::vector<CallbackSlot<TArgs>>;
    // Calls the registrations from `i` on that share this runner and are visible to a raise begun
    // at removal time `since`, stopping at `end` or at the first other runner; returns where it
    // stopped. Neighbours of one class and operation thus cost one indirect call together.
    using Runner = std::size_t (*)(const Slots& slots, std::size_t i, std::size_t end,
                                   std::uint32_t since, TArgs* args);

    Callback() = default;

    // `Operation` may be a member of a base of T (a component registering an inherited handler).
    template <auto Operation, class T>
    static Callback Bind(T* target) {
        using Traits = detail::MemberTraits<decltype(Operation)>;
        using U = typename Traits::Class;
        static_assert(std::is_base_of_v<U, std::remove_const_t<T>>,
                      "operation is not a member of the target");
        static_assert(!Traits::takesArgs || std::is_same_v<typename Traits::Args, TArgs>,
                      "operation takes another kind of payload");
        Callback c;
        c.template BindTarget<U>(target);
        c.identity_ = &detail::OperationTag<U, Operation>::id;
        c.run_ = &Callback::RunMember<U, Operation>;
        c.invoke_ = &Callback::CallMember<U, Operation>;
        return c;
    }

    Callback(Function function) {
        if (!function) return;
        function_ = function;
        run_ = &Callback::RunFunction;
        invoke_ = [](const Callback& self, TArgs* args) { self.function_(args); };
    }

    // A lambda standing for the operation `key` of `owner`; the key should be a string literal.
    template <class Owner, class F>
    static Callback Keyed(Owner* owner, std::string_view key, F&& function) {
        Callback c;
        c.template BindTarget<Owner>(owner);
        c.identity_ = &detail::KeyedTag<std::remove_const_t<Owner>>::id;
        c.key_ = key;
        c.keyed_ = std::make_shared<const std::function<void(TArgs*)>>(std::forward<F>(function));
        c.run_ = &Callback::RunKeyed;
        c.invoke_ = [](const Callback& self, TArgs* args) {
            const auto function = self.keyed_;  // the lambda may drop the callback it runs from
            (*function)(args);
        };
        return c;
    }

    explicit operator bool() const { return run_ != nullptr; }

    // Calls it once, outside any list (nothing when its object target is gone).
    void operator()(TArgs* args) const {
        if (invoke_ && !gone()) invoke_(*this, args);
    }

    bool operator==(const Callback& o) const {
        return target_ == o.target_ && identity_ == o.identity_ && function_ == o.function_ &&
               key_ == o.key_;
    }
    bool operator!=(const Callback& o) const { return !(*this == o); }

    const void* target() const { return target_; }
    // Its object target was destroyed.
    bool gone() const { return tracked_ && !life_; }

private:
    template <class>
    friend class CallbackList;

    using Invoker = void (*)(const Callback& self, TArgs* args);

    template <class U, auto Operation>
    static void CallMember(const Callback& self, TArgs* args) {
        U* target = static_cast<U*>(self.target_);
        if constexpr (detail::MemberTraits<decltype(Operation)>::takesArgs)
            (target->*Operation)(args);
        else
            (target->*Operation)();
    }
    template <class U, auto Operation>
    static std::size_t RunMember(const Slots& slots, std::size_t i, std::size_t end,
                                 std::uint32_t since, TArgs* args);
    static std::size_t RunFunction(const Slots& slots, std::size_t i, std::size_t end,
                                   std::uint32_t since, TArgs* args);
    static std::size_t RunKeyed(const Slots& slots, std::size_t i, std::size_t end,
                                std::uint32_t since, TArgs* args);

    // The target is stored as a U* (the class declaring the operation) so the same object compares
    // equal whichever derived pointer it was registered through.
    template <class U, class T>
    void BindTarget(T* target) {
        using Plain = std::remove_const_t<T>;
        using PlainU = std::remove_const_t<U>;
        Plain* object = const_cast<Plain*>(target);
        target_ = static_cast<PlainU*>(object);
        if constexpr (std::is_base_of_v<engine::Object, Plain>) {
            tracked_ = object != nullptr;
            life_ = static_cast<engine::Object*>(object);
        }
    }

    // What a raise reads of every registration comes first.
    void* target_ = nullptr;
    Runner run_ = nullptr;
    bool tracked_ = false;
    engine::Ref<engine::Object> life_;
    const void* identity_ = nullptr;
    Invoker invoke_ = nullptr;
    Function function_ = nullptr;
    std::string_view key_;
    std::shared_ptr<const std::function<void(TArgs*)>> keyed_;
};

// One registration of a list. `removedAt` is kLive, or the list's removal time when it was removed
// during a raise: raises begun before that still call it.
template <class TArgs>
struct CallbackSlot {
    static constexpr std::uint32_t kLive = UINT32_MAX;

    std::uint32_t removedAt = kLive;  // first, beside what a raise reads of the callback
    Callback<TArgs> callback;

    bool live() const { return removedAt == kLive; }
    bool CallableSince(std::uint32_t since) const { return removedAt > since && !callback.gone(); }
};

template <class TArgs>
template <class U, auto Operation>
std::size_t Callback<TArgs>::RunMember(const Slots& slots, std::size_t i, std::size_t end,
                                       std::uint32_t since, TArgs* args) {
    constexpr Runner self = &Callback::RunMember<U, Operation>;
    do {
        // Read afresh every time: a call may register and so move the array.
        const CallbackSlot<TArgs>& slot = slots[i];
        if (slot.callback.run_ != self) break;
        if (!slot.CallableSince(since)) continue;
        U* target = static_cast<U*>(slot.callback.target_);
        if constexpr (detail::MemberTraits<decltype(Operation)>::takesArgs)
            (target->*Operation)(args);
        else
            (target->*Operation)();
    } while (++i < end);
    return i;
}

template <class TArgs>
std::size_t Callback<TArgs>::RunFunction(const Slots& slots, std::size_t i, std::size_t end,
                                         std::uint32_t since, TArgs* args) {
    do {
        const CallbackSlot<TArgs>& slot = slots[i];
        if (slot.callback.run_ != &Callback::RunFunction) break;
        if (slot.CallableSince(since)) slot.callback.function_(args);
    } while (++i < end);
    return i;
}

template <class TArgs>
std::size_t Callback<TArgs>::RunKeyed(const Slots& slots, std::size_t i, std::size_t end,
                                      std::uint32_t since, TArgs* args) {
    do {
        const CallbackSlot<TArgs>& slot = slots[i];
        if (slot.callback.run_ != &Callback::RunKeyed) break;
        if (!slot.CallableSince(since)) continue;
        // Held for the call: the lambda may unregister itself and the array may move.
        const std::shared_ptr<const std::function<void(TArgs*)>> function = slot.callback.keyed_;
        (*function)(args);
    } while (++i < end);
    return i;
}

template <class TArgs>
class CallbackList {
public:
    using Slot = CallbackSlot<TArgs>;

    CallbackList() = default;
    CallbackList(const CallbackList& o) { AppendLiveOf(o); }
    // A raise of this list under way keeps seeing the registrations it began with.
    CallbackList& operator=(const CallbackList& o) {
        if (this == &o) return *this;
        if (raising_ == 0) {
            slots_.clear();
        } else {
            for (Slot& slot : slots_)
                if (slot.live()) MarkRemoved(slot);
        }
        AppendLiveOf(o);
        return *this;
    }
    ~CallbackList() = default;

    bool empty() const { return size() == 0; }
    // Registrations as they stand now (those removed during a running raise not counted).
    std::size_t size() const {
        if (removedDuringRaise_ == 0) return slots_.size();
        std::size_t n = 0;
        for (const Slot& slot : slots_) n += slot.live();
        return n;
    }
    const Callback<TArgs>& operator[](std::size_t i) const {
        for (const Slot& slot : slots_)
            if (slot.live() && i-- == 0) return slot.callback;
        engine::AssertFailed(
            __FILE__, __LINE__,
            "CallbackList: registration asked for past the " + std::to_string(size()) + " it has");
    }

    // Appends; the same callback may appear more than once.
    void Add(const Callback<TArgs>& callback) { slots_.push_back({Slot::kLive, callback}); }

    // Removes the last registration equal to `callback`; false when there is none.
    bool Remove(const Callback<TArgs>& callback) {
        for (std::size_t i = slots_.size(); i-- > 0;) {
            Slot& slot = slots_[i];
            if (!slot.live() || slot.callback != callback) continue;
            if (raising_ == 0)
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            else
                MarkRemoved(slot);
            return true;
        }
        return false;
    }

    // Calls every registration of the list as it stands now, in order. Registrations added by a
    // callback wait for later raises; those removed by one are still called by this raise.
    void Invoke(TArgs* args) const {
        const std::size_t end = slots_.size();
        if (end == 0) return;
        const RaiseScope scope(*this);
        const std::uint32_t since = removalClock_;
        for (std::size_t i = 0; i < end;) i = slots_[i].callback.run_(slots_, i, end, since, args);
    }

    void Clear() {
        if (raising_ == 0) {
            slots_.clear();
            return;
        }
        for (Slot& slot : slots_)
            if (slot.live()) MarkRemoved(slot);
    }

private:
    // Counts the raises of this list under way; the outermost one to end drops removed entries.
    class RaiseScope {
    public:
        explicit RaiseScope(const CallbackList& list) : list_(list) { ++list_.raising_; }
        ~RaiseScope() {
            if (--list_.raising_ == 0 && list_.removedDuringRaise_ != 0) list_.DropRemoved();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        const CallbackList& list_;
    };

    void MarkRemoved(Slot& slot) const {
        slot.removedAt = ++removalClock_;
        ++removedDuringRaise_;
    }
    void DropRemoved() const {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.live(); });
        removedDuringRaise_ = 0;
        removalClock_ = 0;  // no marks remain to compare against
    }
    void AppendLiveOf(const CallbackList& o) {
        for (const Slot& slot : o.slots_)
            if (slot.live()) slots_.push_back({Slot::kLive, slot.callback});
    }

    // Mutable so a raise of a const list can keep its bookkeeping; the bus is single-threaded.
    mutable std::vector<Slot> slots_;
    mutable std::uint32_t raising_ = 0;
    mutable std::uint32_t removalClock_ = 0;
    mutable std::uint32_t removedDuringRaise_ = 0;
};

}  // namespace Zavo::Managers::Events
