#pragma once
// Runs the game without a window: boots the real scenes, plays the level, plays the script and
// prints what was asked (trace, board state). Returns the process exit code: 0 when everything
// ran, 1 for bad input (level file, script, prefs) with one message on `err`.
//
//   automation::AutomationOptions options;  options.headless = true;  options.level = 1;
//   int code = automation::RunHeadlessGame(options, stdout, stderr);

#include <cstdio>
#include <string>

#include "game/automation/AutomationOptions.h"
#include "game/automation/GameLaunch.h"

namespace automation {

// `scriptText` replaces options.script when not empty (the built-in demo).
int RunHeadlessGame(const AutomationOptions& options, std::FILE* out, std::FILE* err,
                    const std::string& scriptText = {});

// The demo run of a start without arguments: level 1, trace on, the solver's win as the script.
int RunDemo(std::FILE* out, std::FILE* err);

}  // namespace automation
