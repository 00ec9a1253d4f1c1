/*
 * Replays a solver's line on the rules model and writes it out as input commands with waits.
 * PlayLine finds for each move whether a tap or a drag performs it and what it causes;
 * WriteLevelScript turns those results into text and picks each wait from them.
 */
#include "game/gameplay/rules/LevelScript.h"

#include <cstdio>

#include "game/gameplay/rules/LevelGame.h"

namespace rules {
namespace {

std::string Pillar(int stage, int pillar) {
    return "@s" + std::to_string(stage) + ".p" + std::to_string(pillar);
}

std::string Target(int stage, int to) {
    return to == kMergeArea ? "@merge" : Pillar(stage, to);
}

}  // namespace

std::string ScriptSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::vector<PlayedMove> PlayLine(const LevelData& level, const LevelSolution& solution,
                                 int mergeSlots) {
    std::vector<PlayedMove> played;
    std::string error;
    auto game = LevelGame::FromLevel(level, mergeSlots, &error);
    if (!game) return played;
    for (size_t s = 0; s < solution.stages.size(); ++s) {
        for (const Move& m : solution.stages[s].line) {
            PlayedMove p;
            // Stage, ring colour and tap choice must be read before the move is played, since
            // playing it changes the board and may bring in the next stage.
            p.stage = game->stage();
            p.move = m;
            p.ring = static_cast<ObjectType>(game->board().Top(m.from));
            p.tap = game->board().TapTarget(m.from) == m.to;
            auto outcome = p.tap ? game->Tap(m.from) : game->Drag(m.from, m.to);
            // A move the game refuses ends the replay, and the moves played so far are returned.
            if (!outcome) return played;
            p.merged = outcome->result.merged;
            p.stageCompleted = outcome->stageCompleted;
            played.push_back(p);
        }
    }
    return played;
}

std::string WriteLevelScript(const LevelData& level, const LevelSolution& solution, int mergeSlots,
                             const ScriptTiming& timing) {
    const double t = timing.jumpTime;
    std::string out = "wait " + ScriptSeconds(timing.startWait) + "\n";
    std::vector<PlayedMove> played = PlayLine(level, solution, mergeSlots);
    int lastStage = -1;
    for (size_t i = 0; i < played.size(); ++i) {
        const PlayedMove& p = played[i];
        if (p.stage != lastStage) {
            out += "# stage " + std::to_string(p.stage) + "\n";
            lastStage = p.stage;
        }
        // substr(1) cuts the leading "@", so the comment line reads like "s0.p2 -> merge".
        out += "# " + std::to_string(i + 1) + ": " + std::string(ObjectTypeName(p.ring)) + " " +
               Pillar(p.stage, p.move.from).substr(1) + " -> " +
               Target(p.stage, p.move.to).substr(1) + "\n";
        if (p.tap) {
            out += "tap " + Pillar(p.stage, p.move.from) + "\n";
        } else {
            // Held past the tap time (0.25 s), then released over the target.
            out += "press " + Pillar(p.stage, p.move.from) + "\nwait 0.30\n";
            out += "move " + Target(p.stage, p.move.to) + "\nwait 0.10\nrelease\n";
        }
        // Later cases overwrite earlier ones, so the longest wait that applies is used. With
        // jumpTime 0.5 the four values are 0.60, 1.00, 2.00 and 3.70 seconds.
        double wait = t + 0.1;                       // the jump lands
        if (p.merged) wait = t + 0.5;                // bursts at T + 0.05 steps, close-up at 0.45 s
        if (p.stageCompleted) wait = t + 1.5;        // last burst, then the 1 s slide of the row
        if (i + 1 == played.size()) wait = t + 3.2;  // the win sequence reaches LevelSuccess
        out += "wait " + ScriptSeconds(wait) + "\n";
    }
    return out;
}

}  // namespace rules
