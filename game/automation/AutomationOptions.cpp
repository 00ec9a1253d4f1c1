/*
 * Turns the command line into an AutomationOptions and decides whether the program goes on.
 * ReadCommandLine copies the arguments and hands them to ParseOptions, which reads them left to
 * right, checking values as it goes, and then refuses combinations that contradict each other. The
 * first problem ends the parsing with a message in error; by then out may already hold earlier
 * options, so it is of use only after success. ReadCommandLine prints that message together with
 * UsageText.
 */
#include "game/automation/AutomationOptions.h"

#include <cstdio>

#include "engine/core/MessageText.h"
#include "game/automation/NumberText.h"
#include "game/samples/TriangulationSample.h"

namespace automation {

// One string literal, joined from the adjacent pieces. Nothing ties it to ParseOptions: option
// names and limits are repeated by hand, so a change to an option there needs one here as well.
const char* UsageText() {
    return "usage: ringmerge [--headless] [--level-file FILE | --level N] [--prefs memory | "
           "--prefs FILE]\n"
           "                 [--seed S] [--dt SECONDS] [--script FILE] [--trace] [--state]\n"
           "                 [--screenshot FILE.png] [--size WxH] [--safe-area L,T,R,B] "
           "[--gallery]\n"
           "                 [--controls joystick|swerve] [--sample NAME] [--debug]\n"
           "       ringmerge [--headless] --author FILE.json [--author-save OUT.json]\n"
           "\n"
           "  --headless        run without a window: boot the game, play the script, exit\n"
           "                    (without it the game opens a window, or the page's canvas)\n"
           "  --level-file FILE play this level file directly (no menu)\n"
           "  --level N         play shipped level N (assets/levels/LevelN.json, from 1)\n"
           "  --prefs memory    keep saved progress in memory only (default with --headless)\n"
           "  --prefs FILE      keep saved progress in this SQLite file (default in a window:\n"
           "                    the player's data folder)\n"
           "  --seed S          seed the game's random generator\n"
           "  --dt SECONDS      frame time of the headless driver (default 1/60)\n"
           "  --script FILE     play these commands, one a line, '#' starts a comment:\n"
           "                      wait SECONDS | press X Y | move X Y | release | tap TARGET | "
           "state\n"
           "                      | screenshot FILE.png | raise EVENT | earn ID AMOUNT\n"
           "                      | spend ID AMOUNT\n"
           "                      press/move/tap also take @sK.pL (stage K pillar L), @merge\n"
           "                      or @ui:NAME (the centre of the visible UI node NAME); raise\n"
           "                      raises a bus event without payload (SettingsPanelOpenCall);\n"
           "                      earn adds to currency ID, counting up; spend prints\n"
           "                      'spend ok' or 'spend refused'\n"
           "  --trace           print every bus event: '1.234 MergeMovingObject', '0.000 "
           "LevelStart value=0'\n"
           "  --state           print the board, the visible UI, the currencies and the level\n"
           "                    as JSON at the end\n"
           "  --screenshot F    headless: render the main camera into the PNG file F at the end\n"
           "  --size WxH        screen size in pixels for scripts and screenshots (default "
           "1080x1920)\n"
           "  --safe-area L,T,R,B  pixels at the left, top, right and bottom edges that the UI\n"
           "                    keeps clear, as a phone's notch and bars (default 0,0,0,0)\n"
           "  --gallery         show every kind of UI element on one screen (the UI toolkit's\n"
           "                    gallery) instead of the game\n"
           "  --controls C      play with the joystick or the swerve control instead of the\n"
           "                    authored controller type; the level starts at the first hold\n"
           "  --sample NAME     open a sample instead of the game: triangulation (a polygon cut\n"
           "                    into triangles; drag its corners)\n"
           "  --debug           show the debug overlay: frames per second, CPU time, draw calls,\n"
           "                    heap allocations, time scale, bus listeners and pool sizes\n"
           "                    (F1 shows and hides it in a desktop window)\n"
           "  --author FILE.json  open the level editor on this level file (a new level when it\n"
           "                    does not exist yet; Save writes it). With --headless, scripts\n"
           "                    drive the editor: tap @ui:AuthorAddPillar, tap @s0.p1, ...\n"
           "  --author-save OUT.json  with --headless: load --author's file into the authoring\n"
           "                    layout and save the layout straight back to OUT.json\n"
           "\n"
           "Without arguments the game opens on the saved level; where no display can be reached "
           "it\n"
           "plays a headless demo of level 1 along its shortest win and prints the trace.\n";
}

bool ParseOptions(const std::vector<std::string>& args, AutomationOptions& out,
                  std::string& error) {
    // Fetches the word after option i and moves i onto it, so the loop's own ++i then steps past
    // both. A word starting with two dashes counts as the next option: '--level --trace' fails
    // with '--level expects a value'. A single dash passes, so '-5' reaches the option's own
    // check.
    auto valueOf = [&](size_t& i, std::string& value) {
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = args[i] + " expects a value";
            return false;
        }
        value = args[++i];
        return true;
    };
    // Counted by index because valueOf has to advance it. A repeated option overwrites the earlier
    // one, so of '--level 3 --level 5' the 5 stays.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--trace") {
            out.trace = true;
        } else if (arg == "--state") {
            out.state = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: the remaining arguments are still checked, so a mistake elsewhere
            // is reported in place of the help.
            out.help = true;
        } else if (arg == "--level-file") {
            if (!valueOf(i, value)) return false;
            out.levelFile = value;
        } else if (arg == "--level") {
            if (!valueOf(i, value)) return false;
            auto n = ParseInteger(value);
            // Levels count from 1, so 0 is refused. The upper bound also keeps the cast to int
            // below within range.
            if (!n || *n < 1 || *n > 100000) {
                error = "--level expects a level number from 1, got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
            out.level = static_cast<int>(*n);
        } else if (arg == "--prefs") {
            if (!valueOf(i, value)) return false;
            // An empty argument still counts as a value for valueOf, so it has to be caught here.
            // The word memory and a file path are stored alike.
            if (value.empty()) {
                error = "--prefs expects 'memory' or a FILE, got an empty path";
                return false;
            }
            out.prefs = value;
        } else if (arg == "--seed") {
            if (!valueOf(i, value)) return false;
            auto s = ParseUnsigned(value);
            // Tests whether the parse failed, not the number itself, so seed 0 is accepted.
            if (!s) {
                error = "--seed expects a non-negative integer, got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
            out.seed = *s;
        } else if (arg == "--dt") {
            if (!valueOf(i, value)) return false;
            auto dt = ParseFiniteNumber(value);
            // The test for a failed parse comes first, as *dt may only be read after a successful
            // one. A frame time of exactly 1 is accepted, 0 is not.
            if (!dt || *dt <= 0 || *dt > 1) {
                error = "--dt expects a frame time in seconds above 0 and at most 1, got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
            out.dt = static_cast<float>(*dt);
        } else if (arg == "--screenshot") {
            if (!valueOf(i, value)) return false;
            out.screenshot = value;
        } else if (arg == "--size") {
            if (!valueOf(i, value)) return false;
            // '1080x1920' splits at index 4 into '1080' and '1920'. Without an x both halves must
            // be set to nullopt: npos + 1 wraps to 0, so the height would otherwise be read from
            // the whole text.
            size_t x = value.find('x');
            auto w = x == std::string::npos ? std::nullopt : ParseInteger(value.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseInteger(value.substr(x + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
                error = "--size expects WIDTHxHEIGHT in pixels from 1 to 8192, got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
            // Stored only once both halves have passed, so a bad height does not leave a new width
            // behind.
            out.width = static_cast<int>(*w);
            out.height = static_cast<int>(*h);
        } else if (arg == "--gallery") {
            out.gallery = true;
        } else if (arg == "--author") {
            if (!valueOf(i, value)) return false;
            out.author = value;
        } else if (arg == "--author-save") {
            if (!valueOf(i, value)) return false;
            out.authorSave = value;
        } else if (arg == "--debug") {
            out.debug = true;
        } else if (arg == "--sample") {
            if (!valueOf(i, value)) return false;
            if (value != kTriangulationSampleName) {
                error = "--sample expects the name of a sample (triangulation), got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
            out.sample = value;
        } else if (arg == "--safe-area") {
            if (!valueOf(i, value)) return false;
            float* sides[4] = {&out.safeLeft, &out.safeTop, &out.safeRight, &out.safeBottom};
            size_t start = 0;
            // '0,90,0,60' is cut at the commas at index 1, 4 and 6, giving left 0, top 90, right 0
            // and bottom 60.
            for (int side = 0; side < 4; ++side) {
                const size_t comma = value.find(',', start);
                const bool last = side == 3;
                // The first three numbers must be followed by a comma and the fourth must not.
                // '1,2,3' fails at its third number, '1,2,3,4,5' at its fourth.
                if (last != (comma == std::string::npos)) {
                    error = "--safe-area expects four pixel counts L,T,R,B, got '" +
                            engine::MessageText(value) + "'";
                    return false;
                }
                auto n = ParseFiniteNumber(
                    value.substr(start, last ? std::string::npos : comma - start));
                if (!n || *n < 0 || *n > 8192) {
                    error = "--safe-area expects four pixel counts L,T,R,B from 0 to 8192, got '" +
                            engine::MessageText(value) + "'";
                    return false;
                }
                *sides[side] = static_cast<float>(*n);
                // After the fourth number comma is npos and this wraps to 0, but the loop ends
                // there and start is not read again.
                start = comma + 1;
            }
        } else if (arg == "--controls") {
            if (!valueOf(i, value)) return false;
            if (value == "joystick") {
                out.controllerType = Zavo::Managers::ControllerType::HoldDown;
            } else if (value == "swerve") {
                out.controllerType = Zavo::Managers::ControllerType::Swerve;
            } else {
                error = "--controls expects joystick or swerve, got '" +
                        engine::MessageText(value) + "'";
                return false;
            }
        } else if (arg == "--script") {
            if (!valueOf(i, value)) return false;
            out.script = value;
        } else {
            // A bare word that no option has taken ends up here too, such as a file name typed
            // without --level-file.
            error = "unknown argument '" + engine::MessageText(arg) + "'";
            return false;
        }
    }
    // From here on the options are judged together, after the loop, so that their order on the
    // command line makes no difference. Once the tests down to the one on --author have passed, at
    // most one of --level-file, --level, --gallery, --sample and --author is set.
    if (out.levelFile && out.level) {
        error = "--level-file and --level cannot be used together";
        return false;
    }
    if (out.gallery && (out.levelFile || out.level)) {
        error = "--gallery shows no level: leave out --level and --level-file";
        return false;
    }
    if (out.sample && (out.levelFile || out.level || out.gallery)) {
        error =
            "--sample shows neither a level nor the gallery: leave out --level, --level-file "
            "and --gallery";
        return false;
    }
    if (out.authorSave && !out.author) {
        error = "--author-save needs --author IN.json, the level file to load";
        return false;
    }
    if (out.authorSave && !out.headless) {
        error = "--author-save needs --headless (in a window the editor's Save button saves)";
        return false;
    }
    if (out.author && (out.levelFile || out.level || out.gallery || out.sample)) {
        error =
            "--author plays nothing: it opens the level editor; leave out --level, --level-file, "
            "--gallery and --sample";
        return false;
    }
    // The two earlier tests on authorSave have made sure that --author and --headless are present
    // by now.
    if (out.authorSave && (out.script || out.state || out.screenshot)) {
        error =
            "--author-save saves at once and shows nothing: leave out --script, --state and "
            "--screenshot";
        return false;
    }
    // With --help the rule is waived, so '--help --script x' still prints the help.
    if (!out.headless && !out.help) {
        for (const char* headlessOnly : {"--script", "--state", "--screenshot", "--dt"}) {
            bool given = false;
            // Searches the raw arguments for the option's name. valueOf refuses values that begin
            // with two dashes, so a match is the option itself and not another option's value.
            for (const std::string& a : args) given = given || a == headlessOnly;
            if (given) {
                error = std::string(headlessOnly) + " needs --headless";
                return false;
            }
        }
    }
    return true;
}

// The result is the exit status to end with, 2 for a faulty command line and 0 after the help, or
// nullopt when the program should go on with out.
std::optional<int> ReadCommandLine(int argc, char** argv, AutomationOptions& out) {
    // The program name in argv[0] is left out, so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!ParseOptions(args, out, error)) {
        // The message can contain text typed by the user, so it is passed as an argument of the
        // format, and a percent sign in it prints as it is.
        std::fprintf(stderr, "ringmerge: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (out.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return std::nullopt;
}

}  // namespace automation
