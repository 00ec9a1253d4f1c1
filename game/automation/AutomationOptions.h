#pragma once
// The game's command line:
//
//   ringmerge [--headless] [--level-file FILE | --level N] [--prefs memory | --prefs FILE]
//             [--seed S] [--dt SECONDS] [--script FILE] [--trace] [--state]
//             [--screenshot FILE.png] [--size WxH] [--safe-area L,T,R,B] [--gallery]
//             [--controls joystick|swerve] [--sample NAME] [--debug] [--help]
//   ringmerge [--headless] --author FILE.json [--author-save OUT.json]
//
//   automation::AutomationOptions options;
//   std::string error;
//   if (!automation::ParseOptions(args, options, error)) { print error; exit 2; }

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/app/ControllerType.h"

namespace automation {

struct AutomationOptions {
    bool headless = false;
    std::optional<std::string> levelFile;
    std::optional<int> level;  // shipped level number, from 1
    // "memory" or a SQLite file path; unset: memory headless, the player's saved data in a window.
    std::optional<std::string> prefs;
    std::optional<std::uint64_t> seed;
    float dt = 1.0f / 60.0f;
    std::optional<std::string> script;
    bool trace = false;
    bool state = false;
    std::optional<std::string> screenshot;  // PNG written at the end of a headless run
    int width = 1080;                       // screen size for scripts and screenshots
    int height = 1920;
    // Screen pixels no UI should cover (notches, system bars), as a phone would report them.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    bool gallery = false;  // show the UI toolkit's gallery instead of the game
    // --controls: replaces the authored controller type (joystick: HoldDown, swerve: Swerve).
    std::optional<Zavo::Managers::ControllerType> controllerType;
    std::optional<std::string> sample;  // open this sample ("triangulation") instead of the game
    bool debug = false;                 // show the debug overlay from the start
    // Open the level editor on this level file; with authorSave (headless only), load it into
    // the authoring layout and save the layout straight back there instead.
    std::optional<std::string> author;
    std::optional<std::string> authorSave;
    bool help = false;
};

// Fills `out` from the arguments after the program name; false with one message naming the
// argument at fault.
bool ParseOptions(const std::vector<std::string>& args, AutomationOptions& out, std::string& error);

const char* UsageText();

// A program's command line read into `out`. Returns the exit code when the program is done already:
// 0 after printing the usage for --help, 2 after printing what is wrong with an argument.
std::optional<int> ReadCommandLine(int argc, char** argv, AutomationOptions& out);

}  // namespace automation
