/*
 * Decides whether a level's stages can be won and measures how forgiving a shortest win is.
 * SolveLevel builds a board for each stage and adds up the results of SolveStage, which first
 * checks the colour counts, then runs ShortestSearch and, for a won stage, WorkOutFigures. Both
 * searches take their moves from Expand and recognise positions by canonical key. The figures
 * replay the line that the shortest search found, so they have to come after it.
 */
#include "game/gameplay/rules/Solver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "game/gameplay/ObjectType.h"

namespace rules {
namespace {

// Parent of the start node, which ends Reconstruct's walk. Node ids count up from 0 and must stay
// below this value.
constexpr std::uint32_t kNoParent = 0xffffffffu;

struct Child {
    Move move;
    Board board;
    Board::Result result;
    int order;  // lower first: moves that merge or gather colours before the rest
};

// Every distinct lift and drop from `board`; pillars of equal content and limit are tried once
// as source and once as destination. Moves that lose are dropped.
void Expand(const Board& board, std::vector<Child>& out, bool keepSymmetric = false) {
    out.clear();
    int n = board.pillarCount();
    bool sameAsEarlier[kMaxPillars] = {};
    if (!keepSymmetric) {
        for (int p = 0; p < n; ++p) {
            for (int q = 0; q < p && !sameAsEarlier[p]; ++q) {
                if (board.limit(p) != board.limit(q) || board.height(p) != board.height(q))
                    continue;
                bool same = true;
                for (int k = 0; k < board.height(p) && same; ++k) {
                    same = board.ring(p, k) == board.ring(q, k);
                }
                // The scan over q stops at the first match, so the lowest-numbered pillar of a
                // group stays unmarked. With pillars 0, 2 and 3 alike, only 2 and 3 are marked.
                sameAsEarlier[p] = same;
            }
        }
    }
    for (int from = 0; from < n; ++from) {
        if (sameAsEarlier[from] || !board.CanLift(from)) continue;
        Colour colour = board.Top(from);
        bool inRow = std::find(board.row().begin(), board.row().end(), colour) != board.row().end();
        for (int to = kMergeArea; to < n; ++to) {
            if (to == from || (to >= 0 && (board.Full(to) || sameAsEarlier[to]))) continue;
            Child child{{from, to}, board, {}, 0};
            child.result = child.board.Apply(child.move);
            if (child.result.lost) continue;
            if (to == kMergeArea) {
                // A ring that completes a merge gets 0 and one that only joins its colour in the
                // row gets 1. A colour new to the row gets 3, behind a drop onto a matching pillar
                // top at 2. `inRow` and Top(to) describe the position before the move, as Apply
                // ran on the child's copy.
                child.order = child.result.merged ? 0 : inRow ? 1 : 3;
            } else if (board.Top(to) == colour) {
                // Uncovering a ring helps; moving from a pillar of one colour onto another less so.
                child.order = 2;
            } else {
                child.order = board.height(to) == 0 ? 4 : 5;
            }
            out.push_back(child);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Child& a, const Child& b) { return a.order < b.order; });
}

std::string ColourName(Colour c) {
    return std::string(ObjectTypeName(static_cast<ObjectType>(c)));
}

// Shortest win: Dijkstra over detours with 0/1 costs (merge-area moves cost nothing, since
// every ring needs exactly one; pillar-to-pillar moves cost one).
class ShortestSearch {
public:
    ShortestSearch(const Board& start, const SolveOptions& options)
        : start_(start), options_(options) {}

