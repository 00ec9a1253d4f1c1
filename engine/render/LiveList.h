#pragma once
// The renderer's list of live components of one kind: components add themselves when enabled and
// leave when disabled (swap-remove, no search), so a frame walks exactly what is live.

#include <cstdint>
#include <vector>

namespace engine::detail {

template <class T>
class LiveList {
public:
    void Add(T* item, int32_t& slot) {
        if (slot >= 0) return;
        slot = static_cast<int32_t>(items_.size());
        items_.push_back(item);
    }
    void Remove(int32_t& slot) {
        if (slot < 0) return;
        T* last = items_.back();
        items_[slot] = last;
        last->liveSlot_ = slot;
        items_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine::detail
