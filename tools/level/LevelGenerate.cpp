/*
 * Draws random levels until one meets the request, then returns it with its solution.
 * GenerateLevel first refuses requests that cannot work, because RandomStage relies on the rings
 * fitting. A candidate then passes the filters in turn: a solve without figures, the move and
 * detour minimums, the casual plays, and a second solve for the safe-move share. One random engine
 * runs through all attempts, so a change in the number or order of draws changes which level a
 * seed gives.
 */
#include "tools/level/LevelGenerate.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "game/gameplay/rules/Board.h"
#include "tools/level/BoardLayout.h"

namespace {

int RingsPerStage(const GenerateOptions& o) {
    return o.perColour * o.colours;
}

// Without a given limit, takes the even share of rings per holding pillar, rounded up, plus one,
// kept within 3 to 6. For 9 rings on 4 pillars the share is (9 + 3) / 4 = 3, so the limit is 4.
// For 36 rings on 4 pillars it is 9, the limit is cut to 6, and GenerateLevel refuses because 36
// exceeds 24.
int PillarLimit(const GenerateOptions& o) {
    if (o.limit > 0) return o.limit;
    int holders = std::max(1, o.pillars - o.empty);
    int even = (RingsPerStage(o) + holders - 1) / holders;
    return std::clamp(even + 1, 3, 6);
}

LevelStartInfo RandomStage(const GenerateOptions& o, int limit, std::mt19937_64& random) {
    std::vector<ObjectType> colours;
    // Counting starts at 1, so value 0 of the enum is not drawn as a colour. The first o.colours
    // entries are used after the shuffle, so o.colours must not exceed kObjectTypeColourCount.
    for (int c = 1; c <= kObjectTypeColourCount; ++c) colours.push_back(static_cast<ObjectType>(c));
    std::shuffle(colours.begin(), colours.end(), random);
    std::vector<ObjectType> rings;
    for (int c = 0; c < o.colours; ++c) rings.insert(rings.end(), o.perColour, colours[c]);
    std::shuffle(rings.begin(), rings.end(), random);

    std::vector<int> holders(o.pillars);
    for (int p = 0; p < o.pillars; ++p) holders[p] = p;
    std::shuffle(holders.begin(), holders.end(), random);
    // Cutting the shuffled list leaves a random choice of pillars empty.
    holders.resize(o.pillars - o.empty);

    LevelStartInfo stage;
    std::vector<engine::Vec3> positions = BoardLayout(o.pillars);
    for (int p = 0; p < o.pillars; ++p) {
        SpawnInfo& s = stage.SpawnInfos.emplace_back();
        s.SpawnPosition = positions[p];
        s.PillorLimit = limit;
    }
    for (ObjectType ring : rings) {
        int p;
        // Draws again while the chosen pillar is full. The loop ends because GenerateLevel has
        // checked that the holders have room for all the rings.
        do {
            p = holders[random() % holders.size()];
        } while (static_cast<int>(stage.SpawnInfos[p].ObjectTypes.size()) >= limit);
        stage.SpawnInfos[p].ObjectTypes.push_back(ring);
    }
    return stage;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100);
    return text;
}

// Either bound alone makes a target. The defaults -1 and 2 lie outside the range of a share, so an
// unset side rejects nothing.
bool LossTarget(const GenerateOptions& o) {
    return o.minLoss >= 0 || o.maxLoss <= 1;
}

bool SafeTarget(const GenerateOptions& o) {
    return o.minSafe >= 0 || o.maxSafe <= 1;
}

std::string Request(const GenerateOptions& o) {
    std::string text = "with at least " + std::to_string(o.minMoves) + " moves";
    if (o.minDetours > 0) text += ", " + std::to_string(o.minDetours) + " detours";
    if (SafeTarget(o)) {
        // An unset bound reads as the end of the range: minSafe 0.3 alone gives "30% to 100%".
        text += ", safe moves " + Percent(std::max(0.0, o.minSafe)) + " to " +
                Percent(std::min(1.0, o.maxSafe));
    }
    if (LossTarget(o)) {
        text += ", casual loss " + Percent(std::max(0.0, o.minLoss)) + " to " +
                Percent(std::min(1.0, o.maxLoss));
    }
    return text;
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& o,
                                            const rules::SolveOptions& solve, std::string* error) {
    if (o.perColour < 3 || o.perColour % 3 != 0) {
        *error = "--per-colour: rings of a colour merge in threes, so give 3, 6, 9 or 12";
        return std::nullopt;
    }
    if (o.empty >= o.pillars) {
        *error = "--empty: " + std::to_string(o.empty) + " empty pillars leave none of the " +
                 std::to_string(o.pillars) + " for the rings";
        return std::nullopt;
    }
    int limit = PillarLimit(o);
    if (limit > rules::kMaxPillarHeight) {
        *error = "--limit: at most " + std::to_string(rules::kMaxPillarHeight) + " rings a pillar";
        return std::nullopt;
    }
    int holders = o.pillars - o.empty;
    if (RingsPerStage(o) > holders * limit) {
        *error = std::to_string(o.colours) + " colours make " + std::to_string(RingsPerStage(o)) +
                 " rings, more than " + std::to_string(holders) + " pillars of " +
                 std::to_string(limit) + " hold";
        return std::nullopt;
    }
    std::mt19937_64 random(o.seed);
    rules::SolveOptions quick = solve;
    // The first solve has to give just the verdict, moves and detours; the figures wait until a
    // candidate has passed the tests on those.
    quick.figures = false;
    CasualBotOptions bot;
    bot.mergeSlots = solve.mergeSlots;
    bot.plays = o.plays;  // from the curve tool's seed, so its figure is the one published
    int best = -1, winnable = 0;
    for (int attempt = 1; attempt <= o.attempts; ++attempt) {
        GeneratedLevel candidate;
        candidate.attempt = attempt;
        for (int s = 0; s < o.stages; ++s) {
            candidate.level.LevelStartInfos.push_back(RandomStage(o, limit, random));
        }
        candidate.solution = rules::SolveLevel(candidate.level, quick);
        // A level that is not proven within the work bound is dropped here too and is missing from
        // the winnable count.
        if (candidate.solution.verdict != rules::Verdict::Winnable) continue;
        ++winnable;
        best = std::max(best, candidate.solution.minMoves);
        if (candidate.solution.minMoves < o.minMoves) continue;
        if (candidate.solution.detours < o.minDetours) continue;
        if (LossTarget(o)) {
            candidate.casual = PlayCasually(candidate.level, bot);
            double loss = candidate.casual.LossRate();
            if (loss < o.minLoss || loss > o.maxLoss) continue;
        }
        candidate.solution = rules::SolveLevel(candidate.level, solve);
        // A level whose figures cannot be worked out within the bounds is no good to ship.
        if (candidate.solution.verdict != rules::Verdict::Winnable) continue;
        if (SafeTarget(o)) {
            double safe = candidate.solution.safeMoveShare;
            // An unknown, negative share needs its own test, since minSafe is -1 when just an
            // upper bound is set.
            if (safe < 0 || safe < o.minSafe || safe > o.maxSafe) continue;
        }
        return candidate;
    }
    *error = "no winnable level " + Request(o) + " in " + std::to_string(o.attempts) + " tries (" +
             std::to_string(winnable) + " winnable" +
             (best >= 0 ? ", the longest with " + std::to_string(best) + " moves" : "") +
             "); widen the targets, or change pillars, colours or limits";
    return std::nullopt;
}
