// Every shipped level is won in the real game when played along the solver's shortest line.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/automation/DemoScript.h"
#include "game/automation/HeadlessGame.h"
#include "game/gameplay/GameplayAssets.h"

namespace automation {
namespace {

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
        options.level = std::stoi(name.substr(5));
        options.trace = true;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int code = RunHeadlessGame(options, out, err, script);
        std::string errors;
        std::rewind(err);
        for (char b[512]; size_t n = std::fread(b, 1, sizeof b, err);) errors.append(b, n);
        EXPECT_EQ(code, 0) << errors;
        std::string trace;
        std::rewind(out);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
            trace.append(buffer, n);
        std::fclose(out);
        std::fclose(err);
        EXPECT_NE(trace.find(" PreLevelSuccess\n"), std::string::npos) << trace;
        EXPECT_EQ(trace.find(" LevelFail\n"), std::string::npos) << trace;
    }
}

}  // namespace
}  // namespace automation
