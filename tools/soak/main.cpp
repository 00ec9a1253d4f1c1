// ringmerge-soak [LEVELS] [--seed S]: plays LEVELS levels (1000 by default) through the whole
// loop in one process and fails when memory, pooled objects or bus listeners keep growing.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/automation/NumberText.h"
#include "tools/soak/SoakRun.h"

int main(int argc, char** argv) {
    soak::SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            auto seed = automation::ParseUnsigned(argv[++i]);
            if (!seed) {
                std::fprintf(stderr, "ringmerge-soak: --seed expects a whole number, got '%s'\n",
                             argv[i]);
                return 2;
            }
            options.seed = *seed;
        } else if (auto levels = automation::ParseInteger(arg);
                   levels && *levels > 0 && *levels <= 1000000) {
            options.levels = static_cast<int>(*levels);
        } else {
            std::fprintf(stderr,
                         "ringmerge-soak: expected a number of levels (1 to 1000000) or --seed S, "
                         "got '%s'\nusage: ringmerge-soak [LEVELS] [--seed S]\n",
                         arg.c_str());
            return 2;
        }
    }
    const soak::SoakResult result = soak::RunSoak(options, stdout);
    return result.problems.empty() ? 0 : 1;
}
