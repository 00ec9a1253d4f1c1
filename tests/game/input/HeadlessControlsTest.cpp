// `ringmerge --headless --controls joystick|swerve`: the control scheme chosen on the command
// line, played on the shipped level 1 the way a player's finger would.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/automation/AutomationOptions.h"
#include "tests/game/automation/HeadlessRun.h"

namespace input_test {
namespace {

// Runs the game without a window on a small script that holds, drags and releases a finger, then
// checks how the chosen control scheme behaved. Play builds the options, runs them and splits the
// output into state lines and trace events, and the tests look names and events up in those two
// lists. The first state is taken while the finger is down and the second after it is up, so a
// control that hides on release differs between them.
struct Played {
    std::vector<std::string> states;  // the JSON lines, in order
    std::vector<std::string> events;  // trace lines without their time
    std::string err;
    int code = 0;
};

// Holds the finger down beside the board, drags it, prints the state, lets go, prints it again.
Played Play(std::vector<std::string> args) {
    automation::test::ScratchFolder folder("ringmerge-controls");
    args.insert(args.end(), {"--headless", "--level", "1", "--trace", "--script",
                             folder.Write("hold.txt",
                                          "wait 0.2\npress 540 300\nwait 0.1\nmove 600 380\n"
                                          "wait 0.5\nstate\nrelease\nwait 0.5\nstate\n")});
    automation::AutomationOptions options;
    std::string error;
    Played played;
    // On a parse failure the code stays 0 and the states stay empty, so it is the check for two
    // states that stops the calling test.
    if (!automation::ParseOptions(args, options, error)) {
        ADD_FAILURE() << error;
        return played;
    }
    automation::test::HeadlessRun run = automation::test::RunHeadless(options);
    played.code = run.code;
    played.err = run.err;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // The search is limited to position 0, so a brace later in a trace line does not make it a
        // state. Other lines lose the text up to their first space, and a line without a space is
        // dropped.
        if (line.rfind('{', 0) == 0)
            played.states.push_back(line);
        else if (size_t space = line.find(' '); space != std::string::npos)
            played.events.push_back(line.substr(space + 1));
    }
    return played;
}

// The closing quote is part of the search text, so a longer name that merely begins with this one
// does not match.
bool Lists(const std::string& state, const char* name) {
    return state.find(std::string("{\"name\":\"") + name + "\"") != std::string::npos;
}

// Finds the first event that begins with the prefix. When there is none it returns events.size(),
// which callers compare against.
size_t IndexOf(const std::vector<std::string>& events, const std::string& prefix) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].rfind(prefix, 0) == 0) return i;
    return events.size();
}

TEST(HeadlessControls, TheJoystickShowsUnderAHeldFingerAndTheLevelStartsAtTheFirstHold) {
    const Played played = Play({"--controls", "joystick"});
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(played.states.size(), 2u);
    EXPECT_TRUE(Lists(played.states[0], "JoystickBackground")) << played.states[0];
    EXPECT_TRUE(Lists(played.states[0], "JoystickKnob")) << played.states[0];
    EXPECT_FALSE(Lists(played.states[1], "JoystickBackground")) << played.states[1];
    EXPECT_FALSE(Lists(played.states[1], "JoystickKnob")) << played.states[1];

    const auto& events = played.events;
    const size_t hold = IndexOf(events, "OnHoldStart");
    // Guards both reads below: a missing hold gives hold = events.size(), and a hold that is the
    // last event gives hold + 1 = events.size(). Both fail here.
    ASSERT_LT(hold + 1, events.size());
    EXPECT_EQ(events[hold], "OnHoldStart x=0 y=0 z=0");
    EXPECT_EQ(events[hold + 1], "LevelStart value=0") << "the first hold starts the level";
    EXPECT_EQ(IndexOf(events, "LevelStart"), hold + 1) << "and nothing started it before";
    // 60 px right and 80 up is 100 units on the 1080-wide canvas: beyond the range of 75.
    EXPECT_NE(IndexOf(events, "OnStationary x=0.6 y=0.8 z=0"), events.size());
    EXPECT_NE(IndexOf(events, "OnHoldFinish x=0 y=0 z=0"), events.size());
}

TEST(HeadlessControls, TheSwerveControlShowsNothingAndReportsTheFingersMovement) {
    const Played played = Play({"--controls", "swerve"});
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(played.states.size(), 2u);
    EXPECT_FALSE(Lists(played.states[0], "JoystickBackground")) << played.states[0];
    const size_t hold = IndexOf(played.events, "OnHoldStart");
    // The same bound as in the joystick test, needed before reading the event after the hold.
    ASSERT_LT(hold + 1, played.events.size());
    EXPECT_EQ(played.events[hold + 1], "LevelStart value=0");
    // Sensitivity 1 over 1080 px: 60 px is 0.0555...
    EXPECT_NE(IndexOf(played.events, "OnStationary x=0.055555"), played.events.size());
}

TEST(HeadlessControls, TheAuthoredNoneStartsAtOnceWithAnUnseenJoystick) {
    const Played played = Play({});
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(played.states.size(), 2u);
    EXPECT_FALSE(Lists(played.states[0], "JoystickBackground")) << played.states[0];
    EXPECT_FALSE(Lists(played.states[0], "JoystickKnob")) << played.states[0];
    // A LevelStart that is missing gets events.size(), which is not below any index, so the check
    // fails then too.
    EXPECT_LT(IndexOf(played.events, "LevelStart"), IndexOf(played.events, "OnHoldStart"));
}

}  // namespace
}  // namespace input_test
