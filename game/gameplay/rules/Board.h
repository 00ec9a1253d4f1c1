#pragma once
// One stage in play as plain values: pillars (stacks with limits, in build order) and the merge
// row. A move lifts the top ring of a pillar and drops it on another pillar with room or into
// the merge area; what a tap or a drag does is worked out by TapTarget and DragTarget.
//
//   std::string error;
//   auto board = rules::Board::FromStage(level.LevelStartInfos[0], 7, &error);
//   rules::Move move{0, board->TapTarget(0)};
//   rules::Board::Result r = board->Apply(move);   // r.lost: the row stayed full

#include <cstdint>
#include <optional>
#include <string>

#include "game/gameplay/LevelStartInfo.h"
#include "game/gameplay/rules/MergeRow.h"

namespace rules {

inline constexpr int kMaxPillars = 12;
inline constexpr int kMaxPillarHeight = 12;
inline constexpr int kMergeArea = -1;  // a move's destination: the merge area
inline constexpr int kNoPillar = -2;   // a drag released over no pillar and not the merge area

struct Move {
    int from = 0;
    int to = kMergeArea;  // a pillar index or kMergeArea
    bool operator==(const Move&) const = default;
};

class Board {
public:
    struct Result {
        int merged = 0;          // rings that merged on this arrival
        int peak = 0;            // merge-area rings right after the arrival, before its merge
        bool lost = false;       // the merge area is full after the arrival's merges
        bool completed = false;  // the last ring of the stage merged
    };

    // Fails (with a sentence in *error) when the stage exceeds the fixed sizes of the model.
    static std::optional<Board> FromStage(const LevelStartInfo& stage, int mergeSlots,
                                          std::string* error);

    int pillarCount() const { return pillarCount_; }
    int limit(int p) const { return limit_[p]; }
    int height(int p) const { return height_[p]; }
    Colour ring(int p, int k) const { return rings_[p][k]; }  // k from the bottom
    Colour Top(int p) const { return height_[p] ? rings_[p][height_[p] - 1] : 0; }
    bool Full(int p) const { return height_[p] >= limit_[p]; }
    const MergeRow& row() const { return row_; }
    MergeRow& row() { return row_; }
    int ringsOnPillars() const { return ringsOnPillars_; }
    int ringsLeft() const { return ringsOnPillars_ + row_.size(); }
    int ringsTotal() const { return ringsTotal_; }

    // A press lifts a ring only while the merge area has a free platform.
    bool CanLift(int p) const { return !row_.Full() && height_[p] > 0; }
    // Where a tap on pillar `from` sends its top ring: the first other pillar in build order
    // whose top has the ring's colour and that has room; else the merge area.
    int TapTarget(int from) const;
    // Where a drag from `from` released over `over` (a pillar, kMergeArea or kNoPillar) sends
    // the ring: that pillar if it has room (its own pillar puts it back), else the merge area.
    int DragTarget(int from, int over) const;
    // Performs a lift and drop; the move must be legal (CanLift, `to` != from with room).
    Result Apply(Move move);
    bool IsLegal(Move move) const;
    // Every ring of the stage has merged. A stage without rings never completes.
    bool Completed() const { return ringsTotal_ > 0 && ringsLeft() == 0; }

    // Same key for boards that differ only in the order of pillars (same content and limit).
    // FromKey rebuilds a board from it, pillars in key order.
    void CanonicalKey(std::string& key) const;
    static Board FromKey(const std::string& key, int mergeSlots);

    // Test and tool helper: sets a pillar's rings, bottom first, as colour numbers.
    void SetPillar(int p, const std::string& colours);

private:
    Board() = default;

    std::uint8_t pillarCount_ = 0;
    std::uint8_t limit_[kMaxPillars] = {};
    std::uint8_t height_[kMaxPillars] = {};
    Colour rings_[kMaxPillars][kMaxPillarHeight] = {};
    MergeRow row_;
    int ringsOnPillars_ = 0;
    int ringsTotal_ = 0;
};

}  // namespace rules