    StageSolution Run() {
        StageSolution solution;
        std::string key;
        start_.CanonicalKey(key);
        Add(key, kNoParent, 0);
        open_.push_back({0, 0});
        std::vector<Child> children;
        while (!open_.empty()) {
            auto [node, cost] = open_.front();
            open_.pop_front();
            // A state can be queued twice: put at the back with cost 1, then reached again with
            // cost 0 through a merge-area move. The older entry is stale and is skipped here.
            if (cost > nodes_[node].cost) continue;
            Board board = Board::FromKey(*nodes_[node].key, options_.mergeSlots);
            // Tested when a state leaves the queue, not when it is generated: at this point
            // nothing cheaper is waiting, whereas a freshly generated win with one detour could
            // hide a queued one without any.
            if (board.ringsLeft() == 0) {
                solution.verdict = Verdict::Winnable;
                solution.states = nodes_.size();
                Reconstruct(node, solution);
                return solution;
            }
            Expand(board, children);
            for (const Child& child : children) {
                child.board.CanonicalKey(key);
                // Comparing costs is comparing line lengths: in a stage of 9 rings, a win of cost
                // 2 takes 9 + 2 = 11 moves.
                int weight = child.move.to == kMergeArea ? 0 : 1;
                int childCost = cost + weight;
                auto it = index_.find(key);
                std::uint32_t id;
                if (it == index_.end()) {
                    // Checked only for a key not seen before, so known states can still be
                    // improved once the store is full. The next new one ends the search as
                    // Unknown, even if a winning board is already queued.
                    if (nodes_.size() >= options_.maxStates) {
                        solution.verdict = Verdict::Unknown;
                        solution.states = nodes_.size();
                        solution.reason = "gave up after " + std::to_string(nodes_.size()) +
                                          " states (the bound; raise --max-states)";
                        return solution;
                    }
                    id = Add(key, node, childCost);
                } else {
                    id = it->second;
                    // An equal cost keeps the first parent and avoids expanding the state again
                    // for no gain.
                    if (nodes_[id].cost <= childCost) continue;
                    nodes_[id].cost = childCost;
                    nodes_[id].parent = node;
                }
                // The deque holds at most two costs, the current one in front and one more behind
                // it, so pushing free moves to the front and paid ones to the back keeps it sorted
                // without a priority queue.
                if (weight == 0) {
                    open_.push_front({id, childCost});
                } else {
                    open_.push_back({id, childCost});
                }
            }
        }
        solution.verdict = Verdict::Unwinnable;
        solution.states = nodes_.size();
        solution.reason = "every line of play fills the merge area (" +
                          std::to_string(nodes_.size()) + " states tried)";
        return solution;
    }

private:
    struct Node {
        // Points at the key stored inside index_. Elements of an unordered_map stay put when it
        // rehashes and nothing is erased, so each key is held once and the pointer lasts as long
        // as the map.
        const std::string* key;
        std::uint32_t parent;
        int cost;
    };

    // Run calls this only for a key not yet in index_. The id is the size of nodes_ before the
    // push, so it is also the node's position there; a repeated key would append a node that no id
    // reaches.
    std::uint32_t Add(const std::string& key, std::uint32_t parent, int cost) {
        auto [it, inserted] = index_.emplace(key, static_cast<std::uint32_t>(nodes_.size()));
        nodes_.push_back({&it->first, parent, cost});
        return it->second;
    }

    // The nodes hold canonical keys only; the line is replayed on the real board, picking at
    // each step a move that leads to the next key.
    void Reconstruct(std::uint32_t goal, StageSolution& solution) const {
        std::vector<const std::string*> keys;
        for (std::uint32_t n = goal; n != kNoParent; n = nodes_[n].parent)
            keys.push_back(nodes_[n].key);
        // The walk over parents runs from the win back to the start. Once reversed, keys[0] is the
        // start, so a line of n moves has n + 1 keys and the loop begins at 1.
        std::reverse(keys.begin(), keys.end());
        Board board = start_;
        std::vector<Child> children;
        std::string key;
        for (size_t step = 1; step < keys.size(); ++step) {
            // Like pillars can lead to the same key, but TapTarget names a particular one, so the
            // twins must be offered here too.
            Expand(board, children, /*keepSymmetric=*/true);
            // Of the moves that reach the next state, one a tap can play reads best.
            const Child* chosen = nullptr;
            for (const Child& child : children) {
                child.board.CanonicalKey(key);
                if (key != *keys[step]) continue;
                bool tap = board.TapTarget(child.move.from) == child.move.to;
                if (!chosen || tap) chosen = &child;
                if (tap) break;
            }
            if (!chosen) return;
            solution.line.push_back(chosen->move);
            if (chosen->move.to != kMergeArea) ++solution.detours;
            solution.peakMerge = std::max(solution.peakMerge, chosen->result.peak);
            // Copied before the next Expand clears `children`, which `chosen` points into.
            board = chosen->board;
        }
    }

