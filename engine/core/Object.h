#pragma once
// Base of everything the engine owns (nodes, components), and weak references to it.
//
//   engine::Ref<Ring> ring = someRing;   // does not own
//   if (Ring* r = ring.Get()) r->Punch(); // empty once the ring is destroyed
//
// Single-threaded by design: everything runs on the main thread.

#include <cstdint>
#include <string>

#include "engine/core/Assert.h"

namespace engine {

// Shared between an object and its weak references; outlives the object while referenced.
struct RefBlock {
    class Object* object;
    uint32_t refs;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    RefBlock* refBlock() const { return block_; }
    uint64_t instanceId() const { return id_; }

private:
    RefBlock* block_;
    uint64_t id_;
};

// Weak reference: reads as empty (nullptr) once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(const Ref& o) : block_(o.block_) { Retain(); }
    Ref(Ref&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Release();
            block_ = o.block_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Release();
            block_ = o.block_;
            o.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    T* Get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
    // Only on a reference that is not empty; test it (or use Get()) when the object may be gone.
    T* operator->() const {
        ENGINE_ASSERT(Get(), "dereferencing an empty Ref (never set, or its object was destroyed)");
        return Get();
    }
    T& operator*() const {
        ENGINE_ASSERT(Get(), "dereferencing an empty Ref (never set, or its object was destroyed)");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

    void Reset(T* object = nullptr) {
        Release();
        if (object) {
            block_ = static_cast<const Object*>(object)->refBlock();
            Retain();
        }
    }

private:
    void Retain() {
        if (block_) ++block_->refs;
    }
    void Release() {
        if (block_ && --block_->refs == 0 && !block_->object) delete block_;
        block_ = nullptr;
    }

    RefBlock* block_ = nullptr;
};

}  // namespace engine
