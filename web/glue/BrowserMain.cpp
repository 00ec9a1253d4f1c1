// The game's entry point in the page: the same command line as the desktop game (the page builds
// it from its address, see shell.html), always played on the page's canvas. The headless runs,
// the demo and the script player are left out of the download: a page has no use for them.

#include <cstdio>
#include <optional>

#include "game/automation/AutomationOptions.h"
#include "game/automation/WindowedGame.h"

int main(int argc, char** argv) {
    automation::AutomationOptions options;
    if (const std::optional<int> done = automation::ReadCommandLine(argc, argv, options))
        return *done;
    if (options.headless) {
        std::fputs(
            "ringmerge: --headless runs in the desktop build only; the page plays on its "
            "canvas\n",
            stderr);
        return 2;
    }
    return automation::RunWindowedGame(options, stdout, stderr);
}
