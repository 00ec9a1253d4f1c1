/*
 * Loads one level file, runs the solver on it and words the result for people or for programs.
 * Loading fills the report and, if it succeeds, the level; the solver then adds the solution. Both
 * summaries read that one value without changing it. They also need the solve options used for the
 * check, because the merge capacity they print is not stored in it.
 */
#include "tools/level/LevelCheck.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/gameplay/data/LevelDataLoader.h"

LevelCheck CheckLevelFile(const std::filesystem::path& file, const rules::SolveOptions& options) {
    LevelCheck check;
    check.level = LevelDataLoader::Load(file, check.report);
    check.file = check.report.file();
    // A file that fails to load keeps a default solution, so readers must ask valid() before they
    // use the verdict.
    if (check.level) check.solution = rules::SolveLevel(*check.level, options);
    return check;
}

namespace {

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

std::string StageMoves(const rules::LevelSolution& s) {
    std::string text;
    for (const auto& stage : s.stages) {
        if (!text.empty()) text += " + ";
        text += std::to_string(stage.line.size());
    }
    return text;
}

}  // namespace

std::string SummaryLine(const LevelCheck& check, const rules::SolveOptions& options) {
    // CurveLine cuts this prefix off by its length, the file name plus two characters, so the two
    // must change together.
    std::string line = check.file + ": ";
    if (!check.valid()) {
        size_t errors = check.report.ErrorCount();
        return line + "invalid (" + std::to_string(errors) + (errors == 1 ? " error)" : " errors)");
    }
    const rules::LevelSolution& s = check.solution;
    switch (s.verdict) {
        case rules::Verdict::Unwinnable:
            return line + "NOT WINNABLE: " + s.reason;
        case rules::Verdict::Unknown:
            return line + "NOT PROVEN: " + s.reason;
        case rules::Verdict::Winnable:
            break;
    }
    line += "winnable in " + std::to_string(s.minMoves) + " moves";
    if (s.stages.size() > 1) line += " (stages " + StageMoves(s) + ")";
    line += "; detours " + std::to_string(s.detours);
    // A negative firstMoves marks figures that were not worked out. The line mentions the gap only
    // if they were asked for.
    if (s.firstMoves >= 0) {
        line += ", first moves winning " + std::to_string(s.firstMovesWinning) + "/" +
                std::to_string(s.firstMoves) + ", safe moves " + Percent(s.safeMoveShare);
        if (s.unsettledMoves > 0) line += " (" + std::to_string(s.unsettledMoves) + " unsettled)";
    } else if (options.figures) {
        line += ", move shares beyond the work bound";
    }
    line += ", peak merge area " + std::to_string(s.peakMerge) + "/" +
            std::to_string(options.mergeSlots) + ", " + std::to_string(s.states) + " states";
    return line;
}

std::string SummaryJson(const LevelCheck& check, const rules::SolveOptions& options) {
    // The ordered type keeps keys in insertion order, so the order of these statements is the
    // order in the output.
    nlohmann::ordered_json j;
    const rules::LevelSolution& s = check.solution;
    bool winnable = check.winnable();
    j["file"] = check.file;
    j["valid"] = check.valid();
    if (check.valid() && s.verdict != rules::Verdict::Unknown) {
        j["winnable"] = winnable;
    } else {
        j["winnable"] = nullptr;  // not known: invalid file or too big to prove
    }
    j["min_moves"] = winnable ? nlohmann::ordered_json(s.minMoves) : nullptr;
    j["merge_slots"] = options.mergeSlots;
    // Some keys are left out rather than set to null: an invalid file has no stage_moves or
    // states, and a level without a proven win has no detours or peak_merge.
    if (check.valid()) {
        nlohmann::ordered_json stages = nlohmann::ordered_json::array();
        for (const auto& stage : s.stages) {
            // A stage that is not proven winnable holds its place as null, so the entries after it
            // keep their positions.
            stages.push_back(stage.verdict == rules::Verdict::Winnable
                                 ? nlohmann::ordered_json(stage.line.size())
                                 : nullptr);
        }
        j["stage_moves"] = stages;
    }
    if (winnable) {
        j["detours"] = s.detours;
        bool figures = s.firstMoves >= 0;
        j["first_moves"] = figures ? nlohmann::ordered_json(s.firstMoves) : nullptr;
        j["first_moves_winning"] = figures ? nlohmann::ordered_json(s.firstMovesWinning) : nullptr;
        // Three decimals are kept: 0.87654 becomes 877 / 1000, or 0.877.
        j["safe_move_share"] =
            figures ? nlohmann::ordered_json(std::round(s.safeMoveShare * 1000) / 1000) : nullptr;
        j["unsettled_moves"] = figures ? nlohmann::ordered_json(s.unsettledMoves) : nullptr;
        j["peak_merge"] = s.peakMerge;
    }
    if (check.valid()) j["states"] = s.states;
    // An invalid file gets null here, as its problems are listed under errors.
    j["reason"] = check.valid() && !winnable ? nlohmann::ordered_json(s.reason) : nullptr;
    nlohmann::ordered_json errors = nlohmann::ordered_json::array();
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    for (const auto& p : check.report.problems())
        (p.warning ? warnings : errors).push_back(p.Line());
    j["errors"] = errors;
    j["warnings"] = warnings;
    return j.dump();
}
