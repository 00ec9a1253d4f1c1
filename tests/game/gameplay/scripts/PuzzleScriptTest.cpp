// Puzzle rules played as automation scripts on small level files, the way anyone checking the
// game runs them: `ringmerge --headless --level-file F --script S --trace --state`.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/automation/HeadlessRun.h"

namespace {

// One pillar per colour letter, each holding that one ring and full: a tap sends it to the
// merge area, so the tap order is the arrival order.
std::string OneRingPillars(const std::string& letters) {
    // kNames and order run in parallel: R is at 4 in order and RedObject is at 4 in kNames. A
    // letter missing from order has no name, so callers may pass only these seven.
    static const char* kNames[] = {"BlueObject", "GreenObject",     "OrangeObject", "PurpleObject",
                                   "RedObject",  "TurquoiseObject", "YellowObject"};
    const std::string order = "BGOPRTY";
    std::string pillars;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Spreads the pillars evenly from -2.4 to 2.4, so seven pillars stand 0.8 apart. The max
        // avoids dividing zero by zero for a single pillar, which then stands at -2.4.
        const float x = -2.4f + 4.8f * static_cast<float>(i) /
                                    static_cast<float>(std::max<size_t>(1, letters.size() - 1));
        // Every second pillar is set back, which leaves more space between neighbours in a long
        // row.
        const float z = i % 2 ? 1.4f : 0.0f;
        if (i) pillars += ",";
        pillars += "{\"SpawnPosition\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
                   "], \"PillorLimit\": 1, \"ObjectTypes\": [\"" + kNames[order.find(letters[i])] +
                   "\"]}";
    }
    return R"({"LevelStartInfos": [{"SpawnInfos": [)" + pillars + "]}]}";
}

// The first two words of a trace line; whatever follows them is dropped.
struct Line {
    double time;
    std::string event;
};

// Runs a level and a script through the headless game and keeps what it printed. Play must come
// first, because FinalState, Times and Outcome only read the output of the latest run.
class PuzzleScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.trace = true;
        options.state = true;
    }

    // Writes both files, runs the game and returns its exit code. Output, errors and trace are
    // replaced on each call, so a test can play many cases in a loop without events from one case
    // being counted in the next.
    int Play(const std::string& level, const std::string& script) {
        options.levelFile = folder.Write("level.json", level);
        options.script = folder.Write("moves.txt", script);
        automation::test::HeadlessRun run = automation::test::RunHeadless(options);
        out = std::move(run.out);
        err = std::move(run.err);
        trace.clear();
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);) {
            // State lines are JSON objects and start with a brace; the remaining lines that are
            // not empty are read as trace lines.
            if (l.empty() || l[0] == '{') continue;
            std::istringstream words(l);
            Line t;
            words >> t.time >> t.event;
            trace.push_back(t);
        }
        return run.code;
    }
    // Relies on a state line being the last thing printed. The ui part is taken out because the
    // expected strings hold only the scene, board, coins and level.
    std::string FinalState() const { return automation::test::WithoutUi(automation::test::LastLine(out)); }
    // The times at which an event was traced, in printed order. Its size doubles as the number of
    // occurrences, and it is empty if the event never came.
    std::vector<double> Times(const std::string& event) const {
        std::vector<double> times;
        for (const Line& l : trace)
            if (l.event == event) times.push_back(l.time);
        return times;
    }
    // Keeps only the events that tell how a stage or level ended, in order, so an empty result
    // means that play was still going on.
    std::vector<std::string> Outcome() const {
        std::vector<std::string> events;
        for (const Line& l : trace)
            if (l.event == "StageCompleted" || l.event == "GetNewStage" ||
                l.event == "PreLevelSuccess" || l.event == "LevelFail")
                events.push_back(l.event);
        return events;
    }

    automation::test::ScratchFolder folder{"ringmerge-puzzle"};
    automation::AutomationOptions options;
    std::string out, err;
    std::vector<Line> trace;
};

// One frame at 60 per second. The timing checks allow this much plus a millisecond, about 0.018 s,
// because events can only happen on a frame.
constexpr double kFrame = 1.0 / 60;
// Must be changed together with the value in that file, or the timing tests below fail.
constexpr double kJumpIntoArea = 0.35;  // assets/Gameplay/GameFeelData.json
// The end of every state line here: no coins earned, the first level.
constexpr const char* kUntouchedCoinsAndLevel = R"(,"currencies":[{"id":0,"amount":0}],"level":0})";

