// The game's entry point in the page: the same command line as the desktop game (the page builds
// it from its address, see shell.html), always played on the page's canvas. The headless runs,
// the demo and the script player are left out of the download: a page has no use for them.

#include <cstdio>
#include <string>
#include <vector>

#include "game/automation/AutomationOptions.h"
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
    if (options.headless) {
        std::fputs(
            "ringmerge: --headless runs in the desktop build only; the page plays on its "
            "canvas\n",
            stderr);
        return 2;
    }
    return automation::RunWindowedGame(options, stdout, stderr);
}