    Board start_;
    SolveOptions options_;
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<Node> nodes_;
    std::deque<std::pair<std::uint32_t, int>> open_;
};

// Can the stage still be won from a board? Depth-first with the promising moves first. States
// on a found win are remembered as winnable; when a search runs dry, everything it visited is
// remembered as lost (it saw all that is reachable from there).
class WinnableCache {
public:
    explicit WinnableCache(const SolveOptions& options) : options_(options) {}

    bool exhausted() const { return exhausted_; }
    size_t visited() const { return visitedTotal_; }
    int unsettled() const { return unsettled_; }

    // Nullopt when a bound was reached: the query's own (unsettled) or the total (exhausted).
    std::optional<bool> Winnable(const Board& start) {
        std::string key;
        start.CanonicalKey(key);
        if (win_.count(key)) return true;
        if (dead_.count(key)) return false;
        if (start.ringsLeft() == 0) return true;
        struct Frame {
            std::string key;
            std::vector<Child> children;
            size_t next = 0;
        };
        std::unordered_set<std::string> seen{key};
        size_t queryVisits = 0;
        std::vector<Frame> stack;
        stack.push_back({key, {}, 0});
        Expand(start, stack.back().children);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.children.size()) {
                stack.pop_back();
                continue;
            }
            const Child& child = top.children[top.next++];
            child.board.CanonicalKey(key);
            if (win_.count(key) || child.board.ringsLeft() == 0) {
                // The stack is the path from the start to this child, so every state on it can
                // reach the win.
                for (const Frame& f : stack) win_.insert(f.key);
                return true;
            }
            if (dead_.count(key) || !seen.insert(key).second) continue;
            // The starting board is not counted. With the default limits the 400,001st visit
            // overall sets exhausted_, while the 5,001st within one query gives up that question
            // alone.
            if (++visitedTotal_ > options_.figureStates) {
                exhausted_ = true;
                return std::nullopt;
            }
            if (++queryVisits > options_.figureQueryStates) {
                ++unsettled_;
                return std::nullopt;
            }
            // The frame is finished before push_back, which may reallocate the stack and leave
            // `top` dangling.
            Frame frame{key, {}, 0};
            Expand(child.board, frame.children);
            stack.push_back(std::move(frame));
        }
        // States are marked lost only now, not as their frames are popped: a popped state may have
        // skipped a child as already seen while that child was still on the stack and could yet
        // win.
        for (const std::string& k : seen) dead_.insert(k);
        return false;
    }

    // Moves open to the player (in build order, symmetric ones counted apart) and how many of
    // them keep the stage winnable. False when the bound was reached.
    bool CountMoves(const Board& board, int& open, int& winning) {
        open = winning = 0;
        int n = board.pillarCount();
        for (int from = 0; from < n; ++from) {
            if (!board.CanLift(from)) continue;
            for (int to = kMergeArea; to < n; ++to) {
                if (to == from || (to >= 0 && board.Full(to))) continue;
                ++open;
                Board next = board;
                if (next.Apply({from, to}).lost) continue;
                std::optional<bool> win = Winnable(next);
                if (exhausted_) return false;
                winning += win.value_or(false);
            }
        }
        return true;
    }

private:
    SolveOptions options_;
    std::unordered_set<std::string> win_, dead_;
    size_t visitedTotal_ = 0;
    int unsettled_ = 0;
    bool exhausted_ = false;
};

// One cache serves the whole line, so answers found for an early position are reused for later
// ones. The counts for a position are added before its move is played: a line of 3 moves sums
// positions 0, 1 and 2 and leaves out the finished board.
void WorkOutFigures(const Board& start, const SolveOptions& options, StageSolution& solution) {
    WinnableCache cache(options);
    Board board = start;
    int open = 0, winning = 0;
    bool ok = cache.CountMoves(board, open, winning);
    int firstOpen = open, firstWinning = winning;
    int lineOpen = 0, lineWinning = 0;
    for (size_t i = 0; ok && i < solution.line.size(); ++i) {
        lineOpen += open;
        lineWinning += winning;
        board.Apply(solution.line[i]);
        if (i + 1 < solution.line.size()) ok = cache.CountMoves(board, open, winning);
    }
    solution.figureStates = cache.visited();
    // firstMoves keeps its default of -1 here, which is how SolveLevel tells that the figures are
    // unknown.
    if (!ok) return;
    solution.unsettledMoves = cache.unsettled();
    solution.firstMoves = firstOpen;
    solution.firstMovesWinning = firstWinning;
    solution.lineMoves = lineOpen;
    solution.lineMovesWinning = lineWinning;
}

}  // namespace

