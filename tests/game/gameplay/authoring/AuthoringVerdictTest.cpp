// The live verdict of a layout's level: winnable with the shortest win's length, cannot be won
// with the reason, or not proven when the work bound is reached.
#include <gtest/gtest.h>

#include "game/gameplay/authoring/AuthoringVerdict.h"

namespace {

using enum ObjectType;

LevelData OneStage(std::vector<SpawnInfo> pillars) {
    LevelData level;
    level.LevelStartInfos.push_back({std::move(pillars)});
    return level;
}

TEST(AuthoringVerdictTest, SaysWhatTheRulesModelProves) {
    rules::SolveOptions tiny = AuthoringSolveOptions();
    tiny.maxStates = 1;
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
        EXPECT_EQ(verdict.rfind(c.start, 0), 0u) << c.name << ": " << verdict;
    }
}

}  // namespace
