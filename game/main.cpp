// The game's entry point: a window (the page's canvas in the browser) for players, or a headless
// run that boots the real scenes, plays a script and prints what was asked; see
// automation::UsageText().

#include <cstdio>
#include <optional>

#include "engine/platform/Window.h"
#include "game/automation/AutomationOptions.h"
#include "game/automation/HeadlessGame.h"
#include "game/automation/WindowedGame.h"

int main(int argc, char** argv) {
    automation::AutomationOptions options;
    if (const std::optional<int> done = automation::ReadCommandLine(argc, argv, options))
        return *done;
    if (options.headless) return automation::RunHeadlessGame(options, stdout, stderr);
    // Started bare where nothing can show a window: play the headless demo instead.
    if (argc <= 1 && !engine::Window::DisplayAvailable())
        return automation::RunDemo(stdout, stderr);
    return automation::RunWindowedGame(options, stdout, stderr);
}