// Plays the arrival rules through real taps. RBRR grows as R, RB, RRB, and the last R completes
// the triple, which leaves B. In RGBYG the second G is placed behind the first, not at the end.
TEST_F(PuzzleScriptTest, MergeAreaSequences) {
    struct Case {
        const char* pillars;  // one ring each
        const char* taps;     // pillar indices in tap order
        const char* merge;    // the row at the end, as the state prints it
        // Counts rings and not triples: one MergeMovingObject is traced for each ring that bursts,
        // so a single triple gives 3.
        size_t merges;
    };
    const Case cases[] = {
        {"R", "0", R"(["RedObject"])", 0},
        {"RBR", "012", R"(["RedObject","RedObject","BlueObject"])", 0},
        {"BRR", "012", R"(["BlueObject","RedObject","RedObject"])", 0},
        {"RBRR", "0123", R"(["BlueObject"])", 3},
        {"BRRR", "0123", R"(["BlueObject"])", 3},
        {"RGBYG", "01234",
         R"(["RedObject","GreenObject","GreenObject","BlueObject","YellowObject"])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pillars) + " tapped " + c.taps);
        std::string script;
        // Each character is one pillar index, so a case can use at most ten pillars. The wait of
        // 0.6 s outlasts the jump of 0.35 s and the three bursts, which end 0.5 s after the tap,
        // so the row is at rest before the next ring comes.
        for (const char* t = c.taps; *t; ++t)
            script += std::string("tap @s0.p") + *t + "\nwait 0.6\n";
        script += "wait 1\n";
        ASSERT_EQ(Play(OneRingPillars(c.pillars), script), 0) << err;
        // The text searched for runs from the merge key to the end of the state line, so the whole
        // row has to match and not just its first rings.
        EXPECT_NE(FinalState().find(std::string("\"merge\":") + c.merge +
                                    kUntouchedCoinsAndLevel),
                  std::string::npos)
            << FinalState();
        EXPECT_EQ(Times("MergeMovingObject").size(), c.merges) << out;
    }
}

TEST_F(PuzzleScriptTest, ATripleBurstsInFiftyMillisecondStepsAfterTheJump) {
    ASSERT_EQ(Play(OneRingPillars("RBRR"),
                   "tap @s0.p0\nwait 0.6\ntap @s0.p1\nwait 0.6\ntap @s0.p2\nwait 0.6\n"
                   "tap @s0.p3\nwait 1.5\n"),
              0)
        << err;
    // The first three taps only build up RRB; the times are measured from the fourth, taps[3],
    // which completes the triple.
    const std::vector<double> taps = Times("SelectMovingObject");
    const std::vector<double> bursts = Times("MergeMovingObject");
    ASSERT_EQ(taps.size(), 4u) << out;
    ASSERT_EQ(bursts.size(), 3u) << out;
    // The bursts are due 0.40, 0.45 and 0.50 s after the last tap. The tolerance is well below the
    // 0.05 s step, so bursts that all came at once would fail.
    for (size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(bursts[j] - taps[3], kJumpIntoArea + 0.05 * static_cast<double>(j + 1),
                    kFrame + 1e-3)
            << j;
    EXPECT_EQ(Outcome(), (std::vector<std::string>{}));  // a blue ring is left: no win
}

TEST_F(PuzzleScriptTest, SevenDifferentColoursFillTheRowAndLoseAfterTheCountdown) {
    ASSERT_EQ(
        Play(OneRingPillars("BGOPRTY"),
             "tap @s0.p0\ntap @s0.p1\ntap @s0.p2\ntap @s0.p3\ntap @s0.p4\ntap @s0.p5\nwait 0.2\n"
             "tap @s0.p6\nwait 2\n"),
        0)
        << err;
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"LevelFail"})) << out;
    const std::vector<double> taps = Times("SelectMovingObject");
    ASSERT_EQ(taps.size(), 7u);
    EXPECT_NEAR(Times("LevelFail")[0] - taps.back(), kJumpIntoArea + 0.5, kFrame + 1e-3);
}

