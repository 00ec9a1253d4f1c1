#include <iostream>

#include "engine/core/Log.h"
#include "tools/level/LevelTool.h"

int main(int argc, char** argv) {
    // The tool prints its own reports; log lines would only repeat them.
    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunLevelTool(args, std::cout, std::cerr);
}
