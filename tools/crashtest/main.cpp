// ringmerge-crash-test [RUNS] [--seed S] [--game PATH]: kills the game RUNS times (200 by
// default) at random moments of play and checks that the saved progress stays whole and never
// goes backwards. PATH defaults to the ringmerge executable beside this one.

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/automation/NumberText.h"
#include "tools/crashtest/CrashRun.h"

int main(int argc, char** argv) {
    crashtest::CrashOptions options;
    options.game = (std::filesystem::path(argv[0]).parent_path() / "ringmerge").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            auto seed = automation::ParseUnsigned(argv[++i]);
            if (!seed) {
                std::fprintf(stderr,
                             "ringmerge-crash-test: --seed expects a whole number, got '%s'\n",
                             argv[i]);
                return 2;
            }
            options.seed = *seed;
        } else if (arg == "--game" && i + 1 < argc) {
            options.game = argv[++i];
        } else if (auto runs = automation::ParseInteger(arg);
                   runs && *runs > 0 && *runs <= 100000) {
            options.runs = static_cast<int>(*runs);
        } else {
            std::fprintf(stderr,
                         "ringmerge-crash-test: expected a number of runs (1 to 100000), --seed S "
                         "or --game PATH, got '%s'\n",
                         arg.c_str());
            return 2;
        }
    }
    if (!std::filesystem::exists(options.game)) {
        std::fprintf(stderr, "ringmerge-crash-test: no game at '%s' (give --game PATH)\n",
                     options.game.c_str());
        return 2;
    }
    const int problems = crashtest::RunCrashTest(options, stdout);
    return problems == 0 ? 0 : 1;
}
