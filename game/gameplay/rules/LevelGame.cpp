/*
 * Runs a level stage by stage on one Board per stage. Tap, Drag and Play each check that the move
 * is allowed now, then pass it to Perform, the one place that counts moves and changes the stage,
 * won and lost state. Once won or lost, all three refuse further moves.
 */
#include "game/gameplay/rules/LevelGame.h"

namespace rules {

std::optional<LevelGame> LevelGame::FromLevel(const LevelData& level, int mergeSlots,
                                              std::string* error) {
    LevelGame game;
    for (size_t s = 0; s < level.LevelStartInfos.size(); ++s) {
        std::string why;
        // Stages are all built at the start, so one that is too large refuses the level before
        // play begins.
        auto board = Board::FromStage(level.LevelStartInfos[s], mergeSlots, &why);
        if (!board) {
            if (error) *error = "stage " + std::to_string(s) + ": " + why;
            return std::nullopt;
        }
        game.stages_.push_back(*board);
    }
    if (game.stages_.empty()) {
        if (error) *error = "the level has no stages";
        return std::nullopt;
    }
    return game;
}

std::optional<LevelGame::Outcome> LevelGame::Tap(int pillar) {
    if (won_ || lost_ || pillar < 0 || pillar >= board().pillarCount()) return std::nullopt;
    if (!board().CanLift(pillar)) return std::nullopt;
    return Perform({pillar, board().TapTarget(pillar)});
}

std::optional<LevelGame::Outcome> LevelGame::Drag(int pillar, int over) {
    if (won_ || lost_ || pillar < 0 || pillar >= board().pillarCount()) return std::nullopt;
    if (!board().CanLift(pillar)) return std::nullopt;
    int to = board().DragTarget(pillar, over);
    // Putting a ring back skips Perform, so the board and the move count stay as they were.
    if (to == pillar) return Outcome{{pillar, pillar}, {}, false};
    return Perform({pillar, to});
}

bool LevelGame::Play(Move move) {
    if (won_ || lost_ || !board().IsLegal(move)) return false;
    Perform(move);
    return true;
}

LevelGame::Outcome LevelGame::Perform(Move move) {
    Outcome outcome{move, stages_[stage_].Apply(move), false};
    ++moves_;
    if (outcome.result.lost) {
        lost_ = true;
    } else if (outcome.result.completed) {
        outcome.stageCompleted = true;
        // After the last stage stage_ stays put, so board() remains valid once the level is won.
        if (stage_ + 1 < stageCount()) {
            ++stage_;
        } else {
            won_ = true;
        }
    }
    return outcome;
}

}  // namespace rules
