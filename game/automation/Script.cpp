/*
 * Turns script text into a list of typed commands that can be run later without looking at the
 * text again. ParseScript cuts the text into lines, drops comments, splits the rest into words and
 * picks the command by the first word; the helpers above it read targets, event names and counts.
 * Syntax, number ranges and points off the screen are settled here, while whether a named object
 * or currency exists is left to the run. The first bad line ends the parse with a message that
 * carries the source name and line number.
 */
#include "game/automation/Script.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/MessageText.h"
#include "game/automation/NumberText.h"

namespace automation {

namespace {

// The words are views into the line, so they are valid only while the script text lives. A
// carriage return counts as a blank, which lets files with Windows line ends parse: "tap @merge\r"
// gives two words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Six significant digits, for messages only: 0.1234567 reads 0.123457.
std::string Number(double v) {
    char text[32];  // "%g", as a stream writes a double by default
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// "@s0.p2" or "@merge"; false with a message otherwise.
bool ParseNamedTarget(std::string_view word, ScriptTarget& out, std::string& why) {
    if (word == "@merge") {
        out.kind = ScriptTarget::Kind::Merge;
        return true;
    }
    if (word.rfind("@ui:", 0) == 0) {
        // Four characters are the prefix alone, with no name behind it.
        if (word.size() == 4) {
            why = "'@ui:' needs a UI node name, as in @ui:PlayButton";
            return false;
        }
        out.kind = ScriptTarget::Kind::UiNode;
        out.uiName = std::string(word.substr(4));
        return true;
    }
    // Without the '@', "s0.p2" has its dot at index 2, so the stage is the one character from
    // index 1 and the pillar is what follows index 3. The word must not be empty; the caller has
    // already seen its '@'.
    std::string_view rest = word.substr(1);
    size_t dot = rest.find('.');
    // Since the first character must be 's', the dot is at index 1 or later and dot - 1 below
    // cannot wrap. "s.p2" passes this test, but its empty stage is refused by ParseInteger.
    if (rest.size() < 4 || rest[0] != 's' || dot == std::string_view::npos ||
        dot + 1 >= rest.size() || rest[dot + 1] != 'p') {
        why = "unknown object '" + std::string(word) + "' (expected @sK.pL, @merge or @ui:NAME)";
        return false;
    }
    auto stage = ParseInteger(rest.substr(1, dot - 1));
    auto pillar = ParseInteger(rest.substr(dot + 2));
    // The upper limit keeps both casts to int below free of overflow.
    if (!stage || !pillar || *stage < 0 || *pillar < 0 || *stage > 1000000 || *pillar > 1000000) {
        why = "unknown object '" + std::string(word) +
              "' (stage and pillar are whole numbers from 0, as in @s0.p2)";
        return false;
    }
    out.kind = ScriptTarget::Kind::Pillar;
    out.stage = static_cast<int>(*stage);
    out.pillar = static_cast<int>(*pillar);
    return true;
}

// Events raised with a payload; `raise` has none to give them.
bool CarriesPayload(EventTypes type) {
    // An event that is missing from this list is taken to have no payload, so a new event raised
    // with one has to be added here.
    switch (type) {
        case EventTypes::LevelStart:
        case EventTypes::LoadSceneStart:
        case EventTypes::VibrationChange:
        case EventTypes::CurrencyEarned:
        case EventTypes::CurrencySpent:
        case EventTypes::LevelLoaded:
        case EventTypes::OnStationary:
        case EventTypes::OnHoldStart:
        case EventTypes::OnHoldFinish:
        case EventTypes::WinGameInfoPanelOpen:
            return true;
        default:
            return false;
    }
}

// Tries the event values in order and compares exactly, so upper and lower case matter.
std::optional<EventTypes> EventByName(std::string_view name) {
    for (size_t i = 0; i < kEventTypesCount; ++i)
        if (EventTypeName(static_cast<EventTypes>(i)) == name) return static_cast<EventTypes>(i);
    return std::nullopt;
}

// A whole number from 0 that fits an int.
std::optional<int> ParseCount(std::string_view word) {
    // 2147483647 passes; 2147483648 still fits a long long and is refused by the int limit.
    auto n = ParseInteger(word);
    if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

// Writes the target in the form the parser reads, so messages show what the script could contain.
// Points go through Number and may be rounded.
std::string ScriptTarget::Describe() const {
    switch (kind) {
        case Kind::Point:
            return Number(point.x) + " " + Number(point.y);
        case Kind::Pillar:
            return "@s" + std::to_string(stage) + ".p" + std::to_string(pillar);
        case Kind::Merge:
            return "@merge";
        case Kind::UiNode:
            return "@ui:" + uiName;
    }
    return {};
}

// Clears the commands of an earlier parse first. After a failure, out still holds the commands
// read before the bad line, so it should be run only when the result is true. Empty text is a
// valid script with no commands.
bool ParseScript(std::string_view text, std::string source, Script& out, std::string& error,
                 int screenWidth, int screenHeight) {
    out.source = source;
    out.commands.clear();
    // Editors that add a byte-order mark hide it, so the first command would look fine and
    // still be unknown: say what it is.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        error = engine::MessageText(source, 200) +
                ":1: the file starts with a UTF-8 byte-order mark; save it without one";
        return false;
    }
    int lineNumber = 0;
    size_t pos = 0;
    // The test is <= so that empty text, or the empty piece after a final newline, still gets one
    // pass. When the last line has no newline, end is text.size() and pos goes one past it.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Runs before the comment is cut off, so a control byte inside a comment is refused too.
        // Bytes from 0x80 up pass, which lets UTF-8 names through; the column reported counts
        // bytes, not characters.
        for (size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
                error = engine::MessageText(source, 200) + ":" + std::to_string(lineNumber) +
                        ": a control byte " + engine::MessageText(line.substr(i, 1)) +
                        " at column " + std::to_string(i + 1) + " (a script is plain text)";
                return false;
            }
        }
        // Cuts at the first '#' even in the middle of a word, so file names and UI names in a
        // script cannot contain one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }

        // Returns false so that a caller can set the message and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = engine::MessageText(source, 200) + ":" + std::to_string(lineNumber) + ": " +
                    engine::MessageText(why, 300);
            return false;
        };
        std::string name(words[0]);
        // The command's own name is not counted: "wait 1 2" has three words and reports "got 2
        // arguments".
        auto expectArgs = [&](size_t count, const char* form) {
            if (words.size() - 1 == count) return true;
            fail("'" + name + "' takes " + form + ", got " + std::to_string(words.size() - 1) +
                 " argument" + (words.size() == 2 ? "" : "s"));
            return false;
        };

