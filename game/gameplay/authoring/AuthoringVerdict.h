#pragma once
// What the rules model says of a layout's level, in one line for the designer, as
// `ringmerge-level check` proves it: "winnable in 9 moves", "cannot be won: stage 0: ..." or
// "not proven: stage 1: gave up after ..." (stages counted from 0, as the check tool does).
//
//   std::string verdict = AuthoringVerdict(level);

#include <string>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

// The figures (winning-move shares) are not worked out: the designer wants the verdict quickly.
rules::SolveOptions AuthoringSolveOptions();

std::string AuthoringVerdict(const LevelData& level,
                             const rules::SolveOptions& options = AuthoringSolveOptions());
