/*
 * Solves the level with a capped search and writes the winning line as script text; callers take
 * an empty string as no win.
 */
#include "game/automation/DemoScript.h"

#include "game/gameplay/rules/LevelScript.h"
#include "game/gameplay/rules/Solver.h"

namespace automation {

std::string DemoScriptFor(const LevelData& level) {
    rules::SolveOptions options;
    options.figures = false;
    options.maxStates = 200'000;  // level 1 is small; a start-up demo must not stall
    rules::LevelSolution solution = rules::SolveLevel(level, options);
    // Every other verdict gives an empty script, which RunDemo replaces with a plain wait.
    if (solution.verdict != rules::Verdict::Winnable) return {};

    return "# the solver's shortest win, as ringmerge-level solve --script plays it\n" +
           rules::WriteLevelScript(level, solution, options.mergeSlots, rules::ScriptTiming{});
}

}  // namespace automation
