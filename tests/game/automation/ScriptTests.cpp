/*
 * Runs script text through ParseScript and checks what comes back: either a list of commands with
 * their kind, arguments and source line, or a refusal whose message is compared word for word. The
 * Parse helper fixes the file name and a 1080 x 1920 screen, so the messages start with moves.txt
 * and a point can be judged on or off the screen. No engine, scene or bus is started, since the
 * parser turns text into data and carries nothing out. Changing the wording of a parser message
 * means changing the tables here too.
 */
#include <gtest/gtest.h>

#include "game/automation/Script.h"

namespace automation {
namespace {

// Takes a C string, so the text ends at its first zero byte. A case that holds a zero byte must
// call ParseScript directly with a std::string of known length.
bool Parse(const char* text, Script& script, std::string& error) {
    return ParseScript(text, "moves.txt", script, error, 1080, 1920);
}

TEST(ScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
    Script script;
    std::string error;
    // Ten lines give eight commands, because the comment line and the blank line add none. The
    // last line has no newline and must still be parsed.
    ASSERT_TRUE(
        Parse("# a comment\n"
              "wait 0.25\n"
              "\n"
              "press 540 960   # trailing comment\n"
              "move @s1.p12\n"
              "release\n"
              "tap @s0.p0\n"
              "press @merge\n"
              "screenshot board.png\n"
              "state",
              script, error))
        << error;
    // ASSERT stops the test here on a wrong count, since the checks below index up to commands[7].
    ASSERT_EQ(script.commands.size(), 8u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(script.commands[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 0.25);
    EXPECT_EQ(script.commands[1].kind, K::Press);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].target.point, (engine::Vec2{540, 960}));
    EXPECT_EQ(script.commands[2].target.kind, ScriptTarget::Kind::Pillar);
    EXPECT_EQ(script.commands[2].target.stage, 1);
    // A two-digit pillar shows that the whole number after the p is read, not just one digit.
    EXPECT_EQ(script.commands[2].target.pillar, 12);
    EXPECT_EQ(script.commands[3].kind, K::Release);
    EXPECT_EQ(script.commands[4].kind, K::Tap);
    EXPECT_EQ(script.commands[5].target.kind, ScriptTarget::Kind::Merge);
    EXPECT_EQ(script.commands[6].kind, K::Screenshot);
    EXPECT_EQ(script.commands[6].path, "board.png");
    EXPECT_EQ(script.commands[7].kind, K::State);
    EXPECT_EQ(script.commands[7].line, 10);
}

// Each row pairs a script with the exact message for it. Where a good line comes first, as in
// "wait 1" then "jump 3", the number in the message must be that of the bad line.
TEST(ScriptTest, ErrorsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Several number rows hold text that the C library's strtod would take: 0x10 as hexadecimal,
    // nan as a value, and 1e999 as infinity after overflow. The parser must refuse all three as
    // bad numbers, while -1 is a good number that then fails the range check and so gets a
    // different message. Amounts end at the largest 32-bit int, so 2147483648 is the first one
    // refused.
    const Case cases[] = {
        {"wait 1\njump 3\n",
         "moves.txt:2: unknown command 'jump' (expected wait, press, move, release, tap, state, "
         "screenshot, raise, earn, spend or win)"},
        {"win now\n", "moves.txt:1: 'win' takes no arguments, got 1 argument"},
        {"wait soon\n", "moves.txt:1: bad number 'soon' for SECONDS"},
        {"wait -1\n", "moves.txt:1: wait of -1 s is out of range (0 to 86400)"},
        {"wait 1e999\n", "moves.txt:1: bad number '1e999' for SECONDS"},
        {"wait 0x10\n", "moves.txt:1: bad number '0x10' for SECONDS"},
        {"wait\n", "moves.txt:1: 'wait' takes SECONDS, got 0 arguments"},
        {"press 10\n",
         "moves.txt:1: 'press' takes X Y, @sK.pL, @merge or @ui:NAME, got 1 argument"},
        {"press 10 abc\n", "moves.txt:1: bad number 'abc' for Y"},
        {"move nan 3\n", "moves.txt:1: bad number 'nan' for X"},
        {"press 2000 10\n", "moves.txt:1: point 2000 10 is off the 1080 x 1920 screen"},
        {"\n\ntap @pillar\n",
         "moves.txt:3: unknown object '@pillar' (expected @sK.pL, @merge or @ui:NAME)"},
        {"tap @s0.px\n",
         "moves.txt:1: unknown object '@s0.px' (stage and pillar are whole numbers from 0, as in "
         "@s0.p2)"},
        {"tap @s-1.p0\n",
         "moves.txt:1: unknown object '@s-1.p0' (stage and pillar are whole numbers from 0, as in "
         "@s0.p2)"},
        {"release now\n", "moves.txt:1: 'release' takes no arguments, got 1 argument"},
        {"state 1 2\n", "moves.txt:1: 'state' takes no arguments, got 2 arguments"},
        {"screenshot\n", "moves.txt:1: 'screenshot' takes FILE.png, got 0 arguments"},
        {"tap @ui:\n", "moves.txt:1: '@ui:' needs a UI node name, as in @ui:PlayButton"},
        {"wait 1\nraise OpenSettings\n",
         "moves.txt:2: unknown event 'OpenSettings' (expected a bus event's name, as in "
         "SettingsPanelOpenCall)"},
        {"raise settingspanelopencall\n",
         "moves.txt:1: unknown event 'settingspanelopencall' (expected a bus event's name, as in "
         "SettingsPanelOpenCall)"},
        {"raise LevelStart\n",
         "moves.txt:1: 'LevelStart' is raised with a payload; raise takes an event without one"},
        {"raise CurrencyEarned\n",
         "moves.txt:1: 'CurrencyEarned' is raised with a payload; raise takes an event without "
         "one"},
        {"raise\n", "moves.txt:1: 'raise' takes EVENT, got 0 arguments"},
        {"earn 0\n", "moves.txt:1: 'earn' takes ID AMOUNT, got 1 argument"},
        {"spend 0 1 2\n", "moves.txt:1: 'spend' takes ID AMOUNT, got 3 arguments"},
        {"earn coins 5\n", "moves.txt:1: bad currency id 'coins' for ID (a whole number from 0)"},
        {"spend -1 5\n", "moves.txt:1: bad currency id '-1' for ID (a whole number from 0)"},
        {"spend 0 -5\n",
         "moves.txt:1: bad amount '-5' for AMOUNT (a whole number from 0 to 2147483647)"},
        {"earn 0 2147483648\n",
         "moves.txt:1: bad amount '2147483648' for AMOUNT (a whole number from 0 to 2147483647)"},
        {"earn 0 1.5\n",
         "moves.txt:1: bad amount '1.5' for AMOUNT (a whole number from 0 to 2147483647)"},
    };
    // A fresh script and error string per row keep one case from hiding the result of the next.
    // EXPECT lets the remaining rows run after a mismatch.
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Parse(c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Event names are resolved to EventTypes values while parsing, so the command carries the enum and
// not the text.
TEST(ScriptTest, BusAndCurrencyCommandsKeepTheirEventAndNumbers) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        Parse("raise SettingsPanelOpenCall\nraise PreLevelSuccess\nearn 0 5\n"
              "spend 2 2147483647\n",
              script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 4u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(script.commands[0].kind, K::Raise);
    EXPECT_EQ(script.commands[0].event, EventTypes::SettingsPanelOpenCall);
    EXPECT_EQ(script.commands[1].event, EventTypes::PreLevelSuccess);
    EXPECT_EQ(script.commands[2].kind, K::Earn);
    EXPECT_EQ(script.commands[2].currencyId, 0);
    EXPECT_EQ(script.commands[2].amount, 5);
    EXPECT_EQ(script.commands[3].kind, K::Spend);
    EXPECT_EQ(script.commands[3].currencyId, 2);
    // The top of the accepted range, one below the amount refused in the error table.
    EXPECT_EQ(script.commands[3].amount, 2147483647);
    EXPECT_EQ(script.commands[3].line, 4);
}

// Every event the bus raises without a payload can be raised by name; the others cannot.
TEST(ScriptTest, RaiseTakesExactlyTheEventsWithoutPayload) {
    // Keep this list in step with the bus: an event that gains a payload needs an entry here, or
    // the loop below expects its raise line to parse.
    const EventTypes withPayload[] = {
        EventTypes::LevelStart,          EventTypes::LoadSceneStart, EventTypes::VibrationChange,
        EventTypes::CurrencyEarned,      EventTypes::CurrencySpent,  EventTypes::LevelLoaded,
        EventTypes::OnStationary,        EventTypes::OnHoldStart,    EventTypes::OnHoldFinish,
        EventTypes::WinGameInfoPanelOpen};
    // Walks the enum by value from 0 to kEventTypesCount - 1, so a newly added event is tested
    // without touching the loop.
    for (size_t i = 0; i < kEventTypesCount; ++i) {
        const auto type = static_cast<EventTypes>(i);
        bool payload = false;
        for (EventTypes p : withPayload) payload = payload || p == type;
        const std::string text = "raise " + std::string(EventTypeName(type)) + "\n";
        Script script;
        std::string error;
        // Parsing must succeed exactly when the event has no payload. On a mismatch the output
        // shows the script line and then the parser's message.
        EXPECT_EQ(Parse(text.c_str(), script, error), !payload) << text << error;
        if (!payload) {
            // at() throws if the parse above failed and left no command, where [0] would read past
            // the end of an empty vector.
            EXPECT_EQ(script.commands.at(0).event, type);
        }
    }
}

// The name is kept as written, without the @ui: prefix and with a dot inside it intact. Describe
// puts the prefix back, giving the same form a script uses.
TEST(ScriptTest, UiTargetsKeepTheirName) {
    Script script;
    std::string error;
    ASSERT_TRUE(Parse("tap @ui:PlayButton\npress @ui:Level.Text\n", script, error)) << error;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].target.kind, ScriptTarget::Kind::UiNode);
    EXPECT_EQ(script.commands[0].target.uiName, "PlayButton");
    EXPECT_EQ(script.commands[1].target.Describe(), "@ui:Level.Text");
}

TEST(ScriptTest, WindowsLineEndsAndAnEmptyScriptAreFine) {
    Script script;
    std::string error;
    // The carriage return must not stay attached to the last word, or "1\r" would be no number and
    // "release\r" no command.
    ASSERT_TRUE(Parse("wait 1\r\nrelease\r\n", script, error)) << error;
    EXPECT_EQ(script.commands.size(), 2u);
    ASSERT_TRUE(Parse("", script, error));
    // The same Script held two commands a moment ago, so an empty list also shows that parsing
    // replaces earlier contents instead of adding to them.
    EXPECT_TRUE(script.commands.empty());
}

// Unprintable bytes are reported by hex code and column instead of being echoed, and an overlong
// word is shortened, so a message stays readable in a terminal.
TEST(ScriptTest, HiddenAndHugeInputIsNamedNotRepeated) {
    // Text is a std::string here because one row holds a zero byte; its length of 8 is given by
    // hand, since the plain constructor would stop at that byte. Columns count from 1: in
    // "pre\x1bss" three letters come first, so the byte is at column 4. The last row puts its byte
    // inside a comment, which shows that comments are checked as well.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"\xEF\xBB\xBFwait 1\n",
         "moves.txt:1: the file starts with a UTF-8 byte-order mark; save it without one"},
        {"wait 1\npre\x1bss 1 2\n",
         "moves.txt:2: a control byte \\x1b at column 4 (a script is plain text)"},
        {std::string("wait 1\0\n", 8),
         "moves.txt:1: a control byte \\x00 at column 7 (a script is plain text)"},
        {"wait 1 # \x7f\n",
         "moves.txt:1: a control byte \\x7f at column 10 (a script is plain text)"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "moves.txt", script, error, 1080, 1920));
        EXPECT_EQ(error, c.error);
    }
    // A ten-megabyte word is cut in the message.
    Script script;
    std::string error;
    EXPECT_FALSE(Parse(("fly" + std::string(10'000'000, 'y')).c_str(), script, error));
    // rfind with position 0 can match at the start alone, which makes this a starts-with test. The
    // failure output is cut to 80 characters in case the message is huge.
    EXPECT_EQ(error.rfind("moves.txt:1: unknown command 'flyyy", 0), 0u) << error.substr(0, 80);
    EXPECT_LE(error.size(), 320u);
}

}  // namespace
}  // namespace automation