std::string ColourCountProblem(const Board& board) {
    if (board.ringsLeft() == 0) return "the stage has no rings, so it can never be completed";
    int counts[kObjectTypeColourCount + 1] = {};
    for (int p = 0; p < board.pillarCount(); ++p) {
        for (int k = 0; k < board.height(p); ++k) ++counts[board.ring(p, k)];
    }
    // Rings already in the row count as well, so two in the row and one on a pillar make a full
    // three.
    for (Colour c : board.row()) ++counts[c];
    std::string odd;
    for (int c = 1; c <= kObjectTypeColourCount; ++c) {
        if (counts[c] % 3 == 0) continue;
        if (!odd.empty()) odd += ", ";
        odd += ColourName(static_cast<Colour>(c)) + " " + std::to_string(counts[c]);
    }
    if (odd.empty()) return {};
    return "colour counts are not multiples of three (" + odd + ")";
}

StageSolution SolveStage(const Board& start, const SolveOptions& options) {
    std::string problem = ColourCountProblem(start);
    if (!problem.empty()) {
        StageSolution solution;
        solution.verdict = Verdict::Unwinnable;
        solution.reason = problem;
        return solution;
    }
    StageSolution solution = ShortestSearch(start, options).Run();
    if (solution.verdict == Verdict::Winnable && options.figures) {
        WorkOutFigures(start, options, solution);
    }
    return solution;
}

LevelSolution SolveLevel(const LevelData& level, const SolveOptions& options) {
    LevelSolution result;
    if (level.LevelStartInfos.empty()) {
        result.verdict = Verdict::Unwinnable;
        result.reason = "the level has no stages";
        return result;
    }
    bool allWinnable = true, anyUnwinnable = false;
    int lineOpen = 0, lineWinning = 0;
    bool figuresKnown = options.figures;
    result.minMoves = 0;
    for (size_t s = 0; s < level.LevelStartInfos.size(); ++s) {
        std::string error;
        auto board = Board::FromStage(level.LevelStartInfos[s], options.mergeSlots, &error);
        StageSolution stage;
        if (!board) {
            stage.verdict = Verdict::Unknown;
            stage.reason = error;
        } else {
            stage = SolveStage(*board, options);
        }
        if (stage.verdict != Verdict::Winnable && result.reason.empty()) {
            result.reason = "stage " + std::to_string(s) + ": " + stage.reason;
        }
        allWinnable = allWinnable && stage.verdict == Verdict::Winnable;
        anyUnwinnable = anyUnwinnable || stage.verdict == Verdict::Unwinnable;
        result.minMoves += static_cast<int>(stage.line.size());
        result.detours += stage.detours;
        result.peakMerge = std::max(result.peakMerge, stage.peakMerge);
        result.states += stage.states;
        figuresKnown = figuresKnown && stage.firstMoves >= 0;
        lineOpen += stage.lineMoves;
        lineWinning += stage.lineMovesWinning;
        result.unsettledMoves += stage.unsettledMoves;
        if (s == 0) {
            result.firstMoves = stage.firstMoves;
            result.firstMovesWinning = stage.firstMovesWinning;
        }
        result.stages.push_back(std::move(stage));
    }
    // One unwinnable stage settles the level even if another is Unknown, because every stage has
    // to be won.
    result.verdict = allWinnable     ? Verdict::Winnable
                     : anyUnwinnable ? Verdict::Unwinnable
                                     : Verdict::Unknown;
    if (result.verdict != Verdict::Winnable) {
        result.minMoves = -1;
        return result;
    }
    // Summed over moves, not averaged over stages: 24 winning of 30 open gives 0.8. One stage
    // without figures makes the share unknown and drops the first-move figures as well.
    if (figuresKnown && lineOpen > 0) {
        result.safeMoveShare = static_cast<double>(lineWinning) / lineOpen;
    } else {
        result.firstMoves = result.firstMovesWinning = -1;
    }
    return result;
}

}  // namespace rules
