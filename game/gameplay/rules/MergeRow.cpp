/*
 * Places arriving rings in the merge row and takes out triples. Add finds the position, Insert
 * makes room there, and RemoveTriples runs only when the ring joined its own colour.
 */
#include "game/gameplay/rules/MergeRow.h"

namespace rules {

MergeRow::Arrival MergeRow::Add(Colour colour) {
    int n = size_;
    if (n >= 2) {
        for (int i = 0; i <= n - 2; ++i) {
            if (rings_[i] != colour) continue;
            // Row 5 5 2 taking a 5: the pair starts at 0, so the ring lands at 2, and the triple
            // leaves just the 2.
            int target = rings_[i + 1] == colour ? i + 2 : i + 1;
            Insert(target, colour);
            return {target, RemoveTriples()};
        }
    }
    Insert(n, colour);
    return {n, 0};
}

void MergeRow::Assign(const std::string& colours) {
    size_ = 0;
    for (char c : colours) rings_[size_++] = static_cast<Colour>(c);
}

void MergeRow::Insert(int index, Colour colour) {
    for (int k = size_; k > index; --k) rings_[k] = rings_[k - 1];
    rings_[index] = colour;
    ++size_;
}

// The scan of the game: a run counter over neighbouring pairs that takes three at a time.
int MergeRow::RemoveTriples() {
    if (size_ < 3) return 0;
    bool gone[kMaxMergeSlots] = {};
    int run = 0, removed = 0;
    for (int k = 0; k + 1 < size_; ++k) {
        if (rings_[k] == rings_[k + 1]) {
            // Two equal pairs in succession mean three equal rings: in 2 5 5 5 the second pair is
            // found at k = 2 and marks 1 to 3.
            if (++run == 2) {
                gone[k - 1] = gone[k] = gone[k + 1] = true;
                removed += 3;
                run = 0;
            }
        } else {
            run = 0;
        }
    }
    if (removed == 0) return 0;
    int kept = 0;
    for (int k = 0; k < size_; ++k) {
        if (!gone[k]) rings_[kept++] = rings_[k];
    }
    size_ = static_cast<std::uint8_t>(kept);
    return removed;
}

}  // namespace rules
