#pragma once
// The hub's reference to a manager it does not own. Works with a forward-declared manager type;
// a manager that is an engine object is held weakly, so the reference reads empty once the
// manager is destroyed.
//
//   ManagerRef<PoolingManager> pool;
//   pool.Set(poolComponent);          // where PoolingManager is a complete type
//   if (auto* p = pool.Get()) ...

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace Zavo::Managers {

template <class T>
class ManagerRef {
public:
    T* Get() const { return tracked_ && !life_ ? nullptr : object_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    template <class U>
    void Set(U* object) {
        object_ = object;
        if constexpr (std::is_base_of_v<engine::Object, U>) {
            life_ = static_cast<engine::Object*>(object);
            tracked_ = object != nullptr;
        } else {
            life_.Reset();
            tracked_ = false;
        }
    }
    void Set(std::nullptr_t) {
        object_ = nullptr;
        life_.Reset();
        tracked_ = false;
    }

private:
    T* object_ = nullptr;
    engine::Ref<engine::Object> life_;
    bool tracked_ = false;
};

}  // namespace Zavo::Managers
