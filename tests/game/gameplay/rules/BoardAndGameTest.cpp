/*
 * Plays small boards through the rules and checks where a ring goes, when a triple merges and when
 * a level is won or lost. Pillars are written as letters between bars, from the bottom ring to the
 * top one, so "GR" has red on top. Board is asked where a ring would go, and LevelGame then
 * carries out taps and drags, counts the moves and changes stages. The number given to FromLevel
 * is the size of the merge row; the tests on losing use 4 so that it fills quickly.
 */
#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "game/gameplay/rules/LevelGame.h"

namespace {

using rules::kMergeArea;
using rules::kNoPillar;
using rulestest::MakeBoard;
using rulestest::Stage;

// Where a tap sends the top ring: the first other matching pillar with room in build order.
TEST(Board, TapTargets) {
    // Each board isolates one reason for the choice. In "GRR|R|R" with limits of 3, a tap on
    // pillar 1 passes over pillar 0, which is full with three rings, and goes to pillar 2.
    struct Case {
        const char* pillars;
        std::vector<int> limits;
        int from;
        int target;
        const char* why;
    } cases[] = {
        {"R|GR|BR|R", {3, 3, 3, 3}, 3, 0, "two red tops with room: the one built first"},
        {"GR|R|R", {3, 3, 3}, 0, 1, "skips nothing when the first match is free"},
        {"RR|G|B", {3, 3, 3}, 1, kMergeArea, "no other green top"},
        {"RR|B|", {3, 3, 3}, 0, kMergeArea, "its own pillar matches but is never chosen"},
        {"R||", {3, 3, 3}, 0, kMergeArea, "a tap never moves a ring onto an empty pillar"},
        {"GRR|R|R", {3, 3, 3}, 1, 2, "a full matching pillar is skipped"},
        {"RR|R", {2, 3}, 1, kMergeArea, "the only match is full"},
    };
    for (const Case& c : cases) {
        rules::Board board = MakeBoard(c.pillars, c.limits);
        EXPECT_EQ(board.TapTarget(c.from), c.target) << c.pillars << ": " << c.why;
    }
}

// A drag goes wherever it is released: any pillar with room, whatever its colour.
TEST(Board, DragTargets) {
    // Pillar 2 is empty but has a limit of 0, so having no rings is not the same as having room.
    rules::Board board = MakeBoard("RB|G||GGG", {3, 3, 0, 3});
    EXPECT_EQ(board.DragTarget(0, 1), 1) << "onto another colour";
    EXPECT_EQ(board.DragTarget(0, 0), 0) << "back onto its own pillar: no move";
    EXPECT_EQ(board.DragTarget(0, 2), kMergeArea) << "a pillar of limit 0 is always full";
    EXPECT_EQ(board.DragTarget(0, 3), kMergeArea) << "a full pillar sends it to the merge area";
    EXPECT_EQ(board.DragTarget(0, kMergeArea), kMergeArea);
    EXPECT_EQ(board.DragTarget(0, kNoPillar), kMergeArea) << "released off the board";
}

TEST(LevelGame, TapAndDragPlayTheirMoves) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("GR|R|B|", {3, 3, 3, 3}));
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, 7, &error);
    ASSERT_TRUE(game) << error;
    auto tap = game->Tap(1);  // R onto pillar 0's red top
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->move, (rules::Move{1, 0}));
    EXPECT_EQ(game->board().height(0), 3);
    // The drag is accepted and gives a result, unlike a press on an empty pillar, but source and
    // target are equal and the move count stays at 1.
    auto back = game->Drag(0, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->move.to, back->move.from);
    EXPECT_EQ(game->moves(), 1) << "putting a ring back is no move";
    EXPECT_FALSE(game->Tap(1)) << "an empty pillar lifts nothing";
    // A drag may use the empty pillar, which a tap would pass over in favour of the merge area.
    auto drag = game->Drag(2, 3);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->move, (rules::Move{2, 3}));
    EXPECT_EQ(game->board().Top(3), rulestest::C('B'));
}

TEST(LevelGame, FullMergeAreaLosesAndBlocksPresses) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("RRRBBBGGG|YYY", {9, 3}));
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, 4, &error);
    ASSERT_TRUE(game);
    // G G: [G, G]; Y: [G, G, Y]; G merges: [Y]; B B: [Y, B, B]; Y: [Y, Y, B, B] is full.
    for (int p : {0, 0, 1, 0, 0, 0}) ASSERT_TRUE(game->Drag(p, kMergeArea));
    EXPECT_FALSE(game->lost()) << rulestest::RowLetters(game->board().row());
    // The second yellow takes the fourth platform and completes no triple, so the level is lost.
    auto last = game->Drag(1, kMergeArea);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->result.lost);
    EXPECT_TRUE(game->lost());
    EXPECT_FALSE(game->Tap(0)) << "nothing can be lifted once the level is lost";
}

