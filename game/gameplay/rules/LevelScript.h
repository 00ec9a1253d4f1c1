#pragma once
// Turns a solver line into the headless game's automation script: the level tool writes it for
// `solve --script`, the game plays it as its start-up demo. A move is played as a tap when the
// tap rule picks the same destination, else as a drag (press, hold past the tap time, move over
// the target, release). Waits cover the jumps, the merge bursts and the stage slide.
//
//   rules::LevelSolution solution = rules::SolveLevel(level, options);
//   std::string script = rules::WriteLevelScript(level, solution, options.mergeSlots, {});

#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

namespace rules {

struct ScriptTiming {
    double jumpTime = 0.5;   // a ring's jump; the merge bursts and the fail check follow from it
    double startWait = 2.0;  // the level scene loading before the first press
};

// The script from its first wait on; the caller puts its own comment lines before it.
std::string WriteLevelScript(const LevelData& level, const LevelSolution& solution, int mergeSlots,
                             const ScriptTiming& timing);

// Seconds as the script writes them ("0.50").
std::string ScriptSeconds(double seconds);

// A move of the line as played on the rules model, with the tap or drag that plays it.
struct PlayedMove {
    bool tap = false;
    int stage = 0;
    Move move;
    ObjectType ring = ObjectType::None;
    int merged = 0;
    bool stageCompleted = false;
};
std::vector<PlayedMove> PlayLine(const LevelData& level, const LevelSolution& solution,
                                 int mergeSlots);

}  // namespace rules
