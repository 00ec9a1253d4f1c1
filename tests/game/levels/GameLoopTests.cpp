// The loop a player lives in, played through the automation interface as a tester would: launch
// into the main menu, play level 1 to its win with the solver's moves, collect the coins, go on
// to level 2, lose it, restart it; then launch again on the same saved store.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/automation/HeadlessRun.h"

namespace {

using automation::AutomationOptions;
using namespace automation::test;

// The trace's event names in order, without times and payloads; "LevelLoaded" keeps its scene type.
std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at < trace.size()) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos) end = trace.size();
        const std::string line = trace.substr(at, end - at);
        at = end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.empty() || line[0] == '{' || line[0] == '#')
            continue;
        std::string name = line.substr(space + 1);
        if (name.rfind("LevelLoaded", 0) != 0 && name.rfind("LevelStart", 0) != 0 &&
            name.rfind("LoadSceneStart", 0) != 0)
            name = name.substr(0, name.find(' '));
        else if (name.rfind("LevelLoaded", 0) == 0)
            name = name.substr(0, name.find(' ', name.find("LoadSceneType")));
        names.push_back(name);
    }
    return names;
}

// Whether `wanted` appears in `events` in this order (other events may come between).
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted,
             std::string& missing) {
    size_t next = 0;
    for (const std::string& e : events)
        if (next < wanted.size() && e == wanted[next]) ++next;
    if (next < wanted.size()) missing = wanted[next];
    return next == wanted.size();
}

class GameLoopTest : public ::testing::Test {
protected:
    HeadlessRun Launch(const std::string& script) {
        AutomationOptions options;
        options.headless = true;
        options.prefs = (folder.path() / "progress.db").string();
        options.trace = true;
        options.state = true;
        options.width = 390 * 3;
        options.height = 844 * 3;
        return RunHeadless(options, script);
    }
    ScratchFolder folder{"ringmerge-loop"};
};

TEST_F(GameLoopTest, MenuLevelWonNextLevelLostRestartAndRelaunchKeepsProgress) {
    const std::string script =
        "wait 0.5\n"
        "tap @ui:LevelButton\nwait 0.6\n"
        "tap @ui:PlayButton\nwait 2.5\n"
        "win\n"     // the solver's moves, by taps on the pillars
        "wait 6\n"  // reward, coins, win panel
        "tap @ui:NextButton\nwait 2.5\n"
        // Level 2 teaches the drag and cannot be lost by play: the fail
        // check's event stands in for a full merge area.
        "raise LevelFail\nwait 3\n"
        "tap @ui:RestartButton\nwait 2.5\n";
    HeadlessRun run = Launch(script);
    ASSERT_EQ(run.code, 0) << run.err << "\n" << run.out;
    const std::vector<std::string> events = Events(run.out);
    std::string missing;
    EXPECT_TRUE(InOrder(
        events,
        {"LevelLoaded LoadSceneType=MainMenuScene", "PlayButtonClick", "LoadSceneStart value=false",
         "LevelRestart", "LevelLoaded LoadSceneType=LevelScene", "LevelStart value=0",
         "PreLevelSuccess", "WinGameInfoPanelOpen", "CurrencyEarned", "LevelSuccess",
         "LoadSceneStart value=true", "LevelFinish", "LevelLoaded LoadSceneType=LevelScene",
         "LevelStart value=1", "LevelFail", "LoadSceneStart value=false", "LevelRestart",
         "LevelLoaded LoadSceneType=LevelScene", "LevelStart value=1"},
        missing))
        << "missing or out of order: " << missing << "\n"
        << run.out;
    int earned = 0;
    for (const std::string& e : events) earned += e == "CurrencyEarned";
    EXPECT_EQ(earned, 10) << "ten payments of 5";
    const std::string state = LastLine(run.out);
    EXPECT_NE(state.find(R"("scene":"Level2")"), std::string::npos) << state;
    EXPECT_NE(state.find(R"("currencies":[{"id":0,"amount":50}],"level":1})"), std::string::npos)
        << state;

    HeadlessRun again = Launch("wait 1.5\n");
    ASSERT_EQ(again.code, 0) << again.err;
    const std::string menu = LastLine(again.out);
    EXPECT_NE(menu.find(R"("scene":"MainMenuScene")"), std::string::npos) << menu;
    EXPECT_NE(menu.find(R"("text":"2.LEVEL")"), std::string::npos) << menu;
    EXPECT_NE(menu.find(R"("currencies":[{"id":0,"amount":50}],"level":1})"), std::string::npos)
        << menu;
}

}  // namespace