TEST(LevelGame, TheLastPlatformDecidesOnlyAfterTheMerge) {
    std::string error;
    LevelData losing;
    losing.LevelStartInfos.push_back(Stage("RBRR|BB", {4, 2}));
    auto game = rules::LevelGame::FromLevel(losing, 4, &error);
    ASSERT_TRUE(game);
    for (int p : {0, 0, 1}) ASSERT_TRUE(game->Drag(p, kMergeArea));  // [R, R, B]
    // Pillar 0 gave up its two upper reds, so blue is now on top. It makes two pairs on four
    // platforms and no triple.
    auto fourth = game->Drag(0, kMergeArea);                         // B appended: [R, R, B, B]
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->result.peak, 4);
    EXPECT_TRUE(fourth->result.lost) << "four platforms taken without a merge";

    LevelData going;
    going.LevelStartInfos.push_back(Stage("R|B|RR|BB", {1, 1, 2, 2}));
    game = rules::LevelGame::FromLevel(going, 4, &error);
    for (int p : {2, 2, 1}) ASSERT_TRUE(game->Drag(p, kMergeArea));  // [R, R, B]
    // The row reaches the same four platforms as in the losing game, but the red joins the other
    // two and the merge frees three of them. Deciding before the merge would lose this level.
    auto triple = game->Drag(0, kMergeArea);  // [R, R, R, B] fills the row and merges
    ASSERT_TRUE(triple);
    EXPECT_EQ(triple->result.peak, 4);
    EXPECT_EQ(triple->result.merged, 3);
    EXPECT_FALSE(triple->result.lost);
    EXPECT_EQ(rulestest::RowLetters(game->board().row()), "B");
    // No other pillar shows blue any more, so both taps go to the merge area and complete the
    // triple with the blue left there.
    ASSERT_TRUE(game->Tap(3));
    ASSERT_TRUE(game->Tap(3));
    EXPECT_TRUE(game->won());
}

TEST(LevelGame, StagesFollowEachOtherUntilTheWin) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("RRR|BBB", {3, 3}));
    level.LevelStartInfos.push_back(Stage("GGG", {3}));
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, 7, &error);
    ASSERT_TRUE(game);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tap(0));
    EXPECT_EQ(game->stage(), 0);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(game->Tap(1));
    // The red triple is gone and two blues lie in the row; this tap clears the last rings of the
    // stage.
    auto sixth = game->Tap(1);
    ASSERT_TRUE(sixth);
    EXPECT_TRUE(sixth->stageCompleted);
    EXPECT_EQ(game->stage(), 1) << "the sixth merge brings in the next stage";
    EXPECT_TRUE(game->board().row().Empty());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tap(0));
    EXPECT_TRUE(game->won());
    // Three taps for each of the three colours; the count runs on across the change of stage.
    EXPECT_EQ(game->moves(), 9);
}

TEST(LevelGame, StageWithoutRingsNeverCompletes) {
    LevelData level;
    level.LevelStartInfos.push_back(Stage("|", {3, 3}));
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, 7, &error);
    ASSERT_TRUE(game);
    // With no rings there is nothing left to clear, yet the board must not count as completed, or
    // such a stage would be won without a move.
    EXPECT_FALSE(game->board().Completed());
    EXPECT_FALSE(game->Tap(0));
    EXPECT_FALSE(game->won());
}

TEST(Board, CanonicalKeyIgnoresPillarOrderOnly) {
    std::string a, b, c, d;
    // Each board differs from the first in one respect: the order of the pillars, the limit of the
    // green one, or the order of two rings.
    MakeBoard("RB|G|", {3, 3, 3}).CanonicalKey(a);
    MakeBoard("|G|RB", {3, 3, 3}).CanonicalKey(b);
    MakeBoard("RB|G|", {3, 4, 3}).CanonicalKey(c);
    MakeBoard("BR|G|", {3, 3, 3}).CanonicalKey(d);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "limits matter";
    EXPECT_NE(a, d) << "ring order matters";
    // The rebuilt board may hold its pillars in another order than the first one, so its key is
    // compared and not the board itself.
    rules::Board back = rules::Board::FromKey(a, 7);
    std::string again;
    back.CanonicalKey(again);
    EXPECT_EQ(again, a);
}

}  // namespace
