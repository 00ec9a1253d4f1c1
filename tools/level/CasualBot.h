#pragma once
// A careless player for measuring difficulty: it picks uniformly among the legal moves (every
// lift and drop onto the merge area or another pillar with room), except that when a move would
// complete a triple it takes one of those with probability `tripleChance`. A game that runs past
// `moveFactor` times the level's ring count counts as lost, like a player who gives up.
//
//   CasualBotOptions bot;                      // 300 plays, seed 1, 7 merge platforms
//   CasualRecord r = PlayCasually(level, bot);  // r.LossRate(): share of the plays lost
//
// Play k of a level always uses the same random stream (from seed and k), so figures repeat.

#include <cstdint>

#include "game/gameplay/LevelData.h"

struct CasualBotOptions {
    int plays = 300;
    std::uint64_t seed = 1;
    int mergeSlots = 7;
    double tripleChance = 0.5;
    int moveFactor = 3;
};

struct CasualRecord {
    int plays = 0;
    int losses = 0;       // merge area full, or the move bound reached
    int boundLosses = 0;  // of those, games that ran past the move bound
    long long moves = 0;  // moves of all plays added up
    double LossRate() const { return plays ? static_cast<double>(losses) / plays : 0; }
};

enum class CasualOutcome { Won, LostFull, LostBound };

// One game with its own random stream; the level must build on the rules model.
CasualOutcome PlayOneCasualGame(const LevelData& level, const CasualBotOptions& options,
                                std::uint64_t stream, int* movesPlayed = nullptr);

// Every play of a level; a level that does not build counts no plays.
CasualRecord PlayCasually(const LevelData& level, const CasualBotOptions& options);
