// The game's entry point. Headless runs boot the real scenes, play a script and print what was
// asked; see automation::UsageText().

#include <cstdio>
#include <string>
#include <vector>

#include "game/automation/AutomationOptions.h"
#include "game/automation/HeadlessGame.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return automation::RunDemo(stdout, stderr);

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
    if (!options.headless) {
        std::fprintf(stderr,
                     "ringmerge: the windowed game is not built yet; add --headless to play "
                     "without a window\n");
        return 2;
    }
    return automation::RunHeadlessGame(options, stdout, stderr);
}
