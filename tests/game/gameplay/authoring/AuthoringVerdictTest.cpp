// The live verdict of a layout's level: winnable with the shortest win's length, cannot be won
// with the reason, or not proven when the work bound is reached.
#include <gtest/gtest.h>

#include "game/gameplay/authoring/AuthoringVerdict.h"

namespace {

using enum ObjectType;

// Checks the wording and the parts of the verdict on small hand-made levels, one for each outcome:
// winnable, not winnable and not proven. OneStage wraps a list of pillars into a level with a
// single stage. The tests pass such levels to AuthoringVerdict for one line of text, or to
// ReportLevel for verdict, reason and figures apart.
LevelData OneStage(std::vector<SpawnInfo> pillars) {
    LevelData level;
    level.LevelStartInfos.push_back({std::move(pillars)});
    return level;
}

TEST(AuthoringVerdictTest, SaysWhatTheRulesModelProves) {
    rules::SolveOptions tiny = AuthoringSolveOptions();
    // A bound of one state makes the search give up at once, so the undecided outcome comes
    // quickly and reliably.
    tiny.maxStates = 1;
    // One ring of each of four colours. Three such pillars give three of each colour, so the count
    // alone cannot rule out a win and the search has to run.
    const std::vector<ObjectType> mixed = {RedObject, BlueObject, GreenObject, OrangeObject};
    struct Case {
        const char* name;
        LevelData level;
        rules::SolveOptions options;
        std::string start;  // the verdict begins with this
    } cases[] = {
        {"three reds", OneStage({{{}, 3, {RedObject, RedObject, RedObject}}}),
         AuthoringSolveOptions(), "winnable in 3 moves"},
        {"two reds", OneStage({{{}, 3, {RedObject, RedObject}}}), AuthoringSolveOptions(),
         "cannot be won: stage 0: "},
        {"no stages", LevelData{}, AuthoringSolveOptions(),
         "cannot be won: the level has no stages"},
        {"work bound", OneStage({{{}, 4, mixed}, {{}, 4, mixed}, {{}, 4, mixed}, {{}, 4, {}}}),
         tiny, "not proven: stage 0: gave up"},
    };
    for (const Case& c : cases) {
        const std::string verdict = AuthoringVerdict(c.level, c.options);
        // Only the beginning is compared, so the figures or details that follow may change.
        EXPECT_EQ(verdict.rfind(c.start, 0), 0u) << c.name << ": " << verdict;
    }
}

}  // namespace

namespace {

// The editor's report: the verdict as the panel shows it, the reason apart, the figures of a win.
TEST(AuthoringVerdictTest, EditorReportSplitsVerdictReasonAndFigures) {
    const LevelData win =
        OneStage({{{}, 3, {ObjectType::RedObject, ObjectType::RedObject, ObjectType::RedObject}}});
    const AuthoringReport won = ReportLevel(win, EditorSolveOptions());
    EXPECT_EQ(won.kind, rules::Verdict::Winnable);
    EXPECT_EQ(won.verdict, "winnable in 3 moves");
    EXPECT_TRUE(won.reason.empty());
    for (const char* figure : {"detours 0", "first moves winning 1/1", "safe moves 100%",
                               "peak merge area 3/7", " states"})
        EXPECT_NE(won.figures.find(figure), std::string::npos) << figure << " in " << won.figures;

    // The same stage twice: the figures must list the moves of each stage, 3 + 3.
    LevelData twoStages = win;
    twoStages.LevelStartInfos.push_back(win.LevelStartInfos[0]);
    EXPECT_EQ(ReportLevel(twoStages, EditorSolveOptions()).figures.rfind("stages 3 + 3 ", 0), 0u);

    // A single red ring is not a multiple of three, so the level is lost by counting alone.
    const AuthoringReport lost =
        ReportLevel(OneStage({{{}, 3, {ObjectType::RedObject}}}), EditorSolveOptions());
    EXPECT_EQ(lost.kind, rules::Verdict::Unwinnable);
    EXPECT_EQ(lost.verdict, "cannot be won");
    EXPECT_NE(lost.reason.find("multiples of three"), std::string::npos) << lost.reason;
    // The figures describe a win, so without one they stay empty.
    EXPECT_TRUE(lost.figures.empty());

    rules::SolveOptions tiny = EditorSolveOptions();
    tiny.maxStates = 1;
    const std::vector<ObjectType> mixed = {ObjectType::RedObject, ObjectType::BlueObject,
                                           ObjectType::GreenObject, ObjectType::OrangeObject};
    const AuthoringReport unknown =
        ReportLevel(OneStage({{{}, 4, mixed}, {{}, 4, mixed}, {{}, 4, mixed}, {{}, 4, {}}}), tiny);
    EXPECT_EQ(unknown.verdict, "not proven");
    // The reason names the stage where the search stopped, while the verdict itself stays short.
    EXPECT_EQ(unknown.reason.rfind("stage 0: gave up", 0), 0u) << unknown.reason;
}

}  // namespace
