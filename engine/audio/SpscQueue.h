#pragma once
// Fixed-capacity lock-free queue for one producer thread and one consumer thread: the main
// thread hands commands to the mixer without ever waiting for it. Storage is allocated once.
//
//   SpscQueue<MixerCommand> q(1024);
//   if (!q.TryPush(cmd)) ...full: the consumer is behind
//   MixerCommand c; while (q.TryPop(c)) Apply(c);

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SpscQueue {
public:
    explicit SpscQueue(size_t capacity) : slots_(capacity + 1) {}

    bool TryPush(const T& value) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t next = Next(tail);
        if (next == head_.load(std::memory_order_acquire)) return false;
        slots_[tail] = value;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    bool TryPop(T& out) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = std::move(slots_[head]);
        slots_[head] = T{};  // drop what the slot held (clip references) now, not on reuse
        head_.store(Next(head), std::memory_order_release);
        return true;
    }

private:
    size_t Next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }

    std::vector<T> slots_;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
