#pragma once
// Random winnable levels for designers to start from.

#include <cstdint>
#include <optional>
#include <string>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"

struct GenerateOptions {
    int stages = 1;
    int pillars = 4;
    int colours = 3;
    int limit = 0;  // rings per pillar; 0 picks one from the ring count
    std::uint64_t seed = 1;
    int minMoves = 0;
    int attempts = 400;
};

struct GeneratedLevel {
    LevelData level;
    rules::LevelSolution solution;
    int attempt = 0;
};

// Nullopt with a sentence in *error when the request cannot be met.
std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& options,
                                            const rules::SolveOptions& solve, std::string* error);
