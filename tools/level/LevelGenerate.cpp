#include "tools/level/LevelGenerate.h"

#include <algorithm>
#include <random>

#include "game/gameplay/rules/Board.h"
#include "tools/level/BoardLayout.h"

namespace {

int PillarLimit(const GenerateOptions& o) {
    if (o.limit > 0) return o.limit;
    int rings = 3 * o.colours;
    int even = (rings + o.pillars - 1) / o.pillars;
    return std::clamp(even + 1, 3, 6);
}

LevelStartInfo RandomStage(const GenerateOptions& o, int limit, std::mt19937_64& random) {
    std::vector<ObjectType> colours;
    for (int c = 1; c <= kObjectTypeColourCount; ++c) colours.push_back(static_cast<ObjectType>(c));
    std::shuffle(colours.begin(), colours.end(), random);
    std::vector<ObjectType> rings;
    for (int c = 0; c < o.colours; ++c) rings.insert(rings.end(), 3, colours[c]);
    std::shuffle(rings.begin(), rings.end(), random);

    LevelStartInfo stage;
    std::vector<engine::Vec3> positions = BoardLayout(o.pillars);
    for (int p = 0; p < o.pillars; ++p) {
        SpawnInfo& s = stage.SpawnInfos.emplace_back();
        s.SpawnPosition = positions[p];
        s.PillorLimit = limit;
    }
    for (ObjectType ring : rings) {
        int p;
        do {
            p = static_cast<int>(random() % static_cast<std::uint64_t>(o.pillars));
        } while (static_cast<int>(stage.SpawnInfos[p].ObjectTypes.size()) >= limit);
        stage.SpawnInfos[p].ObjectTypes.push_back(ring);
    }
    return stage;
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& o,
                                            const rules::SolveOptions& solve, std::string* error) {
    int limit = PillarLimit(o);
    if (limit > rules::kMaxPillarHeight) {
        *error = "--limit: at most " + std::to_string(rules::kMaxPillarHeight) + " rings a pillar";
        return std::nullopt;
    }
    if (3 * o.colours > o.pillars * limit) {
        *error = std::to_string(o.colours) + " colours make " + std::to_string(3 * o.colours) +
                 " rings, more than " + std::to_string(o.pillars) + " pillars of " +
                 std::to_string(limit) + " hold";
        return std::nullopt;
    }
    std::mt19937_64 random(o.seed);
    rules::SolveOptions quick = solve;
    quick.figures = false;
    int best = -1;
    for (int attempt = 1; attempt <= o.attempts; ++attempt) {
        GeneratedLevel candidate;
        candidate.attempt = attempt;
        for (int s = 0; s < o.stages; ++s) {
            candidate.level.LevelStartInfos.push_back(RandomStage(o, limit, random));
        }
        candidate.solution = rules::SolveLevel(candidate.level, quick);
        if (candidate.solution.verdict != rules::Verdict::Winnable) continue;
        best = std::max(best, candidate.solution.minMoves);
        if (candidate.solution.minMoves < o.minMoves) continue;
        candidate.solution = rules::SolveLevel(candidate.level, solve);
        return candidate;
    }
    *error = "no winnable level with at least " + std::to_string(o.minMoves) + " moves in " +
             std::to_string(o.attempts) + " tries" +
             (best >= 0 ? " (the longest had " + std::to_string(best) + ")" : "") +
             "; ask for fewer moves, fewer pillars or more colours";
    return std::nullopt;
}
