/*
 * Checks the command-line parser from both sides: accepted arguments must fill the right fields,
 * and rejected ones must return false with one exact message. Accepted sets are parsed into fresh
 * options, so fields that were not named show their defaults. Rejected ones sit in a table
 * covering unknown names, missing or malformed values, ranges, and options that conflict with or
 * need another.
 */
#include <gtest/gtest.h>

#include <utility>

#include "game/automation/AutomationOptions.h"

namespace automation {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    AutomationOptions o;
    std::string error;
    ASSERT_TRUE(ParseOptions(
        {"--headless", "--level-file", "a.json", "--prefs", "p.db", "--seed", "42", "--dt", "0.02",
         "--script", "s.txt", "--trace", "--state", "--screenshot", "end.png", "--size", "540x960"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    // An optional field that is unset compares unequal to a plain value, so these checks also
    // prove that the option was stored.
    EXPECT_EQ(o.levelFile, "a.json");
    EXPECT_EQ(o.prefs, "p.db");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(o.state);
    EXPECT_EQ(o.screenshot, "end.png");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);

    AutomationOptions ui;
    // Four different numbers, so two sides stored in the wrong order would be noticed. The order
    // is left, top, right, bottom, and fractions are accepted.
    ASSERT_TRUE(ParseOptions({"--headless", "--gallery", "--safe-area", "10,132.5,0,102"}, ui, error))
        << error;
    EXPECT_TRUE(ui.gallery);
    EXPECT_FLOAT_EQ(ui.safeLeft, 10);
    EXPECT_FLOAT_EQ(ui.safeTop, 132.5f);
    EXPECT_FLOAT_EQ(ui.safeRight, 0);
    EXPECT_FLOAT_EQ(ui.safeBottom, 102);

    // The two control schemes, as the controller types that play them.
    for (auto [name, type] : {std::pair{"joystick", Zavo::Managers::ControllerType::HoldDown},
                              std::pair{"swerve", Zavo::Managers::ControllerType::Swerve}}) {
        AutomationOptions controls;
        // Accepted without --headless, unlike --script and --screenshot in the table below.
        ASSERT_TRUE(ParseOptions({"--controls", name}, controls, error)) << error;
        EXPECT_EQ(controls.controllerType, type) << name;
    }

    AutomationOptions defaults;
    ASSERT_TRUE(ParseOptions({"--headless", "--level", "3"}, defaults, error));
    EXPECT_EQ(defaults.level, 3);
    EXPECT_FALSE(defaults.prefs);  // memory headless, the player's store in a window
    EXPECT_EQ(defaults.width, 1080);
    EXPECT_EQ(defaults.height, 1920);
    EXPECT_FLOAT_EQ(defaults.dt, 1.0f / 60.0f);
    EXPECT_FALSE(defaults.controllerType);  // the authored one
}

TEST(OptionsTest, RejectsBadArgumentsWithOneMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A following option is not taken as a value, so "--script --trace" lacks one, yet "-4" after
    // --seed is read and refused as negative. "0x10" has the right form but a width of 0, below
    // the minimum of 1. For --safe-area a wrong number of fields gets the shorter message;
    // "0,,0,0" does have four, one of them empty, so it gets the message with the range.
    const Case cases[] = {
        {{"--levels", "3"}, "unknown argument '--levels'"},
        // Input is repeated short and with its control bytes spelled out.
        {{"--level", "\x1b[2J"}, "--level expects a level number from 1, got '\\x1b[2J'"},
        {{"--level", "0"}, "--level expects a level number from 1, got '0'"},
        {{"--level", "two"}, "--level expects a level number from 1, got 'two'"},
        {{"--level"}, "--level expects a value"},
        {{"--prefs", ""}, "--prefs expects 'memory' or a FILE, got an empty path"},
        {{"--script", "--trace"}, "--script expects a value"},
        {{"--dt", "0"}, "--dt expects a frame time in seconds above 0 and at most 1, got '0'"},
        {{"--dt", "fast"},
         "--dt expects a frame time in seconds above 0 and at most 1, got 'fast'"},
        {{"--seed", "-4"}, "--seed expects a non-negative integer, got '-4'"},
        {{"--level", "2", "--level-file", "x.json"},
         "--level-file and --level cannot be used together"},
        {{"--headless", "--size", "540"},
         "--size expects WIDTHxHEIGHT in pixels from 1 to 8192, got '540'"},
        {{"--headless", "--size", "0x10"},
         "--size expects WIDTHxHEIGHT in pixels from 1 to 8192, got '0x10'"},
        {{"--level", "2", "--script", "s.txt"}, "--script needs --headless"},
        {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
        {{"--safe-area", "1,2,3"}, "--safe-area expects four pixel counts L,T,R,B, got '1,2,3'"},
        {{"--safe-area", "1,2,3,4,5"},
         "--safe-area expects four pixel counts L,T,R,B, got '1,2,3,4,5'"},
        {{"--safe-area", "0,-5,0,0"},
         "--safe-area expects four pixel counts L,T,R,B from 0 to 8192, got '0,-5,0,0'"},
        {{"--safe-area", "0,,0,0"},
         "--safe-area expects four pixel counts L,T,R,B from 0 to 8192, got '0,,0,0'"},
        {{"--gallery", "--level", "2"},
         "--gallery shows no level: leave out --level and --level-file"},
        {{"--controls", "tilt"}, "--controls expects joystick or swerve, got 'tilt'"},
        {{"--controls", "Joystick"}, "--controls expects joystick or swerve, got 'Joystick'"},
        {{"--controls"}, "--controls expects a value"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so that an option parsed in one case cannot cause a conflict in the
        // next.
        AutomationOptions o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace automation
