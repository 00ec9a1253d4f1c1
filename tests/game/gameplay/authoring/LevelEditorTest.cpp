// The level editor driven headless as a designer drives it: taps on its named buttons and on the
// pillars of the board, the verdict following each edit, Save writing the file, the play-test
// playing the real level and coming back.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetReport.h"
#include "game/automation/AutomationOptions.h"
#include "game/gameplay/authoring/AuthoringVerdict.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/gameplay/rules/LevelScript.h"
#include "tests/game/automation/HeadlessRun.h"

namespace {

using automation::test::RunHeadless;
using automation::test::ScratchFolder;
using nlohmann::json;
using enum ObjectType;

// Two stages: a red triple over two pillars and an empty one, then a blue triple.
constexpr const char* kTwoStages = R"({"InfoText": "Tap a stack",
  "LevelStartInfos": [
    {"SpawnInfos": [
      {"SpawnPosition": [-1.5, 0, 0], "PillorLimit": 4, "ObjectTypes": ["RedObject", "RedObject"]},
      {"SpawnPosition": [0, 0, 0], "PillorLimit": 3, "ObjectTypes": ["RedObject"]},
      {"SpawnPosition": [1.5, 0, 0], "PillorLimit": 3, "ObjectTypes": []}]},
    {"SpawnInfos": [
      {"SpawnPosition": [0, 0, 0], "PillorLimit": 3,
       "ObjectTypes": ["BlueObject", "BlueObject", "BlueObject"]}]}],
  "SpecialTemplate": null, "Environments": []})";

// Each test hands Edit a level file and a script, then judges three things: the editor states that
// were printed, the UI of the last of them, and the file on disk. Edit overwrites `ui` and
// `printed`, so a test reads them after the run they belong to. A run starts from the file and
// shares no memory of earlier edits, which lets one test run the editor many times.
class LevelEditorTest : public ::testing::Test {
protected:
    // Runs the editor on `file` with the script; every `state` line's "editor" object in order.
    std::vector<json> Edit(const std::string& file, const std::string& script) {
        // The options go through the same parser as a command line, so a switch that stops parsing
        // fails here with its own message. The failure doesn't end the test, since EXPECT is used
        // in a function that returns a value and ASSERT would not compile there.
        automation::AutomationOptions options;
        std::string error;
        EXPECT_TRUE(automation::ParseOptions({"--headless", "--author", file, "--size", "390x844"},
                                             options, error))
            << error;
        automation::test::HeadlessRun run = RunHeadless(options, script);
        // A script that ends in an error gives a non-zero code. The lines printed before it are
        // still read, so the callers check the number of states before they index them.
        EXPECT_EQ(run.code, 0) << run.err;
        std::vector<json> states;
        std::istringstream lines(run.out);
        // Without this a second Edit in the same test would add its lines to those of the first,
        // and the positions in `printed` would be wrong.
        printed.clear();
        for (std::string line; std::getline(lines, line);) {
            // The output also holds lines that aren't JSON. They are told apart by the opening
            // brace alone, and the line is kept as raw text so that a test can parse the ones it
            // wants.
            if (line.rfind("{", 0) == 0) printed.push_back(line);
            // This relies on "editor" being the first key of the line. A state printed by the
            // running game starts with another key, so it stays in `printed` but is not counted
            // among the states.
            if (line.rfind("{\"editor\":", 0) != 0) continue;
            json state = json::parse(line);
            // Each state replaces the one before it, which is why UiText answers for the last
            // editor state of the script and not for an earlier one.
            ui = state["ui"];
            states.push_back(state["editor"]);
        }
        return states;
    }

    // Reads the file through the game's own loader, so a file that the editor writes but the game
    // refuses fails the test. On failure it returns an empty level instead of ending the test;
    // check the number of stages before indexing into them.
    static LevelData Saved(const std::string& file) {
        engine::AssetReport report;
        std::optional<LevelData> level = LevelDataLoader::Load(file, report);
        EXPECT_TRUE(level) << report.Text();
        return level ? *level : LevelData{};
    }

    // The text of a visible UI node from the last state.
    std::string UiText(const std::string& name) const {
        for (const json& node : ui)
            if (node["name"] == name) return node.value("text", "");
        // A node that is shown without a text gives an empty string, so the two cases can be told
        // apart in a failure message. Before any state is read `ui` is null, the loop has nothing
        // to visit, and the answer is this one too.
        return "(not shown)";
    }

    ScratchFolder folder{"ringmerge-editor"};
    json ui;
    std::vector<std::string> printed;  // every JSON line, the game's states too
};

