#pragma once
// What the rules model says of a layout's level, in one line for the designer, as
// `ringmerge-level check` proves it: "winnable in 9 moves", "cannot be won: stage 0: ..." or
// "not proven: stage 1: gave up after ..." (stages counted from 0, as the check tool does).
//
//   std::string verdict = AuthoringVerdict(level);
//   AuthoringReport report = ReportLevel(level, EditorSolveOptions());   // with the figures
//   report.verdict;   // "winnable in 9 moves"
//   report.figures;   // "detours 0 • first moves winning 4/4 • safe moves 100% • ..."

#include <string>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

// The figures (winning-move shares) are not worked out: the designer wants the verdict quickly.
rules::SolveOptions AuthoringSolveOptions();
// The editor's live check: the figures too, on a smaller work bound so each edit answers fast.
rules::SolveOptions EditorSolveOptions();

std::string AuthoringVerdict(const LevelData& level,
                             const rules::SolveOptions& options = AuthoringSolveOptions());

struct AuthoringReport {
    rules::Verdict kind = rules::Verdict::Unknown;
    std::string verdict;  // "winnable in N moves", "cannot be won", "not proven"
    std::string reason;   // why it cannot be won or was given up; empty when winnable
    // The difficulty figures of `ringmerge-level check` for a winnable level, one line.
    std::string figures;
};

AuthoringReport ReportLevel(const LevelData& level, const rules::SolveOptions& options);
