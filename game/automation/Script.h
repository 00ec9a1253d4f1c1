#pragma once
// The automation script: plain text, one command a line, '#' starts a comment.
//
//   wait 0.5          advance frames at the fixed frame time
//   press 540 960     pointer down at screen pixels (origin bottom-left)
//   move @s0.p2       pointer to stage 0 pillar 2's collider centre on screen
//   release
//   tap @s0.p1        press, then release in the next frame
//   press @merge      the merge area collider's centre
//   tap @ui:PlayButton  the centre of the visible UI node of that name
//   state             print the board as one JSON line
//   raise SettingsPanelOpenCall   raise a bus event that carries no payload
//   earn 0 5          CurrencyEarned: currency 0 gains 5, its counter counting up
//   spend 0 5         EventRunner::SpendCurrency; prints "spend ok" or "spend refused"
//   screenshot a.png  render the main camera at the screen size into a PNG
//   win               play the solver's shortest win of the level being played (from its start)
//
//   automation::Script script;
//   std::string error;   // "moves.txt:3: unknown command 'jump' ..."
//   if (!automation::ParseScript(text, "moves.txt", script, error)) ...

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "game/events/EventTypes.h"

namespace automation {

struct ScriptTarget {
    enum class Kind { Point, Pillar, Merge, UiNode } kind = Kind::Point;
    engine::Vec2 point;  // Point: screen pixels
    int stage = 0;       // Pillar
    int pillar = 0;
    std::string uiName;  // UiNode

    std::string Describe() const;  // "540 960", "@s0.p2", "@merge", "@ui:PlayButton"
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Press,
        Move,
        Release,
        Tap,
        State,
        Screenshot,
        Raise,
        Earn,
        Spend,
        Win
    } kind = Kind::Wait;
    int line = 0;
    double seconds = 0;   // Wait
    ScriptTarget target;  // Press, Move, Tap
    std::string path;     // Screenshot

    EventTypes event = EventTypes::LevelStart;  // Raise
    int currencyId = 0;                         // Earn, Spend
    int amount = 0;                             // Earn, Spend
};

struct Script {
    std::string source;  // name used in messages
    std::vector<ScriptCommand> commands;
};

// Parses every line; stops at the first bad one with "source:line: what is wrong".
// Screen points must lie on the screen of the given size.
bool ParseScript(std::string_view text, std::string source, Script& out, std::string& error,
                 int screenWidth, int screenHeight);

}  // namespace automation
