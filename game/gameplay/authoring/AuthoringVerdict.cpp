#include "game/gameplay/authoring/AuthoringVerdict.h"

rules::SolveOptions AuthoringSolveOptions() {
    rules::SolveOptions options;
    options.figures = false;
    return options;
}

std::string AuthoringVerdict(const LevelData& level, const rules::SolveOptions& options) {
    const rules::LevelSolution solution = rules::SolveLevel(level, options);
    switch (solution.verdict) {
        case rules::Verdict::Winnable:
            return "winnable in " + std::to_string(solution.minMoves) + " moves";
        case rules::Verdict::Unwinnable:
            return "cannot be won: " + solution.reason;
        case rules::Verdict::Unknown:
            break;
    }
    return "not proven: " + solution.reason;
}
