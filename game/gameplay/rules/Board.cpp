/*
 * Holds the rules for moving rings between pillars and the merge row. FromStage checks a stage
 * against the fixed array sizes and copies it; after that a move is chosen by TapTarget or
 * DragTarget, or tested by IsLegal, and Apply carries it out without checking again. CanonicalKey
 * and FromKey turn a position into a compact string and back, so that a search can recognise equal
 * positions.
 */
#include "game/gameplay/rules/Board.h"

#include <algorithm>

namespace rules {

std::optional<Board> Board::FromStage(const LevelStartInfo& stage, int mergeSlots,
                                      std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (mergeSlots < 1 || mergeSlots > kMaxMergeSlots) {
        return fail("the merge area needs 1 to " + std::to_string(kMaxMergeSlots) + " platforms");
    }
    if (stage.SpawnInfos.size() > static_cast<size_t>(kMaxPillars)) {
        return fail("more than " + std::to_string(kMaxPillars) + " pillars in a stage");
    }
    Board board;
    board.row_ = MergeRow(mergeSlots);
    board.pillarCount_ = static_cast<std::uint8_t>(stage.SpawnInfos.size());
    for (size_t p = 0; p < stage.SpawnInfos.size(); ++p) {
        const SpawnInfo& s = stage.SpawnInfos[p];
        // The limit is checked as well as the rings present, because later moves can fill a pillar
        // up to its limit and the array has room for 12.
        if (s.PillorLimit > kMaxPillarHeight ||
            s.ObjectTypes.size() > static_cast<size_t>(kMaxPillarHeight)) {
            return fail("pillar " + std::to_string(p) + " holds more than " +
                        std::to_string(kMaxPillarHeight) + " rings");
        }
        // A negative limit becomes 0, which makes the pillar always full: its rings can be lifted
        // but none can be dropped on it.
        board.limit_[p] = static_cast<std::uint8_t>(std::max(0, s.PillorLimit));
        for (ObjectType t : s.ObjectTypes) {
            board.rings_[p][board.height_[p]++] = static_cast<Colour>(t);
        }
        board.ringsOnPillars_ += board.height_[p];
    }
    board.ringsTotal_ = board.ringsOnPillars_;
    return board;
}

int Board::TapTarget(int from) const {
    Colour colour = Top(from);
    // An empty pillar has top 0, which equals no ring's colour, so a tap never sends a ring there;
    // only a drag can. The caller must make sure `from` has a ring, or 0 would match empty
    // pillars.
    for (int p = 0; p < pillarCount_; ++p) {
        if (p != from && !Full(p) && Top(p) == colour) return p;
    }
    return kMergeArea;
}

int Board::DragTarget(int from, int over) const {
    // Must come before the Full test, or a ring lifted from a full pillar could not be put back
    // and would go to the merge area.
    if (over == from) return from;  // lifting made room on its own pillar
    if (over < 0 || over >= pillarCount_ || Full(over)) return kMergeArea;
    return over;
}

bool Board::IsLegal(Move move) const {
    if (move.from < 0 || move.from >= pillarCount_ || !CanLift(move.from)) return false;
    if (move.to == kMergeArea) return true;
    return move.to >= 0 && move.to < pillarCount_ && move.to != move.from && !Full(move.to);
}

Board::Result Board::Apply(Move move) {
    // Needs at least one ring on the pillar: the height is unsigned, so taking one from 0 would
    // wrap round and index outside the array.
    Colour colour = rings_[move.from][--height_[move.from]];
    --ringsOnPillars_;
    Result result;
    if (move.to != kMergeArea) {
        rings_[move.to][height_[move.to]++] = colour;
        ++ringsOnPillars_;
        result.peak = row_.size();
        return result;
    }
    MergeRow::Arrival arrival = row_.Add(colour);
    // Adding back the merged rings gives the size before they left. With six rings in a row of
    // seven, an arrival that completes a triple gives size 4, merged 3 and peak 7, and is not a
    // loss, since Full is asked after the merge.
    result.peak = row_.size() + arrival.merged;
    result.merged = arrival.merged;
    result.lost = row_.Full();
    result.completed = Completed();
    return result;
}

void Board::CanonicalKey(std::string& key) const {
    // Pillar records [limit, height, rings...] sorted, then the row. Fixed-size records keep
    // the sort cheap; a limit byte of 255 cannot occur, so records never run together.
    struct Record {
        std::uint8_t bytes[kMaxPillarHeight + 2];
        std::uint8_t size;
    };
    Record records[kMaxPillars];
    for (int p = 0; p < pillarCount_; ++p) {
        Record& r = records[p];
        r.bytes[0] = limit_[p];
        r.bytes[1] = height_[p];
        std::copy(rings_[p], rings_[p] + height_[p], r.bytes + 2);
        r.size = static_cast<std::uint8_t>(height_[p] + 2);
    }
    // Insertion sort of indices: a dozen records at most.
    int order[kMaxPillars];
    for (int p = 0; p < pillarCount_; ++p) {
        int k = p;
        const Record& r = records[p];
        while (k > 0) {
            const Record& prev = records[order[k - 1]];
            if (!std::lexicographical_compare(r.bytes, r.bytes + r.size, prev.bytes,
                                              prev.bytes + prev.size)) {
                break;
            }
            order[k] = order[k - 1];
            --k;
        }
        order[k] = p;
    }
    key.clear();
    for (int p = 0; p < pillarCount_; ++p) {
        key.append(reinterpret_cast<const char*>(records[order[p]].bytes), records[order[p]].size);
    }
    key.push_back(static_cast<char>(0xff));
    // The row is not sorted, because the order of its rings decides where the next one lands and
    // what merges.
    key.append(reinterpret_cast<const char*>(row_.begin()), static_cast<size_t>(row_.size()));
}

// Takes only keys made by CanonicalKey, and needs mergeSlots passed in because the key does not
// hold the row's capacity.
Board Board::FromKey(const std::string& key, int mergeSlots) {
    Board board;
    board.row_ = MergeRow(mergeSlots);
    size_t i = 0;
    auto byte = [&](size_t at) { return static_cast<std::uint8_t>(key[at]); };
    while (i < key.size() && byte(i) != 0xff) {
        int p = board.pillarCount_++;
        board.limit_[p] = byte(i);
        board.height_[p] = byte(i + 1);
        for (int k = 0; k < board.height_[p]; ++k) board.rings_[p][k] = byte(i + 2 + k);
        board.ringsOnPillars_ += board.height_[p];
        i += 2 + board.height_[p];
    }
    board.row_.Assign(key.substr(i + 1));
    // Rings already merged are unknown here; only "is the stage done" matters to the search.
    board.ringsTotal_ = board.ringsOnPillars_ + board.row_.size() + 1;
    return board;
}

void Board::SetPillar(int p, const std::string& colours) {
    // The old rings leave both totals before the new ones are counted, so rings in the row or
    // already merged stay in ringsTotal_. The limit is not checked or changed, and `colours` may
    // hold at most 12.
    ringsOnPillars_ -= height_[p];
    ringsTotal_ -= height_[p];
    height_[p] = 0;
    for (char c : colours) rings_[p][height_[p]++] = static_cast<Colour>(c);
    ringsOnPillars_ += height_[p];
    ringsTotal_ += height_[p];
}

}  // namespace rules