        ScriptCommand command;
        // Kept so that a failure during the run can still name the line.
        command.line = lineNumber;
        // A target: "X Y" or one named object.
        auto parseTarget = [&](ScriptTarget& target) {
            // Only a lone argument starting with '@' is a named object. "tap 540" falls through to
            // the count check and is told it got 1 argument.
            if (words.size() == 2 && !words[1].empty() && words[1][0] == '@') {
                std::string why;
                if (!ParseNamedTarget(words[1], target, why)) return fail(why);
                return true;
            }
            if (words.size() != 3)
                return fail("'" + name + "' takes X Y, @sK.pL, @merge or @ui:NAME, got " +
                            std::to_string(words.size() - 1) + " argument" +
                            (words.size() == 2 ? "" : "s"));
            auto x = ParseFiniteNumber(words[1]);
            auto y = ParseFiniteNumber(words[2]);
            if (!x) return fail("bad number '" + std::string(words[1]) + "' for X");
            if (!y) return fail("bad number '" + std::string(words[2]) + "' for Y");
            // Both edges are included: on a 720 x 1280 screen, "720 1280" is accepted and "721 0"
            // is not.
            if (*x < 0 || *x > screenWidth || *y < 0 || *y > screenHeight)
                return fail("point " + Number(*x) + " " + Number(*y) + " is off the " +
                            std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
                            " screen");
            target.kind = ScriptTarget::Kind::Point;
            target.point = {static_cast<float>(*x), static_cast<float>(*y)};
            return true;
        };

        if (name == "wait") {
            command.kind = ScriptCommand::Kind::Wait;
            if (!expectArgs(1, "SECONDS")) return false;
            auto seconds = ParseFiniteNumber(words[1]);
            if (!seconds) return fail("bad number '" + std::string(words[1]) + "' for SECONDS");
            if (*seconds < 0 || *seconds > 24 * 3600)
                return fail("wait of " + Number(*seconds) + " s is out of range (0 to 86400)");
            command.seconds = *seconds;
        } else if (name == "press" || name == "move" || name == "tap") {
            command.kind = name == "press"  ? ScriptCommand::Kind::Press
                           : name == "move" ? ScriptCommand::Kind::Move
                                            : ScriptCommand::Kind::Tap;
            // parseTarget has already filled in the error, so there is nothing to add here.
            if (!parseTarget(command.target)) return false;
        } else if (name == "release") {
            command.kind = ScriptCommand::Kind::Release;
            if (!expectArgs(0, "no arguments")) return false;
        } else if (name == "state") {
            command.kind = ScriptCommand::Kind::State;
            if (!expectArgs(0, "no arguments")) return false;
        } else if (name == "screenshot") {
            command.kind = ScriptCommand::Kind::Screenshot;
            if (!expectArgs(1, "FILE.png")) return false;
            // Words are split at blanks, so the path cannot contain a space.
            command.path = std::string(words[1]);
        } else if (name == "raise") {
            command.kind = ScriptCommand::Kind::Raise;
            if (!expectArgs(1, "EVENT")) return false;
            std::optional<EventTypes> event = EventByName(words[1]);
            if (!event)
                return fail("unknown event '" + std::string(words[1]) +
                            "' (expected a bus event's name, as in SettingsPanelOpenCall)");
            // The runner raises events with a null payload, so an event whose listeners expect one
            // has to be stopped here.
            if (CarriesPayload(*event)) {
                // Appended piece by piece: GCC 12's -Wrestrict misfires on a chain of + at -O3.
                std::string why = "'";
                why += words[1];
                why += "' is raised with a payload; raise takes an event without one";
                return fail(why);
            }
            command.event = *event;
        } else if (name == "earn" || name == "spend") {
            // Both commands share one form and differ only in kind; the amount is never negative,
            // the direction comes from the command.
            command.kind = name == "earn" ? ScriptCommand::Kind::Earn : ScriptCommand::Kind::Spend;
            if (!expectArgs(2, "ID AMOUNT")) return false;
            auto id = ParseCount(words[1]);
            auto amount = ParseCount(words[2]);
            if (!id)
                return fail("bad currency id '" + std::string(words[1]) +
                            "' for ID (a whole number from 0)");
            if (!amount)
                return fail("bad amount '" + std::string(words[2]) +
                            "' for AMOUNT (a whole number from 0 to 2147483647)");
            command.currencyId = *id;
            command.amount = *amount;
        } else if (name == "win") {
            command.kind = ScriptCommand::Kind::Win;
            if (!expectArgs(0, "no arguments")) return false;
        } else {
            return fail("unknown command '" + name +
                        "' (expected wait, press, move, release, tap, state, screenshot, raise, "
                        "earn, spend or win)");
        }
        // Reached only when the whole line was valid, so the list never holds a half-filled
        // command.
        out.commands.push_back(command);
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace automation
