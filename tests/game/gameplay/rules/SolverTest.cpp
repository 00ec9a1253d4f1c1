/*
 * Checks the level solver against answers that were reached another way. Naive searches small
 * boards by brute force and supplies the expected move count, while LineWins plays the solver's
 * own line on LevelGame, so both the number and the moves behind it are tested. Random boards
 * cover the general case; fixed layouts cover exact reasons, the effect of the number of
 * platforms, levels of two stages and the bound on states. Naive must stay free of calls into the
 * rules code, or a shared mistake would go unnoticed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>

#include "RulesTestSupport.h"
#include "game/gameplay/rules/LevelGame.h"
#include "game/gameplay/rules/Solver.h"

namespace {

using rulestest::MakeBoard;
using rulestest::Stage;

// An independent, literal reading of the rules with plain containers and a breadth-first search
// over raw states, for small boards: the fewest moves to clear every ring, or -1.
struct Naive {
    // Each string is one pillar, bottom ring first, so back() is the ring that can move.
    std::vector<std::string> pillars;
    std::vector<int> limits;
    int slots;

    // Puts one ring into the row and removes a triple if the arrival calls for a check. The ring
    // goes behind the first match, or behind the second if the match is a pair: RB + R gives RRB,
    // and RRB + R gives RRRB, which merges to B. Without a match it is appended and no check is
    // made.
    static void Arrive(std::string& row, char c) {
        int n = static_cast<int>(row.size());
        int target = n;
        bool check = false;
        // The last entry is left out on purpose: BR + R finds no match, so the row becomes BRR by
        // appending. In BRR + R the match is at 1 and its neighbour is equal, so the target is 3,
        // the end of the row, but the check still runs.
        for (int i = 0; n >= 2 && i <= n - 2; ++i) {
            if (row[i] == c) {
                target = row[i + 1] == c ? i + 2 : i + 1;
                check = true;
                break;
            }
        }
        row.insert(row.begin() + target, c);
        if (check && row.size() >= 3) {
            std::vector<bool> gone(row.size());
            int run = 0;
            // run counts equal neighbours, so a value of 2 means three equal rings ending at k +
            // 1. Setting it back to 0 stops a fourth equal ring from being counted with the triple
            // just marked. Rings are only marked here and dropped afterwards, which keeps the
            // indices valid during the scan.
            for (size_t k = 0; k + 1 < row.size(); ++k) {
                if (row[k] == row[k + 1]) {
                    if (++run == 2) {
                        gone[k - 1] = gone[k] = gone[k + 1] = true;
                        run = 0;
                    }
                } else {
                    run = 0;
                }
            }
            std::string kept;
            for (size_t k = 0; k < row.size(); ++k) {
                if (!gone[k]) kept += row[k];
            }
            row = kept;
        }
    }

    // Breadth-first search in which every move costs one, so the first cleared state taken from
    // the queue has the fewest moves. The limits never change and are therefore not part of the
    // state. The result is -1 once the queue runs dry without a cleared state.
    int MinMoves() const {
        using State = std::pair<std::vector<std::string>, std::string>;
        std::map<State, int> dist;
        std::deque<State> open;
        dist[{pillars, ""}] = 0;
        open.push_back({pillars, ""});
        while (!open.empty()) {
            State s = open.front();
            open.pop_front();
            int d = dist[s];
            bool empty = s.second.empty();
            for (const auto& p : s.first) empty = empty && p.empty();
            if (empty) return d;
            if (static_cast<int>(s.second.size()) >= slots) continue;
            for (size_t a = 0; a < s.first.size(); ++a) {
                if (s.first[a].empty()) continue;
                // Destination -1 stands for the merge area and the others are pillars. A pillar
                // takes any colour as long as it has room.
                for (int b = -1; b < static_cast<int>(s.first.size()); ++b) {
                    if (b == static_cast<int>(a)) continue;
                    if (b >= 0 && static_cast<int>(s.first[b].size()) >= limits[b]) continue;
                    State t = s;
                    char c = t.first[a].back();
                    t.first[a].pop_back();
                    if (b >= 0) {
                        t.first[b].push_back(c);
                    } else {
                        Arrive(t.second, c);
                        // Fullness is judged after the merge, so with three platforms RR + R ends
                        // empty and play goes on, while RB + R leaves three rings and is dropped.
                        if (static_cast<int>(t.second.size()) >= slots) continue;  // lost
                    }
                    // dist also serves as the set of visited states: emplace fails for a known
                    // state, whose earlier distance cannot be larger.
                    if (dist.emplace(t, d + 1).second) open.push_back(t);
                }
            }
        }
        return -1;
    }
};

rules::SolveOptions Options(int slots) {
    rules::SolveOptions options;
    options.mergeSlots = slots;
    return options;
}

// Replays a line on the game model; true when it wins.
bool LineWins(const LevelData& level, const std::vector<rules::Move>& line, int slots) {
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, slots, &error);
    for (const rules::Move& m : line) {
        // A refused move fails the whole line, so a line cannot pass by having illegal moves
        // skipped.
        if (!game->Play(m)) return false;
    }
    return game->won();
}

// Compares the solver with Naive on up to 40 boards of two or three colours, three rings each, on
// two or three pillars with two to four platforms. The seed is fixed, so a failure can be repeated
// with the same standard library; std::shuffle may order the rings differently in another one.
TEST(Solver, MatchesAPlainSearchOnSmallBoards) {
    std::mt19937 random(12345);
    int winnable = 0, unwinnable = 0;
    for (int round = 0; round < 40; ++round) {
        int colours = 2 + static_cast<int>(random() % 2);
        int pillarCount = 2 + static_cast<int>(random() % 2);
        int slots = 2 + static_cast<int>(random() % 3);
        std::string rings;
        for (int c = 0; c < colours; ++c) rings += std::string(3, "RBG"[c]);
        std::shuffle(rings.begin(), rings.end(), random);
        Naive naive{std::vector<std::string>(pillarCount), std::vector<int>(pillarCount, 0), slots};
        int capacity = 0;
        for (int p = 0; p < pillarCount; ++p) {
            naive.limits[p] = 2 + static_cast<int>(random() % 4);
            capacity += naive.limits[p];
        }
        // Boards without room for all the rings are skipped. The loop below draws pillars until it
        // finds one with room, and would not end without this check.
        if (capacity < static_cast<int>(rings.size())) continue;
        for (char c : rings) {
            int p;
            do p = static_cast<int>(random() % pillarCount);
            while (static_cast<int>(naive.pillars[p].size()) >= naive.limits[p]);
            naive.pillars[p] += c;
        }
        std::string text;
        for (int p = 0; p < pillarCount; ++p) text += (p ? "|" : "") + naive.pillars[p];
        LevelData level;
        level.LevelStartInfos.push_back(Stage(text, naive.limits));

        int expected = naive.MinMoves();
        rules::LevelSolution solution = rules::SolveLevel(level, Options(slots));
        EXPECT_EQ(solution.minMoves, expected) << text << " with " << slots << " platforms";
        if (expected >= 0) {
            ++winnable;
            EXPECT_EQ(solution.verdict, rules::Verdict::Winnable);
            EXPECT_TRUE(LineWins(level, solution.stages[0].line, slots)) << text;
            // A winnable board needs at least one first move that keeps the win, and those moves
            // are a subset of all first moves.
            EXPECT_GE(solution.firstMovesWinning, 1) << text;
            EXPECT_LE(solution.firstMovesWinning, solution.firstMoves) << text;
            EXPECT_GT(solution.safeMoveShare, 0.0);
            EXPECT_LE(solution.safeMoveShare, 1.0);
        } else {
            ++unwinnable;
            EXPECT_EQ(solution.verdict, rules::Verdict::Unwinnable) << text;
        }
    }
    // The sample must hold both kinds for the comparison to mean anything.
    EXPECT_GT(winnable, 5);
    // Two platforms alone supply many of these: the second arrival already fills the row, so no
    // triple can ever form.
    EXPECT_GT(unwinnable, 5);
}

// The reasons are compared word for word, so a change to the solver's wording or to the order of
// the colours must be made here too.
TEST(Solver, KnownUnwinnableLayouts) {
    struct Case {
        const char* pillars;
        std::vector<int> limits;
        int slots;
        std::string reason;
    } cases[] = {
        {"RRRR|BB",
         {4, 3},
         7,
         "stage 0: colour counts are not multiples of three (BlueObject 2, RedObject 4)"},
        {"|", {3, 3}, 7, "stage 0: the stage has no rings, so it can never be completed"},
        // Alternating colours on one pillar: the third arrival always fills three platforms.
        {"BRBRBR", {6}, 3, "stage 0: every line of play fills the merge area (3 states tried)"},
    };
    // In the one-pillar case the row can only go from empty to R to RB before the next R fills it,
    // which fits the 3 states in the reason.
    for (const Case& c : cases) {
        LevelData level;
        level.LevelStartInfos.push_back(Stage(c.pillars, c.limits));
        rules::LevelSolution s = rules::SolveLevel(level, Options(c.slots));
        EXPECT_EQ(s.verdict, rules::Verdict::Unwinnable) << c.pillars;
        EXPECT_EQ(s.reason, c.reason);
        EXPECT_EQ(s.minMoves, -1);
    }
}

// Every pillar is full and each colour is split up: with three platforms every line overflows
// (two rings may wait, a third must merge), with four there is a win. The plain search agrees.
TEST(Solver, SubtleOverflowDependsOnThePlatforms) {
    // Nine rings fill all nine places, so the first move has to be an arrival in the merge area.
    const std::vector<int> limits = {2, 2, 5};
    LevelData level;
    level.LevelStartInfos.push_back(Stage("GR|BR|BRGGB", limits));
    rules::LevelSolution narrow = rules::SolveLevel(level, Options(3));
    EXPECT_EQ(narrow.verdict, rules::Verdict::Unwinnable);
    EXPECT_EQ(Naive({{"GR", "BR", "BRGGB"}, limits, 3}).MinMoves(), -1);
    rules::LevelSolution wider = rules::SolveLevel(level, Options(4));
    EXPECT_EQ(wider.verdict, rules::Verdict::Winnable);
    EXPECT_EQ(wider.minMoves, Naive({{"GR", "BR", "BRGGB"}, limits, 4}).MinMoves());
    EXPECT_TRUE(LineWins(level, wider.stages[0].line, 4));
}

TEST(Solver, MultiStageLinesAddUpAndCountDetours) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("RRR|BBB", {3, 3}));
    // R under B under R: the two Rs on top must wait, or a B is parked on the empty pillar.
    level.LevelStartInfos.push_back(Stage("RRBBBR|", {6, 1}));
    // In the second stage, playing straight down gives R, B, B and fills the row. Parking the top
    // R on the empty pillar first lets the three Bs merge, then the two Rs and the parked one:
    // seven moves for six rings, so one detour.
    rules::LevelSolution s = rules::SolveLevel(level, Options(3));
    ASSERT_EQ(s.verdict, rules::Verdict::Winnable) << s.reason;
    ASSERT_EQ(s.stages.size(), 2u);
    EXPECT_EQ(s.stages[0].line.size(), 6u);
    EXPECT_EQ(s.stages[0].detours, 0);
    EXPECT_EQ(s.minMoves, static_cast<int>(s.stages[0].line.size() + s.stages[1].line.size()));
    EXPECT_GE(s.stages[1].detours, 1) << "three merge platforms cannot hold R, B and B";
    EXPECT_EQ(s.minMoves, 6 + 6 + s.stages[1].detours);
    // The two lines are joined because LevelGame plays the stages of a level one after the other.
    EXPECT_TRUE(LineWins(
        level,
        [&] {
            auto line = s.stages[0].line;
            line.insert(line.end(), s.stages[1].line.begin(), s.stages[1].line.end());
            return line;
        }(),
        3));
}

TEST(Solver, GivesUpAtTheBoundWithAClearReason) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("RBGRBG|GBRGBR|RBGRBG||", {6, 6, 6, 6, 6}));
    rules::SolveOptions options = Options(7);
    // Each colour occurs six times, so the count check has nothing to object to and the small
    // bound is what ends the search. The verdict must then be Unknown, since stopping early proves
    // nothing about the level.
    options.maxStates = 50;
    rules::LevelSolution s = rules::SolveLevel(level, options);
    EXPECT_EQ(s.verdict, rules::Verdict::Unknown);
    EXPECT_EQ(s.reason, "stage 0: gave up after 50 states (the bound; raise --max-states)");
}

}  // namespace
