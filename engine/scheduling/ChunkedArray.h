#pragma once
// A growable array whose elements never move: they stand in fixed chunks, so code may run from an
// element (a callback stored in it) while the array grows.
//
//   engine::ChunkedArray<Entry> entries;
//   entries.Resize(300);          // adds default-made elements; the first 300 now exist
//   entries[299].value = 1;
//   for (size_t c = 0; c < entries.chunkCount(); ++c) Walk(entries.chunk(c), entries.chunkSize(c));

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T, size_t kChunk = 256>
class ChunkedArray {
public:
    static constexpr size_t kChunkLength = kChunk;

    T& operator[](size_t index) { return chunks_[index / kChunk][index % kChunk]; }
    const T& operator[](size_t index) const { return chunks_[index / kChunk][index % kChunk]; }
    size_t size() const { return size_; }

    // Grows to at least `count` elements; never shrinks.
    void Resize(size_t count) {
        if (count <= size_) return;
        while (chunks_.size() * kChunk < count) chunks_.push_back(std::make_unique<T[]>(kChunk));
        size_ = count;
    }

    size_t chunkCount() const { return (size_ + kChunk - 1) / kChunk; }
    T* chunk(size_t c) { return chunks_[c].get(); }
    // Elements in use in chunk `c` (the last may be partly used).
    size_t chunkSize(size_t c) const { return c + 1 < chunkCount() ? kChunk : size_ - c * kChunk; }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
};

}  // namespace engine
