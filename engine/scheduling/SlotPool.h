#pragma once
// Slots behind index + generation handles, for systems that start and end many short-lived things
// every frame (timers, tweens) without allocating once the pool has grown.
//
//   struct TickSlot : engine::PooledSlot {
//       std::function<void()> action;
//       void Clear() { action = nullptr; }   // drops what the slot holds when it is recycled
//   };
//   engine::SlotPool<TickSlot> pool;
//   uint32_t i = pool.Acquire();                    // live; its handle is {i, pool[i].generation}
//   if (TickSlot* s = pool.Live(i, generation)) {   // null once that slot's thing has ended
//       engine::SlotPool<TickSlot>::Hold hold(pool, i);
//       s->action();                                // may end it: the slot waits for the hold
//   }
//   pool.Release(i);                                // ends it; handles to it read as ended
//
// Slots stand in fixed chunks, so growing never moves one and user code can run from a slot while
// others are made. An ended slot is recycled (Clear(), then onto the free list) once no Hold on it
// is left, so a callback is never destroyed while it runs. Freed slots are reused last-in first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PooledSlot {
    uint32_t generation = 1;  // never 0, so a default handle (generation 0) is never live
    uint32_t holds = 0;       // user code running from the slot
    bool alive = false;
};

template <class Slot, size_t kChunk = 256>
class SlotPool {
public:
    Slot& operator[](size_t index) { return chunks_[index / kChunk][index % kChunk]; }
    const Slot& operator[](size_t index) const { return chunks_[index / kChunk][index % kChunk]; }
    size_t size() const { return size_; }
    size_t activeCount() const { return active_; }

    // A free slot, marked alive; the caller fills in the rest.
    uint32_t Acquire() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(size_);
            Grow(1);
        }
        (*this)[index].alive = true;
        ++active_;
        return index;
    }

    Slot* Live(uint32_t index, uint32_t generation) {
        if (generation == 0 || index >= size_) return nullptr;
        Slot& slot = (*this)[index];
        return slot.alive && slot.generation == generation ? &slot : nullptr;
    }

    // Ends the slot's thing (nothing if it has ended already).
    void Release(uint32_t index) {
        Slot& slot = (*this)[index];
        if (!slot.alive) return;
        slot.alive = false;
        if (++slot.generation == 0) slot.generation = 1;
        --active_;
        if (slot.holds == 0) Recycle(index);
    }

    // Grows to `slots` ahead of time so the first busy frames do not allocate; the lowest new
    // index is handed out first.
    void Reserve(size_t slots) {
        const size_t before = size_;
        if (slots <= before) return;
        Grow(slots - before);
        free_.reserve(slots);
        for (size_t i = slots; i-- > before;) free_.push_back(static_cast<uint32_t>(i));
    }

    // What a Hold does, for a caller that cannot keep one in scope: every AddHold needs a DropHold.
    void AddHold(uint32_t index) { ++(*this)[index].holds; }
    void DropHold(uint32_t index) {
        Slot& slot = (*this)[index];
        if (--slot.holds == 0 && !slot.alive) Recycle(index);
    }

    // Held while user code runs from a slot; the last to go recycles a slot that ended meanwhile.
    class Hold {
    public:
        Hold(SlotPool& pool, uint32_t index) : pool_(pool), index_(index) { pool_.AddHold(index_); }
        ~Hold() { pool_.DropHold(index_); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        SlotPool& pool_;
        uint32_t index_;
    };

private:
    void Grow(size_t count) {
        size_ += count;
        while (chunks_.size() * kChunk < size_) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    }

    void Recycle(uint32_t index) {
        (*this)[index].Clear();
        free_.push_back(index);
    }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<uint32_t> free_;
    size_t size_ = 0;
    size_t active_ = 0;
};

}  // namespace engine
