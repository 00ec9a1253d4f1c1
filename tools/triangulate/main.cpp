/*
 * Drops the program name from argv and exits with RunTriangulateTool's status.
 */
#include <iostream>

#include "tools/triangulate/TriangulateTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunTriangulateTool(args, std::cin, std::cout, std::cerr);
}
