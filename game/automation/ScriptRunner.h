#pragma once
// Plays a parsed script against the running game: pointer commands feed the primary pointer
// (they take effect in the next frame), waits step the headless driver, named objects are turned
// into screen points through the main camera.
//
//   automation::ScriptRunner runner(driver, board, stdout);
//   if (!runner.Run(script, error)) ...   // "moves.txt:4: unknown object @s0.p9: ..."

#include <cstdio>
#include <string>

#include "engine/platform/HeadlessDriver.h"
#include "game/automation/BoardAccess.h"
#include "game/automation/Script.h"

namespace automation {

class ScriptRunner {
public:
    ScriptRunner(engine::HeadlessDriver& driver, const BoardAccess& board, std::FILE* out);

    bool Run(const Script& script, std::string& error);
    // Screen point of a target, or false with the reason.
    bool Resolve(const ScriptTarget& target, engine::Vec2& screen, std::string& why) const;

private:
    engine::HeadlessDriver& driver;
    const BoardAccess& board;
    std::FILE* out;
};

}  // namespace automation