TEST_F(LevelEditorTest, ANewLevelTakesShapeTapByTapAndIsSaved) {
    // The file doesn't exist yet: the path is handed over without writing anything there. The
    // editor has to open on an empty level and create the file at Save.
    const std::string file = (folder.path() / "New.json").string();
    const std::vector<json> states = Edit(file,
                                          "state\n"
                                          "tap @ui:AuthorAddPillar\n"
                                          "tap @ui:AuthorColourRed\n"
                                          "tap @s0.p0\n"
                                          "tap @s0.p0\n"
                                          "wait 0.1\n"
                                          "state\n"
                                          "tap @s0.p0\n"
                                          "wait 0.1\n"
                                          "state\n"
                                          "tap @ui:AuthorLimitUp\n"
                                          "tap @ui:AuthorSave\n"
                                          "wait 0.1\n"
                                          "state\n");
    // ASSERT stops the test here, because the lines below index all four states.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["verdict"], "cannot be won");
    EXPECT_EQ(states[0]["reason"], "the level has no stages");
    EXPECT_EQ(states[1]["verdict"], "cannot be won");
    // Two taps have put two red rings on the pillar, and two can't be split into groups of three.
    // Only part of the sentence is compared, so the colour counts around it may be worded freely.
    EXPECT_NE(states[1]["reason"].get<std::string>().find("not multiples of three"),
              std::string::npos)
        << states[1]["reason"];
    // The third tap makes three reds on a single pillar. Each has to be lifted once, so three
    // moves is the least possible.
    EXPECT_EQ(states[2]["verdict"], "winnable in 3 moves");
    EXPECT_NE(states[2]["figures"].get<std::string>().find("detours 0"), std::string::npos);
    // Taken before Save was tapped; the next state, after it, must have dropped the mark.
    EXPECT_TRUE(states[2]["unsaved"]);
    EXPECT_FALSE(states[3]["unsaved"]);
    EXPECT_EQ(states[3]["status"], "Saved New.json");
    EXPECT_EQ(UiText("AuthorVerdict"), "winnable in 3 moves");

    // From here on the test looks at the file and not at the editor's memory, which proves that
    // Save wrote what the states had shown.
    const LevelData saved = Saved(file);
    ASSERT_EQ(saved.LevelStartInfos.size(), 1u);
    ASSERT_EQ(saved.LevelStartInfos[0].SpawnInfos.size(), 1u);
    const SpawnInfo& pillar = saved.LevelStartInfos[0].SpawnInfos[0];
    EXPECT_EQ(pillar.ObjectTypes, (std::vector<ObjectType>{RedObject, RedObject, RedObject}));
    EXPECT_EQ(pillar.PillorLimit, 4) << "raised from as many as its three rings";
    EXPECT_EQ(pillar.SpawnPosition.x, 0);
}

