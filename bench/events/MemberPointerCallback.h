#pragma once
// The bus callback as it was before the bus stored light delegates: a member-function pointer
// called through a per-class invoker, a weak reference to an engine object target, and a shared
// function for keyed lambdas. Kept for the copy-the-list baseline so it calls the same kind of
// callable the game used to register.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Zavo::Managers::Events::baseline {

namespace detail {
// One distinct address per target type, so members of unrelated types never compare equal.
template <class T>
struct BaselineTypeTag {
    static inline char id = 0;
};
}  // namespace detail

template <class TArgs>
class MemberPointerCallback {
public:
    using Function = void (*)(TArgs*);

    MemberPointerCallback() = default;

    // `operation` may be a member of a base of T (a component registering an inherited handler).
    template <class T, class U>
    MemberPointerCallback(T* target, void (U::*operation)(TArgs*)) {
        static_assert(std::is_base_of_v<U, T>, "operation is not a member of the target");
        BindTarget<U>(target);
        StoreOperation(operation);
        invoke_ = &MemberPointerCallback::InvokeMember<U>;
        run_ = &MemberPointerCallback::RunMembers<U>;
    }

    template <class T, class U>
    MemberPointerCallback(T* target, void (U::*operation)()) {
        static_assert(std::is_base_of_v<U, T>, "operation is not a member of the target");
        BindTarget<U>(target);
        StoreOperation(operation);
        invoke_ = &MemberPointerCallback::InvokeBareMember<U>;
        run_ = &MemberPointerCallback::RunBareMembers<U>;
    }

    MemberPointerCallback(Function function) {
        if (!function) return;
        StoreOperation(function);
        invoke_ = [](const MemberPointerCallback& self, TArgs* args) {
            Function fn;
            std::memcpy(&fn, self.operation_, sizeof fn);
            fn(args);
        };
    }

    // A lambda standing for the operation `key` of `owner`; the key should be a string literal.
    template <class Owner, class F>
    static MemberPointerCallback Keyed(Owner* owner, std::string_view key, F&& function) {
        MemberPointerCallback c;
        c.template BindTarget<Owner>(owner);
        c.key_ = key;
        c.function_ =
            std::make_shared<const std::function<void(TArgs*)>>(std::forward<F>(function));
        c.invoke_ = &MemberPointerCallback::InvokeFunction;  // one invoker for every lambda: the
                                                             // key decides
        return c;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(TArgs* args) const {
        if (!invoke_) return;
        if (tracked_ && !life_) return;  // target destroyed
        invoke_(*this, args);
    }

    bool operator==(const MemberPointerCallback& o) const {
        return target_ == o.target_ && typeTag_ == o.typeTag_ && invoke_ == o.invoke_ &&
               key_ == o.key_ && std::memcmp(operation_, o.operation_, sizeof operation_) == 0;
    }
    bool operator!=(const MemberPointerCallback& o) const { return !(*this == o); }

    const void* target() const { return target_; }

private:
    using Invoker = void (*)(const MemberPointerCallback&, TArgs*);
    // Calls `count` callbacks in a row that share this runner: one indirect call per run instead
    // of one per callback, for the common case of many listeners of one class.
    using Runner = void (*)(const MemberPointerCallback* first, std::size_t count, TArgs* args);

    static void RunEach(const MemberPointerCallback* first, std::size_t count, TArgs* args) {
        for (std::size_t i = 0; i < count; ++i) first[i](args);
    }
    template <class U>
    static void RunMembers(const MemberPointerCallback* first, std::size_t count, TArgs* args) {
        for (const MemberPointerCallback* c = first; c != first + count; ++c)
            if (!c->tracked_ || c->life_) InvokeMember<U>(*c, args);
    }
    template <class U>
    static void RunBareMembers(const MemberPointerCallback* first, std::size_t count, TArgs* args) {
        for (const MemberPointerCallback* c = first; c != first + count; ++c)
            if (!c->tracked_ || c->life_) InvokeBareMember<U>(*c, args);
    }

    static void InvokeFunction(const MemberPointerCallback& self, TArgs* args) {
        (*self.function_)(args);
    }
    // One invoker per declaring class, so equality does not depend on the pointer type used.
    template <class U>
    static void InvokeMember(const MemberPointerCallback& self, TArgs* args) {
        void (U::*op)(TArgs*);
        std::memcpy(&op, self.operation_, sizeof op);
        (static_cast<U*>(self.target_)->*op)(args);
    }
    template <class U>
    static void InvokeBareMember(const MemberPointerCallback& self, TArgs*) {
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
        typeTag_ = &detail::BaselineTypeTag<PlainU>::id;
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
    Runner run_ = &MemberPointerCallback::RunEach;
    std::string_view key_;
    alignas(void*) unsigned char operation_[2 * sizeof(void*)] = {};
    bool tracked_ = false;
    engine::Ref<engine::Object> life_;
    std::shared_ptr<const std::function<void(TArgs*)>> function_;
};

}  // namespace Zavo::Managers::Events::baseline
