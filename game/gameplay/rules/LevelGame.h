#pragma once
// A whole level played on the rules model: the stages in order, each starting with an empty
// merge area; a stage is complete when all its rings have merged, and the last completed stage
// wins the level. The level is lost when the merge area is full after an arrival's merges.
//
//   auto game = rules::LevelGame::FromLevel(level, 7, &error);
//   game->Tap(2);                 // stage in play, pillar 2 in build order
//   game->Drag(0, rules::kMergeArea);
//   if (game->won()) ...

#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Board.h"

namespace rules {

class LevelGame {
public:
    struct Outcome {
        Move move;  // what the action did (from == to: put back, no move)
        Board::Result result;
        bool stageCompleted = false;  // a new stage is in play now, or the level is won
    };

    static std::optional<LevelGame> FromLevel(const LevelData& level, int mergeSlots,
                                              std::string* error);

    int stage() const { return stage_; }
    int stageCount() const { return static_cast<int>(stages_.size()); }
    const Board& board() const { return stages_[stage_]; }
    bool won() const { return won_; }
    bool lost() const { return lost_; }
    int moves() const { return moves_; }

    // A quick press and release on a pillar; nothing when no ring can be lifted.
    std::optional<Outcome> Tap(int pillar);
    // Press on `pillar`, release over `over` (a pillar, kMergeArea or kNoPillar).
    std::optional<Outcome> Drag(int pillar, int over);
    // A lift and drop as the solver writes it; false when it is not legal now.
    bool Play(Move move);

private:
    Outcome Perform(Move move);

    std::vector<Board> stages_;
    int stage_ = 0;
    bool won_ = false;
    bool lost_ = false;
    int moves_ = 0;
};

}  // namespace rules
