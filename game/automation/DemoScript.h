#pragma once
// A script that plays a level to its win, move by move along the solver's shortest line, written
// as the level tool writes its scripts; used when the game is started without arguments. Empty
// when no win is known.

#include <string>

#include "game/gameplay/LevelData.h"

namespace automation {

std::string DemoScriptFor(const LevelData& level);

}  // namespace automation
