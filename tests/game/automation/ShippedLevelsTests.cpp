// Every shipped level is won in the real game when played along the solver's shortest line.

#include <gtest/gtest.h>

#include <string>

#include "game/automation/DemoScript.h"
#include "game/gameplay/GameplayAssets.h"
#include "tests/game/automation/HeadlessRun.h"

namespace automation {
namespace {

// For each level, a solver script is generated and run in a headless game, and the event trace in
// its output decides whether the level was won.
TEST(ShippedLevelsTest, EachIsWonAlongTheSolversLine) {
    std::vector<engine::AssetReport> reports;
    auto assets = GameplayAssets::Load(reports);
    ASSERT_TRUE(assets);
    ASSERT_FALSE(assets->levels.empty());
    for (size_t i = 0; i < assets->levels.size(); ++i) {
        const std::string& name = assets->levelNames[i];
        SCOPED_TRACE(name);
        std::string script = DemoScriptFor(assets->levels[i]);
        ASSERT_FALSE(script.empty()) << "no win known";
        AutomationOptions options;
        options.headless = true;
        // Drops the five-character prefix of the level's name and reads the rest as its number;
        // std::stoi throws if no digits follow.
        options.level = std::stoi(name.substr(5));
        // The win and fail checks below search the output for trace lines, so they depend on this.
        options.trace = true;
        const test::HeadlessRun run = test::RunHeadless(options, script);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(" PreLevelSuccess\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(" LevelFail\n"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace automation
