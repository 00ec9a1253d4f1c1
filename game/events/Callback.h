#pragma once
// A bus callback: a call of one operation on one target, comparable by (target, operation) so a
// part can remove its registration by building the same callback again.
//
//   Callback<EventArgs>(this, &Pillar::OnStageCompleted)        // member taking EventArgs*
//   Callback<EventArgs>(this, &Pillar::OnLevelStart)            // or a member taking nothing
//   Callback<EventArgs>(&OnAnyLevelFinish)                      // free function
//   Callback<EventArgs>::Keyed(this, "ShowHint", [this](EventArgs*) { ... })
//
// Equal when built from the same target and the same member (or function, or owner and key).
// A target that is an engine::Object is held weakly: once it is destroyed the callback does
// nothing, so a forgotten registration never calls into freed memory.
//
// CallbackList is the combined callback: an immutable list shared between copies. Adding and
// removing build a new list; a raise walks the list it started with, so changes made by a
// running callback only reach later raises, and raising copies nothing.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Zavo::Managers::Events {

namespace detail {
// One distinct address per target type, so members of unrelated types never compare equal.
template <class T>
struct TypeTag {
    static inline char id = 0;
};
}  // namespace detail

template <class TArgs>
class Callback {
public:
    using Function = void (*)(TArgs*);

    Callback() = default;

    // `operation` may be a member of a base of T (a component registering an inherited handler).
    template <class T, class U>
    Callback(T* target, void (U::*operation)(TArgs*)) {
        static_assert(std::is_base_of_v<U, T>, "operation is not a member of the target");
        BindTarget<U>(target);
        StoreOperation(operation);
        invoke_ = &Callback::InvokeMember<U>;
        run_ = &Callback::RunMembers<U>;
    }

    template <class T, class U>
    Callback(T* target, void (U::*operation)()) {
        static_assert(std::is_base_of_v<U, T>, "operation is not a member of the target");
        BindTarget<U>(target);
        StoreOperation(operation);
        invoke_ = &Callback::InvokeBareMember<U>;
        run_ = &Callback::RunBareMembers<U>;
    }

    Callback(Function function) {
        if (!function) return;
        StoreOperation(function);
        invoke_ = [](const Callback& self, TArgs* args) {
            Function fn;
            std::memcpy(&fn, self.operation_, sizeof fn);
            fn(args);
        };
    }

    // A lambda standing for the operation `key` of `owner`; the key should be a string literal.
    template <class Owner, class F>
    static Callback Keyed(Owner* owner, std::string_view key, F&& function) {
        Callback c;
        c.template BindTarget<Owner>(owner);
        c.key_ = key;
        c.function_ =
            std::make_shared<const std::function<void(TArgs*)>>(std::forward<F>(function));
        c.invoke_ = &Callback::InvokeFunction;  // one invoker for every lambda: the key decides
        return c;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(TArgs* args) const {
        if (!invoke_) return;
        if (tracked_ && !life_) return;  // target destroyed
        invoke_(*this, args);
    }

    bool operator==(const Callback& o) const {
        return target_ == o.target_ && typeTag_ == o.typeTag_ && invoke_ == o.invoke_ &&
               key_ == o.key_ && std::memcmp(operation_, o.operation_, sizeof operation_) == 0;
    }
    bool operator!=(const Callback& o) const { return !(*this == o); }

    const void* target() const { return target_; }

private:
    template <class>
    friend class CallbackList;

    using Invoker = void (*)(const Callback&, TArgs*);
    // Calls `count` callbacks in a row that share this runner: one indirect call per run instead
    // of one per callback, for the common case of many listeners of one class.
    using Runner = void (*)(const Callback* first, std::size_t count, TArgs* args);

    static void RunEach(const Callback* first, std::size_t count, TArgs* args) {
        for (std::size_t i = 0; i < count; ++i) first[i](args);
    }
    template <class U>
    static void RunMembers(const Callback* first, std::size_t count, TArgs* args) {
        for (const Callback* c = first; c != first + count; ++c)
            if (!c->tracked_ || c->life_) InvokeMember<U>(*c, args);
    }
    template <class U>
    static void RunBareMembers(const Callback* first, std::size_t count, TArgs* args) {
        for (const Callback* c = first; c != first + count; ++c)
            if (!c->tracked_ || c->life_) InvokeBareMember<U>(*c, args);
    }

    static void InvokeFunction(const Callback& self, TArgs* args) { (*self.function_)(args); }
    // One invoker per declaring class, so equality does not depend on the pointer type used.
    template <class U>
    static void InvokeMember(const Callback& self, TArgs* args) {
        void (U::*op)(TArgs*);
        std::memcpy(&op, self.operation_, sizeof op);
        (static_cast<U*>(self.target_)->*op)(args);
    }
    template <class U>
    static void InvokeBareMember(const Callback& self, TArgs*) {
        void (U::*op)();
        std::memcpy(&op, self.operation_, sizeof op);
        (static_cast<U*>(self.target_)->*op)();
    }

    // The target is stored as a U* (the class declaring the operation) so the same object compares
    // equal whichever derived pointer it was registered through.
    template <class U, class T>
    void BindTarget(T* target) {
        using Plain = std::remove_const_t<T>;
        using PlainU = std::remove_const_t<U>;
        Plain* object = const_cast<Plain*>(target);
        target_ = static_cast<PlainU*>(object);
        typeTag_ = &detail::TypeTag<PlainU>::id;
        if constexpr (std::is_base_of_v<engine::Object, Plain>) {
            tracked_ = object != nullptr;
            life_ = static_cast<engine::Object*>(object);
        }
    }

    template <class Op>
    void StoreOperation(Op op) {
        static_assert(sizeof(Op) <= sizeof operation_, "operation pointer too large");
        std::memcpy(operation_, &op, sizeof op);
    }

    void* target_ = nullptr;
    const void* typeTag_ = nullptr;
    Invoker invoke_ = nullptr;
    Runner run_ = &Callback::RunEach;
    std::string_view key_;
    alignas(void*) unsigned char operation_[2 * sizeof(void*)] = {};
    bool tracked_ = false;
    engine::Ref<engine::Object> life_;
    std::shared_ptr<const std::function<void(TArgs*)>> function_;
};

template <class TArgs>
class CallbackList {
public:
    CallbackList() = default;
    CallbackList(const CallbackList& o) : list_(o.list_) { Retain(list_); }
    CallbackList(CallbackList&& o) noexcept : list_(o.list_) { o.list_ = nullptr; }
    CallbackList& operator=(const CallbackList& o) {
        Retain(o.list_);
        Drop(list_);
        list_ = o.list_;
        return *this;
    }
    CallbackList& operator=(CallbackList&& o) noexcept {
        if (this != &o) {
            Drop(list_);
            list_ = o.list_;
            o.list_ = nullptr;
        }
        return *this;
    }
    ~CallbackList() { Drop(list_); }

