/*
 * Hands the command-line words to RunAtlasBaker and exits with its result.
 */
#include <iostream>

#include "tools/atlas/BakeCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunAtlasBaker(args, std::cout, std::cerr);
}
