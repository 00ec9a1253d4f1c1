#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "game/gameplay/rules/MergeRow.h"

namespace {

using rulestest::Colours;
using rulestest::RowLetters;

// Arrivals in the merge area: where the ring lands, what merges, what is left.
TEST(MergeRow, InsertionAndTripleMerge) {
    struct Case {
        const char* before;
        char ring;
        int index;
        int merged;
        const char* after;
    } cases[] = {
        {"", 'R', 0, 0, "R"},         {"R", 'R', 1, 0, "RR"},  // fewer than two rings: always the
                                                               // end, no check
        {"RB", 'R', 1, 0, "RRB"},                              // behind the first R; B moves up one
        {"BR", 'R', 2, 0, "BRR"},  // the last entry is not examined: appended
        {"RRB", 'R', 2, 3, "B"},   // inserted behind the pair, then the triple merges
        {"BRR", 'R', 3, 3, "B"},   // target equals the count: appended, still checked
        {"RR", 'R', 2, 3, ""},        {"RBG", 'Y', 3, 0, "RBGY"}, {"RRBBG", 'B', 4, 3, "RRG"},
        {"GRRB", 'G', 1, 0, "GGRRB"}, {"BGR", 'G', 2, 0, "BGGR"}, {"BGGR", 'G', 3, 3, "BR"},
        {"RBRB", 'B', 2, 0, "RBBRB"},  // only the first B is looked at
    };
    for (const Case& c : cases) {
        rules::MergeRow row(7);
        row.Assign(Colours(c.before));
        rules::MergeRow::Arrival a = row.Add(rulestest::C(c.ring));
        std::string name = std::string(c.before) + " + " + c.ring;
        EXPECT_EQ(a.index, c.index) << name;
        EXPECT_EQ(a.merged, c.merged) << name;
        EXPECT_EQ(RowLetters(row), c.after) << name;
    }
}

TEST(MergeRow, FullnessCountsAfterTheMerge) {
    rules::MergeRow row(4);
    row.Assign(Colours("RBG"));
    row.Add(rulestest::C('Y'));
    EXPECT_TRUE(row.Full()) << "[R, B, G] + Y fills four platforms";

    rules::MergeRow merging(4);
    merging.Assign(Colours("RRB"));
    merging.Add(rulestest::C('R'));
    EXPECT_FALSE(merging.Full()) << "the last platform filled by a triple is free again";
    EXPECT_EQ(RowLetters(merging), "B");
}

}  // namespace