    bool empty() const { return !list_; }
    std::size_t size() const { return list_ ? list_->items.size() : 0; }
    const Callback<TArgs>& operator[](std::size_t i) const { return list_->items[i]; }

    // Appends; the same callback may appear more than once.
    void Add(const Callback<TArgs>& callback) {
        auto* next = new Shared;
        if (list_) {
            next->items.reserve(list_->items.size() + 1);
            next->items = list_->items;
        }
        next->items.push_back(callback);
        next->Seal();
        Drop(list_);
        list_ = next;
    }

    // Removes the last element equal to `callback`; false when there is none.
    bool Remove(const Callback<TArgs>& callback) {
        if (!list_) return false;
        const auto& items = list_->items;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i] != callback) continue;
            Shared* next = nullptr;
            if (items.size() > 1) {
                next = new Shared;
                next->items.reserve(items.size() - 1);
                for (std::size_t j = 0; j < items.size(); ++j)
                    if (j != i) next->items.push_back(items[j]);
                next->Seal();
            }
            Drop(list_);
            list_ = next;
            return true;
        }
        return false;
    }

    // Calls every callback of the list as it stands now, in order. The list is held (not copied)
    // for the raise, so a callback that adds or removes only changes what later raises see.
    void Invoke(TArgs* args) const {
        Shared* running = list_;
        if (!running) return;
        const Hold hold(running);
        const Callback<TArgs>* items = running->items.data();
        for (const Run& run : running->runs) run.runner(items + run.first, run.count, args);
    }

    void Clear() {
        Drop(list_);
        list_ = nullptr;
    }

private:
    // An immutable list shared by the copies of a combined callback and the raises walking it.
    // Counted without atomics: the bus lives on the main thread.
    struct Run {
        std::uint32_t first, count;
        typename Callback<TArgs>::Runner runner;
    };
    struct Shared {
        std::uint32_t refs = 1;
        std::vector<Callback<TArgs>> items;
        std::vector<Run> runs;  // neighbours sharing a runner, in list order

        void Seal() {
            runs.clear();
            for (std::uint32_t i = 0; i < items.size(); ++i) {
                if (!runs.empty() && runs.back().runner == items[i].run_)
                    ++runs.back().count;
                else
                    runs.push_back({i, 1, items[i].run_});
            }
        }
    };
    struct Hold {
        explicit Hold(Shared* s) : shared(s) { ++shared->refs; }
        ~Hold() { Drop(shared); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Shared* shared;
    };
    static void Retain(Shared* s) {
        if (s) ++s->refs;
    }
    static void Drop(Shared* s) {
        if (s && --s->refs == 0) delete s;
    }

    Shared* list_ = nullptr;
};

}  // namespace Zavo::Managers::Events
