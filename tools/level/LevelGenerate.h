#pragma once
// Random winnable levels for designers to start from, optionally held to difficulty targets:
// the solver's safe-move share and the casual player's loss rate (tools/level/CasualBot.h).

#include <cstdint>
#include <optional>
#include <string>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Solver.h"
#include "tools/level/CasualBot.h"

struct GenerateOptions {
    int stages = 1;
    int pillars = 4;
    int colours = 3;
    int perColour = 3;  // rings of each colour in a stage, a multiple of three
    int limit = 0;      // rings per pillar; 0 picks one from the ring count
    int empty = 0;      // pillars of each stage that start empty
    std::uint64_t seed = 1;
    int minMoves = 0;
    int minDetours = 0;  // pillar-to-pillar moves a shortest win needs: sending every ring
                         // straight to the merge area then loses
    int attempts = 400;
    // Targets, as shares from 0 to 1; a target below 0 / above 1 is no target.
    double minSafe = -1, maxSafe = 2;
    double minLoss = -1, maxLoss = 2;
    int plays = 200;  // casual plays per candidate (from seed 1) when a loss target is set
};

struct GeneratedLevel {
    LevelData level;
    rules::LevelSolution solution;
    CasualRecord casual;  // plays == 0 unless a loss target was set
    int attempt = 0;
};

// Nullopt with a sentence in *error when the request cannot be met.
std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& options,
                                            const rules::SolveOptions& solve, std::string* error);
