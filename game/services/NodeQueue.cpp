/*
 * Stores the entries as count_ slots starting at head_ and wrapping round the vector's end;
 * Enqueue writes behind them and Dequeue advances head_.
 */
#include "game/services/NodeQueue.h"

#include <utility>

namespace Zavo::Managers::Pool {

void NodeQueue::Enqueue(engine::Node* node) {
    if (count_ == slots_.size()) {
        // Growing also unrolls the ring: with 8 slots and head_ at 3, slot 3 moves to 0 and slot 2
        // to 7.
        std::vector<engine::Ref<engine::Node>> grown(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(grown);
        head_ = 0;
    }
    slots_[(head_ + count_) % slots_.size()] = node;
    ++count_;
}

engine::Node* NodeQueue::Dequeue() {
    while (count_ > 0) {
        engine::Ref<engine::Node>& slot = slots_[head_];
        engine::Node* node = slot.Get();
        slot.Reset();
        head_ = (head_ + 1) % slots_.size();
        --count_;
        if (node) return node;
    }
    return nullptr;
}

bool NodeQueue::Contains(const engine::Node* node) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (At(i) == node) return true;
    return false;
}

}  // namespace Zavo::Managers::Pool
