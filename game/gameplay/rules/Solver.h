#pragma once
// Proves a level winnable or not and finds a shortest win. Stages are independent (each starts
// with an empty merge area and ends with every ring merged), so each is searched on its own.
// A move is one lift and its drop. Every ring must enter the merge area once, so a win takes at
// least as many moves as there are rings; the search orders states by the pillar-to-pillar moves
// made so far ("detours"), which finds a shortest win first. States are memoised by a canonical
// form in which pillars of equal content and limit are interchangeable.
//
//   rules::SolveOptions options;          // 7 merge platforms, a bound on the states stored
//   rules::LevelSolution s = rules::SolveLevel(level, options);
//   if (s.verdict == rules::Verdict::Winnable) ... s.stages[0].line ...

#include <cstddef>
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Board.h"

namespace rules {

enum class Verdict { Winnable, Unwinnable, Unknown };  // Unknown: the work bound was reached

struct SolveOptions {
    int mergeSlots = 7;            // the shipped level scene has 7 merge platforms
    size_t maxStates = 2'000'000;  // per stage and search, distinct states stored
    bool figures = true;           // also work out the winning-move shares (more work)
    // The shares ask "can the stage still be won?" after every open move along the shortest
    // line. Each question may visit this many states; one that needs more counts as unsettled
    // (not winning). All questions together stop at figureStates, leaving the shares unknown.
    size_t figureQueryStates = 5'000;
    size_t figureStates = 400'000;
};

struct StageSolution {
    Verdict verdict = Verdict::Unknown;
    std::string reason;      // why it cannot be won, or why it was given up
    std::vector<Move> line;  // a shortest win, in the stage's build order
    int detours = 0;         // pillar-to-pillar moves on that line
    int peakMerge = 0;       // most merge platforms taken at once on it (arrival counted)
    size_t states = 0;       // distinct states stored by the shortest-win search
    // Figures (when asked for and within the bound; firstMoves < 0 when not worked out):
    int firstMoves = -1;         // moves open to the player at the stage's start
    int firstMovesWinning = -1;  // of those, the ones after which the stage can still be won
    int lineMoves = 0;           // moves open along the shortest line, summed over its states
    int lineMovesWinning = 0;    // of those, the ones that keep the stage winnable
    int unsettledMoves = 0;      // open moves whose question ran past figureQueryStates
    size_t figureStates = 0;     // states visited while working out the figures
};

struct LevelSolution {
    Verdict verdict = Verdict::Unknown;
    std::string reason;  // "stage 1: ..." for the first stage that is not winnable
    std::vector<StageSolution> stages;
    int minMoves = -1;  // moves of a shortest win; -1 unless winnable
    int detours = 0;
    int peakMerge = 0;
    size_t states = 0;
    // -1 / negative when not worked out.
    int firstMoves = -1, firstMovesWinning = -1;  // of the first stage
    double safeMoveShare = -1;  // winning share of every move open along the shortest line
    int unsettledMoves = 0;
};

StageSolution SolveStage(const Board& start, const SolveOptions& options);
LevelSolution SolveLevel(const LevelData& level, const SolveOptions& options);

// Plain-text reason when a stage's colours cannot all merge (counts not multiples of three, or
// no rings); empty when they can.
std::string ColourCountProblem(const Board& board);

}  // namespace rules
