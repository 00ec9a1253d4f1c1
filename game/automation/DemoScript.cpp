#include "game/automation/DemoScript.h"

#include "game/gameplay/rules/Solver.h"

namespace automation {

std::string DemoScriptFor(const LevelData& level) {
    rules::SolveOptions options;
    options.figures = false;
    options.maxStates = 200'000;  // level 1 is small; a start-up demo must not stall
    rules::LevelSolution solution = rules::SolveLevel(level, options);
    if (solution.verdict != rules::Verdict::Winnable) return {};

    std::string script = "# the solver's shortest win, one drag per move\nwait 0.5\n";
    for (size_t stage = 0; stage < solution.stages.size(); ++stage) {
        const std::string s = "@s" + std::to_string(stage) + ".p";
        for (const rules::Move& move : solution.stages[stage].line) {
            // Held past the tap time, so the release drops where the pointer is.
            script += "press " + s + std::to_string(move.from) + "\nwait 0.3\n";
            script += move.to == rules::kMergeArea ? std::string("move @merge\n")
                                                   : "move " + s + std::to_string(move.to) + "\n";
            script += "wait 0.2\nrelease\nwait 1\n";
        }
        script += "wait 1.5\n";  // the next stage slides in
    }
    return script;
}

}  // namespace automation
