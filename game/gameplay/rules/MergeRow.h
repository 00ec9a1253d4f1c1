#pragma once
// The merge area as a plain row of ring colours (platform 0 first) with a capacity. An arriving
// ring joins directly behind the first ring, or pair, of its colour (only entries up to the
// second-to-last are examined) or else goes to the end; three neighbours of one colour then leave
// the row. The end-of-row path never checks for a triple.
//
//   rules::MergeRow row(7);
//   rules::MergeRow::Arrival a = row.Add(Red);   // a.index: where it landed; a.merged: rings gone

#include <cstdint>
#include <string>

namespace rules {

using Colour = std::uint8_t;  // ObjectType's number; 0 is no ring

inline constexpr int kMaxMergeSlots = 16;

class MergeRow {
public:
    struct Arrival {
        int index = 0;   // platform the ring landed on
        int merged = 0;  // rings that left the row right after
    };

    explicit MergeRow(int capacity = 7) : capacity_(static_cast<std::uint8_t>(capacity)) {}

    int capacity() const { return capacity_; }
    int size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // No free platform: presses lift nothing, and after an arrival the level is lost.
    bool Full() const { return size_ >= capacity_; }
    Colour operator[](int i) const { return rings_[i]; }
    const Colour* begin() const { return rings_; }
    const Colour* end() const { return rings_ + size_; }

    // Takes a ring in; the row must have a free platform.
    Arrival Add(Colour colour);
    // Sets the row directly (tests, tools).
    void Assign(const std::string& colours);

private:
    void Insert(int index, Colour colour);
    int RemoveTriples();

    std::uint8_t capacity_;
    std::uint8_t size_ = 0;
    Colour rings_[kMaxMergeSlots] = {};
};

}  // namespace rules
