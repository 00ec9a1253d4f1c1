/*
 * Runs the rules solver on a level and words its answer for the designer. AuthoringVerdict gives a
 * single line with the reason joined on; ReportLevel keeps verdict, reason and figures apart and
 * adds the figures only for a winnable level. The two option sets trade detail against solving
 * time.
 */
#include "game/gameplay/authoring/AuthoringVerdict.h"

#include <cmath>

rules::SolveOptions AuthoringSolveOptions() {
    rules::SolveOptions options;
    options.figures = false;
    return options;
}

rules::SolveOptions EditorSolveOptions() {
    rules::SolveOptions options;
    options.maxStates = 400'000;
    options.figureStates = 100'000;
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
            // Unknown leaves the switch and takes the final return, which also covers the end of
            // the function for the other paths.
            break;
    }
    return "not proven: " + solution.reason;
}

namespace {

// Joins the figures with bullet signs written as UTF-8 bytes. The space after each escape matters:
// a hex escape takes in every hex digit that follows it.
std::string Figures(const rules::LevelSolution& s, const rules::SolveOptions& options) {
    std::string line;
    // A single stage would only repeat the total. Two stages with lines of 4 and 5 moves give
    // "stages 4 + 5".
    if (s.stages.size() > 1) {
        line += "stages ";
        for (size_t i = 0; i < s.stages.size(); ++i)
            line += (i ? " + " : "") + std::to_string(s.stages[i].line.size());
        line += " \xE2\x80\xA2 ";
    }
    line += "detours " + std::to_string(s.detours);
    // A negative firstMoves means there are no shares to print; the note in the other branch
    // appears only if the figures were asked for.
    if (s.firstMoves >= 0) {
        line += " \xE2\x80\xA2 first moves winning " + std::to_string(s.firstMovesWinning) + "/" +
                std::to_string(s.firstMoves) + " \xE2\x80\xA2 safe moves " +
                std::to_string(static_cast<int>(std::lround(s.safeMoveShare * 100))) + "%";
        if (s.unsettledMoves > 0) line += " (" + std::to_string(s.unsettledMoves) + " unsettled)";
    } else if (options.figures) {
        line += " \xE2\x80\xA2 move shares beyond the work bound";
    }
    line += " \xE2\x80\xA2 peak merge area " + std::to_string(s.peakMerge) + "/" +
            std::to_string(options.mergeSlots) + " \xE2\x80\xA2 " + std::to_string(s.states) +
            " states";
    return line;
}

}  // namespace

AuthoringReport ReportLevel(const LevelData& level, const rules::SolveOptions& options) {
    const rules::LevelSolution solution = rules::SolveLevel(level, options);
    // Fields not set below stay empty: no reason for a winnable level, no figures for the other
    // verdicts.
    AuthoringReport report;
    report.kind = solution.verdict;
    switch (solution.verdict) {
        case rules::Verdict::Winnable:
            report.verdict = "winnable in " + std::to_string(solution.minMoves) + " moves";
            report.figures = Figures(solution, options);
            break;
        case rules::Verdict::Unwinnable:
            report.verdict = "cannot be won";
            report.reason = solution.reason;
            break;
        case rules::Verdict::Unknown:
            report.verdict = "not proven";
            report.reason = solution.reason;
            break;
    }
    return report;
}