// The taps follow each other without waits, so the triple must also work when rings are sent in
// quick succession. GetNewStage is not expected, since the level has just one stage.
TEST_F(PuzzleScriptTest, ThreeOfAKindWinTheLevel) {
    ASSERT_EQ(Play(OneRingPillars("RRR"), "tap @s0.p0\ntap @s0.p1\ntap @s0.p2\nwait 1.5\n"), 0)
        << err;
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"StageCompleted", "PreLevelSuccess"})) << out;
    // Stages count from 0, so after the only stage the index stands at 1, one past the last.
    EXPECT_NE(FinalState().find(R"("stage":1)"), std::string::npos) << FinalState();
}

// Plays seven gestures on the same board, each in a fresh run. A ring that is dragged to a place
// that cannot take it ends in the merge area and does not go back to its pillar.
TEST_F(PuzzleScriptTest, DragAndTapCases) {
    // Pillar 0: red under blue; pillar 1: blue with room; pillar 2: full of reds; pillar 3: empty.
    const std::string level = R"({"LevelStartInfos": [{"SpawnInfos": [
      {"SpawnPosition": [-2.4, 0, 0.5], "PillorLimit": 3, "ObjectTypes": ["RedObject", "BlueObject"]},
      {"SpawnPosition": [-0.8, 0, 0.5], "PillorLimit": 3, "ObjectTypes": ["BlueObject"]},
      {"SpawnPosition": [0.8, 0, 0.5], "PillorLimit": 2, "ObjectTypes": ["RedObject", "RedObject"]},
      {"SpawnPosition": [2.4, 0, 0.5], "PillorLimit": 3, "ObjectTypes": []}]}]})";
    struct Case {
        const char* what;
        const char* script;
        const char* pillars;
        const char* merge;
        // Counts lifted rings and not finished moves: holding still and releasing gives 1 although
        // the board is unchanged, while pressing an empty pillar gives 0.
        size_t selects;
    };
    // The first and third cases differ in how long the press lasts. A quick tap sends the blue
    // ring to the other blue one, while a press of one second without movement puts it back where
    // it was.
    const Case cases[] = {
        {"tap to the matching pillar", "tap @s0.p0\nwait 1\n",
         R"([["RedObject"],["BlueObject","BlueObject"],["RedObject","RedObject"],[]])", "[]", 1},
        {"drag onto the empty pillar",
         "press @s0.p0\nwait 0.3\nmove @s0.p3\nwait 0.3\nrelease\nwait 1\n",
         R"([["RedObject"],["BlueObject"],["RedObject","RedObject"],["BlueObject"]])", "[]", 1},
        {"hold still and release", "press @s0.p0\nwait 1\nrelease\nwait 1\n",
         R"([["RedObject","BlueObject"],["BlueObject"],["RedObject","RedObject"],[]])", "[]", 1},
        {"drag onto a full pillar",
         "press @s0.p0\nwait 0.3\nmove @s0.p2\nwait 0.3\nrelease\nwait 1\n",
         R"([["RedObject"],["BlueObject"],["RedObject","RedObject"],[]])", R"(["BlueObject"])", 1},
        {"drag onto the merge area",
         "press @s0.p0\nwait 0.3\nmove @merge\nwait 0.3\nrelease\nwait 1\n",
         R"([["RedObject"],["BlueObject"],["RedObject","RedObject"],[]])", R"(["BlueObject"])", 1},
        {"drag off the board", "press @s0.p0\nwait 0.3\nmove 100 1800\nwait 0.3\nrelease\nwait 1\n",
         R"([["RedObject"],["BlueObject"],["RedObject","RedObject"],[]])", R"(["BlueObject"])", 1},
        {"press an empty pillar", "tap @s0.p3\nwait 1\n",
         R"([["RedObject","BlueObject"],["BlueObject"],["RedObject","RedObject"],[]])", "[]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Play(level, c.script), 0) << err;
        // Compares the complete state line, so a ring that was lost, doubled or moved on some
        // other pillar also fails the case.
        EXPECT_EQ(FinalState(), std::string(R"({"scene":"LevelFile","timeScale":1,"stage":0,"pillars":)") + c.pillars +
                                    ",\"merge\":" + c.merge +
                                    kUntouchedCoinsAndLevel);
        EXPECT_EQ(Times("SelectMovingObject").size(), c.selects);
    }
}

TEST_F(PuzzleScriptTest, UnknownPillarsStopTheScriptWithTheLine) {
    EXPECT_NE(Play(OneRingPillars("RRR"), "tap @s0.p0\ntap @s0.p7\n"), 0);
    EXPECT_NE(err.find("moves.txt:2: unknown object @s0.p7"), std::string::npos) << err;
}

}  // namespace