// Each tool on the two-stage level, checked on the level the editor would save.
TEST_F(LevelEditorTest, EveryToolChangesTheLevelAsItSays) {
    // Written once for all cases. No case saves successfully, so every run opens the same two
    // stages whatever the earlier cases did.
    const std::string file = folder.Write("Two.json", kTwoStages);
    using Check = std::function<void(const LevelData&, const json&)>;
    // Returns a copy of the stage's pillars. Use it within one statement; a reference to one of
    // its elements, kept for the next line, would dangle.
    auto pillarsOf = [](const LevelData& l, size_t s) { return l.LevelStartInfos[s].SpawnInfos; };
    struct Case {
        const char* name;
        std::string script;
        // Gets the level rebuilt from the printed state and the "editor" object itself. An ASSERT
        // inside it leaves the check alone, so the loop still goes on to look at the file.
        Check check;
    } cases[] = {
        {"remove the top ring", "tap @s0.p0\ntap @ui:AuthorRemoveRing\n",
         [&](const LevelData& l, const json& e) {
             // The stage had three reds, two here and one on the next pillar. Taking one leaves
             // two, so the verdict has to change along with the rings.
             EXPECT_EQ(pillarsOf(l, 0)[0].ObjectTypes, (std::vector<ObjectType>{RedObject}));
             EXPECT_EQ(e["verdict"], "cannot be won");
         }},
        {"empty a pillar", "tap @s0.p1\ntap @ui:AuthorResetPillar\n",
         [&](const LevelData& l, const json&) {
             ASSERT_EQ(pillarsOf(l, 0).size(), 3u);
             EXPECT_TRUE(pillarsOf(l, 0)[1].ObjectTypes.empty());
             EXPECT_EQ(pillarsOf(l, 0)[1].PillorLimit, 3);
         }},
        {"remove a pillar", "tap @s0.p2\ntap @ui:AuthorRemovePillar\n",
         [&](const LevelData& l, const json& e) {
             // The third pillar was removed, so the two before it keep their indexes and the
             // second still stands at x 0. The selection must be dropped, as its index 2 no longer
             // exists.
             ASSERT_EQ(pillarsOf(l, 0).size(), 2u);
             EXPECT_EQ(pillarsOf(l, 0)[1].SpawnPosition.x, 0);
             EXPECT_EQ(e["selected"], -1);
         }},
        {"move a pillar", "tap @s0.p0\ntap @ui:AuthorMoveRight\ntap @ui:AuthorMoveBack\n",
         [&](const LevelData& l, const json&) {
             // One tap moves the pillar by 0.25: x goes from -1.5 to -1.25, and a step back takes
             // z from 0 to 0.25.
             EXPECT_FLOAT_EQ(pillarsOf(l, 0)[0].SpawnPosition.x, -1.25f);
             EXPECT_FLOAT_EQ(pillarsOf(l, 0)[0].SpawnPosition.z, 0.25f);
         }},
        {"drag a pillar over the ground",
         "press @s0.p0\nwait 0.05\nmove @s0.p1\nwait 0.05\nmove @s0.p2\nwait 0.05\nrelease\n",
         [&](const LevelData& l, const json& e) {
             // The grabbed point follows the pointer; the empty pillar's centre, aimed at
             // last, sits lower than the grabbed one's, so the foot lands near it, not on it.
             EXPECT_NEAR(pillarsOf(l, 0)[0].SpawnPosition.x, 1.5f, 0.2f);
             EXPECT_NEAR(pillarsOf(l, 0)[0].SpawnPosition.z, 0, 0.5f);
             EXPECT_EQ(pillarsOf(l, 0)[0].ObjectTypes.size(), 2u) << "its rings go with it";
             // The press selects the pillar and the drag keeps its place in the list, even though
             // it passes another pillar on the way.
             EXPECT_EQ(e["selected"], 0);
         }},
        {"lower a limit to as many as the rings",
         "tap @s0.p0\ntap @ui:AuthorLimitDown\ntap @ui:AuthorLimitDown\n",
         [&](const LevelData& l, const json&) { EXPECT_EQ(pillarsOf(l, 0)[0].PillorLimit, 2); }},
        {"a full pillar takes no ring",
         "tap @ui:AuthorColourRed\ntap @s0.p1\ntap @s0.p1\ntap @s0.p1\n",
         [&](const LevelData& l, const json& e) {
             // The pillar starts with one red and a limit of 3. Two taps fill it and the third is
             // refused, leaving the three rings as they were. The message counts pillars from 1,
             // so index 1 is called Pillar 2.
             EXPECT_EQ(pillarsOf(l, 0)[1].ObjectTypes.size(), 3u);
             EXPECT_EQ(e["status"], "Pillar 2 is full: raise its limit first");
         }},
        {"edit the second stage",
         "tap @ui:AuthorStage2\nwait 0.05\ntap @s1.p0\ntap @ui:AuthorRemoveRing\n",
         [&](const LevelData& l, const json& e) {
             // Stages are counted from 0 in the state but from 1 on the buttons, so AuthorStage2
             // opens stage 1.
             EXPECT_EQ(e["stage"], 1);
             EXPECT_EQ(pillarsOf(l, 1)[0].ObjectTypes.size(), 2u);
             // The same tool on the same pillar index must leave the first stage alone.
             EXPECT_EQ(pillarsOf(l, 0)[0].ObjectTypes.size(), 2u);
         }},
        {"add a stage with a pillar",
         "tap @ui:AuthorAddStage\ntap @ui:AuthorAddPillar\ntap @ui:AuthorColourGreen\n"
         "tap @s2.p0\ntap @s2.p0\ntap @s2.p0\n",
         [&](const LevelData& l, const json& e) {
             ASSERT_EQ(l.LevelStartInfos.size(), 3u);
             EXPECT_EQ(pillarsOf(l, 2)[0].ObjectTypes,
                       (std::vector<ObjectType>{GreenObject, GreenObject, GreenObject}));
             // A new stage becomes the open one, so the pillar and the rings land in it. Three
             // reds, three blues and three greens at one move each give 9.
             EXPECT_EQ(e["verdict"], "winnable in 9 moves");
         }},
        {"remove the first stage", "tap @ui:AuthorRemoveStage\n",
         [&](const LevelData& l, const json&) {
             // The editor opens on the first stage, so that is the one removed, and the blue stage
             // moves up to index 0.
             ASSERT_EQ(l.LevelStartInfos.size(), 1u);
             EXPECT_EQ(pillarsOf(l, 0)[0].ObjectTypes[0], BlueObject);
         }},
        {"clear all", "tap @ui:AuthorClearAll\n",
         [&](const LevelData& l, const json& e) {
             EXPECT_TRUE(l.LevelStartInfos.empty());
             EXPECT_EQ(e["reason"], "the level has no stages");
             EXPECT_EQ(l.InfoText, "Tap a stack") << "the level's own fields stay";
         }},
        {"Save refuses a level the game would refuse",
         "tap @ui:AuthorClearAll\ntap @ui:AuthorSave\n",
         [&](const LevelData&, const json& e) {
             // The status carries the loader's own complaint. Only its start is compared, up to
             // the path of the field at fault.
             EXPECT_EQ(
                 e["status"].get<std::string>().rfind("Not saved: Two.json: $.LevelStartInfos", 0),
                 0u)
                 << e["status"];
             EXPECT_TRUE(e["unsaved"]);
         }},
        {"load brings the file back", "tap @ui:AuthorClearAll\ntap @ui:AuthorLoad\n",
         [&](const LevelData& l, const json& e) {
             EXPECT_EQ(l.LevelStartInfos.size(), 2u);
             EXPECT_FALSE(e["unsaved"]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<json> states = Edit(file, c.script + "wait 0.1\nstate\n");
        // This one stands in the test body, so a run that printed nothing ends the whole test and
        // not just the case.
        ASSERT_EQ(states.size(), 1u);
        // A level file needs a stage; an emptied layout is checked on its fields as printed.
        const json& printedLevel = states[0]["level"];
        LevelData level;
        level.InfoText = printedLevel["InfoText"];
        // The loader refuses a level without stages, so for a cleared layout only InfoText is
        // carried over and the stage list stays empty.
        if (!printedLevel["LevelStartInfos"].empty()) {
            engine::AssetReport report("editor state");
            std::optional<LevelData> read = LevelDataLoader::Read(printedLevel, report);
            ASSERT_TRUE(read) << report.Text();
            level = *read;
        }
        c.check(level, states[0]);
        EXPECT_EQ(Saved(file).LevelStartInfos.size(), 2u) << "nothing is saved without Save";
    }
}

TEST_F(LevelEditorTest, PlayTestPlaysTheLevelAndComesBackToTheEditor) {
    const std::string file = folder.Write("Two.json", kTwoStages);
    const LevelData level = Saved(file);
    // The solution serves twice: its moves are played in the play-test, and its move count is what
    // the editor's verdict must show.
    const rules::LevelSolution win = rules::SolveLevel(level, AuthoringSolveOptions());
    ASSERT_EQ(win.verdict, rules::Verdict::Winnable);
    const std::string moves = rules::WriteLevelScript(level, win, 7, {});
    const std::vector<json> states = Edit(file,
                                          "tap @s0.p0\n"
                                          "tap @ui:AuthorPlayTest\n" +
                                              moves +
                                              "wait 1\n"
                                              "state\n"
                                              "tap @ui:PlayTestRestart\n"
                                              "wait 2\n"
                                              "state\n"
                                              "tap @ui:PlayTestBack\n"
                                              "wait 0.5\n"
                                              "state\n");
    EXPECT_EQ(UiText("AuthorVerdict"), "winnable in " + std::to_string(win.minMoves) + " moves");
    // Three `state` commands print three lines: after the win, after the restart and back in the
    // editor. Only the last begins with "editor", hence a single entry in `states`.
    ASSERT_EQ(printed.size(), 3u);
    ASSERT_EQ(states.size(), 1u) << "during the play-test the state is the game's";
    const json played = json::parse(printed[0]);
    // The level has stages 0 and 1, so 2 is the index after the last one.
    EXPECT_EQ(played["stage"], 2) << "both stages played";
    // The text of a node is read only once its name has matched, because other nodes may have no
    // text at all.
    bool won = false;
    for (const json& node : played["ui"])
        won = won || (node["name"] == "PlayTestStatus" &&
                      node["text"].get<std::string>().rfind("Won", 0) == 0);
    EXPECT_TRUE(won) << printed[0];
    const json again = json::parse(printed[1]);
    EXPECT_EQ(again["stage"], 0) << "Again plays the level from its start";
    // The dump is compact, so this compares the pillars, their order and their rings with the
    // first stage of the file in one go.
    EXPECT_EQ(again["pillars"].dump(), R"([["RedObject","RedObject"],["RedObject"],[]])");
    EXPECT_EQ(states[0]["status"], "Back from the play test");
    // Playing to the end must not have used up the level being edited: both stages are still
    // there.
    EXPECT_EQ(states[0]["level"]["LevelStartInfos"].size(), 2u);
}

}  // namespace
