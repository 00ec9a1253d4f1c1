// The game's entry point: a window (the page's canvas in the browser) for players, or a headless
// run that boots the real scenes, plays a script and prints what was asked; see
// automation::UsageText().

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "game/automation/AutomationOptions.h"
#include "game/automation/HeadlessGame.h"
#include "game/automation/WindowedGame.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    automation::AutomationOptions options;
    std::string error;
    if (!automation::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "ringmerge: %s\n%s", error.c_str(), automation::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(automation::UsageText(), stdout);
        return 0;
    }
    if (options.headless) return automation::RunHeadlessGame(options, stdout, stderr);
    // Started bare where nothing can show a window: play the headless demo instead.
    if (args.empty() && !engine::Window::DisplayAvailable())
        return automation::RunDemo(stdout, stderr);
    return automation::RunWindowedGame(options, stdout, stderr);
}
