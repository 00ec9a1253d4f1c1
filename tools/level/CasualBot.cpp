/*
 * Plays a level with random legal moves and counts how often that loses. Each turn lists the legal
 * moves, notes those into the merge area that merge at once, and picks from that shorter list with
 * a set chance, otherwise from all. Each play draws from its own random stream, derived from the
 * seed and the play's index, so equal options replay the same games.
 */
#include "tools/level/CasualBot.h"

#include <optional>
#include <vector>

#include "game/gameplay/rules/LevelGame.h"

namespace {

// SplitMix64: small, fast, and the same stream on every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be above zero; callers pass the size of a non-empty pool.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // The top 53 bits over 2^53 fit a double exactly and stay below 1, so a chance of 1 always
    // succeeds.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

int RingCount(const LevelData& level) {
    int rings = 0;
    for (const LevelStartInfo& stage : level.LevelStartInfos)
        for (const SpawnInfo& pillar : stage.SpawnInfos)
            rings += static_cast<int>(pillar.ObjectTypes.size());
    return rings;
}

}  // namespace

CasualOutcome PlayOneCasualGame(const LevelData& level, const CasualBotOptions& options,
                                std::uint64_t stream, int* movesPlayed) {
    std::optional<rules::LevelGame> game =
        rules::LevelGame::FromLevel(level, options.mergeSlots, nullptr);
    if (movesPlayed) *movesPlayed = 0;
    if (!game) return CasualOutcome::LostFull;
    // Different multipliers keep the pairs apart: with a plain xor, seed 1 stream 2 and seed 2
    // stream 1 would play the same game.
    Random random(options.seed * 0x100000001B3ull ^ stream * 0xD6E8FEB86659FD93ull);
    // Random moves could wander without end, so the limit grows with the rings: factor 3 and 40
    // rings allow 120 moves.
    const int bound = options.moveFactor * RingCount(level);
    std::vector<rules::Move> legal, triples;
    while (!game->won() && !game->lost()) {
        if (game->moves() >= bound) {
            if (movesPlayed) *movesPlayed = game->moves();
            return CasualOutcome::LostBound;
        }
        const rules::Board& board = game->board();
        legal.clear();
        triples.clear();
        for (int from = 0; from < board.pillarCount(); ++from) {
            if (!board.CanLift(from)) continue;
            for (int to = rules::kMergeArea; to < board.pillarCount(); ++to) {
                rules::Move move{from, to};
                if (!board.IsLegal(move)) continue;
                legal.push_back(move);
                if (to == rules::kMergeArea) {
                    // Tried on a copy, so the running game does not change.
                    rules::Board trial = board;
                    if (trial.Apply(move).merged > 0) triples.push_back(move);
                }
            }
        }
        if (legal.empty()) break;  // nothing can be lifted: the row is stuck full
        // No number is drawn when there is no triple; swapping the operands would change the games
        // a seed replays.
        bool takeTriple = !triples.empty() && random.Unit() < options.tripleChance;
        const std::vector<rules::Move>& pool = takeTriple ? triples : legal;
        game->Play(pool[static_cast<size_t>(random.Below(static_cast<int>(pool.size())))]);
    }
    if (movesPlayed) *movesPlayed = game->moves();
    return game->won() ? CasualOutcome::Won : CasualOutcome::LostFull;
}

CasualRecord PlayCasually(const LevelData& level, const CasualBotOptions& options) {
    CasualRecord record;
    // Without this check, a level that cannot start would count every play as a loss instead of
    // giving an empty record.
    if (!rules::LevelGame::FromLevel(level, options.mergeSlots, nullptr)) return record;
    for (int k = 0; k < options.plays; ++k) {
        int moves = 0;
        CasualOutcome outcome =
            PlayOneCasualGame(level, options, static_cast<std::uint64_t>(k), &moves);
        ++record.plays;
        record.moves += moves;
        if (outcome != CasualOutcome::Won) ++record.losses;
        // Bound losses are also in losses: 20 losses with 5 bound leave 15 from a full row.
        if (outcome == CasualOutcome::LostBound) ++record.boundLosses;
    }
    return record;
}
