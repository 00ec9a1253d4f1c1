#pragma once
// Runs the game for a player: a desktop window (or the page's canvas in the browser), rendered
// every frame, sound through the platform's output, progress saved in the player's data folder
// unless --prefs says otherwise. --level / --level-file play one level directly; --trace prints
// the bus events as they happen (the page's console in the browser).
//
//   return automation::RunWindowedGame(options, stdout, stderr);
//
// In the browser the frame loop belongs to the page: this returns into nothing and the game runs
// on. On the desktop it returns when the window closes: 0, or 1 when no window could be opened.

#include <cstdio>

#include "game/automation/AutomationOptions.h"

namespace automation {

int RunWindowedGame(const AutomationOptions& options, std::FILE* out, std::FILE* err);

}  // namespace automation
