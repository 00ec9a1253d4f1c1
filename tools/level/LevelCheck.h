#pragma once
// Loading and proving one level file, shared by the check and solve commands.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/AssetReport.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

struct LevelCheck {
    std::string file;  // as shown
    engine::AssetReport report;
    std::optional<LevelData> level;
    rules::LevelSolution solution;  // meaningful when level is set

    bool valid() const { return level.has_value(); }
    bool winnable() const { return valid() && solution.verdict == rules::Verdict::Winnable; }
};

LevelCheck CheckLevelFile(const std::filesystem::path& file, const rules::SolveOptions& options);

// One line for designers: "assets/levels/Level1.json: winnable in 9 moves; ...".
std::string SummaryLine(const LevelCheck& check, const rules::SolveOptions& options);
// One JSON object on one line.
std::string SummaryJson(const LevelCheck& check, const rules::SolveOptions& options);
