#pragma once
// First-in-first-out queue of weak node references on a ring buffer that only grows, so taking
// and giving back in the steady state allocates nothing (std::deque frees and allocates blocks
// as it moves).

#include <cstddef>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace Zavo::Managers::Pool {

class NodeQueue {
public:
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    void Enqueue(engine::Node* node);
    // The oldest entry; nullptr when empty. Entries whose node was destroyed are dropped here.
    engine::Node* Dequeue();
    bool Contains(const engine::Node* node) const;
    // The i-th oldest entry (nullptr once its node is destroyed).
    engine::Node* At(std::size_t i) const { return slots_[(head_ + i) % slots_.size()].Get(); }

private:
    std::vector<engine::Ref<engine::Node>> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Zavo::Managers::Pool
