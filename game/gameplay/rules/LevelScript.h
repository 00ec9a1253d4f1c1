#pragma once
// Turns a solver line into the headless game's automation script. A move is played as a tap
// when the tap rule picks the same destination, else as a drag (press, hold past the tap time,
// move over the target, release). Waits cover the jumps, the merge bursts and the stage slide.

#include <string>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

struct ScriptTiming {
    double jumpTime = 0.5;   // a ring's jump; the merge bursts and the fail check follow from it
    double startWait = 2.0;  // the level scene loading before the first press
};

std::string WriteLevelScript(const std::string& file, const LevelData& level,
                             const rules::LevelSolution& solution, int mergeSlots,
                             const ScriptTiming& timing);

// "s0.p2 -> merge" style description of a move, with the tap or drag that plays it.
struct PlayedMove {
    bool tap = false;
    int stage = 0;
    rules::Move move;
    ObjectType ring = ObjectType::None;
    int merged = 0;
    bool stageCompleted = false;
};
std::vector<PlayedMove> PlayLine(const LevelData& level, const rules::LevelSolution& solution,
                                 int mergeSlots);
